#pragma once
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Prefab.h"
#include "scenes/MusicGame.h"
#include "scenes/SoundGame.h"

// The game's one audio player: a music source, an effect source and their clips. The first
// manager survives every scene load; a later scene's duplicate removes itself.
class AudioClipManager : public Component {
  public:
    static inline AudioClipManager* instance = nullptr;

    AudioClipPtr menuMusic;
    AudioClipPtr gameMusic;

    AudioClipPtr sfxClick;
    AudioClipPtr sfxThunder;
    AudioClipPtr sfxBomb;
    AudioClipPtr sfxTouched;
    AudioClipPtr sfxDrop;
    AudioClipPtr sfxThrow;
    AudioClipPtr sfxArrow;
    AudioClipPtr sfxVictory1;
    AudioClipPtr sfxVictory2;
    AudioClipPtr sfxVictory3;
    AudioClipPtr sfxFailed1;
    AudioClipPtr sfxFailed2;
    AudioClipPtr sfxCatThrow;
    AudioClipPtr sfxActivebird;
    AudioClipPtr sfxSwingflap;
    AudioClipPtr sfxCatWin;
    AudioClipPtr sfxCatLose;

    std::vector<AudioClipPtr> winstars;  // one per star of a win

    Ref<AudioSource> audioBg;   // music
    Ref<AudioSource> audioSfx;  // effects

    // Plays the effect's clip as a one-shot, then restarts the effect source's own clip.
    void PlaySound(SoundGame currentSound);
    void PlaySoundWinStar(int indx);
    // gameMusic restarts after 1 s every time; menuMusic plays on when it already is the clip.
    void PlayMusic(MusicGame musicGame);
    // True when the music source holds menuMusic (playing or not).
    bool CheckMenuGamePlay() const;
    // true mutes.
    void SetStateAudioBg(bool stateAudio);
    void SetStateAudioSfx(bool stateAudio);
    // The player's volumes, 0 to 1: effects as they are, music under the effects (MUSIC_LEVEL).
    void SetVolumes(float sound, float music);
    static constexpr float MUSIC_LEVEL = 0.6f;

    // The clip field that an effect identifier plays; null for sfxWinstar and beyond.
    AudioClipPtr ClipFor(SoundGame sound) const;

    // The scene's audio player: the manager, a looping "Music" source, an "Sfx" source and every
    // clip of the game (music still rendering is started as soon as it is ready).
    static Prefab Template();

  protected:
    void Awake() override;
    void OnDestroy() override;
};
