// Writes the 120 puzzle level texts (assets/levels/Level1 ... Level120), deterministically
// from a seed. Every knob that shapes the difficulty curve is in the two tables below.
//
//   level_generator --out assets/levels [--seed 2026] [--print 12] [--summary]
//
// Layouts are mirror-symmetric: left-aligned rows use columns 1-9 (column c mirrors 10 - c),
// shifted rows use columns 1-8 (c mirrors 9 - c), so both kinds of row are centred on the
// middle of the play field. Every level holds at least one dragon bubble that a shot can
// reach once the bubbles in front of it are cleared; freeing one wins the level.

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

namespace {

// ---------------------------------------------------------------------------------------
// Knobs.

// One band of levels. Later rows override earlier ones from `firstLevel` on.
struct Band {
    int firstLevel;
    int rows;        // layout rows
    int colours;     // colour kinds in play (1..6)
    int moves;       // shots
    int clusterMin;  // size of a colour patch on one half of the layout
    int clusterMax;
    int dragons;         // 1 = centre, 2 = mirrored pair, 3 = both
    int digMin, digMax;  // bubbles a shot must clear before it can touch a dragon
    int mixKinds;        // special kinds mixed into a level that introduces none
    // Shots a two- or three-star win may use, per bubble in front of the nearest dragon (plus
    // one shot to touch it and a few to spare for two stars).
    double star2ShotsPerDig;
    double star3ShotsPerDig;
};

// clang-format off
const std::vector<Band> kBands = {
    //  first rows col moves  cl-  cl+  drg  dig-  dig+  mix  2*shots 3*shots (per bubble to clear)
    {     1,   5,   3,   20,   3,   5,   1,   1,    2,   0,  1.5,    0.7},
    {     4,   6,   3,   22,   2,   4,   1,   1,    2,   1,  1.5,    0.7},
    {    11,   7,   4,   24,   2,   4,   1,   2,    3,   1,  1.4,    0.7},
    {    21,   7,   4,   24,   2,   4,   1,   2,    4,   2,  1.4,    0.65},
    {    31,   8,   5,   26,   2,   3,   1,   3,    4,   2,  1.3,    0.65},
    {    41,   8,   5,   26,   2,   3,   2,   3,    5,   2,  1.3,    0.6},
    {    51,   9,   5,   28,   1,   3,   2,   4,    5,   3,  1.25,   0.6},
    {    61,   9,   5,   28,   1,   3,   2,   4,    6,   3,  1.25,   0.6},
    {    71,  10,   6,   28,   1,   3,   2,   5,    6,   3,  1.2,    0.55},
    {    81,  10,   6,   30,   1,   3,   2,   5,    7,   3,  1.2,    0.55},
    {    91,  11,   6,   30,   1,   3,   3,   6,    7,   4,  1.15,   0.5},
    {   101,  11,   6,   30,   1,   2,   3,   6,    8,   4,  1.1,    0.5},
    {   111,  12,   6,   30,   1,   2,   3,   7,    9,   4,  1.1,    0.5},
};
// clang-format on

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
constexpr int kPointsPerBubble = 20;
constexpr int kPointsPerBonusShot = 50;
constexpr int kBonusShotsScoredLate = 4;  // the last bonus shots score after the stars are counted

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

Layout MakeMask(int shape, int rows) {
    Layout layout(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 1; c <= DesignColumns(r); ++c)
            if (r < ShapeDepth(shape, rows, CentreOffset(r, c))) layout.cells[r][c] = Cell::Colour;
    if (shape == 5) {  // lattice: a regular pattern of holes below the top two rows
        for (int r = 2; r < rows; ++r)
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

// Bubbles a shot has to clear to reach each cell, coming from the open space below the cluster
// (0-1 search). Shots pass through transparent and coin bubbles; lockers, monsters, black holes
// and dragons only go in a blast, so they wall the way.
std::vector<std::array<int, kColumns + 1>> DigCost(const Layout& layout) {
    constexpr int kWall = 1 << 20;
    int rows = layout.rows + 1;  // one open row below the cluster
    std::vector<std::array<int, kColumns + 1>> cost(rows);
    for (auto& row : cost) row.fill(kWall);
    std::deque<std::pair<int, int>> open;
    for (int c = 1; c <= kColumns; ++c) cost[rows - 1][c] = 0, open.push_back({rows - 1, c});
    auto step = [&](int r, int c) -> int {
        if (r >= layout.rows) return 0;
        switch (layout.cells[r][c]) {
            case Cell::None:
            case Cell::Transparent:
            case Cell::Coin:
                return 0;
            case Cell::Locker:
            case Cell::Monster:
            case Cell::BlackHole:
            case Cell::Dragon:
                return kWall;
            default:
                return 1;
        }
    };
    while (!open.empty()) {
        auto [r, c] = open.front();
        open.pop_front();
        for (auto [nr, nc] : Neighbours(r, c)) {
            if (nr < 0 || nr >= rows || nc < 1 || nc > kColumns) continue;
            int w = step(nr, nc);
            if (w >= kWall || cost[r][c] + w >= cost[nr][nc]) continue;
            cost[nr][nc] = cost[r][c] + w;
            if (w == 0)
                open.push_front({nr, nc});
            else
                open.push_back({nr, nc});
        }
    }
    return cost;
}

// The fewest bubbles to clear before a shot can land next to the dragon at (r, c).
int DragonDig(const Layout& layout, const std::vector<std::array<int, kColumns + 1>>& cost, int r, int c) {
    int best = 1 << 20;
    for (auto [nr, nc] : Neighbours(r, c)) {
        if (nr < 0 || nr > layout.rows || nc < 1 || nc > kColumns) continue;
        best = std::min(best, cost[nr][nc]);
    }
    return best;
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

// Places the dragons on cells whose dig cost fits the band; false when the layout has none.
bool PlaceDragons(Layout& layout, const Band& band, int& dig) {
    auto cost = DigCost(layout);
    std::vector<std::pair<int, int>> middle, sides;
    // Not in the top row: the dragon should hang inside the cluster.
    for (auto [r, c] : HalfCells(layout, Cell::Colour, 1)) {
        int d = DragonDig(layout, cost, r, c);
        if (d < band.digMin || d > band.digMax) continue;
        (CentreOffset(r, c) == 0 ? middle : sides).push_back({r, c});
    }
    bool wantMiddle = band.dragons != 2, wantSides = band.dragons >= 2;
    if ((wantMiddle && middle.empty()) || (wantSides && sides.empty())) return false;
    // Kind 22 is left out: its plain cell text "220" is read as a monster.
    const int kinds[] = {21, 23, 24, 25};
    if (wantMiddle) {
        auto [r, c] = Pick(middle);
        layout.cells[r][c] = Cell::Dragon;
        layout.kind[r][c] = kinds[Random::Range(0, 4)];
    }
    if (wantSides) {
        auto [r, c] = Pick(sides);
        layout.Set(r, c, Cell::Dragon);
        layout.kind[r][c] = layout.kind[r][Mirror(r, c)] = kinds[Random::Range(0, 4)];
    }
    auto after = DigCost(layout);
    dig = 1 << 20;
    for (int r = 0; r < layout.rows; ++r)
        for (int c = 1; c <= kColumns; ++c)
            if (layout.cells[r][c] == Cell::Dragon) dig = std::min(dig, DragonDig(layout, after, r, c));
    return dig >= band.digMin && dig <= band.digMax;
}

int RoundTo50(double v) { return int(std::lround(v / 50.0)) * 50; }

// Score of a win that used `fired` shots: every bubble pops or falls (20 each, the shots fired
// included) and every shot left becomes a 50-point bonus bubble. Combos only add.
int WinScore(int bubbles, int moves, double fired) {
    double bonus = std::max(0.0, moves - fired - kBonusShotsScoredLate);
    return int(kPointsPerBubble * (bubbles + fired) + kPointsPerBonusShot * bonus);
}

std::optional<Level> TryLevel(int number, const Band& band) {
    Level level;
    level.number = number;
    // The first levels keep to plain shapes.
    const int firstShapes[] = {0, 1, 2, 6};
    level.shape = number <= 3 ? firstShapes[Random::Range(0, 4)] : Random::Range(0, kShapeCount);
    Layout layout = MakeMask(level.shape, band.rows);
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
    if (!PlaceDragons(layout, band, level.dig)) return std::nullopt;
    PaintColours(layout, band);

    int bubbles = layout.Count();
    level.moves = band.moves;
    level.stars[0] = std::max(50, RoundTo50(0.8 * kPointsPerBubble * bubbles) - 50);
    double star2Shots = 3 + std::ceil(level.dig * band.star2ShotsPerDig);
    double star3Shots = 1 + std::ceil(level.dig * band.star3ShotsPerDig);
    level.stars[1] = std::max(level.stars[0] + 50, RoundTo50(WinScore(bubbles, level.moves, star2Shots)));
    level.stars[2] = std::max(level.stars[1] + 50, RoundTo50(WinScore(bubbles, level.moves, star3Shots)));
    level.layout = std::move(layout);
    return level;
}

Level MakeLevel(int number, uint64_t seed) {
    const Band& band = BandOf(number);
    for (int attempt = 0;; ++attempt) {
        Random::InitState(seed * 1000003ULL + uint64_t(number) * 7919ULL + uint64_t(attempt));
        if (auto level = TryLevel(number, band)) return *level;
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
