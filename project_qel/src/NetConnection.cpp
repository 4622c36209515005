// NetConnection: the socket calls, the emulated endpoint and the per-second statistics.
#include "NetConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "FontQuad.h"
#include "Logger.h"
#include "Qel.h"
#include "QelGraphics.h"
#include "QelNetwork.h"
#include "VertexBuffer.h"

NetConnection::NetConnection(const NetAddress& address_)
    : address(address_), receivePacket(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY) {
    // The receive packet starts empty, with nothing readable, until receiveRaw fills it.
    receivePacket.setReadSize(0);
    QelNetwork* network = theEngine ? theEngine->network : nullptr;
    if (address.getIP() == 0x7F000001u && network && network->bEmulateLocalhost) {
        emulated = true;
        address.setPort(network->nextEmulatedPort());
        QEL_LOG(L"Creating emulated localhost connection: %s.", address.toString().c_str());
        bOpen = true;
        QEL_LOG(L"Done.");
        return;
    }

    wsaSocket = socket(AF_INET, SOCK_DGRAM, 0);
    if (wsaSocket < 0) {
        fail(L"socket()", errno);
        return;
    }
    // Non-blocking, so recvfrom in receiveRaw returns at once when nothing is waiting; if F_GETFL
    // fails, the socket is set with no other flags.
    int current = fcntl(wsaSocket, F_GETFL, 0);
    if (current < 0) current = 0;
    fcntl(wsaSocket, F_SETFL, current | O_NONBLOCK);
    int receiveBuffer = kReceiveBufferSize;
    // The receive-buffer size is only a request and its failure is not checked, whereas a failure
    // to allow broadcast closes the connection.
    setsockopt(wsaSocket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
    int allowBroadcasting = 1;
    if (setsockopt(wsaSocket, SOL_SOCKET, SO_BROADCAST, &allowBroadcasting, sizeof(allowBroadcasting)) != 0) {
        fail(L"setsockopt(SO_BROADCAST)", errno);
        return;
    }

    QEL_LOG(L"Binding to address: %s.", address.toString().c_str());
    sockaddr_in local;
    address.toSockAddr(local);
    if (bind(wsaSocket, reinterpret_cast<const sockaddr*>(&local), sizeof(local)) != 0) {
        fail(L"bind()", errno);
        return;
    }
    // getsockname reads back what bind actually chose, so a requested port 0 becomes the port the
    // system assigned; if it fails, the requested address is kept.
    socklen_t length = sizeof(local);
    if (getsockname(wsaSocket, reinterpret_cast<sockaddr*>(&local), &length) == 0) address = NetAddress::fromSockAddr(local);
    QEL_LOG(L"Bound to address: %s.", address.toString().c_str());
    bOpen = true;
    QEL_LOG(L"Done.");
}

// Closes any socket and clears bOpen, so sendRaw and receiveRaw return early from then on.
void NetConnection::fail(const UString& what, int error) {
    errorText = formatString(L"%s failed for %s: %s", what.c_str(), address.toString().c_str(),
                             QelNetwork::getErrorText(error).c_str());
    qelLog("NetConnection", L"ERROR: %s.", errorText.c_str());
    if (wsaSocket >= 0) close(wsaSocket);
    wsaSocket = -1;
    bOpen = false;
}

NetConnection::~NetConnection() {
    if (emulated) {
        // An emulated endpoint owns no socket; the service is told to drop what it holds for this
        // address.
        if (theEngine && theEngine->network) theEngine->network->flushEmulatedPackets(address);
    } else if (wsaSocket >= 0) {
        close(wsaSocket);
    }
}

void NetConnection::sendRaw(Packet* packet, const NetAddress& destination) {
    // The time is stamped before the open check, so even a packet on a closed connection is timed;
    // a resend is only allowed once the current time passes this time plus 1.1 × ping.
    packet->time = networkTime();
    if (!bOpen) return;
    const int32_t length = packet->getLength();
    if (emulated) {
        if (theEngine && theEngine->network)
            theEngine->network->queueEmulated(address, destination, packet->data(), length);
    } else {
        sockaddr_in to;
        destination.toSockAddr(to);
        const ssize_t sent = sendto(wsaSocket, packet->data(), static_cast<size_t>(length), 0,
                                    reinterpret_cast<const sockaddr*>(&to), sizeof(to));
        // A failed sendto is only logged, and the datagram is still counted below.
        if (sent < 0) qelLog("sendRaw", L"WARNING: sendto() failed with error %s.", QelNetwork::getErrorText(errno).c_str());
    }
    NetStats* stats = getStats();
    stats->packetsSent += 1;
    // Byte totals add kHeaderBytes for each datagram, while payload totals count only the packet's
    // own bytes.
    stats->bytesSent += length + NetStats::kHeaderBytes;
    stats->payloadSent += length;
}

Packet* NetConnection::receiveRaw() {
    // Clearing reuses the single receive packet, so the pointer returned last time is only valid
    // until the next call.
    receivePacket.clear();
    if (!bOpen) return nullptr;
    int32_t count = 0;
    NetAddress source;
    if (emulated) {
        QelNetwork* network = theEngine ? theEngine->network : nullptr;
        if (!network || !network->takeEmulated(address, source, receivePacket.data(), receivePacket.getCapacity(), count))
            return nullptr;
    } else {
        sockaddr_in from;
        socklen_t fromLength = sizeof(from);
        const ssize_t n = recvfrom(wsaSocket, receivePacket.data(), static_cast<size_t>(receivePacket.getCapacity()),
                                   MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (n < 0) {
            const int error = errno;
            // Nothing waiting, or the answer to a datagram an absent peer could not take.
            if (error == EAGAIN || error == EWOULDBLOCK || error == ECONNRESET || error == ECONNREFUSED || error == EINTR)
                return nullptr;
            qelLog("receiveRaw", L"WARNING: recvfrom() failed with error %s.", QelNetwork::getErrorText(error).c_str());
            return nullptr;
        }
        count = static_cast<int32_t>(n);
        source = NetAddress::fromSockAddr(from);
    }
    receivePacket.setReadSize(count);
    receivePacket.address = source;
    // The node is cleared here; the host attaches it only after the datagram has parsed and
    // matched a peer.
    receivePacket.node = nullptr;
    receivePacket.time = networkTime();
    NetStats* stats = getStats();
    stats->packetsReceived += 1;
    stats->bytesReceived += count + NetStats::kHeaderBytes;
    stats->payloadReceived += count;
    return &receivePacket;
}

NetStats* NetConnection::getStats() {
    const double now = networkTime();
    // The first call opens a record running from now to now + duration.
    if (statistics.empty()) {
        NetStats first;
        first.startTime = now;
        first.endTime = now + first.duration;
        statistics.push_back(first);
    }
    // At most one record is added per call, starting where the last one ended, so the records stay
    // contiguous and a long pause is caught up one call at a time.
    if (now > statistics.back().endTime) {
        statistics.back().add(total);
        NetStats next;
        next.startTime = statistics.back().endTime;
        next.endTime = next.startTime + next.duration;
        statistics.push_back(next);
        // Start times are sums of durations: compare with half a record of slack, so rounding never
        // decides whether the oldest second is kept.
        if (statistics.front().startTime < next.startTime - history - 0.5 * next.duration) statistics.pop_front();
    }
    return &statistics.back();
}

int32_t NetConnection::graphValue(const NetStats& record, int32_t counter) {
    switch (counter) {
    case GRAPH_BYTES_IN: return record.bytesReceived;
    case GRAPH_BYTES_OUT: return record.bytesSent;
    case GRAPH_RESENDS: return record.resends;
    // An unknown counter reads as 0 and draws a flat line.
    default: return 0;
    }
}

void NetConnection::drawStatGraph(FontQuad* font, const UString& label, int32_t counter, const float rect[4]) {
    const int32_t n = static_cast<int32_t>(statistics.size());
    if (n < 2 || !theEngine || !theEngine->graphics) return;
    const float left = rect[0], top = rect[1], right = rect[2], bottom = rect[3];
    drawRect(left, top, right, bottom, 0xFF00FFFFu);
    int32_t largest = 0;
    for (const NetStats& record : statistics) largest = std::max(largest, graphValue(record, counter));
    // Scaling by 1.25 × largest puts the peak at 80% of the height: a largest value of 400 gives a
    // scale of 500. The 0.001 floor keeps an all-zero history on the bottom edge instead of
    // dividing by zero.
    const double scale = 1.25 * std::max(0.001, static_cast<double>(largest));
    VertexBuffer line(n);
    for (int32_t i = 0; i < n; ++i) {
        // The points are spaced evenly, with the first at left and the last at right; n ≥ 2, so n
        // − 1 is never zero.
        const float x = left + (right - left) * static_cast<float>(i) / static_cast<float>(n - 1);
        const double v = graphValue(statistics[static_cast<size_t>(i)], counter) / scale;
        line.vertices[i].set(x, bottom + (top - bottom) * static_cast<float>(v), 0.0f, 0.0f, 0.0f, 0xFF00FFFFu);
    }
    line.countWrite();
    theEngine->graphics->resetWorldTransform();
    line.draw(nullptr, VertexBuffer::PRIM_LINE_STRIP, 0, -1);
    if (!font) return;
    const Vertex& last = line.vertices[n - 1];
    // The value shown is the last-but-one record's, because the newest second is still being
    // counted.
    font->drawTextAt(0xFFFFFFFFu, 0, formatString(L"%d", graphValue(statistics[static_cast<size_t>(n - 2)], counter)),
                     Vector(last.x, last.y, 0.0f));
    font->drawTextAt(0xFFFFFFFFu, 0, formatString(L"%d", largest), Vector(left, top, 0.0f));
    font->drawTextAt(0xFFFFFFFFu, 0, label, Vector(left, bottom + 10.0f, 0.0f));
}
