// WaveInvaders: the zigzag path, the block group and its invaders with their dive cycles.
#include "WaveInvaders.h"

#include "EnemyGroup.h"
#include "GameText.h"
#include "Invader.h"
#include "NavMotionPathPoint.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveInvaders, L"_896d490f", 0x896d490f, Wave::staticClass(), (qelFactory<WaveInvaders, BasicLink>))

namespace {
constexpr const char* kInvadersFunction = "local_createWave";
}

WaveInvaders::WaveInvaders() {
    bKillBonus = true;
    introText2 = TXT_WAVEINVADERS;
}

void WaveInvaders::local_createWave() {
    const char* f = kInvadersFunction;
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // The top crossing runs at 0.8 hh; the eighth runs 350 units lower, at 0.8 hh - 350.
    const float y0 = 0.8f * hh;

    // Mode 1 advances 0.008 of the path a second, so one run of the path takes 125 s.
    PathWalker* zigzag = WaveSpawn::spawn<PathWalker>(f, [](PathWalker* w) { w->setMotion(1, kPathSpeed, 0.0f); });
    // Each crossing adds two points 200 apart at one height and starts where the previous one
    // ended. Crossing 0 goes from -100 to 100, crossing 1 from 100 back to -100 and 50 lower. The
    // seventh crossing, crossing 7, is odd and ends at x = -100.
    for (int32_t crossing = 0; crossing < 8; ++crossing) {
        const float from = crossing % 2 == 0 ? -100.0f : 100.0f;
        const float y = y0 - 50.0f * static_cast<float>(crossing);
        zigzag->addPoint(Vector(from, y, 0.0f), Vector(0.0f, 0.0f, 0.0f));
        zigzag->addPoint(Vector(-from, y, 0.0f), Vector(0.0f, 0.0f, 0.0f));
    }
    WaveSpawn::toPathLayer(zigzag);

    EnemyGroup* block = WaveSpawn::enemy<EnemyGroup>(f);
    WaveSpawn::toEnemyLayer(block);
    block->navigator->setOrientationMode(0);
    // The block starts above the playfield at x = -100, straight above the path's first point, and
    // the blend brings it onto the path.
    block->navigator->jumpTo(nullptr, Vector(-100.0f, 2.0f * hh, 0.0f), 0.0f, 0.0f);
    NavMotionPathPoint* onPath =
        WaveSpawn::spawn<NavMotionPathPoint>(f, [&](NavMotionPathPoint* m) { m->setPath(zigzag, 0.0f); });
    onPath->setBlend(1, 1.0f);
    // One run of the path at the walker's speed, in single precision as the walker counts it.
    onPath->setDuration(static_cast<double>(1.0f / kPathSpeed));
    block->navigator->addMotion(onPath);
    // The path ends at x = -100, so the drop falls straight down from there to below the bottom
    // edge.
    NavMotionPoint* drop = WaveSpawn::point(f, Vector(-100.0f, -1.15f * hh, 0.0f), 0.0f);
    drop->setBlend(1, 1.0f);
    drop->setDuration(1.0);
    block->navigator->addMotion(drop);
    // Removing the group removes every member still in it: invaders that were never shot go with
    // the block.
    block->navigator->addMotion(WaveSpawn::removal(f));

    const double d = diveSeconds(variant);
    for (int32_t i = 0; i < kColumns; ++i) {
        for (int32_t j = 0; j < kRows; ++j) {
            // The columns lie at -250, -150, ..., 250 and the rows at 0, -60, -120 and -180 below
            // the block's point.
            const float x = -250.0f + 100.0f * static_cast<float>(i);
            const float y = -60.0f * static_cast<float>(j);
            // In the diving variants row j wears look 4 - j, so the rows show looks 4, 3, 2 and 1
            // from the top down.
            const int32_t look = variant != 0 ? 4 - j : 0;
            Invader* invader = WaveSpawn::spawn<Invader>(f, [&](Invader* e) { e->construct(look); });
            block->sendAddMember(invader);
            Navigator* nav = invader->navigator.get();
            nav->jumpTo(block, Vector(x, y, 0.0f), 0.0f, 0.0f);
            if (variant <= 0) continue;
            // Loop count 2: the jump-to point is dropped once, then every motion comes round again.
            nav->setLoop(2);
            // The wait is 3 + column + 6 x row seconds. Column 2 of row 1 waits 11 s; the last
            // invader, column 5 of row 3, waits 26 s.
            NavMotionWait* wait = WaveSpawn::wait(f, waitBeforeDive(i, j));
            // Anchored to the block, the waiting invader keeps moving with the block along its
            // zigzag.
            wait->setAnchor(block);
            nav->addMotion(wait);
            NavMotionPoint* dive = WaveSpawn::point(f, Vector(x, -1.15f * hh, 0.0f), 0.0f);
            // The blend rate is the reciprocal of the duration: d = 4 gives 0.25 and d = 2 gives
            // 0.5.
            dive->setBlend(1, static_cast<float>(1.0 / d));
            dive->setDuration(d);
            nav->addMotion(dive);
            // In 0.1 s the invader goes from below the bottom edge to above the top edge, so it
            // reappears from the top.
            NavMotionPoint* above = WaveSpawn::point(f, Vector(x, 1.15f * hh, 0.0f), 0.0f);
            above->setDuration(0.1);
            nav->addMotion(above);
            NavMotionPoint* back = WaveSpawn::point(f, Vector(x, y, 0.0f), 0.0f);
            back->setBlend(1, static_cast<float>(1.0 / d));
            // The way back is anchored to the block, so the invader finds its place even though
            // the block has moved on during the dive.
            back->setAnchor(block);
            back->setDuration(d);
            nav->addMotion(back);
        }
    }
}
