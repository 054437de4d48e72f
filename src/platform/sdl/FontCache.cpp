/*
 * Turns lines of text into white SDL textures and keeps them between frames. GetLine looks a line
 * up by text, size and weight; on a miss it renders the line with one font, or run by run with two
 * when it holds CJK characters, and uploads it to a shared atlas or a texture of its own. SizeFor
 * picks the size to ask for and notes it, and EndFrame, reached through SyncFrame, makes those
 * notes the last frame's and ages the caches. A pointer from GetLine holds until EndFrame or Clear
 * drops its line.
 */
#include "platform/sdl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Debug.h"
#include "platform/Files.h"

namespace {

// EndFrame sweeps on every 60th frame, so an unused line goes 121 to 180 frames after its last
// use.
constexpr uint64_t kUnusedFrames = 120;
// Both switches are shared by every FontCache; lines already cached keep the kind of texture they
// have.
bool g_reuseWhileResizing = false;
bool g_shareTextures = false;

// Asks fontconfig for the font file; the command is a fixed string, no outside input.
std::string FcMatch(bool bold) {
    // The format prints the bare path without a newline, so the output serves as a file name
    // untrimmed. Without fc-match the output is empty.
    const char* cmd = bold ? "fc-match -f '%{file}' 'DejaVu Sans:bold' 2>/dev/null"
                           : "fc-match -f '%{file}' 'DejaVu Sans' 2>/dev/null";
    std::string out;
    if (FILE* pipe = popen(cmd, "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
        pclose(pipe);
    }
    return out;
}

struct FallbackFile {
#ifdef BP_DEFAULT_CJK_FONT
    std::string file = BP_DEFAULT_CJK_FONT;
#else
    std::string file;
#endif
    // -1: not looked up yet, 0: missing, 1: there.
    int present = -1;  // looked up once per file: lines are checked every frame
};
FallbackFile& Fallback() {
    static FallbackFile fallback;
    return fallback;
}

}  // namespace

// The -1 makes the next UsesFallback that meets a CJK character look on disk again.
void FontCache::SetFallbackFontFile(const std::string& file) { Fallback() = {file, -1}; }
const std::string& FontCache::FallbackFontFile() { return Fallback().file; }

namespace {
// CJK ideographs, kana, their punctuation and full-width forms lie at U+2E80 (E2 BA 80) and
// above, where DejaVu Sans has nothing: a lead byte of E3 or more, or E2 followed by BA or more.
bool CjkAt(std::string_view line, size_t i) {
    const unsigned char c = static_cast<unsigned char>(line[i]);
    return c >= 0xe3 || (c == 0xe2 && i + 1 < line.size() && static_cast<unsigned char>(line[i + 1]) >= 0xba);
}
// A stray continuation byte counts as one, so the loop in Runs moves on even through malformed
// text.
size_t CharacterBytes(unsigned char lead) {
    return lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
}
}  // namespace

// The runs are views into line and live no longer than its characters. "Lv " followed by two kanji
// gives a run of 3 bytes and a CJK run of 6.
std::vector<FontCache::Run> FontCache::Runs(std::string_view line) {
    std::vector<Run> runs;
    for (size_t i = 0; i < line.size();) {
        const bool cjk = CjkAt(line, i);
        // A character cut off at the end of the line must not reach past it.
        const size_t step = std::min(CharacterBytes(static_cast<unsigned char>(line[i])), line.size() - i);
        if (runs.empty() || runs.back().cjk != cjk)
            runs.push_back({line.substr(i, step), cjk});
        else
            runs.back().text =
                line.substr(size_t(runs.back().text.data() - line.data()), runs.back().text.size() + step);
        i += step;
    }
    return runs;
}

bool FontCache::UsesFallback(std::string_view line) {
    bool cjk = false;
    // Going byte by byte is enough: continuation bytes are 80 to BF, below both lead bytes CjkAt
    // looks for.
    for (size_t i = 0; i < line.size() && !cjk; ++i) cjk = CjkAt(line, i);
    if (!cjk) return false;
    FallbackFile& fallback = Fallback();
    if (fallback.present < 0) fallback.present = !fallback.file.empty() && Files::Exists(fallback.file);
    return fallback.present == 1;
}

FontCache::FontCache(SDL_Renderer* renderer)
    : renderer_(renderer), atlas_(renderer, TextureAtlas::kTextLines) {
    // A failure is only logged; fonts then fail to open and GetLine returns null.
    if (!TTF_WasInit() && TTF_Init() != 0)
        Debug::LogWarning(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

FontCache::~FontCache() { Clear(); }

// A spot's texture belongs to the atlas and holds other lines too, so it is given back, not
// destroyed. The spot is tested first because line.texture is set in both cases.
void FontCache::Release(Entry& entry) {
    if (entry.spot.texture)
        atlas_.GiveBack(entry.spot);
    else if (entry.line.texture)
        SDL_DestroyTexture(entry.line.texture);
    entry.line.texture = nullptr;
    entry.spot = {};
}

// bytes_ stays, so fonts reopen without reading the files again. The destructor relies on this
// running first, as open fonts still read from those bytes.
void FontCache::Clear() {
    for (auto& [key, entry] : lines_) Release(entry);
    lines_.clear();
    atlas_.Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

int FontCache::Bucket(float pixels) {
    // Written as a negation so that NaN ends here too.
    if (!(pixels > 1)) return 1;
    if (pixels <= 24) return int(std::lround(pixels));
    // Sixteen steps to each doubling: 100 gives step 106 and size 99, 101 gives step 107 and size
    // 103.
    double step = std::round(16 * std::log2(double(pixels)));
    return std::min(512, int(std::lround(std::exp2(step / 16))));
}

std::string FontCache::FindFontFile(bool bold) {
    const char* packaged = bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (Files::Exists(packaged)) return packaged;
    if (std::string found = FcMatch(bold); !found.empty() && Files::Exists(found)) return found;
    return "";
}

const std::string& FontCache::FontFile(bool bold) {
    int i = bold ? 1 : 0;
    if (looked_[i]) return files_[i];
    // Set before the search, so a failed one, which may start a process, is not repeated.
    looked_[i] = true;
    files_[i] = FindFontFile(bold);
    return files_[i];
}

TTF_Font* FontCache::Font(int pixelSize, bool bold, bool fallback) {
    // The two low bits hold fallback and bold: 20 pixels, bold, fallback is 83.
    int key = pixelSize * 4 + (fallback ? 2 : 0) + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& file = fallback ? Fallback().file : FontFile(bold);
    if (!file.empty()) {
        // Open fonts read from this string for as long as they live, so it is filled only while
        // empty and must not change afterwards.
        std::string& bytes = bytes_[fallback ? 2 : bold ? 1 : 0];
        if (bytes.empty()) bytes = Files::ReadAllText(file).value_or("");
        // Glyphs are read as they are drawn: from memory that is a copy, from the file a system
        // call each time (slow in the browser, where each is a call into JavaScript).
        if (!bytes.empty())
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    }
    // The subset has one weight: bold is drawn by emboldening it.
    if (font && fallback && bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (!font && !warned_) {
        warned_ = true;
        Debug::LogWarning("No DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A null is stored too: a size that failed is not tried again until Clear.
    fonts_[key] = font;
    return font;
}

int FontCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

// The caller frees the surface. It is null without a main font or when no run could be rendered.
SDL_Surface* FontCache::RenderRuns(std::string_view line, int pixelSize, bool bold) {
    TTF_Font* main = Font(pixelSize, bold);
    TTF_Font* cjk = Font(pixelSize, bold, true);
    if (!main) return nullptr;
    struct Part {
        SDL_Surface* surface;
        int y;
    };
    std::vector<Part> parts;
    int width = 0;
    for (const Run& run : Runs(line)) {
        TTF_Font* font = run.cjk && cjk ? cjk : main;
        // SDL_ttf wants a terminated string, which a view into the line is not.
        const std::string text(run.text);
        SDL_Surface* part = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!part) continue;
        // Lines up the baselines: with ascents of 19 (main) and 18 (this font) the part sits 1
        // pixel down.
        parts.push_back({part, TTF_FontAscent(main) - TTF_FontAscent(font)});
        width += part->w;
    }
    SDL_Surface* out = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, TTF_FontHeight(main), 32,
                                                                  SDL_PIXELFORMAT_ARGB8888)
                                 : nullptr;
    int x = 0;
    // Runs even without an output surface, since the parts must be freed.
    for (const Part& part : parts) {
        if (out) {
            // Copies colour and alpha as they are. Blending onto the transparent surface would
            // multiply the white by its alpha and leave grey edges.
            SDL_SetSurfaceBlendMode(part.surface, SDL_BLENDMODE_NONE);
            SDL_Rect at{x, part.y, part.surface->w, part.surface->h};
            SDL_BlitSurface(part.surface, nullptr, out, &at);
        }
        x += part.surface->w;
        SDL_FreeSurface(part.surface);
    }
    return out;
}

// Null means no font; an empty text or a failed rendering gives a Line with a null texture, cached
// like the others.
const FontCache::Line* FontCache::GetLine(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    key_.assign(text);
    // Keeps text and size apart: "1" at 12 and "11" at 2 would otherwise share a key.
    key_ += '\x1f';
    key_ += std::to_string(pixelSize);  // short: stays in the small-string buffer
    key_ += bold ? 'b' : 'r';
    auto it = lines_.find(key_);
    if (it == lines_.end()) {
        Entry entry;
        if (!text.empty()) {
            std::string line(text);
            SDL_Surface* surface = UsesFallback(text) ? RenderRuns(text, pixelSize, bold)
                                                      : TTF_RenderUTF8_Blended(font, line.c_str(),
                                                                               SDL_Color{255, 255, 255, 255});
            // The pixels are handed to the atlas texture unconverted, hence the checks on format
            // and locking.
            if (surface && g_shareTextures && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                !SDL_MUSTLOCK(surface)) {
                entry.spot = atlas_.Place(surface->w, surface->h);
                if (entry.spot.texture) {
                    entry.line.texture = entry.spot.texture;
                    entry.line.area = entry.spot.area;
                    SDL_UpdateTexture(entry.line.texture, &entry.spot.area, surface->pixels, surface->pitch);
                    entry.line.width = surface->w;
                    entry.line.height = surface->h;
                    ++built_;
                    SDL_FreeSurface(surface);
                    surface = nullptr;
                }
            }
            // Reached with a surface when sharing is off, the format does not fit or the atlas
            // gave no spot.
            if (surface) {
                entry.line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
                ++built_;
                entry.line.width = surface->w;
                entry.line.height = surface->h;
                SDL_FreeSurface(surface);
                if (entry.line.texture) {
                    SDL_SetTextureBlendMode(entry.line.texture, SDL_BLENDMODE_BLEND);
                    SDL_SetTextureScaleMode(entry.line.texture, SDL_ScaleModeLinear);
                }
            }
        }
        it = lines_.emplace(key_, entry).first;
    }
    // Entries stay in place as the map grows, so the returned pointer survives later insertions.
    it->second.lastUsed = frame_;
    return &it->second.line;
}

void FontCache::SetReuseWhileResizing(bool on) { g_reuseWhileResizing = on; }
void FontCache::SetSharingTextures(bool on) { g_shareTextures = on; }

int FontCache::SizeFor(float pixels, bool& ownSize, std::string_view text, bool bold) {
    ownSize = false;
    if (!(pixels > 1)) return 1;
    // Noted for the next frame: 30.4 pixels is drawn at its bucket, 31, the first time and at its
    // own size, 30, if asked for again in the next frame.
    const int own = std::min(512, int(std::lround(pixels)));
    if (std::find(sizesThisFrame_.begin(), sizesThisFrame_.end(), own) == sizesThisFrame_.end())
        sizesThisFrame_.push_back(own);
    ownSize = std::find(sizesLastFrame_.begin(), sizesLastFrame_.end(), own) != sizesLastFrame_.end();
    int size = ownSize ? own : Bucket(pixels);
    if (!g_reuseWhileResizing || text.empty()) return size;
    key_.assign(text);
    key_ += bold ? '\x1e' : '\x1d';
    auto it = renderedAt_.find(key_);
    if (it == renderedAt_.end()) {
        renderedAt_.emplace(key_, Rendered{size, frame_});
        return size;
    }
    const double ratio = pixels / double(it->second.size);
    // A text last rendered at 40 keeps that rendering from 12 to 50 pixels while its size changes;
    // at 51 it moves to bucket 52.
    if (!ownSize && it->second.size != size && ratio >= 0.3 && ratio <= 1.25) {
        size = it->second.size;
    } else {
        it->second.size = size;
    }
    it->second.lastUsed = frame_;
    return size;
}

void FontCache::SyncFrame(uint64_t gameFrame) {
    if (frames_.NewFrame(gameFrame)) EndFrame();
}

void FontCache::EndFrame() {
    // Swapping keeps the storage of both lists, so steady frames allocate nothing here.
    sizesLastFrame_.swap(sizesThisFrame_);
    sizesThisFrame_.clear();
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = lines_.begin(); it != lines_.end();) {
        if (frame_ - it->second.lastUsed <= kUnusedFrames) {
            ++it;
            continue;
        }
        // An Entry does not free its texture itself, so this must come before the erase.
        Release(it->second);
        it = lines_.erase(it);
    }
    std::erase_if(renderedAt_, [this](auto& item) { return frame_ - item.second.lastUsed > kUnusedFrames; });
    // Scaling text through many sizes can open many fonts; start over when that happens.
    if (fonts_.size() > 48) Clear();
}
