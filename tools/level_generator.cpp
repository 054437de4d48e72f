// Writes the 120 puzzle level texts (assets/levels/Level1 ... Level120), deterministically
// from a seed. The knobs that shape the difficulty curve are the tables below: the bands (size,
// colours, how many shots it takes to dig to a dragon), the specials' introduction levels, and
// the bot's measured games, from which the shots and the star targets are set.
//
//   level_generator --out assets/levels [--seed 2026] [--print 12] [--summary] [--measure]
//
// After a change to the layouts, measure again with the bot:
//   1. level_generator --measure --out /tmp/m/levels (60 shots everywhere), link the sprites
//      into /tmp/m, run tools/check_levels.sh 1 120 3 <build> /tmp/m and copy the median and
//      the most shots of each level into kBotShots (kRedraw passes over layouts far off the curve);
//   2. write the catalog, run tools/check_levels.sh 1 120 5 and copy the lowest and highest
//      winning score of each level into kBotScores.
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

// What the bot (tools/check_levels.sh) needs on the catalog of seed 2026: per level, the median
// and the most shots over the bot's seeds 1-3. Measured with plenty of shots to spare; measure
// again whenever a layout changes.
// clang-format off
const int kBotShots[120][2] = {
    { 3, 4}, { 3, 5}, { 5, 7}, { 5, 6}, { 4, 7}, { 6, 6}, { 6, 7}, { 8,10}, { 5, 6}, { 7, 8},  // 1-10
    { 7, 8}, { 5, 7}, { 5, 8}, { 6,13}, { 7, 8}, { 7,10}, { 6, 6}, { 7, 7}, { 8, 9}, { 5, 9},  // 11-20
    { 7,13}, {12,13}, { 7,13}, {10,14}, { 6, 8}, { 5,10}, { 5, 6}, { 8,11}, { 5, 5}, {10,12},  // 21-30
    {11,12}, {10,23}, { 6,19}, {10,11}, { 5, 6}, { 5, 6}, {11,13}, { 7,13}, { 8,10}, { 8,14},  // 31-40
    {11,14}, {13,25}, { 8,12}, { 9, 9}, {12,14}, { 8,12}, { 7, 7}, { 9,13}, { 8,15}, { 8,15},  // 41-50
    {10,22}, {11,15}, {14,17}, {15,28}, {11,15}, { 8,15}, {14,18}, {11,21}, {12,15}, { 9,20},  // 51-60
    {13,20}, {13,16}, {14,18}, {18,22}, {17,27}, {12,18}, {17,21}, { 7, 9}, { 8,20}, { 8,10},  // 61-70
    {15,19}, {16,17}, { 7,21}, {20,21}, {18,19}, {18,20}, {19,22}, { 9,15}, {13,20}, { 8,15},  // 71-80
    {10,13}, {16,19}, {16,21}, { 9,19}, { 9,10}, {19,24}, { 8,16}, {13,19}, {12,13}, {17,22},  // 81-90
    {12,28}, {12,25}, {13,19}, {17,19}, {10,15}, {17,21}, {10,15}, {12,15}, { 9,19}, {11,17},  // 91-100
    {11,18}, {14,19}, { 9,17}, { 8, 8}, {13,15}, {24,33}, {19,21}, {18,22}, { 8,18}, {23,33},  // 101-110
    {19,22}, {14,16}, {21,29}, { 9,10}, {10,14}, {10,13}, {10,13}, {14,31}, { 7,13}, {10,12},  // 111-120
};
// clang-format on

// Shots for a level: twice what the bot needs on the first level, tightening to 1.4 times on the
// last, never fewer than 10 or than four over the bot's median, and on the first 20 levels two
// over the bot's worst game, so that a new player is never starved.
bool gMeasuring = false;  // --measure: plenty of shots everywhere, to see what the bot needs

int MovesFor(int level) {
    if (gMeasuring) return 60;
    const int median = kBotShots[level - 1][0], worst = kBotShots[level - 1][1];
    const double factor = 2.0 - 0.6 * (level - 1) / 119.0;
    int moves = std::max({10, int(std::ceil(factor * median)), median + 4});
    if (level <= 20) moves = std::max(moves, worst + 2);
    return moves;
}

// The bot's lowest and highest winning score per level over its seeds 1-5, with the shots that
// MovesFor gives (tools/check_levels.sh, catalog of seed 2026). The star targets are set from
// them; measure again whenever a layout or a shot count changes.
// clang-format off
const int kBotScores[120][2] = {
    {1170, 1505}, {1550, 1850}, {1040, 1900}, {1015, 1420}, {1335, 2050}, {1345, 2475},  // 1-6
    {1225, 2455}, {1775, 2250}, {1190, 2085}, {2220, 3000}, {2040, 2845}, {1645, 2870},  // 7-12
    {1820, 2530}, {1580, 2325}, {1670, 2000}, {1575, 3005}, {2405, 2985}, {1450, 3730},  // 13-18
    {1910, 3050}, {1755, 3050}, {2010, 3335}, {2715, 3495}, {3120, 3970}, {1895, 3915},  // 19-24
    {1775, 2730}, {1390, 3000}, {1405, 3185}, {1895, 2035}, {1255, 1970}, {1495, 2960},  // 25-30
    {2470, 3375}, {1660, 2445}, {1080, 1360}, {1735, 3460}, {2135, 3465}, {1505, 3030},  // 31-36
    {1680, 4470}, {1700, 2875}, {1340, 2705}, {1105, 1750}, {1280, 2000}, {1320, 1725},  // 37-42
    {2010, 3240}, {1110, 1950}, {1500, 2900}, {1450, 2780}, {1245, 1375}, {1650, 2260},  // 43-48
    {1860, 2915}, {2065, 2520}, {1665, 3140}, {1430, 2960}, {1675, 2200}, {1635, 1870},  // 49-54
    {1775, 2335}, {1660, 2385}, {1770, 2445}, {2110, 2705}, {1580, 1760}, {2450, 3090},  // 55-60
    {1375, 2730}, {1890, 3655}, {2325, 4000}, {2110, 2770}, {1755, 2355}, {1715, 2700},  // 61-66
    {3200, 4530}, {1520, 1890}, {2310, 2335}, {1905, 3400}, {2945, 6075}, {2265, 3305},  // 67-72
    {1880, 2040}, {2345, 3095}, {2930, 5925}, {3295, 5725}, {3235, 5910}, {1905, 3715},  // 73-78
    {2145, 2580}, {1875, 2030}, {1950, 2055}, {1990, 2420}, {2030, 2365}, {1955, 2445},  // 79-84
    {2020, 4125}, {2395, 3540}, {2110, 3625}, {2380, 4040}, {1805, 1875}, {2405, 5290},  // 85-90
    {2920, 3490}, {2485, 3700}, {2740, 3520}, {3070, 5330}, {2505, 5280}, {2720, 5260},  // 91-96
    {2365, 2400}, {2390, 3350}, {2320, 2795}, {2540, 3465}, {5105, 5645}, {2665, 4685},  // 97-102
    {2180, 4565}, {3530, 4665}, {2870, 3555}, {2745, 6740}, {3270, 6490}, {3000, 5445},  // 103-108
    {2095, 2150}, {3140, 3990}, {2925, 5385}, {2410, 2975}, {3045, 4855}, {2140, 2580},  // 109-114
    {2755, 3655}, {2490, 5345}, {2765, 2885}, {2105, 2270}, {2275, 4000}, {2105, 2815},  // 115-120
};
// clang-format on

int RoundTo50(double v) { return int(std::lround(v / 50.0)) * 50; }

// Star targets spaced well apart on the star bar: three stars at about the bot's best score, two
// at 72% of that, one at 45% but always under the bot's worst win, so that any win earns a star.
std::array<int, 3> StarsFor(int level) {
    const int worst = kBotScores[level - 1][0], best = kBotScores[level - 1][1];
    const int star3 = RoundTo50(best);
    const int star2 = RoundTo50(0.72 * star3);
    const int belowWorst = (worst - 1) / 50 * 50;
    const int star1 = std::max(50, std::min(RoundTo50(0.45 * star3), belowWorst));
    return {star1, star2, star3};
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

constexpr int kEmpty = 170;  // the level text's "no bubble" cell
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
            return colour * 10;
        case Cell::Ice1:
            return colour * 10 + 1;
        case Cell::Ice2:
            return colour * 10 + 2;
        case Cell::Thunder:
            return colour * 10 + 3;
        case Cell::ThunderIce:
            return colour * 10 + 4;
        case Cell::Spreading:
            return (colour + 6) * 10;
        default:
            return layout.kind[r][c] * 10;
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

// Levels whose first layout the bot found far off the curve (tools/check_levels.sh): the number
// of fitting layouts to pass over before one is kept.
// clang-format off
const std::map<int, int> kRedraw = {
    {6, 1}, {8, 1}, {12, 1}, {33, 1}, {35, 2}, {44, 2}, {49, 2}, {52, 1}, {56, 1}, {57, 1},
    {59, 1}, {66, 1}, {73, 3}, {75, 1}, {89, 1}, {90, 1}, {91, 1}, {93, 4}, {102, 1}, {103, 1},
    {104, 1}, {108, 1}, {115, 1}, {116, 1}, {117, 1}, {119, 1},
};
// clang-format on

Level MakeLevel(int number, uint64_t seed) {
    const Band& band = BandOf(number);
    auto redraw = kRedraw.find(number);
    int skip = redraw == kRedraw.end() ? 0 : redraw->second;
    // Each level draws its shape first and keeps it while layouts of that shape can fit the band,
    // so that the shapes that fit less often still get their share. The first levels keep to
    // plain shapes.
    Random::InitState(seed * 1000003ULL + uint64_t(number) * 7919ULL + 424242ULL);
    const int firstShapes[] = {0, 1, 2, 6};
    auto drawShape = [&] {
        return number <= 3 ? firstShapes[Random::Range(0, 4)] : Random::Range(0, kShapeCount);
    };
    const int preferred = drawShape();
    for (int attempt = 0;; ++attempt) {
        Random::InitState(seed * 1000003ULL + uint64_t(number) * 7919ULL + uint64_t(attempt));
        int shape = attempt < 1000 ? preferred : drawShape();
        if (auto level = TryLevel(number, band, shape)) {
            if (skip-- == 0) return *level;
        }
        if (attempt > 5000) {
            std::fprintf(stderr, "level %d: no layout fits its band\n", number);
            std::exit(1);
        }
    }
}

std::string LevelText(const Level& level) {
    std::string text = "<Game>\n  <Row>" + std::to_string(level.layout.rows) + "</Row>\n";
    for (int r = 0; r < level.layout.rows; ++r) {
        text += "  <Row" + std::to_string(r) + ">";
        for (int c = 1; c <= kColumns; ++c) {
            if (c > 1) text += ",";
            text += std::to_string(CellValue(level.layout, r, c));
        }
        text += "</Row" + std::to_string(r) + ">\n";
    }
    text += "  <Star1>" + std::to_string(level.stars[0]) + "</Star1>\n";
    text += "  <Star2>" + std::to_string(level.stars[1]) + "</Star2>\n";
    text += "  <Star3>" + std::to_string(level.stars[2]) + "</Star3>\n";
    text += "  <Move>" + std::to_string(level.moves) + "</Move>\n</Game>\n";
    return text;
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
    CLI11_PARSE(cli, argc, argv);

    std::filesystem::create_directories(out);
    for (int n = 1; n <= 120; ++n) {
        Level level = MakeLevel(n, seed);
        std::string text = LevelText(level);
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
            std::printf("%3d %-7s rows %2d bubbles %3d dig %d shots %2d stars %5d %5d %5d  %s\n", n,
                        kShapeNames[level.shape], level.layout.rows, level.layout.Count(), level.dig,
                        level.moves, level.stars[0], level.stars[1], level.stars[2], kinds.c_str());
        }
        if (std::find(print.begin(), print.end(), n) != print.end()) PrintLevel(level);
    }
    return 0;
}
