// FormationSpawn: the pieces the formation waves build again and again on top of WaveSpawn: shared
// tracks (walkers) in the path layer, members parked at a parameter of a track, invisible anchors,
// and the random roaming that freed shell contents and wanderers run. Every peer builds the same
// objects in the same order, so their ids agree.
#pragma once

#include <initializer_list>

#include "DummyEnemy.h"
#include "EnemyGroup.h"
#include "NavMotionPathPoint.h"
#include "NavMotionPathSlot.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionSpin.h"
#include "PathWalker.h"
#include "WaveSpawn.h"

class FormationSpawn {
public:
    // A walker at the speed (laps per second, negative backwards) with its heading turned by the
    // offset, through the points; closed into a loop or open; in the path layer.
    static PathWalker* walker(const char* function, float speed, float angleOffset,
                              std::initializer_list<WaveSpawn::CurvePoint> points, bool closed) {
        PathWalker* w = WaveSpawn::spawn<PathWalker>(function, [&](PathWalker* p) { p->setMotion(0, speed, angleOffset); });
        for (const WaveSpawn::CurvePoint& p : points)
            w->addPoint(Vector(p.at.x, p.at.y, 0.0f), Vector(p.tangent.x, p.tangent.y, 0.0f));
        if (closed) w->closePath();
        WaveSpawn::toPathLayer(w);
        return w;
    }

    // The squared circle of the radius around the walker's origin: four points on the axes with
    // tangents of half the radius, run counter-clockwise as the parameter grows.
    static PathWalker* roundLoop(const char* function, float radius, float speed, float angleOffset) {
        const float t = radius * 0.5f;
        return walker(function, speed, angleOffset,
                      {{Vector(radius, 0.0f, 0.0f), Vector(0.0f, t, 0.0f)},
                       {Vector(0.0f, radius, 0.0f), Vector(-t, 0.0f, 0.0f)},
                       {Vector(-radius, 0.0f, 0.0f), Vector(0.0f, -t, 0.0f)},
                       {Vector(0.0f, -radius, 0.0f), Vector(t, 0.0f, 0.0f)}},
                      true);
    }

    // A motion that sits at the parameter past the walker's moving phase.
    static NavMotionPathPoint* pathPoint(const char* function, PathWalker* track, float param) {
        return WaveSpawn::spawn<NavMotionPathPoint>(function, [&](NavMotionPathPoint* m) { m->setPath(track, param); });
    }

    // A place on the walker's track among the owner's live siblings (base + k * step, k counted anew
    // each time it starts), eased in (style 6) at the rate, held for the seconds, in the frame of
    // `frame`: members that queue on a track close up when one of them is gone.
    static NavMotionPathSlot* slot(const char* function, PathWalker* track, float base, float step, float blendRate,
                                   double seconds, GameObject* frame) {
        NavMotionPathSlot* m =
            WaveSpawn::spawn<NavMotionPathSlot>(function, [&](NavMotionPathSlot* s) { s->setSlots(track, base, step); });
        m->setBlend(6, blendRate);
        m->setDuration(seconds);
        m->setAnchor(frame);
        return m;
    }

    // A group handed to `parent` that sits on it and turns at `speed` radians a second.
    static EnemyGroup* spinner(const char* function, EnemyGroup* parent, float speed) {
        EnemyGroup* group = WaveSpawn::enemy<EnemyGroup>(function);
        parent->sendAddMember(group);
        NavMotionSpin* spin = WaveSpawn::spawn<NavMotionSpin>(function, [&](NavMotionSpin* s) { s->setSpinSpeed(speed); });
        spin->setAnchor(parent);
        group->navigator->addMotion(spin);
        return group;
    }

    // An invisible anchor in the enemy layer, put at the point (in the frame of `frame` when given).
    static DummyEnemy* anchor(const char* function, GameObject* frame, Vector at) {
        DummyEnemy* a = WaveSpawn::enemy<DummyEnemy>(function);
        WaveSpawn::toEnemyLayer(a);
        a->navigator->jumpTo(frame, Vector(at.x, at.y, 0.0f), 0.0f, 0.0f);
        return a;
    }

    // Curves at 100 units a second from one random point of the area to the next, for ever (the
    // sides are fractions of the playfield's half extents).
    static NavMotionRandomPoint* roaming(const char* function, float left, float top, float right, float bottom) {
        return WaveSpawn::randomPoint(function, 100.0f, left, top, right, bottom, 200.0f);
    }
    // What a broken shell sets free roams over most of the playfield, above its lower quarter.
    static void roamWhenFreed(const char* function, Enemy* contents) {
        contents->navigator->setLoop(2);
        contents->navigator->addMotion(roaming(function, -0.8f, 0.8f, 0.8f, -0.5f));
    }

    // Registered only: an object with nothing to construct (the remove motion).
    template <class T>
    static T* registeredOnly(const char* function) {
        T* object = new T();
        WaveSpawn::requireRegistrations(function);
        THEROLE->registerObject(object);
        return object;
    }
};
