// gallery: one PNG of every sprite, labelled, in a grid; plus a few pictures stacked the way
// the game stacks them (overlays on bubbles, birds in cages, the assembled cat), so the art
// can be judged at a glance. Usage: gallery --out /tmp/gallery.png [--cell 160] [--columns 10]
// With --effects-out FILE it also renders the animated things frozen mid-animation: every effect,
// the cat in each of its four states and the monsters with the mouth shut and open.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <pugixml.hpp>
// GCC 12 warns about its own <regex> internals under the sanitizers (a known false positive).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/DisplayAnimations.h"
#include "board/EffectPrefabs.h"
#include "gameplay/CatFigure.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/sdl/AppRunner.h"

namespace fs = std::filesystem;

namespace {

// Grid length that everything in the first picture is scaled by. main divides the cell's pixels by
// it, so 160 pixels per cell gives 160 / 1.5 = about 106.7 pixels per world unit, and the 0.5 unit
// header takes about 53 pixels.
constexpr float kCell = 1.5f;  // world units per grid cell
constexpr float kBox = 1.12f;  // largest side of a sprite inside its cell
constexpr float kHeader = 0.5f;

// Both vectors are multiples of the body's height, so BuildGallery can draw the cat at any scale
// by multiplying them with a single number.
struct CatPart {
    std::string name;
    Vector2 offset, size;  // in body heights
};

struct Catalogue {
    std::vector<std::string> names;  // catalogue order, then files the catalogue does not list
    std::vector<CatPart> cat;        // draw order as listed
};

// Reads the README once for names and cat parts, then scans the folder for SVG files it did not
// mention. Without a README the read loop does not run, so every SVG counts as unlisted and the
// cat list stays empty, which also drops the assembled cat's cell.
Catalogue ReadCatalogue(const fs::path& folder) {
    Catalogue c;
    std::set<std::string> seen;
    std::ifstream in(folder / "README.md");
    if (!in) Debug::LogWarning("No " + (folder / "README.md").string() + "; showing the SVG files only");
    static const std::regex row(R"(^\|\s*`([A-Za-z0-9_]+)`\s*\|)");
    static const std::regex part(
        R"(^\|\s*`(cat_[a-z_]+)`\s*\|\s*\(([-0-9.]+),\s*([-0-9.]+)\)\s*\|\s*\([-0-9., ]+\)\s*\|\s*([0-9.]+) x ([0-9.]+)\s*\|)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        // A cat row matches both patterns, so the part lands in the cat list and also gets its own
        // cell as a name. For example, a row with (0.1, 0.5) in its second column and 0.8 x 0.6 in
        // its fourth gives offset (0.1, 0.5) and size (0.8, 0.6). The third column must be a
        // bracketed group of numbers but is not kept.
        if (std::regex_search(line, m, part))
            c.cat.push_back({m[1], {std::stof(m[2]), std::stof(m[3])}, {std::stof(m[4]), std::stof(m[5])}});
        // insert reports false for a name already seen, so a name listed twice keeps its first
        // place and gets one cell.
        if (std::regex_search(line, m, row) && seen.insert(m[1]).second) c.names.push_back(m[1]);
    }
    std::vector<std::string> extra;
    std::error_code ec;
    // With the error code overload, a folder that cannot be opened gives an empty range instead of
    // throwing.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".svg" && !seen.count(e.path().stem().string()))
            extra.push_back(e.path().stem());
    // Directory order is unspecified; sorting keeps the unlisted sprites in the same cells from
    // run to run.
    std::sort(extra.begin(), extra.end());
    for (const std::string& n : extra) {
        Debug::LogWarning(n + ".svg is not listed in the sprite README");
        c.names.push_back(n);
    }
    return c;
}

// Width / height of the picture's viewBox; 1 when it cannot be read.
float AspectOf(const fs::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) {
        Debug::LogWarning("Cannot parse " + file.string());
        return 1;
    }
    // A missing viewBox reads as an empty string, so the extraction below fails and the picture is
    // treated as square. Only the last two numbers matter: "0 0 200 100" gives 2. The positive
    // checks also keep the division away from zero.
    std::istringstream vb(doc.document_element().attribute("viewBox").value());
    float x, y, w = 0, h = 0;
    if (!(vb >> x >> y >> w >> h) || w <= 0 || h <= 0) return 1;
    return w / h;
}

// The one way sprites get on screen here. The name serves both as the object's name and as the
// sprite to look up, and the object is returned so that callers can tint, parent or hide it.
GameObject* Place(const std::string& sprite, Vector2 size, Vector3 at, int order) {
    GameObject* o = GameObject::Create(sprite);
    o->transform().setPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Named(sprite, size);
    sr->sortingOrder = order;
    return o;
}

void Label(const std::string& text, Vector3 at, float size, Color color, bool bold = false) {
    GameObject* o = GameObject::Create("Label");
    o->transform().setPosition(at);
    auto* tm = o->AddComponent<TextMesh>();
    tm->text = text;
    tm->fontSize = size;
    tm->color = color;
    tm->bold = bold;
    // Well above the fixed orders handed to Place, the highest of which is 11, so text is drawn
    // over the pictures.
    tm->sortingOrder = 100;
}

// Layers are listed from back to front, because BuildGallery gives each one the next higher
// sorting order.
struct Stack {
    std::string label;
    std::vector<std::pair<std::string, float>> layers;  // sprite, size as a fraction of the box
};

// The pictures as the game shows them together.
const std::vector<Stack>& Stacks() {
    // Built once and shared: main takes the size to work out the rows and BuildGallery draws the
    // entries, so a stack added here gets its room without any other change.
    static const std::vector<Stack> stacks = {
        {"bubble_3+ice_1", {{"bubble_3", 0.9f}, {"ice_1", 0.9f}}},
        {"bubble_5+ice_2", {{"bubble_5", 0.9f}, {"ice_2", 0.9f}}},
        {"bubble_2+thunder", {{"bubble_2", 0.9f}, {"thunder_mark", 0.9f}}},
        {"thunder under ice", {{"bubble_4", 0.9f}, {"thunder_mark", 0.9f}, {"ice_1", 0.9f}}},
        {"dragon_21+bird_21", {{"dragon_21", 0.9f}, {"bird_21", 0.58f}}},
        {"dragon_24+bird_24", {{"dragon_24", 0.9f}, {"bird_24_wings_down", 0.58f}}},
        {"slot+bubble_1", {{"launcher_slot", 1.0f}, {"bubble_1", 0.82f}}},
        {"button+pause", {{"button_round", 0.9f}, {"icon_pause", 0.55f}}},
        {"frame+fill", {{"star_bar_frame", 1.0f}, {"star_bar_fill", 1.0f}}},
    };
    return stacks;
}

// Fills cells in a fixed sequence: names, stacks, then the cat. The columns and rows must be the
// ones main sized the image with, since the camera is framed from them.
void BuildGallery(const Catalogue& cat, const fs::path& folder, int columns, int rows) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    // The sheet's top left corner is the world origin and y falls going down. Ten columns and five
    // rows make 15 by 8 units, with the camera centred at (7.5, -4).
    float width = float(columns) * kCell, height = float(rows) * kCell + kHeader;
    // This sets only half the visible height; the visible width follows from the image's
    // proportions, which main derives from the same columns, rows and header.
    camera->orthographicSize = height / 2;
    camera->backgroundColor = Color::FromRGB(0x8a9099);
    cam->transform().setPosition({width / 2, -height / 2, -10});

    const Color tile = Color::FromRGB(0x9ba1aa), ink = Color::FromRGB(0xffffff);
    Label("Bubble Paws sprites (" + std::to_string(cat.names.size()) + ")", {width / 2, -kHeader / 2, 0},
          0.28f, Color::FromRGB(0xfff4d6), true);
    int index = 0;
    // Index 13 with ten columns is column 3, row 1, so x = 3.5 * 1.5 = 5.25 and y = -0.5 - 1.45 *
    // 1.5 = -2.675. The 0.45 puts the picture slightly above the true middle to leave room for the
    // label; tileAt takes that shift back for the tile.
    auto cellCentre = [&](int i) {
        return Vector3{(float(i % columns) + 0.5f) * kCell, -kHeader - (float(i / columns) + 0.45f) * kCell,
                       0};
    };
    // The font starts shrinking at 17 characters, counting 0.6 of the font size as one character's
    // width: 20 characters give 1.36 / 12 = about 0.113 instead of 0.14.
    auto tileAt = [&](Vector3 c, const std::string& label) {
        Place("builtin/square", {kCell - 0.06f, kCell - 0.06f}, {c.x, c.y - 0.05f * kCell, 1}, -10)
            ->GetComponent<SpriteRenderer>()
            ->color = tile;
        // long names get a smaller font so they stay inside their tile
        float font = std::min(0.14f, (kCell - 0.14f) / (0.6f * float(label.size())));
        Label(label, {c.x, c.y - 0.5f * kCell + 0.1f, 0}, font, ink);
    };
    for (const std::string& name : cat.names) {
        Vector3 c = cellCentre(index++);
        float aspect = AspectOf(folder / (name + ".svg"));
        // Fits the longer side to the box and keeps the proportions: aspect 2 gives 1.12 x 0.56,
        // aspect 0.5 gives 0.56 x 1.12.
        Vector2 size = aspect >= 1 ? Vector2{kBox, kBox / aspect} : Vector2{kBox * aspect, kBox};
        Place(name, size, c, 0);
        tileAt(c, name);
    }
    for (const Stack& s : Stacks()) {
        Vector3 c = cellCentre(index++);
        int order = 0;
        for (const auto& [sprite, fraction] : s.layers) {
            float aspect = AspectOf(folder / (sprite + ".svg"));
            // The fraction limits the longer side, so a bird at 0.58 is at most about 0.65 units
            // across, inside a cage of about 1.01.
            float side = kBox * fraction;
            Vector2 size = aspect >= 1 ? Vector2{side, side / aspect} : Vector2{side * aspect, side};
            Place(sprite, size, {c.x, c.y, 0}, order++);
        }
        tileAt(c, s.label);
    }
    // main adds a cell for the cat under this same condition; the two must agree or the grid gets
    // a row too few or too many.
    if (!cat.cat.empty()) {
        // The cat from its parts, using the offsets and sizes the README gives.
        Vector3 c = cellCentre(index++);
        // About 0.69 units. Offsets and sizes are both multiplied by it, so the parts keep their
        // places relative to each other.
        const float bodyHeight = kBox * 0.62f;
        Vector3 body{c.x, c.y - 0.2f, 0};
        // Counts only the parts drawn, in README order, so moving a row in the README changes what
        // covers what.
        int order = 0;
        for (const CatPart& p : cat.cat) {
            // one of each swappable pair: open eyes, smile
            if (p.name == "cat_eyes_closed" || p.name == "cat_mouth_sad") continue;
            Place(p.name, {p.size.x * bodyHeight, p.size.y * bodyHeight},
                  {body.x + p.offset.x * bodyHeight, body.y + p.offset.y * bodyHeight, 0}, order++);
        }
        tileAt(c, "cat assembled");
    }
}

// ---- the effects sheet ----

constexpr float kEffectCell = 2.4f;  // world units per cell of the effects sheet
constexpr int kEffectColumns = 6;
// At 60 frames per second this is 15 / 60 = 0.25 s. main runs the sheet for this many frames, and
// playback speeds are derived from the same constant, so changing it keeps the frozen moments in
// place.
constexpr int kEffectFrames = 15;  // the picture is taken after 0.25 s
constexpr float kEffectShotTime = float(kEffectFrames) / 60;

// Runs an Animator so that at the picture's moment it stands `at` seconds into its clip.
void FreezeAt(GameObject* object, float at) {
    // To show 0.12 s into a clip, the speed becomes 0.12 / 0.25 = 0.48. An object without an
    // Animator is left as it is, with no warning.
    if (auto* animator = object->GetComponent<Animator>()) animator->speed = at / kEffectShotTime;
}

// Building is deferred so that EffectRows can count the cells before any scene exists, without
// creating objects.
struct EffectCell {
    std::string label;
    std::function<void(Vector3 centre)> build;
};

GameObject* Effect(const Prefab& prefab, Vector3 at, float freezeAt) {
    GameObject* o = Instantiate(prefab, at);
    FreezeAt(o, freezeAt);
    return o;
}

// Same timing trick as FreezeAt, but through the skeleton's time scale: 1.0 s into the stand runs
// at 4 times speed, 0.15 s into the throw at 0.6.
GameObject* Cat(Vector3 at, const std::string& state, bool loop, float freezeAt) {
    GameObject* cat = BuildCatFigure(nullptr, 1.05f);
    cat->transform().setPosition({at.x, at.y - 0.35f, 0});
    auto* figure = cat->GetComponent<SkeletonAnimation>();
    figure->startingAnimation = state;
    figure->startingLoop = loop;
    figure->timeScale = freezeAt / kEffectShotTime;
    return cat;
}

// Unlike the effects and the cat, the monster has no chosen moment: its playback speed is left
// alone. When open is false, it keeps the animation that AddMonsterFigure set up.
GameObject* Monster(Vector3 at, int kind, bool open) {
    GameObject* skeleton = GameObject::Create("Skeleton");
    skeleton->transform().setPosition(at);
    skeleton->transform().setLocalScale({1.6f, 1.6f, 1});
    auto* figure = DisplayAnimations::AddMonsterFigure(skeleton, kind, {0.7f, 0.7f}, 10);
    if (open) figure->startingAnimation = "state2", figure->startingLoop = false;
    return skeleton;
}

// The lambdas capture their loop values by copy, since they run long after the loops here have
// ended.
std::vector<EffectCell> EffectCells() {
    std::vector<EffectCell> cells;
    for (int look : {1, 3, 4}) {
        cells.push_back(
            {"pop burst " + std::to_string(look) + " @0.12s", [look](Vector3 c) {
                 GameObject* o = Effect(EffectPrefabs::PopBurst(), c, 0.12f);
                 // This bubble is only a colour source for the burst. It has to exist before
                 // TintLike reads it and is hidden afterwards, so the picture shows the burst
                 // alone.
                 GameObject* shown = Place("bubble_" + std::to_string(look), {0.1f, 0.1f}, c, -20);
                 EffectPrefabs::TintLike(o, shown);  // as the board does when a bubble pops
                 shown->SetActive(false);
             }});
    }
    cells.push_back({"bomb boom @0.2s", [](Vector3 c) { Effect(EffectPrefabs::BombBoom(), c, 0.2f); }});
    cells.push_back({"ice shards @0.2s", [](Vector3 c) { Effect(EffectPrefabs::IceShards(), c, 0.2f); }});
    cells.push_back({"star effect @0.3s", [](Vector3 c) { Effect(EffectPrefabs::StarEffect(), c, 0.3f); }});
    cells.push_back({"cure @0.6s", [](Vector3 c) { Effect(EffectPrefabs::Cure(), c, 0.6f); }});
    cells.push_back({"firework @0.3s", [](Vector3 c) { Effect(EffectPrefabs::Firework(), c, 0.3f); }});
    for (int kind = 21; kind <= 25; ++kind)
        cells.push_back({"leaves " + std::to_string(kind) + " @0.8s", [kind](Vector3 c) {
                             Effect(EffectPrefabs::FallingLeaves(kind), {c.x, c.y + 0.3f, 0}, 0.8f);
                         }});
    cells.push_back({"shot trail", [](Vector3 c) {
                         GameObject* bubble = Place("bubble_2", {0.7f, 0.7f}, {c.x, c.y + 0.4f, 0}, 10);
                         GameObject* trail = Instantiate(EffectPrefabs::ShotTrail(), {c.x, c.y + 0.4f, 0});
                         trail->transform().SetParent(&bubble->transform(), true);
                     }});
    cells.push_back({"Touched @0.08s", [](Vector3 c) {
                         GameObject* o = Place("bubble_4", {1.1f, 1.1f}, c, 10);
                         Animator* a = DisplayAnimations::AddTouched(o);
                         // The animator is enabled and started by hand here; its speed is 0.08 /
                         // 0.25 = 0.32.
                         a->setEnabled(true);
                         a->Play("Touched");
                         a->speed = 0.08f / kEffectShotTime;
                     }});
    cells.push_back({"bird flap", [](Vector3 c) {
                         Place("dragon_22", {1.1f, 1.1f}, c, 10);
                         GameObject* bird = Place("bird_22", {0.66f, 0.66f}, {c.x, c.y + 0.03f, 0}, 11);
                         DisplayAnimations::AddBirdFlap(bird, 22);
                     }});
    for (int kind : {15, 16}) {
        cells.push_back(
            {"monster " + std::to_string(kind) + " state1", [kind](Vector3 c) { Monster(c, kind, false); }});
        cells.push_back(
            {"monster " + std::to_string(kind) + " state2", [kind](Vector3 c) { Monster(c, kind, true); }});
    }
    cells.push_back({"cat state1 (stand)", [](Vector3 c) { Cat(c, "state1", true, 1.0f); }});
    cells.push_back({"cat state2 (throw) @0.15s", [](Vector3 c) { Cat(c, "state2", false, 0.15f); }});
    cells.push_back({"cat state3 (cheer) @0.3s", [](Vector3 c) { Cat(c, "state3", true, 0.3f); }});
    cells.push_back({"cat state4 (sad)", [](Vector3 c) { Cat(c, "state4", false, 1.5f); }});
    return cells;
}

// Rows of cells, then one full-width row for the thunder strike across the play field.
int EffectRows() { return (int(EffectCells().size()) + kEffectColumns - 1) / kEffectColumns + 1; }

void BuildEffectsSheet() {
    const std::vector<EffectCell> cells = EffectCells();
    // The 24 cells fill four rows of six, and the strike's row makes five. main calls EffectRows
    // too, so the image and the camera agree: 14.4 by 12.5 units, or 1440 x 1250 pixels at the
    // default scale.
    const int rows = EffectRows();
    const float width = kEffectColumns * kEffectCell, height = float(rows) * kEffectCell + kHeader;
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = height / 2;
    camera->backgroundColor = Color::FromRGB(0x5d6f8c);
    cam->transform().setPosition({width / 2, -height / 2, -10});
    Label("Bubble Paws effects and figures, mid-animation", {width / 2, -kHeader / 2, 0}, 0.3f,
          Color::FromRGB(0xfff4d6), true);
    const Color tile = Color::FromRGB(0x7a8aa6), ink = Color::FromRGB(0xffffff);
    auto tileAt = [&](Vector3 c, Vector2 size, const std::string& label) {
        Place("builtin/square", {size.x - 0.08f, size.y - 0.08f}, {c.x, c.y, 1}, -10)
            ->GetComponent<SpriteRenderer>()
            ->color = tile;
        Label(label, {c.x, c.y - size.y / 2 + 0.17f, 0}, 0.16f, ink);
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        int col = int(i) % kEffectColumns, row = int(i) / kEffectColumns;
        Vector3 c{(float(col) + 0.5f) * kEffectCell, -kHeader - (float(row) + 0.5f) * kEffectCell, 0};
        tileAt(c, {kEffectCell, kEffectCell}, cells[i].label);
        // The content sits 0.12 above the tile's middle, clear of the label at the bottom.
        cells[i].build({c.x, c.y + 0.12f, 0});
    }
    // Centre of the last row: with five rows, y = -0.5 - 4.5 * 2.4 = -11.3, so its lower edge
    // meets the sheet's bottom at -12.5.
    Vector3 c{width / 2, -kHeader - (float(rows) - 0.5f) * kEffectCell, 0};
    tileAt(c, {width, kEffectCell}, "thunder strike across a row (play field width) @0.2s");
    for (float x : {-2.15f, 2.2f})  // the walls, to judge the beam's reach
        Place("builtin/square", {0.04f, 1.2f}, {c.x + x, c.y + 0.12f, 0}, 5)
            ->GetComponent<SpriteRenderer>()
            ->color = Color::FromRGB(0x2a3348);
    // Nine touching bubbles run from -1.88 to +1.88 around the middle, and the looks go 1 to 6 and
    // then 1 to 3.
    for (int i = 0; i < 9; ++i)
        Place("bubble_" + std::to_string(1 + i % 6), {0.47f, 0.47f},
              {c.x - 1.88f + 0.47f * float(i), c.y + 0.12f, 0}, 10);
    Effect(EffectPrefabs::ThunderStrike(), {c.x, c.y + 0.12f, 0}, 0.2f);
}

}  // namespace

// Runs the app once for the sprites and, if asked, a second time for the effects. The exit code is
// 2 for a missing sprites folder, otherwise that of the last run made.
int main(int argc, char** argv) {
    CLI::App cli{"Renders every sprite into one labelled PNG"};
    std::string out = "/tmp/gallery.png", effectsOut, assets;
    int cellPixels = 160, columns = 10, effectPixels = 100;
    cli.add_option("--out", out, "PNG to write");
    cli.add_option("--effects-out", effectsOut, "Also write a PNG of the effects and figures mid-animation");
    cli.add_option("--effects-pixels", effectPixels, "Pixels per world unit of the effects PNG")
        ->check(CLI::Range(20, 400));
    cli.add_option("--assets", assets, "Assets folder (default: the source tree's)");
    cli.add_option("--cell", cellPixels, "Cell size in pixels")->check(CLI::Range(48, 512));
    cli.add_option("--columns", columns, "Cells per row")->check(CLI::Range(1, 40));
    // This macro returns from main by itself on a bad option or on --help, so nothing below runs
    // then.
    CLI11_PARSE(cli, argc, argv);
    // Has to come before Resources::Root() is read, or the folder would still be the default one.
    if (!assets.empty()) Resources::SetRoot(fs::absolute(assets).string());
    fs::path folder = fs::path(Resources::Root()) / "sprites";
    if (!fs::is_directory(folder)) {
        std::fprintf(stderr, "gallery: no sprites folder at %s (use --assets)\n", folder.c_str());
        return 2;
    }
    Catalogue cat = ReadCatalogue(folder);
    // Must count exactly the cells BuildGallery fills. The division below rounds up: 43 cells in
    // ten columns give (43 + 9) / 10 = 5 rows.
    int cells = int(cat.names.size() + Stacks().size()) + (cat.cat.empty() ? 0 : 1);
    int rows = (cells + columns - 1) / columns;
    float pixelsPerUnit = float(cellPixels) / kCell;

    RunOptions run;
    run.headless = true;
    run.frames = 1;
    run.screenshotPath = out;
    run.width = columns * cellPixels;
    // Rounded to whole pixels: five rows at the default cell size give 8 * 106.67 = 853.
    run.height = int(std::lround((float(rows) * kCell + kHeader) * pixelsPerUnit));
    // The locals are captured by reference, so they have to outlive the RunApp call, as they do
    // here.
    run.start = [&] { BuildGallery(cat, folder, columns, rows); };
    int code = RunApp(run);
    if (code == 0)
        std::printf("gallery: %zu sprites -> %s (%dx%d)\n", cat.names.size(), out.c_str(), run.width,
                    run.height);
    // A failed first picture ends the program with its code, and the effects sheet is not
    // attempted.
    if (code != 0 || effectsOut.empty()) return code;

    RunOptions sheet;
    sheet.headless = true;
    // The frozen moments are only right at this frame count, because the playback speeds assume
    // the screenshot comes at its end.
    sheet.frames = kEffectFrames;
    sheet.screenshotPath = effectsOut;
    sheet.width = int(std::lround(kEffectColumns * kEffectCell * float(effectPixels)));
    sheet.height = int(std::lround((float(EffectRows()) * kEffectCell + kHeader) * float(effectPixels)));
    sheet.start = [] { BuildEffectsSheet(); };
    code = RunApp(sheet);
    if (code == 0)
        std::printf("gallery: effects -> %s (%dx%d)\n", effectsOut.c_str(), sheet.width, sheet.height);
    return code;
}
