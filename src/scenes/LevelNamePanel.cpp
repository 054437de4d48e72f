/*
 * Lets the player edit a level's name and hands the result to a callback. On-screen keys and the
 * real keyboard end in the same methods: Type and TakeBack change name_, and Show then redraws the
 * field, checks the name and switches OK on or off. Open must come first, as it sets the name, the
 * name that may be kept and the callback. Accept checks once more, closes the panel and runs the
 * callback; Close alone ends the edit without running it.
 */
#include "scenes/LevelNamePanel.h"

#include "data/OwnLevels.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Translate.h"
#include "scenes/AudioClipManager.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundGame.h"
#include "scenes/TextFill.h"

namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};
// Six keys to a row at a thumb's size each keep the panel inside a narrow phone's width.
constexpr int kKeysPerRow = 6;
// Leaves gaps of 10 between keys: a row spans 5 * 160 + 150 = 950 units, inside the panel's 1000.
constexpr float kKey = 150, kKeyStep = 160;
constexpr const char* kKeys = "abcdefghijklmnopqrstuvwxyz0123456789";

void Click() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

std::string TroubleText(OwnLevels::NameTrouble trouble) {
    switch (trouble) {
        case OwnLevels::NameTrouble::None:
            // The empty text wipes an earlier complaint from the panel.
            return "";
        case OwnLevels::NameTrouble::Empty:
            return Tr("Type a name");
        case OwnLevels::NameTrouble::TooLong:
            return FillIn(Tr("At most {} letters"), std::to_string(OwnLevels::MAX_NAME));
        case OwnLevels::NameTrouble::NotALetter:
            return Tr("Letters, digits and spaces only");
        case OwnLevels::NameTrouble::Taken:
            return Tr("Another of your levels has this name");
    }
    return "";
}

// A space is refused here; it enters a name as '-', which both the space key and Update pass to
// Type.
bool NameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

}  // namespace

LevelNamePanel* LevelNamePanel::Make() {
    GameObject* canvas = SceneKit::MakeCanvas("NameCanvas", 20);
    auto* self = canvas->AddComponent<LevelNamePanel>();
    Ref<LevelNamePanel> ref = self;
    // Wraps an action so that it looks the panel up through a Ref when pressed, and does nothing
    // if the panel is gone by then.
    auto act = [ref](auto what) {
        return [ref, what] {
            if (LevelNamePanel* p = ref.get()) what(*p);
        };
    };
    self->background = SceneKit::MakeDimmer(canvas, "NameBackground");
    // Positions count from the panel's middle, so its top edge is at 900 and its bottom edge at
    // -900.
    const float height = 1800, top = height / 2;
    GameObject* panel = SceneKit::MakePanel(canvas, "NamePanel", {1000, height}, "");
    self->panel = panel;
    self->heading = SceneKit::MakeLabel(panel, "Heading", "", kMiddle, {0, top - 110}, {900, 100}, 64);
    SceneKit::MakeImage(panel, "FieldBack", "", kMiddle, {0, top - 240}, {900, 130},
                        Color{0.08f, 0.04f, 0.16f, 0.7f})
        ->raycastTarget = false;
    self->field = SceneKit::MakeLabel(panel, "Field", "", kMiddle, {0, top - 240}, {860, 120}, 60);
    self->trouble = SceneKit::MakeLabel(panel, "Trouble", "", kMiddle, {0, top - 345}, {900, 60}, 36,
                                        Color::FromRGB(0xffb3b3));

    auto* keys = panel->AddComponent<KeyboardMenu>();
    // Space is a letter here, and Return takes the name.
    keys->spacePresses = false;
    keys->onReturn = act([](LevelNamePanel& p) { p.Accept(); });
    keys->onBack = act([](LevelNamePanel& p) { p.Close(); });
    const float firstRow = top - 470, okRow = -height / 2 + 130;
    self->ok = SceneKit::MakeButton(panel, "NameOk", Tr("OK"), kMiddle, {240, okRow}, {470, kKey},
                                    SceneKit::kButtonGreen, act([](LevelNamePanel& p) { p.Accept(); }));
    keys->buttons.emplace_back(self->ok);
    const std::string letters = kKeys;
    // Centres the columns around x = 0: slot 0 lands at (-400, 430) and slot 7, the second key of
    // the second row, at (-240, 270).
    auto keyAt = [&](int slot) {
        return Vector2{(float(slot % kKeysPerRow) - (kKeysPerRow - 1) / 2.f) * kKeyStep,
                       firstRow - float(slot / kKeysPerRow) * kKeyStep};
    };
    for (size_t i = 0; i < letters.size(); ++i) {
        const char c = letters[i];
        keys->buttons.emplace_back(SceneKit::MakeButton(
            panel, std::string("Key:") + c, std::string(1, c), kMiddle, keyAt(int(i)), {kKey, kKey},
            SceneKit::kButtonBlue, act([c](LevelNamePanel& p) { p.Type(c); })));
    }
    // The last row: a wide space and a wide key taking a letter back.
    const float lastRow = keyAt(int(letters.size())).y;
    keys->buttons.emplace_back(SceneKit::MakeButton(
        panel, "Key:space", Tr("space"), kMiddle, {-kKeyStep * 1.5f, lastRow}, {3 * kKeyStep - 10, kKey},
        SceneKit::kButtonBlue, act([](LevelNamePanel& p) { p.Type('-'); })));
    keys->buttons.emplace_back(SceneKit::MakeButton(
        panel, "Key:back", "\u2190", kMiddle, {kKeyStep * 1.5f, lastRow}, {3 * kKeyStep - 10, kKey},
        SceneKit::kButtonOrange, act([](LevelNamePanel& p) { p.TakeBack(); })));
    keys->buttons.emplace_back(SceneKit::MakeButton(panel, "NameCancel", Tr("Cancel"), kMiddle, {-240, okRow},
                                                    {470, kKey}, SceneKit::kButtonOrange,
                                                    act([](LevelNamePanel& p) { p.Close(); })));
    return self;
}

void LevelNamePanel::Open(const std::string& title, const std::string& name, const std::string& current,
                          Done onDone) {
    // A longer starting name is cut without a message.
    name_ = name.substr(0, OwnLevels::MAX_NAME);
    current_ = current;
    onDone_ = std::move(onDone);
    if (Text* h = heading.get()) h->text = title;
    // Fills the field before the panel appears, so the name of an earlier use is not seen. If the
    // panel is already open, the new contents are all that changes.
    Show();
    GameObject* shown = panel.get();
    if (!shown || shown->activeSelf()) return;
    if (GameObject* dim = background.get()) dim->SetActive(true);
    SceneKit::Grow(shown);
}

void LevelNamePanel::Close() {
    const GameObject* shown = panel.get();
    if (!shown || !shown->activeSelf()) return;
    Click();
    // Showing compares this with the current frame. Its starting value has all bits set, so a
    // panel not yet closed does not count as just closed.
    closedAtFrame_ = Time::frameCount;
    SceneKit::CloseModal(panel.get(), background.get());
}

bool LevelNamePanel::Showing() const {
    const GameObject* shown = panel.get();
    return (shown && shown->activeSelf()) || closedAtFrame_ == Time::frameCount;
}

void LevelNamePanel::Show() {
    // The '|' is a cursor drawn into the label; name_ does not contain it.
    if (Text* f = field.get()) f->text = OwnLevels::Title(name_) + "|";
    const OwnLevels::NameTrouble check = OwnLevels::CheckName(name_, current_);
    if (Text* t = trouble.get()) t->text = TroubleText(check);
    if (Button* b = ok.get()) b->interactable = check == OwnLevels::NameTrouble::None;
}

void LevelNamePanel::Type(char c) {
    // Input that does not fit is dropped without a click, so the sound tells the player a letter
    // was taken.
    if (!NameCharacter(c) || name_.size() >= OwnLevels::MAX_NAME) return;
    Click();
    name_ += c;
    Show();
}

void LevelNamePanel::TakeBack() {
    // pop_back on an empty string is undefined, so this check must stay.
    if (name_.empty()) return;
    Click();
    name_.pop_back();
    Show();
}

void LevelNamePanel::Accept() {
    // Return on the keyboard gets here without the OK button, so its interactable flag is not
    // enough. Show puts up the reason.
    if (OwnLevels::CheckName(name_, current_) != OwnLevels::NameTrouble::None) return Show();
    Click();
    // The callback and the name are taken out first because the callback may call Open again,
    // which overwrites both members. A moved-from std::function has no guaranteed state, hence the
    // explicit reset.
    Done done = std::move(onDone_);
    onDone_ = {};
    const std::string taken = name_;
    // Closes before the callback runs, so a panel the callback opens again is not shut straight
    // after.
    Close();
    if (done) done(taken);
}

void LevelNamePanel::Update() {
    const GameObject* shown = panel.get();
    if (!shown || !shown->activeSelf()) return;
    // Type refuses a space in the typed text, so the line below adds the '-' and one press gives
    // one character.
    for (char c : Input::inputString()) Type(c);
    if (Input::GetKeyDown(KeyCode::Space)) Type('-');
    if (Input::GetKeyDown(KeyCode::Backspace)) TakeBack();
}
