// SpaceshipModel: body frame by bank, glows by bank, colours by player.
#include "SpaceshipModel.h"

#include "ColorMatrix.h"
#include "GameObject.h"
#include "Global.h"
#include "NetRole.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "Texture.h"

namespace {
// A texture by name; null where it is not registered (the game's tests run without art).
Texture* findTexture(const wchar_t* name) {
    if (!theEngine || !theEngine->resourceManager) return nullptr;
    return dynamic_cast<Texture*>(theEngine->resourceManager->find(name, false));
}

Skin* frameOf(Texture* texture, int32_t index) {
    // A null texture or an out-of-range index gives null, and callers then leave the skin
    // unchanged.
    if (!texture || index < 0 || index >= static_cast<int32_t>(texture->skins.size())) return nullptr;
    return texture->skins[static_cast<size_t>(index)];
}

int32_t frameCount(const Texture* texture) { return texture ? static_cast<int32_t>(texture->skins.size()) : 0; }
}  // namespace

SpaceshipModel::SpaceshipModel() {
    glowRight.bSkipVisibility = 1;
    glowLeft.bSkipVisibility = 1;
    glowRight.color = kGlowColour;
    glowLeft.color = kGlowColour;
    setSkin(1);
    bank = 0.0f;
    // Starts on the middle frame, the level one: with 9 frames, (9 − 1) × 0.5 = frame 4.
    showFrame(static_cast<int32_t>((frameCount(shipTexture) - 1) * 0.5));
}

SpaceshipModel::~SpaceshipModel() = default;

// Detail is 1 when there is no application.
int32_t SpaceshipModel::effectsDetail() { return theApplication ? theApplication->configuration.detail : 1; }

// Maps bank −1..1 to frames 0..n−1 and clamps banks outside that range. With 9 frames, bank 0
// gives 0.5 × 8 = frame 4 and bank 1 gives frame 8.
int32_t SpaceshipModel::bankFrame(float b, int32_t n) {
    if (n <= 0) return 0;
    float t = (b + 1.0f) * 0.5f;
    if (!(t > 0.0f)) t = 0.0f;   // also a bank that is not a number
    if (t > 1.0f) t = 1.0f;
    return static_cast<int32_t>(t * static_cast<float>(n - 1));
}

void SpaceshipModel::showFrame(int32_t index) {
    Skin* skin = frameOf(shipTexture, index);
    if (skin && skin != pSkin) {
        pSkin = skin;
        updateVisuals();
    }
}

void SpaceshipModel::setSkin(int32_t type) {
    skinType = type;
    // Any other type keeps the previous texture.
    if (type == 1) shipTexture = findTexture(L"spaceshipClassic");
    else if (type == 2) shipTexture = findTexture(L"spaceshipHensolo");
}

void SpaceshipModel::setBank(float b) {
    bank = b;
    showFrame(bankFrame(b, frameCount(shipTexture)));
}

void SpaceshipModel::updateExhaust(float thrust) {
    float length;
    if (skinType == 1) length = 32.0f;
    else if (skinType == 2) length = 64.0f;
    else return;
    // Above full thrust the plume grows in proportion: skin 2 at thrust 1.5 gives 96. Other skin
    // types return early and leave the exhaust values as they were.
    exhaustLength = thrust > 1.0f ? length * thrust : length;
    exhaustRate = thrust * 100.0f;
}

void SpaceshipModel::restartExhaust() {}

void SpaceshipModel::setPlayerColour(int32_t playerNumber, uint32_t colour) {
    NetRole* role = THEROLE;
    // In a network game, the drawn colour is blended from the player's colour and white at 0.65. A
    // local game leaves color unchanged.
    if (role && role->gameType != NetRole::GAME_LOCAL) lerpColor(color, colour, kWhite, 0.65f);
    // The glow frame is picked by player number. When none exists the right glow keeps its skin,
    // and the left glow always copies the right.
    Skin* glow = frameOf(findTexture(L"exhaustSpaceship"), playerNumber);
    if (glow && glowRight.pSkin != glow) {
        glowRight.pSkin = glow;
        glowRight.updateVisuals();
    }
    if (glowLeft.pSkin != glowRight.pSkin) {
        glowLeft.pSkin = glowRight.pSkin;
        glowLeft.updateVisuals();
    }
}

void SpaceshipModel::tick(double, double) {
    // Glows are placed only for skin 1, with effects detail on and an owner to place them against.
    if (skinType != 1 || effectsDetail() <= 0 || !owner) return;
    const float t = (bank + 1.0f) * 0.5f;
    const Vector rot(0.0f, 0.0f, rotation.z);
    // Glow width follows |bank|, so a level ship has zero-width glows.
    const Vector glowScale(bank < 0.0f ? -bank : bank, 0.1f, 1.0f);
    // The glow positions slide with t. At bank 0 (t = 0.5), the right glow sits at (−21, −23) and
    // the left at (−21, 23) in the owner's frame.
    const Vector right = owner->local2world(Vector(-21.0f, -18.0f - 10.0f * t, 0.0f));
    glowRight.setTransform(nullptr, &right, &rot, &glowScale, nullptr);
    const Vector left = owner->local2world(Vector(4.0f * t - 23.0f, 28.0f - 10.0f * t, 0.0f));
    glowLeft.setTransform(nullptr, &left, &rot, &glowScale, nullptr);
}

void SpaceshipModel::render() {
    // Uses the same skin and detail test as tick, so glows are drawn only where they are placed.
    if (skinType == 1 && effectsDetail() > 0) {
        glowRight.render();
        glowLeft.render();
    }
    Renderable::render();
}
