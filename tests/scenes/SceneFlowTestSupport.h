/*
 * Gives tests that walk through the game's scenes a known start: a phone-shaped screen, emptied
 * world and input, fixed random seed, and saves in a temporary folder of their own. SetUp
 * registers the scenes but loads none, so a test calls Open first, then drives the ui member and
 * waits with ReachScene. TearDown undoes the shared state so that nothing reaches the next test.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "UiTestSupport.h"
#include "core/EventLog.h"
#include "data/PlayerPrefs.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "scenes/GameLaunch.h"
#include "scenes/GameLink.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneNames.h"

// Every scene of the game registered as the app registers them, a fresh data folder, and a
// driver for pointer and key input; scenes are changed only by what the player does.
class SceneFlow : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        World::Get().Reset();
        Input::Reset();
        Device::ResetQuit();
        // mkdtemp writes the final name over the X's, so this must be a writable array. The prefs
        // are reset after the path is set, so that later reads come from the new folder.
        char pattern[] = "/tmp/bp-flow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir_ = pattern;
        Files::SetPersistentDataPath(dataDir_);
        Utilities::PlayerPrefs::ResetForTests();
        PlatformPrefs::ResetForTests();
        Random::InitState(5);
        EventLog::Open("");
        LoadingSceneController::Next().scene = SceneNames::HomeScene;
        GameLink::NextGame() = GameSession::Puzzle(1);
        LoadingSceneController::Next().graphic = true;
        RegisterGameScenes(LaunchOptions{});
        ui.Install();
    }
    void TearDown() override {
        UiDriver::Uninstall();
        World::Get().Reset();
        Input::Reset();
        Device::ResetQuit();
        EventLog::Close();
        Utilities::PlayerPrefs::ResetForTests();
        PlatformPrefs::ResetForTests();
        Files::SetPersistentDataPath("");
        // The folder goes last, once the world is empty and the prefs and log have let go of it.
        std::filesystem::remove_all(dataDir_);
    }

    static const std::string& Scene() { return SceneManager::ActiveSceneName(); }
    static void Open(const std::string& name) {
        SceneManager::LoadSceneImmediately(name);
        UiDriver::Frame();
    }
    // False means the scene was not active within maxFrames, so callers should assert on the
    // result.
    static bool ReachScene(const std::string& name, int maxFrames = 600) {
        return UiDriver::RunUntil([&] { return Scene() == name; }, maxFrames);
    }
    // The active object of that name, or null.
    static GameObject* Named(const std::string& name) { return GameObject::Find(name); }

    UiDriver ui;
    std::string dataDir_;
};
