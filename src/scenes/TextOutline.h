#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class Text;

// Keeps a label's outline copies (drawn under the face, slightly offset) in step with the face,
// so code that changes the face's text or size never leaves a stale outline behind.
class TextOutline : public Component {
  public:
    Ref<Text> face;
    std::vector<Ref<Text>> copies;

    // Copies the face's text, size, alignment and boldness into every outline copy.
    void Sync();
    void Update() override { Sync(); }

  private:
    // Nothing drawn changed since the last copy (the same face and copies): nothing to copy.
    uint64_t syncedAtChange_ = 0;
    const Text* syncedFace_ = nullptr;
    size_t syncedCopies_ = 0;
};
