// PlayfieldPictures: drawing the layers and writing the picture.
#include "PlayfieldPictures.h"

#include <gtest/gtest.h>

#include "Enemy.h"
#include "GameController.h"
#include "JpegEncoder.h"
#include "Matrix.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ShipSupport.h"

namespace gametest {

// Draws every layer of the client's controller, from layer 0 up to NUMLAYERS - 1, under that
// client's role, then returns the grabbed frame; the caller's role is restored afterwards.
std::unique_ptr<GrabbedFrame> grabPlayfield(QelGraphics* g, GameHarness& game, int32_t clientIndex) {
    return qeltest::drawAndGrab(g, [&] {
        NetRole* saved = THEROLE;
        THEROLE = game.client(clientIndex);
        GameController* gc = game.controller(game.client(clientIndex));
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
            gc->layer(static_cast<GameController::Layer>(i))->render();
        THEROLE = saved;
    });
}

// Like grabPlayfield, but before drawing it divides the x and y rows of the view matrix by the
// client's playfield scale, so a scale of 2 draws the playfield at half size.
std::unique_ptr<GrabbedFrame> grabScaledPlayfield(QelGraphics* g, GameHarness& game, int32_t clientIndex) {
    GameController* mirror = game.controller(game.client(clientIndex));
    const float scale = mirror->playfieldScale;
    return qeltest::drawAndGrab(g, [&] {
        Matrix view, zoomed;
        g->getViewTransform(&view);
        zoomed = view;
        for (int32_t c = 0; c < 4; ++c) {
            zoomed.at(0, c) /= scale;
            zoomed.at(1, c) /= scale;
        }
        g->setViewTransform(&zoomed);
        NetRole* saved = THEROLE;
        THEROLE = game.client(clientIndex);
        for (int32_t i = 0; i < GameController::NUMLAYERS; ++i)
            mirror->layer(static_cast<GameController::Layer>(i))->render();
        THEROLE = saved;
        // The original view is put back so that later drawing on this graphics object is not
        // zoomed.
        g->setViewTransform(&view);
    });
}

// Writes the frame as a JPEG with four bytes per pixel at quality 90; a failed write becomes a
// non-fatal test failure naming the file and the encoder's error.
void keepPicture(const GrabbedFrame& frame, const std::filesystem::path& file) {
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide(file.string()), frame.pixels.data(), frame.width, frame.height, 4,
                                       false, 90, error))
        << file.string() << ": " << wideToUtf8(error);
}

int32_t litPixels(const GrabbedFrame& frame) {
    // The pixel at (2, 2) counts as the background, and every pixel of a different colour counts
    // as lit.
    const uint32_t background = qeltest::pixelAt(frame, 2, 2);
    int32_t n = 0;
    for (int32_t y = 0; y < frame.height; ++y)
        for (int32_t x = 0; x < frame.width; ++x) n += qeltest::pixelAt(frame, x, y) != background ? 1 : 0;
    return n;
}

// Counts the client's enemies that are awake, alive and counted in statistics and that lie
// strictly inside the playfield; there, top is the larger y and bottom the smaller.
int32_t enemiesShownOnClient(GameHarness& game) {
    const PlayRect r = game.controller(game.client())->getPlayfieldRect();
    int32_t n = 0;
    for (auto& e : game.client()->objectMap) {
        Enemy* enemy = dynamic_cast<Enemy*>(e.second);
        if (!enemy || enemy->bDormant || enemy->isDead() || !enemy->bStatistics) continue;
        const Vector p = enemy->position;
        if (p.x > r.left && p.x < r.right && p.y < r.top && p.y > r.bottom) ++n;
    }
    return n;
}

void openBossStage(BossStage& stage, Vector shipTarget) {
    stage.display = std::make_unique<qeltest::WindowedEngine>();
    // The ASSERTs in this function only return from it, so on a failure the stage is left partly
    // built.
    ASSERT_TRUE(stage.display->g()->gl.isLoaded());
    theEngine->bEnableDelayedLoad = true;
    // The waves never end, so the stage does not finish while a boss is being shown.
    stage.quiet = std::make_unique<PlainWaves>(PlainWaves::NEVER_END);
    stage.profile = std::make_unique<ProfileAccess>();
    stage.game = std::make_unique<GameHarness>(1, GameHarness::EMULATED, NetRole::GAME_LOCAL, stage.profile.get());
    HeldInput in;
    in.target = shipTarget;
    // The ship's target is held for the whole stage before the ship flies out, then two seconds
    // run so it settles.
    stage.game->holdInput(0, in);
    ASSERT_TRUE(flyExposed(*stage.game, 0));
    stage.game->runFor(2.0);
}

}  // namespace gametest
