// The engine's real input object, put in place for the holder's lifetime: a bare engine has none.
// Mouse events go in through the input's own handlers, as the main loop hands them over.
#pragma once

#include "Qel.h"
#include "QelInput.h"

namespace qeltest {

class ScopedInput {
public:
    ScopedInput() : input(new QelInput()) {
        saved = theEngine->input;
        theEngine->input = input;
    }
    ~ScopedInput() {
        theEngine->input = saved;
        delete input;
    }
    ScopedInput(const ScopedInput&) = delete;
    ScopedInput& operator=(const ScopedInput&) = delete;

    // The system mouse moved to window pixel (x, y), then the input's frame update.
    void moveMouseTo(int32_t x, int32_t y) {
        input->handleMouseMotion(x, y);
        input->update();
    }

    QelInput* input;

private:
    QelInput* saved = nullptr;
};

}  // namespace qeltest
