/*
 * Finds the template that draws a given bubble kind, and that template's name. On waking, the
 * component makes itself the shared instance and draws one random rotation; template lookups apply
 * it to kinds 1-6 and 7-12 alike, while name lookups leave it out. The static calls go through the
 * shared instance and give null or no value while there is none.
 */
#include "board/BubblePrefabManager.h"

#include "platform/Random.h"

void BubblePrefabManager::Awake() {
    _instance = this;
    // With a rotation of 4, colour 3 shows template (3 + 4) % 6 = 1.
    colorWarp = Random::Range(0, 10);
}

void BubblePrefabManager::OnDestroy() {
    // A newer instance that has already taken over stays in place.
    if (_instance == this) _instance = nullptr;
}

const Prefab* BubblePrefabManager::GetBubbleWithID(int id, int) const {
    if (id >= 1 && id <= 6) return &NormalBubblePrefabs[size_t(WarpedColourIndex(id))];
    if (id >= 7 && id <= 12) return &SpecialBubblePrefabs[size_t(WarpedColourIndex(id - 6))];
    if (id == 13 || id == 14) return &LockersPrefabs[size_t(id - 13)];
    if (id == 15 || id == 16) return &MonsterPrefabs[size_t(id - 15)];
    if (id >= 21 && id <= 25) return &DragonBubblePrefabs[size_t(id - 21)];
    if (id >= 28 && id <= 30) return &SpecialPrefabs[size_t(id - 28)];
    switch (id) {
        case 18:
            return &BlackHolePrefab;
        case 19:
            return &TransarentPrefab;
        case 20:
            return &CoinPrefab;
        case 26:
            return &BombPrefab;
        case 27:
            return &RainbowPrefab;
        default:
            return nullptr;
    }
}

const Prefab* BubblePrefabManager::GetPrefab(int id, int unused) {
    return _instance ? _instance->GetBubbleWithID(id, unused) : nullptr;
}

std::string BubblePrefabManager::GetBubbleNameWithID(int id, int unused) const {
    if (id >= 1 && id <= 6) return NormalBubblePrefabs[size_t(id - 1)].name;
    if (id >= 7 && id <= 12) return SpecialBubblePrefabs[size_t(id - 7)].name;
    const Prefab* prefab = id == 17 ? nullptr : GetBubbleWithID(id, unused);
    // Kind 17 and unknown kinds get the first colour template's name.
    return prefab ? prefab->name : NormalBubblePrefabs[0].name;
}

std::optional<std::string> BubblePrefabManager::GetPrefabName(int id, int unused) {
    if (!_instance) return std::nullopt;
    return _instance->GetBubbleNameWithID(id, unused);
}
