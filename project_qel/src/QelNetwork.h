// QelNetwork: the engine's network service. Holds the current network role (THEROLE), gives out
// the ports of emulated local endpoints and owns the in-memory queue they exchange datagrams
// through, and turns socket error numbers into text.
#pragma once

#include <cstdint>

#include "LocalhostQueue.h"
#include "NetAddress.h"
#include "RuntimeClass.h"
#include "TextUtils.h"

class NetRole;

class QelNetwork {
    QEL_DECLARE_ROOT_CLASS()
public:
    QelNetwork();
    virtual ~QelNetwork();
    QelNetwork(const QelNetwork&) = delete;
    QelNetwork& operator=(const QelNetwork&) = delete;

    // 1, 2, 3, ... wrapping at 65,536.
    uint16_t nextEmulatedPort();
    void queueEmulated(const NetAddress& source, const NetAddress& destination, const uint8_t* bytes, int32_t count);
    // The next datagram queued for the destination, copied into bytes (capacity bytes of room).
    bool takeEmulated(const NetAddress& destination, NetAddress& source, uint8_t* bytes, int32_t capacity, int32_t& count);
    void flushEmulatedPackets(const NetAddress& address);
    static UString getErrorText(int error);

    bool bEmulateLocalhost = true;
    NetRole* role = nullptr;            // THEROLE
    uint16_t emulatedPort = 1;
    LocalhostQueue emulatedQueue;
};

// The current role's slot in the network service; writable, so a role can make itself current.
// Without an engine or network service it reads as null and writes go nowhere.
NetRole*& currentNetRole();
#define THEROLE (currentNetRole())

// Seconds on the engine clock; every time stamp of the network layer comes from here.
double networkTime();
