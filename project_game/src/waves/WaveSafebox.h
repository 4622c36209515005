// WaveSafebox: one to three safe boxes (variant + 1) sweep across the playfield three times at
// random heights and are removed unbroken after the third pass. On the second planet mouse players
// are reminded how to fire their satellites; on the third the ship comments on the box.
#pragma once

#include "Wave.h"

class WaveSafebox : public Wave {
    QEL_DECLARE_CLASS()
public:
    static constexpr int32_t kPasses = 3;
    static constexpr double kPassSeconds = 8.0;

    WaveSafebox();
    void local_createWave() override;
    // The boxes a variant makes: none for a negative one, never more than the largest variant's.
    static int32_t boxesFor(int32_t variant);
    // The satellite reminder for the bindings: the mouse button bound to alternate fire (0 to 2
    // named, others unnamed) and the first player's alternate-fire key name.
    static UString satelliteHint(int32_t mouseButton, const UString& keyName);
};
