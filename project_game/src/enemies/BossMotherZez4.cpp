// BossMotherZez4: the shared group settings, the table of piece offsets and the shell's building.
#include "BossMotherZez4.h"

#include "BossMotherZez4Chip.h"
#include "ErrorManager.h"
#include "FindResource.h"
#include "Quad.h"
#include "Texture.h"
#include "WaveSpawn.h"

QEL_IMPLEMENT_CLASS(BossMotherZez4, L"_972d4c35", 0x972d4c35, EnemyGroup::staticClass(),
                    (qelFactory<BossMotherZez4, BasicLink>))

std::array<Vector, BossMotherZez4::NUMCHIPS> BossMotherZez4::chipOffsets;
bool BossMotherZez4::bChipOffsetsFilled = false;

BossMotherZez4::BossMotherZez4() {
    bRemoveWhenEmpty = false;
    angleOffset = -1.5707964f;
    Texture* chips = findResource<Texture>(L"bossMotherZez4Chips");
    const int32_t numChips = static_cast<int32_t>(chips->skins.size());
    if (!(NUMCHIPS == numChips)) ErrorManager::assertFailed(L"NUMCHIPS==numChips", "BossMotherZez4", __FILE__, __LINE__);
    // The table keeps the origins as the art gives them; a second fill would read the centred ones.
    if (!bChipOffsetsFilled) {
        for (int32_t i = 0; i < NUMCHIPS; ++i) chipOffsets[static_cast<size_t>(i)] = -chips->skins[static_cast<size_t>(i)]->origin;
        bChipOffsetsFilled = true;
    }
    // Each piece turns about its own middle. A restart reloads the texture with the art's origins,
    // so every frame re-centres the skins it finds (centring twice changes nothing).
    for (Skin* skin : chips->skins) skin->setOrigin(5);
}

Vector BossMotherZez4::chipOffset(int32_t index) {
    if (index < 0 || index >= NUMCHIPS) return Vector();
    return chipOffsets[static_cast<size_t>(index)];
}

void BossMotherZez4::buildShell(const char* function, const std::function<BossMotherZez4Chip*()>& make,
                                int32_t chipHitPoints) {
    for (int32_t i = 0; i < NUMCHIPS; ++i) {
        BossMotherZez4Chip* chip = make();
        WaveSpawn::requireRegistrations(function);
        THEROLE->registerObject(chip);
        chip->construct(i, chipHitPoints);
        QelBase::rpcNetConstruct(chip);
        QelBase::rpcNetPostConstruct(chip);
        sendAddMember(chip);
        const Vector at = chipOffsets[static_cast<size_t>(i)];
        chip->navigator->jumpTo(this, Vector(at.x, at.y, 0.0f), at.z, 0.0f);
        chip->scale = scale;
        chip->updateVisuals();
    }
}
