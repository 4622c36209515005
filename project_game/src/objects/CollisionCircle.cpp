// CollisionCircle: placement from the owner, the geometric tests and the calls.
#include "CollisionCircle.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "FontQuad.h"
#include "GameCall.h"
#include "GameController.h"
#include "GameObject.h"
#include "Global.h"
#include "Qel.h"
#include "Renderable.h"
#include "ResourceManager.h"
#include "Skin.h"

QEL_IMPLEMENT_CLASS(CollisionCircle, L"_988f6700", 0x988f6700, QelBase::staticClass(),
                    (qelFactory<CollisionCircle, BasicLink>))

using RpcAttach = GameCall<0x37802968, 3, &CollisionCircle::local_attachCall, gamecall::Pointer<GameObject>,
                           gamecall::Vector2, gamecall::Float16>;
using RpcSetEnabled = GameCall<0x9cbdad4b, 3, &CollisionCircle::local_setEnabled, gamecall::Bool>;
using RpcSetPrimary = GameCall<0xd9551433, 3, &CollisionCircle::local_setPrimary, gamecall::Bool>;
using RpcSetDamageFactor = GameCall<0xd03c4a96, 3, &CollisionCircle::local_setDamageFactor, gamecall::Float16>;
using RpcSendDamage = GameCall<0x2377703a, 3, &CollisionCircle::local_sendDamage, gamecall::Pointer<GameObject>,
                               gamecall::Int, gamecall::Int, gamecall::Vector2>;
GAME_REGISTER_CALL(RpcAttach)
GAME_REGISTER_CALL(RpcSetEnabled)
GAME_REGISTER_CALL(RpcSetPrimary)
GAME_REGISTER_CALL(RpcSetDamageFactor)
GAME_REGISTER_CALL(RpcSendDamage)

namespace {
constexpr float kCollisionCirclePi = 3.14159265358979323846f;
float squared(Vector v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
}  // namespace

CollisionCircle::CollisionCircle() = default;
CollisionCircle::~CollisionCircle() = default;

void CollisionCircle::netSerializeChildren(Packet* packet) {
    QelBase::netSerializeChildren(packet);
    // The owner goes out as a generic object pointer. On reading, a non-null object that is not a
    // GameObject marks the packet broken instead of leaving owner with the wrong type.
    QelBase* o = owner;
    packet->doPointer2(&o);
    if (packet->isReading()) {
        owner = dynamic_cast<GameObject*>(o);
        if (o && !owner) packet->markBroken();
    }
    packet->doBool(&bEnabled);
    packet->doBool(&bPrimary);
    // Only x and y of the offset travel. offsetDepth is set to 0 after the packet pass, on both
    // the reading and the writing side.
    Vector off(offset[0], offset[1], offsetDepth);
    packet->doVector2(&off);
    offset[0] = off.x;
    offset[1] = off.y;
    offsetDepth = 0.0f;
    packet->doFloat16(&radius);
    // The damage factor goes as four raw bytes, so it keeps full float precision, unlike the
    // Float16 radius.
    packet->doBytes(&damageFactor, 4);
    packet->doVector2(&centre);
    // A freshly read circle has no motion yet, so swept tests against it start as a plain point
    // test.
    if (packet->isReading()) previousCentre = centre;
}

void CollisionCircle::local_attach(GameObject* newOwner, Vector newOffset, float newOffsetDepth, float newBaseRadius) {
    owner = newOwner;
    // The owner's circle list is part of the owner, not an object of its own on the network, so
    // every peer links the circle into it here.
    if (owner && BasicLink::owner != &owner->collisionCircles) {
        if (BasicLink::owner) BasicLink::owner->remove(this);
        owner->collisionCircles.addTail(this);
    }
    offset[0] = newOffset.x;
    offset[1] = newOffset.y;
    offsetDepth = newOffsetDepth;
    baseRadius = newBaseRadius;
    // The radius is reset to the base here; update then multiplies it by the owner's x scale.
    radius = baseRadius;
    update();
}

void CollisionCircle::local_attachCall(GameObject* newOwner, Vector newOffset, float newBaseRadius) {
    // The call packs the depth into the z of the offset vector (see attach), and here it is split
    // back out.
    local_attach(newOwner, Vector(newOffset.x, newOffset.y, 0.0f), newOffset.z, newBaseRadius);
}

void CollisionCircle::update() {
    const int32_t frame = theEngine->frameCount;
    // previousCentre moves only on the first update of a frame, so calling update several times in
    // one frame still keeps the last frame's centre.
    if (frame != updateFrame) {
        previousCentre = centre;
        updateFrame = frame;
    }
    // Without an owner, centre and radius keep their last values.
    if (!owner) return;
    centre = owner->local2world(Vector(offset[0], offset[1], offsetDepth));
    radius = baseRadius * owner->scale.x;
    if (GameController* gc = GameController::find()) {
        const PlayRect& r = gc->playfieldRect;
        // The circle's bounding box is tested against the rect, with top as the upper y bound and
        // bottom as the lower one. If no controller is found, bOnScreen keeps its old value.
        bOnScreen = !(r.left > centre.x + radius) && !(centre.x - radius > r.right) && !(centre.y - radius > r.top) &&
                    r.bottom <= centre.y + radius;
    }
}

bool CollisionCircle::overlaps(const CollisionCircle& other) const {
    const float reach = radius + other.radius;
    // The squared distances avoid a sqrt, and the strict > means circles that only touch do not
    // overlap.
    return reach * reach > squared(other.centre - centre);
}

bool CollisionCircle::containsPoint(Vector point, float extraRadius) const {
    const float reach = radius + extraRadius;
    return reach * reach > squared(point - centre);
}

bool CollisionCircle::sweptHits(Vector point, float reach) const {
    const float r = radius;
    const float move = std::sqrt(squared(centre - previousCentre));
    const float d = 2.0f * r;
    // If the circle moved less than its diameter since the last frame, one test at the current
    // centre is enough.
    if (d * d > move * move) return reach * reach > squared(point - centre);
    // This guards the division by d below.
    if (r == 0.0f) return false;
    // It samples n points from the current centre back toward the previous one, at t = i/n, no
    // more than a diameter apart. t = 1 itself is not sampled. Example: r 5 and move 25 give d 10
    // and n 3, so samples at t 0, 1/3 and 2/3, each step about 8.3.
    const int32_t n = static_cast<int32_t>(move / d + 1.0f);
    if (n <= 0) return false;
    for (int32_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const Vector p = centre + (previousCentre - centre) * t;
        if (reach * reach > squared(point - p)) return true;
    }
    return false;
}

bool CollisionCircle::sweptHitsCircle(const CollisionCircle& other) const {
    return sweptHits(other.centre, radius + other.radius);
}

bool CollisionCircle::sweptHitsPoint(Vector point, float extraRadius) const {
    return sweptHits(point, radius + extraRadius);
}

float CollisionCircle::pathEntry(Vector from, Vector to, float extraRadius, float halfWidth) const {
    const float reach = radius + extraRadius;
    const Vector f = centre - from;
    const float length = std::sqrt(squared(to - from));
    // When from and to are the same point, only the start is tested, with halfWidth taken off its
    // distance.
    if (length == 0.0f) {
        const float gap = std::max(std::sqrt(squared(f)) - halfWidth, 0.0f);
        return reach * reach > gap * gap ? 0.0f : -1.0f;
    }
    const Vector u = (to - from) * (1.0f / length);
    // The centre's place along the way and its distance beside it, less the band's half width.
    const float along = f.x * u.x + f.y * u.y + f.z * u.z;
    const float beside = std::max(std::sqrt(squared(f - u * along)) - halfWidth, 0.0f);
    // Strictly inside, as containsPoint asks.
    if (!(reach * reach > beside * beside)) return -1.0f;
    const float half = std::sqrt(reach * reach - beside * beside);
    // Here the entry chord lies wholly behind the start or wholly past the end.
    if (!(along + half > 0.0f) || !(length > along - half)) return -1.0f;
    // The first contact lies half a chord before the centre's foot. Example: from (0,0), to
    // (100,0), centre (50,10), reach 20. That gives along 50, beside 10 and half = sqrt(300) ≈
    // 17.3, so the result is 32.7/100 ≈ 0.33.
    return std::max(along - half, 0.0f) / length;
}

bool CollisionCircle::intersectRay(Vector origin, bool bTestPrevious, float* outDistance, float* outAngle, float angle,
                                   float maxLength, float halfWidth) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector d = centre - origin;
    const float r = radius;
    const float h = c * d.x + s * d.y;
    // h is the centre's projection on the ray direction. A circle wholly behind the origin, or
    // past maxLength plus its radius, cannot be reached.
    if (-r > h || h > r + maxLength) return false;
    // When the origin lies inside the circle, the distance is 0 and the angle points from the
    // centre toward the origin.
    if (r > h && r * r > squared(d)) {
        if (outDistance) *outDistance = 0.0f;
        if (outAngle) *outAngle = std::atan2(d.y, d.x) + kCollisionCirclePi;
        return true;
    }
    // The centre lies behind the origin and the origin is outside the circle, so the ray misses.
    if (h < 0.0f) return false;
    const float nc = std::cos(angle + kCollisionCirclePi / 2), ns = std::sin(angle + kCollisionCirclePi / 2);
    const float p = nc * d.x + ns * d.y;
    // p is the centre's sideways offset from the ray, and it is a hit when the band of half width
    // halfWidth reaches the circle.
    if (halfWidth + r > std::fabs(p)) {
        if (outDistance) {
            float k = r == 0.0f ? 0.0f : std::fabs(p) / r;
            if (k < 0.0f) k = 0.0f;
            if (k > 1.0f) k = 1.0f;
            // The distance runs from the front surface (h - r) at p 0 to h at |p| ≥ r, growing
            // with k squared. Example: r 10, h 50, p 5 gives k 0.5 and a distance of 40 + 2.5 =
            // 42.5.
            const float distance = (h - r) + r * k * k;
            // The early range check allows up to r past maxLength, so the computed distance is
            // checked again.
            if (distance > maxLength) return false;
            *outDistance = distance;
            if (outAngle)
                *outAngle = std::atan2(origin.y + s * distance - centre.y, origin.x + c * distance - centre.x);
        }
        return true;
    }
    if (!bTestPrevious) return false;
    const Vector q = previousCentre - origin;
    const float pp = nc * q.x + ns * q.y;
    // A sign change of the sideways offset means the centre crossed the ray's line between frames.
    // The distance is interpolated between the two centres' distances from the origin, by the
    // share of their sideways offsets.
    if (p * pp < 0.0f) {
        const float lq = std::sqrt(squared(q)), ld = std::sqrt(squared(d));
        if (outDistance) *outDistance = lq + (ld - lq) * std::fabs(pp) / (std::fabs(p) + std::fabs(pp));
        if (outAngle) *outAngle = angle + kCollisionCirclePi;
        return true;
    }
    return false;
}

bool CollisionCircle::intersectCone(Vector origin, bool bTestPrevious, float angle, float width) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector d = centre - origin;
    const float h = c * d.x + s * d.y;
    if (h < 0.0f) return false;
    const float nc = std::cos(angle + kCollisionCirclePi / 2), ns = std::sin(angle + kCollisionCirclePi / 2);
    const float p = nc * d.x + ns * d.y;
    // The half angle's sine times the depth along the axis is compared with the sideways offset
    // less the radius.
    if (std::sin(width * 0.5f) * h > std::fabs(p) - radius) return true;
    if (!bTestPrevious) return false;
    const Vector q = previousCentre - origin;
    const float hq = c * q.x + s * q.y;
    if (hq < 0.0f) return false;
    const float pp = nc * q.x + ns * q.y;
    // Only the previous centre's side of the axis and its being in front are tested here, with no
    // width check.
    return p * pp < 0.0f;
}

int32_t CollisionCircle::applyDamage(GameObject* source, int32_t amount, uint32_t damageBits, Vector where, float depth) {
    if (!owner) return 0;
    // Without an owner no damage applies and 0 is returned; otherwise the owner's result is passed
    // on.
    return owner->takeDamage(source, amount, damageBits, this, where, depth);
}

void CollisionCircle::attach(GameObject* newOwner, Vector newOffset, float newOffsetDepth, float newBaseRadius) {
    RpcAttach::send(this, newOwner, Vector(newOffset.x, newOffset.y, newOffsetDepth), newBaseRadius);
}
void CollisionCircle::setEnabled(bool flag) { RpcSetEnabled::send(this, flag); }
void CollisionCircle::setPrimary(bool flag) { RpcSetPrimary::send(this, flag); }
void CollisionCircle::setDamageFactor(float factor) { RpcSetDamageFactor::send(this, factor); }
void CollisionCircle::sendDamage(GameObject* source, int32_t amount, uint32_t damageBits, Vector where, float depth) {
    // The depth rides in the vector's z, and the bits go as a signed Int and are cast back in
    // local_sendDamage.
    RpcSendDamage::send(this, source, amount, static_cast<int32_t>(damageBits), Vector(where.x, where.y, depth));
}
void CollisionCircle::local_sendDamage(GameObject* source, int32_t amount, int32_t damageBits, Vector where) {
    applyDamage(source, amount, static_cast<uint32_t>(damageBits), Vector(where.x, where.y, 0.0f), where.z);
}

void CollisionCircle::renderDebug() {
    // With no resource manager or no skin the debug view draws nothing. A zero width also stops
    // it, since the scale below divides by it.
    Skin* skin = theEngine->resourceManager ? dynamic_cast<Skin*>(theEngine->resourceManager->find(L"debugCircle:0", false))
                                            : nullptr;
    if (!skin || skin->width <= 0.0f) return;
    UColor colour = bPrimary ? 0xff00ffffu : 0xff00ff40u;
    // Later tests override earlier ones: a dormant owner, then disabled, then a zero damage factor
    // (which alternates every frame), then primary.
    if (damageFactor == 0.0f) colour = (theEngine->frameCount & 1) ? 0xff00ffffu : 0xff0000ffu;
    if (!bEnabled) colour = 0xff000080u;
    if (owner && owner->bDormant) colour = 0xff000000u;
    Renderable mark;
    mark.pSkin = skin;
    mark.color = colour;
    mark.position = centre;
    // The skin's width is scaled to the circle's diameter. Example: radius 16 with a skin 64 wide
    // gives a scale of 0.5.
    const float k = radius / (skin->width * 0.5f);
    mark.scale = Vector(k, k, 1.0f);
    mark.updateVisuals();
    mark.render();
    mark.pSkin = nullptr;
    FontQuad* font = theApplication ? theApplication->fontTiny : nullptr;
    if (damageFactor != 1.0f && font)
        font->drawTextAt(0xffffffffu, 4, formatString(L"%.2lf", static_cast<double>(damageFactor)), centre);
}
