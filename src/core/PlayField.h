#pragma once

// The play field of one game in world units (y up): the walls a shot bounces off, the heights
// the board keeps its rows between, and the bubble size, which follows the screen's width. The
// game works it out when it starts (and again when the window changes shape) and hands it to
// the board; the aim guide and the bot read the game's or the board's.
struct PlayField {
    float LeftWall = -2.15f;
    float RightWall = 2.2f;
    float TopWall = 4.f;
    float BotWall = -4.f;
    float BotLimit = -0.2f;
    float TopLimit = 3.f;
    // BUBBLE_RADIUS is the grid spacing (a bubble's diameter, despite the name).
    float BUBBLE_RADIUS = 0.47f;
    float BUBBLE_COLLIDE_RADIUS = 0.365f;
    float BUBBLE_SCALE = 0.72f;

    // The field of a view halfWidth world units wide on each side of its centre: nine and a half
    // bubbles fit between the walls.
    static PlayField ForHalfWidth(float halfWidth);
};
