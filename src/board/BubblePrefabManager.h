#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/MathTypes.h"
#include "platform/Prefab.h"

// The scene's catalog of visual templates by bubble kind, with the colour rotation that makes
// each scene show the six colour numbers with a different set of looks.
class BubblePrefabManager : public Component {
  public:
    static inline BubblePrefabManager* _instance = nullptr;

    std::array<Prefab, 6> NormalBubblePrefabs;
    std::array<Prefab, 6> SpecialBubblePrefabs;
    std::array<Prefab, 2> MonsterPrefabs;
    Prefab BlackHolePrefab;
    Prefab TransarentPrefab;
    Prefab CoinPrefab;
    std::array<Prefab, 2> LockersPrefabs;
    std::array<Prefab, 5> DragonBubblePrefabs;  // the bird is child 1 of the display object
    std::array<Prefab, 3> SpecialPrefabs;       // overlays 28, 29, 30
    Prefab BombPrefab;
    Prefab RainbowPrefab;
    Prefab starEffect;
    std::array<Prefab, 5> fallingLeaves;
    Prefab cure;
    Prefab ThunderEffectPrefab;
    Prefab RocketFirePrefab;
    // What the scene shows where a freed bird flew off (the rescued squirrel); may be empty.
    std::function<void(Vector3)> birdReleased;
    int colorWarp = 0;

    // The template of a kind, or null (17 and unknown kinds). The second argument is unused.
    const Prefab* GetBubbleWithID(int id, int unused = 0) const;
    static const Prefab* GetPrefab(int id, int unused = 0);
    // The name of a kind's template, without the colour rotation.
    std::string GetBubbleNameWithID(int id, int unused = 0) const;
    static std::optional<std::string> GetPrefabName(int id, int unused = 0);

    // The colour template index shown for colour 1-6 in this scene.
    int WarpedColourIndex(int colour) const { return (colour + colorWarp) % 6; }

  protected:
    void Awake() override;
    void OnDestroy() override;
};
