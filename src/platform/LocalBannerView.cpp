#include "platform/LocalBannerView.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/LocalAdsSdk.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"

namespace {
// Points per screen height when the app keeps no band: a phone 640 points high.
constexpr float kPhonePointsHigh = 640;
constexpr Color kStripColor = Color::FromRGB(0x3b2360);
constexpr Color kTextColor = Color::FromRGB(0xfff4d6);

// The anchors are fractions of the parent, and the zero sizeDelta adds nothing to the area between
// them. The title's {0.1, 0.5} to {0.97, 1} therefore stays in the upper half of the strip, and
// the body gets the lower half.
Text* AddLabel(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, float fontSize,
               TextAnchor alignment, bool bold) {
    GameObject* object = GameObject::Create(name, &parent->transform());
    auto* rect = object->AddComponent<RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->sizeDelta = {0, 0};
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->alignment = alignment;
    text->bold = bold;
    text->color = kTextColor;
    return text;
}
}  // namespace

LocalBannerView::LocalBannerView(const std::string& adUnitId, AdSize size, AdPosition position)
    : LocalAd(adUnitId), size_(size), position_(position) {
    World::BuildScope scope;
    GameObject* root = GameObject::Create("AdBanner");
    DontDestroyOnLoad(root);
    auto* canvas = root->AddComponent<Canvas>();
    canvas->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    canvas->sortingOrder = 500;
    root->AddComponent<RectTransform>()->Stretch();

    GameObject* stripObject = GameObject::Create("Strip", &root->transform());
    auto* strip = stripObject->AddComponent<RectTransform>();
    strip->sizeDelta = {float(size.width), float(size.height)};
    auto* background = stripObject->AddComponent<Image>();
    background->color = kStripColor;
    stripObject->AddComponent<Button>()->AddListener([self = self()] {
        if (*self) static_cast<LocalBannerView*>(*self)->Tapped();
    });

    // The small "Ad" mark a player expects on an advertisement.
    GameObject* mark = GameObject::Create("AdMark", &stripObject->transform());
    auto* markRect = mark->AddComponent<RectTransform>();
    markRect->anchorMin = markRect->anchorMax = {0, 1};
    markRect->pivot = {0, 1};
    markRect->anchoredPosition = {3, -3};
    markRect->sizeDelta = {22, 13};
    mark->AddComponent<Image>()->color = Color::FromRGB(0xffb347);
    Text* markText = AddLabel(mark, "Label", {0, 0}, {1, 1}, 10, TextAnchor::MiddleCenter, true);
    markText->text = Tr("Ad");
    markText->color = kStripColor;

    title_ = AddLabel(stripObject, "Title", {0.1f, 0.5f}, {0.97f, 1}, 17, TextAnchor::MiddleCenter, true);
    body_ = AddLabel(stripObject, "Body", {0.03f, 0}, {0.97f, 0.5f}, 12, TextAnchor::MiddleCenter, false);
    display_ = root;
    canvas_ = canvas;
    strip_ = strip;
    Layout();
}

LocalBannerView::~LocalBannerView() { DropDisplay(display_.get()); }

void LocalBannerView::LoadAd(const AdRequest& request) { BeginLoad(request); }

void LocalBannerView::Layout() {
    Canvas* canvas = canvas_.get();
    RectTransform* strip = strip_.get();
    if (!canvas || !strip) return;
    float pixelsPerPoint = Screen::bottomBand > 0 ? float(Screen::bottomBand) / float(size_.height)
                                                  : float(Screen::height) / kPhonePointsHigh;
    // A window narrower than the phone shape would cut the strip's sides (and its "Ad" mark):
    // the strip then shrinks to the width.
    if (Screen::width > 0 && size_.width > 0)
        pixelsPerPoint = std::min(pixelsPerPoint, float(Screen::width) / float(size_.width));
    canvas->constantScale = pixelsPerPoint;
    bool top = position_ == AdPosition::Top;
    strip->anchorMin = strip->anchorMax = {0.5f, top ? 1.f : 0.f};
    // With a band below the game the strip hangs just under the screen's bottom edge.
    bool inBand = !top && Screen::bottomBand > 0;
    strip->pivot = {0.5f, top ? 1.f : inBand ? 1.f : 0.f};
}

void LocalBannerView::Show(const LocalAdsSdk::HouseAd& ad) {
    shown_ = ad;
    shownFor_ = 0;
    if (Text* t = title_.get()) t->text = ad.title;
    if (Text* t = body_.get()) t->text = ad.bannerLine;
}

void LocalBannerView::Tick(float unscaledSeconds) {
    Layout();
    if (state_ == State::Loaded && !closePending_) {
        // Like a network's refresh: the next card after a while, and at once when the player has
        // come to the place the card promotes.
        shownFor_ += unscaledSeconds;
        const LocalAdsSdk& sdk = LocalAdsSdk::Get();
        if (shownFor_ >= sdk.settings.bannerRefreshSeconds || !sdk.Fits(shown_))
            Show(LocalAdsSdk::Get().NextHouseAd());
        return;
    }
    if (closePending_) {
        closePending_ = false;
        OnAdClosed.Raise(static_cast<IBannerView*>(this), {});
        return;
    }
    bool failed = false;
    std::string message;
    if (!LoadFinishesNow(failed, message)) return;
    // A banner that could not load shows nothing, not an empty strip with its "Ad" mark.
    if (RectTransform* strip = strip_.get()) strip->gameObject()->SetActive(!failed);
    if (failed) {
        if (Text* t = title_.get()) t->text = "";
        if (Text* t = body_.get()) t->text = "";
        OnAdFailedToLoad.Raise(static_cast<IBannerView*>(this), {message});
        return;
    }
    Show(LocalAdsSdk::Get().NextHouseAd());
    OnAdLoaded.Raise(static_cast<IBannerView*>(this), {});
}

void LocalBannerView::Tapped() {
    if (state_ != State::Loaded || closePending_) return;
    // A house ad has nowhere to send the player: it opens and closes again on the next frame,
    // showing the next card.
    Show(LocalAdsSdk::Get().NextHouseAd());
    closePending_ = true;
    OnAdOpening.Raise(static_cast<IBannerView*>(this), {});
}
