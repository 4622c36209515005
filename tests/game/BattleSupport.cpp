// BattleSupport: resources from the archive, the target and the rig.
#include "BattleSupport.h"

#include <cmath>
#include <filesystem>
#include <vector>

#include "BulletFast.h"
#include "BulletFlamethrower.h"
#include "BulletFluGlop.h"
#include "BulletForkA.h"
#include "BulletGatlingA.h"
#include "BulletGatlingB.h"
#include "BulletIonA.h"
#include "BulletMachineGunA.h"
#include "BulletMachineGunB.h"
#include "BulletMachineGunC.h"
#include "BulletMicrogun.h"
#include "BulletNeutronA.h"
#include "BulletNeutronB.h"
#include "BulletRocket.h"
#include "BulletSwarmA.h"
#include "BulletSwarmB.h"
#include "BulletThickLaser.h"
#include "BulletZezVaza.h"
#include "CircleReference.h"
#include "CollisionCircle.h"
#include "FileManager.h"
#include "GameCall.h"
#include "GameController.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "ResourceManifest.h"
#include "Skin.h"
#include "SatelliteFluGun.h"
#include "SatelliteMicrogun.h"
#include "SatelliteRocket.h"
#include "Sound.h"
#include "Texture.h"
#include "Weapon.h"
#include "WeaponGatling.h"
#include "WeaponMachineGun.h"
#include "WeaponSwarm.h"
#include "Wingman.h"

namespace battletest {

namespace {
// The resources the battle tests look up by name. Each name is matched by exact string against
// both the manifest's steps and its extras, and a name found in neither registers nothing.
const wchar_t* const kNames[] = {
    L"bulletIon", L"bulletMachineGun", L"bulletGatling", L"satelliteMicrogunBullet", L"thickLaserRed", L"flareMy",
    L"flareBig", L"flareSmall", L"spark", L"sparkB", L"particleVent", L"ringA", L"ringB", L"godcorona2", L"fryingPan",
    L"energyPull2", L"exhaustSpaceship", L"particleExhaust", L"glint", L"smoke", L"explosion",
    L"defaultWeaponSound", L"machinegunSound", L"bulletZezVazaSound", L"spaceshipClassic", L"spaceshipHensolo", L"beam1",
};

// What the tests register lives as long as the process: the resource manager only names it, and
// later engines of the same process register their own copies.
std::vector<QelBase*>& keptForTheProcess() {
    // Made with new and never deleted, so the list outlives static destruction and the resources
    // it holds are never freed.
    static auto* kept = new std::vector<QelBase*>();
    return *kept;
}

// A name the resource manager already finds is skipped, so calling registerBattleResources again
// (each fixture's constructor does) adds no duplicates. A texture goes in under its own name and
// each of its skins under "name:index", which is how ClientEffects::skin(L"flareMy:0") finds a
// skin. A sound goes in under its name. Any other kind of step registers nothing.
void registerStep(const ManifestStep& s) {
    if (theEngine->resourceManager->find(s.name, false)) return;
    if (s.kind == ManifestStep::Kind::Texture) {
        Texture* texture = new Texture(s.file, s.flags);
        keptForTheProcess().push_back(texture);
        ResourceManager* resources = theEngine->resourceManager;
        resources->addResource(s.name, texture);
        // For a texture named flareMy with two skins this adds "flareMy:0" and "flareMy:1".
        for (size_t i = 0; i < texture->skins.size(); ++i)
            resources->addResource(formatString(L"%s:%d", s.name, static_cast<int32_t>(i)), texture->skins[i]);
    } else if (s.kind == ManifestStep::Kind::Sound) {
        Sound* sound = new Sound(s.file, s.flags, s.count);
        keptForTheProcess().push_back(sound);
        theEngine->resourceManager->addResource(s.name, sound);
    }
}
}  // namespace

// Needs theEngine with a file and resource manager in place. The archive beside the executable is
// opened before any step is registered, and the Texture and Sound made from a step are given that
// step's file name.
void registerBattleResources() {
    const std::string archive =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "KR7Vindledemo.dat").string();
    theEngine->fileManager->useWad(utf8ToWide(archive));
    for (const wchar_t* name : kNames) {
        for (const ManifestStep& s : ResourceManifest::steps())
            if (s.name && UString(s.name) == name) registerStep(s);
        for (const ManifestExtra& e : ResourceManifest::extras())
            if (e.resource.name && UString(e.resource.name) == name) registerStep(e.resource);
    }
}

// Registers both test classes with the runtime class table under their ids, each with a factory
// that can make it by id.
QEL_IMPLEMENT_CLASS(TestTarget, L"_7e5b0001", 0x7e5b0001, GameObject::staticClass(), (qelFactory<TestTarget, BasicLink>))
QEL_IMPLEMENT_CLASS(TestRig, L"_7e5b0002", 0x7e5b0002, GameObject::staticClass(), (qelFactory<TestRig, BasicLink>))

using RpcMakeTarget = GameCall<0x7e5b0003, 3, &TestRig::local_makeTarget, gamecall::Vector2, gamecall::Float32>;
using RpcFireIon = GameCall<0x7e5b0004, 3, &TestRig::local_fireIon, gamecall::Pointer<PlayerInfo>, gamecall::Vector2,
                            gamecall::Float32, gamecall::Bool>;
using RpcFireFast = GameCall<0x7e5b0005, 3, &TestRig::local_fireFast, gamecall::Int, gamecall::Pointer<PlayerInfo>,
                             gamecall::Vector2, gamecall::Float32, gamecall::Float32>;
// Each call binds its id to a local_ handler of TestRig together with how its arguments are
// written. The public TestRig methods only send, and the handler does the work.
GAME_REGISTER_CALL(RpcMakeTarget)
GAME_REGISTER_CALL(RpcFireIon)
using RpcInstallWeapon = GameCall<0x7e5b0006, 3, &TestRig::local_installWeapon, gamecall::Pointer<PlayerInfo>,
                                  gamecall::Int, gamecall::Int>;
GAME_REGISTER_CALL(RpcFireFast)
GAME_REGISTER_CALL(RpcInstallWeapon)
using RpcFireShot = GameCall<0x7e5b0007, 3, &TestRig::local_fireShot, gamecall::Int, gamecall::Pointer<PlayerInfo>,
                             gamecall::Vector2, gamecall::Float32, gamecall::Float32>;
GAME_REGISTER_CALL(RpcFireShot)

int32_t TestTarget::takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle*, Vector, float) {
    hitsTaken += 1;
    damageTaken += amount;
    if (dynamic_cast<Bullet*>(source)) {
        shotHits += 1;
        shotDamage += amount;
    }
    // Hit points drop by the full amount with no clamp, so they can go below zero.
    hitPoints -= amount;
    lastDamageBits = damageBits;
    // Killed: gone on the server, as an enemy would be (the default hit points are never spent).
    if (hitPoints <= 0 && THEROLE && THEROLE->isServer()) bMarkedForDeletion = 1;
    return amount;
}

// The target's circles join the controller's enemy circles once. If no controller is found yet,
// nothing is marked, and a later replication tries again. The flag keeps the circles from being
// registered twice.
void TestTarget::netPostReplicate() {
    GameObject::netPostReplicate();
    if (bCirclesRegistered) return;
    if (GameController* gc = GameController::find()) {
        registerCollisionCircles(&gc->enemyCircles);
        bCirclesRegistered = true;
    }
}

// The first circle in the target's list, which is the one local_makeTarget attaches. It is null if
// the list is empty.
CollisionCircle* TestTarget::circle() const {
    return static_cast<CollisionCircle*>(static_cast<BasicLink*>(collisionCircles.firstChild));
}

// Switches THEROLE to the server for the construction and then restores whatever it was, so the
// caller's role is left as it found it. A controller must already exist, because the rig is added
// to its enemies layer.
TestRig* TestRig::create(NetRole* server) {
    NetRole* saved = THEROLE;
    THEROLE = server;
    TestRig* rig = new TestRig();
    server->registerObject(rig);
    QelBase::rpcNetConstruct(rig);
    QelBase::rpcNetPostConstruct(rig);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), rig);
    THEROLE = saved;
    return rig;
}

// This and the senders below pass their arguments unchanged to the matching call, which runs the
// local_ handler.
void TestRig::makeTarget(Vector where, float radius) { RpcMakeTarget::send(this, where, radius); }
void TestRig::fireIon(PlayerInfo* owner, Vector where, float angle, bool strong) {
    RpcFireIon::send(this, owner, where, angle, strong);
}
void TestRig::fireFast(int32_t kind, PlayerInfo* owner, Vector where, float angle, float speed) {
    RpcFireFast::send(this, kind, owner, where, angle, speed);
}

void TestRig::fireShot(int32_t kind, PlayerInfo* owner, Vector where, float angle, float bend) {
    RpcFireShot::send(this, kind, owner, where, angle, bend);
}

void TestRig::installWeapon(PlayerInfo* owner, int32_t type, int32_t level) {
    RpcInstallWeapon::send(this, owner, type, level);
}

// Without an owner or a ship nothing happens. weaponId is 0 when the ship has no weapon after the
// install.
void TestRig::local_installWeapon(PlayerInfo* owner, int32_t type, int32_t level) {
    // The ship installs it (the ship owns and ticks its one weapon).
    PlayerObject* ship = owner ? owner->ship.get() : nullptr;
    if (!ship) return;
    ship->installWeapon(type, level);
    weaponId = ship->weapon ? ship->weapon->objectUID : 0;
}

// The target is registered before its circle, so the circle's id comes after the target's. Both
// are placed and joined before either is net-constructed. targetIds keeps the target ids in the
// order they were made.
void TestRig::local_makeTarget(Vector where, float radius) {
    TestTarget* t = new TestTarget();
    THEROLE->registerObject(t);
    t->setPlacement(where);
    CollisionCircle* c = new CollisionCircle();
    THEROLE->registerObject(c);
    c->attach(t, Vector(0, 0, 0), 0.0f, radius);
    QelBase::rpcNetConstruct(c);
    QelBase::rpcNetPostConstruct(c);
    QelBase::rpcNetConstruct(t);
    QelBase::rpcNetPostConstruct(t);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), t);
    targetIds.push_back(t->objectUID);
}

// The shot is launched before it is net-constructed, so its launch state is set before the
// construction.
void TestRig::local_fireIon(PlayerInfo* owner, Vector where, float angle, bool strong) {
    BulletIon* b = strong ? new BulletIonA() : new BulletIon();
    THEROLE->registerObject(b);
    b->launch(owner, where, 0.0f, angle);
    QelBase::rpcNetConstruct(b);
    QelBase::rpcNetPostConstruct(b);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_PLAYERSHOTS), b);
    bulletIds.push_back(b->objectUID);
}

void TestRig::local_fireFast(int32_t kind, PlayerInfo* owner, Vector where, float angle, float speed) {
    BulletFast* b = nullptr;
    // Kinds 0 to 3 pick the listed types. Any other value, negative ones included, gives a thick
    // laser.
    switch (kind) {
    case 0: b = new BulletMachineGunA(); break;
    case 1: b = new BulletMachineGunC(); break;
    case 2: b = new BulletGatling(); break;
    case 3: b = new BulletZezVaza(); break;
    default: b = new BulletThickLaser(); break;
    }
    THEROLE->registerObject(b);
    b->launch(owner, where, 0.0f, angle, speed);
    QelBase::rpcNetConstruct(b);
    QelBase::rpcNetPostConstruct(b);
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_PLAYERSHOTS), b);
    bulletIds.push_back(b->objectUID);
}

namespace {
// Maps the SHOT_ constants to bullet types. Any kind not listed, including out-of-range values,
// gives a flamethrower.
Bullet* newShot(int32_t kind) {
    switch (kind) {
    case SHOT_ION: return new BulletIon();
    case SHOT_IONA: return new BulletIonA();
    case SHOT_GATLING: return new BulletGatling();
    case SHOT_GATLINGA: return new BulletGatlingA();
    case SHOT_GATLINGB: return new BulletGatlingB();
    case SHOT_MACHINEGUNA: return new BulletMachineGunA();
    case SHOT_MACHINEGUNB: return new BulletMachineGunB();
    case SHOT_MACHINEGUNC: return new BulletMachineGunC();
    case SHOT_WINGMAN: return new BulletZezVaza();
    case SHOT_MICROGUN: return new BulletMicrogun();
    case SHOT_FORK: return new BulletFork();
    case SHOT_FORKA: return new BulletForkA();
    case SHOT_NEUTRON: return new BulletNeutron();
    case SHOT_NEUTRONA: return new BulletNeutronA();
    case SHOT_NEUTRONB: return new BulletNeutronB();
    case SHOT_SWARMA: return new BulletSwarmA();
    case SHOT_SWARMB: return new BulletSwarmB();
    case SHOT_ROCKET: return new BulletRocket();
    case SHOT_GLOP: return new BulletFluGlop();
    default: return new BulletFlamethrower();
    }
}
}  // namespace

void TestRig::local_fireShot(int32_t kind, PlayerInfo* owner, Vector where, float angle, float bend) {
    Bullet* shot = newShot(kind);
    THEROLE->registerObject(shot);
    if (auto* b = dynamic_cast<BulletFast*>(shot)) {
        // The speed depends on the SHOT_ constants' numeric order: every BulletFast kind whose
        // value is at or below SHOT_GATLINGB takes the gatling speed. The wingman and the microgun
        // have their own speeds, and any other BulletFast kind takes the machine-gun speed.
        const float speed = kind <= SHOT_GATLINGB ? WeaponGatling::BULLETSPEED
                            : kind == SHOT_WINGMAN ? Wingman::kBulletSpeed
                            : kind == SHOT_MICROGUN ? SatelliteMicrogun::kBulletSpeed
                                                    : WeaponMachineGun::BULLETSPEED;
        // BulletFast is tested first, so a shot that is a BulletFast launches here even if it also
        // matches a later cast.
        b->launch(owner, where, 0.0f, angle, speed);
    } else if (auto* ion = dynamic_cast<BulletIon*>(shot)) {
        ion->launch(owner, where, 0.0f, angle);
    } else if (auto* fork = dynamic_cast<BulletFork*>(shot)) {
        fork->launch(owner, where, 0.0f, angle);
    } else if (auto* neutron = dynamic_cast<BulletNeutron*>(shot)) {
        neutron->launch(owner, where, 0.0f, angle);
    } else if (auto* missile = dynamic_cast<BulletSwarm*>(shot)) {
        missile->launch(owner, where, 0.0f, angle, WeaponSwarm::MISSILESPEED);
    } else if (auto* rocket = dynamic_cast<BulletRocket*>(shot)) {
        rocket->launch(owner, where, 0.0f, angle, SatelliteRocket::kRocketSpeed);
    } else if (auto* glop = dynamic_cast<BulletFluGlop*>(shot)) {
        glop->launch(owner, where, 0.0f, angle, SatelliteFluGun::kGlopSpeed);
    } else {
        static_cast<BulletFlamethrower*>(shot)->launch(owner, where, 0.0f, angle);
    }
    QelBase::rpcNetConstruct(shot);
    QelBase::rpcNetPostConstruct(shot);
    // The missile's path is added after net-construction and before the missile joins the shots
    // layer.
    if (auto* missile = dynamic_cast<BulletSwarm*>(shot)) {
        if (bend == 0.0f) {
            // Straight ahead, the distance along the path the same as from the launch point (control
            // points at thirds), then on along its end tangent.
            missile->addPathPoint(Vector(), 0.0f, Vector(200, 0, 0), 0.0f);
            // With no bend the path runs straight for 600 units with 200-unit arms at both ends,
            // so the control points fall at its thirds.
            missile->addPathPoint(Vector(600, 0, 0), 0.0f, Vector(200, 0, 0), 0.0f);
        } else {
            // The cubic closest to a quarter circle: control points 0.5523 of the radius out.
            const float reach = std::fabs(bend), arm = 0.5523f * reach;
            // Worked case: bend = -100 gives reach 100 and arm 55.23. The path ends at (100, -100)
            // with the end arm (0, -55.23), which turns the path towards negative y.
            missile->addPathPoint(Vector(), 0.0f, Vector(arm, 0, 0), 0.0f);
            missile->addPathPoint(Vector(reach, bend, 0), 0.0f, Vector(0, bend > 0 ? arm : -arm, 0), 0.0f);
        }
    }
    QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_PLAYERSHOTS), shot);
    // bulletIds keeps the shots' ids in the order they were fired.
    bulletIds.push_back(shot->objectUID);
}

}  // namespace battletest
