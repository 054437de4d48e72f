#pragma once
#include <array>
#include <string>
#include <vector>

// Writes a level in the level text format MapData reads: <Row> and one <RowN> per row, each
// row's nine cell values left to right (170 for an empty cell; a plain bird of kind 22 as
// "0220"), then the star targets and the shots. The shipped levels and the editor's are written by this one
// function.
namespace LevelText {

inline constexpr int EMPTY_CELL = 170;
inline constexpr int COLUMNS = 9;
// The plain caged bird of kind 22, whose usual spelling the reader turns into a monster.
inline constexpr int PLAIN_BIRD_22 = 220;

// rows[r][c] is the cell value of row r (0 at the top), column c + 1; 0 or EMPTY_CELL: empty.
std::string Write(const std::vector<std::array<int, COLUMNS>>& rows, const std::array<int, 3>& stars,
                  int shots);

}  // namespace LevelText
