// RefusalLog: one line per address and kind per interval, then its count.
#include "RefusalLog.h"

#include "NetAddress.h"

namespace {
// The address without its port: a flood is followed by machine.
UString ipText(uint32_t ip) {
    const UString text = NetAddress(ip, 0).toString();
    return text.substr(0, text.rfind(L':'));
}
}  // namespace

UString RefusalLog::summary(Kind kind, const UString& from, int32_t counted) {
    static const wchar_t* const kinds[] = {L"connect requests", L"accepts", L"refusals", L"disconnect notifies",
                                           L"corrupt datagrams", L"data datagrams"};
    return formatString(L"Refused %d more %s from %s in the last %d s.", counted, kinds[kind], from.c_str(),
                        static_cast<int32_t>(kInterval));
}

bool RefusalLog::admit(Kind kind, uint32_t ip, double now, const Writer& write) {
    for (Entry& e : entries) {
        if (e.ip != ip || e.kind != kind) continue;
        if (now < e.since + kInterval) {
            e.counted += 1;
            return false;
        }
        if (e.counted > 0) write(summary(kind, ipText(ip), e.counted));
        e.since = now;
        e.counted = 0;
        return true;
    }
    if (entries.size() < kAddresses) {
        entries.push_back(Entry{ip, kind, now, 0});
        return true;
    }
    if (now < othersSince + kInterval) {
        othersCounted += 1;
        return false;
    }
    if (othersCounted > 0) write(formatString(L"Refused %d more datagrams from other addresses in the last %d s.",
                                              othersCounted, static_cast<int32_t>(kInterval)));
    othersSince = now;
    othersCounted = 0;
    return true;
}

void RefusalLog::flush(double now, const Writer& write, bool all) {
    for (size_t i = 0; i < entries.size();) {
        Entry& e = entries[i];
        if (!all && now < e.since + kInterval) {
            ++i;
            continue;
        }
        if (e.counted > 0) write(summary(e.kind, ipText(e.ip), e.counted));
        entries[i] = entries.back();
        entries.pop_back();
    }
    if ((all || now >= othersSince + kInterval) && othersCounted > 0) {
        write(formatString(L"Refused %d more datagrams from other addresses in the last %d s.", othersCounted,
                           static_cast<int32_t>(kInterval)));
        othersCounted = 0;
    }
}
