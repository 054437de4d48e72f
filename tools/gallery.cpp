// gallery: one PNG of every sprite, labelled, in a grid; plus a few pictures stacked the way
// the game stacks them (overlays on bubbles, birds in cages, the assembled cat), so the art
// can be judged at a glance. Usage: gallery --out /tmp/gallery.png [--cell 160] [--columns 10]
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/sdl/AppRunner.h"

namespace fs = std::filesystem;

namespace {

constexpr float kCell = 1.5f;  // world units per grid cell
constexpr float kBox = 1.12f;  // largest side of a sprite inside its cell
constexpr float kHeader = 0.5f;

struct CatPart {
    std::string name;
    Vector2 offset, size;  // in body heights
};

struct Catalogue {
    std::vector<std::string> names;  // catalogue order, then files the catalogue does not list
    std::vector<CatPart> cat;        // draw order as listed
};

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
        if (std::regex_search(line, m, part))
            c.cat.push_back({m[1], {std::stof(m[2]), std::stof(m[3])}, {std::stof(m[4]), std::stof(m[5])}});
        if (std::regex_search(line, m, row) && seen.insert(m[1]).second) c.names.push_back(m[1]);
    }
    std::vector<std::string> extra;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".svg" && !seen.count(e.path().stem().string()))
            extra.push_back(e.path().stem());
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
    std::istringstream vb(doc.document_element().attribute("viewBox").value());
    float x, y, w = 0, h = 0;
    if (!(vb >> x >> y >> w >> h) || w <= 0 || h <= 0) return 1;
    return w / h;
}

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
    tm->sortingOrder = 100;
}

struct Stack {
    std::string label;
    std::vector<std::pair<std::string, float>> layers;  // sprite, size as a fraction of the box
};

// The pictures as the game shows them together.
const std::vector<Stack>& Stacks() {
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

void BuildGallery(const Catalogue& cat, const fs::path& folder, int columns, int rows) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<Camera>();
    float width = float(columns) * kCell, height = float(rows) * kCell + kHeader;
    camera->orthographicSize = height / 2;
    camera->backgroundColor = Color::FromRGB(0x8a9099);
    cam->transform().setPosition({width / 2, -height / 2, -10});

    const Color tile = Color::FromRGB(0x9ba1aa), ink = Color::FromRGB(0xffffff);
    Label("Bubble Paws sprites (" + std::to_string(cat.names.size()) + ")", {width / 2, -kHeader / 2, 0},
          0.28f, Color::FromRGB(0xfff4d6), true);
    int index = 0;
    auto cellCentre = [&](int i) {
        return Vector3{(float(i % columns) + 0.5f) * kCell, -kHeader - (float(i / columns) + 0.45f) * kCell,
                       0};
    };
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
        Vector2 size = aspect >= 1 ? Vector2{kBox, kBox / aspect} : Vector2{kBox * aspect, kBox};
        Place(name, size, c, 0);
        tileAt(c, name);
    }
    for (const Stack& s : Stacks()) {
        Vector3 c = cellCentre(index++);
        int order = 0;
        for (const auto& [sprite, fraction] : s.layers) {
            float aspect = AspectOf(folder / (sprite + ".svg"));
            float side = kBox * fraction;
            Vector2 size = aspect >= 1 ? Vector2{side, side / aspect} : Vector2{side * aspect, side};
            Place(sprite, size, {c.x, c.y, 0}, order++);
        }
        tileAt(c, s.label);
    }
    if (!cat.cat.empty()) {
        // The cat from its parts, using the offsets and sizes the README gives.
        Vector3 c = cellCentre(index++);
        const float bodyHeight = kBox * 0.62f;
        Vector3 body{c.x, c.y - 0.2f, 0};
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

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Renders every sprite into one labelled PNG"};
    std::string out = "/tmp/gallery.png", assets;
    int cellPixels = 160, columns = 10;
    cli.add_option("--out", out, "PNG to write");
    cli.add_option("--assets", assets, "Assets folder (default: the source tree's)");
    cli.add_option("--cell", cellPixels, "Cell size in pixels")->check(CLI::Range(48, 512));
    cli.add_option("--columns", columns, "Cells per row")->check(CLI::Range(1, 40));
    CLI11_PARSE(cli, argc, argv);
    if (!assets.empty()) Resources::SetRoot(fs::absolute(assets).string());
    fs::path folder = fs::path(Resources::Root()) / "sprites";
    if (!fs::is_directory(folder)) {
        std::fprintf(stderr, "gallery: no sprites folder at %s (use --assets)\n", folder.c_str());
        return 2;
    }
    Catalogue cat = ReadCatalogue(folder);
    int cells = int(cat.names.size() + Stacks().size()) + (cat.cat.empty() ? 0 : 1);
    int rows = (cells + columns - 1) / columns;
    float pixelsPerUnit = float(cellPixels) / kCell;

    RunOptions run;
    run.headless = true;
    run.frames = 1;
    run.screenshotPath = out;
    run.width = columns * cellPixels;
    run.height = int(std::lround((float(rows) * kCell + kHeader) * pixelsPerUnit));
    run.start = [&] { BuildGallery(cat, folder, columns, rows); };
    int code = RunApp(run);
    if (code == 0)
        std::printf("gallery: %zu sprites -> %s (%dx%d)\n", cat.names.size(), out.c_str(), run.width,
                    run.height);
    return code;
}
