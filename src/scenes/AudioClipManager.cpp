/*
 * Plays the game's music and sound effects through two audio sources on an object that outlives
 * scene loads. Template builds that object and fills its clip fields from AudioRecipes, while
 * Awake keeps the first manager as the shared instance. Effects go out as one-shots; music
 * replaces its source's clip, and that clip is the only record of which tune was chosen last. The
 * play methods log a missing source and return, the setters pass over it silently.
 */
#include "scenes/AudioClipManager.h"

#include <string>

#include "platform/Debug.h"
#include "platform/GameObject.h"
#include "scenes/AudioRecipes.h"

void AudioClipManager::Awake() {
    if (!instance) {
        DontDestroyOnLoad(gameObject());
        instance = this;
    } else if (instance != this) {
        // The newly loaded scene brought a second player; the first one keeps playing.
        Destroy(gameObject());
    }
}

void AudioClipManager::OnDestroy() {
    // A duplicate that Awake removes also ends here. Without the comparison its end would clear
    // the pointer to the manager that is still playing.
    if (instance == this) instance = nullptr;
}

AudioClipPtr AudioClipManager::ClipFor(SoundGame sound) const {
    switch (sound) {
        case SoundGame::sfxClick:
            return sfxClick;
        case SoundGame::sfxThunder:
            return sfxThunder;
        case SoundGame::sfxBomb:
            return sfxBomb;
        case SoundGame::sfxTouched:
            return sfxTouched;
        case SoundGame::sfxDrop:
            return sfxDrop;
        case SoundGame::sfxThrow:
            return sfxThrow;
        case SoundGame::sfxArrow:
            return sfxArrow;
        case SoundGame::sfxVictory1:
            return sfxVictory1;
        case SoundGame::sfxVictory2:
            return sfxVictory2;
        case SoundGame::sfxVictory3:
            return sfxVictory3;
        case SoundGame::sfxFailed1:
            return sfxFailed1;
        case SoundGame::sfxFailed2:
            return sfxFailed2;
        case SoundGame::sfxCatThrow:
            return sfxCatThrow;
        case SoundGame::sfxActiveBird:
            // The field and its recipe are spelled with a small b, unlike the identifier.
            return sfxActivebird;
        case SoundGame::sfxSwingflap:
            return sfxSwingflap;
        case SoundGame::sfxCatLose:
            return sfxCatLose;
        case SoundGame::sfxCatWin:
            return sfxCatWin;
        // Star sounds have no field of their own: they sit in winstars and are picked by index in
        // PlaySoundWinStar.
        case SoundGame::sfxWinstar:
            break;
    }
    return nullptr;
}

void AudioClipManager::PlaySound(SoundGame currentSound) {
    AudioSource* sfx = audioSfx.get();
    if (!sfx) {
        Debug::LogWarning("AudioClipManager has no effect source; sound skipped");
        return;
    }
    int value = int(currentSound);
    // Identifiers outside 0 to 16 and those without a clip skip the one-shot, but the source's own
    // clip is restarted for them too.
    if (value >= 0 && value <= 16) {
        if (AudioClipPtr clip = ClipFor(currentSound)) sfx->PlayOneShot(clip);
    }
    sfx->Play();
}

void AudioClipManager::PlaySoundWinStar(int indx) {
    AudioSource* sfx = audioSfx.get();
    if (!sfx) {
        Debug::LogWarning("AudioClipManager has no effect source; star sound skipped");
        return;
    }
    // With the three clips Template adds, 0 to 2 are valid. An entry is null when its recipe was
    // not found, and it ends in the same warning as a bad index.
    if (indx < 0 || size_t(indx) >= winstars.size() || !winstars[size_t(indx)]) {
        Debug::LogWarning("No win-star sound " + std::to_string(indx));
        return;
    }
    sfx->PlayOneShot(winstars[size_t(indx)]);
}

void AudioClipManager::PlayMusic(MusicGame musicGame) {
    AudioSource* bg = audioBg.get();
    if (!bg) {
        Debug::LogWarning("AudioClipManager has no music source; music skipped");
        return;
    }
    switch (musicGame) {
        case MusicGame::gameMusic:
            // The clip changes at once and only the start waits, so menu music asked for within
            // that second is not taken as already chosen and replaces it.
            bg->clip = gameMusic;
            bg->PlayDelayed(1.0f);
            break;
        case MusicGame::menuMusic:
            if (CheckMenuGamePlay()) return;
            bg->clip = menuMusic;
            bg->Play();
            break;
    }
}

bool AudioClipManager::CheckMenuGamePlay() const {
    AudioSource* bg = audioBg.get();
    return bg && bg->clip == menuMusic;
}

void AudioClipManager::SetStateAudioBg(bool stateAudio) {
    if (AudioSource* bg = audioBg.get()) bg->mute = stateAudio;
}

void AudioClipManager::SetStateAudioSfx(bool stateAudio) {
    if (AudioSource* sfx = audioSfx.get()) sfx->mute = stateAudio;
}

void AudioClipManager::SetVolumes(float sound, float music) {
    if (AudioSource* sfx = audioSfx.get()) sfx->volume = sound;
    // A music setting of 0.5 gives the source 0.3. Mute is a separate field, so a new volume
    // leaves a muted source muted.
    if (AudioSource* bg = audioBg.get()) bg->volume = MUSIC_LEVEL * music;
}

Prefab AudioClipManager::Template() {
    return {"AudioClipManager", [] {
                // Effect and Music call this as well; repeated calls return at once, and a later
                // scene's manager gets the same cached clips instead of rendering them again.
                AudioRecipes::Prepare();
                GameObject* root = GameObject::Create("AudioClipManager");
                GameObject* music = GameObject::Create("Music", &root->transform());
                GameObject* effects = GameObject::Create("Sfx", &root->transform());
                auto* bg = music->AddComponent<AudioSource>();
                bg->loop = true;
                bg->volume = MUSIC_LEVEL;  // under the effects
                auto* sfx = effects->AddComponent<AudioSource>();

                // Awake reads none of the fields set below, so they can be filled after the
                // component is added.
                auto* m = root->AddComponent<AudioClipManager>();
                m->audioBg = bg;
                m->audioSfx = sfx;
                m->menuMusic = AudioRecipes::Music(AudioRecipes::kMenuMusic);
                m->gameMusic = AudioRecipes::Music(AudioRecipes::kGameMusic);
                using AudioRecipes::Effect;
                m->sfxClick = Effect("sfxClick");
                m->sfxThunder = Effect("sfxThunder");
                m->sfxBomb = Effect("sfxBomb");
                m->sfxTouched = Effect("sfxTouched");
                m->sfxDrop = Effect("sfxDrop");
                m->sfxThrow = Effect("sfxThrow");
                m->sfxArrow = Effect("sfxArrow");
                m->sfxVictory1 = Effect("sfxVictory1");
                m->sfxVictory2 = Effect("sfxVictory2");
                m->sfxVictory3 = Effect("sfxVictory3");
                m->sfxFailed1 = Effect("sfxFailed1");
                m->sfxFailed2 = Effect("sfxFailed2");
                m->sfxCatThrow = Effect("sfxCatThrow");
                m->sfxActivebird = Effect("sfxActivebird");
                m->sfxSwingflap = Effect("sfxSwingflap");
                m->sfxCatWin = Effect("sfxCatWin");
                m->sfxCatLose = Effect("sfxCatLose");
                // The order of the names sets the index: sfxWinstar1 is played by index 0. An
                // unknown name still adds a null entry, which keeps the later stars in place.
                for (const std::string& name : AudioRecipes::WinStarNames())
                    m->winstars.push_back(Effect(name));
                return root;
            }};
}
