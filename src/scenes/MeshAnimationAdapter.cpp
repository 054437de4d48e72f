/*
 * Writes the colour field to the text only when they differ.
 */
#include "scenes/MeshAnimationAdapter.h"

#include "platform/GameObject.h"
#include "platform/TextMesh.h"

void MeshAnimationAdapter::Start() {
    textMesh = GetComponent<TextMesh>();
    // Starting from the text's own colour keeps Update from painting it white.
    if (TextMesh* text = textMesh.get()) color = text->color;
}

void MeshAnimationAdapter::Update() {
    TextMesh* text = textMesh.get();
    if (text && !(text->color == color)) text->color = color;
}
