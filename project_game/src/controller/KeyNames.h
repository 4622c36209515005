// KeyNames: the name the player's keyboard gives a key, for the tips and hints that name keys (the
// key's identifier where the keyboard has no name for it).
#pragma once

#include <cstdint>

#include "TextUtils.h"

UString keyNameOf(int32_t code);
