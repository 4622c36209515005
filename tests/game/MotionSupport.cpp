// MotionSupport: the probe object and its construct call.
#include "MotionSupport.h"

#include <filesystem>

#include "CollisionCircle.h"
#include "FileManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "ResourceManifest.h"
#include "Skin.h"
#include "Sound.h"
#include "Texture.h"

namespace motiontest {

QEL_IMPLEMENT_CLASS(MotionProbe, L"_7e5a0220", 0x7e5a0220, GameObject::staticClass(),
                    (qelFactory<MotionProbe, BasicLink>))

using RpcProbeConstruct = GameCall<0x7e5a0221, 3, &MotionProbe::local_construct>;
GAME_REGISTER_CALL(RpcProbeConstruct)

MotionProbe::~MotionProbe() {
    // The navigator is not in the tree; the role's teardown deletes it first when it goes.
    Navigator* n = nav.get();
    nav.set(nullptr);
    if (n) n->destroy();
}

void MotionProbe::tick(double time, double dt) {
    GameObject::tick(time, dt);
    // The probe has no motion of its own. Each tick it takes the navigator's x, y and z, after the
    // navigator has ticked, so the pose never lags a step behind.
    if (Navigator* n = nav.get()) {
        n->tick(time, dt);
        placeAt(Vector(n->pos.x, n->pos.y, n->z));
    }
}

void MotionProbe::local_construct() {
    // This runs on each peer that receives the construct call. It registers with whatever THEROLE
    // is at that moment, so THEROLE must already name that peer.
    Navigator* n = new Navigator();
    THEROLE->registerObject(n);
    nav.set(n);
    n->setOwner(this);
}

void MotionProbe::construct() { RpcProbeConstruct::send(this); }

QEL_IMPLEMENT_CLASS(BoltTarget, L"_7e5a0222", 0x7e5a0222, GameObject::staticClass(), (qelFactory<BoltTarget, BasicLink>))

int32_t BoltTarget::takeDamage(GameObject*, int32_t amount, uint32_t damageBits, CollisionCircle*, Vector at, float) {
    // This keeps only the last hit's values and returns the full amount as the damage taken.
    hits += 1;
    lastAmount = amount;
    lastBits = damageBits;
    lastAt = at;
    return amount;
}

void BoltTarget::netPostReplicate() {
    // If no controller exists yet, the circles stay out of the registry and hits cannot find this
    // target.
    if (GameController* gc = GameController::find()) registerCollisionCircles(&gc->playerCircles);
}

BoltTarget* spawnTarget(gametest::GameHarness& game, Vector where, float radius) {
    GameController* gc = game.controller(game.server());
    // THEROLE is the server for registration and the net calls below, and is reset to null before
    // returning.
    THEROLE = game.server();
    BoltTarget* t = new BoltTarget();
    game.server()->registerObject(t);
    t->setPlacement(where);
    CollisionCircle* c = new CollisionCircle();
    game.server()->registerObject(c);
    // The circle sits at zero offset from the target's placement, so its centre is `where`.
    c->attach(t, Vector(), 0.0f, radius);
    // The circle is constructed before its owner target.
    QelBase::rpcNetConstruct(c);
    QelBase::rpcNetPostConstruct(c);
    QelBase::rpcNetConstruct(t);
    QelBase::rpcNetPostConstruct(t);
    QelBase::rpcAddChild(gc->layer(GameController::LAYER_PLAYERS), t);
    THEROLE = nullptr;
    return t;
}

namespace {
void registerStep(const ManifestStep& s) {
    ResourceManager* resources = theEngine->resourceManager;
    // A name that is already registered is skipped, so repeated test setups load each resource
    // only once.
    if (resources->find(s.name, false)) return;
    if (s.kind == ManifestStep::Kind::Texture) {
        Texture* texture = new Texture(s.file, s.flags);
        resources->addResource(s.name, texture);
        // Each skin is also registered under the name plus its index, so a texture "X" with two
        // skins adds "X:0" and "X:1".
        for (size_t i = 0; i < texture->skins.size(); ++i)
            resources->addResource(formatString(L"%s:%d", s.name, static_cast<int32_t>(i)), texture->skins[i]);
    } else if (s.kind == ManifestStep::Kind::Sound) {
        resources->addResource(s.name, new Sound(s.file, s.flags, s.count));
    }
}
}  // namespace

void registerResources(std::initializer_list<const wchar_t*> names) {
    // The archive is looked up beside the running executable, found through the Linux
    // /proc/self/exe link.
    const std::string archive =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string();
    theEngine->fileManager->useWad(utf8ToWide(archive));
    for (const wchar_t* name : names) {
        // A name is matched against both the manifest steps and the extras.
        for (const ManifestStep& s : ResourceManifest::steps())
            if (s.name && UString(s.name) == name) registerStep(s);
        for (const ManifestExtra& e : ResourceManifest::extras())
            if (e.resource.name && UString(e.resource.name) == name) registerStep(e.resource);
    }
}

MotionProbe* spawnProbe(gametest::GameHarness& game) {
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    MotionProbe* p = new MotionProbe();
    game.server()->registerObject(p);
    QelBase::rpcNetConstruct(p);
    QelBase::rpcNetPostConstruct(p);
    QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIES), p);
    // The construct call is sent after the probe is in the enemy layer and while THEROLE is still
    // the server.
    p->construct();
    THEROLE = nullptr;
    return p;
}

}  // namespace motiontest
