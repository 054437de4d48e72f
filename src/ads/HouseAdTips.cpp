/*
 * Supplies the local ad network with its house cards and the current place, both handed over by
 * AdsLaunch::Configure.
 */
#include "ads/HouseAdTips.h"

#include "gameplay/GameplayController.h"

// Worked out afresh on each call, since Configure passes the function itself; without a controller
// the result is the same empty string as in a game that is not endless.
std::string HouseAdPlaces::Now() {
    const GameplayController* game = GameplayController::Instance;
    return game && game->session.endless() ? kEndless : "";
}

// Only the first card carries the constant that Now() returns in endless play; the others leave
// that last field at its default.
std::vector<LocalAdsSdk::HouseAd> HouseAdTips() {
    return {
        {"Try Endless mode",
         "No last shot and no level list:\nnew rows keep pressing down,\nthe target grows every level\nand "
         "every third level\nbrings one more colour.",
         "Rows without end and a rising target", Color::FromRGB(0x5fc96b), HouseAdPlaces::kEndless},
        {"Coins buy help",
         "Open the shop during a game\nfor a wild bubble, a bomb,\na longer aim guide\nor five more shots.",
         "Wild, bomb, longer guide or five more shots", Color::FromRGB(0xffb347)},
        {"Every colour has a sign",
         "Leaf, moon, diamond and more:\neach bubble colour carries\nits own symbol, so you can\nmatch them "
         "without telling\nthe colours apart.",
         "Match by symbol as well as by colour", Color::FromRGB(0x7fb2ff)},
        {"Bank the bounce",
         "Aim at a side wall: the dotted\nguide shows where the shot\nbounces, to reach bubbles\nhidden "
         "behind others.",
         "The guide shows the bounce off the wall", Color::FromRGB(0xff7a9c)},
    };
}
