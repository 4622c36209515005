// VirtualPad: the script is read from where the last look stopped; a line still being written waits.
#include "VirtualPad.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "Logger.h"
#include "TextUtils.h"

// An empty value counts as unset. A pad that SDL cannot plug in is destroyed here and null is
// returned.
std::unique_ptr<VirtualPad> VirtualPad::fromEnvironment() {
    const char* path = std::getenv(kVariable);
    if (!path || !*path) return nullptr;
    std::unique_ptr<VirtualPad> pad(new VirtualPad(path));
    if (!pad->isPlugged()) return nullptr;
    return pad;
}

VirtualPad::VirtualPad(const std::string& scriptPath) : path(scriptPath) {
    if (plug()) QEL_LOG(L"Virtual pad plugged in, commands from %s.", utf8ToWide(path).c_str());
}

VirtualPad::~VirtualPad() { unplug(); }

bool VirtualPad::plug() {
    if (joystick) return true;
    // Two axes, four buttons and one hat, matching the index ranges run() accepts.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    if (index < 0) {
        QEL_LOG(L"No virtual pad: %s", utf8ToWide(SDL_GetError()).c_str());
        return false;
    }
    joystick = SDL_JoystickOpen(index);
    if (!joystick) {
        // Detaches the device just attached, so a failed open leaves no virtual joystick behind.
        SDL_JoystickDetachVirtual(index);
        return false;
    }
    instanceId = SDL_JoystickInstanceID(joystick);
    return true;
}

void VirtualPad::unplug() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    // Detaching works by device index, so the index is found again from the instance id saved by
    // plug.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) != instanceId) continue;
        SDL_JoystickDetachVirtual(i);
        break;
    }
    instanceId = -1;
}

// A missing or unreadable file is skipped until the next poll. readOffset advances only by the
// bytes read, so later appends are picked up from there.
void VirtualPad::poll() {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return;
    if (std::fseek(file, readOffset, SEEK_SET) == 0) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            readOffset += static_cast<long>(n);
            partialLine.append(buffer, n);
        }
    }
    std::fclose(file);
    size_t end;
    // Only text ending in a newline runs; the rest waits in partialLine. A trailing "\r" is
    // whitespace to >>, so CRLF lines parse too.
    while ((end = partialLine.find('\n')) != std::string::npos) {
        const std::string line = partialLine.substr(0, end);
        partialLine.erase(0, end + 1);
        run(line);
    }
}

bool VirtualPad::run(const std::string& line) {
    std::istringstream in(line);
    std::string command;
    in >> command;
    int a = 0, b = 0;
    bool known = true;
    if (command == "plug") {
        plug();
    } else if (command == "unplug") {
        unplug();
    } else if (command == "axis" && (in >> a >> b) && a >= 0 && a < 2) {
        if (joystick) SDL_JoystickSetVirtualAxis(joystick, a, static_cast<Sint16>(b < -32768 ? -32768 : (b > 32767 ? 32767 : b)));
    } else if (command == "button" && (in >> a >> b) && a >= 0 && a < 4) {
        if (joystick) SDL_JoystickSetVirtualButton(joystick, a, static_cast<Uint8>(b != 0));
    } else if (command == "hat" && (in >> a)) {
        // Only the low four bits reach the hat.
        if (joystick) SDL_JoystickSetVirtualHat(joystick, 0, static_cast<Uint8>(a & 0x0f));
    } else {
        // A blank line counts as known and logs nothing. Known commands given while unplugged are
        // logged but change nothing.
        known = command.empty();
    }
    if (!known) QEL_LOG(L"Virtual pad: unknown command \"%s\".", utf8ToWide(line).c_str());
    else if (!command.empty()) QEL_LOG(L"Virtual pad: %s", utf8ToWide(line).c_str());
    return known;
}
