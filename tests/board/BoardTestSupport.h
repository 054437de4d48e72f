#pragma once
#include <string>

#include "board/Bubble.h"
#include "board/BubbleEffects.h"
#include "board/BubblePrefabManager.h"
#include "board/BubbleTemplates.h"
#include "platform/GameObject.h"
#include "platform/World.h"

// A fresh world with the scene's bubble catalog and effects, as the game scene sets them up.
struct BoardWorld {
    BubblePrefabManager* catalog = nullptr;

    BoardWorld() {
        World::Get().Reset();
        GameObject* holder = GameObject::Create("Catalog");
        {
            World::BuildScope scope;  // the catalog is filled before it wakes, as a scene would
            catalog = holder->AddComponent<BubblePrefabManager>();
            BubbleTemplates::FillCatalog(*catalog);
        }
        catalog->colorWarp = 5;  // (colour + 5) % 6 = colour - 1: colour n shows ColourBubble<n>
        BubbleTemplates::FillBubbleEffects();
    }
    ~BoardWorld() {
        World::Get().Reset();
        BubbleEffects::iceBreak = {};
        BubbleEffects::bubbleExplosion = {};
        BubbleEffects::bubbleBoom = {};
    }

    static void Frame() { World::Get().Frame(1.0f / 60); }

    // Active objects with this name anywhere in the world.
    static int CountActive(const std::string& name) {
        int n = 0;
        for (const auto& object : World::Get().objects())
            if (object->name == name && object->activeInHierarchy() && !object->isDestroying()) ++n;
        return n;
    }
};

inline std::string NameOf(const Ref<GameObject>& object) {
    return object ? object->name : std::string("(none)");
}
