// Fuzz target: arbitrary bytes as datagrams to a host (raw, and as correctly framed and checked
// data datagrams from a connected peer, some far ahead, replayed or from another port), as
// payloads to a server and to a client that hold a small replicated tree, and as a saved-progress
// packet. Nothing the bytes say may crash the program, leak, or stop it; the roles must drop the
// peer instead.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "DataDatagram.h"
#include "FuzzSupport.h"
#include "NetConnection.h"
#include "Logger.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RootObject.h"
#include "RuntimeClassManager.h"
#include "SavePacket.h"
#include "Server.h"

namespace {

// A replicated object with a value and a reference, like the game's.
class FuzzThing : public QelBase {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override {
        if (SavePacket* save = dynamic_cast<SavePacket*>(packet)) save->doObjectIndex(this);
        QelBase::netSerializeChildren(packet);
        packet->doInt(&value);
        packet->doPointer2(&partner);
    }
    int32_t value = 0;
    QelBase* partner = nullptr;   // a plain pointer, as the game's own references
};
QEL_IMPLEMENT_CLASS(FuzzThing, L"_7e57f001", 0x7e57f001, QelBase::staticClass(), (qelFactory<FuzzThing, BasicLink>))

class FuzzServer : public Server {
public:
    FuzzServer() : Server(L"KR7Vindledemo", L"Host", GAME_LAN, 4, 4.22, 0.05) {}
    QelBase* createRootObject() override { return new RootObject(); }
};

// Reads the input front to back; runs dry as zeros.
struct Reader {
    const uint8_t* p;
    size_t n;
    uint8_t byte() {
        if (!n) return 0;
        --n;
        return *p++;
    }
    std::string take(size_t count) {
        count = count < n ? count : n;
        std::string s(reinterpret_cast<const char*>(p), count);
        p += count;
        n -= count;
        return s;
    }
};

Packet* readingPacket(const std::string& bytes, int32_t flags = Packet::FLAG_REPLICATION) {
    Packet* packet = new Packet(flags, static_cast<int32_t>(bytes.size()));
    if (!bytes.empty()) std::memcpy(packet->data(), bytes.data(), bytes.size());
    packet->setReadSize(static_cast<int32_t>(bytes.size()));
    return packet;
}

// A tree on the server: the root, things under it, each pointing at the next.
void buildTree(NetRole* role) {
    THEROLE = role;
    for (int i = 0; i < 4; ++i) {
        FuzzThing* t = new FuzzThing();
        role->registerObject(t);
        t->value = i;
        (i % 2 ? static_cast<QelBase*>(role->root->lastChild) : role->root)->addTail(t);
    }
    THEROLE = nullptr;
}

// The same objects as the server's, as a client holds them after the full state.
void copyTree(NetRole* from, NetRole* to) {
    Packet state(Packet::FLAG_REPLICATION, -1);
    THEROLE = from;
    from->writeFullState(&state);
    state.rewindToRead();
    THEROLE = to;
    to->processMessage(&state);
    THEROLE = nullptr;
}

Node* addPeer(NetRole* role, uint32_t ip) {
    Packet hello(Packet::FLAG_REPLICATION, 0);
    hello.address = NetAddress(ip, 4000);
    return role->createNode(&hello, L"Peer");
}

// A data datagram from the peer with its CRC right, so the fuzzed payload reaches the role.
void sendFramed(NetRole* role, Node* peer, Reader& in, int32_t& sequence) {
    const std::string payload = in.take(in.byte() * 4u);
    Packet body(Packet::FLAG_REPLICATION, static_cast<int32_t>(payload.size()));
    if (!payload.empty()) body.doBytes(const_cast<char*>(payload.data()), static_cast<int32_t>(payload.size()));
    DataDatagram d;
    d.hostKey = peer->nodeUID;
    const uint8_t shape = in.byte();
    sequence += (shape & 3) ? 1 : 2;           // now and then a gap
    d.sequence = sequence;
    if (shape & 16) d.sequence += in.byte() * 64;   // far ahead, as a flood of fragments is
    if (shape & 32) d.sequence = 1 + in.byte() % (sequence > 0 ? sequence : 1);   // a replay of an old one
    d.bMoreFragments = (shape & 4) != 0;
    d.ack = in.byte();
    d.resendRequest = (shape & 8) ? in.byte() : 0;
    d.fragmentLength = static_cast<int32_t>(payload.size());
    Packet scratch(Packet::FLAG_REPLICATION, -1);
    std::unique_ptr<Packet> datagram(d.build(scratch, body, 0));
    datagram->rewindToRead();
    datagram->address = peer->address;
    if (shape & 64) datagram->address.setPort(static_cast<uint16_t>(peer->address.getPort() + 1));   // another port
    role->serviceInPacket(datagram.get());
}

void runHost(NetRole* role, Node* peer, Reader& in) {
    int32_t sequence = 0;
    THEROLE = role;
    for (int i = 0; i < 16 && in.n; ++i) {
        const uint8_t kind = in.byte();
        if (kind & 1) {
            sendFramed(role, peer, in, sequence);
        } else {
            std::unique_ptr<Packet> raw(readingPacket(in.take(in.byte() * 2u)));
            raw->address = (kind & 2) ? peer->address : NetAddress(0x7F000004u, 999);
            role->serviceInPacket(raw.get());
        }
        role->NetHost::tick();
        if (role->nodes.empty()) break;
        peer = role->nodes.front();
    }
    THEROLE = nullptr;
}

void runMessage(NetRole* role, Reader& in) {
    std::unique_ptr<Packet> message(readingPacket(in.take(in.n)));
    THEROLE = role;
    role->processMessage(message.get());
    THEROLE = nullptr;
}

void runSave(NetRole* role, Reader& in) {
    SavePacket save(0, static_cast<int32_t>(in.n));
    const std::string bytes = in.take(in.n);
    if (!bytes.empty()) std::memcpy(save.data(), bytes.data(), bytes.size());
    save.setReadSize(static_cast<int32_t>(bytes.size()));
    THEROLE = role;
    QelBase* object = nullptr;
    for (int i = 0; i < 4 && save.bytesLeft() > 0; ++i) save.doPointer2(&object);
    // Whatever was built goes again: a broken save is thrown away, a good one is not kept here.
    save.discardCreatedObjects();
    THEROLE = nullptr;
}

void setUp() {
    theEngine->network = new QelNetwork();
    RuntimeClassManager::getInstance()->buildClassArray();
}

// One seed per mode: the first byte picks it.
std::vector<FuzzSeed> seeds() {
    return {
        {"host-server", std::string("\x00\x01\x08\x00\x03\x7f\x00\x04\xfb\xfc\xfd\xfe", 12)},
        {"host-client", std::string("\x01\x01\x08\x00\x03\x7f\x00", 7)},
        {"server-message", std::string("\x02\xc3\x02\x01\x05", 5)},
        {"client-message", std::string("\x03\x01\x05\x03\x02\x00\x00", 7)},
        {"save", std::string("\x04\x01\x05\x00\x01\x00", 6)},
    };
}

void run(const uint8_t* data, size_t size) {
    Reader in{data, size};
    const uint8_t mode = in.byte() % 5;
    std::unique_ptr<FuzzServer> server(new FuzzServer());
    server->connection = new NetConnection(NetAddress(0x7F000001u, 0));   // the in-memory local host
    server->ownsConnection = true;
    server->start();
    THEROLE = nullptr;
    buildTree(server.get());
    if (mode == 0) {
        runHost(server.get(), addPeer(server.get(), 0x7F000003u), in);
    } else if (mode == 2) {
        runMessage(server.get(), in);
    } else if (mode == 4) {
        runSave(server.get(), in);
    } else {
        std::unique_ptr<Client> client(new Client(L"KR7Vindledemo", L"Ann", NetRole::GAME_LAN, 4.22, 0.05));
        THEROLE = nullptr;
        copyTree(server.get(), client.get());
        Node* peer = addPeer(client.get(), 0x7F000002u);
        if (mode == 1) runHost(client.get(), peer, in);
        else runMessage(client.get(), in);
        THEROLE = nullptr;
        client.reset();
    }
    THEROLE = nullptr;
    server.reset();
}

}  // namespace

const FuzzTarget kFuzzTarget = {"role", false, setUp, seeds, run};
