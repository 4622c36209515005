// MotionSupport: the probe object and its construct call.
#include "MotionSupport.h"

#include "GameCall.h"
#include "GameController.h"
#include "QelNetwork.h"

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
    if (Navigator* n = nav.get()) {
        n->tick(time, dt);
        placeAt(Vector(n->pos.x, n->pos.y, n->z));
    }
}

void MotionProbe::local_construct() {
    Navigator* n = new Navigator();
    THEROLE->registerObject(n);
    nav.set(n);
    n->setOwner(this);
}

void MotionProbe::construct() { RpcProbeConstruct::send(this); }

MotionProbe* spawnProbe(gametest::GameHarness& game) {
    GameController* gc = game.controller(game.server());
    THEROLE = game.server();
    MotionProbe* p = new MotionProbe();
    game.server()->registerObject(p);
    QelBase::rpcNetConstruct(p);
    QelBase::rpcNetPostConstruct(p);
    QelBase::rpcAddChild(gc->layer(GameController::LAYER_ENEMIES), p);
    p->construct();
    THEROLE = nullptr;
    return p;
}

}  // namespace motiontest
