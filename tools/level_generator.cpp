// Writes the 120 puzzle level texts (assets/levels/Level1 ... Level120), deterministically
// from a seed. The knobs that shape the difficulty curve are the tables below: the bands (size,
// colours, how many shots it takes to dig to a dragon), the specials' introduction levels, and
// the bot's measured games, from which the shots and the star targets are set.
//
//   level_generator --out assets/levels [--seed 2026] [--print 12] [--summary] [--measure]
//
// After a change to the layouts, measure again with the bot (tools/check_levels.py):
//   1. level_generator --measure --out /tmp/m/levels (60 shots everywhere), link the sprites,
//      map and ProductSettings.txt of assets/ into /tmp/m, run tools/check_levels.py --assets
//      /tmp/m --seeds 21-140,201-280 --tables and copy its kBotShots rows here (kRedraw passes
//      over layouts far off the curve; --layout K shows the K-th layout of every level; a level
//      that --summary marks with '<' wants another: measure its next layouts of the same shape
//      the same way, on the same seeds, and keep the one that comes nearest the curve);
//   2. write the catalog, run tools/check_levels.py --seeds 201-205 --tables, copy its
//      kBotScores rows here and write the catalog again.
// The tables leave out seeds 1-20, so that the check on seeds 1-10 (and 11-20) plays games the
// tuning was not made from.
//
// Layouts are mirror-symmetric: left-aligned rows use columns 1-9 (column c mirrors 10 - c),
// shifted rows use columns 1-8 (c mirrors 9 - c), so both kinds of row are centred on the
// middle of the play field. Every level holds at least one dragon bubble, shielded by a full
// ring of bubbles in the top rows, that a shot can reach once a way in has been dug; freeing
// one wins the level.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/BubbleKinds.h"
#include "data/LevelTargets.h"
#include "data/LevelText.h"
#include "data/MapData.h"
#include "platform/Random.h"
#include "scenes/GameHud.h"

namespace {

// ---------------------------------------------------------------------------------------
// Knobs.

// One band of levels. Later rows override earlier ones from `firstLevel` on.
struct Band {
    int firstLevel;
    int rows;        // layout rows
    int colours;     // colour kinds in play (1..6)
    int clusterMin;  // size of a colour patch on one half of the layout
    int clusterMax;
    int dragons;         // 1 = centre, 2 = mirrored pair, 3 = both
    int dragonRowMax;    // the lowest row a dragon may hang in (1 = just under the top row)
    int digMin, digMax;  // shots a player needs to open the way to a dragon (see ShotCost)
    int mixKinds;        // special kinds mixed into a level that introduces none
};

// clang-format off
const std::vector<Band> kBands = {
    //  first rows col  cl-  cl+  drg  row  dig-  dig+  mix
    {     1,   6,   3,   3,   5,   1,   2,   2,    3,   0},
    {     4,   6,   3,   2,   4,   1,   2,   2,    3,   1},
    {     6,   7,   3,   2,   4,   1,   2,   3,    4,   1},
    {    11,   7,   4,   2,   4,   1,   2,   3,    5,   1},
    {    21,   8,   4,   2,   4,   1,   2,   4,    5,   2},
    {    31,   8,   5,   2,   3,   1,   2,   4,    6,   2},
    {    41,   8,   5,   2,   3,   2,   2,   4,    6,   2},
    {    51,   9,   5,   1,   3,   2,   2,   5,    7,   3},
    {    61,   9,   5,   1,   3,   2,   2,   5,    7,   3},
    {    71,  10,   6,   1,   3,   2,   2,   4,    6,   3},
    {    81,  10,   6,   1,   3,   2,   2,   4,    6,   3},
    {    91,  10,   6,   1,   3,   3,   2,   5,    6,   4},
    {   101,  11,   6,   1,   3,   3,   2,   5,    6,   4},
    {   111,  11,   6,   1,   3,   3,   2,   5,    7,   4},
};
// clang-format on

// What the bot needs on the catalog of seed 2026 written with --measure, over its seeds 21-140
// and 201-280: per level the median, the 97th percentile and the most shots of its games.
struct BotShots {
    double median;
    int p97, most;
};
// clang-format off
const BotShots kBotShots[120] = {
    { 3.0,  7,  9}, { 3.0,  6,  8}, { 4.0,  6,  8}, { 4.0,  7, 11}, { 4.0,  7,  9}, { 6.0,  8, 10},  // 1-6
    { 6.0,  9, 11}, { 5.0, 10, 15}, { 6.0, 11, 12}, { 6.0, 11, 14}, { 8.0, 14, 18}, { 5.0,  9, 10},  // 7-12
    { 7.0, 13, 18}, { 6.0, 11, 17}, { 6.0, 10, 14}, { 6.0, 10, 16}, { 5.0, 10, 13}, { 7.0, 14, 20},  // 13-18
    { 7.0, 12, 15}, { 7.0, 14, 16}, { 7.0, 14, 23}, { 8.0, 15, 21}, { 8.0, 14, 17}, { 8.0, 16, 20},  // 19-24
    { 5.0, 13, 21}, { 5.0, 10, 13}, { 6.0, 13, 17}, { 7.5, 12, 15}, { 6.0, 12, 17}, { 9.0, 14, 24},  // 25-30
    {11.0, 20, 24}, {11.0, 21, 27}, { 6.0, 18, 30}, { 9.0, 17, 22}, { 8.0, 15, 21}, { 8.0, 13, 16},  // 31-36
    {10.0, 23, 27}, { 8.0, 17, 25}, { 8.0, 16, 19}, { 8.0, 20, 23}, { 8.0, 16, 23}, {15.0, 23, 24},  // 37-42
    {10.0, 22, 31}, { 6.5, 12, 20}, { 8.0, 17, 21}, {10.0, 20, 27}, { 7.0, 12, 17}, {10.0, 20, 25},  // 43-48
    {10.0, 17, 20}, {10.0, 20, 22}, { 9.5, 17, 22}, { 9.0, 21, 27}, {13.0, 24, 31}, {18.0, 32, 40},  // 49-54
    { 9.0, 19, 24}, { 7.0, 14, 17}, {12.0, 23, 28}, {11.0, 23, 33}, {13.0, 24, 30}, {12.0, 23, 27},  // 55-60
    {11.0, 20, 23}, {13.0, 27, 34}, {14.0, 24, 27}, {16.0, 26, 32}, {16.0, 27, 35}, {12.0, 20, 23},  // 61-66
    {17.0, 32, 52}, { 8.0, 13, 17}, {20.0, 32, 37}, { 9.0, 17, 22}, {14.5, 31, 37}, {12.0, 25, 38},  // 67-72
    {12.0, 24, 40}, {19.0, 35, 44}, {17.0, 28, 34}, {14.0, 30, 49}, {18.0, 35, 47}, {11.0, 23, 39},  // 73-78
    {11.0, 22, 26}, {11.0, 24, 36}, {11.0, 24, 33}, { 8.0, 15, 19}, {18.0, 34, 39}, { 8.0, 18, 20},  // 79-84
    { 6.0, 11, 15}, {14.0, 25, 31}, {10.0, 21, 25}, {14.0, 25, 33}, {13.0, 26, 35}, {12.0, 22, 36},  // 85-90
    {16.5, 37, 42}, {16.0, 32, 37}, {17.0, 27, 45}, {12.0, 25, 27}, {13.0, 23, 29}, {20.0, 34, 43},  // 91-96
    {12.5, 25, 28}, {13.0, 24, 29}, {12.0, 21, 25}, {18.5, 31, 37}, {20.0, 35, 42}, {14.0, 27, 31},  // 97-102
    {13.0, 25, 30}, {16.0, 31, 37}, {11.0, 20, 30}, {15.0, 29, 34}, {14.0, 26, 35}, {18.0, 33, 54},  // 103-108
    {17.0, 29, 33}, {17.0, 31, 50}, {18.0, 34, 48}, {14.0, 23, 27}, {16.0, 30, 37}, {10.0, 19, 23},  // 109-114
    {16.0, 29, 37}, {12.0, 22, 25}, {13.0, 25, 33}, {16.0, 29, 36}, { 8.0, 16, 23}, {15.0, 27, 33},  // 115-120
};
// clang-format on

// --measure: plenty of shots everywhere, to see what the bot needs
bool gMeasuring = false;

// Shots for a level by the shared rule (data/LevelTargets.h) from the bot's measured games.
int MovesFor(int level) {
    if (gMeasuring) return 60;
    const BotShots& bot = kBotShots[level - 1];
    return LevelTargets::ShotsFor(level, {bot.median, bot.p97, bot.most});
}

// The bot's lowest and highest winning score per level over its seeds 201-205, with the shots
// that MovesFor gives (tools/check_levels.py, catalog of seed 2026). The star targets are set from
// them; measure again whenever a layout or a shot count changes.
// clang-format off
const int kBotScores[120][2] = {
    {1805, 2155}, {2035, 2485}, {1715, 2215}, {1550, 2115}, {1710, 2675}, {2080, 3485},  // 1-6
    {2385, 3455}, {2280, 2935}, {1910, 2910}, {2080, 3685}, {2120, 4255}, {2405, 3550},  // 7-12
    {2580, 4110}, {2255, 4075}, {1800, 2850}, {2270, 4045}, {2900, 3810}, {3455, 4550},  // 13-18
    {2105, 4175}, {2270, 3990}, {2325, 3820}, {3485, 4685}, {2665, 4815}, {2410, 4610},  // 19-24
    {2340, 3375}, {1985, 3560}, {2005, 3535}, {2270, 4765}, {1775, 3225}, {2140, 3570},  // 25-30
    {2910, 4660}, {2530, 4785}, {1660, 2330}, {2280, 3170}, {2575, 4900}, {2710, 3935},  // 31-36
    {3180, 5225}, {2075, 4015}, {2100, 3690}, {1725, 2085}, {1890, 3690}, {2495, 2680},  // 37-42
    {2665, 4695}, {1615, 1695}, {2055, 3070}, {2550, 3745}, {1710, 3350}, {2370, 4080},  // 43-48
    {2715, 5385}, {2865, 5100}, {2295, 2885}, {2185, 4355}, {2585, 3535}, {2585, 3570},  // 49-54
    {2240, 2560}, {2085, 3570}, {2385, 4630}, {2865, 5865}, {2380, 2795}, {2840, 4850},  // 55-60
    {2220, 2470}, {2760, 5220}, {3145, 4045}, {3275, 4805}, {2700, 3745}, {2310, 3330},  // 61-66
    {3370, 5795}, {2090, 2780}, {3475, 4135}, {2315, 4355}, {3120, 5525}, {2305, 3465},  // 67-72
    {2515, 4800}, {2845, 3540}, {3205, 5760}, {3090, 5795}, {3045, 4715}, {1965, 4470},  // 73-78
    {2520, 4920}, {2270, 4545}, {2340, 2935}, {2065, 3780}, {2525, 3360}, {2100, 4185},  // 79-84
    {2130, 3380}, {2425, 5120}, {2500, 4275}, {2690, 4685}, {2225, 2745}, {2670, 3250},  // 85-90
    {3335, 4455}, {2980, 5605}, {3140, 5535}, {2935, 3830}, {3370, 6110}, {3255, 7175},  // 91-96
    {2765, 3585}, {2710, 3425}, {2550, 5055}, {3380, 5395}, {3735, 7465}, {2800, 5810},  // 97-102
    {2760, 4775}, {2730, 5015}, {2820, 6120}, {2525, 5825}, {3080, 4165}, {3075, 6565},  // 103-108
    {2710, 3175}, {3295, 6385}, {3400, 4275}, {2805, 3115}, {3025, 4390}, {2370, 4630},  // 109-114
    {2995, 3270}, {2780, 6285}, {2965, 6450}, {2305, 3205}, {2750, 4845}, {2725, 3720},  // 115-120
};
// clang-format on

// Star targets by the shared rule (data/LevelTargets.h) from the bot's winning scores.
std::array<int, 3> StarsFor(int level) {
    return LevelTargets::StarsFor(kBotScores[level - 1][0], kBotScores[level - 1][1]);
}

enum class Special {
    Ice1,
    Ice2,
    Locker,
    Monster,
    BlackHole,
    Transparent,
    Coin,
    Thunder,
    Spreading,
    ThunderIce
};

// Each special kind first appears alone on its introduction level, then joins the mix.
struct Feature {
    Special kind;
    const char* name;
    int introLevel;
    int introCount;      // bubbles of this kind on its introduction level
    int mixMin, mixMax;  // bubbles of this kind on a later level that mixes it in
};

// clang-format off
const std::vector<Feature> kFeatures = {
    {Special::Ice1,        "ice",              4, 8, 2, 6},
    {Special::Ice2,        "double ice",       7, 6, 2, 4},
    {Special::Locker,      "locker",          10, 4, 2, 4},
    {Special::Monster,     "monster",         13, 2, 1, 2},
    {Special::BlackHole,   "black hole",      16, 2, 1, 2},
    {Special::Transparent, "transparent",     19, 6, 2, 4},
    {Special::Coin,        "coin",            22, 5, 2, 4},
    {Special::Thunder,     "thunder",         25, 2, 1, 2},
    {Special::Spreading,   "spreading",       28, 2, 1, 2},
    {Special::ThunderIce,  "thunder in ice",  31, 2, 1, 2},
};
// clang-format on

constexpr int kEmpty = LevelText::EMPTY_CELL;  // the level text's "no bubble" cell
constexpr int kColumns = 9;

// ---------------------------------------------------------------------------------------
// Grid: row r (0 at the top, y = -r), column c (1-based).

bool LeftAligned(int r) { return r % 2 == 0; }
int DesignColumns(int r) { return LeftAligned(r) ? 9 : 8; }
int Mirror(int r, int c) { return LeftAligned(r) ? 10 - c : 9 - c; }
double CentreOffset(int r, int c) { return (LeftAligned(r) ? c : c + 0.5) - 5.0; }  // in spacings

// The six neighbours in the board's order: left, upper left, upper right, right, lower left,
// lower right (upper = r - 1).
std::array<std::pair<int, int>, 6> Neighbours(int r, int c) {
    if (LeftAligned(r))
        return {{{r, c - 1}, {r - 1, c - 1}, {r - 1, c}, {r, c + 1}, {r + 1, c - 1}, {r + 1, c}}};
    return {{{r, c - 1}, {r - 1, c}, {r - 1, c + 1}, {r, c + 1}, {r + 1, c}, {r + 1, c + 1}}};
}

enum class Cell {
    None,
    Colour,
    Ice1,
    Ice2,
    Thunder,
    ThunderIce,
    Locker,
    Monster,
    BlackHole,
    Transparent,
    Coin,
    Spreading,
    Dragon
};

struct Layout {
    int rows = 0;
    std::vector<std::array<Cell, kColumns + 1>> cells;  // [r][c], c = 1..9
    std::vector<std::array<int, kColumns + 1>> colour;  // colour of Colour/Ice/Thunder/Spreading cells
    std::vector<std::array<int, kColumns + 1>> kind;    // exact kind for lockers, monsters, dragons
    Layout(int r) : rows(r), cells(r), colour(r), kind(r) {
        for (auto& row : cells) row.fill(Cell::None);
        for (auto& row : colour) row.fill(0);
        for (auto& row : kind) row.fill(0);
    }
    bool Inside(int r, int c) const { return r >= 0 && r < rows && c >= 1 && c <= kColumns; }
    bool Occupied(int r, int c) const { return Inside(r, c) && cells[r][c] != Cell::None; }
    void Set(int r, int c, Cell v) {
        cells[r][c] = v;
        cells[r][Mirror(r, c)] = v;
    }
    int Count() const {
        int n = 0;
        for (int r = 0; r < rows; ++r)
            for (int c = 1; c <= kColumns; ++c) n += cells[r][c] != Cell::None;
        return n;
    }
};

bool IsColourLike(Cell v) {
    return v == Cell::Colour || v == Cell::Ice1 || v == Cell::Ice2 || v == Cell::Thunder ||
           v == Cell::ThunderIce;
}

// ---------------------------------------------------------------------------------------
// Shapes: how many rows hang under each column, by the column's distance from the middle.

constexpr int kShapeCount = 8;
const char* kShapeNames[kShapeCount] = {"block",   "funnel",  "cup", "waves",
                                        "pillars", "lattice", "tee", "stairs"};

int ShapeDepth(int shape, int rows, double offset) {
    double u = std::fabs(offset) / 4.5;  // 0 in the middle, about 0.9 at the walls
    switch (shape) {
        case 1:
            return int(std::lround(rows - (rows - 3) * u / 0.9));
        case 2:
            return int(std::lround(3 + (rows - 3) * u / 0.9));
        case 3:
            return int(std::lround(rows * (0.68 + 0.32 * std::cos(u * 3.0 * 3.14159265))));
        case 4:
            return u < 0.15 ? rows : (u > 0.3 && u < 0.6) ? rows - 1 : u > 0.75 ? rows - 2 : 2;
        case 6:
            return u < 0.45 ? rows : std::max(2, rows / 2);
        case 7:
            return rows - int(u * 4.0);
        default:
            return rows;
    }
}

// The highest row a dragon may hang in and still be whole below the HUD band when play begins,
// on the widest screen the game shows (9 : 16, which gives the largest bubbles). The game places
// the board with its lowest row at BotLimit (-0.2) or its top row at TopLimit (3), whichever is
// higher, rows (R - 0.02) apart, with the camera at 0; a bubble's picture is 0.7 units across
// at its scale R / 0.67. tests/scenes/HudBand_test.cpp checks the shipped levels in the game.
int FirstRowBelowHud(int rows) {
    const float halfWidth = 4.f * 9.f / 16.f;
    const float R = (2.f * halfWidth - 0.1f) / 9.5f;
    const float boardY = std::max(R * float(rows - 1) - 0.2f, 3.f);
    const float halfPicture = 0.35f * R / 0.67f;
    int r = 0;
    while (r < rows && boardY - float(r) * (R - 0.02f) + halfPicture > GameHud::kBandBottomWorld) ++r;
    return r;
}

// Rows that every shape fills from wall to wall: the dragons' rows and the ring under them, so
// that no straight or bounced shot finds a dragon before the player has dug a way in.
constexpr int kShieldRows = 4;

// The rows a band's dragons may hang in: below the top row, so the dragon hangs inside the
// cluster, and no deeper than the band says, but always low enough to be seen below the HUD when
// the level opens. A band forced lower gets two rows, so that a left-aligned row with a middle
// cell is among them.
std::pair<int, int> DragonRows(const Band& band) {
    const int first = std::max(1, FirstRowBelowHud(band.rows));
    return {first, first > band.dragonRowMax ? first + 1 : band.dragonRowMax};
}

Layout MakeMask(int shape, const Band& band) {
    const int rows = band.rows;
    Layout layout(rows);
    // The ring under the lowest dragon row is full in every shape.
    const int shieldRows = std::max(kShieldRows, DragonRows(band).second + 2);
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= DesignColumns(r); ++c)
            if (r < std::max(shieldRows, ShapeDepth(shape, rows, CentreOffset(r, c))))
                layout.cells[r][c] = Cell::Colour;
    if (shape == 5) {  // lattice: a regular pattern of holes below the shield rows
        for (int r = shieldRows; r < rows; ++r)
            for (int c = 1; c <= DesignColumns(r); ++c)
                if (CentreOffset(r, c) <= 0 && (r + c) % 3 == 0) layout.Set(r, c, Cell::None);
    }
    return layout;
}

// Removes every bubble that no chain of bubbles joins to the top row (it would fall at once).
void PruneLoose(Layout& layout) {
    std::vector<std::array<bool, kColumns + 1>> held(layout.rows);
    for (auto& row : held) row.fill(false);
    std::deque<std::pair<int, int>> open;
    for (int c = 1; c <= kColumns; ++c)
        if (layout.Occupied(0, c)) held[0][c] = true, open.push_back({0, c});
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop_front();
        for (auto [nr, nc] : Neighbours(r, c))
            if (layout.Occupied(nr, nc) && !held[nr][nc]) held[nr][nc] = true, open.push_back({nr, nc});
    }
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            if (!held[r][c]) layout.cells[r][c] = Cell::None;
    while (layout.rows > 0) {
        bool any = false;
        for (int c = 1; c <= kColumns; ++c) any |= layout.Occupied(layout.rows - 1, c);
        if (any) break;
        --layout.rows;
    }
    layout.cells.resize(layout.rows);
    layout.colour.resize(layout.rows);
    layout.kind.resize(layout.rows);
}

// ---------------------------------------------------------------------------------------
// One level.

struct Level {
    int number;
    Layout layout{0};
    int moves = 0;
    std::array<int, 3> stars{};
    int shape = 0;
    int dig = 0;
    std::vector<std::string> specials;
};

const Band& BandOf(int level) {
    const Band* band = &kBands.front();
    for (const Band& b : kBands)
        if (b.firstLevel <= level) band = &b;
    return *band;
}

const Feature* IntroducedOn(int level) {
    for (const Feature& f : kFeatures)
        if (f.introLevel == level) return &f;
    return nullptr;
}

// Cells of the left half and the middle (each stands for itself and its mirror).
std::vector<std::pair<int, int>> HalfCells(const Layout& layout, Cell wanted, int fromRow = 0) {
    std::vector<std::pair<int, int>> out;
    for (int r = fromRow; r < layout.rows; ++r)
        for (int c = 1; c <= DesignColumns(r); ++c)
            if (CentreOffset(r, c) <= 0 && layout.cells[r][c] == wanted) out.push_back({r, c});
    return out;
}

template <class T>
T Pick(const std::vector<T>& v) {
    return v[size_t(Random::Range(0, int(v.size())))];
}

// Places `count` bubbles of a kind (in mirrored pairs, or one in the middle) on plain cells.
void PlaceSpecial(Layout& layout, Special kind, int count) {
    int lowerHalf = layout.rows / 2;
    int placed = 0;
    for (int attempt = 0; attempt < 200 && placed < count; ++attempt) {
        int fromRow = 0;
        if (kind == Special::Monster || kind == Special::BlackHole || kind == Special::Spreading)
            fromRow = lowerHalf;
        if (kind == Special::Transparent || kind == Special::Coin) fromRow = std::max(0, layout.rows - 3);
        auto cells = HalfCells(layout, Cell::Colour, fromRow);
        if (cells.empty()) return;
        auto [r, c] = Pick(cells);
        bool middle = CentreOffset(r, c) == 0;
        if (!middle && placed + 2 > count) continue;  // keep the layout symmetric
        Cell v = Cell::Colour;
        int exact = 0;
        switch (kind) {
            case Special::Ice1:
                v = Cell::Ice1;
                break;
            case Special::Ice2:
                v = Cell::Ice2;
                break;
            case Special::Locker:
                v = Cell::Locker, exact = Random::Range(0, 3) == 0 ? 13 : 14;
                break;
            case Special::Monster:
                v = Cell::Monster, exact = Random::Range(15, 17);
                break;
            case Special::BlackHole:
                v = Cell::BlackHole, exact = 18;
                break;
            case Special::Transparent:
                v = Cell::Transparent, exact = 19;
                break;
            case Special::Coin:
                v = Cell::Coin, exact = 20;
                break;
            case Special::Thunder:
                v = Cell::Thunder;
                break;
            case Special::Spreading:
                v = Cell::Spreading;
                break;
            case Special::ThunderIce:
                v = Cell::ThunderIce;
                break;
        }
        // Swallowers never sit side by side: a shot must find a colour bubble somewhere.
        if (v == Cell::Monster || v == Cell::BlackHole) {
            bool crowded = false;
            for (auto [nr, nc] : Neighbours(r, c))
                crowded |= layout.Occupied(nr, nc) &&
                           (layout.cells[nr][nc] == Cell::Monster || layout.cells[nr][nc] == Cell::BlackHole);
            if (crowded) continue;
        }
        layout.Set(r, c, v);
        layout.kind[r][c] = layout.kind[r][Mirror(r, c)] = exact;
        placed += middle ? 1 : 2;
    }
}

// Colour patches grown on the left half and mirrored; a patch avoids the colours next to it so
// that patches stay the size they were grown to.
void PaintColours(Layout& layout, const Band& band) {
    std::vector<std::array<bool, kColumns + 1>> done(layout.rows);
    for (auto& row : done) row.fill(false);
    auto needsColour = [&](int r, int c) {
        Cell v = layout.cells[r][c];
        return IsColourLike(v) || v == Cell::Spreading;
    };
    std::vector<std::pair<int, int>> order;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 1; c <= DesignColumns(r); ++c)
            if (CentreOffset(r, c) <= 0 && needsColour(r, c)) order.push_back({r, c});
    for (size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[size_t(Random::Range(0, int(i)))]);

    for (auto [r0, c0] : order) {
        if (done[r0][c0]) continue;
        std::array<bool, 7> nearby{};
        std::vector<std::pair<int, int>> patch{{r0, c0}};
        int size = Random::Range(band.clusterMin, band.clusterMax + 1);
        for (size_t k = 0; k < patch.size() && int(patch.size()) < size; ++k)
            for (auto [nr, nc] : Neighbours(patch[k].first, patch[k].second))
                if (int(patch.size()) < size && layout.Inside(nr, nc) && CentreOffset(nr, nc) <= 0 &&
                    needsColour(nr, nc) && !done[nr][nc] &&
                    std::find(patch.begin(), patch.end(), std::pair{nr, nc}) == patch.end())
                    patch.push_back({nr, nc});
        for (auto [r, c] : patch)
            for (auto [nr, nc] : Neighbours(r, c))
                if (layout.Inside(nr, nc) && done[nr][nc]) nearby[size_t(layout.colour[nr][nc])] = true;
        std::vector<int> choices;
        for (int k = 1; k <= band.colours; ++k)
            if (!nearby[size_t(k)]) choices.push_back(k);
        if (choices.empty())
            for (int k = 1; k <= band.colours; ++k) choices.push_back(k);
        int colour = Pick(choices);
        for (auto [r, c] : patch) {
            done[r][c] = done[r][Mirror(r, c)] = true;
            layout.colour[r][c] = layout.colour[r][Mirror(r, c)] = colour;
        }
    }
}

int CellValue(const Layout& layout, int r, int c) {
    int colour = layout.colour[r][c];
    switch (layout.cells[r][c]) {
        case Cell::None:
            return kEmpty;
        case Cell::Colour:
            return BubbleKinds::CellValue(colour);
        case Cell::Ice1:
            return BubbleKinds::CellValue(colour, BubbleKinds::LAYER_ICE_ONE);
        case Cell::Ice2:
            return BubbleKinds::CellValue(colour, BubbleKinds::LAYER_ICE_TWO);
        case Cell::Thunder:
            return BubbleKinds::CellValue(colour, BubbleKinds::LAYER_THUNDER);
        case Cell::ThunderIce:
            return BubbleKinds::CellValue(colour, BubbleKinds::LAYER_THUNDER_UNDER_ICE);
        case Cell::Spreading:
            return BubbleKinds::CellValue(BubbleKinds::SpreadingOf(colour));
        default:
            return BubbleKinds::CellValue(layout.kind[r][c]);
    }
}

// Shots a player needs to open the way to each cell, coming from the open space below the
// cluster. A shot pops a whole one-colour group of two or more at once, so entering a group costs
// one shot however big it is; a lone bubble costs two, ice one more per layer. Empty cells and
// the bubbles a shot flies through are free; lockers, monsters, black holes and dragons wall the
// way. A group entered twice on one path is paid twice, so this is a fair, not an exact, count.
std::vector<std::array<int, kColumns + 1>> ShotCost(const Layout& layout) {
    constexpr int kWall = 1 << 20;
    // One-colour groups of plain bubbles (the ones a matching shot pops together).
    std::vector<std::array<int, kColumns + 1>> group(layout.rows);
    for (auto& row : group) row.fill(-1);
    std::vector<int> groupSize;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 1; c <= kColumns; ++c) {
            if (layout.cells[r][c] != Cell::Colour || group[r][c] >= 0) continue;
            int id = int(groupSize.size());
            groupSize.push_back(0);
            std::deque<std::pair<int, int>> open{{r, c}};
            group[r][c] = id;
            while (!open.empty()) {
                auto [gr, gc] = open.front();
                open.pop_front();
                ++groupSize.back();
                for (auto [nr, nc] : Neighbours(gr, gc))
                    if (layout.Inside(nr, nc) && layout.cells[nr][nc] == Cell::Colour && group[nr][nc] < 0 &&
                        layout.colour[nr][nc] == layout.colour[r][c])
                        group[nr][nc] = id, open.push_back({nr, nc});
            }
        }
    auto price = [&](int r, int c) -> int {
        switch (layout.cells[r][c]) {
            case Cell::None:
            case Cell::Transparent:
            case Cell::Coin:
                return 0;
            case Cell::Colour:
                return groupSize[size_t(group[r][c])] >= 2 ? 1 : 2;
            case Cell::Thunder:
            case Cell::Spreading:
                return 1;
            case Cell::Ice1:
            case Cell::ThunderIce:
                return 2;
            case Cell::Ice2:
                return 3;
            default:
                return kWall;
        }
    };
    int rows = layout.rows + 1;  // one open row below the cluster
    std::vector<std::array<int, kColumns + 1>> cost(rows);
    for (auto& row : cost) row.fill(kWall);
    using Node = std::pair<int, std::pair<int, int>>;
    std::vector<Node> heap;
    auto push = [&](int d, int r, int c) {
        heap.push_back({-d, {r, c}});
        std::push_heap(heap.begin(), heap.end());
    };
    for (int c = 1; c <= kColumns; ++c) cost[rows - 1][c] = 0, push(0, rows - 1, c);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end());
        auto [negative, at] = heap.back();
        heap.pop_back();
        auto [r, c] = at;
        if (-negative > cost[r][c]) continue;
        for (auto [nr, nc] : Neighbours(r, c)) {
            if (nr < 0 || nr >= rows || nc < 1 || nc > kColumns) continue;
            int w = 0;
            if (nr < layout.rows) {
                bool sameGroup = r < layout.rows && group[nr][nc] >= 0 && group[nr][nc] == group[r][c];
                w = sameGroup ? 0 : price(nr, nc);
            }
            if (w >= kWall || cost[r][c] + w >= cost[nr][nc]) continue;
            cost[nr][nc] = cost[r][c] + w;
            push(cost[nr][nc], nr, nc);
        }
    }
    return cost;
}

// The fewest shots that open a cell next to the dragon at (r, c), and so the last shot's landing.
int DragonShots(const Layout& layout, const std::vector<std::array<int, kColumns + 1>>& cost, int r, int c) {
    int best = 1 << 20;
    for (auto [nr, nc] : Neighbours(r, c)) {
        if (nr < 0 || nr > layout.rows || nc < 1 || nc > kColumns) continue;
        best = std::min(best, cost[nr][nc]);
    }
    return best;
}

// A dragon is shielded when every cell around it inside the field holds a bubble that a shot
// can pop (so no shot lands next to it before the ring is opened), and no thunder bubble shares
// its row (a thunder row would free it from afar).
bool Shielded(const Layout& layout, int r, int c) {
    for (auto [nr, nc] : Neighbours(r, c)) {
        if (nr < 0 || nc < 1 || nc > kColumns) continue;
        if (!layout.Occupied(nr, nc) || !IsColourLike(layout.cells[nr][nc])) return false;
    }
    for (int k = 1; k <= kColumns; ++k)
        if (layout.cells[r][k] == Cell::Thunder || layout.cells[r][k] == Cell::ThunderIce) return false;
    return true;
}

// The fewest shots that open the way to any dragon of the layout.
int LevelDig(const Layout& layout) {
    auto cost = ShotCost(layout);
    int dig = 1 << 20;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            if (layout.cells[r][c] == Cell::Dragon) dig = std::min(dig, DragonShots(layout, cost, r, c));
    return dig;
}

// Places the dragons on shielded cells of the top rows whose shot count fits the band; false
// when the layout has none. Runs after the colours are painted, since groups set the count.
bool PlaceDragons(Layout& layout, const Band& band, int& dig) {
    // Kind 22 is left out: its plain cell text "220" is read as a monster.
    const int kinds[] = {21, 23, 24, 25};
    // A dragon forced lower sits fewer rows from the open space, so the shortest dig allowed
    // shrinks with it.
    const auto [firstRow, lastRow] = DragonRows(band);
    const int digMin = band.digMin - std::max(0, firstRow - band.dragonRowMax);
    auto fits = [&](int r, int c, bool mirrored) {
        if (!Shielded(layout, r, c)) return false;
        Cell was = layout.cells[r][c];
        if (mirrored)
            layout.Set(r, c, Cell::Dragon);
        else
            layout.cells[r][c] = Cell::Dragon;
        int d = LevelDig(layout);
        if (mirrored)
            layout.Set(r, c, was);
        else
            layout.cells[r][c] = was;
        return d >= digMin && d <= band.digMax;
    };
    std::vector<std::pair<int, int>> middle, sides;
    for (int r = firstRow; r <= lastRow && r < layout.rows; ++r)
        for (int c = 1; c <= DesignColumns(r); ++c) {
            if (CentreOffset(r, c) > 0 || layout.cells[r][c] != Cell::Colour) continue;
            bool centre = CentreOffset(r, c) == 0;
            if (fits(r, c, !centre)) (centre ? middle : sides).push_back({r, c});
        }
    bool wantMiddle = band.dragons != 2, wantSides = band.dragons >= 2;
    if ((wantMiddle && middle.empty()) || (wantSides && sides.empty())) return false;
    if (wantMiddle) {
        auto [r, c] = Pick(middle);
        layout.cells[r][c] = Cell::Dragon;
        layout.kind[r][c] = kinds[Random::Range(0, 4)];
    }
    if (wantSides) {
        auto [r, c] = Pick(sides);
        if (!Shielded(layout, r, c)) return false;  // the middle dragon took a cell of its ring
        layout.Set(r, c, Cell::Dragon);
        layout.kind[r][c] = layout.kind[r][Mirror(r, c)] = kinds[Random::Range(0, 4)];
    }
    dig = LevelDig(layout);
    return dig >= digMin && dig <= band.digMax;
}

std::optional<Level> TryLevel(int number, const Band& band, int shape) {
    Level level;
    level.number = number;
    level.shape = shape;
    Layout layout = MakeMask(level.shape, band);
    PruneLoose(layout);

    std::vector<std::pair<const Feature*, int>> mix;
    if (const Feature* intro = IntroducedOn(number)) {
        mix.push_back({intro, intro->introCount});
    } else {
        std::vector<const Feature*> known;
        for (const Feature& f : kFeatures)
            if (f.introLevel < number) known.push_back(&f);
        // The kind introduced last stays in the two levels after its own.
        const Feature* recent = nullptr;
        for (const Feature* f : known)
            if (number - f->introLevel <= 2) recent = f;
        if (recent) mix.push_back({recent, Random::Range(recent->mixMin, recent->mixMax + 1)});
        while (int(mix.size()) < std::min(band.mixKinds, int(known.size()))) {
            const Feature* f = Pick(known);
            bool taken = std::any_of(mix.begin(), mix.end(), [&](auto& m) { return m.first == f; });
            if (!taken) mix.push_back({f, Random::Range(f->mixMin, f->mixMax + 1)});
        }
    }
    for (auto [feature, count] : mix) {
        PlaceSpecial(layout, feature->kind, count);
        level.specials.push_back(feature->name);
    }
    PaintColours(layout, band);
    if (!PlaceDragons(layout, band, level.dig)) return std::nullopt;

    level.moves = MovesFor(number);
    level.stars = StarsFor(number);
    level.layout = std::move(layout);
    return level;
}

// Levels whose first layout the bot found far off the curve (tools/check_levels.py): the number
// of fitting layouts to pass over before one is kept.
// clang-format off
const std::map<int, int> kRedraw = {
    {3, 2}, {4, 5}, {6, 1}, {8, 1}, {12, 1}, {13, 4}, {15, 1}, {20, 2}, {33, 1}, {35, 2},
    {44, 2}, {49, 2}, {52, 1}, {56, 1}, {57, 1}, {59, 1}, {63, 7}, {66, 1}, {73, 3}, {75, 1},
    {82, 8}, {85, 8}, {86, 3}, {88, 3}, {89, 1}, {90, 1}, {91, 1}, {92, 3}, {93, 4}, {95, 4},
    {97, 6}, {98, 4}, {99, 3}, {100, 1}, {101, 4}, {103, 1}, {104, 9}, {107, 2}, {109, 5}, {110, 9},
    {111, 9}, {112, 2}, {114, 5}, {115, 4}, {116, 1}, {117, 3}, {118, 13}, {120, 3},
};
// clang-format on

// Levels whose drawn shape never fits their band, so that their layouts came from other shapes
// drawn one by one, of which only a few are of the shape they were tuned with: they keep to that
// shape (a kShapeNames index) for every layout, so that a redraw finds more of it.
const std::map<int, int> kKeptShape = {{112, 7}};

int gLayoutChoice = -1;  // --layout K: every level takes its K-th fitting layout, to compare them

Level MakeLevel(int number, uint64_t seed) {
    const Band& band = BandOf(number);
    auto redraw = kRedraw.find(number);
    int skip = gLayoutChoice >= 0 ? gLayoutChoice : redraw == kRedraw.end() ? 0 : redraw->second;
    // Each level draws its shape first and keeps it while layouts of that shape can fit the band,
    // so that the shapes that fit less often still get their share. The first levels keep to
    // plain shapes.
    Random::InitState(seed * 1000003ULL + uint64_t(number) * 7919ULL + 424242ULL);
    const int firstShapes[] = {0, 1, 2, 6};
    auto drawShape = [&] {
        return number <= 3 ? firstShapes[Random::Range(0, 4)] : Random::Range(0, kShapeCount);
    };
    const int preferred = drawShape();
    auto kept = kKeptShape.find(number);
    for (int attempt = 0;; ++attempt) {
        Random::InitState(seed * 1000003ULL + uint64_t(number) * 7919ULL + uint64_t(attempt));
        int shape = kept != kKeptShape.end() ? kept->second : attempt < 1000 ? preferred : drawShape();
        if (auto level = TryLevel(number, band, shape)) {
            if (skip-- == 0) return *level;
        }
        if (attempt > 40000) {
            std::fprintf(stderr, "level %d: no layout fits its band\n", number);
            std::exit(1);
        }
    }
}

std::string TextOf(const Level& level) {
    std::vector<std::array<int, LevelText::COLUMNS>> rows(size_t(level.layout.rows));
    for (int r = 0; r < level.layout.rows; ++r)
        for (int c = 1; c <= kColumns; ++c) rows[size_t(r)][size_t(c - 1)] = CellValue(level.layout, r, c);
    return LevelText::Write(rows, level.stars, level.moves);
}

// A picture of the layout: colours as digits, specials as letters, shifted rows indented.
void PrintLevel(const Level& level) {
    std::printf("Level %d (%s, dig %d, %d shots, stars %d/%d/%d)\n", level.number, kShapeNames[level.shape],
                level.dig, level.moves, level.stars[0], level.stars[1], level.stars[2]);
    for (int r = 0; r < level.layout.rows; ++r) {
        std::string line = LeftAligned(r) ? "" : " ";
        for (int c = 1; c <= kColumns; ++c) {
            const Layout& l = level.layout;
            char ch = '.';
            switch (l.cells[r][c]) {
                case Cell::None:
                    ch = '.';
                    break;
                case Cell::Colour:
                    ch = char('0' + l.colour[r][c]);
                    break;
                case Cell::Ice1:
                    ch = 'i';
                    break;
                case Cell::Ice2:
                    ch = 'I';
                    break;
                case Cell::Thunder:
                    ch = 't';
                    break;
                case Cell::ThunderIce:
                    ch = 'T';
                    break;
                case Cell::Locker:
                    ch = 'L';
                    break;
                case Cell::Monster:
                    ch = 'M';
                    break;
                case Cell::BlackHole:
                    ch = 'O';
                    break;
                case Cell::Transparent:
                    ch = 'o';
                    break;
                case Cell::Coin:
                    ch = '$';
                    break;
                case Cell::Spreading:
                    ch = 'S';
                    break;
                case Cell::Dragon:
                    ch = 'D';
                    break;
            }
            line += ch;
            line += ' ';
        }
        std::printf("  %s\n", line.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Writes the puzzle level texts Level1 ... Level120"};
    std::string out = "assets/levels";
    uint64_t seed = 2026;
    std::vector<int> print;
    bool summary = false;
    cli.add_option("--out", out, "Folder to write the level texts to");
    cli.add_option("--seed", seed, "Seed of the whole catalog");
    cli.add_option("--print", print, "Draw these levels on stdout");
    cli.add_flag("--summary", summary, "One line per level on stdout");
    cli.add_flag("--measure", gMeasuring, "Give every level 60 shots, to measure what the bot needs");
    cli.add_option("--layout", gLayoutChoice,
                   "Every level takes its K-th fitting layout (0 = the first), ignoring the redraw table")
        ->check(CLI::NonNegativeNumber);
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::create_directories(out);
    for (int n = 1; n <= 120; ++n) {
        Level level = MakeLevel(n, seed);
        std::string text = TextOf(level);
        MapData check;  // what is written must read back as the game reads it
        if (!check.LoadFromText(text, "Level" + std::to_string(n)) ||
            int(check.BubbleData->size()) != level.layout.Count()) {
            std::fprintf(stderr, "level %d does not read back: %s\n", n, check.loadError().c_str());
            return 1;
        }
        std::ofstream file(std::filesystem::path(out) / ("Level" + std::to_string(n)), std::ios::binary);
        file << text;
        if (!file) {
            std::fprintf(stderr, "cannot write level %d to %s\n", n, out.c_str());
            return 1;
        }
        if (summary) {
            std::string kinds;
            for (auto& s : level.specials) kinds += (kinds.empty() ? "" : ", ") + s;
            // The share the bot's median game uses against the curve's; a '<' marks a level the
            // 97th-percentile floor holds well under it (a candidate for another layout).
            const double share = kBotShots[n - 1].median / level.moves, target = LevelTargets::TargetShare(n);
            std::printf(
                "%3d %-7s rows %2d bubbles %3d dig %d shots %2d stars %5d %5d %5d share %.2f/%.2f%s  %s\n", n,
                kShapeNames[level.shape], level.layout.rows, level.layout.Count(), level.dig, level.moves,
                level.stars[0], level.stars[1], level.stars[2], share, target,
                share < target - 0.03 ? "<" : " ", kinds.c_str());
        }
        if (std::find(print.begin(), print.end(), n) != print.end()) PrintLevel(level);
    }
    return 0;
}
