// Helpers of the wave tests.
#include "WavesSupport.h"

#include "Enemy.h"
#include <algorithm>

#include "Qel.h"
#include "Quad.h"
#include "ResourceManager.h"
#include "Texture.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelBase.h"
#include "QelNetwork.h"

namespace gametest {

// Delayed loading is switched on before the archive resources are created; the blank art comes
// after the archive because BlankArt adds its picture only when the name is not registered yet.
WaveArt::WaveArt() {
    theEngine->bEnableDelayedLoad = true;   // sounds are checked, not decoded: nothing plays here
    art = std::make_unique<poultrytest::ArchiveResources>();
    blanks = std::make_unique<BlankArt>();
}

// Releases in reverse order of creation: the blank entries leave the resource manager before the
// archive resources go, and both go before the engine member.
WaveArt::~WaveArt() {
    blanks.reset();
    art.reset();
}

BlankArt::BlankArt() {
    ResourceManager* r = theEngine->resourceManager;
    const UString name = L"zoravarBodyMetal";
    // Already registered: nothing is made and blanks stays empty, so the destructor has nothing to
    // remove.
    if (r->find(name, false)) return;
    const int32_t frames = 48, w = 32, h = 32;
    // One strip of 48 frames, each 32 pixels wide (1536 × 32); its default skins are deleted and
    // replaced by one quad per frame.
    auto t = std::make_unique<Texture>(w * frames, h, 0);
    for (Skin* old : t->skins) delete old;
    t->skins.clear();
    for (int32_t i = 0; i < frames; ++i) {
        Quad* q = new Quad();
        q->pTexture = t.get();
        q->frameRect = IntRect(i * w, 0, h, (i + 1) * w);
        // UVs come from the pixel rectangle through the texture, then the quad's geometry is
        // rebuilt from them.
        t->pixelToUV(q->frameRect, q->uvTopLeft, q->uvBottomRight);
        q->updateGeometry();
        t->skins.push_back(q);
    }
    r->addResource(name, t.get());
    // Each frame is also registered as "zoravarBodyMetal:0" through "zoravarBodyMetal:47"; the
    // manager gets raw pointers while blanks keeps ownership.
    for (int32_t i = 0; i < frames; ++i) r->addResource(formatString(L"%s:%d", name.c_str(), i), t->skins[static_cast<size_t>(i)]);
    blanks.push_back(std::move(t));
}

BlankArt::~BlankArt() {
    ResourceManager* r = theEngine->resourceManager;
    for (auto& b : blanks) {
        Texture* t = static_cast<Texture*>(b.get());
        // Removes every resource entry that points at the texture or at one of its quads, together
        // with its reverse entry in names; erase returns the next iterator, so the walk stays
        // valid.
        for (auto it = r->resources.begin(); it != r->resources.end();) {
            const bool mine = it->second == t || std::find(t->skins.begin(), t->skins.end(), it->second) != t->skins.end();
            if (mine) {
                r->names.erase(it->second);
                it = r->resources.erase(it);
            } else {
                ++it;
            }
        }
    }
    // The textures are destroyed only after no resource entry can reach them.
    blanks.clear();
}

// Census entries pair an object id with its registered class name; callers pass
// staticClass()->name, which for wave classes is the hex-id form.
int32_t countOfClass(const Census& census, const std::wstring& registeredName) {
    int32_t n = 0;
    for (const auto& entry : census)
        if (entry.second == registeredName) ++n;
    return n;
}

std::vector<QelBase*> layerContents(GameHarness& game, NetRole* peer, GameController::Layer which) {
    std::vector<QelBase*> out;
    GameController* gc = game.controller(peer);
    // No controller or no such layer gives an empty list rather than a failure.
    if (!gc || !gc->layer(which)) return out;
    // Direct children only; inactive ones are left out.
    for (BasicLink* link = gc->layer(which)->firstChild; link; link = link->next)
        if (link->isActive()) out.push_back(static_cast<QelBase*>(link));
    return out;
}

bool playWave(GameHarness& game, int32_t index, double maxSeconds) {
    game.startWave(index);
    return game.runUntil(
        [&] {
            GameController* gc = game.controller(game.server());
            // Waits for the server to be playing this very index, not just any wave.
            return gc && gc->wave == index && gc->state == GameController::STATE_PLAYING;
        },
        maxSeconds);
}

Enemy* playWaveHeldOpen(GameHarness& game, int32_t index) {
    game.startWave(index);
    // One frame first, so the wave has started before the holder is added.
    game.run(1);
    // With THEROLE on the server, the calls below go out as the server; it is cleared before
    // frames run again.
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
    // Null when the server does not reach the playing state within ten seconds.
    return playing ? holder : nullptr;
}

}  // namespace gametest

namespace gametest {

namespace {
// Depth-first walk that calls visit on each active enemy child and then on that enemy's own
// children; non-enemy or inactive links are skipped along with everything under them.
template <class Visit>
void forEachEnemy(QelBase* layer, Visit visit) {
    if (!layer) return;
    for (BasicLink* link = layer->firstChild; link; link = link->next) {
        Enemy* e = dynamic_cast<Enemy*>(static_cast<QelBase*>(link));
        if (!e || !link->isActive()) continue;
        visit(e);
        forEachEnemy(e, visit);   // members of groups
    }
}
}  // namespace

int32_t liveEssentialEnemies(GameHarness& game) {
    int32_t n = 0;
    GameController* gc = game.controller(game.server());
    for (auto l : {GameController::LAYER_ENEMIES, GameController::LAYER_ENEMIESB})
        forEachEnemy(gc->layer(l), [&](Enemy* e) {
            // Counts over both enemy layers, nested enemies included, leaving out dead and dormant
            // ones.
            if (e->bEssential && !e->isDead() && !e->bDormant) ++n;
        });
    return n;
}

bool killUntilWaveEnds(GameHarness& game, double maxSeconds) {
    GameController* gc = game.controller(game.server());
    PlayerInfo* player = game.playerOf(0, game.server());
    // Null when the first player has no info or no ship on the server; die then gets a null
    // killer.
    GameObject* killer = player ? player->ship.get() : nullptr;
    return game.runUntil(
        [&] {
            // The wave has left play: stop and report success.
            if (gc->state != GameController::STATE_PLAYING) return true;
            THEROLE = game.server();
            for (auto l : {GameController::LAYER_ENEMIES, GameController::LAYER_ENEMIESB})
                forEachEnemy(gc->layer(l), [&](Enemy* e) {
                    // Only scoring enemies not already marked for deletion are killed; the
                    // predicate returns false so frames keep running, and enemies that appear
                    // later are caught in later rounds.
                    if (e->bEssential && e->bStatistics && !e->isDead() && !e->bDormant && !e->bMarkedForDeletion)
                        e->die(killer);
                });
            THEROLE = nullptr;
            return false;
        },
        maxSeconds);
}

}  // namespace gametest
