// PlayerObject: a player's spaceship, one per PlayerInfo, living in the controller's ship layer.
// The server decides where it is, whether it crashed and when its state changes; every peer runs
// the same construction and state handlers, refills the weapon-energy meter and drives the
// satellite docks; clients draw it, bank it and glide other players' ships between the server's
// position updates. Owns its weapon, super weapon, the attachment and dock holders and its model.
#pragma once

#include <cstdint>

#include "SpeechBubble.h"
#include "GameObject.h"
#include "InterpolatedValue.h"
#include "InterpolatedVector.h"
#include "ObjectLinkOf.h"
#include "SpaceshipModel.h"

class PlayerInfo;
class Satellite;
class SatelliteDock;
class SavePacket;
class SuperWeapon;
class Weapon;

class PlayerObject : public GameObject {
    QEL_DECLARE_CLASS()
public:
    // States of the ship.
    enum ShipState : int32_t { STATE_WAITING = 1, STATE_FLYINGIN = 2, STATE_FLYING = 3, STATE_CRASHED = 4, STATE_ZOMBIE = 5 };
    static constexpr int32_t kEnergyFull = 1000000;      // the meter in millionths
    static constexpr int32_t kDefaultRefillRate = 350000;
    static constexpr float kCircleRadius = 18.0f;
    static constexpr int32_t kCrashDamage = 5000;
    static constexpr int32_t NUMDOCKS = 6;
    // A squared distance beyond anything on the playfield: where nearest-dock searches start.
    static constexpr float kFarAway = 1409865472.0f;
    // A satellite farther than 150 units from every usable dock is not offered.
    static constexpr float kDockingRangeSquared = 22500.0f;

    PlayerObject();
    ~PlayerObject() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void netPostReplicate() override;
    int32_t takeDamage(GameObject* source, int32_t amount, uint32_t damageBits, CollisionCircle* hitCircle,
                       Vector where, float depth) override;
    void local_onStateChange() override;
    void local_onCrash(CollisionCircle* ownCircle, CollisionCircle* otherCircle) override;

    virtual void saveRestore(int32_t kind, SavePacket* packet);
    virtual void local_say(int32_t textIndex, UString text, double seconds);
    virtual void local_construct(PlayerInfo* owner);
    virtual void local_updatePosition(bool bStill, Vector where);

    // Queries (any peer).
    float getWeaponEnergy() const { return static_cast<float>(weaponEnergy) / 1000000.0f; }
    bool isOverheated() const { return bOverheated != 0; }
    float getRefillRate() const { return static_cast<float>(energyRefillRate) / 1000000.0f; }
    bool canFire(bool bCheckOverheat) const;
    bool hasShield();
    bool hasDockedSatellite();
    // Every docked satellite lets go and drifts off (a crash, or the player leaving the game).
    void releaseSatellites();
    SatelliteDock* findNearestDock(Satellite* satellite, float* outDistanceSquared);
    int32_t getTravelQuadrant() const { return travelQuadrant(direction); }
    // 0 to 3 for a direction of travel: 1 up, 2 left, 3 down, 0 right.
    static int32_t travelQuadrant(float angle);
    // The power level a crash leaves of a weapon's level.
    static int32_t crashedPowerLevel(int32_t level);
    // One frame of the bank towards the side the ship moves (sideways < 0, 0 or > 0).
    static float nextBank(float bank, float sideways, double dt);
    // The exhaust's thrust for the background's fade and the player's tilt.
    static float exhaustThrust(float direction, float fade, float tiltX, float tiltY);

    // Senders of the remote calls.
    void construct(PlayerInfo* owner);
    void installWeapon(int32_t weaponType, int32_t powerLevel);
    void setWeaponEnergy(float fraction);
    void overheat(bool flag);
    void applyKick(float amount, float speed);
    void say(int32_t textIndex, const UString& text, double seconds);
    void updatePosition(bool bStill, Vector where);
    void teleport(Vector where);

    // Handlers and local steps.
    void local_applyKick(float amount, float speed);
    void local_teleport(Vector where);
    void local_setWeaponEnergy(float fraction);
    void local_overheat(bool flag);
    void local_installWeapon(int32_t weaponType, int32_t powerLevel);
    void local_updatePositionCall(Vector where, bool bStill) { local_updatePosition(bStill, where); }
    void local_sayCall(int32_t textIndex, UString text, double seconds) { local_say(textIndex, text, seconds); }
    void local_crashCall(CollisionCircle* own, CollisionCircle* other) { local_onCrash(own, other); }
    void local_onStateChangeCall() { local_onStateChange(); }
    // The refill's store: limited above only, this machine only.
    void setWeaponEnergyLocal(float fraction);
    void updateSatelliteDocking();

    // The installed weapon's type and power level (-1 and 0 while none is installed).
    int32_t getWeaponType() const;
    int32_t getWeaponLevel() const;

    ObjectLinkOf<Weapon> weapon{this};
    // The ship's steering position (x, y, depth) before the kick; the drawn position is derived
    // from it every tick.
    Vector steeringPosition;
    int32_t weaponEnergy = kEnergyFull;
    int32_t energyRefillRate = kDefaultRefillRate;
    int32_t bOverheated = 0;
    SpaceshipModel model;
    ObjectLinkOf<SuperWeapon> superWeapon{this};
    ObjectLinkOf<QelBase> attachments{this};
    ObjectLinkOf<QelBase> docks{this};
    Renderable networkPredictor;
    float bank = 0.0f;
    InterpolatedVector positionSmoother;
    InterpolatedValue kick;
    // The last text the ship said (its speech bubble's text).
    UString lastSaid;
    // The bubble of the ship's remarks; shown on the machines that draw the ship, reused by each remark.
    SpeechBubble speechBubble{0, false};

private:
    // Direction from the controller's travel angle; drawn position and rotation from the steering
    // position and the kick.
    void place();
    void flyIn();
    void enterCrashed();
    void addSpawnRings();
    void tickServer();
    void tickClient(double total, double dt);
    void refill(double dt);
    void createDocks(PlayerInfo* owner);
};
