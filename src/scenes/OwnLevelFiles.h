#pragma once
#include <functional>
#include <string>

// How the player's level files leave and arrive. The desktop shares them through a folder of the
// player's own; where there is none (the browser), the platform offers a download and a file
// picker instead, and My levels uses those.
namespace OwnLevelFiles {

struct Actions {
    std::function<void(const std::string& name)> exportLevel;
    std::function<void()> importLevel;
};
// Empty actions: the folder.
void Offer(Actions actions);
const Actions& Offered();

// A line for the player on My levels (a level taken or refused), shown as the shelf is built
// again now.
void Tell(const std::string& note);
// The line waiting for the shelf's next build, and taking it there.
std::string& Note();
std::string TakeNote();

}  // namespace OwnLevelFiles
