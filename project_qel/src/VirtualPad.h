// VirtualPad: a game pad that exists only in software, for the program tests. When the environment
// variable QEL_VIRTUAL_PAD names a file, the input object plugs in one SDL virtual joystick (two
// axes, four buttons, one hat) and each frame carries out the lines appended to that file since
// the last look: "axis <n> <value>", "button <n> <0|1>", "hat <value>", "unplug", "plug". The pad's
// events then reach the game like those of a real pad. Without the variable nothing is made.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

class VirtualPad {
public:
    static constexpr const char* kVariable = "QEL_VIRTUAL_PAD";

    // The pad of the environment, plugged in; null when the variable is unset or SDL cannot make one.
    static std::unique_ptr<VirtualPad> fromEnvironment();
    explicit VirtualPad(const std::string& scriptPath);
    ~VirtualPad();
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    bool isPlugged() const { return joystick != nullptr; }
    // Carries out the complete lines the script gained since the last call.
    void poll();
    // One command line; false (and a log line) for one it does not know.
    bool run(const std::string& line);

private:
    bool plug();
    void unplug();

    std::string path;
    long readOffset = 0;
    std::string partialLine;
    SDL_Joystick* joystick = nullptr;
    int32_t instanceId = -1;
};
