/*
 * Keeps one editor session for the whole program, so it outlasts any single scene. Current makes a
 * blank one on demand, while Open replaces it entirely, history and brush included.
 */
#include "scenes/LevelEditorSession.h"

#include "scenes/SceneNames.h"

namespace {
std::optional<LevelEditorSession> current;
}

// A standalone kind wins over mark and colour; an index outside the list falls back to those two.
int LevelEditorSession::BrushValue() const {
    const auto& standaloneValues = EditorBrush::StandaloneValues();
    if (standalone >= 0 && standalone < int(standaloneValues.size()))
        return standaloneValues[size_t(standalone)];
    return EditorBrush::ColourValue(mark, colour);
}

LevelEditorSession& LevelEditorSession::Current() {
    if (!current) {
        current.emplace();
        current->backScene = SceneNames::HomeScene;
    }
    return *current;
}

void LevelEditorSession::Open(EditableLevel level, std::string shelfName, std::string filePath,
                              std::string backScene) {
    current.emplace();
    current->level = std::move(level);
    current->shelfName = std::move(shelfName);
    current->filePath = std::move(filePath);
    current->backScene = std::move(backScene);
}
