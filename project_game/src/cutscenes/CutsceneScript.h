// CutsceneScript: a cutscene's script as a table of rows (time, action, arguments), run by one
// interpreter every frame before the scene ticks. A one-shot row with time T runs in the frame
// where t >= T and t - dt < T, so a long frame runs every row it passes, once, in table order. A
// range row runs in every frame its window holds. Most rows name an action of the cutscene
// vocabulary with its arguments; rows whose arguments are formulas of t carry them as a function.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class ContextCutscene;

struct CutsceneStep {
    enum Timing : uint8_t {
        AT,            // once, when t passes start
        RANGE,         // start <= t < end
        OPEN_RANGE,    // start < t < end
        FROM,          // t >= start
        EVERY_FRAME,
    };
    enum Action : uint8_t {
        CAPTION,       // text, seconds
        SAY,           // text, side, seconds
        SAY2,          // text, side, seconds
        BUBBLE,        // free bubble: mirror, style2, at (x, y), x scale, text, seconds, then a sound
        CAMERA_KEY,    // style, (x, y), seconds
        CAMERA_JUMP,   // (x, y)
        SHAKE,         // amplitude, seconds
        SOUND,         // sound, volume
        SOUND_AT,      // sound at (x, y), pitch low..high
        STREAM,        // a stream starts
        MUSIC,         // a music starts
        MUSIC_VOLUME,  // volume, seconds
        THRUST,        // speaker or speaker2: thrust target
        RING,          // the hyperspace ring grows in
        END,           // done
        CALL,          // the row's own function of (t, dt)
    };

    Timing timing = AT;
    double start = 0.0;
    double end = 0.0;
    Action action = CALL;
    int32_t text = 0;
    int32_t side = 0;      // bubble side; for BUBBLE the mirror flag; for THRUST 1 = speaker2
    int32_t style = 0;     // easing style; for BUBBLE the second speaker's look
    double seconds = 0.0;
    float x = 0.0f;
    float y = 0.0f;
    float value = 0.0f;    // volume, amplitude, thrust target, x scale of a bubble, pitch low
    float value2 = 0.0f;   // pitch high
    const wchar_t* resource = nullptr;
    std::function<void(double t, double dt)> call;

    // Whether the row runs in the frame ending at t.
    bool isDue(double t, double dt) const;
};

class CutsceneScript {
public:
    void add(const CutsceneStep& step) { steps.push_back(step); }
    CutsceneScript& operator<<(const CutsceneStep& step) {
        steps.push_back(step);
        return *this;
    }
    // Puts the rows in the order of their tables (by start time, rows of one time as added), so
    // that rows made by shared helpers take their places among a scene's own.
    void finish();
    // Runs every due row in table order.
    void run(ContextCutscene& scene, double t, double dt) const;
    // Performs one row's action.
    static void perform(ContextCutscene& scene, const CutsceneStep& step, double t, double dt);

    std::vector<CutsceneStep> steps;
};

// Row makers, one per action, so that the scripts read as their tables.
namespace cut {
using Fn = std::function<void(double t, double dt)>;
CutsceneStep caption(double at, int32_t text, double seconds);
CutsceneStep say(double at, int32_t text, int32_t side, double seconds);
CutsceneStep say2(double at, int32_t text, int32_t side, double seconds);
CutsceneStep bubble(double at, int32_t mirror, bool style2, float x, float y, float scaleX, int32_t text,
                    double seconds, const wchar_t* beep);
CutsceneStep cameraKey(double at, int32_t style, float x, float y, double seconds);
CutsceneStep cameraJump(double at, float x, float y);
CutsceneStep shake(double at, float amplitude, double seconds);
CutsceneStep sound(double at, const wchar_t* name, float volume);
CutsceneStep soundAt(double at, const wchar_t* name, float x, float y, float pitchLow, float pitchHigh);
CutsceneStep stream(double at, const wchar_t* name);
CutsceneStep music(double at, const wchar_t* name);
CutsceneStep musicVolume(double at, float volume, double seconds);
// who: 0 speaker, 1 speaker2.
CutsceneStep thrust(double at, int32_t who, float target);
CutsceneStep ring(double at);
CutsceneStep end(double at);
CutsceneStep call(double at, Fn fn);
CutsceneStep range(double from, double to, Fn fn);
CutsceneStep openRange(double from, double to, Fn fn);
CutsceneStep from(double from, Fn fn);
CutsceneStep everyFrame(Fn fn);

// A row of a scene's dialogue table: who speaks (SAY the first ship, SAY2 the second, CAPTION the
// caption line), the text and its seconds.
constexpr CutsceneStep::Action SAY = CutsceneStep::SAY;
constexpr CutsceneStep::Action SAY2 = CutsceneStep::SAY2;
constexpr CutsceneStep::Action CAPTION = CutsceneStep::CAPTION;
struct Line {
    double at;
    CutsceneStep::Action who;
    int32_t text;
    double seconds;
};
// Appends the lines; the ships' bubbles stand on the sides given (0 right, 1 left).
void lines(CutsceneScript& script, std::initializer_list<Line> rows, int32_t sideSay, int32_t sideSay2);
}  // namespace cut
