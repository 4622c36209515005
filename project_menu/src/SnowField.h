// SnowField: flakes that drift down and to the left while swaying, wrapped around an area of the
// screen's size (times a scale) centred on a camera. The flakes live in one array, ticked and
// drawn only by the field; their frames follow their sway.
#pragma once

#include <cstdint>
#include <memory>

#include "QelBase.h"
#include "Renderable.h"

class Camera;
class Texture;

class SnowFlake : public Renderable {
public:
    ~SnowFlake() override;
    float phase = 0.0f;
    float drift[3] = {0.0f, 0.0f, 0.0f};
};

class SnowField : public QelBase {
public:
    static constexpr int32_t kFlakesPerDensity = 128;

    SnowField(Camera* camera, float areaScale, float density);
    ~SnowField() override;

    void tick(double total, double dt) override;
    void render() override;
    // The animation frame of a phase: its share of a turn over the frames but the last.
    static int32_t frameOf(float phase, int32_t skinCount);

    Camera* camera = nullptr;           // not owned
    std::unique_ptr<SnowFlake[]> flakes;   // flakeCount of them
    int32_t flakeCount = 0;
    float areaScale = 1.0f;
    Texture* texture = nullptr;         // not owned
};
