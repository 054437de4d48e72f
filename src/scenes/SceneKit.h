#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/MathTypes.h"
#include "platform/TextAnchor.h"

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;

// Building blocks that several scenes share: a screen canvas, placed UI nodes, outlined labels,
// buttons with their press animation, star rows, and popup panels over a dimming background.
// Everything is made in canvas units of a 1080 x 1920 portrait reference screen.
//
//   GameObject* ui = SceneKit::MakeCanvas("MenuCanvas", 10);
//   GameObject* dim = SceneKit::MakeDimmer(ui);                       // blocks input below
//   GameObject* panel = SceneKit::MakePanel(ui, "PauseMenu", {820, 900}, "Paused");
//   Button* resume = SceneKit::MakeButton(panel, "ResumeButton", "Resume", {0.5f, 0.6f}, {0, 0});
//   SceneKit::Grow(panel);             // later: SceneKit::Shrink(panel, [] { ... });
namespace SceneKit {

inline constexpr Vector2 kReferenceScreen{1080, 1920};
// How long a panel takes to grow in or shrink away.
inline constexpr float kPanelSeconds = 0.5f;

// The game's palette for menus.
inline constexpr Color kTitleColor = Color::FromRGB(0xfff4d6);    // warm cream
inline constexpr Color kOutlineColor = Color::FromRGB(0x3b1f5c);  // deep purple behind text
inline constexpr Color kButtonGreen = Color::FromRGB(0x4cd97b);
inline constexpr Color kButtonOrange = Color::FromRGB(0xffa94d);
inline constexpr Color kButtonBlue = Color::FromRGB(0x3fa7ff);
// Behind the loading screen and the home screen; a window shows it from its first moment.
inline constexpr uint32_t kLoadingScreenRgb = 0x2b1b4a;

// The scene's main camera (orthographic, 4 units half-height, as in a game) clearing to a colour.
GameObject* MakeCamera(Color background);

// A canvas over the whole screen; a higher sortingOrder draws (and catches the pointer) on top.
GameObject* MakeCanvas(const std::string& name, int sortingOrder = 0);

// Gives an object its rectangle in its parent: anchored at one point (fractions of the parent's
// rectangle), turning and scaling about pivot (fractions of its own), position and size in
// canvas units.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size,
                     Vector2 pivot = {0.5f, 0.5f});
// An empty UI node placed in its parent: anchor and pivot as fractions of the parent's
// rectangle, position and size in canvas units.
GameObject* MakeNode(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                     Vector2 size);
// A node that fills its parent.
GameObject* MakeStretched(GameObject* parent, const std::string& name);
// A picture; an empty sprite name draws a plain rectangle of the colour.
Image* MakeImage(GameObject* parent, const std::string& name, const std::string& sprite, Vector2 anchor,
                 Vector2 position, Vector2 size, Color color = Color::White());

// A label with a dark outline (and a drop shadow), readable on any background. The returned
// Text is the face; change its text or colour freely, the outline follows (TextOutline).
Text* MakeLabel(GameObject* parent, const std::string& name, const std::string& text, Vector2 anchor,
                Vector2 position, Vector2 size, float fontSize, Color color = kTitleColor,
                TextAnchor alignment = TextAnchor::MiddleCenter);

// The smallest touch target, in canvas units: 48 CSS pixels on a 360-pixel-wide phone (more on
// larger ones), about a fingertip.
inline constexpr float kMinTouchSize = 160;
// The name of that invisible area: a look that recolours a button's pictures leaves it unseen.
inline constexpr const char* kTouchAreaName = "ButtonTouchArea";
// Gives a button smaller than kMinTouchSize an invisible touch area of that size round its middle,
// so a thumb that lands just off a small picture still presses it.
void EnsureTouchSize(GameObject* button, Vector2 size);

// A button: a picture, an outlined label (empty text: none) and the "ButtonEffect" press
// animation on its object. onClick may be empty and set later with AddListener.
Button* MakeButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 anchor,
                   Vector2 position, Vector2 size = {560, 170}, Color color = kButtonGreen,
                   std::function<void()> onClick = {}, const std::string& sprite = "button_wide_plain");
// A round icon button (pause, sound, close) with an icon sprite drawn over it.
Button* MakeIconButton(GameObject* parent, const std::string& name, const std::string& icon, Vector2 anchor,
                       Vector2 position, float diameter = 150, std::function<void()> onClick = {},
                       Color color = kButtonGreen);
// A button with an icon at its left and a label beside it (a "Map" button with the map's icon).
Button* MakeIconLabelButton(GameObject* parent, const std::string& name, const std::string& icon,
                            const std::string& label, Vector2 anchor, Vector2 position, Vector2 size,
                            Color color, std::function<void()> onClick = {});
// The face of a button's label, to change its text later; null for a button without one.
Text* ButtonLabel(const Button* button);
// Plays the button's "ButtonEffect" (does nothing when it has none).
void PlayButtonEffect(Button* button);

// A row of `count` stars, children "Star1".."StarN"; each shows an empty star and, lit, a full
// one (its child "Full").
GameObject* MakeStarRow(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 position,
                        float starSize = 150, int count = 3);
// Lights the first `lit` stars of a row and darkens the rest.
void SetStars(GameObject* row, int lit);
// How many stars of a row are lit.
int LitStars(const GameObject* row);

// The dimming layer behind a menu: fills the screen, hidden at first, and while shown it takes
// every press so nothing below reacts. Create it before the panels so it draws under them.
GameObject* MakeDimmer(GameObject* canvas, const std::string& name = "PopupBackground");
// A menu panel: a framed picture with a title (empty: none), hidden at first. Its buttons are
// children placed by anchors inside it.
GameObject* MakePanel(GameObject* parent, const std::string& name, Vector2 size, const std::string& title);
// The face of a panel's title, to change it later; null when the panel was made without one.
Text* PanelTitle(const GameObject* panel);

// Shows the panel at scale 0 and grows it to 1 with the back-out curve; onDone runs once grown.
void Grow(GameObject* panel, std::function<void()> onDone = {}, float seconds = kPanelSeconds);
// Shrinks the panel to 0 with the back-in curve, then hides it and runs onDone.
void Shrink(GameObject* panel, std::function<void()> onDone = {}, float seconds = kPanelSeconds);
// Closes a modal panel that is up: shrinks it away and hides its dimmer once it is gone. False when
// the panel was not up (nothing to close).
bool CloseModal(GameObject* panel, GameObject* dim);

}  // namespace SceneKit
