// NetRole: the network role of a running game, server or client. Owns the map from object id to
// object and gives ids out, writes and executes the replication commands (spawn, copy, remote
// call), buffers outgoing commands and sends them on the network clock, and keeps the shared
// random generator. Commands from a peer are checked before they run; a peer whose data does not
// hold is dropped, never the program.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

#include "NetHost.h"
#include "NetRandom.h"
#include "Packet.h"
#include "Vector.h"

class FontQuad;
class NetPlayback;
class NetRecorder;
class RPC;

class NetRole : public NetHost {
public:
    static constexpr int32_t RPCCOUNT = 1536;

    enum GameType : int32_t { GAME_LOCAL = 0, GAME_TWOPLAYERS = 1, GAME_LAN = 2, GAME_INTERNET = 3 };
    enum Command : uint8_t { SPAWNOBJ = 0, SPAWNNAMED = 1, COPYOBJ = 2, COMMAND_RPC = 3 };
    enum QuitReason : int32_t {
        QUIT_NONE = 0,
        QUIT_USERQUIT = 1,
        QUIT_DISCONNECTED = 2,
        QUIT_GAMEOVER = 3,
        QUIT_PLAYBACKFINISHED = 4,
        QUIT_EMERGENCY = 7
    };

    // The defaults make a bare server role (for tools and tests of single objects).
    explicit NetRole(const UString& productId = L"", const UString& playerName = L"", int32_t gameType = GAME_LOCAL,
                     bool isServer = true, double version = 0.0, double networkFrameInterval = 0.05);
    ~NetRole() override;

    // Network deletion through the root's call; without a root, unregister and delete here.
    virtual void sendDeleteObject(QelBase* object);
    // The object registered under the id, or null (packets treat null as broken peer data).
    virtual QelBase* findObject(int32_t id);
    void registerObject(QelBase* o, int32_t id = 0);
    void unregisterObject(QelBase* o);
    int32_t getObjectCount() const { return static_cast<int32_t>(objectMap.size()); }

    void sendRPC(RPC* call, Packet* packet = nullptr);
    // A new call of the same class read from the call's own wire form, as a receiver reads it
    // (owned by the caller); null when the class has no factory or the bytes do not read back.
    RPC* readBackAsSent(RPC* call);
    void writeFullState(Packet* packet = nullptr);
    // Server: an object made on the server after its spawn went out (a restored one) sends its
    // whole state to the clients, in order with the calls around it.
    void sendStateOf(QelBase* o);
    void netPostConstructAll();

    // A blank object of a received class, or null when the class makes none that may be
    // replicated (no factory, no QelBase, or a screen).
    static QelBase* createReceivedObject(RuntimeClass* c);
    // A screen class (and its subclasses) that a game replicates as part of its tree, such as the
    // game's controller and the contexts built into it; other screens are never received.
    static void allowReceivedContext(RuntimeClass* c);
    static bool isReceivableContext(const RuntimeClass* c);

    void processMessage(Packet* packet) override;
    // Between two objects' steps the server's walk may make calls and objects; a client runs
    // them at the same point of its own walk, so that every call meets its target in the state
    // the server's did (one that the server had already stepped this frame is stepped first).
    // Server: each step done is noted (before a marked object goes); the first message after it
    // is preceded by a mark naming the object. Client: a mark holds the rest of the message, and
    // any later one, until this role's walk is done with that object (and has deleted it when it
    // was marked), or until the end of the frame. Ids are those the objects had when their step began.
    void noteStepDone(int32_t id);
    void releaseAfterStepOf(int32_t id);
    // Client: a deletion of an object whose step is under way waits until the step is done (or
    // the end of the frame); the object stays mapped until then.
    void deleteAfterItsStep(QelBase* object);
    void holdUntilStepOf(int32_t id);
    int32_t heldMessageCount() const { return static_cast<int32_t>(heldMessages.size()); }
    // Runs one command; false when the peer's data cannot be used (the caller drops the peer).
    virtual bool processCommand(Packet* packet, int32_t command);
    // Server: whether a call that a client sent may run, by who sent it (the peer's node; null
    // for a payload of no peer). The engine knows no owners: here every call may; the game's
    // server lets a client's calls reach only what its player owns.
    virtual bool mayRunCallFrom(const RPC& call, const Node* sender) const;
    void beforeNewNode(Packet* datagram, const UString& name) override;

    using NetHost::tick;
    void tick(double time, double dt) override;
    void render() override;
    // The network statistics overlay, only while the engine's debugLevel has bit 0x200.
    virtual void renderStats(FontQuad* font, const Vector& position);
    static constexpr int32_t DEBUG_NETSTATS = 0x200;
    // The seven engine counters the overlay shows: renderables visible and total, vertices,
    // vertex-buffer writes, visual updates, matrix inversions, collision checks.
    static constexpr int32_t ENGINE_COUNTERS = 7;
    static void readEngineCounters(int32_t out[ENGINE_COUNTERS]);

    // Recording: the header, the full state now, then every payload before it runs. A new
    // recording replaces the old one; a file that cannot be written leaves the game unrecorded.
    void startRecording(const UString& path);
    void stopRecording();
    // Playback: the header goes into this role now; the network frames then take the records in
    // place of the network, and the end of the recording sets quitReason 4. Once per role.
    void startPlayback(const UString& path);

    // QUITUSERQUIT, QUITDISCONNECTED, ... as the identifier text; QUITUNKNOWN for anything else.
    UString getQuitReasonText() const;
    void dumpObjectMap();

    bool bExecutesOnServer = false;
    bool bExecutesOnClient = false;
    QelBase* root = nullptr;
    NetRandom netRandom;
    int32_t nextObjectUID;
    bool bNoOutput = false;
    int32_t quitReason = QUIT_NONE;
    bool bAllowNewObjectRegistations = true;
    std::unordered_map<int32_t, QelBase*> objectMap;
    NetRecorder* netRecorder = nullptr;   // owned
    NetPlayback* netPlayback = nullptr;   // owned
    Packet outgoing;
    Packet callEcho;   // where a sent call is written and read back (readBackAsSent)
    bool bNetworkFrame = false;
    int32_t networkFrameCount = 0;
    double clock = 0.0;
    double lastStep = 0.0;
    double nextNetworkFrameTime = 0.0;
    double networkFrameInterval;
    std::vector<int32_t> rpcCount;
    std::vector<int32_t> rpcCountPrevious;
    // Peers dropped for data that did not hold.
    int32_t droppedPeers = 0;
    // What the engine counters gained during the role's last tick and its last render.
    int32_t tickCounters[ENGINE_COUNTERS] = {};
    int32_t renderCounters[ENGINE_COUNTERS] = {};

protected:
    // The frame step the network clock advances by; the engine's frame step.
    virtual double frameStep() const;
    // Logs why, and disconnects the peer the packet came from; the message's rest is dropped.
    void rejectPeer(Packet* packet, const UString& why);

private:
    // Counts a command written for the peers in the connection's record of this second.
    void countCommand(uint8_t command);
    bool spawn(Packet* packet, bool named);
    // Server: marks the outgoing stream when a step was done since the last mark.
    void markStepBeforeWriting();
    // Runs commands until the end or a hold; true when it stopped at a hold.
    bool runCommands(Packet* packet);
    // Client: runs the held messages until the next hold; `all` ignores holds (end of frame).
    void releaseHeld(bool all);
    int32_t lastSteppedId = 0;
    int32_t lastMarkedStepId = 0;
    bool bInTick = false;
    bool bWalking = false;
    bool bHoldRequested = false;
    int32_t heldUntilId = 0;
    std::deque<std::unique_ptr<Packet>> heldMessages;
    std::vector<int32_t> deletionsAfterStep;
    // Deletes the waiting objects whose steps are done: the one with the id, or all (id 0).
    void deleteStepped(int32_t id);
    // One recorded payload on a network frame, in place of the network.
    void receivePlayback();
};
