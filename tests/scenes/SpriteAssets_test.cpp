// The sprite catalogue (assets/sprites/README.md) and the SVG files must agree, and every
// picture must be plain SVG that our rasteriser turns into a visible image.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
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

#include "platform/Resources.h"
#include "platform/sdl/SvgRasterizer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSprites = fs::path(BP_SOURCE_ASSETS) / "sprites";

// Names in the catalogue's table rows, in order of first mention: lines like "| `bubble_1` | ...".
std::vector<std::string> CatalogueNames() {
    std::ifstream in(kSprites / "README.md");
    std::vector<std::string> names;
    std::set<std::string> seen;
    static const std::regex row(R"(^\|\s*`([A-Za-z0-9_]+)`\s*\|)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row) && seen.insert(m[1]).second) names.push_back(m[1]);
    return names;
}

std::set<std::string> SvgFilesOnDisk() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(kSprites))
        if (entry.path().extension() == ".svg") names.insert(entry.path().stem().string());
    return names;
}

// Any element or attribute that would make the picture depend on something outside the file.
std::string ExternalDependency(const pugi::xml_node& node) {
    for (const pugi::xpath_node& x : node.select_nodes("//*")) {
        pugi::xml_node e = x.node();
        std::string name = e.name();
        if (name == "text" || name == "tspan" || name == "image" || name == "foreignObject" ||
            name == "script" || name == "style")
            return "<" + name + ">";
        for (pugi::xml_attribute a : e.attributes()) {
            std::string an = a.name(), v = a.value();
            if ((an == "href" || an == "xlink:href") && (v.empty() || v[0] != '#')) return an + "=" + v;
            if (v.find("url(") != std::string::npos && v.find("url(#") == std::string::npos)
                return an + "=" + v;
        }
    }
    return "";
}

TEST(SpriteAssets, CatalogueAndFilesAgree) {
    std::vector<std::string> listed = CatalogueNames();
    ASSERT_GT(listed.size(), 80u) << "the catalogue table could not be read";
    std::set<std::string> onDisk = SvgFilesOnDisk();
    for (const std::string& name : listed)
        EXPECT_TRUE(onDisk.count(name)) << name << ".svg is listed but missing";
    std::set<std::string> listedSet(listed.begin(), listed.end());
    for (const std::string& name : onDisk)
        EXPECT_TRUE(listedSet.count(name)) << name << ".svg is not in README.md";
    // The names the game code asks for by convention.
    for (const char* must :
         {"bubble_1",        "bubble_6",          "spread_6",   "locker_13",   "locker_14",
          "monster_15_open", "monster_16_closed", "black_hole", "transparent", "coin_bubble",
          "dragon_25",       "bird_25",           "bomb",       "wild",        "ice_1",
          "ice_2",           "thunder_mark",      "aim_dot",    "aim_dot_8",   "cat_body"})
        EXPECT_TRUE(listedSet.count(must)) << must;
}

TEST(SpriteAssets, EachFileIsSelfContainedSvgWithViewBox) {
    for (const std::string& name : CatalogueNames()) {
        SCOPED_TRACE(name);
        pugi::xml_document doc;
        pugi::xml_parse_result parsed = doc.load_file((kSprites / (name + ".svg")).c_str());
        ASSERT_TRUE(parsed) << parsed.description();
        pugi::xml_node root = doc.document_element();
        EXPECT_STREQ(root.name(), "svg");
        std::istringstream vb(root.attribute("viewBox").value());
        double x = 0, y = 0, w = 0, h = 0;
        EXPECT_TRUE(vb >> x >> y >> w >> h) << "viewBox '" << root.attribute("viewBox").value() << "'";
        EXPECT_GT(w, 0);
        EXPECT_GT(h, 0);
        EXPECT_EQ(ExternalDependency(doc), "");
        // Every url(#id) must point at a definition in the same file.
        std::set<std::string> ids;
        for (const pugi::xpath_node& n : doc.select_nodes("//*[@id]"))
            ids.insert(n.node().attribute("id").value());
        static const std::regex ref(R"(url\(#([^)]+)\))");
        for (const pugi::xpath_node& n : doc.select_nodes("//*"))
            for (pugi::xml_attribute a : n.node().attributes()) {
                std::string v = a.value();
                for (std::sregex_iterator it(v.begin(), v.end(), ref), end; it != end; ++it)
                    EXPECT_TRUE(ids.count((*it)[1])) << "dangling reference " << (*it)[0];
            }
    }
}

// Draws every sprite through the game's rasteriser onto a transparent software canvas and
// checks that it is not the placeholder and that a fair part of the canvas is covered.
TEST(SpriteAssets, EachSpriteRasterisesToVisiblePixels) {
    Resources::SetRoot(BP_SOURCE_ASSETS);
    constexpr int kSize = 64;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        SvgRasterizer raster(renderer);
        SDL_Texture* placeholder = raster.Get("no_such_sprite_here", kSize, kSize);
        std::vector<uint32_t> pixels(kSize * kSize);
        for (const std::string& name : CatalogueNames()) {
            SCOPED_TRACE(name);
            SDL_Texture* texture = raster.Get(name, kSize, kSize);
            ASSERT_NE(texture, nullptr);
            EXPECT_NE(texture, placeholder);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            ASSERT_EQ(
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kSize * 4),
                0);
            size_t covered = size_t(
                std::count_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) > 16; }));
            // Wide pictures (a beam, a bar) cover less of a square canvas; 3% still rules out blanks.
            EXPECT_GT(covered, pixels.size() * 3 / 100) << "almost nothing drawn";
        }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
