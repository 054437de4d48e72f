#pragma once
#include <vector>

#include "platform/MathTypes.h"

class BubbleBoard;

// A copy of the puzzle board as the player sees it, and the road of one shot over it, frame by
// frame as the game moves a shot: the step and the side-wall bounce, the contact box, the snap
// into a free cell with its back-track, and then what the landing would free, pop and drop.
// Grid arithmetic (cells, placement, neighbours) is the board's own.
class ShotSimulator {
  public:
    struct Piece {
        int id = 0, special = 0, frosted = 0;
        bool thunder = false;
        int x = 0, y = 0;        // grid cell
        Vector2 at;              // world centre
        std::vector<int> links;  // indices into pieces, in the board's link order
        bool gone = false;       // popped or fallen (or flown through) in this copy
    };

    struct Landing {
        enum class Kind { Attached, LeftField, Stuck };
        Kind kind = Kind::LeftField;
        int column = 0, row = 0;
        std::vector<int> passed;  // transparent and coin bubbles flown through
        int frames = 0;
        int bounces = 0;
    };

    struct Outcome {
        bool won = false;        // a dragon bubble freed, or the board emptied
        bool swallowed = false;  // a monster or black hole took the shot
        int lostShots = 0;       // shots a monster takes away
        int popped = 0, dropped = 0;
        int sameColourNeighbours = 0;
        int dragonDistance = -1;  // grid steps from the landing cell to the nearest dragon; -1 none
    };

    // Reads the board's bubbles and the play field as they are now.
    static ShotSimulator FromBoard(const BubbleBoard& board);

    // The shot's flight from `from` with a per-frame velocity, until it lands or leaves.
    Landing Fly(Vector3 from, Vector2 velocity) const;
    // What the landing of a bullet of `kind` sets off. With `after`, the board that is left
    // (scrolled to where it will come to rest) is written there.
    Outcome Resolve(const Landing& landing, int kind, ShotSimulator* after = nullptr) const;

    bool HasColour(int id) const;
    bool Empty() const;
    const std::vector<Piece>& pieces() const { return pieces_; }

  private:
    const BubbleBoard* board_ = nullptr;
    Vector3 origin_;  // world position of the board's root object
    float leftWall_ = 0, rightWall_ = 0, topWall_ = 0, botWall_ = 0;
    float radius_ = 0, collide_ = 0, reduceY_ = 0;
    std::vector<Piece> pieces_;  // in board-list order

    int SolidAt(int x, int y) const;
    int AnyAt(int x, int y) const;
    std::pair<int, int> CellAt(Vector3 world) const;
    void Connect(int from, std::vector<int>& container, std::vector<char>& seen, int times,
                 int condition) const;
    void ScrollToRest();
};
