/*
 * Scales the local x and y into the rectangle's anchoredPosition; without a RectTransform nothing
 * happens.
 */
#include "platform/RectFollowsTransform.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

void RectFollowsTransform::Sync() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    Vector3 local = transform().localPosition();
    rect->anchoredPosition = {local.x * unitsPerWorldUnit, local.y * unitsPerWorldUnit};
}
