// Redrawing only what changed must give the very picture a full redraw gives, frame after frame,
// through a real level: the opening, aiming with the guide, a shot, pops and falls.
#include <SDL.h>

#include <cstring>

#include "GameSceneTestSupport.h"
#include "platform/sdl/SdlFrameRenderer.h"

namespace {

class PartialRedraw : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        Screen::width = 540;
        Screen::height = 960;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface_, nullptr);
        renderer_ = CreateSurfaceRenderer(surface_);
        ASSERT_NE(renderer_, nullptr);
    }
    void TearDown() override {
        ReleaseRenderCaches();
        if (renderer_) DestroySurfaceRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
        GameScene::TearDown();
    }

    // One frame drawn the partial way; every few frames the picture is checked against a full
    // redraw of the same frame (which then stands, so an error cannot hide in later frames).
    void Step(const char* phase) {
        ++frame_;
        std::vector<SDL_Rect> changed;
        int kind = RenderWorldChangedRegions(renderer_, viewport_, false, changed);
        partialFrames_ += kind == 1;
        if (frame_ % 3 != 0) return;
        SDL_RenderFlush(renderer_);
        std::vector<uint8_t> partial(size_t(surface_->pitch) * size_t(surface_->h));
        std::memcpy(partial.data(), surface_->pixels, partial.size());
        RenderWorld(renderer_, viewport_);
        SDL_RenderFlush(renderer_);
        const auto* full = static_cast<const uint8_t*>(surface_->pixels);
        size_t differing = 0;
        int minx = 9999, miny = 9999, maxx = -1, maxy = -1;
        for (size_t i = 0; i < partial.size(); ++i) {
            if (partial[i] != full[i]) {
                ++differing;
                int px = int((i / 4) % 540), py = int((i / 4) / 540);
                minx = std::min(minx, px);
                maxx = std::max(maxx, px);
                miny = std::min(miny, py);
                maxy = std::max(maxy, py);
            }
        }

        if (differing) {
            ADD_FAILURE() << phase << ", frame " << frame_ << " (" << (kind == 1 ? "partial" : "full")
                          << "): bytes differ in (" << minx << ", " << miny << ") - (" << maxx << ", " << maxy
                          << ")";
        }
    }
    void Run(int frames, const char* phase) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            Step(phase);
        }
    }
    void Input(std::function<void()> event, const char* phase) {
        TouchAt(std::move(event));
        Step(phase);
    }

    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect viewport_{0, 0, 540, 960};
    int frame_ = 0;
    int partialFrames_ = 0;
};

TEST_F(PartialRedraw, EveryFrameOfALevelMatchesAFullRedraw) {
    StartLevel(1);
    Step("start");
    for (int i = 0; i < 400 && !ReadyToShoot(); ++i) {
        Frame();
        Step("opening");
    }
    ASSERT_TRUE(ReadyToShoot());
    Run(30, "idle");
    // Three shots, and more while none has popped anything, so that pops and falls are drawn.
    const float aims[] = {-60.f, 0.f, 60.f, -30.f, 30.f, -90.f, 90.f};
    for (int shot = 0; shot < 7 && (shot < 3 || record()->CurrentScore == 0) && !game()->gameEnded; ++shot) {
        // Aim left and then right, so the guide sweeps and bounces, and shoot.
        Vector2 start = ScreenOf(Launcher() + Vector3{0, 1.5f, 0});
        Input([start] { Input::MouseDown(0, start); }, "press");
        for (int i = 0; i < 20; ++i) {
            Vector2 p = start + Vector2{float(i - 10) * 18.f, 40.f};
            Input([p] { Input::MouseMove(p); }, "aim");
        }
        Vector2 end = start + Vector2{aims[shot], 300.f};
        Input([end] { Input::MouseMove(end); }, "aim");
        Input([end] { Input::MouseUp(0, end); }, "shoot");
        for (int i = 0; i < 300 && !ReadyToShoot() && !game()->gameEnded; ++i) {
            Frame();
            Step("flight, pops and falls");
        }
    }
    // The check is only worth something if most frames really were partial.
    EXPECT_GT(partialFrames_, frame_ / 2) << partialFrames_ << " of " << frame_;
    // And the shots popped something, so pops and falls were among the frames checked.
    EXPECT_GT(record()->CurrentScore, 0);
}

}  // namespace
