// cleanPeerText: the one filter for texts that come from other peers.
#include "PeerText.h"

UString cleanPeerText(const UString& text) {
    UString clean;
    clean.reserve(text.size());
    for (wchar_t c : text) {
        if ((c >= 0 && c < 0x20) || c == L'|') continue;
        clean += c;
    }
    return clean;
}
