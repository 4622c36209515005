// Fuzz target: any bytes as a game recording played back by a client role, as the game plays one:
// the header into the role, then record after record into its copy of the game, one per network
// frame (every record is made due at once; the pace is not what is tested here). A recording
// comes from outside the game: nothing in it may end, crash or stall the program.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Client.h"
#include "FileStream.h"
#include "FuzzSupport.h"
#include "NetConnection.h"
#include "NetPlayback.h"
#include "NetRecorder.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RootObject.h"
#include "RuntimeClassManager.h"
#include "Server.h"

namespace {

// A replicated object with a value and a reference, like the game's.
class PlaybackThing : public QelBase {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override {
        QelBase::netSerializeChildren(packet);
        packet->doInt(&value);
        packet->doPointer2(&partner);
    }
    int32_t value = 0;
    QelBase* partner = nullptr;
};
QEL_IMPLEMENT_CLASS(PlaybackThing, L"_7e57f002", 0x7e57f002, QelBase::staticClass(), (qelFactory<PlaybackThing, BasicLink>))

class PlaybackServer : public Server {
public:
    PlaybackServer() : Server(L"KR7Vindledemo", L"Host", GAME_LAN, 4, 4.22, 0.05) {}
    QelBase* createRootObject() override { return new RootObject(); }
};

// A playing client whose every frame is a network frame.
class PlaybackClient : public Client {
public:
    PlaybackClient() : Client(L"KR7Vindledemo", L"Ann", NetHost::GAME_PLAYBACK, 4.22, 0.05) {}

protected:
    double frameStep() const override { return networkFrameInterval; }
};

void setUp() {
    theEngine->network = new QelNetwork();
    RuntimeClassManager::getInstance()->buildClassArray();
}

void run(const uint8_t* data, size_t size) {
    const std::string path = fuzz::writeScratchFile("game.net", data, size);
    std::unique_ptr<PlaybackClient> client(new PlaybackClient());
    client->startPlayback(utf8ToWide(path));
    THEROLE = nullptr;
    for (int frame = 0; frame < 256 && client->netPlayback && !client->netPlayback->isFinished(); ++frame) {
        client->netPlayback->nextTime = networkTime();
        client->tick(client->clock, client->networkFrameInterval);
    }
    THEROLE = nullptr;
    client.reset();
}

std::vector<FuzzSeed> seeds() {
    std::unique_ptr<PlaybackServer> server(new PlaybackServer());
    server->connection = new NetConnection(NetAddress(0x7F000001u, 0));   // the in-memory local host
    server->ownsConnection = true;
    server->start();
    THEROLE = server.get();
    for (int i = 0; i < 4; ++i) {
        PlaybackThing* t = new PlaybackThing();
        server->registerObject(t);
        t->value = i * 11;
        t->partner = i ? static_cast<QelBase*>(server->root->lastChild) : nullptr;
        server->root->addTail(t);
    }
    Packet state(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
    state.time = 1.0;
    server->writeFullState(&state);
    THEROLE = nullptr;

    const std::string path = fuzz::scratchFolder() + "seed.net";
    {
        NetRecorder recorder(utf8ToWide(path));
        recorder.writeHeader(0x12345678u, server->netRandom, 0.05);
        recorder.writePacket(&state);
        Packet quiet(Packet::FLAG_REPLICATION, 0);
        quiet.time = 1.05;
        recorder.writePacket(&quiet);
    }
    server.reset();
    FileStream in(utf8ToWide(path), FileStream::READ);
    std::string bytes(static_cast<size_t>(in.size), '\0');
    if (in.read(&bytes[0], in.size) != in.size) std::abort();
    return {{"game.net", bytes}, {"header-only.net", bytes.substr(0, 5064)}};
}

}  // namespace

const FuzzTarget kFuzzTarget = {"playback", false, setUp, seeds, run};
