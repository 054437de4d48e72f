#pragma once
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
};
