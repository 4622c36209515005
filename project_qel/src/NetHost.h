// NetHost: the transport half of every network role. Owns the nodes (one per connected peer), runs
// the connection handshake, and moves payloads between peers as sequenced, fragmented, checked
// UDP datagrams with acknowledgement and resend requests. Roles derive from it and give the
// payloads their meaning through the virtual hooks.
#pragma once

#include <cstdint>
#include <vector>

#include "ControlDatagram.h"
#include "DataDatagram.h"
#include "Node.h"
#include "Packet.h"
#include "QelBase.h"
#include "RefusalLog.h"
#include "TextUtils.h"

class NetConnection;

class NetHost : public QelBase {
public:
    static constexpr uint32_t kControlMarker = ControlDatagram::kMarker;
    static constexpr int32_t kMaxFragment = DataDatagram::kMaxFragment;
    static constexpr const wchar_t* kProductCode = L"KR7";
    static constexpr const wchar_t* kMinimumVersion = L"4.21";
    static constexpr int32_t GAME_PLAYBACK = 4;
    // Datagrams taken per tick at most, so a flood cannot hold the frame.
    static constexpr int32_t kReceiveLimit = 8192;

    static constexpr const wchar_t* ERRORSERVERISFULL = L"Server is full.";
    static constexpr const wchar_t* ERRORINCOMPATIBLEGAME = L"Incompatible game.";
    static constexpr const wchar_t* ERRORMINVERSIONCLIENT = L"You need at least version %s of the game (you have %.2lf).";
    static constexpr const wchar_t* ERRORMINVERSIONSERVER = L"Server must be at least version %s of the game (it's %.2lf).";

    // A peer dropped for what it sent is refused for kBarTime: that address (IP and port) alone, so
    // that others on its machine are never refused for what it did. Each further drop of the same
    // address doubles its time, up to kBarLongest; an address clean for kBarLongest after its time
    // is forgotten. At most kBarLimit addresses are kept; the one remembered least long gives way.
    static constexpr double kBarTime = 60.0;
    static constexpr double kBarLongest = 960.0;
    static constexpr size_t kBarLimit = 256;

    NetHost(const UString& productId, const UString& playerName, int32_t gameType, bool isServer, double version);
    // Disconnects every node with a notify, then deletes the connection when it owns it.
    ~NetHost() override;

    // Once per network frame: receive and dispatch, process complete messages, drop silent peers.
    using QelBase::tick;
    void tick();
    void sendToNode(Packet* payload, Node* node);
    void sendToAll(Packet* payload);
    void sendPacket(Packet* payload, Node* node, int32_t offset, int32_t length);
    virtual void serviceInPacket(Packet* datagram);

    int32_t countConnections() const;
    Node* findNodeByKey(uint32_t key) const;
    Node* findNodeByAddress(const NetAddress& address) const;
    bool nameExists(const UString& name) const;
    void disconnectNode(Node* node, bool notify);
    const std::vector<Node*>& getNodes() const { return nodes; }
    bool isServer() const { return bServer; }
    bool isClient() const { return !bServer; }

    void sendConnectRequest(const NetAddress& address);
    void sendAccept(Node* node);
    void sendRefusal(const UString& reason, const NetAddress& address);
    void sendDisconnectNotify(Node* node);
    Node* createNode(Packet* datagram, const UString& name);
    // Refuses the address's connect requests for a while (see above); the drop itself is the caller's.
    void barPeer(const NetAddress& address);
    bool isBarred(const NetAddress& address) const { return barTimeLeft(address) > 0.0; }
    // Seconds until the address may connect again; 0 when it may now.
    double barTimeLeft(const NetAddress& address) const;
    size_t countBars() const { return bars.size(); }

    virtual void onConnect(Node* node);
    virtual void onDisconnect(Node* node);
    virtual void processMessage(Packet* message);
    virtual void onConnectRefused(const UString& reason);
    virtual void beforeNewNode(Packet* datagram, const UString& name);

    NetConnection* connection = nullptr;
    bool ownsConnection = false;
    uint32_t hostUID = 0;
    int32_t gameType;
    std::vector<Node*> nodes;
    int32_t maxConnections = 0;
    double timeout = 5.0;
    Node::Queue inQready;
    // Refusals written to the console and the log, at most one per address and kind an interval.
    RefusalLog refusalLog;
    bool bServer;
    Packet sendBuffer;
    UString productId;
    double version;
    UString playerName;

protected:
    void serviceInPacketSpecial(Packet* datagram);
    void serviceInPacketNormal(Packet* datagram, uint32_t key);
    // A line for the developer console (or only the log when there is none), in the network's
    // "side function |   message" form.
    void consoleLine(const wchar_t* function, const UString& message) const;
    bool hasNode(const Node* node) const;

private:
    struct Bar {
        NetAddress address;   // IP and port: only what misbehaved
        int32_t drops;        // while remembered
        double until;
    };
    std::vector<Bar> bars;
    // A tick that comes this long after the one before ends a freeze of this host (a long load, a
    // starved machine): the peers could not be heard meanwhile, so their silence counts from then.
    static constexpr double kFreeze = 1.0;
    double lastTickAt = -1.0;
    double resumedAt = -1.0;

    // A client acts on datagrams only from the server it asked, and once joined only from the one
    // it joined: a stranger's accept, refusal, notify or data would otherwise steer it. A request
    // broadcast in the local network is answered from the server's own address, on the port asked.
    bool isOwnServer(const NetAddress& from) const;
    // True while the last request went to every machine in the local network.
    bool askedByBroadcast() const;
    // The address of the last connect request this host sent; on a client, once accepted, the
    // server's address.
    NetAddress askedServer;
    // True on a server, and on a client for its own server; a stranger's datagram is counted
    // instead, with a line once an interval that names what was ignored.
    bool heedsSender(RefusalLog::Kind kind, const wchar_t* what, const NetAddress& from);
    // Whether a refusal from the address is written now (else it is only counted).
    bool writeRefusal(RefusalLog::Kind kind, const NetAddress& from);
    // onDisconnect, then the node's waiting messages and the node itself go.
    void removeNode(Node* node);
};
