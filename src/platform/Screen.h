#pragma once

// Size in pixels of the game's portrait viewport (inside any letterbox bars).
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
};
