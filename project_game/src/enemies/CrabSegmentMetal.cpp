// CrabSegmentMetal: its hit circle and its picture.
#include "CrabSegmentMetal.h"

#include "FindResource.h"
#include "GameCall.h"
#include "Skin.h"

// Registers the metal link as a kind of CrabSegment, with its factory.
QEL_IMPLEMENT_CLASS(CrabSegmentMetal, L"_d0e6ca1e", 0xd0e6ca1e, CrabSegment::staticClass(),
                    (qelFactory<CrabSegmentMetal, BasicLink>))

using RpcCrabSegmentMetalConstruct = GameCall<0x19b6c506, 3, &CrabSegment::local_constructCall, gamecall::FiniteVector2,
                                              gamecall::FiniteFloat16, gamecall::FiniteFloat16, gamecall::Bool>;
// Registers the metal link's own construct call.
GAME_REGISTER_CALL(RpcCrabSegmentMetalConstruct)

CrabSegmentMetal::CrabSegmentMetal() = default;

void CrabSegmentMetal::construct(bool bFlip, Vector where, float, float newScale, float newChainScale) {
    // Depth is not sent. The call carries where as a 2D vector, the two scales and the flip.
    RpcCrabSegmentMetalConstruct::send(this, where, newScale, newChainScale, bFlip);
}

void CrabSegmentMetal::local_construct(bool bFlip, Vector where, float depth, float newScale, float newChainScale) {
    CrabSegment::local_construct(bFlip, where, depth, newScale, newChainScale);
    // The metal link's circle keeps its size however far down the chain it sits.
    addHitCircle("local_construct", __FILE__, Vector(-60.0f, -2.0f, 0.0f), 24.0f);
}

void CrabSegmentMetal::netPostReplicate() {
    CrabSegment::netPostReplicate();
    // The picture comes from the replicated flip flag: frame 1 when mirrored, frame 0 otherwise.
    // updateVisuals runs only when the picture changes.
    Skin* wanted = findResource<Skin>(flip ? L"bossCrabTentacle:1" : L"bossCrabTentacle:0");
    if (wanted != pSkin) {
        pSkin = wanted;
        updateVisuals();
    }
}
