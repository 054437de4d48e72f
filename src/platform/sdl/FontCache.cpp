#include "platform/sdl/FontCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/Debug.h"
#include "platform/Files.h"

namespace {

constexpr uint64_t kUnusedFrames = 120;

// Asks fontconfig for the font file; the command is a fixed string, no outside input.
std::string FcMatch(bool bold) {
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

}  // namespace

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    if (!TTF_WasInit() && TTF_Init() != 0)
        Debug::LogWarning(std::string("SDL_ttf failed to start: ") + TTF_GetError());
}

FontCache::~FontCache() { Clear(); }

void FontCache::Clear() {
    for (auto& [key, entry] : lines_)
        if (entry.line.texture) SDL_DestroyTexture(entry.line.texture);
    lines_.clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

int FontCache::Bucket(float pixels) {
    if (!(pixels > 1)) return 1;
    if (pixels <= 24) return int(std::lround(pixels));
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
    looked_[i] = true;
    files_[i] = FindFontFile(bold);
    return files_[i];
}

TTF_Font* FontCache::Font(int pixelSize, bool bold) {
    int key = pixelSize * 2 + (bold ? 1 : 0);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    const std::string& file = FontFile(bold);
    if (!file.empty()) {
        std::string& bytes = bytes_[bold ? 1 : 0];
        if (bytes.empty()) bytes = Files::ReadAllText(file).value_or("");
        // Glyphs are read as they are drawn: from memory that is a copy, from the file a system
        // call each time (slow in the browser, where each is a call into JavaScript).
        if (!bytes.empty())
            font = TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1, pixelSize);
    }
    if (!font && !warned_) {
        warned_ = true;
        Debug::LogWarning("No DejaVu Sans font found (install fonts-dejavu-core); texts are not drawn");
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_[key] = font;
    return font;
}

int FontCache::LineSkip(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

const FontCache::Line* FontCache::GetLine(std::string_view text, int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    key_.assign(text);
    key_ += '\x1f';
    key_ += std::to_string(pixelSize);  // short: stays in the small-string buffer
    key_ += bold ? 'b' : 'r';
    auto it = lines_.find(key_);
    if (it == lines_.end()) {
        Entry entry;
        if (!text.empty()) {
            std::string line(text);
            SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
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
    it->second.lastUsed = frame_;
    return &it->second.line;
}

int FontCache::SizeFor(float pixels, bool& ownSize) {
    ownSize = false;
    if (!(pixels > 1)) return 1;
    const int own = std::min(512, int(std::lround(pixels)));
    if (std::find(sizesThisFrame_.begin(), sizesThisFrame_.end(), own) == sizesThisFrame_.end())
        sizesThisFrame_.push_back(own);
    ownSize = std::find(sizesLastFrame_.begin(), sizesLastFrame_.end(), own) != sizesLastFrame_.end();
    return ownSize ? own : Bucket(pixels);
}

void FontCache::SyncFrame(uint64_t gameFrame) {
    if (frames_.NewFrame(gameFrame)) EndFrame();
}

void FontCache::EndFrame() {
    sizesLastFrame_.swap(sizesThisFrame_);
    sizesThisFrame_.clear();
    ++frame_;
    if (frame_ % 60 != 0) return;
    std::erase_if(lines_, [this](auto& item) {
        if (frame_ - item.second.lastUsed <= kUnusedFrames) return false;
        if (item.second.line.texture) SDL_DestroyTexture(item.second.line.texture);
        return true;
    });
    // Scaling text through many sizes can open many fonts; start over when that happens.
    if (fonts_.size() > 48) Clear();
}
