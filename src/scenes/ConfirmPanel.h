#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Button;
class GameObject;
class Text;

// A question over the scene before something that cannot be taken back (a level deleted): the
// safe answer is the first button, the one Return and the back key give.
class ConfirmPanel : public Component {
  public:
    // The panel, hidden, on a canvas of its own over the scene's.
    static ConfirmPanel* Make();

    void Ask(const std::string& question, const std::string& yes, std::function<void()> onYes);
    void Close();
    // Open, or closed this very frame.
    bool Showing() const;
    void Yes();

    Ref<GameObject> background, panel;
    Ref<Text> question;
    Ref<Button> yes, no;

  private:
    std::function<void()> onYes_;
    uint64_t closedAtFrame_ = ~uint64_t(0);
};
