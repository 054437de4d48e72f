#include "scenes/TextOutline.h"

#include "platform/Text.h"

void TextOutline::Sync() {
    const Text* source = face.get();
    if (!source) return;
    for (auto& ref : copies) {
        Text* copy = ref.get();
        if (!copy) continue;
        if (copy->text != source->text) copy->text = source->text;
        copy->fontSize = source->fontSize;
        copy->alignment = source->alignment;
        copy->bold = source->bold;
        copy->color = copy->color.get().WithAlpha(source->color.a);
    }
}
