#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "core/EventLog.h"
#include "data/GameManager.h"
#include "data/GlobalData.h"
#include "data/MapData.h"
#include "data/PlayerPrefs.h"
#include "gameplay/GameplayController.h"
#include "platform/Camera.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "scenes/GameLink.h"
#include "scenes/GameSceneBuilder.h"

// The game scene on the headless loop, with a pointer driven from the test and level texts
// the test can write itself.
class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::width = 1080;
        Screen::height = 1920;
        World::Get().Reset();
        Input::Reset();
        char pattern[] = "/tmp/bp-game-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        Files::SetPersistentDataPath(dataDir_);
        Utilities::PlayerPrefs::ResetForTests();
        Random::InitState(11);
        GlobalData::LoadLevelData();
        GameLink::NextGame() = GameSession::Puzzle(1);
        EventLog::Open("");
        World::Get().SetInputHook([this] {
            auto now = std::move(input_);
            input_.clear();
            for (auto& event : now) event();
        });
    }

    void TearDown() override {
        World::Get().SetInputHook(nullptr);
        World::Get().Reset();
        Input::Reset();
        EventLog::Close();
        if (customLevels_) GlobalData::ClearLevelData();
        Utilities::PlayerPrefs::ResetForTests();
        Files::SetPersistentDataPath("");
        std::filesystem::remove_all(dataDir_);
    }

    // Replaces a level of the catalog with rows of cell values (kind * 10 + special).
    void InstallLevel(int level, const std::vector<std::string>& rows, int moves = 20,
                      std::array<int, 3> targets = {1000, 2000, 3000}) {
        std::string xml = "<Game><Row>" + std::to_string(rows.size()) + "</Row>";
        for (size_t r = 0; r < rows.size(); ++r)
            xml += "<Row" + std::to_string(r) + ">" + rows[r] + "</Row" + std::to_string(r) + ">";
        xml += "<Star1>" + std::to_string(targets[0]) + "</Star1><Star2>" + std::to_string(targets[1]) +
               "</Star2><Star3>" + std::to_string(targets[2]) + "</Star3><Move>" + std::to_string(moves) +
               "</Move></Game>";
        MapData data;
        ASSERT_TRUE(data.LoadFromText(xml, "test level"));
        GlobalData::PreloadedMapData[level] = data;
        customLevels_ = true;
    }

    // Starts the level in the mode the test asked for (puzzle unless it said otherwise).
    void StartLevel(int level) {
        GameLink::NextGame().level = level;
        BuildGameScene();
    }

    static void Frame() { World::Get().Frame(1.0f / 60); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Runs frames until the condition holds; false when it never did within the limit.
    static bool RunUntil(const std::function<bool()>& condition, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    static GameplayController* game() { return GameplayController::Instance; }
    static BubbleBoard* board() {
        return game() ? dynamic_cast<BubbleBoard*>(game()->_bubbleBoard.get()) : nullptr;
    }
    static GameManager* record() { return GameManager::currentInstance; }
    static float R() { return game()->playField.BUBBLE_RADIUS; }

    // Play has begun, a bullet is loaded and at rest, and the next shot may leave.
    static bool ReadyToShoot() {
        GameplayController* g = game();
        return g && g->gameStarted && g->_loadedBubble && !g->_loadedBubble->isMoving && g->_waitingBubble &&
               !g->_waitingBubble->isMoving && g->shootDelay <= 0;
    }

    static Vector2 ScreenOf(Vector3 world) { return Camera::main()->WorldToScreenPoint(world).xy(); }
    // Pointer events, delivered at the start of the next frame (which they then run).
    void Press(Vector3 world) {
        Vector2 p = ScreenOf(world);
        input_.push_back([p] { Input::MouseDown(0, p); });
        Frame();
    }
    void Drag(Vector3 world) {
        Vector2 p = ScreenOf(world);
        input_.push_back([p] { Input::MouseMove(p); });
        Frame();
    }
    void Release(Vector3 world) {
        Vector2 p = ScreenOf(world);
        input_.push_back([p] { Input::MouseUp(0, p); });
        Frame();
    }
    // Any input event, delivered at the start of the next frame.
    void TouchAt(std::function<void()> event) {
        input_.push_back(std::move(event));
        Frame();
    }
    void Tap(Vector3 world) {
        Press(world);
        Release(world);
    }

    // Puts a bullet in flight from a point with a velocity, as a throw would.
    static Bubble* Launch(Vector3 from, Vector2 velocity) {
        GameplayController* g = game();
        Bubble* shot = g->_loadedBubble.get();
        g->_loadedBubble.reset();
        shot->StopAllSequences();
        shot->transform().setPosition(from);
        shot->velocity = velocity;
        shot->isMoving = true;
        g->_flyingBubbles.emplace_back(shot);
        return shot;
    }

    static Vector3 Launcher() { return game()->LoadedPosition->transform().position(); }

  private:
    std::string dataDir_;
    std::vector<std::function<void()>> input_;
    bool customLevels_ = false;
};
