// QelNetwork: start-up from the user configuration, the emulated local host, error texts.
#include "QelNetwork.h"

#include <cstring>

#include "Logger.h"
#include "MemoryIniFile.h"
#include "Qel.h"
#include "TimeKeeper.h"

QEL_IMPLEMENT_NAMED_CLASS(QelNetwork, 0x50841cec, nullptr, nullptr)

NetRole*& currentNetRole() {
    // Returns the service's own field, so a write through THEROLE changes the current role.
    if (theEngine && theEngine->network) return theEngine->network->role;
    static NetRole* none = nullptr;
    // The fallback is reset to null on every call, so a value written through an earlier returned
    // reference never shows in a later read.
    none = nullptr;
    return none;
}

// Reads 0.0 when there is no engine or no time keeper.
double networkTime() { return theEngine && theEngine->timeKeeper ? theEngine->timeKeeper->getTime() : 0.0; }

QelNetwork::QelNetwork() {
    QEL_LOG(L"Starting...");
    MemoryIniFile* config = theEngine ? theEngine->userConfig : nullptr;
    // Without an engine or user configuration, bEmulateLocalhost keeps its default of true.
    if (config) {
        const wchar_t* const section = L"QelNetwork";
        bEmulateLocalhost = config->getOrAddBool(section, L"bEmulateLocalhost", true);
    }
    QEL_LOG(L"Done.");
}

QelNetwork::~QelNetwork() {
    QEL_LOG(L"Cleaning up...");
    QEL_LOG(L"Done.");
}

// Returns the current value and then advances it, so the first port is 1.
uint16_t QelNetwork::nextEmulatedPort() { return emulatedPort++; }

void QelNetwork::queueEmulated(const NetAddress& source, const NetAddress& destination, const uint8_t* bytes, int32_t count) {
    emulatedQueue.queue(source, destination, bytes, count, networkTime());
}

bool QelNetwork::takeEmulated(const NetAddress& destination, NetAddress& source, uint8_t* bytes, int32_t capacity,
                              int32_t& count) {
    // The current engine time goes to the queue with each take, on the same clock as the time
    // stamps given when queuing.
    return emulatedQueue.take(destination, networkTime(), source, bytes, capacity, count);
}

void QelNetwork::flushEmulatedPackets(const NetAddress& address) {
    const int32_t left = emulatedQueue.flush(address);
    // The count logged is the queue length that flush reports after removing the address's
    // packets.
    QEL_LOG(L"Flushed packets for %s, queue length is now %d.", address.toString().c_str(), left);
}

// The C library's message for the error number is converted from UTF-8 to a wide string.
UString QelNetwork::getErrorText(int error) { return utf8ToWide(std::strerror(error)); }
