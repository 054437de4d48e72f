/*
 * Mirrors a label face onto its outline copies on every update, and skips the work while the
 * global draw-change count, the face and the number of copies all match the last run.
 */
#include "scenes/TextOutline.h"

#include "platform/DrawChanges.h"
#include "platform/Text.h"

void TextOutline::Sync() {
    const Text* source = face.get();
    if (!source) return;
    if (syncedAtChange_ == DrawChanges::count && syncedFace_ == source && syncedCopies_ == copies.size())
        return;
    for (auto& ref : copies) {
        Text* copy = ref.get();
        if (!copy) continue;
        if (copy->text != source->text) copy->text = source->text;
        copy->fontSize = source->fontSize;
        copy->alignment = source->alignment;
        copy->bold = source->bold;
        // Only the alpha follows the face; a copy keeps its own red, green and blue.
        copy->color = copy->color.get().WithAlpha(source->color.a);
    }
    syncedAtChange_ = DrawChanges::count;
    syncedFace_ = source;
    syncedCopies_ = copies.size();
}
