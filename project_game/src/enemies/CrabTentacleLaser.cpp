// CrabTentacleLaser: the laser arm's construction.
#include "CrabTentacleLaser.h"

#include "CrabSegmentLaser.h"
#include "GameCall.h"

// Registers the laser arm as a kind of CrabTentacle, with its factory.
QEL_IMPLEMENT_CLASS(CrabTentacleLaser, L"_d4877fbf", 0xd4877fbf, CrabTentacle::staticClass(),
                    (qelFactory<CrabTentacleLaser, BasicLink>))

using RpcCrabTentacleLaserConstruct = GameCall<0x2458e467, 3, &CrabTentacle::local_constructCall, gamecall::FiniteVector2,
                                               gamecall::FiniteFloat16, CrabTentacleTypeWire>;
GAME_REGISTER_CALL(RpcCrabTentacleLaserConstruct)

void CrabTentacleLaser::construct(int32_t type, Vector where, float, float mountAngle) {
    // Depth is not sent. The link count is checked by CrabTentacleTypeWire when the call arrives.
    RpcCrabTentacleLaserConstruct::send(this, where, mountAngle, type);
}

void CrabTentacleLaser::local_construct(int32_t type, Vector where, float depth, float mountAngle) {
    // The base builds the metal links first. The laser tip is therefore the last member, the one
    // workingSegment returns, and it is mirrored by the same where.x < 0 test as those links.
    CrabTentacle::local_construct(type, where, depth, mountAngle);
    addLink<CrabSegmentLaser>(where.x < 0.0f, Vector(96.0f, 0.0f, 0.0f), 1.0f, tipChainScale(type));
}

// Yields null if the last member is not a laser tip.
CrabSegmentLaser* CrabTentacleLaser::getLaserSegment() { return dynamic_cast<CrabSegmentLaser*>(workingSegment()); }
