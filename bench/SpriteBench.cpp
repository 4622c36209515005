// Sprite benchmark: draws N alpha-blended, tinted, turning sprites per frame in an 800 x 480
// window and prints the time per frame for N = 250, 1000 and 4000, split into the transform
// updates, the clear, the draw calls, the wait for the renderer and the buffer swap. Needs an X
// display (run it under xvfb-run with LIBGL_ALWAYS_SOFTWARE=1 for Mesa's software renderer).
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "MemoryImageFile.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "Renderable.h"
#include "Texture.h"

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A soft disc of one colour: opaque in the middle, fading to clear at the rim.
std::unique_ptr<Texture> makeDiscTexture(uint32_t rgb) {
    auto texture = std::make_unique<Texture>(32, 32, Texture::FLAG_KEEP_SOURCE);
    MemoryImageFile* image = texture->getSavedSourceData();
    for (int32_t y = 0; y < 32; ++y)
        for (int32_t x = 0; x < 32; ++x) {
            const double d = std::hypot(x - 15.5, y - 15.5) / 16.0;
            const auto alpha = static_cast<uint32_t>(std::clamp(1.0 - d * d, 0.0, 1.0) * 255.0);
            image->pImageData[y * image->width + x] = rgb | alpha << 24;
        }
    texture->copyImageData(image, nullptr, nullptr);
    return texture;
}

struct FrameTimes {
    double update = 0, clear = 0, submit = 0, finish = 0, swap = 0;
    double total() const { return update + clear + submit + finish + swap; }
};

// Runs `frames` frames of n sprites that take turns on the first `textureCount` textures; returns
// the mean times of one frame.
FrameTimes runSprites(QelGraphics* g, const std::vector<std::unique_ptr<Texture>>& textures, size_t textureCount,
                      int n, int frames) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<std::unique_ptr<Renderable>> sprites;
    for (int i = 0; i < n; ++i) {
        auto sprite = std::make_unique<Renderable>();
        const Vector position(unit(random) * 760.0f - 380.0f, unit(random) * 440.0f - 220.0f, 0.0f);
        const Vector rotation(0.0f, 0.0f, unit(random) * 6.2831853f);
        const float s = 0.5f + unit(random);
        const Vector scale(s, s, 1.0f);
        sprite->color = 0xc0ffffffu & (0xff000000u | static_cast<uint32_t>(random()));   // tinted, alpha 192
        sprite->setTransform(textures[static_cast<size_t>(i) % textureCount]->skins[0], &position, &rotation, &scale,
                             nullptr);
        sprites.push_back(std::move(sprite));
    }

    const int warmUp = 10;
    FrameTimes sum;
    for (int frame = 0; frame < warmUp + frames; ++frame) {
        ++theEngine->frameCount;
        FrameTimes t;
        Clock::time_point start = Clock::now();
        for (auto& sprite : sprites) {
            sprite->rotation.z += 0.01f;
            sprite->updateVisuals();
        }
        t.update = millisecondsSince(start);

        start = Clock::now();
        g->setInitialFrameRenderState();
        t.clear = millisecondsSince(start);

        start = Clock::now();
        for (auto& sprite : sprites) sprite->render();
        t.submit = millisecondsSince(start);

        start = Clock::now();
        g->gl.Finish();
        t.finish = millisecondsSince(start);

        start = Clock::now();
        g->present();
        t.swap = millisecondsSince(start);

        if (frame >= warmUp) {
            sum.update += t.update;
            sum.clear += t.clear;
            sum.submit += t.submit;
            sum.finish += t.finish;
            sum.swap += t.swap;
        }
    }
    const double k = 1.0 / frames;
    return FrameTimes{sum.update * k, sum.clear * k, sum.submit * k, sum.finish * k, sum.swap * k};
}

}  // namespace

int main(int argc, char** argv) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_sprites needs an X display; none is set, so nothing was measured.\n"
                    "Run: LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s \"-screen 0 1024x768x24\" %s\n",
                    argv[0]);
        return 1;
    }
    const int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;

    const std::string home = startBenchEngine();
    theEngine->hq2x = 1;
    const wchar_t* keys[][2] = {{L"bFullScreen", L"No"}, {L"videoModeWidth", L"800"}, {L"videoModeHeight", L"480"},
                                {L"bBilinearFilter", L"Yes"}};
    for (auto& k : keys) theEngine->userConfig->setString(L"QelGraphics", k[0], k[1]);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::printf("SDL video failed: %s\n", SDL_GetError());
        return 1;
    }
    QelGraphics* g = new QelGraphics();
    theEngine->graphics = g;
    const char* renderer = reinterpret_cast<const char*>(g->gl.GetString(GL_RENDERER));
    std::printf("renderer: %s, window %dx%d, %d frames per run, 32 x 32 sprites scaled 0.5 to 1.5\n",
                renderer ? renderer : "?", g->windowWidth, g->windowHeight, frames);

    std::vector<std::unique_ptr<Texture>> textures;
    for (uint32_t rgb : {0xffffffu, 0x40c0ffu, 0xff8040u, 0x80ff80u}) textures.push_back(makeDiscTexture(rgb));

    // First all sprites from one sheet, as the game's sprites mostly are; then a texture change
    // before every sprite, the renderer's worst case.
    std::printf("%8s %8s %10s %8s %8s %8s %8s %8s\n", "textures", "sprites", "ms/frame", "update", "clear", "submit",
                "finish", "swap");
    double at1000 = 0;
    for (size_t textureCount : {size_t{1}, textures.size()})
        for (int n : {250, 1000, 4000}) {
            const FrameTimes t = runSprites(g, textures, textureCount, n, frames);
            std::printf("%8zu %8d %10.3f %8.3f %8.3f %8.3f %8.3f %8.3f\n", textureCount, n, t.total(), t.update, t.clear,
                        t.submit, t.finish, t.swap);
            if (n == 1000 && textureCount == 1) at1000 = t.total();
        }
    std::printf("1000 sprites of one sheet: %.3f ms per frame, target 8 ms: %s\n", at1000,
                at1000 <= 8.0 ? "met" : "missed");
    if (g->frameGLError != 0) std::printf("OpenGL error 0x%x during the runs\n", static_cast<unsigned>(g->frameGLError));

    textures.clear();
    delete theEngine->graphics;
    theEngine->graphics = nullptr;
    delete theEngine;
    SDL_Quit();
    std::error_code ignored;
    std::filesystem::remove_all(home, ignored);
    return 0;
}
