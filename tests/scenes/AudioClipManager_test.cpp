/*
 * Checks which clips the audio manager sends to the output, when and from which source, and that
 * the synthesised clips are fit to play. A recording output stands in for the device: tests call
 * the manager, step simulated frames where timing matters, and read back the recorded plays. Most
 * tests use a hand-built manager whose silent clips carry their field names, so a play is
 * recognised by clip name alone; one uses the real template. The recipe tests at the end need
 * neither world nor manager and examine raw samples.
 */
#include "scenes/AudioClipManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/AudioOutput.h"
#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "scenes/AudioRecipes.h"

namespace {
constexpr float kFrame = 1.0f / 60;

// One channel of zeros at 44100 samples a second, so the default 0.2 s gives 8820 samples. Only
// name and length matter to the tests.
AudioClipPtr Clip(const std::string& name, float seconds = 0.2f) {
    return AudioClip::FromSamples(name, 1, std::vector<float>(size_t(seconds * 44100)));
}

// A manager as a scene would hold it, with small silent clips named after their fields.
AudioClipManager* BuildManager(const std::string& objectName = "AudioClipManager") {
    // Holds back Awake until the function returns, so the manager wakes with its sources and clips
    // already in place.
    World::BuildScope scope;
    GameObject* root = GameObject::Create(objectName);
    auto* bg = GameObject::Create("Music", &root->transform())->AddComponent<AudioSource>();
    bg->loop = true;
    auto* sfx = GameObject::Create("Sfx", &root->transform())->AddComponent<AudioSource>();
    auto* m = root->AddComponent<AudioClipManager>();
    m->audioBg = bg;
    m->audioSfx = sfx;
    m->menuMusic = Clip("menuMusic", 30);
    m->gameMusic = Clip("gameMusic", 30);
    m->sfxClick = Clip("sfxClick");
    m->sfxThunder = Clip("sfxThunder");
    m->sfxBomb = Clip("sfxBomb");
    m->sfxTouched = Clip("sfxTouched");
    m->sfxDrop = Clip("sfxDrop");
    m->sfxThrow = Clip("sfxThrow");
    m->sfxArrow = Clip("sfxArrow");
    m->sfxVictory1 = Clip("sfxVictory1");
    m->sfxVictory2 = Clip("sfxVictory2");
    m->sfxVictory3 = Clip("sfxVictory3");
    m->sfxFailed1 = Clip("sfxFailed1");
    m->sfxFailed2 = Clip("sfxFailed2");
    m->sfxCatThrow = Clip("sfxCatThrow");
    m->sfxActivebird = Clip("sfxActivebird");
    m->sfxSwingflap = Clip("sfxSwingflap");
    m->sfxCatWin = Clip("sfxCatWin");
    m->sfxCatLose = Clip("sfxCatLose");
    // Index 0 is star1, so names run one ahead of the indices.
    m->winstars = {Clip("star1"), Clip("star2"), Clip("star3")};
    return m;
}

// The world owns the manager, so the pointer is stale after any reset, including one inside a
// test.
class AudioClipManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Get().Reset();
        // Installed before the manager is built, so nothing it plays on waking would go
        // unrecorded.
        recorder = InstallRecordingAudioOutput();
        manager = BuildManager();
    }
    void TearDown() override {
        // The world goes first, so audio sources are torn down while the recorder is still
        // installed.
        World::Get().Reset();
        AudioOutput::Set(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(kFrame);
    }
    RecordingAudioOutput* recorder = nullptr;
    AudioClipManager* manager = nullptr;
};

TEST_F(AudioClipManagerTest, EachSoundPlaysTheClipOfItsOwnNameAsAOneShot) {
    // Ordered by the sound's number, not by the order of the fields: sfxCatLose is 15 and
    // sfxCatWin 16.
    const char* expected[17] = {"sfxClick",   "sfxThunder", "sfxBomb",     "sfxTouched",    "sfxDrop",
                                "sfxThrow",   "sfxArrow",   "sfxVictory1", "sfxVictory2",   "sfxVictory3",
                                "sfxFailed1", "sfxFailed2", "sfxCatThrow", "sfxActivebird", "sfxSwingflap",
                                "sfxCatLose", "sfxCatWin"};
    for (int id = 0; id <= 16; ++id) {
        // Leaves only this sound's plays in the record, so the count of one holds on each pass.
        recorder->clear();
        manager->PlaySound(SoundGame(id));
        auto plays = recorder->plays();
        ASSERT_EQ(plays.size(), 1u) << id;  // the effect source has no clip of its own here
        EXPECT_EQ(plays[0].clipName, expected[id]) << id;
        EXPECT_TRUE(plays[0].oneShot);
        EXPECT_EQ(plays[0].sourceName, "Sfx");
    }
}

TEST_F(AudioClipManagerTest, EverySoundAlsoRestartsTheEffectSourcesOwnClip) {
    manager->audioSfx->clip = Clip("sfxBed");
    manager->PlaySound(SoundGame::sfxBomb);
    manager->PlaySound(SoundGame::sfxWinstar);
    manager->PlaySound(SoundGame(40));
    auto plays = recorder->plays();
    // The bomb gives its one-shot and then the bed; the win star and the unknown number 40 give
    // only the bed: 2 + 1 + 1.
    ASSERT_EQ(plays.size(), 4u);
    EXPECT_EQ(plays[0].clipName, "sfxBomb");
    EXPECT_TRUE(plays[0].oneShot);
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(plays[i].clipName, "sfxBed");
        EXPECT_FALSE(plays[i].oneShot);
    }
}

TEST_F(AudioClipManagerTest, WinStarsPlayInOrderAndABadIndexIsOnlyLogged) {
    for (int i = 0; i < 3; ++i) manager->PlaySoundWinStar(i);
    // Capturing starts after the valid calls, so the two warnings can only come from indices 3 and
    // -1.
    Debug::Capture log;
    manager->PlaySoundWinStar(3);
    manager->PlaySoundWinStar(-1);
    auto plays = recorder->plays();
    ASSERT_EQ(plays.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(plays[size_t(i)].clipName, "star" + std::to_string(i + 1));
        EXPECT_TRUE(plays[size_t(i)].oneShot);
    }
    EXPECT_EQ(log.count(Debug::Level::Warning), 2u);
}

TEST_F(AudioClipManagerTest, MenuMusicAskedTwiceStartsOnceAndPlaysOn) {
    manager->PlayMusic(MusicGame::menuMusic);
    Frames(30);
    manager->PlayMusic(MusicGame::menuMusic);
    Frames(30);
    auto plays = recorder->plays("menuMusic");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_TRUE(plays[0].loop);
    // No frame has run since the reset, so frame 0 means the play happened inside the call itself.
    EXPECT_EQ(plays[0].frame, 0u);  // at once
    EXPECT_TRUE(manager->CheckMenuGamePlay());
}

TEST_F(AudioClipManagerTest, GameMusicRestartsEveryTimeOneSecondLater) {
    manager->PlayMusic(MusicGame::menuMusic);
    Frames(10);
    // Unscaled time is the clock the recorded play times are compared with.
    double firstAsk = Time::unscaledTime;
    manager->PlayMusic(MusicGame::gameMusic);
    // The answer changes with the request, while the game music itself is still a second away.
    EXPECT_FALSE(manager->CheckMenuGamePlay());
    // 90 frames are 1.5 s: the start falls at frame 60 and the music is already playing when it is
    // asked for again.
    Frames(90);
    double secondAsk = Time::unscaledTime;
    manager->PlayMusic(MusicGame::gameMusic);
    Frames(90);
    auto plays = recorder->plays("gameMusic");
    ASSERT_EQ(plays.size(), 2u);
    // The tolerance is far below one frame of 16.7 ms, so a start even one frame early or late
    // fails.
    EXPECT_NEAR(plays[0].time - firstAsk, 1.0, 1e-3);
    EXPECT_NEAR(plays[1].time - secondAsk, 1.0, 1e-3);
    // Back to a menu: the menu music starts again at once.
    manager->PlayMusic(MusicGame::menuMusic);
    EXPECT_EQ(recorder->plays("menuMusic").size(), 2u);
}

TEST_F(AudioClipManagerTest, MenuCheckComparesClipsOnly) {
    manager->PlayMusic(MusicGame::menuMusic);
    // Stopping leaves the clip on the source, and the clip is all that the check and PlayMusic
    // look at.
    manager->audioBg->Stop();
    EXPECT_TRUE(manager->CheckMenuGamePlay());
    manager->PlayMusic(MusicGame::menuMusic);
    EXPECT_EQ(recorder->plays("menuMusic").size(), 1u);  // stopped, yet not restarted
}

TEST_F(AudioClipManagerTest, MuteFlagsStayOnTheSourcesWhenTheMusicChanges) {
    manager->SetStateAudioBg(true);
    manager->SetStateAudioSfx(true);
    EXPECT_TRUE(manager->audioBg->mute);
    EXPECT_TRUE(manager->audioSfx->mute);
    manager->PlayMusic(MusicGame::menuMusic);
    manager->PlaySound(SoundGame::sfxClick);
    // A muted source still reports its plays, so the record shows both the music and the click,
    // each marked as muted.
    for (const auto& p : recorder->plays()) EXPECT_TRUE(p.muted) << p.clipName;
    // The two flags are independent: effects come back while the music stays muted.
    manager->SetStateAudioSfx(false);
    EXPECT_FALSE(manager->audioSfx->mute);
    EXPECT_TRUE(manager->audioBg->mute);
}

TEST_F(AudioClipManagerTest, TheFirstManagerSurvivesScenesAndADuplicateRemovesItself) {
    // The copy gets another name so that Find can tell it from the survivor; its children share
    // the survivor's names.
    SceneManager::RegisterScene("AudioTestNext", [] { BuildManager("AudioClipManager (scene copy)"); });
    manager->PlayMusic(MusicGame::menuMusic);
    SceneManager::LoadScene("AudioTestNext");
    // One frame for the load and one more for the copy's removal.
    Frames(2);
    EXPECT_EQ(AudioClipManager::instance, manager);
    EXPECT_NE(GameObject::Find("AudioClipManager"), nullptr);
    EXPECT_EQ(GameObject::Find("AudioClipManager (scene copy)"), nullptr);
    // The copy had a Music child too, so this shows that it went along with its parent.
    EXPECT_EQ(GameObject::Find("Music"), manager->audioBg->gameObject());
    // The music went on through the load.
    EXPECT_EQ(recorder->plays("menuMusic").size(), 1u);
    // Neither the load nor the copy's removal may stop a source, not even for a moment before a
    // restart.
    for (const auto& e : recorder->events()) EXPECT_NE(e.kind, RecordingAudioOutput::Kind::Stop);
}

TEST_F(AudioClipManagerTest, TheGameTemplateFillsEveryClipFromItsRecipe) {
    // Without this the fixture's manager would be the first one and the template's would remove
    // itself as a duplicate. The manager field must not be used from here on.
    World::Get().Reset();
    auto* m = Instantiate(AudioClipManager::Template())->GetComponent<AudioClipManager>();
    ASSERT_EQ(AudioClipManager::instance, m);
    // Pairs each field with the name its clip must carry, so two recipes assigned the wrong way
    // round are caught.
    struct Field {
        const char* name;
        AudioClipPtr clip;
    } fields[] = {{"menuMusic", m->menuMusic},       {"gameMusic", m->gameMusic},
                  {"sfxClick", m->sfxClick},         {"sfxThunder", m->sfxThunder},
                  {"sfxBomb", m->sfxBomb},           {"sfxTouched", m->sfxTouched},
                  {"sfxDrop", m->sfxDrop},           {"sfxThrow", m->sfxThrow},
                  {"sfxArrow", m->sfxArrow},         {"sfxVictory1", m->sfxVictory1},
                  {"sfxVictory2", m->sfxVictory2},   {"sfxVictory3", m->sfxVictory3},
                  {"sfxFailed1", m->sfxFailed1},     {"sfxFailed2", m->sfxFailed2},
                  {"sfxCatThrow", m->sfxCatThrow},   {"sfxActivebird", m->sfxActivebird},
                  {"sfxSwingflap", m->sfxSwingflap}, {"sfxCatWin", m->sfxCatWin},
                  {"sfxCatLose", m->sfxCatLose}};
    for (const Field& f : fields) {
        ASSERT_NE(f.clip, nullptr) << f.name;
        EXPECT_EQ(f.clip->name(), f.name);
        EXPECT_GT(f.clip->length(), 0.01f) << f.name;
    }
    EXPECT_GE(m->menuMusic->length(), 30.0f);
    EXPECT_GE(m->gameMusic->length(), 30.0f);
    ASSERT_GE(m->winstars.size(), 3u);
    for (const auto& star : m->winstars) EXPECT_NE(star, nullptr);
    EXPECT_TRUE(m->audioBg->loop);
    EXPECT_FALSE(m->audioSfx->loop);
    // With no clip of its own the effect source adds nothing, so each sound in the game is a
    // single one-shot.
    EXPECT_EQ(m->audioSfx->clip, nullptr);
}

// The game's own clips: the same every run, never clipping, no click where they start or end.
TEST(AudioRecipes, EffectsAreRepeatableUnclippedAndStartAndEndSilent) {
    for (const auto& recipe : AudioRecipes::EffectRecipes()) {
        auto s = Synth::RenderEffect(recipe);
        // Fatal, because the checks on the first and last sample below rely on the size being
        // right.
        ASSERT_EQ(s.size(), Synth::EffectFrames(recipe)) << recipe.name;
        EXPECT_EQ(s.front(), 0.0f) << recipe.name;
        EXPECT_EQ(s.back(), 0.0f) << recipe.name;
        EXPECT_LE(Synth::Peak(s), 0.9f) << recipe.name;
        EXPECT_GE(Synth::Peak(s), 0.25f) << recipe.name;  // audible
        // Rendered a second time and compared sample by sample, so any unseeded randomness in a
        // recipe would fail.
        EXPECT_EQ(s, Synth::RenderEffect(recipe)) << recipe.name;
    }
}

TEST(AudioRecipes, SongsLoopSeamlesslyForHalfAMinuteAndMore) {
    for (const auto& song : {AudioRecipes::MenuSong(), AudioRecipes::GameSong()}) {
        EXPECT_TRUE(Synth::SongProblems(song).empty()) << song.name;
        auto s = Synth::RenderSong(song);
        // Samples alternate between two channels, so half the count is the number of frames, and
        // dividing by the rate gives seconds.
        EXPECT_GE(float(s.size() / 2) / Synth::kSampleRate, 30.0f) << song.name;
        EXPECT_LE(Synth::Peak(s), 0.6f) << song.name;
        float largestStep = 0;
        // Two back is the previous sample of the same channel; the neighbour at i - 1 belongs to
        // the other one.
        for (size_t i = 2; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 2]));
        // When the song loops, each channel's last sample is followed by its first: for channel 1
        // that is s[size - 1], then s[1].
        for (size_t ch = 0; ch < 2; ++ch) {
            // The loop point is as smooth as any two neighbouring samples inside the song...
            EXPECT_LE(std::fabs(s[ch] - s[s.size() - 2 + ch]), largestStep / 4) << song.name;
            // ...and nearly silent, so the very first start has next to nothing to jump to.
            EXPECT_LT(std::fabs(s[ch]), 0.02f) << song.name;
        }
    }
}

}  // namespace
