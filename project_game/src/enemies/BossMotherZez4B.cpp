// BossMotherZez4B: the slide, the ripple (clients only) and the shell of one-point pieces.
#include "BossMotherZez4B.h"

#include "BossMotherZez4Chip.h"
#include "BossMotherZez4ChipB.h"
#include "FindResource.h"
#include "GameCall.h"
#include "GameController.h"
#include "GridWarp.h"
#include "Quad.h"
#include "RoleBlocks.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4B, L"_7cd6d317", 0x7cd6d317, BossMotherZez4::staticClass(),
                    (qelFactory<BossMotherZez4B, BasicLink>))

using RpcMotherZez4BConstruct = GameCall<0x86237cbf, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcMotherZez4BConstruct)

namespace {
constexpr float kEggWhitePi = 3.14159265358979323846f;
}  // namespace

// The skin is built here rather than found: a GridWarp over the egg-white quad on an 8 by 8 grid.
// bOwnsSkin is set because this object created it with new.
BossMotherZez4B::BossMotherZez4B() {
    pSkin = new GridWarp(findResource<Quad>(L"bossMotherZez4EggWhite:0"), 8, 8);
    bOwnsSkin = true;
}

// This only sends the registered construct call, which is handled by Enemy::local_constructCall.
// It sets nothing itself.
void BossMotherZez4B::construct() { RpcMotherZez4BConstruct::send(this); }

void BossMotherZez4B::local_construct() {
    Enemy::local_construct();
    scale = Vector(4.0f, 4.0f, 4.0f);
    updateVisuals();
    // w is the playfield's width, right minus left. With a 1000-wide playfield the egg jumps to x
    // = 1000, and the line motion then targets x = -1000, so the slide spans two widths.
    const PlayRect rect = GameController::find()->getPlayfieldRect();
    const float w = rect.right - rect.left;
    Navigator* nav = navigator.get();
    nav->jumpTo(nullptr, Vector(w, 0.0f, 0.0f), 0.0f, 0.0f);
    nav->addMotion(WaveSpawn::spawn<NavMotionLine>(
        __func__, [&](NavMotionLine* line) { line->setTarget(false, 300.0f, Vector(-w, 0.0f, 0.0f), 0.0f); }));
    // The removal motion is added after the line motion, so it follows the slide in the
    // navigator's list.
    nav->addMotion(WaveSpawn::removal(__func__));
    // Each shell piece comes from the lambda as a ChipB, which is worth one point.
    buildShell(__func__, [] { return new BossMotherZez4ChipB(); }, 10);
}

void BossMotherZez4B::tick(double total, double dt) {
    EnemyGroup::tick(total, dt);
    // The ripple runs only on clients. The dynamic_cast skips it if pSkin is not a GridWarp, and
    // its phase advances eight units per second of total time.
    clientOnly([&] {
        if (auto* jelly = dynamic_cast<GridWarp*>(pSkin)) jelly->warp(total * 8.0, 4.0f, 4.0f * kEggWhitePi, 2.0f * kEggWhitePi);
    });
}
