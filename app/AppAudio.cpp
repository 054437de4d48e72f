#include "AppAudio.h"

AppAudio::AppAudio(bool) {}
AppAudio::~AppAudio() = default;
