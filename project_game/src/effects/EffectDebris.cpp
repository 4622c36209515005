// EffectDebris: the pieces' directions, speeds, sizes and sprites by kind.
#include "EffectDebris.h"

#include "EffectDebrisShard.h"
#include "EffectRandom.h"
#include "EffectResources.h"

Texture* EffectDebris::spriteOf(int32_t kind) {
    static const wchar_t* const kNames[] = {L"debrisNut",   L"debrisScrew",   L"debrisPanel",
                                            L"debrisGlass", L"debrisGlass2", L"debrisEggshell"};
    // Kinds outside 0 to 5 have no sprite of their own and give null.
    if (kind < 0 || kind > 5) return nullptr;
    return EffectResources::texture(kNames[kind]);
}

EffectDebris::EffectDebris(int32_t kind, int32_t count, bool bFade, Vector where, float depth, float direction,
                           float spread, float speedA, float speedB, float sizeA, float sizeB, double timeScale,
                           double headStart) {
    for (int32_t i = 0; i < count; ++i) {
        const float r1 = EffectRandom::unit();
        const float r2 = EffectRandom::unit();
        const float a = direction + spread * (r2 - 0.5f);
        // One draw sets both speed and size, so a piece's speed and size move together. With r1
        // 0.25, both sit a quarter of the way from B to A.
        const float speed = speedB + (speedA - speedB) * r1;
        const float size = sizeB + (sizeA - sizeB) * r1;
        int32_t pieceKind = kind;
        // Kind 6 uses the panel sprite, tinted below.
        if (kind == 6) pieceKind = 2;
        if (kind >= 7 && kind <= 9) {
            // The sprite is drawn per piece, so one burst mixes them: 7 takes n % 3 (0 to 2), 8
            // takes 3 or 4, and 9 takes n % 6 (0 to 5).
            const uint32_t n = nextRandom() & 0xffffu;
            pieceKind = kind == 7 ? static_cast<int32_t>(n % 3) : (kind == 8 ? 3 + static_cast<int32_t>(n & 1)
                                                                            : static_cast<int32_t>(n % 6));
        }
        EffectDebrisShard* piece = new EffectDebrisShard(spriteOf(pieceKind), bFade, where, depth, a, speed, size,
                                                         timeScale, headStart);
        if (kind == 6) piece->color = 0xff224876u;
        addTail(piece);
    }
}

void EffectDebris::tick(double total, double dt) {
    QelBase::tick(total, dt);
    // Goes once no piece is left after the tick. With count 0 that happens on the first tick.
    if (!firstChild) bMarkedForDeletion = 1;
}
