// Replication benchmark: a server moves 500 objects and replicates them to 3 clients over real
// UDP on loopback. Reports the bytes per second sent to each client and the CPU time of one
// network frame (the server's tick with everything it sends, and the clients' ticks).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>


#include "BenchEngine.h"
#include "Client.h"
#include "NetConnection.h"
#include "Packet.h"
#include "Qel.h"
#include "QelNetwork.h"
#include "RPC.h"
#include "RootObject.h"
#include "RuntimeClassManager.h"
#include "Server.h"
#include "Vector.h"

namespace {

// A moving object; its position reaches the clients through a correction call.
class Mover : public QelBase {
    QEL_DECLARE_CLASS()
public:
    void netSerializeChildren(Packet* packet) override {
        QelBase::netSerializeChildren(packet);
        packet->doVector2(&position);
        packet->doVector2(&velocity);
    }
    Vector position;
    Vector velocity;
};
QEL_IMPLEMENT_CLASS(Mover, L"_be5c0001", 0xbe5c0001, QelBase::staticClass(), (qelFactory<Mover, BasicLink>))

// Flags 2: runs on the clients, sent by the server (the periodic corrections of positions).
class MoveCall : public RPC {
    QEL_DECLARE_CLASS()
public:
    MoveCall() : RPC(ON_CLIENT) {}
    void netSerialize(Packet* packet) override {
        RPC::netSerialize(packet);
        packet->doVector2(&position);
    }
    void execute() override { static_cast<Mover*>(target)->position = position; }
    bool isAcceptable() const override { return dynamic_cast<Mover*>(target) != nullptr; }
    Vector position;
};
QEL_IMPLEMENT_CLASS(MoveCall, L"_be5c0002", 0xbe5c0002, RPC::staticClass(), (qelFactory<MoveCall, RPC>))

class BenchServer : public Server {
public:
    BenchServer() : Server(L"KR7Vindledemo", L"Host", GAME_LAN, 4, 4.22, 0.05) {}
    QelBase* createRootObject() override { return new RootObject(); }
};

void startEngine() {
    if (theEngine) return;
    startBenchEngine();
    theEngine->network = new QelNetwork();
    RuntimeClassManager::getInstance()->buildClassArray();
}

// One network frame for everyone: the engine clock moves by the interval.
void frame(NetRole* server, std::vector<std::unique_ptr<Client>>& clients, double& time) {
    const double dt = 0.05;
    time += dt;
    theEngine->frameTimer.previousTickTime = theEngine->frameTimer.tickTime;
    theEngine->frameTimer.tickTime += dt;
    server->tick(time, dt);
    for (auto& c : clients) c->tick(time, dt);
}

void BM_Replicate500To3Clients(benchmark::State& state) {
    startEngine();
    const int objects = static_cast<int>(state.range(0));
    std::unique_ptr<BenchServer> server(new BenchServer());
    server->connection = new NetConnection(NetAddress(0x7F000002u, 0));
    server->ownsConnection = true;
    server->start();
    std::vector<Mover*> movers;
    THEROLE = server.get();
    for (int i = 0; i < objects; ++i) {
        Mover* m = new Mover();
        server->registerObject(m);
        m->velocity = Vector(static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f, 0.0f);
        QelBase::rpcAddChild(server->root, m);
        movers.push_back(m);
    }
    THEROLE = nullptr;
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 3; ++i) {
        clients.emplace_back(new Client(L"KR7Vindledemo", L"Player", NetRole::GAME_LAN, 4.22, 0.05));
        clients.back()->connection = new NetConnection(NetAddress(0x7F000003u, 0));
        clients.back()->ownsConnection = true;
        clients.back()->start(server->connection->address);
    }
    THEROLE = nullptr;
    double time = 0.0;
    for (int i = 0; i < 100 && server->countConnections() < 3; ++i) frame(server.get(), clients, time);
    for (int i = 0; i < 10; ++i) frame(server.get(), clients, time);
    if (server->countConnections() != 3) {
        state.SkipWithError("clients did not connect");
        return;
    }

    const int64_t bytesBefore = server->connection->total.bytesSent + server->connection->getStats()->bytesSent;
    int64_t frames = 0;
    for (auto _ : state) {
        // The server moves every object and sends its correction, then the network frame runs.
        THEROLE = server.get();
        for (Mover* m : movers) {
            m->position += m->velocity * 0.05f;
            MoveCall call;
            call.target = m;
            call.position = m->position;
            call.send();
        }
        THEROLE = nullptr;
        frame(server.get(), clients, time);
        ++frames;
    }
    const int64_t bytes = server->connection->total.bytesSent + server->connection->getStats()->bytesSent - bytesBefore;
    const double seconds = static_cast<double>(frames) * 0.05;   // game seconds the frames covered
    state.counters["bytes_per_s_per_client"] = seconds > 0 ? static_cast<double>(bytes) / 3.0 / seconds : 0.0;
    state.counters["objects"] = objects;
    state.SetLabel("CPU time is per network frame (server and 3 clients)");
    clients.clear();
    server.reset();
}
BENCHMARK(BM_Replicate500To3Clients)->Arg(500)->Unit(benchmark::kMicrosecond)->Iterations(400);

}  // namespace

BENCHMARK_MAIN();
