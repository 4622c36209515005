// PlayfieldPictures: drawing the layers and writing the picture.
#include "PlayfieldPictures.h"

#include <gtest/gtest.h>

#include "GameController.h"
#include "JpegEncoder.h"
#include "QelNetwork.h"

namespace gametest {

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

void keepPicture(const GrabbedFrame& frame, const std::filesystem::path& file) {
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide(file.string()), frame.pixels.data(), frame.width, frame.height, 4,
                                       false, 90, error))
        << file.string() << ": " << wideToUtf8(error);
}

}  // namespace gametest
