// The HUD band at the top of the game screen: its texts read over the board, and the dragon
// bubbles of every shipped level hang whole below it when play begins.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "GameSceneTestSupport.h"
#include "platform/RenderList.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/GameHud.h"
#include "scenes/SceneKit.h"

namespace {

// Relative luminance and contrast ratio as accessibility guidelines define them.
float Channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float Luminance(Color c) { return 0.2126f * Channel(c.r) + 0.7152f * Channel(c.g) + 0.0722f * Channel(c.b); }
float Contrast(Color a, Color b) {
    float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
Color Over(Color top, Color below) {
    auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

SpriteRenderer* Band() {
    GameObject* band = GameObject::Find("HudBand");
    return band ? band->GetComponent<SpriteRenderer>() : nullptr;
}
float BandBottom() {
    SpriteRenderer* band = Band();
    return band->transform().position().y - band->sprite.size.y * band->transform().lossyScale().y / 2;
}

}  // namespace

TEST_F(GameScene, HudTextsKeepTheirContrastOverTheBandWhateverShowsThrough) {
    StartLevel(1);
    Frames(2);
    ASSERT_NE(Band(), nullptr);
    const Color band = Band()->color;
    // The brightest and the darkest things that can pass under the band.
    const Color behind[] = {Color::White(), Color::FromRGB(0x000000), Color::FromRGB(0x9fd8f5)};
    // The score and the level label of the HUD (the end menus keep their own level labels).
    auto inHud = [](Text* text) {
        const Transform* t = &text->transform();
        while (t->parent()) t = t->parent();
        return t->gameObject()->name == "HUD";
    };
    std::vector<Text*> texts{game()->view.txtScore.get()};
    for (auto& label : game()->view.txtLevelLabels)
        if (label && inHud(label.get())) texts.push_back(label.get());
    ASSERT_EQ(texts.size(), 2u);
    for (Text* text : texts) {
        ASSERT_NE(text, nullptr);
        for (Color under : behind)
            EXPECT_GE(Contrast(text->color, Over(band, under)), 4.5f) << text->gameObject()->name;
        EXPECT_GE(Contrast(text->color, SceneKit::kOutlineColor), 4.5f) << "the outline around the face";
        EXPECT_GT(text->transform().parent()->childCount(), 1) << "the face has outline copies";
    }
}

// On the widest screen the game shows (9 : 16, so the largest bubbles), at the moment play
// begins, every caged bird is wholly on screen and below the band.
TEST_F(GameScene, EveryDragonOfEveryShippedLevelIsWholeBelowTheHudBandWhenPlayBegins) {
    Screen::width = 540;
    Screen::height = 960;
    for (int level = 1; level <= 120; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        World::Get().Reset();
        StartLevel(level);
        ASSERT_TRUE(RunUntil([] { return game() && game()->gameStarted; }, 2400));
        const float bandBottom = BandBottom();
        const float half = 4.f * float(Screen::width) / float(Screen::height);
        int dragons = 0;
        for (const Ref<Bubble>& bubble : *board()->getBubbleList()) {
            if (!bubble || bubble->ID < 21 || bubble->ID > 25) continue;
            ++dragons;
            std::vector<SpriteRenderer*> parts;
            bubble->gameObject()->GetComponentsInChildren<SpriteRenderer>(parts);
            for (SpriteRenderer* part : parts) {
                if (part->sprite.name.rfind("dragon_", 0) != 0) continue;
                Vector3 at = part->transform().position();
                Vector3 scale = part->transform().lossyScale();
                // The cage's disc fills 60/64 of its picture (assets/sprites/dragon_*.svg).
                const float disc = 60.f / 64.f;
                float w = disc * part->sprite.size.x * scale.x / 2,
                      h = disc * part->sprite.size.y * scale.y / 2;
                EXPECT_LE(at.y + h, bandBottom) << "cell " << bubble->_positionX << "," << bubble->_positionY;
                EXPECT_GE(at.x - w, -half);
                EXPECT_LE(at.x + w, half);
            }
        }
        EXPECT_GT(dragons, 0);
    }
}

// On the phone's shape and on the narrowest one the game fills (9 : 19.5, as a 400 x 900 window
// gives), the score, the level, the star bar and the pause button sit in the band, apart.
TEST_F(GameScene, TheHudsPartsStayInTheBandAndApartOnNarrowScreens) {
    const struct { int width, height; } screens[] = {{540, 960}, {400, 866}};
    const char* parts[] = {"Score Text", "Level Label", "StarBar", "PauseButton"};
    for (auto screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        World::Get().Reset();
        Screen::width = screen.width;
        Screen::height = screen.height;
        StartLevel(1);
        Frames(2);
        game()->view.txtScore->text = "Score: 99999";
        std::map<std::string, Rect> rects;
        ForEachUiElement([&](GameObject* object, const UiSpace& space, const Rect*) {
            for (const char* part : parts)
                if (object->name == part && !rects.count(part)) rects[part] = space.ScreenBounds();
        });
        ASSERT_EQ(rects.size(), 4u);
        const float bandBottom = float(screen.height) * (1 - GameHud::kBandHeight / 1920.f);
        for (const auto& [name, r] : rects) {
            EXPECT_GE(r.y, bandBottom - 0.5f) << name << " reaches below the band";
            EXPECT_GE(r.x, 0.f) << name;
            EXPECT_LE(r.xMax(), float(screen.width)) << name;
            for (const auto& [other, o] : rects) {
                if (other <= name) continue;
                bool apart = r.xMax() <= o.x || o.xMax() <= r.x || r.yMax() <= o.y || o.yMax() <= r.y;
                EXPECT_TRUE(apart) << name << " overlaps " << other;
            }
        }
    }
}

// The squirrel counter rides in the band with the camera: it is still there when the opening
// scroll has brought the camera down to the field.
TEST_F(GameScene, TheSquirrelCounterSitsInTheBandOnceTheOpeningHasScrolled) {
    StartLevel(1);
    ASSERT_TRUE(RunUntil(ReadyToShoot));
    GameObject* counter = GameObject::Find("SquirrelCounter");
    ASSERT_NE(counter, nullptr);
    Transform* icon = counter->transform().Find("Icon");
    ASSERT_NE(icon, nullptr);
    const float cameraTop = Camera::main()->transform().position().y + Camera::main()->orthographicSize;
    const Vector3 at = icon->position();
    EXPECT_LT(at.y, cameraTop);
    EXPECT_GT(at.y, BandBottom());
    EXPECT_GT(at.x, game()->playField.LeftWall);
    EXPECT_LT(at.x, game()->playField.RightWall);
}
