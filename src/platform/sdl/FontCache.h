#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/GameFrameSync.h"
#include "platform/sdl/TextureAtlas.h"

// DejaVu Sans (regular and bold) rendered at the size text really appears on screen, so it
// stays crisp at any window size. Rendered lines are white textures, tinted when drawn, and
// cached until they go unused for a while.
class FontCache {
  public:
    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    struct Line {
        SDL_Texture* texture = nullptr;  // null for an empty line or a failure
        int width = 0, height = 0;
        // Where in the texture the line lies (a texture shared with other lines); empty: all of it.
        SDL_Rect area{0, 0, 0, 0};
    };
    // The DejaVu Sans file (regular or bold) this machine has; empty when none was found.
    static std::string FindFontFile(bool bold);
    // The font for lines DejaVu Sans has no glyphs for (Japanese, Chinese): the game's own subset
    // of a CJK font, made at build time from the translations. A missing file draws such lines
    // with DejaVu Sans, as boxes.
    static void SetFallbackFontFile(const std::string& file);
    static const std::string& FallbackFontFile();
    // Whether a line is drawn partly with the fallback font: it holds a CJK character and the
    // file is there.
    static bool UsesFallback(std::string_view line);
    // A line cut into runs for the two fonts: each run's text and whether it is CJK (drawn with
    // the fallback, which has no Latin letters or digits).
    struct Run {
        std::string_view text;
        bool cjk;
    };
    static std::vector<Run> Runs(std::string_view line);
    // The pixel size text of the wanted size is rendered at (exact for small text, ~4% steps above).
    static int Bucket(float pixels);
    // The pixel size to render text of the wanted size at in this frame: its own size, rounded,
    // when text of that size was drawn in the last frame too (steady text is drawn 1:1: sharp, and
    // cut exactly by a partial redraw's clip), else its bucket (text scaling through sizes, as a
    // menu grows, shares a few). Decided from the last frame alone, so every draw of one frame
    // agrees.
    // With reuse on (SetReuseWhileResizing), a text whose size is changing is drawn from its last
    // rendering, scaled, while that is no more than a quarter smaller or much bigger.
    int SizeFor(float pixels, bool& ownSize, std::string_view text = {}, bool bold = false);
    // Where rendering a line and uploading it cost more than a frame has (the browser), a text
    // shrinking or growing a little (a card closing) is scaled rather than rendered at each size.
    static void SetReuseWhileResizing(bool on);
    // Lines placed in shared textures (TextureAtlas), so draws of several batch (WebGL).
    static void SetSharingTextures(bool on);
    // Called before drawing a game frame: the first draw of a new game frame ends the last one.
    void SyncFrame(uint64_t gameFrame);
    // A rendered line at a bucket size; null when no font is available.
    const Line* GetLine(std::string_view text, int pixelSize, bool bold);
    // Line spacing in pixels at a bucket size (0 when no font is available).
    int LineSkip(int pixelSize, bool bold);
    // Ends a frame and drops lines not drawn for a couple of seconds (score counters make many
    // short-lived ones).
    void EndFrame();
    size_t lineCount() const { return lines_.size(); }
    // Line textures made so far.
    size_t texturesBuilt() const { return built_; }
    void Clear();

  private:
    size_t built_ = 0;
    TTF_Font* Font(int pixelSize, bool bold, bool fallback = false);
    // A line of runs in both fonts, drawn side by side on the main font's baseline.
    SDL_Surface* RenderRuns(std::string_view line, int pixelSize, bool bold);
    const std::string& FontFile(bool bold);

    struct Entry {
        Line line;
        uint64_t lastUsed = 0;
        TextureAtlas::Spot spot{};
    };
    void Release(Entry& entry);
    SDL_Renderer* renderer_;
    TextureAtlas atlas_;
    std::unordered_map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> lines_;
    std::string key_;  // reused lookup key, so a cache hit allocates nothing
    std::string files_[2];
    // Each font file read once: every size opens from these bytes rather than the file again.
    std::string bytes_[3];  // regular, bold, the CJK fallback
    bool looked_[2] = {false, false};
    bool warned_ = false;
    uint64_t frame_ = 0;
    GameFrameSync frames_;
    std::vector<int> sizesLastFrame_, sizesThisFrame_;
    struct Rendered {
        int size;
        uint64_t lastUsed;
    };
    std::unordered_map<std::string, Rendered> renderedAt_;  // text (and weight): its last size
};
