/*
 * Puts a game's numbers on screen: HUD texts and star bar during play, a panel when a level cannot
 * be loaded, and scores, stars and fireworks in the end menus. Handles are tested before use, so a
 * scene that lacks a part simply goes without it. Scores are read from the GameManager or results
 * passed in and are not kept here. The text helpers serve the error panel, while WorldPointOf lets
 * a world effect appear over a menu element. PlaceStarMarkers needs the star targets to be set
 * already; ShowStarBar can be called as often as the score changes.
 */
#include "gameplay/GameView.h"

#include <string>
#include <vector>

#include "board/BubblePrefabManager.h"
#include "data/GameManager.h"
#include "data/GameSession.h"
#include "data/OwnLevelPlay.h"
#include "gameplay/GameRules.h"
#include "gameplay/PuzzleResults.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/KeyedAnimation.h"
#include "platform/Random.h"
#include "platform/RectTransform.h"
#include "platform/SkeletonAnimation.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/TextMesh.h"
#include "platform/Translate.h"
#include "platform/World.h"

// The player sees why nothing happens instead of an empty board with stray counters.
namespace {
// Letters, not bytes: a translated line counts its accented and Cyrillic letters once.
size_t Letters(const std::string& text) {
    size_t count = 0;
    // In UTF-8 the bytes that continue a character have 10 as their top two bits, so the mask
    // leaves 0x80 for them. Counting the others counts characters: "é" is the bytes C3 A9 and adds
    // one.
    for (unsigned char c : text) count += (c & 0xc0) != 0x80;
    return count;
}
// The bytes of the first `letters` letters.
size_t BytesOf(const std::string& text, size_t letters) {
    size_t at = 0;
    // Stops at the first byte of the character after the last one wanted, so a cut never splits a
    // character. For "éa" and one letter, byte 0 uses up the count, byte 1 is skipped as a
    // continuation and byte 2 ends the loop, giving 2. A shorter text gives its full size.
    for (; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xc0) != 0x80 && letters-- == 0) break;
    return at;
}
// Breaks a message into lines of at most `width` letters at blanks (a longer word is cut).
std::vector<std::string> WrapLines(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t blank = text.find(' ', pos);
        std::string word = text.substr(pos, blank == std::string::npos ? std::string::npos : blank - pos);
        // Steps over the blank, or to the end after the last word, which ends the loop. Two blanks
        // in a row yield an empty word that is dropped further down, so they print as one.
        pos = blank == std::string::npos ? text.size() : blank + 1;
        auto endLine = [&] {
            if (!line.empty()) lines.push_back(line);
            line.clear();
        };
        // The pending line is closed first to keep the words in order. At width 30 a word of 65
        // letters gives two full lines, and its last 5 letters go on as an ordinary word. The
        // width must be at least 1, since with 0 nothing would be erased and the loop would not
        // end.
        while (Letters(word) > width) {
            endLine();
            lines.push_back(word.substr(0, BytesOf(word, width)));
            word.erase(0, BytesOf(word, width));
        }
        // The 1 is the blank between line and word: 24 letters and a word of 5 make exactly 30 and
        // stay together, while a word of 6 starts a new line.
        if (!line.empty() && Letters(line) + 1 + Letters(word) > width) endLine();
        if (!word.empty()) line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// A UI element's place in the world, for effects drawn by the world camera.
Vector3 WorldPointOf(GameObject* object) {
    Camera* camera = Camera::main();
    RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!object) return {};
    // An object without a RectTransform, or a scene without a main camera, offers no screen place
    // to convert, so the object's own position is used.
    if (!rect || !camera) return object->transform().position();
    Rect screen = rect->screenRect();
    Vector3 world =
        camera->ScreenToWorldPoint({screen.x + screen.width / 2, screen.y + screen.height / 2, 0});
    // Only x and y come from the conversion; the depth is fixed for the effects.
    return {world.x, world.y, -6};
}
}  // namespace

void GameView::ShowScore(const GameManager& game, int bullets) {
    if (txtScore) txtScore->text = WithCount(Tr("Score: {}"), game.CurrentScore);
    // Bullets already made still count as shots until they are fired.
    if (txtRemain) txtRemain->text = std::to_string(game.RemainBubbleShoot + bullets);
}

void GameView::ShowStarBar(const GameManager& game, GameModeNames::GameMode mode) {
    if (Starbar) Starbar->setFillAmount(GameRules::StarBarFill(game, mode));
    const int top = game.StarTargets[2];
    // Without a three-star target the markers stay unlit; a score of 0 would otherwise reach
    // targets of 0 and light all three.
    if (top <= 0) return;
    // A score that jumps past several targets at once lights every one of them.
    for (size_t k = 0; k < 3; ++k) {
        if (game.CurrentScore < game.StarTargets[k]) continue;
        GameObject* flag = StarTargetFlags[k].get();
        // The marker's first child is its lit picture. It is only ever switched on here, so a
        // marker does not go out if the score drops.
        if (flag && flag->transform().childCount() > 0)
            flag->transform().GetChild(0)->gameObject()->SetActive(true);
    }
}

void GameView::PlaceStarMarkers(const GameManager& game) {
    // Markers sit along a bar 140 units long; a level without a three-star target has none.
    float top = float(game.StarTargets[2]);
    for (size_t k = 0; k < 3; ++k) {
        GameObject* flag = StarTargetFlags[k].get();
        RectTransform* rect = flag ? flag->GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        // Targets of 1000, 2500 and 5000 put the markers at 28, 70 and 140. The marker's height is
        // kept as the scene set it.
        rect->anchoredPosition =
            Vector2{top > 0 ? float(game.StarTargets[k]) / top * 140.f : 0.f, rect->anchoredPosition.y};
    }
}

void GameView::ShowEndlessHud() {
    if (BubbleRemainBoard) BubbleRemainBoard->SetActive(false);
    if (SplitBar) SplitBar->SetActive(true);
    for (auto& flag : StarTargetFlags)
        if (flag) flag->SetActive(false);
}

void GameView::ShowLevelLabels(const GameSession& session) {
    std::string level = std::to_string(session.level);
    if (const OwnLevelPlay::Game* own = OwnLevelPlay::Of(session)) {
        // The title stands where "Level 120" does: a long one is cut rather than shrunk unreadable.
        constexpr size_t kLongest = 16;
        const std::string title =
            own->title.size() > kLongest ? own->title.substr(0, kLongest - 1) + "\u2026" : own->title;
        for (auto& label : txtLevelLabels)
            if (label) label->text = title;
        return;
    }
    for (auto& label : txtLevelLabels) {
        if (!label) continue;
        // The label is recognised by its object's name: "Level Text" gets the bare number, the
        // others the translated phrase. Renaming that object in the scene changes what it shows.
        label->text = label->gameObject()->name == "Level Text" ? level : Fill(Tr("Level {}"), level);
    }
}

void GameView::ShowLevelError(int level, const std::string& reason) {
    if (txtRemain) txtRemain->gameObject()->SetActive(false);
    // A longer language's heading and last line take two lines where English takes one.
    std::vector<std::string> lines = WrapLines(WithCount(Tr("Level {} could not be loaded."), level), 30);
    const size_t headingLines = lines.size();
    std::vector<std::string> because = WrapLines(reason, 30);
    // The reason can be of any length, so it is held to four lines to keep the panel's height
    // within bounds.
    if (because.size() > 4) because.resize(4);
    lines.insert(lines.end(), because.begin(), because.end());
    const std::vector<std::string> back = WrapLines(Tr("Tap to go back to the map"), 30);
    lines.insert(lines.end(), back.begin(), back.end());

    const float spacing = 0.36f;
    GameObject* panel = GameObject::Create("LevelError");
    Vector3 centre = Camera::main() ? Camera::main()->transform().position() : Vector3{};
    panel->transform().setPosition({centre.x, centre.y, -5});
    auto* backdrop = panel->AddComponent<SpriteRenderer>();
    // The height grows with the text: six lines give 0.9 + 6 * 0.36 = 3.06.
    backdrop->sprite = Sprite::Named("panel", {4.0f, 0.9f + spacing * float(lines.size())});
    backdrop->sortingOrder = 100;
    // Centres the block on the panel. With six lines the first sits at 0.9 and the last at -0.9.
    float top = spacing * float(lines.size() - 1) / 2;
    for (size_t i = 0; i < lines.size(); ++i) {
        GameObject* line = GameObject::Create("Line", &panel->transform());
        line->transform().setLocalPosition({0, top - spacing * float(i), -0.1f});
        auto* text = line->AddComponent<TextMesh>();
        text->text = lines[i];
        bool heading = i < headingLines, last = i + back.size() >= lines.size();
        // The heading fits the panel for any level number up to 120.
        text->fontSize = heading ? 0.19f : 0.18f;
        text->bold = heading || last;
        text->color = Color::FromRGB(last ? 0x7a3e9d : 0x5a3a1a);
        // One above the backdrop's 100, so the text is drawn over it.
        text->sortingOrder = 101;
    }
}

void GameView::SetCatState(const std::string& name, bool loop) {
    if (cat) cat->SetAnimation(0, name, loop);
}

void GameView::ShowLostShot() {
    if (!subBubbleTextPrefab || !subTextRoot) return;
    GameObject* notice = nullptr;
    {
        World::BuildScope scope;
        // Building and reparenting both happen inside the scope, so the notice already hangs under
        // its root when the scope ends.
        notice = subBubbleTextPrefab.build();
        // Keep the template's own placement, now relative to the notice root.
        if (notice) notice->transform().SetParent(&subTextRoot->transform(), false);
    }
    // Each lost shot makes its own notice with its own 1.2 seconds, so several can be on screen
    // together.
    if (notice) Destroy(notice, 1.2f);
}

void GameView::ShowPlayParts(bool shown) {
    // The list holds the addresses of the handles, which avoids copying them; *part is the handle
    // itself and may be empty.
    for (auto* part : {&mainGameplayObject, &hudContainObjects1, &hudContainObjects2})
        if (*part) (*part)->SetActive(shown);
}

void GameView::ClearFlyingCoins() {
    if (!CoinAttacher) return;
    // A copy of the list, so destroying coins cannot disturb the loop over it.
    std::vector<Transform*> children = CoinAttacher->transform().children();
    // Other children of the attacher stay; the name is what marks a flying coin, so whatever
    // creates the coins has to use it.
    for (Transform* child : children)
        if (child->gameObject()->name == "coinClone") Destroy(child->gameObject());
}

void GameView::ShowWinResults(const PuzzleResults& results, int coins) {
    if (results.newHighScore && HighScoreStamp)
        if (auto* stamp = HighScoreStamp->GetComponent<Animation>()) stamp->Play("ShrinkToOne");
    if (txtWinScore) txtWinScore->text = WithCount(Tr("Score: {}"), results.score);
    if (txtWinHighScore) txtWinHighScore->text = WithCount(Tr("Highscore: {}"), results.highScore);
    if (txtWinCoin) txtWinCoin->text = WithCount(Tr("Coin: {}"), coins);
}

// Call it after EndEndlessLevel or EndEndlessRun has raised the record's best, or a new best would
// show below the score.
void GameView::ShowEndlessResults(const GameManager& game) {
    if (txtWinScore) txtWinScore->text = std::to_string(game.CurrentScore);
    if (txtWinHighScore) txtWinHighScore->text = std::to_string(game.CurrentHighScore);
}

void GameView::ShowLoseScore(int score) {
    if (txtLoseScore) txtLoseScore->text = WithCount(Tr("Score: {}"), score);
}

// The index is not checked, so the caller has to keep it within 0 to 2.
void GameView::ShowStar(int star) {
    if (GameObject* display = StarDisplay[size_t(star)].get()) display->SetActive(true);
}

void GameView::SparkleStar(int star) {
    GameObject* display = StarDisplay[size_t(star)].get();
    const BubblePrefabManager* catalog = BubblePrefabManager::_instance;
    // The star is a menu element but its effect lives in the world, hence the converted position.
    if (display && catalog && catalog->starEffect) Instantiate(catalog->starEffect, WorldPointOf(display));
}

void GameView::LaunchFirework() {
    Vector3 at{Random::Range(-3.f, 3.f), Random::Range(-3.f, 3.f), -5};
    if (GameObject* firework = Instantiate(FireworkPrefab, at)) {
        if (auto* animator = firework->GetComponent<Animator>()) animator->Play("Firework");
        // Templates that do not end themselves are cleared after their burst.
        Destroy(firework, 1.0f);
    }
}
