// "My levels": the player's own levels with their stars and best scores, to play, edit, rename,
// export or delete, and a new one to make.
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
#include "platform/Time.h"
#include "platform/Translate.h"
#include "platform/World.h"
#include "scenes/AudioClipManager.h"
#include "scenes/ConfirmPanel.h"
#include "scenes/GameLink.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/LevelEditorLaunch.h"
#include "scenes/LevelEditorSession.h"
#include "scenes/LevelNamePanel.h"
#include "scenes/LoadingSceneController.h"
#include "scenes/OwnLevelFiles.h"
#include "scenes/SceneKit.h"
#include "scenes/SceneNames.h"
#include "scenes/SoundGame.h"
#include "scenes/TextFill.h"

namespace {

// Anchor at the middle of the canvas's top edge. Positions given with it count downwards as
// negative y, so -300 lies 300 units below the top.
constexpr Vector2 kTop{0.5f, 1.f};
// Tied to the layout in BuildMyLevelsScene: a seventh row would land at -300 - 6 * 212 = -1572, on
// top of the New and Import buttons at -1565.
constexpr int kPerPage = 6;

// Where exported levels go: a folder of the player's own, easy to find and to share from.
std::string ExportFolder() {
    // An unset and an empty HOME are treated alike: both fall back to a folder inside the shelf's
    // own one. The result has no slash at its end, so callers add one before a file name.
    const char* home = std::getenv("HOME");
    return home && *home ? std::string(home) + "/Bubble Paws levels" : OwnLevels::Folder() + "/exported";
}

// The shelf's page in view, kept while the player goes to a game or the editor and back.
int page = 0;

// Carries out what the shelf's buttons ask for. It keeps no list of levels: an action that changes
// the shelf or its page loads the My levels scene again, and the builder reads the levels afresh.
// Results that must outlive that reload go through OwnLevelFiles::Note(), while those that leave
// the scene standing go straight to the status label with Say.
class MyLevelsController : public Component {
  public:
    // The line at the bottom of the screen. It starts with the note left by the previous build,
    // and Say overwrites it.
    Ref<Text> status;
    Ref<LevelNamePanel> names;
    Ref<ConfirmPanel> confirm;
    // The panel of what else can be done with one level.
    Ref<GameObject> moreBackground, morePanel;
    Ref<Text> moreTitle;
    // The level the More panel acts on, by its name rather than its title. More sets it, and
    // closing the panel leaves it in place, so Export can still read it after CloseMore.
    std::string chosen;

    // Loads the level again from its name at the press. A level that does not load leaves the
    // player on the shelf with the reason in the status line.
    void Play(const std::string& name) {
        Click();
        std::string why;
        std::optional<EditableLevel> level = OwnLevels::Load(name, why);
        if (!level) return Say(why);
        // MapData reads a level from text, so the loaded level is written back to its text form
        // and parsed from there.
        MapData record;
        record.LoadFromText(level->ToText(), name);
        // The next game has to be set before the load is asked for, since that is where the game
        // is handed over between the scenes.
        GameLink::NextGame() =
            OwnLevelPlay::Start(record, {name, OwnLevels::Title(name), SceneNames::MyLevels});
        LoadingSceneController::AsyncLoadScene(SceneNames::GameSceneHybrid, true);
    }
    void Edit(const std::string& name) {
        Click();
        std::string why;
        std::optional<EditableLevel> level = OwnLevels::Load(name, why);
        if (!level) return Say(why);
        // The session is opened under the level's own name, where New passes an empty one, and
        // before the editor scene is loaded.
        LevelEditorSession::Open(*level, name, "", SceneNames::MyLevels);
        SceneManager::LoadScene(SceneNames::LevelEditor);
    }
    // Writes the level as name.xml into the export folder and reports in place, without a reload,
    // because the shelf itself does not change.
    void Export(const std::string& name) {
        Click();
        // A platform action replaces the folder route entirely, and nothing below runs. The
        // reference avoids copying the stored function.
        if (const auto& offered = OwnLevelFiles::Offered().exportLevel) return offered(name);
        std::error_code error;
        // A folder that already exists is no error here. A real failure is kept in `error` and
        // reported below.
        std::filesystem::create_directories(ExportFolder(), error);
        const std::string path = ExportFolder() + "/" + name + ".xml";
        std::string why;
        // The folder's error is tested first, so no file is written after a failure there, and the
        // message comes from whichever step failed.
        if (error || !OwnLevels::Export(name, path, why)) return Say(error ? error.message() : why);
        Say(FillIn(Tr("Written to {}"), path));
    }
    // Takes every level file of the export folder whose name is not on the shelf yet: the way
    // a level made elsewhere arrives (copied there, or shared by another player).
    void ImportFromFolder() {
        Click();
        if (const auto& offered = OwnLevelFiles::Offered().importLevel) return offered();
        int taken = 0, refused = 0;
        std::string firstReason;
        std::error_code error;
        // Read once, before the loop, so the names are compared with the shelf as it stood when
        // the import began.
        const std::vector<std::string> shelf = OwnLevels::List();
        // The error code form of the iterator does not throw. With no export folder it sets
        // `error`, the loop body never runs, and the note tells of 0 levels taken.
        for (std::filesystem::directory_iterator it(ExportFolder(), error), end; !error && it != end;
             it.increment(error)) {
            const std::filesystem::path& path = it->path();
            if (path.extension() != ".xml" || !it->is_regular_file(error)) continue;
            // The comparison is by the name made from the file name, not by content: an edited
            // file whose level is still on the shelf is skipped, and counts neither as taken nor
            // as refused.
            if (std::find(shelf.begin(), shelf.end(), OwnLevels::NameFrom(path.stem().string())) !=
                shelf.end())
                continue;
            std::string why;
            if (OwnLevels::Import(path.string(), why)) {
                ++taken;
            } else {
                // Only the first refusal is explained, to keep the note to one line; the others
                // are just counted. With any refusal, the note leaves out how many levels were
                // taken.
                if (refused++ == 0) firstReason = path.filename().string() + ": " + why;
            }
        }
        // Back to the first page, whichever one the player was on, before the scene is built
        // again.
        page = 0;
        SceneManager::LoadScene(SceneNames::MyLevels);
        OwnLevelFiles::Note() =
            refused ? FillIn(Tr("{} refused"), std::to_string(refused)) + " (" + firstReason + ")"
                    : FillIn(Tr("{} levels taken from"), std::to_string(taken)) + " " + ExportFolder();
    }
    // Opens the panel of further actions for one level. The name and title are set before the
    // panel grows, so it never appears with the previous level's title.
    void More(const std::string& name) {
        Click();
        chosen = name;
        if (Text* title = moreTitle.get()) title->text = OwnLevels::Title(name);
        GameObject* panel = morePanel.get();
        // A panel that is still active, even one shrinking away, is not grown a second time.
        if (!panel || panel->activeSelf()) return;
        if (GameObject* dim = moreBackground.get()) dim->SetActive(true);
        SceneKit::Grow(panel);
    }
    // CloseModal returns false when the panel is not active, so the frame is marked only when
    // there was a panel to close. Update uses the mark to ignore the back key in that frame.
    void CloseMore() {
        if (SceneKit::CloseModal(morePanel.get(), moreBackground.get())) closedAtFrame_ = Time::frameCount;
    }
    void Rename() {
        Click();
        // A copy, because `chosen` can change while the name panel is open; the callback below
        // works on the level picked here.
        const std::string from = chosen;
        CloseMore();
        LevelNamePanel* panel = names.get();
        if (!panel) return;
        // The callback leaves its result in the note, success or failure, and loads the scene in
        // both cases, so the shelf is read again and shows the message.
        panel->Open(Tr("Rename your level"), from, from, [from](const std::string& to) {
            std::string why;
            OwnLevelFiles::Note() = OwnLevels::Rename(from, to, why)
                                        ? FillIn(Tr("Renamed to {}"), OwnLevels::Title(to))
                                        : FillIn(Tr("Not renamed: {}"), why);
            SceneManager::LoadScene(SceneNames::MyLevels);
        });
    }
    void Delete() {
        Click();
        // Copied for the same reason as in Rename: the question on screen and the level removed
        // must be the same one, however long the player takes to answer.
        const std::string name = chosen;
        CloseMore();
        ConfirmPanel* ask = confirm.get();
        if (!ask) return;
        ask->Ask(FillIn(Tr("Delete \"{}\"? Its stars and best score go with it."), OwnLevels::Title(name)),
                 Tr("Delete"), [name] {
                     OwnLevelFiles::Note() = OwnLevels::Remove(name)
                                                 ? FillIn(Tr("Deleted {}"), OwnLevels::Title(name))
                                                 : FillIn(Tr("Could not delete {}"), OwnLevels::Title(name));
                     SceneManager::LoadScene(SceneNames::MyLevels);
                 });
    }
    // An empty level under an empty name opens in the editor, so nothing appears on the shelf from
    // this press alone.
    void New() {
        Click();
        LevelEditorSession::Open(EditableLevel(), "", "", SceneNames::MyLevels);
        SceneManager::LoadScene(SceneNames::LevelEditor);
    }
    // Moves the page by -1 or 1 and rebuilds the scene. There is no range check here: the builder
    // clamps `page`, and it disables the button that would lead past either end.
    void Turn(int by) {
        Click();
        page += by;
        SceneManager::LoadScene(SceneNames::MyLevels);
    }
    void Update() override {
        // The back key closes a panel first; the one that closed one is not the screen's too.
        const bool panelOpen = (names.get() && names->Showing()) || (confirm.get() && confirm->Showing()) ||
                               (morePanel.get() && morePanel->activeSelf()) ||
                               closedAtFrame_ == Time::frameCount;
        if (!panelOpen && Input::GetKeyDown(KeyCode::Escape)) SceneManager::LoadScene(SceneNames::HomeScene);
    }

  private:
    static void Click() {
        if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
    }
    // Replaces the status line at once. The text is lost when the scene is built again, so actions
    // that reload use the note instead.
    void Say(const std::string& text) {
        if (Text* label = status.get()) label->text = text;
    }
    // The largest value stands for no panel closed yet. Zero would not do, as it could match a
    // real frame count.
    uint64_t closedAtFrame_ = ~uint64_t(0);
};

// A row of the shelf: the level's name, stars and best, and its buttons at a thumb's size.
void MakeRow(GameObject* canvas, MyLevelsController* shelf, const std::string& name, float y,
             KeyboardMenu* keys) {
    SceneKit::MakeImage(canvas, "Row", "", kTop, {0, y}, {1000, 195}, Color{0.16f, 0.09f, 0.3f, 0.45f})
        ->raycastTarget = false;
    // Laid out around the row's middle y: the name sits 40 above it, the stars and the best score
    // 45 below, and the three buttons are centred on it.
    SceneKit::MakeLabel(canvas, "Name", OwnLevels::Title(name), kTop, {-290, y + 40}, {400, 70}, 46,
                        SceneKit::kTitleColor, TextAnchor::MiddleLeft);
    GameObject* stars = SceneKit::MakeStarRow(canvas, "Stars", kTop, {-420, y - 45}, 60);
    SceneKit::SetStars(stars, ProgressStore::OwnLevelStars(name, ProgressStore::Read::Peek));
    SceneKit::MakeLabel(
        canvas, "Best",
        FillIn(Tr("Best {}"),
               std::to_string(ProgressStore::OwnLevelHighScore(name, ProgressStore::Read::Peek))),
        kTop, {-200, y - 45}, {220, 60}, 34, Color::FromRGB(0xffd9a0), TextAnchor::MiddleLeft);
    // The lambdas hold `name` by value: the reference points into the builder's local list, which
    // is gone by the time a button is pressed.
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Play", Tr("Play"), kTop, {-5, y}, {180, 160},
                                                    SceneKit::kButtonGreen,
                                                    [shelf, name] { shelf->Play(name); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Edit", Tr("Edit"), kTop, {190, y}, {180, 160},
                                                    SceneKit::kButtonBlue,
                                                    [shelf, name] { shelf->Edit(name); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "More", "\u2026", kTop, {385, y}, {180, 160},
                                                    SceneKit::kButtonOrange,
                                                    [shelf, name] { shelf->More(name); }));
}

// What else can be done with one level: rename, export, delete.
void MakeMorePanel(GameObject* canvas, MyLevelsController* shelf) {
    // Made before the panel so that it lies under it, yet over the shelf, whose buttons it keeps
    // from being pressed while the panel is open.
    shelf->moreBackground = SceneKit::MakeDimmer(canvas, "MoreBackground");
    GameObject* panel = SceneKit::MakePanel(canvas, "MorePanel", {900, 1040}, "");
    shelf->morePanel = panel;
    // The panel is made without a title of its own, and this label stays empty until More writes
    // the chosen level's title into it.
    shelf->moreTitle = SceneKit::MakeLabel(panel, "Title", "", {0.5f, 0.5f}, {0, 400}, {800, 110}, 70);
    auto* keys = panel->AddComponent<KeyboardMenu>();
    // The panel has its own keyboard menu, separate from the shelf's. Its back action goes through
    // CloseMore, so the frame gets marked for Update.
    keys->onBack = [shelf] { shelf->CloseMore(); };
    struct Entry {
        const char* name;
        std::string label;
        Color color;
        std::function<void()> act;
    };
    const Entry entries[] = {
        {"Rename", Tr("Rename"), SceneKit::kButtonBlue, [shelf] { shelf->Rename(); }},
        {"Export", Tr("Export"), SceneKit::kButtonBlue,
         [shelf] {
             // Closed first, so that the status line with the result is not left under the dimmer.
             // `chosen` is still valid afterwards.
             shelf->CloseMore();
             shelf->Export(shelf->chosen);
         }},
        {"Delete", Tr("Delete"), SceneKit::kButtonOrange, [shelf] { shelf->Delete(); }},
        {"CloseMore", Tr("Close"), SceneKit::kButtonGreen, [shelf] { shelf->CloseMore(); }},
    };
    // The buttons run down from here in steps of 185: 220, 35, -150 and -335. With a height of 150
    // that leaves 35 between neighbours.
    float y = 220;
    for (const Entry& entry : entries) {
        keys->buttons.emplace_back(SceneKit::MakeButton(panel, entry.name, entry.label, {0.5f, 0.5f}, {0, y},
                                                        {700, 150}, entry.color, entry.act));
        y -= 185;
    }
}

}  // namespace

// Builds the shelf from what is stored now, which is why the actions above can simply load this
// scene again after a change. The order of creation matters: the background comes first and the
// panel with its dimmer after the shelf's buttons, since later objects are drawn over earlier
// ones.
void BuildMyLevelsScene() {
    World::BuildScope scope;
    // Only when there is none yet, so coming back to this scene does not add a second one.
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
    // Rounds up: 12 levels give 17 / 6 = 2 pages and 13 give 18 / 6 = 3. An empty shelf gives 5 /
    // 6 = 0, which is raised to 1 so that the clamp below has a valid range.
    const int pages = std::max(1, int((names.size() + kPerPage - 1) / kPerPage));
    // The kept page can be past the end by now, for instance after the only level of the last page
    // was deleted; the player then lands on the new last page.
    page = std::clamp(page, 0, pages - 1);
    if (names.empty())
        SceneKit::MakeLabel(canvas, "Empty", Tr("No levels of your own yet: make one!"), kTop, {0, -700},
                            {1000, 100}, 48);
    for (int i = 0; i < kPerPage; ++i) {
        // Index into the whole list: on page 2, counted from 0, the rows show levels 12 to 17. A
        // last page that is not full leaves its remaining places empty.
        const size_t at = size_t(page * kPerPage + i);
        if (at < names.size()) MakeRow(canvas, shelf, names[at], -300 - i * 212.f, keys);
    }
    if (pages > 1) {
        Button* up = SceneKit::MakeButton(canvas, "PageUp", "\u25b2", kTop, {-300, -1735}, {170, 150},
                                          SceneKit::kButtonBlue, [shelf] { shelf->Turn(-1); });
        // Both buttons stay visible at the ends and just stop reacting, so the row does not shift
        // from page to page.
        up->interactable = page > 0;
        Button* down = SceneKit::MakeButton(canvas, "PageDown", "\u25bc", kTop, {300, -1735}, {170, 150},
                                            SceneKit::kButtonBlue, [shelf] { shelf->Turn(1); });
        down->interactable = page + 1 < pages;
        SceneKit::MakeLabel(canvas, "Page", std::to_string(page + 1) + " / " + std::to_string(pages), kTop,
                            {0, -1735}, {300, 80}, 44);
    }
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "New", Tr("Make a new level"), kTop,
                                                    {-150, -1565}, {600, 150}, SceneKit::kButtonGreen,
                                                    [shelf] { shelf->New(); }));
    keys->buttons.emplace_back(SceneKit::MakeButton(canvas, "Import", Tr("Import"), kTop, {370, -1565},
                                                    {220, 150}, SceneKit::kButtonOrange,
                                                    [shelf] { shelf->ImportFromFolder(); }));
    // Taking the note also empties it, so a message is shown by one build only and does not return
    // at the next page turn.
    shelf->status =
        SceneKit::MakeLabel(canvas, "Status", OwnLevelFiles::TakeNote(), kTop, {0, -1860}, {1000, 50}, 30);
    MakeMorePanel(canvas, shelf);
    shelf->names = LevelNamePanel::Make();
    shelf->confirm = ConfirmPanel::Make();
}
