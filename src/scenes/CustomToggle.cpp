/*
 * Flips or sets a two-way state, switches the two groups to match, and then invokes the delegate,
 * so handlers find the groups already switched.
 */
#include "scenes/CustomToggle.h"

#include "platform/GameObject.h"

void CustomToggle::ShowGroups() {
    if (GameObject* on = OnGroup.get()) on->SetActive(toggleState);
    if (GameObject* off = OffGroup.get()) off->SetActive(!toggleState);
}

void CustomToggle::Toggle() {
    toggleState = !toggleState;
    ShowGroups();
    toggleDelegate.Invoke(toggleState);
}

void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    ShowGroups();
    toggleDelegate.Invoke(toggleState);
}
