// BossMotherZez4A: the egg's entry, its settling motion, the yolk and the shell.
#include "BossMotherZez4A.h"

#include "BossMotherZez4Chip.h"
#include "BossMotherZez4Yolk.h"
#include "GameCall.h"
#include "GameController.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4A, L"_7cd6d316", 0x7cd6d316, BossMotherZez4::staticClass(),
                    (qelFactory<BossMotherZez4A, BasicLink>))

// The wave starts the egg with the enemy's own construct call; this one only names the override.
using RpcMotherZez4AConstruct = GameCall<0x00c6c77e, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcMotherZez4AConstruct)

BossMotherZez4A::BossMotherZez4A() = default;

void BossMotherZez4A::local_construct() {
    Enemy::local_construct();
    scale = Vector(2.0f, 2.0f, 2.0f);
    updateVisuals();
    const PlayRect rect = GameController::find()->getPlayfieldRect();
    const float w = rect.right - rect.left;
    Navigator* nav = navigator.get();
    // The jump, the entry and the settling each use up one loop when they end: with 4 none of
    // them comes round again, and the egg rests where it arrives (with 3 it would wander for ever).
    nav->setLoop(4);
    nav->jumpTo(nullptr, Vector(0.7f * w, 0.0f, 0.0f), 0.0f, 0.0f);
    nav->addMotion(WaveSpawn::curve(__func__, true, 0.25f,
                                    {{Vector(0.7f * w, 0.0f, 0.0f), Vector(0.0f, -1.0f, 0.0f)},
                                     {Vector(0.25f * w, 0.0f, 0.0f), Vector(-200.0f, 0.0f, 0.0f)}}));
    nav->addMotion(WaveSpawn::randomPoint(__func__, 100.0f, 0.0f, 0.8f, 0.8f, -0.8f, 200.0f));
    BossMotherZez4Yolk* yolk =
        WaveSpawn::spawn<BossMotherZez4Yolk>(__func__, [&](BossMotherZez4Yolk* y) { y->construct(this, scale.x); });
    sendAddMember(yolk);
    buildShell(__func__, [] { return new BossMotherZez4Chip(); }, 500);
}
