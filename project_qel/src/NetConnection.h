// NetConnection: one local UDP endpoint: a non-blocking IPv4 datagram socket bound to a local
// address, or, for 127.0.0.1 while the network service emulates the local host, an endpoint on
// its in-memory queue. Sends and receives whole datagrams and keeps per-second statistics.
#pragma once

#include <cstdint>
#include <deque>

#include "NetAddress.h"
#include "NetStats.h"
#include "Packet.h"
#include "QelBase.h"

class FontQuad;

class NetConnection : public QelBase {
public:
    static constexpr int32_t kReceiveBufferSize = 262144;
    static constexpr double kHistory = 10.0;

    // Opens and binds. A socket that cannot be opened or bound leaves the connection closed
    // (isOpen() false, errorText says why); the caller reports it and goes on.
    explicit NetConnection(const NetAddress& address);
    ~NetConnection() override;

    bool isOpen() const { return bOpen; }
    bool isEmulated() const { return emulated; }

    // Sends the packet's written bytes as one datagram; stamps the packet with the send time.
    void sendRaw(Packet* packet, const NetAddress& destination);
    // The next datagram in the receive packet (reading, with source address and time), or null.
    Packet* receiveRaw();
    Packet* receive() { return receiveRaw(); }
    // Hands a received datagram back; the receive packet is reused for the next one.
    void release(Packet* datagram) { (void)datagram; }

    // The record of the current second; rolls the records on by one second per call.
    NetStats* getStats();
    const std::deque<NetStats>& getHistory() const { return statistics; }
    // The counters the statistics graph can show.
    enum GraphCounter : int32_t { GRAPH_BYTES_IN = 0, GRAPH_BYTES_OUT = 1, GRAPH_RESENDS = 2 };
    static int32_t graphValue(const NetStats& record, int32_t counter);
    // The debug graph of one counter over the kept seconds inside the rectangle (left, top, right,
    // bottom; top the larger y): outline, one point per record, the last finished second's value,
    // the largest value and the label. Needs two records.
    void drawStatGraph(FontQuad* font, const UString& label, int32_t counter, const float rect[4]);

    NetAddress address;
    std::deque<NetStats> statistics;
    NetStats total;
    double history = kHistory;
    bool emulated = false;
    Packet receivePacket;
    int wsaSocket = -1;
    bool bOpen = false;
    UString errorText;

private:
    void fail(const UString& what, int error);
};
