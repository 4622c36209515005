// BulletOutlet: the base of the beam outlets: a bullet that never flies. A beam gun makes its
// outlets as its children, each at a mount offset in the ship's frame (held in its position) and
// turned by an angle offset from the ship's aim; its hits never remove it and its making never
// counts as a shot.
#pragma once

#include <cmath>
#include <vector>

#include "Bullet.h"
#include "Packet.h"

class PlayerObject;

class BulletOutlet : public Bullet {
    QEL_DECLARE_CLASS()
public:
    BulletOutlet();

    // The ship of the owning player, or null.
    PlayerObject* ship() const;
    // The mount offset in the world, on the ship as it is now; the ship's place when there is none.
    Vector muzzle() const;
    // The beam's direction: the ship's aim plus the angle offset.
    float aim() const;
    // Direction angle and vector follow the ship's aim (every tick, on every peer).
    void followShip();

    // The live outlets of kind T among a gun's children, in child order.
    template <class T>
    static std::vector<T*> outletsOf(const QelBase* gun) {
        std::vector<T*> out;
        for (BasicLink* c = gun->firstChild; c; c = c->next)
            if (c->isActive())
                if (auto* o = dynamic_cast<T*>(c)) out.push_back(o);
        return out;
    }

    // The wire form of an angle or strength in an outlet's calls: a finite 16-bit float; anything
    // else from a peer is bad data.
    struct FiniteWire {
        using Value = float;
        static void io(Packet* p, Value& v, bool&) { p->doFloat16(&v); }
        static bool ok(const Value& v) { return std::isfinite(v); }
    };

    float angleOffset = 0.0f;
};
