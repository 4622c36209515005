// ClientEffects: layer, detail and resource look-ups for the local effects.
#include "ClientEffects.h"

#include "Camera.h"
#include "Context.h"
#include "GameController.h"
#include "Global.h"
#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Sound.h"
#include "Texture.h"

namespace {
constexpr int32_t kRevAridSwitch = 12;
}

// Falls back to 1 when there is no application object, so optional effects stay on.
int32_t ClientEffects::detail() { return theApplication ? theApplication->configuration.detail : 1; }

QelBase* ClientEffects::topLayer() {
    GameController* gc = GameController::find();
    return gc ? gc->layer(GameController::LAYER_EFFECTSTOP) : nullptr;
}

QelBase* ClientEffects::bottomLayer() {
    GameController* gc = GameController::find();
    return gc ? gc->layer(GameController::LAYER_BACK) : nullptr;
}

// Ownership passes to the layer. Without one the effect is deleted at once, so callers must not
// keep the pointer.
void ClientEffects::add(QelBase* layer, QelBase* effect) {
    if (layer) layer->addTail(effect);
    else delete effect;
}

Skin* ClientEffects::skin(const UString& name) {
    // The cast gives null when the name holds a resource of another type.
    return dynamic_cast<Skin*>(theEngine->resourceManager->find(name, true));
}

Quad* ClientEffects::quad(const UString& name) {
    return dynamic_cast<Quad*>(theEngine->resourceManager->find(name, true));
}

Texture* ClientEffects::texture(const UString& name) {
    return dynamic_cast<Texture*>(theEngine->resourceManager->find(name, true));
}

Sound* ClientEffects::sound(const UString& name) {
    return dynamic_cast<Sound*>(theEngine->resourceManager->find(name, true));
}

// False outside a game, where no controller is found.
bool ClientEffects::revAridShip() {
    GameController* gc = GameController::find();
    return gc && gc->unlockSwitches[kRevAridSwitch];
}

float ClientEffects::random01() { return static_cast<float>(nextRandom()) / 65536.0f; }

// Walks up the parent chain. The first context found decides: if it has no camera, the answer is
// false and no higher context is tried.
bool ClientEffects::viewSpan(QelBase* object, float& left, float& right) {
    for (QelBase* o = object; o; o = o->getParent()) {
        if (!o->getClass()->isKindOf(Context::staticClass())) continue;
        Camera* camera = static_cast<Context*>(o)->camera;
        if (!camera) return false;
        float top = 0.0f, bottom = 0.0f;
        // Asks for the rectangle at depth 0 from the camera's own position. Top and bottom are
        // thrown away, and an empty or inverted span also gives false.
        camera->getVisibleRect(0.0f, camera->position.x, camera->position.y, camera->position.z, left, top, right, bottom);
        return right > left;
    }
    return false;
}
