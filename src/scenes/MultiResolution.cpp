/*
 * Scales x once, on top of the object's existing scale: at 1080 x 1920 baseRatio is 1152 and the
 * factor 0.9375.
 */
#include "scenes/MultiResolution.h"

#include "platform/Screen.h"
#include "platform/Transform.h"

void MultiResolution::Start() {
    m_tranform = &transform();
    baseRatio = BASE_WIDTH / BASE_HEIGHT * float(Screen::height);
    percentScale = float(Screen::width) / baseRatio;
    Vector3 scale = m_tranform->localScale();
    m_tranform->setLocalScale({scale.x * percentScale, scale.y, scale.z});
}
