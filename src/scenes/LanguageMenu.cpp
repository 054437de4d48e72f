/*
 * Builds the language button and its panel, and carries out the choice. Build creates both on the
 * screen's canvas and ties their handlers to the component, Show and Hide open and close the panel
 * with its dimmer, and Pick stores a code and reloads the home scene. While the panel is open its
 * own KeyboardMenu has the keys; the frame of closing is remembered so that Showing stays true
 * until that frame is over.
 */
#include "scenes/LanguageMenu.h"

#include <algorithm>
#include <cctype>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Language.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/Translate.h"
#include "scenes/AudioClipManager.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"

namespace {

constexpr Vector2 kMiddle{0.5f, 0.5f};

// "pt_BR" -> "PT": what fits on the round button.
std::string ShortCode(const std::string& code) {
    // With no underscore find gives npos and substr keeps the whole code, so "en" becomes "EN".
    std::string shown = code.substr(0, code.find('_'));
    // toupper is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : shown) c = char(std::toupper(static_cast<unsigned char>(c)));
    return shown;
}

void Click() {
    if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
}

}  // namespace

bool LanguageMenu::Showing() const {
    const GameObject* shown = panel.get();
    // closedAtFrame_ starts at the largest uint64_t, so before the first close it does not match a
    // real frame.
    return (shown && shown->activeSelf()) || closedAtFrame_ == Time::frameCount;
}

void LanguageMenu::Show() {
    GameObject* shown = panel.get();
    // A second press while the panel is open does nothing: no click and no new growing animation.
    if (!shown || shown->activeSelf()) return;
    Click();
    if (GameObject* dim = background.get()) dim->SetActive(true);
    SceneKit::Grow(shown);
}

void LanguageMenu::Hide() {
    // The frame is noted only if CloseModal reports that it closed something; a Hide with no open
    // panel leaves Showing as it was.
    if (SceneKit::CloseModal(panel.get(), background.get())) closedAtFrame_ = Time::frameCount;
}

void LanguageMenu::Pick(const std::string& code) {
    // The flag stays set, because the reload replaces this component; a second press before that
    // must not change the choice or load again.
    if (picking_) return;
    picking_ = true;
    Click();
    Language::Choose(code);
    // Every text of the screen was made in the old language: the screen is made again.
    SceneManager::LoadScene(SceneNames::HomeScene);
}

LanguageMenu* LanguageMenu::Build(GameObject* canvas, KeyboardMenu* screenKeys) {
    auto* menu = canvas->AddComponent<LanguageMenu>();
    // The handlers hold this reference and test it before use instead of keeping a bare pointer to
    // the component.
    Ref<LanguageMenu> self = menu;
    const std::string current = Language::Current();

    Button* open = SceneKit::MakeButton(
        canvas, std::string(kOwnNamePrefix) + "button", ShortCode(current), {1, 1}, {-170, -130}, {150, 150},
        SceneKit::kButtonBlue,
        [self] {
            if (LanguageMenu* m = self.get()) m->Show();
        },
        "button_round_plain");
    SceneKit::MakeLabel(open->gameObject(), std::string(kOwnNamePrefix) + "current",
                        Language::NameOf(current), {0.5f, 0}, {0, -40}, {300, 60}, 40, SceneKit::kTitleColor);
    // Only the round button joins the screen's keys; the buttons inside the panel belong to the
    // panel's own menu.
    if (screenKeys) screenKeys->buttons.emplace_back(open);

    GameObject* dim = SceneKit::MakeDimmer(canvas, "LanguageBackground");
    const auto languages = Language::Available();
    // Two languages share a row and the division rounds up: five give 6 / 2 = 3 rows, and a height
    // of 600 + 390 = 990.
    const int rows = int(languages.size() + 1) / 2;
    const float rowHeight = 130, height = 600 + rowHeight * float(rows);
    GameObject* panel = SceneKit::MakePanel(canvas, "LanguagePanel", {900, height}, Tr("Language"));
    // Sitting on the panel, this menu is enabled and disabled with it, which moves the keys to the
    // panel and back.
    auto* keys = panel->AddComponent<KeyboardMenu>();
    keys->onBack = [self] {
        if (LanguageMenu* m = self.get()) m->Hide();
    };
    // Makes one handler per code. The code is copied into it, since the language list is gone once
    // Build returns.
    auto pick = [self](std::string code) {
        return [self, code] {
            if (LanguageMenu* m = self.get()) m->Pick(code);
        };
    };
    // Positions count from the panel's centre. At height 990 this is 205, the first language row
    // is at 75, the third at -185 and the close button at -330.
    const float top = height / 2 - 290;
    // TRANSLATORS: the language setting that follows the system's (or the browser's) language.
    keys->buttons.emplace_back(SceneKit::MakeButton(panel, "Automatic", Tr("Automatic"), kMiddle, {0, top},
                                                    {760, 120}, SceneKit::kButtonOrange, pick("")));
    for (size_t i = 0; i < languages.size(); ++i) {
        // Even entries go left and odd ones right; buttons 370 wide at 195 from the middle leave a
        // gap of 20.
        const float x = i % 2 == 0 ? -195.f : 195.f;
        const float y = top - rowHeight * float(1 + i / 2);
        Button* choice = SceneKit::MakeButton(
            panel, std::string(kOwnNamePrefix) + languages[i].code, languages[i].name, kMiddle, {x, y},
            {370, 110}, languages[i].code == current ? SceneKit::kButtonGreen : SceneKit::kButtonBlue,
            pick(languages[i].code));
        keys->buttons.emplace_back(choice);
    }
    Button* close = SceneKit::MakeButton(panel, "CloseLanguageButton", Tr("Close"), kMiddle,
                                         {0, -height / 2 + 165}, {360, 120}, SceneKit::kButtonGreen, [self] {
                                             if (LanguageMenu* m = self.get()) m->Hide();
                                         });
    keys->buttons.emplace_back(close);
    menu->background = dim;
    menu->panel = panel;
    return menu;
}
