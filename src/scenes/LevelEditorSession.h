#pragma once
#include <optional>
#include <string>

#include "data/EditableLevel.h"
#include "data/LevelVerdict.h"
#include "scenes/EditorBubbleArt.h"

// What the editor is working on, kept from one editor scene to the next (a test play leaves the
// scene and comes back to the same level, with its history, its brush and where it was scrolled).
struct LevelEditorSession {
    EditableLevel level;
    // Where a save goes: a file named on the command line, else the shelf under this name.
    std::string filePath;
    std::string shelfName;
    // The scene "Back" leads to.
    std::string backScene;
    bool changedSinceSave = false;

    int colour = 1;
    // A colour mark, or (when standalone >= 0) one of EditorBrush::StandaloneValues.
    EditorBrush::Mark mark = EditorBrush::Mark::Plain;
    int standalone = -1;
    enum class Tool { Place, Erase, FillRow } tool = Tool::Place;
    int page = 0;                         // the drawer's page in view
    int firstRow = 0;                     // the top row in view
    int cursorRow = 0, cursorColumn = 5;  // the keyboard's cell
    std::optional<LevelVerdict::Verdict> verdict;

    int BrushValue() const;

    // The session the next editor scene opens (made empty on first use).
    static LevelEditorSession& Current();
    // Starts a new session on a level.
    static void Open(EditableLevel level, std::string shelfName, std::string filePath, std::string backScene);
};
