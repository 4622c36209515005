// The story cutscenes as their edge cases give them: camera keys, the script's timing, speech
// bubbles, the ship puppets, the galaxy map, the chapter table and the overlay stack's skip rules.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../qelfx/TextFont.h"
#include "BlenderCamera.h"
#include "CameraKey.h"
#include "ContextCutscene.h"
#include "ContextManager.h"
#include "CutsceneChapters.h"
#include "CutsceneGalaxyMap.h"
#include "CutsceneGalaxyMapMarker.h"
#include "CutsceneIntro1.h"
#include "CutsceneIntro3.h"
#include "CutsceneScript.h"
#include "Galaxy.h"
#include "GameConfiguration.h"
#include "GameText.h"
#include "HyperspaceRing.h"
#include "Global.h"
#include "KeyCodes.h"
#include "GameController.h"
#include "GameHarness.h"
#include "Wave.h"
#include "Ladder.h"
#include "MemoryImageFile.h"
#include "MyRootObject.h"
#include "Packet.h"
#include "PlayerInfo.h"
#include "PlayerObject.h"
#include "QelNetwork.h"
#include "OverlayStack.h"
#include "PoultrySupport.h"
#include "PuppetPlayerShip.h"
#include "PuppetZezVazaShip.h"
#include "Qel.h"
#include "QelInput.h"
#include "ResourceManager.h"
#include "ResourceManifest.h"
#include "SpeechBubble.h"
#include "TestSupport.h"
#include "TextParagraph.h"
#include "TextIds.h"
#include "Texture.h"
#include "Touch.h"
#include "VertexBuffer.h"

// Everything below stays private to this file: the tests compile in batches with other files.
namespace cutscenetest {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Works the camera's keys for a frame as the context does after its contents.
void workCamera(BlenderCamera& camera, double& clock, double dt) {
    clock += dt;
    camera.postTick(clock, dt);
}

TEST(Cutscene, CameraKeysJumpReturnChainAndStop) {
    qeltest::BareEngine engine;
    struct Case {
        const char* name;
        int32_t style;
        double duration;
        int32_t frames;       // of 0.1 s
        float expectX;        // where the camera stands after them
    };
    const Case cases[] = {
        {"duration 0 jumps in its first frame", 6, 0.0, 1, 300.0f},
        {"there and back ends where it started", 7, 1.0, 10, 0.0f},
        {"there and back is away halfway", 7, 1.0, 5, 300.0f},
        {"linear halfway", 1, 1.0, 5, 150.0f},
    };
    for (const Case& c : cases) {
        BlenderCamera camera;
        const float depth = camera.position.z;
        CameraKey* key = new CameraKey(300.0f, 0.0f, depth);
        key->type = c.style;
        key->duration = c.duration;
        camera.addKey(key);
        double clock = 0.0;
        for (int32_t i = 0; i < c.frames; ++i) workCamera(camera, clock, 0.1);
        EXPECT_NEAR(camera.position.x, c.expectX, 0.5f) << c.name;
        EXPECT_NEAR(camera.target.x, c.expectX, 0.5f) << c.name;   // looks at its own point
        EXPECT_FLOAT_EQ(camera.position.z, depth) << c.name;
    }

    // Two keys added in one frame both run; the camera ends at the second's target, which then
    // deletes the first.
    BlenderCamera camera;
    const float depth = camera.position.z;
    for (float x : {100.0f, 400.0f}) {
        CameraKey* key = new CameraKey(x, 50.0f, depth);
        key->duration = 1.0;
        camera.addKey(key);
    }
    double clock = 0.0;
    workCamera(camera, clock, 0.5);
    EXPECT_EQ(camera.getCount(), 2u);
    workCamera(camera, clock, 0.6);
    EXPECT_NEAR(camera.position.x, 400.0f, 1e-3f);
    EXPECT_NEAR(camera.position.y, 50.0f, 1e-3f);
    EXPECT_EQ(camera.getCount(), 1u);

    // setCameraPosition in the middle of a move stops it: no keys, the camera at the new point.
    ContextCutscene scene;
    scene.addCameraKey(6, 500.0f, 0.0f, 2.0);
    BlenderCamera* blender = scene.getBlenderCamera();
    workCamera(*blender, clock, 0.5);
    EXPECT_GT(blender->position.x, 0.0f);
    scene.setCameraPosition(-80.0f, 20.0f);
    EXPECT_EQ(blender->getCount(), 0u);
    workCamera(*blender, clock, 0.5);
    EXPECT_FLOAT_EQ(blender->position.x, -80.0f);
    EXPECT_FLOAT_EQ(blender->position.y, 20.0f);
}

TEST(Cutscene, ScriptRunsEveryPassedRowOnceInOrderAndSayNeedsASpeaker) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    ContextCutscene scene;
    std::vector<std::string> ran;
    auto note = [&](const char* what) { return [&ran, what](double, double) { ran.push_back(what); }; };
    scene.script << cut::call(1.0, note("a")) << cut::range(0.5, 2.0, note("range")) << cut::call(1.5, note("b"))
                 << cut::openRange(2.0, 3.0, note("open")) << cut::call(2.0, note("c")) << cut::call(4.0, note("d"));
    struct Case {
        double t, dt;
        std::vector<std::string> expect;
    };
    const Case cases[] = {
        {0.4, 0.4, {}},
        {2.1, 1.7, {"a", "b", "open", "c"}},   // one long frame passes three times
        {2.2, 0.1, {"open"}},                  // none again
        {3.0, 0.8, {}},                        // the open range excludes its end
        {5.0, 2.0, {"d"}},
    };
    for (const Case& c : cases) {
        ran.clear();
        scene.script.run(scene, c.t, c.dt);
        EXPECT_EQ(ran, c.expect) << "t " << c.t;
    }
    // A row at exactly the frame's end runs; a frame that ends just before it does not.
    CutsceneStep at;
    at.start = 2.0;
    EXPECT_TRUE(at.isDue(2.0, 0.1));
    EXPECT_FALSE(at.isDue(1.999, 0.1));
    EXPECT_FALSE(at.isDue(2.1, 0.1));

    // say and say2 without their speaker: no bubble, no beep.
    const size_t before = scene.scene->getCount();
    CutsceneScript::perform(scene, cut::say(0.0, TXT_CUTSCENEINTRO2X7, 1, 2.0), 0.0, 0.0);
    CutsceneScript::perform(scene, cut::say2(0.0, TXT_CUTSCENEINTRO2X15, 0, 2.0), 0.0, 0.0);
    EXPECT_EQ(scene.scene->getCount(), before);
    EXPECT_EQ(scene.silentSays, 2);
}

TEST(Cutscene, BubbleTimeSizeMirrorClipAndSecondLook) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    fxtest::TextFont text;
    // Reading time and frame size by text length (glyphs 6 wide, 16 high).
    struct Case {
        UString text;
        double seconds, expectTime;
        int32_t expectW, expectH;
    };
    const Case cases[] = {
        {L"0123456789", 0.0, 2.5, 80, 40},                                    // 60 + 20; at least 40 high
        {L"01234 56789 01234 56789 01234 56789 0123", 0.0, 4.0, 248, 40},   // one line: 228 + 20 wide, 40 high at least
        {L"01234 56789 01234 56789 01234 56789 01234 56789", 0.0, 4.7, -1, 52},   // two lines
        {L"Hi", 0.25, 0.25, 40, 40},                                          // a frame of at least 40 x 40
        {L"Hi", -1.0, 2.5, 40, 40},
    };
    for (const Case& c : cases) {
        SpeechBubble bubble(0, false);
        bubble.font = text.font;
        bubble.say(c.text, c.seconds, 250.0f);
        EXPECT_DOUBLE_EQ(bubble.timeLeft, c.expectTime) << wideToUtf8(c.text);
        if (c.expectW >= 0) {
            EXPECT_EQ(bubble.frameWidth, c.expectW) << wideToUtf8(c.text);
        }
        EXPECT_LE(bubble.frameWidth, 250) << wideToUtf8(c.text);
        EXPECT_EQ(bubble.frameHeight, c.expectH) << wideToUtf8(c.text);
    }
    // Empty text hides at once; a kept bubble outlives its time and shows again.
    SpeechBubble kept(0, false);
    kept.font = text.font;
    kept.bAutoDelete = false;
    kept.say(L"Hello", 1.0, 0.0f);
    EXPECT_FLOAT_EQ(kept.wrapWidth, static_cast<float>(800 / 3));   // width 0: a third of the screen
    kept.tick(0.0, 1.5);
    EXPECT_FALSE(kept.bMarkedForDeletion);
    kept.say(L"Again", 2.0, 0.0f);
    EXPECT_GT(kept.timeLeft, 0.0);
    kept.say(L"", 2.0, 0.0f);
    EXPECT_EQ(kept.timeLeft, 0.0);
    SpeechBubble dropped(0, false);
    dropped.say(L"Bye", 0.5, 0.0f);
    dropped.tick(0.0, 0.6);
    EXPECT_TRUE(dropped.bMarkedForDeletion);

    // The frame is mirrored by the picture and the scale; the text never is.
    EXPECT_EQ(SpeechBubble::skinIndex(0, false), 0);
    EXPECT_EQ(SpeechBubble::skinIndex(1, false), 1);
    EXPECT_EQ(SpeechBubble::skinIndex(0, true), 2);
    EXPECT_EQ(SpeechBubble::skinIndex(1, true), 3);
    EXPECT_EQ(SpeechBubble::textScale(Vector(-1.0f, 1.0f, 1.0f)).x, 1.0f);
    EXPECT_EQ(SpeechBubble::textScale(Vector(-0.5f, 0.5f, 1.0f)).x, 0.5f);

    // Beside a speaker: side 1 stands 20 units to the left, mirrored, its width cut 5 units inside
    // the view's left edge; the second speaker's bubbles take the second look.
    ContextCutscene scene;
    scene.speaker = new PuppetPlayerShip();
    scene.speaker->position = Vector(-300.0f, 0.0f, 0.0f);   // the view runs from -400 to 400
    scene.scene->addTail(scene.speaker);
    scene.speaker2 = new PuppetZezVazaShip();
    scene.speaker2->position = Vector(350.0f, 0.0f, 0.0f);
    scene.scene->addTail(scene.speaker2);
    scene.say(L"Left of me", 1, 2.0);
    SpeechBubble* left = dynamic_cast<SpeechBubble*>(scene.scene->lastChild);
    ASSERT_NE(left, nullptr);
    EXPECT_FLOAT_EQ(left->position.x, -20.0f);
    EXPECT_FLOAT_EQ(left->scale.x, -1.0f);
    EXPECT_NEAR(left->wrapWidth, -320.0f - (-400.0f + 5.0f), 1e-3f);
    EXPECT_EQ(left->textColor, 0xff00ff80u);
    scene.say2(L"Right of me", 0, 2.0);
    SpeechBubble* right = dynamic_cast<SpeechBubble*>(scene.scene->lastChild);
    ASSERT_NE(right, nullptr);
    EXPECT_NEAR(right->wrapWidth, 400.0f - 5.0f - 370.0f, 1e-3f);
    EXPECT_EQ(right->textColor, 0xff0080ffu);
    EXPECT_EQ(right->pSkin != nullptr, true);
    // The speaker carries its bubble along, keeping the offset.
    scene.speaker2->position = Vector(100.3f, 40.0f, 0.0f);
    scene.speaker2->tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(right->position.x, 120.0f);
    EXPECT_FLOAT_EQ(right->position.y, 60.0f);
}

// The lines hang from their top; drawn too high they sat on the frame's upper border. The frame's
// lower part is its tail: the text block belongs in the middle of the body above it, clear of both
// rims (before, the tail took 15 units of the 20 of padding and the text sat on the rims).
TEST(Cutscene, BubbleTextCentredInTheFrameAboveTheTail) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    fxtest::TextFont text;   // lines 16 high
    struct Case {
        const wchar_t* text;
        Vector scale;
        int32_t lines;
    };
    const Case cases[] = {
        {L"Hi", Vector(1.0f, 1.0f, 1.0f), 1},
        {L"Let the feathers fly!", Vector(0.75f, 0.75f, 1.0f), 1},   // the ship's bubble, zoomed out
        {L"01234 56789 01234 56789 01234 56789 01234 56789", Vector(1.0f, 1.0f, 1.0f), 2},
        {L"01234 56789 01234 56789 01234 56789 01234 56789 01234 56789 01234 56789 01234 56789",
         Vector(-1.0f, 1.0f, 1.0f), 3},   // mirrored: the frame grows to the left
    };
    for (const Case& c : cases) {
        SpeechBubble bubble(0, false);
        bubble.font = text.font;
        bubble.position = Vector(-100.0f, 30.0f, 0.0f);
        bubble.scale = c.scale;
        bubble.say(c.text, 0.0, 250.0f);
        ASSERT_NE(bubble.paragraph, nullptr);
        EXPECT_EQ(bubble.paragraph->getCount(), static_cast<size_t>(c.lines)) << wideToUtf8(c.text);
        const float sx = c.scale.x, sy = c.scale.y;
        const float frameMiddleX = -100.0f + 0.5f * static_cast<float>(bubble.frameWidth) * sx;
        const float top = 30.0f + static_cast<float>(bubble.frameHeight) * sy;
        const float bodyTop = top - SpeechBubble::kTopRim * sy;
        const float bodyBottom = 30.0f + SpeechBubble::kBottomRim * sy;
        const float blockMiddleY = bubble.firstLineTop() - 0.5f * bubble.paragraph->height * sy;
        const float blockBottom = bubble.firstLineTop() - bubble.paragraph->height * sy;
        EXPECT_NEAR(bubble.bodyCentre().x, frameMiddleX, 1.0f) << wideToUtf8(c.text);
        EXPECT_NEAR(blockMiddleY, 0.5f * (bodyTop + bodyBottom), 1.5f) << wideToUtf8(c.text);
        EXPECT_LE(bubble.firstLineTop(), bodyTop - 1.0f) << wideToUtf8(c.text) << ": on the top rim";
        EXPECT_GE(blockBottom, bodyBottom + 1.0f) << wideToUtf8(c.text) << ": on the bottom rim";
    }
}

TEST(Cutscene, ShipViewsByHeadingAndFlameByThrustAndScale) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    PuppetPlayerShip ship;
    const int32_t n = static_cast<int32_t>(ship.views->skins.size());
    ASSERT_GT(n, 2);
    struct Case {
        float heading;
        int32_t views;
        int32_t expectIndex;
        bool expectMirrored;
    };
    const Case cases[] = {
        {kPi / 2.0f, n, n - 1, true},
        {3.0f * kPi / 2.0f, n, 0, true},
        {-kPi / 2.0f, n, 0, true},   // wrapped into [0, 2 pi) first
        {0.0f, 9, 4, false},
    };
    for (const Case& c : cases) {
        ship.heading = c.heading;
        ship.tick(0.0, 0.0);
        bool mirrored = false;
        EXPECT_EQ(ship.viewFor(ship.heading, c.views, mirrored), c.expectIndex) << c.heading;
        EXPECT_EQ(mirrored, c.expectMirrored) << c.heading;
    }
    ship.heading = -kPi / 2.0f;
    ship.tick(0.0, 0.0);
    EXPECT_NEAR(ship.heading, 3.0f * kPi / 2.0f, 1e-5f);
    EXPECT_LT(ship.body.scale.x, 0.0f);   // mirrored view

    // The flame: no thrust, no flame; its length follows the y scale.
    ship.heading = kPi / 2.0f;
    ship.thrust.set(0.0f);
    ship.tick(0.0, 0.0);
    EXPECT_EQ(ship.exhaust.thrust, 0.0f);
    ship.thrust.set(1.0f);
    ship.scale = Vector(0.5f, 0.5f, 0.5f);
    ship.position = Vector(10.0f, 20.0f, 0.0f);
    ship.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(ship.exhaust.flameLength, 8.0f);
    EXPECT_FLOAT_EQ(ship.exhaust.thrust, 0.5f);
    EXPECT_NEAR(ship.exhaust.position.y, 20.0f - 0.75f * 8.0f, 1e-4f);   // below the ship facing up
    PuppetZezVazaShip second;
    second.tick(0.0, 0.0);
    EXPECT_FLOAT_EQ(second.exhaust.flameLength, 48.0f);
}

TEST(Cutscene, MarkerMapStopsMarkersNamesAndRibbon) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    struct Case {
        int32_t index;
        int32_t markers, names;
    };
    const Case cases[] = {{0, 3, 2}, {10, 12, 12}, {4, 7, 6}};
    for (const Case& c : cases) {
        CutsceneGalaxyMapMarker map(c.index, 0, nullptr);
        EXPECT_EQ(map.markerCount, c.markers) << c.index;
        EXPECT_EQ(map.nameCount, c.names) << c.index;
        EXPECT_FLOAT_EQ(map.travel.value, map.stops[c.index]);
        EXPECT_FLOAT_EQ(map.travel.to, map.stops[c.index + 1]);
    }
    CutsceneGalaxyMapMarker map(0, 0, nullptr);
    EXPECT_FLOAT_EQ(map.stops[11], map.route.totalLength);
    EXPECT_NEAR(map.stops[1], map.route.totalLength * 198.0f / 7867.0f, 1e-3f);
    // On a screen 800 wide W2 limits the camera to [-800, 800].
    EXPECT_EQ(CutsceneGalaxyMapMarker::cameraX(5000.0f), 800.0f);
    EXPECT_EQ(CutsceneGalaxyMapMarker::cameraX(-12.7f), -12.0f);

    // The ribbon: 2 x trunc(d / 12 + 2) vertices, the ones past the distance on its end.
    const float d = 100.0f;
    map.ladder->update(map.route, d);
    const VertexBuffer& v = map.ladder->strip->vertexBuffer;
    ASSERT_EQ(v.count, 2 * 10);
    float a = 0.0f;
    const Vector end = map.route.evaluate(&a, false, false, d);
    const Vector last((v.vertices[18].x + v.vertices[19].x) / 2, (v.vertices[18].y + v.vertices[19].y) / 2, 0);
    EXPECT_NEAR(last.x, end.x, 1e-2f);
    EXPECT_NEAR(last.y, end.y, 1e-2f);
    map.ladder->update(map.route, -5.0f);
    EXPECT_EQ(map.ladder->strip->vertexBuffer.count, 4);
}

// The map scenes have no backdrop: they clear to black themselves, so the frame's own clear
// (red outside release mode) never shows around the galaxy picture.
TEST(Cutscene, MapScenesClearToBlackAroundTheGalaxy) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    int32_t maps = 0;
    for (int32_t type = 1; type <= 12; ++type) {
        QelBase list;
        CutsceneChapters::build(type, list);
        for (BasicLink* l = list.firstChild; l; l = l->next) {
            const ContextCutscene* scene = static_cast<ContextCutscene*>(l);
            if (!dynamic_cast<const CutsceneGalaxyMap*>(scene)) continue;
            ++maps;
            EXPECT_EQ(scene->clearColor, 0xff000000u) << "stack " << type << ": " << std::wstring(scene->sceneName);
        }
    }
    EXPECT_EQ(maps, 13) << "Intro1, Intro3 and a marker in each of the chapters 2 to 12";
}

// The map's galaxy picture is drawn at its own size at the origin, so the picture itself must reach
// every place the map scenes show: each stop of the route with its name above it, and the view
// wherever a map camera starts or is sent (the first scene, both ends of the opening flight's pan,
// each chapter map at its two stops). The galaxy lies behind all of it (nothing there is black), and
// nothing there is as white as the captions' letters, which the display tests tell by their white.
TEST(Cutscene, GalaxyPictureHoldsEveryStopNameAndMapView) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    struct Area {
        float left, bottom, right, top;
        std::string what;
    };
    std::vector<Area> areas;
    auto viewAt = [&](const ContextCutscene& scene, float x, float y, const std::string& what) {
        const BlenderCamera* camera = scene.getBlenderCamera();
        float left = 0, top = 0, right = 0, bottom = 0;
        camera->getVisibleRect(0.0f, x, y, camera->position.z, left, top, right, bottom);
        areas.push_back({left, bottom, right, top, what});
    };
    // Where a scene's camera stands when it starts and every place its script sends it.
    auto viewsOf = [&](const ContextCutscene& scene, const std::string& name) {
        const BlenderCamera* camera = scene.getBlenderCamera();
        viewAt(scene, camera->position.x, camera->position.y, name + " at its start");
        for (const CutsceneStep& step : scene.script.steps)
            if (step.action == CutsceneStep::CAMERA_KEY || step.action == CutsceneStep::CAMERA_JUMP)
                viewAt(scene, step.x, step.y, name + " at " + std::to_string(step.start) + " s");
    };
    CutsceneIntro1 first;
    viewsOf(first, "the first scene");
    CutsceneIntro3 flight;
    viewsOf(flight, "the opening flight");
    ASSERT_EQ(areas.size(), 3u) << "the first scene stands still, the flight pans once";
    for (int32_t index = 0; index <= 10; ++index) {
        CutsceneGalaxyMapMarker map(index, 0, nullptr);
        const std::string name = "the map from stop " + std::to_string(index);
        viewsOf(map, name);
        const Vector next = map.route.evaluate(nullptr, false, false, map.stops[index + 1]);
        viewAt(map, CutsceneGalaxyMapMarker::cameraX(next.x), 0.0f, name + " at the next stop");
    }
    CutsceneGalaxyMapMarker whole(10, 0, nullptr);
    for (int32_t i = 0; i < CutsceneGalaxyMapMarker::STOPS; ++i) {
        const Vector at = whole.route.evaluate(nullptr, false, false, whole.stops[i]);
        areas.push_back({at.x, at.y, at.x, at.y, "stop " + std::to_string(i)});
        // The name stands on a line 10 above the stop; the longest is some 350 units wide.
        areas.push_back({at.x - 180.0f, at.y + 10.0f, at.x + 180.0f, at.y + 26.0f, "the name of stop " + std::to_string(i)});
    }

    const Galaxy* galaxy = dynamic_cast<const Galaxy*>(first.scene->firstChild);
    ASSERT_NE(galaxy, nullptr) << "the galaxy is the first thing in a map scene";
    const Renderable* picture = static_cast<const Renderable*>(galaxy->firstChild);
    ASSERT_NE(picture->pSkin, nullptr);
    const Skin& skin = *picture->pSkin;
    const float left = picture->position.x - skin.origin.x - skin.width / 2, right = left + skin.width;
    const float bottom = picture->position.y - skin.origin.y - skin.height / 2, top = bottom + skin.height;
    MemoryImageFile image(L"gfx/galaxy.jpg", 0);
    image.unpurge();
    ASSERT_NE(image.pImageData, nullptr);
    ASSERT_EQ(image.width, static_cast<int32_t>(skin.width)) << "drawn at its own size";
    ASSERT_EQ(image.height, static_cast<int32_t>(skin.height));
    auto channels = [&](float x, float y) {
        const int32_t column = std::clamp(static_cast<int32_t>(x - left), 0, image.width - 1);
        const int32_t row = std::clamp(static_cast<int32_t>(top - y), 0, image.height - 1);
        const uint32_t p = image.pImageData[static_cast<size_t>(row) * image.width + column];
        return std::vector<uint32_t>{p & 0xffu, (p >> 8) & 0xffu, (p >> 16) & 0xffu};
    };
    for (const Area& a : areas) {
        EXPECT_TRUE(left <= a.left && a.right <= right && bottom <= a.bottom && a.top <= top)
            << a.what << ": [" << a.left << ", " << a.right << "] x [" << a.bottom << ", " << a.top << "] lies outside the picture ["
            << left << ", " << right << "] x [" << bottom << ", " << top << "]";
        int32_t dark = 0, white = 0;
        for (float y = a.bottom; y <= a.top; y += 8.0f)
            for (float x = a.left; x <= a.right; x += 8.0f) {
                const std::vector<uint32_t> c = channels(x, y);
                dark += *std::max_element(c.begin(), c.end()) < 32u;
                white += *std::min_element(c.begin(), c.end()) > 200u;
            }
        EXPECT_EQ(dark, 0) << a.what << ": black beside the galaxy";
        EXPECT_EQ(white, 0) << a.what << ": as white as a caption";
    }
}

TEST(Cutscene, ChapterTableOrderAndTheHallelujahRides) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    using Names = std::vector<std::wstring>;
    const std::wstring M = L"CutsceneGalaxyMapMarker";
    const Names expect[] = {
        {},
        {L"CutsceneIntro1", L"CutsceneIntro2", L"CutsceneIntro3", L"CutsceneIntro4", L"CutsceneIntro5",
         L"CutsceneIntro6"},
        {M, L"CutsceneWingman"},
        {M, L"CutsceneSplitUp"},
        {L"CutsceneZezVazaLeaves", M},
        {M, L"CutsceneSpaceBurger"},
        {M, L"CutsceneEggCity"},
        {L"CutsceneEnterBlackHole", M, L"CutsceneExitBlackHole"},
        {L"CutsceneInvaderEnd", M, L"CutsceneSupernova"},
        {L"CutsceneSupernovaEnd", M, L"CutsceneReturnToZoravarGalaxy"},
        {L"CutsceneBurgerHQIntro", M, L"CutsceneBurgerHQ"},
        {L"CutsceneMilkyWayIntro", M, L"CutsceneMilkyWay"},
        {M, L"CutsceneSolarSystem"},
        {},
    };
    for (int32_t type = 1; type <= 13; ++type) EXPECT_EQ(CutsceneChapters::names(type), expect[type]) << type;
    EXPECT_TRUE(CutsceneChapters::names(0).empty());
    EXPECT_TRUE(CutsceneChapters::names(14).empty());

    // The choir stream rides in an existing step: the loader keeps its step count.
    EXPECT_EQ(ResourceManifest::kStepCount, 328);
    int32_t rides = 0;
    for (const ManifestExtra& e : ResourceManifest::extras())
        if (e.resource.name == UString(L"soundHallelujah")) ++rides;
    EXPECT_EQ(rides, 1);
}

TEST(Cutscene, SkipInputsAreReleasesAndNeverWhileChatting) {
    qeltest::BareEngine engine;
    QelInput in;
    GameConfiguration bindings;
    bindings.keyFire[0] = DIK_SPACE;
    bindings.keyFire[1] = DIK_LCONTROL;
    bindings.joyFire[0] = 300;
    bindings.joyFire[1] = 301;
    struct Case {
        const char* name;
        int32_t key;
        bool before, now, chat, expect;
    };
    const Case cases[] = {
        {"player 1 fire released", DIK_SPACE, true, false, false, true},
        {"player 2 fire released", DIK_LCONTROL, true, false, false, true},
        {"pad fire released", 301, true, false, false, true},
        {"fire going down", DIK_SPACE, false, true, false, false},
        {"fire held", DIK_SPACE, true, true, false, false},
        {"another key released", DIK_RETURN, true, false, false, false},
        {"fire released while chatting", DIK_SPACE, true, false, true, false},
    };
    for (const Case& c : cases) {
        for (int32_t k = 0; k < KeyCodes::KEY_COUNT; ++k) in.keys[k] = in.previousKeys[k] = 0;
        in.previousKeys[c.key] = c.before;
        in.keys[c.key] = c.now;
        EXPECT_EQ(OverlayStack::skips(&in, &bindings, c.chat, false), c.expect) << c.name;
    }
    EXPECT_FALSE(OverlayStack::skips(nullptr, &bindings, false, true));
    // A pointer release skips once the stack has seen a pointer go down, not the release of the
    // click that started the game.
    for (int32_t k = 0; k < KeyCodes::KEY_COUNT; ++k) in.keys[k] = in.previousKeys[k] = 0;
    in.touches.addTail(new Touch());
    Touch* touch = in.getTouch(0);
    ASSERT_NE(touch, nullptr);
    touch->up = true;
    EXPECT_TRUE(in.isAnyButtonUp());
    EXPECT_TRUE(OverlayStack::skips(&in, &bindings, false, true));
    EXPECT_FALSE(OverlayStack::skips(&in, &bindings, false, false));
    EXPECT_FALSE(OverlayStack::skips(&in, &bindings, true, true));
}

// A stack of three small scenes that end by themselves after their time, and an input to press.
class BareApplication : public Global {
public:
    void createMenus() override {}
};

class StackFixture {
public:
    StackFixture() {
        theApplication = &app;
        app.configuration.keyFire[0] = DIK_SPACE;
        theEngine->input = new QelInput();   // the bare engine has none; the engine deletes it
        for (int32_t i = 0; i < 3; ++i) {
            ContextCutscene* c = new ContextCutscene();
            c->sceneName = kNames[i];
            c->script << cut::end(1.0);
            stack.cutscenes->addTail(c);
        }
    }
    QelInput& input() { return *theEngine->input; }
    std::wstring first() const {
        ContextCutscene* c = stack.firstCutscene();
        return c ? c->sceneName : L"";
    }
    void frame() {
        // The cutscenes run on the engine's frame clock.
        theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
        theEngine->frameTimer.tickTime += 0.02;
        stack.tickContents(total += 0.02, 0.02);
        for (int32_t k = 0; k < KeyCodes::KEY_COUNT; ++k) input().previousKeys[k] = input().keys[k];
    }

    ~StackFixture() { theApplication = nullptr; }

    static constexpr const wchar_t* kNames[3] = {L"one", L"two", L"three"};
    BareApplication app;
    OverlayStack stack;
    double total = 0.0;
};

TEST(Cutscene, OverlayStackSkipsOneSceneOnReleaseAndNextStartsAtOnce) {
    qeltest::BareEngine engine;
    poultrytest::ArchiveResources art;
    StackFixture f;
    f.frame();
    EXPECT_EQ(f.first(), L"one");
    EXPECT_EQ(f.stack.currentCutscene, f.stack.firstCutscene());
    // A fire key held from before the stack: pressing skips nothing, releasing skips once.
    const int32_t fire = DIK_SPACE;
    f.input().keys[fire] = 1;
    f.frame();
    f.frame();
    EXPECT_EQ(f.first(), L"one");
    f.input().keys[fire] = 0;
    f.frame();
    EXPECT_EQ(f.first(), L"two");
    EXPECT_EQ(f.stack.currentCutscene, f.stack.firstCutscene());   // started in the same frame
    EXPECT_EQ(f.stack.cutsceneCount(), 2);
    f.frame();
    EXPECT_EQ(f.first(), L"two");
    // The second plays to its end by itself; the third starts in that frame.
    for (int32_t i = 0; i < 60 && f.first() == L"two"; ++i) f.frame();
    EXPECT_EQ(f.first(), L"three");
    EXPECT_EQ(f.stack.bDone, 0);
}

TEST(Cutscene, StackTypesFromAPeerOutsideOneToThirteenAreRefused) {
    qeltest::BareEngine engine;
    struct Case {
        int32_t type;
        int32_t expect;
    };
    const Case cases[] = {{0, 0}, {14, 0}, {-3, 0}, {1, 1}, {13, 13}};
    for (const Case& c : cases) {
        OverlayStack stack;
        stack.local_setType(c.type);
        EXPECT_EQ(stack.stackType, c.expect) << c.type;
    }
    // By replication: the reading peer marks the data broken and keeps no type.
    for (const Case& c : cases) {
        OverlayStack sent;
        sent.stackType = c.type;
        Packet packet(Packet::FLAG_LOCAL, 4096);
        sent.netSerializeChildren(&packet);
        packet.rewindToRead();
        OverlayStack received;
        received.netSerializeChildren(&packet);
        EXPECT_EQ(packet.isBroken(), c.expect == 0) << c.type;
        EXPECT_EQ(received.stackType, c.expect) << c.type;
    }
}

TEST(Cutscene, AGameWithoutADisplayBuildsNothingAndGoesOnToTheFirstWave) {
    gametest::GameHarness game(1);
    // The chapter's stack arrives on both peers; neither builds a cutscene (the server never does,
    // this client has no display); the census stays equal and the stack closes at once.
    OverlayStack* onServer = nullptr;
    OverlayStack* onClient = nullptr;
    ASSERT_TRUE(game.runUntil([&] {
        onServer = dynamic_cast<OverlayStack*>(game.root(game.server())->contextOverlay.get());
        onClient = dynamic_cast<OverlayStack*>(game.root(game.client())->contextOverlay.get());
        return onServer && onClient;
    }, 2.0));
    EXPECT_EQ(onServer->stackType, 1);
    EXPECT_EQ(onClient->stackType, 1);
    EXPECT_EQ(onServer->cutsceneCount(), 0);
    EXPECT_EQ(onClient->cutsceneCount(), 0);
    EXPECT_FALSE(onServer->bBuilt);
    EXPECT_EQ(gametest::census(game.server()), gametest::census(game.client()));
    ASSERT_TRUE(game.runUntil([&] { return game.root(game.client())->contextOverlay.get() == nullptr; }, 1.0));
    EXPECT_EQ(game.root(game.server())->contextOverlay.get(), nullptr);
    ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->currentWave.get() != nullptr; }, 20.0));
}

// A client on a slow machine gets several of the server's frames at once. What the server did
// after a step of its own waits, on the client, for the client's step of the same object, and all
// that came after it waits too: the close of the story can then run in the middle of the client's
// frame, right after a player's step, when the root's frame has already found the story there
// (the joining copy of a local-network game crashed so). A game of the local network as it starts
// there: one remote player, then the host's own, each client running at an uneven pace of its own.
TEST(Cutscene, ClientsThatGetFramesInBatchesLoseTheStoryCleanly) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        uint32_t r = seed * 2654435761u;
        auto next = [&] { r = r * 1664525u + 1013904223u; return r >> 16; };
        gametest::GameHarness game(0, gametest::GameHarness::EMULATED, NetRole::GAME_LAN);
        game.addClient(L"Bob");
        const int32_t annJoins = static_cast<int32_t>(next() % 40);
        // Each client runs one frame in `pace`, on average.
        const uint32_t pace[2] = {1 + next() % 6, 1 + next() % 6};
        for (int32_t f = 0; f < 64 * 3; ++f) {
            if (f == annJoins) game.addClient(L"Ann");
            for (int32_t c = 0; c < 2; ++c) {
                if (next() % pace[c] != 0) game.pausedClients.insert(c);
                else game.pausedClients.erase(c);
            }
            game.frame();
        }
        game.pausedClients.clear();
        ASSERT_TRUE(game.runUntil([&] { return game.everyoneIn(); }, 5.0));
        game.runFor(1.0);
        for (int32_t c = 0; c < 2; ++c) {
            EXPECT_EQ(game.root(game.client(c))->contextOverlay.get(), nullptr) << "client " << c;
            EXPECT_EQ(gametest::firstDifference(gametest::census(game.server()), gametest::census(game.client(c))), "")
                << "client " << c;
        }
    }
}

// A story whose last scene ends by itself has closed the hyperspace ring over the screen (every
// scene raises it before its end, and no next scene is left to open it). Closing the overlay must
// open the ring again, or the first wave plays on behind a black screen; opening one (the pause
// menu over a closed ring) opens it too.
TEST(Cutscene, ClosingTheStoryOpensTheRingItsLastSceneClosed) {
    gametest::GameHarness game(1);
    poultrytest::ArchiveResources art;
    struct WithScreenStack {
        // The stack's pointer layer needs the menus' pointer art, which the game's archive list leaves out.
        WithScreenStack() : pointer(L"gfx/gui/game/mousepointer.tga", 0) {
            theEngine->resourceManager->addResource(L"mousePointer", &pointer);
            theApplication = &app;
            app.contextManager = new ContextManager();
        }
        ~WithScreenStack() {
            delete app.contextManager;
            app.contextManager = nullptr;
            theApplication = nullptr;
            ResourceManager* r = theEngine->resourceManager;
            const auto found = r->resources.find(L"mousePointer");
            if (found != r->resources.end()) {
                r->names.erase(found->second);
                r->resources.erase(found);
            }
        }
        Texture pointer;
        BareApplication app;
    } screens;
    HyperspaceRing* ring = screens.app.contextManager->hyperspaceRing;
    ASSERT_TRUE(game.runUntil([&] { return game.root(game.client())->contextOverlay.get() != nullptr; }, 2.0));
    ring->progress = ring->targetProgress = 1.0f;   // as the last scene leaves it
    ASSERT_TRUE(game.runUntil([&] { return game.root(game.client())->contextOverlay.get() == nullptr; }, 1.0));
    EXPECT_EQ(ring->targetProgress, 0.0f) << "the ring stays closed over the game";
    ASSERT_TRUE(game.runUntil([&] { return game.controller(game.server())->currentWave.get() != nullptr; }, 20.0));
    ring->progress = ring->targetProgress = 1.0f;
    {
        poultrytest::AsRole asClient(game.client());
        game.root(game.client())->local_setOverlay(nullptr);
    }
    EXPECT_EQ(ring->targetProgress, 0.0f) << "an overlay opening leaves the ring closed";
}

TEST(Cutscene, TheShipsRemarkShowsInItsOwnBubbleAndStaysForTheNext) {
    gametest::GameHarness game(1);
    PlayerObject* ship = nullptr;
    ASSERT_TRUE(game.runUntil([&] {
        PlayerInfo* p = game.playerOf(0, game.client());
        ship = p ? p->ship.get() : nullptr;
        return ship != nullptr;
    }));
    EXPECT_FALSE(ship->speechBubble.bAutoDelete);
    EXPECT_LE(ship->speechBubble.timeLeft, 0.0);
    THEROLE = game.client();
    ship->local_say(TXT_BUBBLEUHOH, UString(), 0.0);
    THEROLE = nullptr;
    const UString said = GameText::get(TXT_BUBBLEUHOH);
    EXPECT_EQ(ship->lastSaid, said);
    EXPECT_DOUBLE_EQ(ship->speechBubble.timeLeft, SpeechBubble::readingTime(said));
    const int32_t id = ship->objectUID;
    game.runFor(SpeechBubble::readingTime(said) + 0.5);
    ship = game.playerOf(0, game.client())->ship.get();
    ASSERT_NE(ship, nullptr);
    EXPECT_EQ(ship->objectUID, id);
    EXPECT_LE(ship->speechBubble.timeLeft, 0.0);   // hidden, kept for the next remark
    THEROLE = game.client();
    ship->local_say(0, L"Again", 1.5);
    THEROLE = nullptr;
    EXPECT_DOUBLE_EQ(ship->speechBubble.timeLeft, 1.5);
}

}  // namespace

}  // namespace cutscenetest
