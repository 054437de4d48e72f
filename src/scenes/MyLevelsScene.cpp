// "My levels": the player's own levels with their stars and best scores, to play, edit or
// export, and a new one to make.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "data/MapData.h"
#include "data/OwnLevelPlay.h"
#include "data/OwnLevels.h"
#include "data/ProgressStore.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/GameLink.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"
#include "scenes/TextFill.h"

namespace {

constexpr Vector2 kTop{0.5f, 1.f};
constexpr int kPerPage = 6;

// Where exported levels go: a folder of the player's own, easy to find and to share from.
std::string ExportFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/Bubble Paws levels" : OwnLevels::Folder() + "/exported";
}

// The shelf's page in view, kept while the player goes to a game or the editor and back.
int page = 0;
// What the last import did, said on the rebuilt shelf.
std::string importNote;

class MyLevelsController : public Component {
  public:
    Ref<Text> status;

    void Play(const std::string& name) {
        Click();
        std::string why;
        std::optional<EditableLevel> level = OwnLevels::Load(name, why);
        if (!level) return Say(why);
        MapData record;
        record.LoadFromText(level->ToText(), name);
        GameLink::NextGame() =
            OwnLevelPlay::Start(record, {name, OwnLevels::Title(name), SceneNames::MyLevels});
        LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
    }
    void Edit(const std::string& name) {
        Click();
        std::string why;
        std::optional<EditableLevel> level = OwnLevels::Load(name, why);
        if (!level) return Say(why);
        LevelEditorSession::Open(*level, name, "", SceneNames::MyLevels);
        SceneManager::LoadScene(SceneNames::LevelEditor);
    }
    void Export(const std::string& name) {
        Click();
        std::error_code error;
        std::filesystem::create_directories(ExportFolder(), error);
        const std::string path = ExportFolder() + "/" + name + ".xml";
        std::string why;
        if (error || !OwnLevels::Export(name, path, why)) return Say(error ? error.message() : why);
        Say(FillIn(Tr("Written to {}"), path));
    }
    // Takes every level file of the export folder whose name is not on the shelf yet: the way
    // a level made elsewhere arrives (copied there, or shared by another player).
    void ImportFromFolder() {
        Click();
        int taken = 0, refused = 0;
        std::string firstReason;
        std::error_code error;
        const std::vector<std::string> shelf = OwnLevels::List();
        for (std::filesystem::directory_iterator it(ExportFolder(), error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::path& path = it->path();
            if (path.extension() != ".xml" || !it->is_regular_file(error)) continue;
            if (std::find(shelf.begin(), shelf.end(), OwnLevels::NameFrom(path.stem().string())) !=
                shelf.end())
                continue;
            std::string why;
            if (OwnLevels::Import(path.string(), why)) {
                ++taken;
            } else {
                if (refused++ == 0) firstReason = path.filename().string() + ": " + why;
            }
        }
        page = 0;
        SceneManager::LoadScene(SceneNames::MyLevels);
        importNote = refused
                         ? FillIn(Tr("{} refused"), std::to_string(refused)) + " (" + firstReason + ")"
                         : FillIn(Tr("{} levels taken from"), std::to_string(taken)) + " " + ExportFolder();
    }
    void New() {
        Click();
        LevelEditorSession::Open(EditableLevel(), "", "", SceneNames::MyLevels);
        SceneManager::LoadScene(SceneNames::LevelEditor);
    }
    void Turn(int by) {
        Click();
        page += by;
        SceneManager::LoadScene(SceneNames::MyLevels);
    }
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(SceneNames::HomeScene);
    }

  private:
    static void Click() {
        if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
    }
    void Say(const std::string& text) {
        if (Text* label = status.get()) label->text = text;
    }
};

void MakeRow(GameObject* canvas, MyLevelsController* shelf, const std::string& name, float y,
             KeyboardMenu* keys) {
    SceneKit::MakeImage(canvas, "Row", "", kTop, {0, y}, {1020, 220}, Color{0.16f, 0.09f, 0.3f, 0.45f})
        ->raycastTarget = false;
    SceneKit::MakeLabel(canvas, "Name", OwnLevels::Title(name), kTop, {-250, y + 50}, {480, 70}, 50,
                        SceneKit::kTitleColor, TextAnchor::MiddleLeft);
    GameObject* stars = SceneKit::MakeStarRow(canvas, "Stars", kTop, {-370, y - 45}, 70);
    SceneKit::SetStars(stars, ProgressStore::OwnLevelStars(name, ProgressStore::Read::Peek));
    SceneKit::MakeLabel(
        canvas, "Best",
        FillIn(Tr("Best {}"),
               std::to_string(ProgressStore::OwnLevelHighScore(name, ProgressStore::Read::Peek))),
        kTop, {-110, y - 45}, {260, 60}, 38, Color::FromRGB(0xffd9a0), TextAnchor::MiddleLeft);
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Play", Tr("Play"), kTop, {150, y + 40},
                                                    {220, 100}, SceneKit::kButtonGreen,
                                                    [shelf, name] { shelf->Play(name); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Edit", Tr("Edit"), kTop, {385, y + 40},
                                                    {220, 100}, SceneKit::kButtonBlue,
                                                    [shelf, name] { shelf->Edit(name); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Export", Tr("Export"), kTop, {270, y - 60},
                                                    {450, 80}, SceneKit::kButtonOrange,
                                                    [shelf, name] { shelf->Export(name); }));
}

}  // namespace

void BuildMyLevelsScene() {
    World::BuildScope scope;
    if (!AudioClipManager::instance) Instantiate(AudioClipManager::Template());
    SceneKit::MakeCamera(Color::FromRGB(SceneKit::kLoadingScreenRgb));
    GameObject* canvas = SceneKit::MakeCanvas("MyLevelsCanvas");
    SceneKit::MakeImage(canvas, "Background", "bg_menu", {0.5f, 0.5f}, {0, 0}, SceneKit::kReferenceScreen)
        ->raycastTarget = false;
    auto* shelf = GameObject::Create("MyLevels")->AddComponent<MyLevelsController>();
    SceneKit::MakeIconButton(
        canvas, "Back", "icon_back", kTop, {-440, -110}, 130,
        [] { SceneManager::LoadScene(SceneNames::HomeScene); }, SceneKit::kButtonOrange);
    SceneKit::MakeLabel(canvas, "Title", Tr("My levels"), kTop, {40, -110}, {800, 130}, 96);

    auto* keys = canvas->AddComponent<KeyboardMenu>();
    const std::vector<std::string> names = OwnLevels::List();
    const int pages = std::max(1, int((names.size() + kPerPage - 1) / kPerPage));
    page = std::clamp(page, 0, pages - 1);
    if (names.empty())
        SceneKit::MakeLabel(canvas, "Empty", Tr("No levels of your own yet: make one!"), kTop, {0, -700},
                            {1000, 100}, 48);
    for (int i = 0; i < kPerPage; ++i) {
        const size_t at = size_t(page * kPerPage + i);
        if (at < names.size()) MakeRow(canvas, shelf, names[at], -300 - i * 240.f, keys);
    }
    if (pages > 1) {
        Button* up = SceneKit::MakeButton(canvas, "PageUp", "\u25b2", kTop, {-300, -1815}, {170, 80},
                                          SceneKit::kButtonBlue, [shelf] { shelf->Turn(-1); });
        up->interactable = page > 0;
        Button* down = SceneKit::MakeButton(canvas, "PageDown", "\u25bc", kTop, {300, -1815}, {170, 80},
                                            SceneKit::kButtonBlue, [shelf] { shelf->Turn(1); });
        down->interactable = page + 1 < pages;
        SceneKit::MakeLabel(canvas, "Page", std::to_string(page + 1) + " / " + std::to_string(pages), kTop,
                            {0, -1815}, {300, 80}, 44);
    }
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "New", Tr("Make a new level"), kTop,
                                                    {-120, -1695}, {600, 120}, SceneKit::kButtonGreen,
                                                    [shelf] { shelf->New(); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Import", Tr("Import"), kTop, {420, -1695},
                                                    {200, 100}, SceneKit::kButtonOrange,
                                                    [shelf] { shelf->ImportFromFolder(); }));
    shelf->status = SceneKit::MakeLabel(canvas, "Status", importNote, kTop, {0, -1885}, {1040, 50}, 30);
    importNote.clear();
}
