// The player names their levels as they would: a new level asks its name at its first save (typed
// on a keyboard, or with the panel's own keys), My levels renames a level with its stars and
// deletes one only after asking.
#include <functional>

#include "GameSceneTestSupport.h"
#include "data/OwnLevels.h"
#include "data/ProgressStore.h"
#include "platform/Button.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "scenes/LevelEditorController.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelNamePanel.h"
#include "scenes/SceneNames.h"

namespace {

class OwnLevelNames : public GameScene {
  protected:
    void SetUp() override {
        GameScene::SetUp();
        RegisterLevelEditorScenes();
    }
    // What a keyboard feeds during the next frame.
    static void Keys(std::function<void()> feed) {
        World::Get().SetInputHook(std::move(feed));
        Frames(1);
        World::Get().SetInputHook(nullptr);
        Frames(1);
    }
    static void Press(const std::string& name) {
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<Button>()->Click();
        Frames(40);
    }
    static LevelNamePanel* Panel() {
        GameObject* canvas = GameObject::Find("NameCanvas");
        return canvas ? canvas->GetComponent<LevelNamePanel>() : nullptr;
    }
    static EditableLevel OneBubble() {
        EditableLevel level;
        level.Place(0, 5, 10);
        return level;
    }
};

TEST_F(OwnLevelNames, ANewLevelIsNamedAtItsFirstSaveByKeysOrOnScreenKeys) {
    std::string why;
    ASSERT_TRUE(OwnLevels::Save("taken", OneBubble(), why)) << why;
    LevelEditorSession::Open(OneBubble(), "", "", SceneNames::MyLevels);
    SceneManager::LoadSceneImmediately(SceneNames::LevelEditor);
    Frames(5);
    auto* editor = GameObject::Find("LevelEditor")->GetComponent<LevelEditorController>();
    editor->Save();
    Frames(40);
    LevelNamePanel* panel = Panel();
    ASSERT_TRUE(panel && panel->Showing());
    EXPECT_EQ(panel->name(), "level") << "a free name to start from";

    // Typed: the old name taken back, a space as '-', and Z (the editor's undo) only a letter.
    for (int i = 0; i < 5; ++i) Keys([] { Input::KeyDown(KeyCode::Backspace); });
    EXPECT_EQ(panel->name(), "");
    Keys([] { Input::TypeText("Taken"); });
    EXPECT_FALSE(panel->ok->interactable) << "another level's name in other capitals";
    Keys([] { Input::KeyDown(KeyCode::Space); });
    Keys([] {
        Input::TypeText("Zoo/..");
        Input::KeyDown(KeyCode::Z);
    });
    EXPECT_EQ(panel->name(), "Taken-Zoo") << "no character that could leave the folder";
    EXPECT_EQ(LevelEditorSession::Current().level.BubbleCount(), 1) << "Z typed a letter, it undid nothing";
    // The panel's own keys.
    Press("Key:space");
    Press("Key:2");
    Keys([] { Input::KeyDown(KeyCode::Return); });
    Frames(40);
    EXPECT_FALSE(panel->Showing());
    EXPECT_EQ(LevelEditorSession::Current().shelfName, "Taken-Zoo-2");
    EXPECT_TRUE(OwnLevels::Load("Taken-Zoo-2", why)) << why;

    // Escape closes the panel without a name and without leaving the editor.
    editor->Rename();
    Frames(40);
    Keys([] { Input::KeyDown(KeyCode::Escape); });
    Frames(40);
    EXPECT_FALSE(Panel()->Showing());
    EXPECT_NE(GameObject::Find("LevelEditor"), nullptr);
}

TEST_F(OwnLevelNames, MyLevelsRenamesWithTheStarsAndDeletesOnlyWhenAsked) {
    std::string why;
    ASSERT_TRUE(OwnLevels::Save("first", OneBubble(), why)) << why;
    ProgressStore::SetOwnLevelStars("first", 2);
    SceneManager::LoadSceneImmediately(SceneNames::MyLevels);
    Frames(5);
    Press("More");
    Press("Rename");
    ASSERT_TRUE(Panel() && Panel()->Showing());
    Keys([] { Input::KeyDown(KeyCode::Backspace); });
    Keys([] { Input::TypeText("s"); });
    Press("NameOk");
    Frames(5);
    EXPECT_EQ(OwnLevels::List(), std::vector<std::string>{"firss"});
    EXPECT_EQ(ProgressStore::OwnLevelStars("firss", ProgressStore::Read::Peek), 2);

    Press("More");
    Press("Delete");
    Press("ConfirmNo");
    EXPECT_EQ(OwnLevels::List(), std::vector<std::string>{"firss"}) << "kept when the player says so";
    Press("More");
    Press("Delete");
    Press("ConfirmYes");
    Frames(5);
    EXPECT_TRUE(OwnLevels::List().empty());
    EXPECT_EQ(ProgressStore::OwnLevelStars("firss", ProgressStore::Read::Peek), 0);
}

}  // namespace
