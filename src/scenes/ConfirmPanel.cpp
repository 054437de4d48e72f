/*
 * Builds one yes/no dialog on its own canvas, which can be reused for one question after another.
 * Ask stores the text and the action and opens the panel; the "no" button and the back key only
 * close it, while the "yes" button closes it and then runs the action.
 */
#include "scenes/ConfirmPanel.h"

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Translate.h"
#include "scenes/AudioClipManager.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundGame.h"

namespace {
constexpr Vector2 kMiddle{0.5f, 0.5f};
}

ConfirmPanel* ConfirmPanel::Make() {
    GameObject* canvas = SceneKit::MakeCanvas("ConfirmCanvas", 21);
    auto* self = canvas->AddComponent<ConfirmPanel>();
    Ref<ConfirmPanel> ref = self;
    self->background = SceneKit::MakeDimmer(canvas, "ConfirmBackground");
    GameObject* panel = SceneKit::MakePanel(canvas, "ConfirmPanel", {960, 700}, "");
    self->panel = panel;
    self->question = SceneKit::MakeLabel(panel, "Question", "", kMiddle, {0, 120}, {860, 260}, 52);
    auto* keys = panel->AddComponent<KeyboardMenu>();
    keys->onBack = [ref] {
        if (ConfirmPanel* p = ref.get()) p->Close();
    };
    self->no = SceneKit::MakeButton(panel, "ConfirmNo", Tr("Keep it"), kMiddle, {-220, -170}, {400, 160},
                                    SceneKit::kButtonGreen, [ref] {
                                        if (ConfirmPanel* p = ref.get()) p->Close();
                                    });
    self->yes = SceneKit::MakeButton(panel, "ConfirmYes", "", kMiddle, {220, -170}, {400, 160},
                                     SceneKit::kButtonOrange, [ref] {
                                         if (ConfirmPanel* p = ref.get()) p->Yes();
                                     });
    keys->buttons.emplace_back(self->no);
    keys->buttons.emplace_back(self->yes);
    return self;
}

void ConfirmPanel::Ask(const std::string& text, const std::string& yesLabel, std::function<void()> onYes) {
    // Text, label and action are replaced before the test for an open panel, so asking again while
    // it shows swaps the question without repeating the opening animation.
    onYes_ = std::move(onYes);
    if (Text* q = question.get()) q->text = text;
    if (Button* b = yes.get())
        if (Text* label = SceneKit::ButtonLabel(b)) label->text = yesLabel;
    GameObject* shown = panel.get();
    if (!shown || shown->activeSelf()) return;
    if (GameObject* dim = background.get()) dim->SetActive(true);
    SceneKit::Grow(shown);
}

void ConfirmPanel::Close() {
    const GameObject* shown = panel.get();
    // Closing a panel that is not open must neither click nor mark this frame as a closing one.
    if (!shown || !shown->activeSelf()) return;
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
    closedAtFrame_ = Time::frameCount;
    SceneKit::CloseModal(panel.get(), background.get());
}

bool ConfirmPanel::Showing() const {
    const GameObject* shown = panel.get();
    // Still true for the rest of the closing frame: closed in frame 500, it counts as showing
    // throughout 500, so a caller that checks later in that frame can tell that the key press was
    // already used.
    return (shown && shown->activeSelf()) || closedAtFrame_ == Time::frameCount;
}

void ConfirmPanel::Yes() {
    // The action is moved out and the member cleared before it runs, so it may call Ask itself
    // without its new action being wiped, and a second press finds nothing to run.
    auto onYes = std::move(onYes_);
    onYes_ = {};
    Close();
    if (onYes) onYes();
}
