#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Button;
class GameObject;
class KeyboardMenu;

// The home screen's language setting: a round button showing the language in use opens a panel
// of every language the game has a catalogue for, in its own name, and "Automatic" (the
// system's language). A choice is kept in the platform settings and the screen is built again
// in the new language at once.
class LanguageMenu : public Component {
  public:
    Ref<GameObject> background;
    Ref<GameObject> panel;

    void Show();
    void Hide();
    // Keeps the choice ("" for the system's language) and rebuilds the screen in it.
    void Pick(const std::string& code);
    // Open, or closed this very frame (the back key that closed it is not the screen's too).
    bool Showing() const;

    // The button (top right of the screen) and the hidden panel, on the home screen's canvas;
    // the button joins the screen's keyboard menu.
    static LanguageMenu* Build(GameObject* canvas, KeyboardMenu* screenKeys);

    // Object names of texts that stay the same in every language (a language's own name).
    static constexpr const char* kOwnNamePrefix = "Language:";

  private:
    uint64_t closedAtFrame_ = ~uint64_t(0);
    bool picking_ = false;
};
