#include "scenes/GameLaunch.h"

#include <cstdio>

#include "platform/SceneManager.h"
#include "scenes/PlaceholderScene.h"

bool LaunchOptions::Validate() const {
    if (level && (*level < 1 || *level > 120)) {
        std::fprintf(stderr, "bubblepaws: --level must be between 1 and 120\n");
        return false;
    }
    if (level && endless) {
        std::fprintf(stderr, "bubblepaws: choose either --level or --endless\n");
        return false;
    }
    return true;
}

void RegisterGameScenes(const LaunchOptions&) { SceneManager::RegisterScene("Placeholder", BuildPlaceholderScene); }

std::string StartSceneName(const LaunchOptions&) { return "Placeholder"; }

bool AfterFrame(const LaunchOptions&) { return true; }

int FinishRun(const LaunchOptions&) { return 0; }
