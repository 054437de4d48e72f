#pragma once

// Size in pixels of the game's portrait viewport (inside any letterbox bars).
struct Screen {
    static inline int width = 540;
    static inline int height = 960;
    // Pixels of window just below the viewport kept for a bottom banner (0 when none). UI drawn
    // there has negative y; the game's own layout never reaches it.
    static inline int bottomBand = 0;
};
