// RefusalLog: keeps a flood of refused datagrams from filling the log. The first refusal of a kind
// from an address (its IP, whatever the port) in an interval is written as usual; the others of
// that interval are only counted, and the count is written once the interval is over. At most
// kAddresses addresses are followed at a time; refusals from any further ones share one count.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "TextUtils.h"

class RefusalLog {
public:
    static constexpr double kInterval = 10.0;
    static constexpr size_t kAddresses = 64;
    enum Kind : int32_t { CONNECT, ACCEPT, REFUSAL, DISCONNECT, CORRUPT, DATA };
    using Writer = std::function<void(const UString&)>;

    // True when this refusal is written now; otherwise it is counted. A count that waits from an
    // interval that is over is written first.
    bool admit(Kind kind, uint32_t ip, double now, const Writer& write);
    // Writes the counts of the intervals that are over (every count with `all`) and forgets them.
    void flush(double now, const Writer& write, bool all = false);

private:
    struct Entry {
        uint32_t ip;
        Kind kind;
        double since;
        int32_t counted;
    };
    static UString summary(Kind kind, const UString& from, int32_t counted);
    std::vector<Entry> entries;
    double othersSince = -1.0e300;
    int32_t othersCounted = 0;
};
