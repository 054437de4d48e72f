#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/IRenderDevice.h"
#include "platform/RectTransform.h"

class Component;
class GameObject;

// The frame's drawing, gathered from active renderers: world sprites and texts through the
// main camera sorted by sorting order then depth, then every canvas's UI in hierarchy order.
class RenderList {
  public:
    void Build();
    // include, when given, holds one flag per command: only flagged commands are played.
    void PlayOnto(IRenderDevice& device, const std::vector<char>* include = nullptr) const;

    size_t size() const { return order_.size(); }
    // A hash of everything the list would draw; equal signatures draw the same picture.
    uint64_t Signature() const;
    const DrawCommand& operator[](size_t i) const { return pool_[order_[i]]; }

  private:
    DrawCommand& Add();
    void CollectWorld();
    void CollectUi();

    std::vector<DrawCommand> pool_;  // reused frame to frame, so strings keep their storage
    // The world's sprite and text components on active objects, in world order, listed again only
    // when objects or components come, go or switch (most of the world is pooled and inactive).
    std::vector<std::pair<GameObject*, const Component*>> drawable_;
    uint64_t drawableStructure_ = 0;
    size_t used_ = 0;
    std::vector<size_t> order_;
};

// A hash of everything one command draws; equal hashes draw the same pixels.
uint64_t HashOf(const DrawCommand& command);

// Visits the UI of active canvases in drawing order (bottom first); clip is the scroll-view
// clipping in force (null when none). EventSystem uses the same walk to find the topmost element.
void ForEachUiElement(const std::function<void(GameObject*, const UiSpace&, const Rect* clip)>& visit);
