// BossEggCannonA: the visit: in, a wait, out, removed.
#include "BossEggCannonA.h"

#include "GameCall.h"
#include "NavMotionPoint.h"
#include "NavMotionRemove.h"
#include "NavMotionWait.h"
#include "RequireRegistrations.h"

QEL_IMPLEMENT_CLASS(BossEggCannonA, L"_a9eaa048", 0xa9eaa048, BossEggCannon::staticClass(),
                    (qelFactory<BossEggCannonA, BasicLink>))

using RpcEggCannonAConstruct = GameCall<0x4d822eb0, 3, &Enemy::local_constructCall>;
GAME_REGISTER_CALL(RpcEggCannonAConstruct)

void BossEggCannonA::construct() { RpcEggCannonAConstruct::send(this); }

void BossEggCannonA::local_construct() {
    // The shared body is built first. The motions are then added in order: slideIn's slide in, the
    // wait, the slide out and the removal.
    BossEggCannon::local_construct();
    slideIn("local_construct");
    float hw = 0.0f, hh = 0.0f;
    // The half-width is read again for the exit point, 1.5 half-widths right of centre, which is
    // the same spot slideIn starts from.
    playfieldHalves(hw, hh);
    NavMotionWait* stay = registerNew(new NavMotionWait(), "local_construct", __FILE__, __LINE__);
    // The wait lasts STAYSECONDS between arriving and leaving.
    stay->setWaitTime(STAYSECONDS);
    QelBase::rpcNetConstruct(stay);
    QelBase::rpcNetPostConstruct(stay);
    navigator->addMotion(stay);
    NavMotionPoint* out = registerNew(new NavMotionPoint(), "local_construct", __FILE__, __LINE__);
    out->setPoint(Vector(1.5f * hw, 0.0f, 0.0f), 0.0f, 0.0f);
    QelBase::rpcNetConstruct(out);
    QelBase::rpcNetPostConstruct(out);
    // The exit takes 4 s like the entry, but uses blend 2 where the entry uses blend 3.
    out->setBlend(2, 0.25f);
    out->setDuration(4.0);
    navigator->addMotion(out);
    // The last motion removes the cannon once it is back past the edge. No hit points are set
    // here, so only this motion ends the visit.
    navigator->addMotion(registerNew(new NavMotionRemove(), "local_construct", __FILE__, __LINE__));
}
