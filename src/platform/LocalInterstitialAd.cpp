/*
 * Runs an interstitial from load to close. A finished load raises its event from Tick, Show then
 * builds a full-screen card, and Close takes it down on a tap, a key or the end of the countdown.
 * state_ guards each step, so a call out of turn does nothing. Events come last in their methods,
 * after the state is settled, because a handler may call back in or delete the ad.
 */
#include "platform/LocalInterstitialAd.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/LocalAdsSdk.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"

namespace {
constexpr Color kShade = Color::FromRGB(0x1d1035, 0.94f);
constexpr Color kCard = Color::FromRGB(0xfff4d6);
constexpr Color kInk = Color::FromRGB(0x3b2360);

GameObject* Panel(const char* name, GameObject* parent, Vector2 position, Vector2 size, Color color) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* image = object->AddComponent<Image>();
    image->color = color;
    image->raycastTarget = false;  // the tap belongs to the shade behind
    return object;
}

Text* Label(const char* name, GameObject* parent, Vector2 position, Vector2 size, float fontSize, bool bold,
            Color color) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->color = color;
    return text;
}
}  // namespace

LocalInterstitialAd::LocalInterstitialAd(const std::string& adUnitId) : LocalAd(adUnitId) {}

// Takes an open card off the screen with the ad, without raising the closed event.
LocalInterstitialAd::~LocalInterstitialAd() { DropDisplay(card_.get()); }

void LocalInterstitialAd::LoadAd(const AdRequest& request) {
    if (state_ == State::Showing) return;  // an ad on screen is not reloaded under the player
    BeginLoad(request);
}

void LocalInterstitialAd::Show() {
    // Leaving Loaded here is what makes a second Show do nothing until another load has filled.
    if (state_ != State::Loaded) return;
    state_ = State::Showing;
    // Must be set before BuildCard, which writes the first countdown text from it.
    secondsLeft_ = LocalAdsSdk::Get().settings.interstitialSeconds;
    BuildCard();
    // Raised inside Show, so whoever showed the card sees it open before its next frame.
    OnAdOpening.Raise(static_cast<IInterstitialAd*>(this), {});
}

void LocalInterstitialAd::Close() {
    if (state_ != State::Showing) return;
    // Changed before the event goes out, so a handler that calls Close again returns at the check
    // above.
    state_ = State::Closed;
    DropDisplay(card_.get());
    card_.reset();
    OnAdClosed.Raise(static_cast<IInterstitialAd*>(this), {});
}

void LocalInterstitialAd::Tick(float unscaledSeconds) {
    if (state_ == State::Showing) {
        // Counts unscaled time, so slowing or pausing the game's clock does not hold the card
        // open.
        secondsLeft_ -= unscaledSeconds;
        bool key = Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::Return) ||
                   Input::GetKeyDown(KeyCode::Space);
        if (secondsLeft_ <= 0 || key) {
            Close();
            // The closed event may have deleted this ad, so no member may be read after Close.
            return;
        }
        if (Text* t = countdown_.get()) {
            // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 does not appear because
            // the card closes first.
            std::string text = WithCount(Tr("Tap to continue ({})"), long(std::ceil(secondsLeft_)));
            if (t->text != text) t->text = text;  // the picture changes once a second, not every frame
        }
        return;
    }
    bool failed = false;
    std::string message;
    if (!LoadFinishesNow(failed, message)) return;
    if (failed)
        OnAdFailedToLoad.Raise(static_cast<IInterstitialAd*>(this), {message});
    else
        OnAdLoaded.Raise(static_cast<IInterstitialAd*>(this), {});
}

void LocalInterstitialAd::BuildCard() {
    // The card is picked when it is shown, not when the ad loads, so Fits judges the place the
    // player is in now.
    LocalAdsSdk::HouseAd ad = LocalAdsSdk::Get().NextHouseAd();
    World::BuildScope scope;
    GameObject* root = GameObject::Create("AdInterstitial");
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = 1000;  // over every menu
    root->AddComponent<RectTransform>()->Stretch();

    GameObject* shade = GameObject::Create("Shade", &root->transform());
    shade->AddComponent<RectTransform>()->Stretch();
    shade->AddComponent<Image>()->color = kShade;
    shade->AddComponent<Button>()->AddListener([self = self()] {
        if (*self) static_cast<LocalInterstitialAd*>(*self)->Close();
    });

    // The frame is 40 units wider and higher than the card on it, so the accent colour shows as a
    // border.
    GameObject* frame = Panel("Frame", shade, {0, 40}, {900, 1140}, ad.accent);
    GameObject* card = Panel("Card", frame, {0, 0}, {860, 1100}, kCard);
    GameObject* mark = Panel("AdMark", card, {-370, 510}, {90, 50}, ad.accent);
    Label("Label", mark, {0, 0}, {90, 50}, 34, true, kInk)->text = Tr("Ad");
    Label("Title", card, {0, 330}, {800, 140}, 72, true, kInk)->text = ad.title;
    Label("Body", card, {0, -40}, {800, 560}, 46, false, kInk)->text = ad.body;
    // A child of the shade rather than the card, so it takes the card's light colour to be
    // readable on the dark background.
    countdown_ = Label("Countdown", shade, {0, -700}, {900, 80}, 44, true, kCard);
    countdown_->text = WithCount(Tr("Tap to continue ({})"), long(std::ceil(secondsLeft_)));
    // Holds the root, so dropping card_ takes the canvas, the shade and all the panels with it.
    card_ = root;
}
