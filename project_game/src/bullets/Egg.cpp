// Egg: launch, fall, floor and hit tests, and the splash.
#include "Egg.h"

#include <cmath>

#include "EffectEggBreak.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "Qel.h"
#include "RoleBlocks.h"
#include "Skin.h"
#include "Sound.h"
#include "Texture.h"

QEL_IMPLEMENT_CLASS(Egg, L"_00013333", 0x00013333, Bullet::staticClass(), (qelFactory<Egg, BasicLink>))

using RpcEggLaunch = GameCall<0x769439db, 3, &Egg::local_launchCall, gamecall::Vector2, gamecall::Float16,
                              gamecall::Float16, gamecall::Bool, gamecall::Bool>;
using RpcEggBreak = GameCall<0x45140517, 2, &Egg::local_break>;
GAME_REGISTER_CALL(RpcEggLaunch)
GAME_REGISTER_CALL(RpcEggBreak)

Egg::Egg() {
    // Scales a draw into an offset added to the floor level, so that eggs do not all break at one
    // height.
    floorMargin = static_cast<float>(nextRandom()) / 65536.0f * 16.0f - 16.0f;
    pSkin = findResource<Skin>(L"egg:0");
}

void Egg::launch(bool chickensEgg, bool variant, Vector xy, float depth, float angle, float speed) {
    RpcEggLaunch::send(this, Vector(xy.x, xy.y, depth), angle, speed, chickensEgg, variant);
}

void Egg::sendBreak() { RpcEggBreak::send(this); }

void Egg::local_launch(bool chickensEgg, bool variant, Vector xy, float depth, float angle, float speed) {
    direction = angle;
    directionVector = Vector(std::cos(angle), std::sin(angle), 0.0f);
    position = Vector(xy.x, xy.y, depth);
    updateVisuals();
    velocity = directionVector * speed;
    rotation.z = angle;
    updateVisuals();
    Texture* eggs = findResource<Texture>(L"egg");
    // The index is chosen from the two launch flags.
    const size_t index = static_cast<size_t>(skinIndex(chickensEgg, variant));
    // A smaller egg texture keeps the first skin rather than reading past its list.
    Skin* wanted = index < eggs->skins.size() ? eggs->skins[index] : (eggs->skins.empty() ? pSkin : eggs->skins[0]);
    // Visuals are refreshed only when the skin changes.
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}

void Egg::tick(double total, double dt) {
    // The velocity is fixed at launch; there is no gravity in this step.
    position = position + velocity * static_cast<float>(dt);
    updateVisuals();
    markStepDone();   // a hit runs on a client after its own move too
    serverOnly([&] {
        GameController* gc = GameController::find();
        // An egg that is out of view is retired without a splash.
        if (!isVisible()) bMarkedForDeletion = 1;
        // Below the floor level plus its margin, it sends the break call and is retired.
        if (gc && gc->getFloorLevel() + floorMargin > position.y) {
            sendBreak();
            bMarkedForDeletion = 1;
        }
        // Hit tests still run on the tick that marks it for deletion.
        forEachCandidate(targetRegistry(false), [&](CollisionCircle* circle) {
            // A bare point: a radius of 0.
            if (!circle->sweptHitsPoint(position, 0.0f)) return false;
            collide(circle);
            return true;
        });
    });
    Bullet::tick(total, dt);
}

void Egg::local_break() {
    // Counts the breaks this egg has received.
    breaks += 1;
    GameController* gc = GameController::find();
    // The splash goes on the back layer, behind the play.
    if (gc) gc->layer(GameController::LAYER_BACK)->addTail(new EffectEggBreak(position, position.z));
    playSoundAt(findResource<Sound>(L"eggBreakSound"), position, position.z, -0.25f, 0.0f);
}

void Egg::netSerializeChildren(Packet* packet) {
    Bullet::netSerializeChildren(packet);
    // The velocity is replicated so that clients move the egg themselves.
    packet->doVector2(&velocity);
}
