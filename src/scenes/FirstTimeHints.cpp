#include "scenes/FirstTimeHints.h"

#include <algorithm>
#include <string>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "data/ProgressStore.h"
#include "gameplay/GameplayController.h"
#include "gameplay/ShopController.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Sprite.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "scenes/GoalWords.h"
#include "scenes/SceneKit.h"

namespace {

bool DismissedThisFrame() {
    if (Input::GetMouseButtonDown(0)) return true;
    for (int i = 0; i < Input::touchCount(); ++i)
        if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
    // Escape is left to the pause menu.
    for (KeyCode key : {KeyCode::Space, KeyCode::Return, KeyCode::Tab, KeyCode::LeftArrow,
                        KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow})
        if (Input::GetKeyDown(key)) return true;
    return false;
}

}  // namespace

FirstTimeHints::Hint FirstTimeHints::HintFor(int kind, int special) {
    // Lines are broken by hand: labels do not wrap.
    if (special == 1 || special == 2)
        return {"ice", "ice_1", "Ice",
                "Each pop next to a frozen\nbubble melts a layer. Frozen\nbubbles never match.", "bubble_4"};
    if (special == 3 || special == 4)
        return {"thunder", "thunder_mark", "Thunder",
                "Land a shot next to it, or pop\nits group: its whole row\nis cleared.", "bubble_3"};
    if (kind >= 7 && kind <= 12)
        return {"spreading", "spread_" + std::to_string(kind - 6), "Paint bubbles",
                "Land a shot next to one: the\nbubbles around it take\nits colour."};
    if (kind == 13 || kind == 14)
        return {"locker", "locker_" + std::to_string(kind), "Locked bubbles",
                "They never match. A bomb or a\nthunder row pops them; they\nfall when dropped."};
    if (kind == 15 || kind == 16)
        return {"monster", "monster_" + std::to_string(kind) + "_open", "Monsters",
                "A shot landing next to one\nwith no colour around is\nswallowed: a shot is lost."};
    if (kind == 18)
        return {"blackhole", "black_hole", "Black holes",
                "A shot landing next to one\nwith no colour around falls\ninto it."};
    if (kind == 19)
        return {"transparent", "transparent", "Soap bubbles",
                "Shots fly through them\nand pop them on the way."};
    if (kind == 20)
        return {"coin", "coin_bubble", "Coin bubbles",
                "Shots fly through them, pop\nthem and collect a coin."};
    if (kind >= 21 && kind <= 25)
        return {"dragon", "dragon_" + std::to_string(kind), GoalWords::kCardTitle,
                "Land a shot next to a caged\nbird, or drop it, to set it\nfree: that wins the level."};
    if (kind == 26)
        return {"bomb", "bomb", "Bomb", "It pops everything within\ntwo bubbles of where it lands."};
    if (kind == 27)
        return {"wild", "wild", "Wild bubble", "It pops every colour group\nnext to where it lands."};
    return {};
}

FirstTimeHints::Hint FirstTimeHints::BankShotHint() {
    // On these levels the guide's bounce line is a single dot at the wall: the card promises the
    // way to the wall, not the way back from it.
    return {"bank", "bubble_2", "Bank shots",
            "Aim at a side wall: the bubble\nbounces off it. The dots show\nthe way to the wall."};
}

FirstTimeHints* FirstTimeHints::Build(GameplayController* game, int shortGuideBelowLevel) {
    GameObject* canvas = SceneKit::MakeCanvas("HintCanvas", 5);
    auto* hints = canvas->AddComponent<FirstTimeHints>();
    hints->game = game;
    hints->shortGuideBelowLevel = shortGuideBelowLevel;
    // Between the cluster and the launcher, clear of the HUD band and the bullets.
    Image* frame = SceneKit::MakeImage(canvas, "HintCard", "panel", {0.5f, 0.34f}, {0, 0}, {900, 330});
    frame->raycastTarget = false;
    GameObject* cardObject = frame->gameObject();
    Image* under = SceneKit::MakeImage(cardObject, "PictureUnder", "", {0, 0.5f}, {135, 10}, {150, 150});
    under->raycastTarget = false;
    under->gameObject()->SetActive(false);
    hints->pictureUnder = under;
    Image* picture = SceneKit::MakeImage(cardObject, "Picture", "", {0, 0.5f}, {135, 10}, {150, 150});
    picture->raycastTarget = false;
    hints->picture = picture;
    hints->title = SceneKit::MakeLabel(cardObject, "Title", "", {0, 0.5f}, {240 + 300, 100}, {600, 70}, 52,
                                       SceneKit::kTitleColor, TextAnchor::MiddleLeft);
    // Dark words on the card's light face.
    hints->body = SceneKit::MakeLabel(cardObject, "Body", "", {0, 0.5f}, {240 + 300, -15}, {600, 140}, 32,
                                      SceneKit::kOutlineColor, TextAnchor::MiddleLeft);
    SceneKit::MakeLabel(cardObject, "Dismiss", "Tap or press a key", {1, 0}, {-215, 62}, {300, 36}, 24,
                        SceneKit::kTitleColor, TextAnchor::MiddleRight);
    cardObject->SetActive(false);
    hints->card = cardObject;
    return hints;
}

void FirstTimeHints::Queue(const Hint& hint) {
    if (hint.key.empty() || ProgressStore::HintSeen(hint.key)) return;
    if (hint.key == shown_) return;
    if (std::any_of(queue_.begin(), queue_.end(), [&](const Hint& h) { return h.key == hint.key; })) return;
    queue_.push_back(hint);
}

void FirstTimeHints::Show(const Hint& hint) {
    if (!card) return;
    shown_ = hint.key;
    // Remembered when shown and written at once, so a card never comes twice, even when the
    // player quits before the game's next save (once per kind, so the writes are few).
    ProgressStore::SetHintSeen(hint.key);
    ProgressStore::Save();
    if (picture) picture->sprite = Sprite::Named(hint.sprite);
    if (Image* base = pictureUnder.get()) {
        base->gameObject()->SetActive(!hint.under.empty());
        if (!hint.under.empty()) base->sprite = Sprite::Named(hint.under);
    }
    if (title) title->text = hint.title;
    if (body) body->text = hint.body;
    SceneKit::Grow(card.get(), {}, 0.25f);
}

void FirstTimeHints::Hide() {
    shown_.clear();
    hiddenWhilePaused_ = false;
    if (card && card->activeSelf()) SceneKit::Shrink(card.get(), {}, 0.2f);
}

void FirstTimeHints::Update() {
    GameplayController* g = game.get();
    if (!g || !g->gameStarted) return;
    if (!looked_) {
        looked_ = true;
        if (g->session.puzzle() && g->session.level < shortGuideBelowLevel) Queue(BankShotHint());
        if (IBubbleBoard* board = g->_bubbleBoard.get())
            if (auto* bubbles = board->getBubbleList())
                for (const Ref<Bubble>& b : *bubbles)
                    if (b) Queue(HintFor(b->ID, b->special));
    }
    if (g->_loadedBubble) Queue(HintFor(g->_loadedBubble->ID, 0));

    if (g->gameEnded) {
        if (!shown_.empty()) Hide();
        return;
    }
    // Nor over the open shop, whose buttons it would cover.
    const ShopController* shop = ShopController::Instance;
    const bool shopOpen = shop && shop->ShopPanel && shop->ShopPanel->activeInHierarchy();
    const bool underMenu = g->gamePaused || shopOpen;
    if (!shown_.empty()) {
        // Out of the way while play is paused (the pause menu or a panel is up, and would show the
        // card at its sides) or the shop is open (the S key opens it under a card); it comes back
        // as it was when play goes on, and taps and keys on the menu do not dismiss it.
        if (card && underMenu) {
            if (card->activeSelf()) {
                Tween::Kill(card.get());
                card->SetActive(false);
                hiddenWhilePaused_ = true;
            }
            return;
        }
        if (card && hiddenWhilePaused_) {
            hiddenWhilePaused_ = false;
            card->transform().setLocalScale({1, 1, 1});
            card->SetActive(true);
            return;
        }
        if (DismissedThisFrame()) {
            Hide();
            awaitShot_ = true;
        }
        return;
    }
    // One card a shot: the next waits until a shot has been thrown and has come to rest.
    if (awaitShot_ && !g->_flyingBubbles.empty()) awaitShot_ = false;
    if (!awaitShot_ && !queue_.empty() && g->_flyingBubbles.empty() && !underMenu) {
        Hint next = queue_.front();
        queue_.pop_front();
        Show(next);
    }
}
