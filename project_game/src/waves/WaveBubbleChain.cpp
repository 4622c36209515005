// WaveBubbleChain: the chain's enemies in order, each with its endless random flight, and the
// bubble joining it to the one before.
#include "WaveBubbleChain.h"

#include "BubbleShield.h"
#include "Chick.h"
#include "Devirov.h"
#include "GameCall.h"
#include "UfoSaucerZoravar.h"
#include "WaveSpawn.h"

// Registers the class with Wave as its base and a factory; the header says this class's id is how
// the wave is reached.
QEL_IMPLEMENT_CLASS(WaveBubbleChain, L"_8421ef62", 0x8421ef62, Wave::staticClass(), (qelFactory<WaveBubbleChain, BasicLink>))

// Registered so that every peer's registry matches; never sent (the controller uses the base's call).
using RpcBubbleChainCreate = GameCall<0xe711e3cc, 3, &WaveBubbleChain::local_createWaveCall>;
GAME_REGISTER_CALL(RpcBubbleChainCreate)

namespace {
constexpr const char* kBubbleChainFunction = "local_createWave";

// Links 0 to 3 are saucers, 4 to 7 chickens and 8 to 11 chicks, the same bands that linkSize uses.
Enemy* chainLink(int32_t k) {
    if (k <= 3) {
        UfoSaucerZoravar* saucer = WaveSpawn::enemy<UfoSaucerZoravar>(kBubbleChainFunction);
        saucer->navigator->setOrientationMode(2);
        return saucer;
    }
    if (k <= 7) {
        Devirov* chicken = WaveSpawn::enemy<Devirov>(kBubbleChainFunction);
        chicken->setSkinStyle(0, 24);
        chicken->setGazeMode(2);
        chicken->navigator->setOrientationMode(1);
        return chicken;
    }
    Chick* chick = WaveSpawn::enemy<Chick>(kBubbleChainFunction);
    chick->navigator->setOrientationMode(1);
    return chick;
}
}  // namespace

void WaveBubbleChain::local_createWave() {
    // Every start position is drawn from the role's netRandom, one draw per link, in link order.
    NetRandom& shared = THEROLE->netRandom;
    Enemy* before = nullptr;
    for (int32_t k = 0; k < kLinks; ++k) {
        Enemy* link = chainLink(k);
        WaveSpawn::toEnemyLayer(link);
        link->navigator->setLoop(2);
        float hw = 0.0f, hh = 0.0f;
        playfieldHalves(hw, hh);
        // Moves the draw left by hw; for example, with hw 400, a draw of 600 gives x = 200.
        const float x = shared.getF(hw + hw) - hw;
        // The start height is 1.2 half heights; with hh 300, that is y 360.
        const float y = static_cast<float>(static_cast<double>(hh) * 1.2);
        link->navigator->jumpTo(nullptr, Vector(x, y, 0.0f), 0.0f, 0.0f);
        // The random-point motion is each link's only motion, and the loop mode set above applies
        // to it.
        link->navigator->addMotion(WaveSpawn::randomPoint(kBubbleChainFunction, 100.0f, -0.9f, 0.9f, 0.9f, -0.6f, 200.0f));
        // Link 0 has nothing before it, so 12 links get 11 bubbles.
        if (before) {
            BubbleShield* bubble = WaveSpawn::spawn<BubbleShield>(kBubbleChainFunction, [&](BubbleShield* b) {
                // The bubble guards the new link and sits round the earlier one, sized to the
                // earlier link; for example, at k = 4 the earlier link is saucer 3, so the radius
                // is 50.
                b->construct(link, before, linkSize(k - 1), 999.0f, 999.0f, 1.0f);
            });
            // The bubble is pinned to the earlier link at zero offset, so it follows that link's
            // flight.
            bubble->navigator->jumpTo(before, Vector(0.0f, 0.0f, 0.0f), 0.0f, 0.0f);
            WaveSpawn::toEnemyLayer(bubble);
        }
        // Each link becomes the next one's earlier link.
        before = link;
    }
}
