// Helpers of the wave tests.
#include "WavesSupport.h"

#include "Enemy.h"
#include "QelBase.h"
#include "QelNetwork.h"

namespace gametest {

int32_t countOfClass(const Census& census, const std::wstring& registeredName) {
    int32_t n = 0;
    for (const auto& entry : census)
        if (entry.second == registeredName) ++n;
    return n;
}

std::vector<QelBase*> layerContents(GameHarness& game, NetRole* peer, GameController::Layer which) {
    std::vector<QelBase*> out;
    GameController* gc = game.controller(peer);
    if (!gc || !gc->layer(which)) return out;
    for (BasicLink* link = gc->layer(which)->firstChild; link; link = link->next)
        if (link->isActive()) out.push_back(static_cast<QelBase*>(link));
    return out;
}

bool playWave(GameHarness& game, int32_t index, double maxSeconds) {
    game.startWave(index);
    return game.runUntil(
        [&] {
            GameController* gc = game.controller(game.server());
            return gc && gc->wave == index && gc->state == GameController::STATE_PLAYING;
        },
        maxSeconds);
}

Enemy* playWaveHeldOpen(GameHarness& game, int32_t index) {
    game.startWave(index);
    game.run(1);
    THEROLE = game.server();
    Enemy* holder = new Enemy();
    game.server()->registerObject(holder);
    holder->construct();
    QelBase::rpcNetConstruct(holder);
    QelBase::rpcNetPostConstruct(holder);
    QelBase::rpcAddChild(game.controller(game.server())->layer(GameController::LAYER_ENEMIES), holder);
    THEROLE = nullptr;
    const bool playing = game.runUntil(
        [&] { return game.controller(game.server())->state == GameController::STATE_PLAYING; }, 10.0);
    return playing ? holder : nullptr;
}

}  // namespace gametest
