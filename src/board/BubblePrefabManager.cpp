/*
 * Turns a bubble's kind number into the template that shows it, or into that template's name. The
 * static lookups go through the one published instance, so they answer null or no name before
 * Awake and after OnDestroy. Templates of colours and spreading kinds are shifted by colorWarp,
 * drawn once in Awake; their names are not.
 */
#include "board/BubblePrefabManager.h"

#include "data/BubbleKinds.h"
#include "platform/Random.h"

void BubblePrefabManager::Awake() {
    _instance = this;
    colorWarp = Random::Range(0, 10);
}

void BubblePrefabManager::OnDestroy() {
    // A newer catalog may have published itself already and must stay.
    if (_instance == this) _instance = nullptr;
}

const Prefab* BubblePrefabManager::GetBubbleWithID(int id, int) const {
    // With colorWarp 4, colour 3 shows template (3 + 4) % 6 = 1.
    if (BubbleKinds::IsColour(id)) return &NormalBubblePrefabs[size_t(WarpedColourIndex(id))];
    // Subtracting 6 gives spreading kind 9 the same index as colour 3, so both rotate together.
    if (BubbleKinds::IsSpreading(id)) return &SpecialBubblePrefabs[size_t(WarpedColourIndex(id - 6))];
    if (BubbleKinds::IsLocker(id)) return &LockersPrefabs[size_t(id - 13)];
    if (BubbleKinds::IsMonster(id)) return &MonsterPrefabs[size_t(id - 15)];
    if (BubbleKinds::IsDragon(id)) return &DragonBubblePrefabs[size_t(id - 21)];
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
    if (BubbleKinds::IsColour(id)) return NormalBubblePrefabs[size_t(id - 1)].name;
    if (BubbleKinds::IsSpreading(id)) return SpecialBubblePrefabs[size_t(id - 7)].name;
    // Kinds without a template take the first colour's name.
    const Prefab* prefab = id == BubbleKinds::NO_BUBBLE ? nullptr : GetBubbleWithID(id, unused);
    return prefab ? prefab->name : NormalBubblePrefabs[0].name;
}

std::optional<std::string> BubblePrefabManager::GetPrefabName(int id, int unused) {
    if (!_instance) return std::nullopt;
    return _instance->GetBubbleNameWithID(id, unused);
}
