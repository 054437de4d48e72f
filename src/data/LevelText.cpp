#include "data/LevelText.h"

namespace LevelText {

std::string Write(const std::vector<std::array<int, COLUMNS>>& rows, const std::array<int, 3>& stars,
                  int shots) {
    std::string text = "<Game>\n  <Row>" + std::to_string(rows.size()) + "</Row>\n";
    for (size_t r = 0; r < rows.size(); ++r) {
        text += "  <Row" + std::to_string(r) + ">";
        for (int c = 0; c < COLUMNS; ++c) {
            if (c > 0) text += ",";
            const int value = rows[r][size_t(c)];
            // The reader takes the text "220" for a monster (150), as the first levels were
            // written; a caged bird of kind 22 is written with a leading zero to stay a bird.
            if (value == PLAIN_BIRD_22)
                text += "0220";
            else
                text += std::to_string(value == 0 ? EMPTY_CELL : value);
        }
        text += "</Row" + std::to_string(r) + ">\n";
    }
    for (size_t k = 0; k < 3; ++k) {
        const std::string name = "Star" + std::to_string(k + 1);
        text += "  <" + name + ">" + std::to_string(stars[k]) + "</" + name + ">\n";
    }
    text += "  <Move>" + std::to_string(shots) + "</Move>\n</Game>\n";
    return text;
}

}  // namespace LevelText
