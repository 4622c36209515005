// SuperBlast: the payloads' shared explosion.
#include "SuperBlast.h"

#include "ClientEffects.h"
#include "EffectRing.h"
#include "ExplosionBurst.h"
#include "GameController.h"
#include "GameObject.h"
#include "Logger.h"
#include "RoleBlocks.h"

namespace {
// One full turn in radians, passed with zero to the burst below.
constexpr float kSuperBlastTwoPi = 6.28318530717958647692f;
}

// Called on every peer, the enemy-shot clearing and the damage call run wherever a controller
// exists, and only the kill log is limited to the server. The position is copied first, so every
// effect below uses the point where the payload stood.
void SuperBlast::go(GameObject* payload, UColor ringColour, bool bBurst) {
    GameController* gc = GameController::find();
    const Vector at = payload->position;
    if (gc) {
        QelBase::rpcDeleteChildren(gc->layer(GameController::LAYER_ENEMYSHOTS));
        // The kill counter before the damage, so the log reports the difference: 12 before and 19
        // after logs 7 kills.
        const int32_t killedBefore = gc->waveStats.enemiesKilled;
        gc->sendDamageAllEnemies(payload, DAMAGE, 0, at);
        serverOnly([&] {
            QEL_LOG(L"The blast at (%.0f, %.0f) killed %d enemies.", at.x, at.y, gc->waveStats.enemiesKilled - killedBefore);
        });
    }
    // The ring appears only with detail on. The burst appears only when bBurst is set, with 40 as
    // its first value under detail and 10 without. The shake and the sound play whenever the
    // client block runs.
    clientOnly([&] {
        const bool detail = ClientEffects::detailOn();
        QelBase* layer = ClientEffects::topLayer();
        if (detail)
            ClientEffects::add(layer, new EffectRing(ClientEffects::skin(L"ringB:0"), ringColour, at.x, at.y, at.z, 800.0f,
                                                     0.25, 1.25));
        if (bBurst)
            ClientEffects::add(layer, new ExplosionBurst(detail ? 40 : 10, 0xffffffffu, at.x, at.y, at.z, 50.0f, 500.0f,
                                                         0.0f, kSuperBlastTwoPi, 1.0, 1.5, 4.0f, 10.0f));
        if (gc) gc->local_shakeScreen(0.15f, 0.75f);   // this peer only: the shake is a look
        GameObject::playSoundAt(ClientEffects::sound(L"explosionMissile"), at, at.z, 0.0f, 0.25f);
    });
}

void SuperBlast::countLaunch() {
    if (GameController* gc = GameController::find()) gc->waveStats.missilesUsed += 1;
}
