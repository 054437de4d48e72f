#pragma once
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/UiEvent.h"

class GameObject;

// Carries the toggle's new state to the handlers the scene binds.
class myToggleEvent : public UiEvent<bool> {};

// A two-state button: shows OnGroup or OffGroup and reports every change of state.
class CustomToggle : public Component {
  public:
    myToggleEvent toggleDelegate;
    bool toggleState = false;
    Ref<GameObject> OnGroup;
    Ref<GameObject> OffGroup;

    void Toggle();
    // Sets the state and reports it, also when it did not change.
    void SetToggle(bool enable);

  private:
    void ShowGroups();
};
