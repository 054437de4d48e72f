/*
 * Builds the row of sound and music controls and ties it to a single GameAudioSetting. A press
 * flips a CustomToggle, whose report is compared with ProgressStore before the setting is asked to
 * change; a slider hands its percentage to the same setting. VolumeKeys moves those same sliders
 * from the keyboard, so finger and keys share one path. The callbacks hold Ref handles and test
 * them on each call, because a callback can run after its target is gone.
 */
#include "scenes/AudioSwitches.h"

#include "data/ProgressStore.h"
#include "platform/Button.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/Translate.h"
#include "scenes/AudioClipManager.h"
#include "scenes/CustomToggle.h"
#include "scenes/GameAudioSetting.h"
#include "scenes/KeyboardMenu.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundGame.h"

namespace {

// Looks at direct children only and stops at the first one named "Icon"; null when there is none.
Image* IconOf(Button* button) {
    for (Transform* child : button->transform().children())
        if (child->gameObject()->name == "Icon") return child->gameObject()->GetComponent<Image>();
    return nullptr;
}

// One switch: its button flips the toggle, and the toggle's report changes the stored setting
// only when it differs, so SetToggle at start (which also reports) changes nothing.
Button* MakeSwitch(GameObject* row, const std::string& name, const std::string& icon, float x, float diameter,
                   const char* key, std::function<void()> flip) {
    Button* button = SceneKit::MakeIconButton(row, name, icon, {0.5f, 0.5f}, {x, 0}, diameter);
    auto* toggle = button->gameObject()->AddComponent<CustomToggle>();
    Text* on = SceneKit::MakeLabel(button->gameObject(), "On", Tr("On"), {0.5f, 0}, {0, -40}, {diameter, 60},
                                   44, Color::FromRGB(0x8ff0a4));
    // Has the same offset and size as the "On" tag, so the two overlap and only one may be visible
    // at a time.
    Text* off = SceneKit::MakeLabel(button->gameObject(), "Off", Tr("Off"), {0.5f, 0}, {0, -40},
                                    {diameter, 60}, 44, Color::FromRGB(0xc9c2d6));
    toggle->OnGroup = on->transform().parent()->gameObject();
    toggle->OffGroup = off->transform().parent()->gameObject();
    // The listener outlives this call, so it keeps its own copy of the key instead of the caller's
    // pointer.
    std::string stateKey = key;
    toggle->toggleDelegate.AddListener([stateKey, flip](bool enabled) {
        // The flip callback is given no target state, so this comparison is what ties it to the
        // toggle. With the store on, a press reports false, which differs, and flip runs; a report
        // of true would match and do nothing.
        bool storedOn = ProgressStore::SwitchOn(stateKey.c_str());
        if (enabled != storedOn) flip();
    });
    Ref<CustomToggle> toggleRef = toggle;
    button->AddListener([toggleRef] {
        if (AudioClipManager::instance) AudioClipManager::instance->PlaySound(SoundGame::sfxClick);
        if (CustomToggle* t = toggleRef.get()) t->Toggle();
    });
    // Must come after the groups and the listener are set, since the report it makes goes through
    // them.
    toggle->SetToggle(ProgressStore::SwitchOn(key));
    return button;
}

// A volume slider, 0-100 %, under a switch: a frame, its fill and a knob, with a touch area taller
// than the bar so that a finger finds it.
Slider* MakeVolumeSlider(GameObject* row, const std::string& name, float x, float y, float width,
                         const char* key, Ref<GameAudioSetting> settingRef) {
    GameObject* node = SceneKit::MakeNode(row, name, {0.5f, 0.5f}, {x, y}, {width, 70});
    // The invisible image is the touch area: it covers the full height of 70, while the frame and
    // fill are 30 high, the knob is 52, and all three ignore touches.
    node->AddComponent<Image>()->sprite = Sprite::Named("transparent");
    SceneKit::MakeImage(node, "Frame", "star_bar_frame", {0.5f, 0.5f}, {0, 0}, {width, 30})->raycastTarget =
        false;
    Image* fill = SceneKit::MakeImage(node, "Fill", "star_bar_fill", {0.5f, 0.5f}, {0, 0}, {width, 30});
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    Image* knob = SceneKit::MakeImage(node, "Knob", "button_round_plain", {0, 0.5f}, {0, 0}, {52, 52});
    knob->raycastTarget = false;
    auto* slider = node->AddComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 100;
    slider->wholeNumbers = true;
    slider->fillImage = fill;
    slider->handleRect = knob->GetComponent<RectTransform>();
    // Shows the stored percentage without raising a change event, so building the slider is not
    // taken for a change by the player.
    slider->SetValueWithoutNotify(float(GameAudioSetting::StoredVolume(key)));
    std::string stateKey = key;
    slider->onValueChanged.AddListener([settingRef, stateKey](float percent) {
        if (GameAudioSetting* s = settingRef.get()) s->SetVolume(stateKey.c_str(), percent);
    });
    return slider;
}

// Without a pointer: with the focus ring on a switch (KeyboardMenu), Page Up and Page Down turn
// its volume up and down by a tenth.
class VolumeKeys : public Component {
  public:
    // Button and slider are matched by kind: the focused button decides which slider moves, so
    // each pair must belong to the same switch.
    Ref<Button> soundButton, musicButton;
    Ref<Slider> soundSlider, musicSlider;
    static constexpr float STEP = 10;

  protected:
    void Update() override {
        const bool up = Input::GetKeyDown(KeyCode::PageUp), down = Input::GetKeyDown(KeyCode::PageDown);
        KeyboardMenu* menu = KeyboardMenu::Top();
        // A negative index means that nothing has the focus; it has to be ruled out before the
        // cast to size_t below, which would turn it into a huge index.
        if ((!up && !down) || !menu || menu->focusedIndex() < 0) return;
        Button* focused = menu->buttons[size_t(menu->focusedIndex())].get();
        // Testing focused first keeps a null button from matching a soundButton or musicButton
        // that is also null. Any other focused button gives no slider, and the key does nothing.
        Slider* slider = focused && focused == soundButton.get()   ? soundSlider.get()
                         : focused && focused == musicButton.get() ? musicSlider.get()
                                                                   : nullptr;
        // SetValue, unlike SetValueWithoutNotify, tells the listener, so the new volume reaches
        // the setting just as a drag does. From 60, Page Down asks for 50; if both keys go down in
        // one frame, up wins.
        if (slider) slider->SetValue(slider->value() + (up ? STEP : -STEP));
    }
};

}  // namespace

// The setting is created first because the switches and sliders all capture a reference to it.
GameObject* MakeAudioSwitches(GameObject* parent, Vector2 anchor, Vector2 position, float diameter) {
    GameObject* row = SceneKit::MakeNode(parent, "AudioSettings", anchor, position, {diameter * 4, diameter});
    auto* setting = row->AddComponent<GameAudioSetting>();
    setting->soundOn = Sprite::Named("icon_sound_on");
    setting->soundOff = Sprite::Named("icon_sound_off");
    setting->musicOn = Sprite::Named("icon_music_on");
    setting->musicOff = Sprite::Named("icon_music_off");
    Ref<GameAudioSetting> settingRef = setting;
    // The switches stand far enough apart for a volume slider under each.
    const float apart = diameter * 1.05f, sliderWidth = diameter * 1.8f, sliderY = -diameter * 1.25f;
    // With a diameter of 140, apart is 147, sliderWidth 252 and sliderY -175. The slider centres
    // are then 294 apart, which leaves a gap of 42 between them; a wider slider or a smaller
    // spacing eats into that gap.
    Button* sound = MakeSwitch(row, "SoundButton", "icon_sound_on", -apart, diameter,
                               GameAudioSetting::SOUND_STATE, [settingRef] {
                                   if (GameAudioSetting* s = settingRef.get()) s->SetSFXState();
                               });
    Button* music = MakeSwitch(row, "MusicButton", "icon_music_on", apart, diameter,
                               GameAudioSetting::MUSIC_STATE, [settingRef] {
                                   if (GameAudioSetting* s = settingRef.get()) s->SetMusicEnable(true);
                               });
    auto* keys = row->AddComponent<VolumeKeys>();
    keys->soundButton = sound;
    keys->musicButton = music;
    keys->soundSlider = MakeVolumeSlider(row, "SoundVolume", -apart, sliderY, sliderWidth,
                                         GameAudioSetting::SOUND_VOLUME, settingRef);
    keys->musicSlider = MakeVolumeSlider(row, "MusicVolume", apart, sliderY, sliderWidth,
                                         GameAudioSetting::MUSIC_VOLUME, settingRef);
    // Making the switches needs the setting, and the icons exist only once the switches do, so the
    // images are handed over last.
    setting->imageSound = IconOf(sound);
    setting->imageMusic = IconOf(music);
    return row;
}

// The sprite and image fields keep their defaults here, so GameAudioSetting has to work with them
// unset.
void AddAudioSettingOnStart() { GameObject::Create("AudioSettingOnStart")->AddComponent<GameAudioSetting>(); }
