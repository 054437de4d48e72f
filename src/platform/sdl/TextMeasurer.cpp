/*
 * Answers text-size queries from TextMetrics by measuring with SDL_ttf. The installed callback
 * splits text at newlines, gets each line's width at one reference size, from a cache where
 * possible, and scales the widest to the requested size. Fonts open on the first query and stay
 * open, shared with the width cache through one static object that has no lock, so queries must
 * not overlap across threads.
 */
#include "platform/sdl/TextMeasurer.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "platform/TextMetrics.h"
#include "platform/sdl/FontCache.h"

namespace {

// Lines are measured at this size and scaled: widths grow with the size to well within a pixel.
constexpr int kReferencePixels = 96;
constexpr size_t kKeptLines = 4096;

struct Fonts {
    TTF_Font* face[2] = {nullptr, nullptr};
    TTF_Font* fallback[2] = {nullptr, nullptr};   // lines with CJK characters (FontCache::UsesFallback)
    std::unordered_map<std::string, int> widths;  // at the reference size; key: bold flag + line
    bool opened = false;

    TTF_Font* Get(bool bold) {
        if (!opened) {
            // Set before the attempts, so a failed start is not retried on every query; later
            // calls just return the null face.
            opened = true;
            if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
            for (int b = 0; b < 2; ++b) {
                std::string file = FontCache::FindFontFile(b == 1);
                if (!file.empty()) face[b] = TTF_OpenFont(file.c_str(), kReferencePixels);
                if (face[b]) TTF_SetFontHinting(face[b], TTF_HINTING_LIGHT);
                const std::string& cjk = FontCache::FallbackFontFile();
                if (!cjk.empty()) fallback[b] = TTF_OpenFont(cjk.c_str(), kReferencePixels);
                if (fallback[b]) TTF_SetFontHinting(fallback[b], TTF_HINTING_LIGHT);
                // Both weights load the same fallback file, so bold has to come from a style.
                if (fallback[b] && b == 1) TTF_SetFontStyle(fallback[b], TTF_STYLE_BOLD);
            }
        }
        return face[bold ? 1 : 0];
    }
    int Width(std::string_view line, bool bold) {
        std::string key = (bold ? "1" : "0") + std::string(line);
        if (auto it = widths.find(key); it != widths.end()) return it->second;
        int w = 0, h = 0;
        // Must run before fallback is read, since the first call fills it.
        TTF_Font* font = Get(bold);
        TTF_Font* cjk = fallback[bold ? 1 : 0];
        if (font && cjk && FontCache::UsesFallback(line)) {
            // As FontCache draws it: CJK runs in the fallback font, the rest in DejaVu Sans.
            for (const FontCache::Run& run : FontCache::Runs(line)) {
                int runWidth = 0;
                TTF_SizeUTF8(run.cjk ? cjk : font, std::string(run.text).c_str(), &runWidth, &h);
                w += runWidth;
            }
        } else if (font && !line.empty()) {
            // Skips the flag character: key holds a null-terminated copy of the line, which a
            // string_view does not promise.
            TTF_SizeUTF8(font, key.c_str() + 1, &w, &h);
        }
        if (widths.size() >= kKeptLines) widths.clear();
        widths.emplace(std::move(key), w);
        return w;
    }
};

Fonts& TheFonts() {
    static Fonts fonts;
    return fonts;
}

}  // namespace

void InstallTextMeasurer() {
    TextMetrics::SetMeasurer(
        [](std::string_view text, float fontPixels, bool bold) -> std::optional<TextMetrics::Size> {
            Fonts& fonts = TheFonts();
            TTF_Font* font = fonts.Get(bold);
            if (!font) return std::nullopt;
            const float scale = fontPixels / float(kReferencePixels);
            int widest = 0, lines = 0;
            // With <=, empty text counts as one line and a trailing newline adds one: "ab\n"
            // visits pos 0 and 3, giving two lines.
            for (size_t pos = 0; pos <= text.size(); ++lines) {
                size_t end = std::min(text.find('\n', pos), text.size());
                widest = std::max(widest, fonts.Width(text.substr(pos, end - pos), bold));
                pos = end + 1;
            }
            // Height uses the main face's line skip even for CJK lines. At 24 pixels the scale is
            // 0.25, so a width of 400 becomes 100.
            return TextMetrics::Size{float(widest) * scale, float(lines * TTF_FontLineSkip(font)) * scale};
        });
}
