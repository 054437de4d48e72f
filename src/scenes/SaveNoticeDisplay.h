#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Object.h"

class Text;

// The one notice the player gets when their progress cannot be kept (a full disk, a read-only
// or missing data folder): a short banner at the top of every scene, shown once for a few
// seconds. The log says the rest.
class SaveNoticeDisplay : public Component {
  public:
    static constexpr float SHOWN_SECONDS = 6;

    void Update() override;

    // Made once, over every scene.
    static SaveNoticeDisplay* AddOverlay();
    // The notice broken into lines of at most `width` characters at blanks.
    static std::string Wrap(const std::string& text, size_t width);

    bool showing() const;
    const std::string& shownText() const;

  private:
    float left_ = 0;
    std::string shown_;
};
