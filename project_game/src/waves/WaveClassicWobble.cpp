// WaveClassicWobble: the release group, the anchors with their entry curves, the chickens on their
// figures and, in variant 1, their shields.
#include "WaveClassicWobble.h"

#include <cmath>

#include "BubbleShield.h"
#include "Devirov.h"
#include "DummyEnemy.h"
#include "GameText.h"
#include "GroupDelay.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(WaveClassicWobble, L"_c38aaa90", 0xc38aaa90, Wave::staticClass(), (qelFactory<WaveClassicWobble, BasicLink>))

namespace {
constexpr const char* kWaveClassicWobbleFunction = "local_createWave";
}

WaveClassicWobble::WaveClassicWobble() { introText2 = TXT_WAVECLASSICWOBBLE; }

void WaveClassicWobble::local_preCreateWave() {
    Wave::local_preCreateWave();
    // The screen size from the controller's playfield at its present scale, then this wave's scale.
    GameController* gc = controller();
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    const double screenW = 2.0 * hw / gc->playfieldScale, screenH = 2.0 * hh / gc->playfieldScale;
    showZone(true,
             Vector(static_cast<float>(0.4 * screenW * playfieldScale), static_cast<float>(-0.4 * screenH * playfieldScale),
                    0.0f),
             0.0f, 100.0f);
}

void WaveClassicWobble::local_createWave() {
    float hw = 0.0f, hh = 0.0f;
    playfieldHalves(hw, hh);
    // Each place adds its anchor and then its chicken, so the 48 members alternate anchor, chicken
    // in release order.
    GroupDelay* group = WaveSpawn::spawn<GroupDelay>(kWaveClassicWobbleFunction, [](GroupDelay* g) { g->construct(0.0, 0.1, 0.1); });
    WaveSpawn::toEnemyLayer(group);
    for (int32_t i = 0; i < 8; ++i) {
        // Columns run from x 250 for i 0 to x -250 for i 7, and rows sit at y 20, about 86.7 and
        // about 153.3.
        const float x = 250.0f - 500.0f * i / 7.0f;
        for (int32_t j = 0; j < 3; ++j) {
            const float y = 20.0f + 200.0f * j / 3.0f;
            DummyEnemy* anchor = WaveSpawn::enemy<DummyEnemy>(kWaveClassicWobbleFunction);
            group->sendAddMember(anchor);
            anchor->navigator->setOrientationMode(1);
            const float startX = static_cast<float>(-1.1 * static_cast<double>(hw));
            // While x - startX is positive, for example with hw 400 where startX is -440, theta is
            // 0 and the entry leaves heading straight right. If it were negative, theta would be
            // pi.
            const float theta = std::atan2(0.0f, x - startX);
            NavMotionCurve* entry = WaveSpawn::curve(
                kWaveClassicWobbleFunction, true, 0.25f,
                {{Vector(startX, y, 0.0f), Vector(100.0f * std::cos(theta), 100.0f * std::sin(theta), 0.0f)},
                 {Vector(x, y, 0.0f), Vector(0.0f, hh, 0.0f)}});
            entry->setEaseStyle(6);
            anchor->navigator->addMotion(entry);

            Devirov* chicken = WaveSpawn::enemy<Devirov>(kWaveClassicWobbleFunction);
            group->sendAddMember(chicken);
            chicken->setGazeMode(2);
            // Variant 1 skins run from 8 to 17 (i + j + 8), and variant 0 skins from 24 to 33.
            chicken->setSkinStyle(0, i + j + (variant == 1 ? 8 : 24));
            chicken->navigator->setOrientationMode(1);
            // The chicken has no entry of its own. Its figure is centred on the anchor, so it is
            // carried in while the anchor flies its entry curve.
            NavMotionLissajous* wobble = WaveSpawn::lissajous(kWaveClassicWobbleFunction, 60.0f, 0.1f, 0.0f, 0.0f);
            wobble->setAnchor(anchor);
            chicken->navigator->addMotion(wobble);

            if (variant == 1) {
                BubbleShield* shield = WaveSpawn::spawn<BubbleShield>(kWaveClassicWobbleFunction, [&](BubbleShield* b) {
                    // The fourth value rises by 0.1 with i + j, from 5.0 at the first place to 5.9
                    // at the last.
                    b->construct(chicken, nullptr, 40.0f, static_cast<float>(5.0 + 0.1 * (i + j)), 2.0f, 2.0f);
                });
                // The shield is put on the chicken at zero offset before it joins the layer.
                shield->navigator->jumpTo(chicken, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
                WaveSpawn::toEnemyLayer(shield);
            }
        }
    }
}
