// MousePointer: press animation in an eighth of a second either way.
#include "MousePointer.h"

#include <algorithm>

#include "Context.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "Texture.h"

MousePointer::MousePointer() {
    // The pointer starts on the texture's first frame, if there is one.
    texture = static_cast<Texture*>(theEngine->resourceManager->find(L"mousePointer", true));
    texture->ensureLoaded();
    if (!texture->skins.empty()) pSkin = texture->skins[0];
}

MousePointer::~MousePointer() = default;

void MousePointer::tick(double, double dt) {
    // The sprite follows the pointer of whichever context is current.
    if (Context* context = theEngine->currentContext)
        position = Vector(context->mousePosition.x, context->mousePosition.y, 0.0f);
    updateVisuals();
    QelInput* in = theEngine->input;
    const bool touch = in && in->inputMode == QelInput::MODE_KEYBOARD;
    bHidden = touch && theEngine->bReleaseMode;
    // Under input mode MODE_KEYBOARD the sprite's alpha byte becomes 0x40, and 0xff otherwise. It
    // is hidden there only in release mode.
    color = (color & 0x00ffffffu) | (touch ? 0x40000000u : 0xff000000u);
    const bool held = in && (in->isButtonPressed(0) || in->isButtonPressed(1));
    // Progress moves 8 per second, so a full press or release takes an eighth of a second.
    pressProgress = std::clamp(static_cast<float>(pressProgress + (held ? 8.0 : -8.0) * dt), 0.0f, 1.0f);
    if (texture->skins.empty()) return;
    // Progress picks a frame, truncated: with 4 frames, a progress of 0.5 gives 1.5, which is
    // frame 1.
    const int32_t index = static_cast<int32_t>(pressProgress * static_cast<float>(texture->skins.size() - 1));
    Skin* skin = texture->skins[static_cast<size_t>(index)];
    // The visuals are refreshed only when the frame actually changes.
    if (skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}
