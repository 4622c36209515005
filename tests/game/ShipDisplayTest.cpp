// The drawn ship on a real display, with the game's own art from the data archive: the five bank
// frames from full left to full right, and the body in a solo game and in each player's colour in
// a network game, the wing glows in the player's colour. The frame is kept as a JPEG in the test
// output. Needs an X display with OpenGL: tests/program/ship_display.sh runs it under Xvfb.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "GameObject.h"
#include "JpegEncoder.h"
#include "NetRole.h"
#include "PlayerInfo.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "ResourceManager.h"
#include "FileManager.h"
#include "Skin.h"
#include "SpaceshipModel.h"
#include "Texture.h"
#include "WindowedEngine.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace shipdisplaytest {

namespace fs = std::filesystem;

namespace {

const fs::path kShipDisplayBinFolder = fs::read_symlink("/proc/self/exe").parent_path();

// Loads the named textures from the data archive and registers them (and their frames) by name.
class ShipArt {
public:
    ShipArt() {
        theEngine->bEnableDelayedLoad = true;
        theEngine->fileManager->useWad(utf8ToWide((kShipDisplayBinFolder / "KR7Vindledemo.dat").string()));
        add(L"spaceshipClassic", L"vindle-edition/gfx/spaceship.tga");
        add(L"exhaustSpaceship", L"vindle-edition/gfx/exhaust4.tga");
        add(L"particleExhaust", L"gfx/particle-exhaust.tga");
    }
    ~ShipArt() {
        theEngine->resourceManager->resources.clear();
        theEngine->resourceManager->names.clear();
        for (Texture* t : textures) delete t;
    }
    std::vector<Texture*> textures;

private:
    void add(const wchar_t* name, const wchar_t* file) {
        Texture* t = new Texture(file, Texture::FLAG_ALPHA);
        textures.push_back(t);
        theEngine->resourceManager->addResource(name, t);
        for (size_t i = 0; i < t->skins.size(); ++i)
            theEngine->resourceManager->addResource(formatString(L"%s:%d", name, static_cast<int32_t>(i)), t->skins[i]);
    }
};

// What a drawn ship looks like: its pixels that differ from the background, their mean column
// relative to the ship's centre, and the mean colour of its bright pixels.
struct Look {
    int32_t pixels = 0;
    double centroidX = 0.0;
    double red = 0.0, green = 0.0, blue = 0.0;
};

Look shipDisplayLookAt(const GrabbedFrame& frame, int32_t cx, int32_t cy) {
    const uint32_t background = qeltest::pixelAt(frame, 2, 2);
    Look l;
    double sumX = 0.0;
    int32_t bright = 0;
    for (int32_t y = cy - 40; y <= cy + 40; ++y)
        for (int32_t x = cx - 40; x <= cx + 40; ++x) {
            const uint32_t p = qeltest::pixelAt(frame, x, y);
            if (p == background) continue;
            ++l.pixels;
            sumX += x - cx;
            const uint32_t r = p & 0xff, g = (p >> 8) & 0xff, b = (p >> 16) & 0xff;
            if (std::max(r, std::max(g, b)) < 0x90) continue;   // outline, shadow, cockpit rim
            ++bright;
            l.red += r;
            l.green += g;
            l.blue += b;
        }
    if (l.pixels) l.centroidX = sumX / l.pixels;
    if (bright) {
        l.red /= bright;
        l.green /= bright;
        l.blue /= bright;
    }
    return l;
}

}  // namespace

TEST(ShipDisplay, BanksAndPlayerColoursCanBeToldApart) {
    REQUIRE_DISPLAY_FROM("tests/program/ship_display.sh");
    ASSERT_TRUE(fs::exists(kShipDisplayBinFolder / "KR7Vindledemo.dat")) << "the data archive is not built";
    qeltest::WindowedEngine d;
    QelGraphics* g = d.g();
    ASSERT_TRUE(g->gl.isLoaded());
    ShipArt art;
    const float banks[] = {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f};
    const int32_t columns[] = {-240, -120, 0, 120, 240};
    const int32_t rows[] = {180, 90, 0, -90, -180};   // solo, then players 0 to 3 in a network game
    // A network role while the colours are set: the body is tinted only outside solo games.
    theEngine->network = new QelNetwork();
    NetRole network(L"KR7Vindledemo", L"Ann", NetRole::GAME_LAN);
    std::vector<std::unique_ptr<SpaceshipModel>> models;
    std::vector<std::unique_ptr<GameObject>> owners;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 5; ++col) {
            owners.emplace_back(new GameObject());
            models.emplace_back(new SpaceshipModel());
            SpaceshipModel& m = *models.back();
            GameObject& owner = *owners.back();
            const Vector where(static_cast<float>(columns[col]), static_cast<float>(rows[row]), 0.0f);
            const Vector up(0.0f, 0.0f, 1.5707964f);   // travelling up, as at the start of a game
            owner.setTransform(nullptr, &where, &up, nullptr, nullptr);
            m.setOwner(&owner);
            const int32_t player = row == 0 ? 0 : row - 1;
            THEROLE = row == 0 ? nullptr : &network;
            m.setPlayerColour(player, PlayerInfo::playerID2color(player));
            THEROLE = nullptr;
            m.setBank(banks[col]);
            m.setTransform(nullptr, &where, &up, nullptr, nullptr);
            m.tick(0.0, 0.0);
        }
    delete theEngine->network;
    theEngine->network = nullptr;
    auto frame = qeltest::drawAndGrab(g, [&] {
        for (auto& m : models) m->render();
    });
    ASSERT_TRUE(frame);
    const fs::path out = kShipDisplayBinFolder / ".." / "test-output";
    fs::create_directories(out);
    UString error;
    EXPECT_TRUE(JpegEncoder::writeFile(utf8ToWide((out / "ship-banks-and-colours.jpg").string()), frame->pixels.data(),
                                       frame->width, frame->height, 4, false, 90, error))
        << wideToUtf8(error);

    Look looks[5][5];
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 5; ++col) looks[row][col] = shipDisplayLookAt(*frame, 400 + columns[col], 240 - rows[row]);
    for (int32_t row = 0; row < 5; ++row) {
        for (int32_t col = 0; col < 5; ++col) EXPECT_GT(looks[row][col].pixels, 400) << "row " << row << " bank " << col;
        // Banking right spreads the right wing and shortens the left: the ship's mass moves right,
        // frame by frame.
        for (int32_t col = 1; col < 5; ++col)
            EXPECT_GT(looks[row][col].centroidX, looks[row][col - 1].centroidX + 0.5) << "row " << row << " bank " << col;
        EXPECT_NEAR(looks[row][2].centroidX, 0.0, 1.5) << "a level ship is symmetric, row " << row;
    }
    // The bright body in each player's tint: yellow, green, orange, blue; the solo ship stays near white.
    struct Tint {
        const char* what;
        int32_t row;
        bool (*holds)(const Look&);
    };
    const Tint tints[] = {
        {"solo near white", 0, [](const Look& l) { return l.blue > 200 && l.red > 200 && l.green > 200; }},
        {"yellow", 1, [](const Look& l) { return l.red > l.blue + 40 && l.green > l.blue + 40; }},
        {"green", 2, [](const Look& l) { return l.green > l.red + 20 && l.red > l.blue + 20; }},
        {"orange", 3, [](const Look& l) { return l.red > l.green + 20 && l.green > l.blue + 20; }},
        {"blue", 4, [](const Look& l) { return l.blue > l.green + 20 && l.green > l.red + 20; }},
    };
    for (const Tint& t : tints)
        for (int32_t col = 0; col < 5; ++col) {
            const Look& l = looks[t.row][col];
            EXPECT_TRUE(t.holds(l)) << t.what << " bank " << col << ": mean " << l.red << ", " << l.green << ", " << l.blue;
        }
}

}  // namespace shipdisplaytest
