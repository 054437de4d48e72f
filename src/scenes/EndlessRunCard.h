#pragma once
#include "platform/Component.h"
#include "platform/Object.h"

class GameObject;
class Text;

// The endless game-over card's record line: the endless best under the run's score, and a
// "New best" stamp when this run beat the best it started with. It notes that best as the run
// begins (the run stores its best as it goes, so the stored value alone cannot tell) and fills
// the line when the lose menu opens. Presentation only: the end of the game keeps the best.
class EndlessRunCard : public Component {
  public:
    Ref<GameObject> loseMenu;
    Ref<Text> bestLine;
    Ref<GameObject> newBestStamp;

    bool beaten() const { return beaten_; }
    int bestAtStart() const { return bestAtStart_; }

  protected:
    void Update() override;

  private:
    bool noted_ = false;
    bool filled_ = false;
    bool beaten_ = false;
    int bestAtStart_ = 0;
};
