/*
 * Keeps the platform's own export and import actions, if offered, and the one line waiting for My
 * levels, which Tell stores before it loads that scene.
 */
#include "scenes/OwnLevelFiles.h"

#include "platform/SceneManager.h"
#include "scenes/SceneNames.h"

namespace OwnLevelFiles {
namespace {
Actions offered;
std::string note;
}  // namespace

void Offer(Actions actions) { offered = std::move(actions); }
const Actions& Offered() { return offered; }

void Tell(const std::string& text) {
    note = text;
    SceneManager::LoadScene(SceneNames::MyLevels);
}

std::string& Note() { return note; }

std::string TakeNote() {
    std::string taken = std::move(note);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    note.clear();
    return taken;
}

}  // namespace OwnLevelFiles
