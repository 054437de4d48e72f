#pragma once
#include <deque>
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;

class GameplayController;
class Image;
class Text;

// Short cards that introduce what a player meets for the first time: bank shots on the first
// levels (whose bounce guide is short), and each special kind when a level first holds it. A
// card names the kind, says what sets it off and shows the kind's own picture. It comes once per
// kind (remembered in the preference store), at most one a shot and never over a shot in flight,
// and goes with the next tap or key; it never holds play up, so that tap or key also plays.
class FirstTimeHints : public Component {
  public:
    struct Hint {
        std::string key;  // "HintSeen-" + key in the preference store
        std::string sprite, title, body;
        // Drawn under the picture when the kind's own sprite is an overlay (the thunder badge
        // alone reads as a faint ring): a bubble it sits on.
        std::string under = "";
    };

    Ref<GameplayController> game;
    Ref<GameObject> card;
    Ref<Image> picture;
    Ref<Image> pictureUnder;
    Ref<Text> title;
    Ref<Text> body;
    // Levels below this one draw the short bounce guide; they get the bank-shot card.
    int shortGuideBelowLevel = 0;

    // Builds the card on its own canvas and the component that runs it.
    static FirstTimeHints* Build(GameplayController* game, int shortGuideBelowLevel);
    // The card for a bubble kind and special code, or an empty key when it needs none.
    static Hint HintFor(int kind, int special);
    // The bank-shot card of the levels with the short guide.
    static Hint BankShotHint();

    const std::string& shownKey() const { return shown_; }

  protected:
    void Update() override;

  private:
    void Queue(const Hint& hint);
    void Show(const Hint& hint);
    void Hide();

    bool looked_ = false;
    bool awaitShot_ = false;
    bool hiddenWhilePaused_ = false;
    std::deque<Hint> queue_;
    std::string shown_;
};
