// WaveSpawn: the spawn sequence every wave uses for the objects it creates on every peer: the new
// object is registered with the role (after the two registration checks, fatal when they fail),
// its construct call runs, then the network construct and post-construct calls. Every peer runs
// the same sequence in the same order, so the objects get the same ids everywhere.
#pragma once

#include <initializer_list>

#include "ErrorManager.h"
#include "GameController.h"
#include "NavMotionAttack.h"
#include "NavMotionCurve.h"
#include "NavMotionLine.h"
#include "NavMotionLissajous.h"
#include "NavMotionPathFollow.h"
#include "NavMotionPoint.h"
#include "NavMotionRandomPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionWait.h"
#include "Navigator.h"
#include "NetRole.h"
#include "QelBase.h"
#include "QelNetwork.h"

class WaveSpawn {
public:
    // The two registration checks, reported under the function's name.
    static void requireRegistrations(const char* function) {
        NetRole* role = THEROLE;
        if (!(role != nullptr)) ErrorManager::assertFailed(L"THEROLE!=NULL", function, __FILE__, __LINE__);
        if (!role->bAllowNewObjectRegistations)
            ErrorManager::assertFailed(L"THEROLE->bAllowNewObjectRegistations", function, __FILE__, __LINE__);
    }

    // new T, registration, construct(object), net construct, net post-construct.
    template <class T, class Construct>
    static T* spawn(const char* function, Construct construct) {
        T* object = new T();
        requireRegistrations(function);
        THEROLE->registerObject(object);
        construct(object);
        QelBase::rpcNetConstruct(object);
        QelBase::rpcNetPostConstruct(object);
        return object;
    }

    // An object without a construct call of its own (a shared path).
    template <class T>
    static T* spawnPlain(const char* function) {
        return spawn<T>(function, [](T*) {});
    }

    // An enemy of a kind with a plain construct call, added to the enemy layer or not.
    template <class T>
    static T* enemy(const char* function) {
        return spawn<T>(function, [](T* e) { e->construct(); });
    }
    static void toEnemyLayer(QelBase* object) {
        QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIES), object);
    }
    static void toPathLayer(QelBase* object) {
        QelBase::rpcAddChild(GameController::find()->layer(GameController::LAYER_ENEMIESB), object);
    }

    // One point of a curve: position and tangent (depth and depth tangent 0).
    struct CurvePoint {
        Vector at;
        Vector tangent;
    };
    // A curve motion: its speed (progress per second when isRate), its points, closed or not; the
    // caller adds duration, easing, anchor before it is queued.
    static NavMotionCurve* curve(const char* function, bool isRate, float speed, std::initializer_list<CurvePoint> points,
                                 bool closed = false) {
        NavMotionCurve* m = spawn<NavMotionCurve>(function, [&](NavMotionCurve* c) { c->setSpeed(isRate, speed); });
        for (const CurvePoint& p : points) m->addPoint(Vector(p.at.x, p.at.y, 0.0f), 0.0f, Vector(p.tangent.x, p.tangent.y, 0.0f), 0.0f);
        if (closed) m->closePath();
        return m;
    }
    // The formation's master anchor: an enemy layer dummy that sways for ever along the closed
    // curve of the two points, turned by its heading in the orientation mode given.
    template <class Master>
    static Master* swayingMaster(const char* function, float rate, std::initializer_list<CurvePoint> points,
                                 int32_t orientationMode = 2) {
        Master* master = enemy<Master>(function);
        toEnemyLayer(master);
        master->navigator->setOrientationMode(orientationMode);
        master->navigator->setLoop(1);
        master->navigator->addMotion(curve(function, true, rate, points, true));
        return master;
    }
    // The motion that ends a route: its owner leaves without dying. It has no settings, so it is
    // only registered, with no construct calls.
    static NavMotionRemove* removal(const char* function) {
        NavMotionRemove* m = new NavMotionRemove();
        requireRegistrations(function);
        THEROLE->registerObject(m);
        return m;
    }
    // A level raid: the owner stands at the start, flies straight to the stop slowing down, makes
    // its attacks there one after another (kind, seconds held), flies back the same way speeding
    // up and is removed beyond its start. Speeds in units per second.
    struct Attack {
        int32_t kind;
        double seconds;
    };
    static void raid(const char* function, Navigator* nav, Vector start, Vector stop, float speed,
                     std::initializer_list<Attack> attacks) {
        nav->jumpTo(nullptr, start, 0.0f, 0.0f);
        nav->addMotion(line(function, stop, speed, 3));
        for (const Attack& a : attacks) {
            NavMotionAttack* attack = spawn<NavMotionAttack>(function, [&](NavMotionAttack* m) { m->setAttackType(a.kind); });
            attack->setDuration(a.seconds);
            nav->addMotion(attack);
        }
        nav->addMotion(line(function, start, speed, 2));
        nav->addMotion(removal(function));
    }
    // A straight line to the point at a speed in units per second, eased by the style.
    static NavMotionLine* line(const char* function, Vector to, float speed, int32_t easeStyle) {
        NavMotionLine* m = spawn<NavMotionLine>(function, [&](NavMotionLine* l) { l->setTarget(false, speed, to, 0.0f); });
        m->setEaseStyle(easeStyle);
        return m;
    }
    // A run along the walker's track from one parameter to another at a speed (track per second),
    // interpolated by the style; reversed, the owner faces back along the track.
    static NavMotionPathFollow* follow(const char* function, PathWalker* walker, int32_t style, float from, float to,
                                       float speed, bool reversed = false) {
        NavMotionPathFollow* m = spawn<NavMotionPathFollow>(
            function, [&](NavMotionPathFollow* f) { f->setPath(walker, style, from, to, speed); });
        if (reversed) m->setReversed(true);
        return m;
    }
    static NavMotionPoint* point(const char* function, Vector at, float angle) {
        return spawn<NavMotionPoint>(function, [&](NavMotionPoint* m) { m->setPoint(Vector(at.x, at.y, 0.0f), 0.0f, angle); });
    }
    static NavMotionWait* wait(const char* function, double seconds) {
        return spawn<NavMotionWait>(function, [&](NavMotionWait* m) { m->setWaitTime(seconds); });
    }
    // A flight to random points of the area (fractions of the playfield's half extents), at
    // `speed` units a second, with end tangents `tangent` long.
    static NavMotionRandomPoint* randomPoint(const char* function, float speed, float left, float top, float right,
                                             float bottom, float tangent) {
        return spawn<NavMotionRandomPoint>(
            function, [&](NavMotionRandomPoint* m) { m->setTargetArea(false, speed, left, top, right, bottom, tangent); });
    }
    static NavMotionLissajous* lissajous(const char* function, float radius, float cycles, float envelopeRate,
                                         float phase) {
        return spawn<NavMotionLissajous>(function,
                                         [&](NavMotionLissajous* m) { m->setShape(radius, cycles, envelopeRate, phase); });
    }
};
