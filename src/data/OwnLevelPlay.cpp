/*
 * Starting a game copies the record into static storage that the session points at, so a second
 * start overwrites what an earlier session plays.
 */
#include "data/OwnLevelPlay.h"

GameSession OwnLevelPlay::Start(const MapData& record, Game game) {
    record_ = record;
    game_ = std::move(game);
    GameSession session = GameSession::Puzzle(LEVEL_NUMBER);
    session.record = &record_;
    return session;
}

const OwnLevelPlay::Game* OwnLevelPlay::Of(const GameSession& session) {
    if (!game_ || !session.puzzle() || session.level != LEVEL_NUMBER || session.record != &record_)
        return nullptr;
    return &*game_;
}
