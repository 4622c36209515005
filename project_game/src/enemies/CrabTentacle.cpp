// CrabTentacle: the arm's chain, its placement and its poses.
#include "CrabTentacle.h"

#include "CrabSegmentMetal.h"
#include "ErrorManager.h"
#include "GameCall.h"
#include "Logger.h"
#include "Navigator.h"

QEL_IMPLEMENT_CLASS(CrabTentacle, L"_3ff3ad08", 0x3ff3ad08, EnemyGroup::staticClass(), (qelFactory<CrabTentacle, BasicLink>))

// The bosses build laser and launch arms with those kinds' own construct calls; the base call
// keeps its place in the class table.
using RpcCrabTentacleConstruct = GameCall<0x559ec270, 3, &CrabTentacle::local_constructCall, gamecall::FiniteVector2,
                                          gamecall::FiniteFloat16, CrabTentacleTypeWire>;
using RpcCrabTentaclePose =
    GameCall<0x069e63f0, 3, &CrabTentacle::local_setPose, gamecall::FiniteFloat16, gamecall::FiniteFloat16,
             gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::FiniteFloat16>;
GAME_REGISTER_CALL(RpcCrabTentacleConstruct)
GAME_REGISTER_CALL(RpcCrabTentaclePose)

bool CrabTentacle::acceptsType(int32_t type) {
    if (type >= 1 && type <= MAXMETAL) return true;
    QEL_LOG(L"Refusing a crab tentacle of %d metal segments: it has 1 to %d.", type, MAXMETAL);
    return false;
}

void CrabTentacle::tick(double total, double dt) {
    if (Enemy* root = firstMember()) root->setPostXform(Xform);
    EnemyGroup::tick(total, dt);
}

void CrabTentacle::local_construct(int32_t type, Vector where, float depth, float mountAngle) {
    EnemyGroup::local_construct();
    navigator->local_jumpTo(nullptr, Vector(where.x, where.y, 0.0f), depth, mountAngle);
    placeAt(Vector(where.x, where.y, depth));
    rotation.z = mountAngle;
    updateVisuals();
    const bool bFlip = where.x < 0.0f;
    // Each link sits at the end of the one before; the chain scale is the product of the scales before it.
    struct Link {
        float x, scale, chainScale;
    };
    static const Link links[MAXMETAL] = {{0.0f, 1.0f, 1.0f}, {96.0f, 0.75f, 1.0f}, {96.0f, 0.75f, 0.75f}};
    if (type < 1 || type > MAXMETAL) return;
    for (int32_t i = 0; i < type; ++i) {
        // A one-link arm's only metal link is the short one.
        const float s = type == 1 ? 0.75f : links[i].scale;
        addLink<CrabSegmentMetal>(bFlip, Vector(links[i].x, 0.0f, 0.0f), s, links[i].chainScale);
    }
}

void CrabTentacle::setPose(float a, float b, float c, float d, float speed) { RpcCrabTentaclePose::send(this, a, b, c, d, speed); }

CrabTentacle::Joint CrabTentacle::jointOf(int32_t k, int32_t n, float speed) {
    Joint j{0, 0.0f, speed};
    for (int32_t i = 0; i < k; ++i) {
        j.delay += 0.125f / j.speed;
        j.speed /= 0.75f;
    }
    const int32_t left = n - k;
    j.angleIndex = left <= 1 ? 0 : left == 2 ? 1 : left == 3 ? 2 : 3;
    return j;
}

void CrabTentacle::local_setPose(float a, float b, float c, float d, float speed) {
    const float angles[4] = {a, b, c, d};
    const int32_t n = countMembers();
    int32_t k = 0;
    forEachMember([&](Enemy* member) {
        CrabSegment* link = dynamic_cast<CrabSegment*>(member);
        if (!link || !link->isActive()) return;
        const Joint j = jointOf(k, n, speed);
        link->setTargetAngle(angles[j.angleIndex], j.delay, j.speed);
        ++k;
    });
}

CrabSegment* CrabTentacle::workingSegment() {
    CrabSegment* cs = nullptr;
    forEachMember([&](Enemy* member) { cs = dynamic_cast<CrabSegment*>(member); });
    if (!(cs != nullptr)) ErrorManager::assertFailed(L"cs!=NULL", __func__, __FILE__, __LINE__);
    return cs;
}
