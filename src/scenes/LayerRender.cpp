/*
 * Copies sortingOrder once, so changing the field after Start has no effect; an object with
 * neither renderer is left alone.
 */
#include "scenes/LayerRender.h"

#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"

void LayerRender::Start() {
    if (auto* sprite = GetComponent<SpriteRenderer>())
        sprite->sortingOrder = sortingOrder;
    else if (auto* text = GetComponent<TextMesh>())
        text->sortingOrder = sortingOrder;
}
