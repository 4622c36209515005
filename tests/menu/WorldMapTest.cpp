// The world map: where the pin lands for a direction from the Earth's centre, at any map scale
// and position, and which pin picture it shows.
#include <cmath>

#include "Loader.h"
#include "MenuTestSupport.h"
#include "ResourceManager.h"
#include "Skin.h"
#include "WorldMap.h"

namespace {

class MapFixture : public menutest::MenuFixture {
public:
    // Both textures are registered under their resource names before any map is built. Every test
    // here creates this fixture first.
    MapFixture() : MenuFixture(false) {
        Loader::textureRes(L"worldmap", new Texture(L"vindle-edition/gfx/system/worldmap_KR7.jpg", 0));
        Loader::textureRes(L"pushpin", new Texture(L"gfx/system/pushpin.tga", 0));
    }
};

TEST(WorldMap, PinLandsAtTheLongitudeAndLatitudeOfTheDirection) {
    MapFixture f;
    // Map 0 sits at the origin with scale 1, so the pin's coordinates can be compared with the
    // picture's own size.
    WorldMap map(0, 0.0f, 0.0f, 0.0f, 1.0f);
    const float w = map.pSkin->width, h = map.pSkin->height;
    ASSERT_GT(w, 0.0f);
    ASSERT_GT(h, 0.0f);
    const float s = static_cast<float>(1.0 / std::sqrt(2.0));
    struct Case { float x, y, z; float pinX, pinY; const char* where; };
    // Direction (0, 0, -1) is longitude 0, which maps to the middle. (1, 0, 0) is a quarter turn
    // from it and lands at w / 4. (0, 0, 1) is half a turn and lands at the right edge, w / 2. The
    // poles land at ±h / 2.
    const Case cases[] = {
        {0, 0, 1, w / 2, 0, "right edge, mid height"},
        {1, 0, 0, w / 4, 0, "three quarters from the left"},
        {0, 0, -1, 0, 0, "longitude 0 in the middle"},
        {-1, 0, 0, -w / 4, 0, "a quarter from the left"},
        {0, 1, 0, w / 4, h / 2, "north pole on the top edge"},
        {0, -1, 0, w / 4, -h / 2, "south pole on the bottom edge"},
        {s, s, 0, w / 4, h / 4, "latitude 45 degrees"},
    };
    for (const Case& c : cases) {
        map.setPinLocation(c.x, c.y, c.z);
        EXPECT_NEAR(map.pin->position.x, c.pinX, 0.01f) << c.where;
        EXPECT_NEAR(map.pin->position.y, c.pinY, 0.01f) << c.where;
        EXPECT_FLOAT_EQ(map.pin->position.z, 0.0f) << c.where;
        // With this map at the origin and scale 1, the pin's world x equals its local x.
        const Vector world = map.pin->local2world(Vector());
        EXPECT_NEAR(world.x, c.pinX, 0.01f) << c.where;   // the pin is not moved by the map's transform
    }
}

TEST(WorldMap, SmallMapPlacedBelowTheCentreKeepsThePinOnIt) {
    MapFixture f;
    // The map is at y -140 and z 0.5 with scale 0.25. The expected pin positions include that
    // offset and that depth.
    WorldMap map(1, 0.0f, -140.0f, 0.5f, 0.25f);
    // The scale of x places the pin in both directions; at 1024 x 512 the pin covers -128 ... 128
    // and -204 ... -76.
    const float hw = map.pSkin->width * 0.25f / 2.0f, hh = map.pSkin->height * 0.25f / 2.0f;
    // The expected y values use the picture's height, which this test requires to be half the
    // width.
    ASSERT_FLOAT_EQ(map.pSkin->width, 2.0f * map.pSkin->height) << "the map's picture is 2:1";
    struct Case { float x, y, z; float pinX, pinY; };
    const Case cases[] = {
        {-1, 0, 0, -hw / 2, -140},
        {0, 0, 1, hw, -140},
        {0, 1, 0, hw / 2, -140 + hh},
        {0, -1, 0, hw / 2, -140 - hh},
        {0, 0, -1, 0, -140},
    };
    for (const Case& c : cases) {
        map.setPinLocation(c.x, c.y, c.z);
        EXPECT_NEAR(map.pin->position.x, c.pinX, 0.01f) << c.x << " " << c.y << " " << c.z;
        EXPECT_NEAR(map.pin->position.y, c.pinY, 0.01f) << c.x << " " << c.y << " " << c.z;
        EXPECT_FLOAT_EQ(map.pin->position.z, 0.5f);
    }
}

TEST(WorldMap, ThePinIsTheMapsOnlyChildAndShowsTheChosenPicture) {
    MapFixture f;
    Texture* pins = static_cast<Texture*>(theEngine->resourceManager->find(L"pushpin", true));
    for (int32_t index : {0, 1}) {
        WorldMap map(index, 0.0f, 0.0f, 0.0f, 0.8f);
        // The index chooses which skin of the pushpin texture the pin shows.
        EXPECT_EQ(map.pin->pSkin, pins->skins.at(static_cast<size_t>(index)));
        EXPECT_EQ(map.getCount(), 1u);
        EXPECT_EQ(map.firstChild, static_cast<BasicLink*>(map.pin));
        EXPECT_TRUE(map.bHasInvXform);
        EXPECT_FLOAT_EQ(map.scale.x, 0.8f);
        EXPECT_FLOAT_EQ(map.scale.y, 0.8f);
    }
    // The two skins must differ, or the index check above would prove nothing.
    EXPECT_NE(pins->skins.at(0), pins->skins.at(1));
}

}  // namespace
