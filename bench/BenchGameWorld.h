#pragma once
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/GlobalData.h"
#include "data/PlayerPrefs.h"
#include "platform/Files.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/World.h"
#include "scenes/GameLink.h"

// A fresh game world for a benchmark: its own temporary data folder and an empty preference
// store, a 1080 x 1920 screen, a seeded generator and the level catalog; all undone at the end.
class BenchGameWorld {
  public:
    explicit BenchGameWorld(uint32_t seed) {
        char pattern[] = "/tmp/bp-bench-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder_ = pattern;
        Files::SetPersistentDataPath(folder_);
        Utilities::PlayerPrefs::ResetForTests();
        Screen::width = 1080;
        Screen::height = 1920;
        World::Get().Reset();
        Random::InitState(seed);
        GlobalData::LoadLevelData();
    }
    ~BenchGameWorld() {
        World::Get().Reset();
        Utilities::PlayerPrefs::ResetForTests();
        Files::SetPersistentDataPath("");
        GameLink::NextGame().mode = GlobalData::PUZZLE_MODE;
        if (!folder_.empty()) std::filesystem::remove_all(folder_);
    }
    BenchGameWorld(const BenchGameWorld&) = delete;
    BenchGameWorld& operator=(const BenchGameWorld&) = delete;

    // False when no temporary folder could be made (nothing else was set up then).
    bool ok() const { return !folder_.empty(); }

  private:
    std::string folder_;
};
