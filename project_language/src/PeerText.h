// Text that another peer sent (a player name, a chat line) before it goes into one of our texts:
// without control characters, which the fonts draw as icons and the layout reads as colour
// marks, and without "|", the line-break mark, no peer can change the layout of another's text.
#pragma once

#include "TextUtils.h"

// Drops U+0000 to U+001F and "|"; everything else stays as it is.
UString cleanPeerText(const UString& text);
