/*
 * Checks how bubble kinds map to prefabs, names and sprites through managers that are reached by
 * static calls. The fixture names each prefab after its slot, so a returned name tells which slot
 * was picked. The static calls need a living manager object, so SetUp resets the world and creates
 * one before any lookup. Prefab lookups depend on colorWarp, which is drawn at random on creation,
 * so tests with fixed results set it first.
 */
#include "board/BubblePrefabManager.h"

#include <gtest/gtest.h>

#include "board/SpriteManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/World.h"

namespace {

// A catalog whose templates are named after their field and index, so a lookup shows its slot.
class CatalogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        catalog = GameObject::Create("Catalog")->AddComponent<BubblePrefabManager>();
        auto name = [](std::array<Prefab, 6>& a, const std::string& field) {
            for (size_t i = 0; i < a.size(); ++i) a[i].name = field + std::to_string(i);
        };
        name(catalog->NormalBubblePrefabs, "Normal");
        name(catalog->SpecialBubblePrefabs, "Special");
        for (size_t i = 0; i < 2; ++i) {
            catalog->LockersPrefabs[i].name = "Locker" + std::to_string(i);
            catalog->MonsterPrefabs[i].name = "Monster" + std::to_string(i);
        }
        for (size_t i = 0; i < 5; ++i) catalog->DragonBubblePrefabs[i].name = "Dragon" + std::to_string(i);
        for (size_t i = 0; i < 3; ++i) catalog->SpecialPrefabs[i].name = "Overlay" + std::to_string(i);
        catalog->BlackHolePrefab.name = "BlackHole";
        catalog->TransarentPrefab.name = "Transparent";
        catalog->CoinPrefab.name = "Coin";
        catalog->BombPrefab.name = "Bomb";
        catalog->RainbowPrefab.name = "Rainbow";
    }
    void TearDown() override { World::Get().Reset(); }

    static std::string Lookup(int id) {
        const Prefab* p = BubblePrefabManager::GetPrefab(id);
        return p ? p->name : "(none)";
    }

    BubblePrefabManager* catalog = nullptr;
};

TEST_F(CatalogTest, KindTableThroughTheColourRotation) {
    // The results fit slot (id + colorWarp) % 6 in the normal and special arrays: kind 3 gives 7 %
    // 6 = 1, and kind 9 gives 13 % 6 = 1. The other kinds are not rotated.
    catalog->colorWarp = 4;
    const std::vector<std::pair<int, std::string>> table = {
        {1, "Normal5"},   {3, "Normal1"},    {6, "Normal4"},      {7, "Special5"},  {9, "Special1"},
        {12, "Special4"}, {13, "Locker0"},   {14, "Locker1"},     {15, "Monster0"}, {16, "Monster1"},
        {17, "(none)"},   {18, "BlackHole"}, {19, "Transparent"}, {20, "Coin"},     {21, "Dragon0"},
        {25, "Dragon4"},  {26, "Bomb"},      {27, "Rainbow"},     {28, "Overlay0"}, {29, "Overlay1"},
        {30, "Overlay2"}, {0, "(none)"},     {-3, "(none)"},      {31, "(none)"},
    };
    for (const auto& [id, expected] : table) EXPECT_EQ(Lookup(id), expected) << id;
}

TEST_F(CatalogTest, NamesIgnoreTheRotation) {
    catalog->colorWarp = 4;
    // The slot here is the kind minus the first kind of its group: 9 - 7 = 2 and 22 - 21 = 1.
    EXPECT_EQ(catalog->GetBubbleNameWithID(3), "Normal2");
    EXPECT_EQ(catalog->GetBubbleNameWithID(9), "Special2");
    EXPECT_EQ(catalog->GetBubbleNameWithID(22), "Dragon1");
    // Kinds with no prefab fall back to the first normal name, unlike GetPrefab, which returns
    // null for 17.
    EXPECT_EQ(BubblePrefabManager::GetPrefabName(17), "Normal0");
    EXPECT_EQ(BubblePrefabManager::GetPrefabName(99), "Normal0");
}

TEST_F(CatalogTest, RotationIsDrawnOnWakeAndTheCatalogLeavesWithItsObject) {
    // With a fixed seed the run repeats exactly; 200 draws miss a given value with a chance of
    // only 0.9^200, about 7 in 10 billion.
    Random::InitState(7);
    std::vector<bool> seen(10, false);
    for (int i = 0; i < 200; ++i) {
        auto* other = GameObject::Create("Other")->AddComponent<BubblePrefabManager>();
        // The range checks are fatal because the value is used as an index into seen below.
        ASSERT_GE(other->colorWarp, 0);
        ASSERT_LE(other->colorWarp, 9);
        seen[size_t(other->colorWarp)] = true;
        EXPECT_EQ(BubblePrefabManager::_instance, other);
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 10);

    // The earlier catalogs still exist, yet none of them takes over when the newest one goes. The
    // frame lets the destruction take effect.
    Destroy(BubblePrefabManager::_instance->gameObject());
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(BubblePrefabManager::_instance, nullptr);
    EXPECT_EQ(BubblePrefabManager::GetPrefab(1), nullptr);
    EXPECT_EQ(BubblePrefabManager::GetPrefabName(1), std::nullopt);
}

TEST(SpriteManager, LookupsAndNoCatalog) {
    World::Get().Reset();
    EXPECT_EQ(SpriteManager::GetSprite(1), nullptr);
    auto* sprites = GameObject::Create("Sprites")->AddComponent<SpriteManager>();
    for (size_t i = 0; i < sprites->BubbleSprites.size(); ++i)
        sprites->BubbleSprites[i] = Sprite::Named("s" + std::to_string(i));
    const std::vector<std::pair<int, std::string>> table = {
        {1, "s0"}, {6, "s5"}, {12, "s11"}, {14, "s13"}, {19, "s14"}, {20, "s15"}, {26, "s16"},
        {15, ""},  {17, ""},  {21, ""},    {27, ""},    {0, ""},     {31, ""},
    };
    for (const auto& [id, expected] : table) {
        const Sprite* s = SpriteManager::GetSprite(id);
        // An empty string stands for null here, since every slot was given a name.
        EXPECT_EQ(s ? s->name : "", expected) << id;
    }
    World::Get().Reset();
    EXPECT_EQ(SpriteManager::GetSprite(1), nullptr);
}

}  // namespace
