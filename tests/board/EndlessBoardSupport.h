#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "BoardTestSupport.h"
#include "board/BubbleBoardEndless.h"
#include "data/GameManager.h"
#include "gameplay/GameplayController.h"
#include "platform/Camera.h"
#include "platform/Random.h"

// An endless board made from the scene's template, with a camera, a game record and a gameplay
// controller that receives what the board hands over. Nothing is generated yet.
class EndlessBoardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Random::InitState(3);
        world.emplace();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->orthographicSize = 4;
        game = std::make_unique<GameManager>();
        game->EndlessTargetScore = GameRules::ENDLESS_STEP;
        controller = GameObject::Create("Gameplay")->AddComponent<GameplayController>();
        controller->session = GameSession::Endless();
        board = Instantiate(BubbleTemplates::EndlessBoard(BubbleTemplates::BubbleObject()))
                    ->GetComponent<BubbleBoardEndless>();
        board->session = controller->session;
        controller->_bubbleBoard = board;
    }
    void TearDown() override {
        world.reset();
        game.reset();
    }

    std::optional<BoardWorld> world;
    std::unique_ptr<GameManager> game;
    GameplayController* controller = nullptr;
    BubbleBoardEndless* board = nullptr;
};
