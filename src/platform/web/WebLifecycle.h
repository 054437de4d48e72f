#pragma once
#include "platform/sdl/WindowEvents.h"

// The page's life on a phone: sent to the background (another app, the screen locked, the tab
// switched) the game pauses as its pause button does and its progress goes to storage at once,
// since a phone may end a background tab without another word. page/app.js reports the changes.
namespace WebLifecycle {

// Whether the page is hidden. The page's own visibility decides the game's background state in
// the browser (a visible page that merely lost the focus plays on).
bool PageHidden();
// What must be written before the page sleeps (the player's progress, held above the platform).
void SetFlushOnHide(void (*flush)());
// The screen's safe-area insets (the page's env(safe-area-inset-*)) in the canvas's pixels, for a
// canvas drawn at pixelW x pixelH that is cssW x cssH on the page.
SafeInsets SafeAreaPixels(int pixelW, int pixelH, double cssW, double cssH);
// The browser's vibration, for Device::Vibrate.
void Vibrate(int milliseconds);

}  // namespace WebLifecycle
