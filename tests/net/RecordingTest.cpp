// Game recordings: a client's recording of a game plays back with the same calls at the same
// times; the file holds the header and the full state first; records keep their pace; writing
// failures are logged; and damaged recordings end the playback cleanly without running anything
// of a damaged record.
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "KeyCodes.h"
#include "LittleEndian.h"
#include "MemoryIniFile.h"
#include "NetPlayback.h"
#include "NetRecorder.h"
#include "QelInput.h"
#include "RecordingHeader.h"
#include "RecordingRecord.h"
#include "RoleHarness.h"

using namespace roletest;

namespace {

// A power of two, so the roles' own clocks add up exactly and their network frames fall alike.
constexpr double kStep = 1.0 / 64.0;

// What a role's copy of the game did, frame by frame: objects appearing and going, calls running.
class Observer {
public:
    // Compares the role's object map with the previous look and appends one log line per change.
    // It logs "frame +uid class" for an object not seen before, "frame uid ran x" for each call
    // beyond the count recorded last time, and "frame -uid" for an object that has gone. Objects
    // that are not Things count as having run nothing.
    void look(NetRole* role, int frame) {
        std::map<int32_t, size_t> now;
        for (auto& e : role->objectMap) {
            Thing* t = dynamic_cast<Thing*>(e.second);
            const size_t ran = t ? t->ran.size() : 0;
            now[e.first] = ran;
            auto seenIt = seen.find(e.first);
            if (seenIt == seen.end())
                log.push_back(std::to_string(frame) + " +" + std::to_string(e.first) + " " +
                              wideToUtf8(e.second->getClass()->name));
            // Starts at 0 for a new object, otherwise at last frame's count. Indices below
            // `already` are skipped, so calls made before startFrom never reach the log.
            for (size_t i = seenIt == seen.end() ? 0 : seenIt->second; i < ran; ++i)
                if (i >= already[e.first])
                    log.push_back(std::to_string(frame) + " " + std::to_string(e.first) + " ran " +
                                  std::to_string(t->ran[i]));
        }
        for (auto& s : seen)
            if (!now.count(s.first)) log.push_back(std::to_string(frame) + " -" + std::to_string(s.first));
        // `now` replaces `seen`, so removed objects are logged only once and later counts start
        // from this frame.
        seen = now;
    }
    // Calls that ran before the observation starts are not news.
    void startFrom(NetRole* role, int frame) {
        // The first look after this logs every existing object as appearing, because `seen` is
        // still empty, but logs none of the calls it had already run.
        for (auto& e : role->objectMap)
            if (Thing* t = dynamic_cast<Thing*>(e.second)) already[e.first] = t->ran.size();
        look(role, frame);
    }
    std::vector<std::string> log;

private:
    // Object UID to number of calls seen at the last look.
    std::map<int32_t, size_t> seen;
    // Object UID to number of calls that had run when startFrom was called.
    std::map<int32_t, size_t> already;
};

class RecordingTest : public RoleFixture {
protected:
    void SetUp() override {
        RoleFixture::SetUp();
        // Role clocks count engine frame steps; from 0 they stay exact.
        theEngine->frameTimer.tickTime = 0.0;
        theEngine->frameTimer.previousTickTime = 0.0;
        path = dir.file("game.net");
    }

    bool connectExactly() {
        // Allows up to 500 frames of kStep for the client to hold exactly one connection and to
        // have received its root.
        return runUntil([&] { return clients[0]->countConnections() == 1 && clients[0]->root != nullptr; }, 500, kStep);
    }

    // A playback role made as the game makes it, playing the file.
    Client* startPlaybackRole(const std::string& file) {
        // The role's own frame interval of 0.05 is what stays in force when a header is refused.
        clients.emplace_back(new Client(L"KR7Vindledemo", L"Ann", NetHost::GAME_PLAYBACK, 4.22, 0.05));
        Client* c = clients.back().get();
        c->startPlayback(utf8ToWide(file));
        // Clears the current-role global that the construction left set, so the following steps do
        // not run as the playback role.
        THEROLE = nullptr;
        return c;
    }

    // Things are gathered into a std::map first, so their calls are concatenated in ascending UID
    // order whatever order objectMap iterates in.
    static std::vector<int32_t> callsRan(NetRole* role) {
        std::map<int32_t, Thing*> things;
        for (auto& e : role->objectMap)
            if (Thing* t = dynamic_cast<Thing*>(e.second)) things[e.first] = t;
        std::vector<int32_t> out;
        for (auto& t : things) out.insert(out.end(), t.second->ran.begin(), t.second->ran.end());
        return out;
    }

    // Lays out one record: the kSize-byte head holding the time and the payload length, followed
    // by the payload bytes unchanged.
    static std::string recordBytes(double time, const Packet& payload) {
        RecordingRecord r;
        r.time = time;
        r.length = payload.getLength();
        uint8_t head[RecordingRecord::kSize];
        r.write(head);
        return std::string(reinterpret_cast<char*>(head), sizeof(head)) +
               std::string(reinterpret_cast<const char*>(payload.data()), static_cast<size_t>(payload.getLength()));
    }

    static std::string headerBytes(const RecordingHeader& h) {
        // Zero-filled, so any bytes the header does not write stay NUL.
        std::string bytes(RecordingHeader::kSize, '\0');
        h.write(reinterpret_cast<uint8_t*>(&bytes[0]));
        return bytes;
    }

    // A header that matches this build, with a fixed host key 0x12345678, an interval of kStep and
    // a generator seeded with 99. Tests change single fields of it to damage it.
    static RecordingHeader buildHeader() {
        RecordingHeader h;
        h.gameName = RecordingHeader::gameNameOfBuild();
        h.gameVersion = RecordingHeader::gameVersionOfBuild();
        h.hostUID = 0x12345678;
        h.networkFrameInterval = kStep;
        NetRandom r;
        r.seed(99);
        r.store(h.generator);
        return h;
    }

    qeltest::TempDir dir;
    std::string path;
};

TEST_F(RecordingTest, AGamePlaysBackWithTheSameCallsAtTheSameTimes) {
    // The server speaks every fourth frame, the client listens every frame.
    startServer("127.0.0.1:0", NetRole::GAME_LAN, 4 * kStep);
    // Created before the client connects, so it reaches the client as part of the initial state.
    Thing* early = create(server->root, 7);
    Client* ann = addClient("127.0.0.1:0", nullptr, kStep);
    ASSERT_TRUE(connectExactly());
    {
        AsRole as(server.get());
        early->call(3, 1);
    }
    // Start right after a payload, so the snapshot has a network frame of its own on playback.
    ASSERT_TRUE(runUntil([&] { return find<Thing>(ann, early->objectUID) && !find<Thing>(ann, early->objectUID)->ran.empty() && server->bNetworkFrame; }, 50, kStep));

    // Saved before recording so that playback can be checked to restore the same host key and
    // generator from the header.
    const uint32_t recordedHost = ann->hostUID;
    NetRandom recordedGenerator = ann->netRandom;
    ann->startRecording(utf8ToWide(path));
    ASSERT_TRUE(ann->netRecorder && ann->netRecorder->isRecording());
    Observer recorded;
    // Call 1 has already run on ann, so the recorded log starts without it, just as the playback
    // will.
    recorded.startFrom(ann, 1);

    Thing* b = nullptr;
    Thing* c = nullptr;
    for (int f = 1; f <= 60; ++f) {
        {
            AsRole as(server.get());
            if (f == 3) b = create(server->root, 2);
            if (f == 6) early->call(3, 11);
            if (f == 9) b->call(3, 22);
            if (f == 17) b->call(2, 33);   // for the clients only
            // Since it runs only on the server, "ran 44" never appears in either log.
            if (f == 18) b->call(1, 44);   // for the server only: never reaches a recording
            if (f == 30) c = create(b, 3);
            if (f == 31) c->call(3, 55);
            if (f == 45) b->destroy();     // b and its child c
            if (f == 46) early->call(3, 66);
        }
        frame(kStep);
        recorded.look(ann, f);
    }
    ann->stopRecording();
    // The final object map and next UID are kept to compare with what the playback ends with.
    const std::map<int32_t, std::wstring> finalMap = mapOf(ann);
    const int32_t finalNextId = ann->nextObjectUID;
    // Guards against a script that produced too few events for the comparison to mean anything.
    ASSERT_GE(recorded.log.size(), 10u);

    // A later run: no server, no network, only the file.
    clients.clear();
    server.reset();
    // Only the file remains: the server and every client have been destroyed above.
    Client* replay = startPlaybackRole(path);
    // The engine clock carries rounding from its origin; half a frame of margin keeps every record
    // clearly due on the frame it belongs to.
    advance(kStep / 2);
    EXPECT_EQ(replay->hostUID, recordedHost);
    EXPECT_EQ(replay->networkFrameInterval, kStep);
    EXPECT_EQ(std::memcmp(replay->netRandom.words, recordedGenerator.words, sizeof(recordedGenerator.words)), 0);
    EXPECT_EQ(replay->netRandom.index, recordedGenerator.index);

    Observer played;
    int f = 0;
    // Plays until the role sets a quit reason, capped at 200 frames so that a playback which never
    // ends fails rather than hangs.
    while (replay->quitReason == 0 && f < 200) {
        frame(kStep);
        played.look(replay, ++f);
    }
    // Each log line carries its frame number, so equal logs mean the same objects and calls on the
    // same frames.
    EXPECT_EQ(played.log, recorded.log);
    EXPECT_EQ(replay->quitReason, NetRole::QUIT_PLAYBACKFINISHED);
    // Sixty frames were recorded; playback may take at most one extra frame to notice the end.
    EXPECT_LE(f, 61);
    EXPECT_EQ(mapOf(replay), finalMap);
    EXPECT_EQ(replay->nextObjectUID, finalNextId);
    // A playback role holds no network nodes.
    EXPECT_TRUE(replay->getNodes().empty());
}

TEST_F(RecordingTest, StartedAndStoppedAtOnceHoldsTheHeaderAndTheFullState) {
    startServer("127.0.0.1:0");
    create(server->root, 7);
    Client* ann = addClient("127.0.0.1:0");
    ASSERT_TRUE(runUntil([&] { return ann->root && ann->objectMap.size() == 2; }));
    // Moves the clock off its origin so that the check that the snapshot's time is the start time
    // is not trivially satisfied.
    advance(0.25);
    const double startTime = now();
    ann->startRecording(utf8ToWide(path));
    ann->stopRecording();
    EXPECT_EQ(ann->netRecorder, nullptr);

    // Rebuilds the full state on ann after recording, relying on nothing having changed in
    // between, so it can be compared with the file byte for byte.
    Packet state(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
    {
        AsRole as(ann);
        ann->writeFullState(&state);
    }
    const std::string bytes = qeltest::readFileBytes(path);
    const size_t n = static_cast<size_t>(state.getLength());
    // Exactly the header, one record head and the full state: stopping at once adds nothing after
    // the snapshot.
    ASSERT_EQ(bytes.size(), RecordingHeader::kSize + RecordingRecord::kSize + n);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());

    RecordingHeader h;
    ASSERT_TRUE(RecordingHeader::read(p, bytes.size(), h));
    EXPECT_EQ(h.gameName, L"KR7Vindledemo");
    EXPECT_EQ(h.gameVersion, L"4.22");
    // The game name starts at byte 0 with its terminating NUL, and the version starts at byte 32.
    EXPECT_EQ(std::string(bytes.data(), 14), std::string("KR7Vindledemo\0", 14));
    EXPECT_EQ(std::string(bytes.data() + 32, 5), std::string("4.22\0", 5));
    EXPECT_EQ(h.hostUID, ann->hostUID);
    EXPECT_NE(h.hostUID, 0u);
    EXPECT_EQ(static_cast<uint32_t>(readLittleEndian32(p + 48)), ann->hostUID);
    EXPECT_EQ(h.networkFrameInterval, 0.05);
    EXPECT_EQ(readLittleEndian32(p + 60), 5000);
    uint8_t generator[NetRandom::STORED_SIZE];
    ann->netRandom.store(generator);
    // The generator state starts at byte 64 and equals what store() writes for ann's generator.
    EXPECT_EQ(std::memcmp(p + 64, generator, sizeof(generator)), 0);
    EXPECT_TRUE(h.problem().empty()) << wideToUtf8(h.problem());

    const uint8_t* record = p + RecordingHeader::kSize;
    // The snapshot carries the time recording started.
    EXPECT_EQ(RecordingRecord::readTime(record), startTime);
    EXPECT_EQ(RecordingRecord::readLength(record + RecordingRecord::kLengthField), static_cast<int32_t>(n));
    EXPECT_EQ(std::memcmp(record + RecordingRecord::kSize, state.data(), n), 0);
}

TEST_F(RecordingTest, ReceivedPayloadsAreRecordedBeforeTheyRunWithTheirTimes) {
    startServer("127.0.0.1:0");
    Thing* t = create(server->root, 7);
    Client* ann = addClient("127.0.0.1:0");
    ASSERT_TRUE(runUntil([&] { return ann->root && ann->objectMap.size() == 2; }));
    ann->startRecording(utf8ToWide(path));
    {
        AsRole as(server.get());
        t->call(3, 5);
    }
    // Waits until the call has run on ann, so its payload has been received and recorded.
    ASSERT_TRUE(runUntil([&] { return callsRan(ann) == std::vector<int32_t>{5}; }));
    const double arrival = now();
    ann->stopRecording();

    // Every record after the snapshot is one payload; the call's is the last one that holds bytes.
    const std::string bytes = qeltest::readFileBytes(path);
    const uint8_t* p = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t at = RecordingHeader::kSize;
    int records = 0;
    double lastTime = 0.0;
    double callTime = -1.0;
    // Walks the records one by one. Each length must be non-negative and fit in the file, and
    // times must never decrease.
    while (at + RecordingRecord::kSize <= bytes.size()) {
        const double time = RecordingRecord::readTime(p + at);
        const int32_t length = RecordingRecord::readLength(p + at + RecordingRecord::kLengthField);
        ASSERT_GE(length, 0);
        ASSERT_LE(at + RecordingRecord::kSize + static_cast<size_t>(length), bytes.size());
        EXPECT_GE(time, lastTime);
        lastTime = time;
        // Skipping record 0, the snapshot, leaves callTime at the time of the last record that
        // holds bytes.
        if (records > 0 && length > 0) callTime = time;
        at += RecordingRecord::kSize + static_cast<size_t>(length);
        ++records;
    }
    // The records end exactly at the end of the file, with no partial record left over.
    EXPECT_EQ(at, bytes.size());
    EXPECT_GE(records, 2);
    // The call's record carries now() from the frame on which the call ran.
    EXPECT_EQ(callTime, arrival);
}

TEST_F(RecordingTest, RecordsKeepTheirPaceAndF11PlaysThemAtOnce) {
    // Three empty payloads 0.5 s apart.
    Packet empty(Packet::FLAG_REPLICATION, 0);
    // The record times of 100.0, 100.5 and 101.0 have nothing to do with the engine clock; only
    // their gaps of 0.5 and 1.0 s after the first record matter.
    const std::string file = headerBytes(buildHeader()) + recordBytes(100.0, empty) + recordBytes(100.5, empty) +
                             recordBytes(101.0, empty);
    qeltest::writeFileBytes(path, file);

    advance(3.0);
    const double start = now();
    {
        NetPlayback playback(utf8ToWide(path));
        uint32_t host = 0;
        double interval = 0.0;
        NetRandom generator;
        ASSERT_TRUE(playback.playbackHeader(host, interval, generator));
        EXPECT_EQ(host, 0x12345678u);
        EXPECT_EQ(interval, kStep);
        // Sampled every 0.125 s, a little after the whole steps, so rounding never decides.
        advance(0.001);
        std::vector<double> delivered;
        // Sampling every 0.125 s from start + 0.001, the reads at steps 0, 4 and 8 land on 0.001,
        // 0.501 and 1.001.
        for (int i = 0; i < 200 && !playback.isFinished(); ++i) {
            std::unique_ptr<Packet> p(playback.readPacket());
            if (p) {
                EXPECT_EQ(p->getLength(), 0);
                // Delivered packets come back ready to be read from the start.
                EXPECT_TRUE(p->isReading());
                delivered.push_back(now() - start);
            }
            advance(0.125);
        }
        const double expected[] = {0.001, 0.501, 1.001};
        ASSERT_EQ(delivered.size(), 3u);
        for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(delivered[i], expected[i], 1e-6) << i;
        // Once the playback is finished, further reads return null.
        EXPECT_EQ(playback.readPacket(), nullptr);
    }

    // With F11 held, each record is due as soon as the one before it ran.
    theEngine->userConfig->setBool(L"QelInput", L"bTrackJoystick", false);
    std::unique_ptr<QelInput> input(new QelInput());
    theEngine->input = input.get();
    input->keys[DIK_F11] = 1;
    {
        NetPlayback playback(utf8ToWide(path));
        uint32_t host = 0;
        double interval = 0.0;
        NetRandom generator;
        ASSERT_TRUE(playback.playbackHeader(host, interval, generator));
        int delivered = 0;
        // Three reads with no time passing between them deliver all three records.
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<Packet> p(playback.readPacket());
            delivered += p ? 1 : 0;
        }
        EXPECT_EQ(delivered, 3);
        EXPECT_TRUE(playback.isFinished());
    }
    theEngine->input = nullptr;
}

TEST_F(RecordingTest, HeaderOnlyOrMissingFileEndsAtTheFirstNetworkFrame) {
    qeltest::writeFileBytes(path, headerBytes(buildHeader()));
    struct Case {
        const char* name;
        std::string file;
        uint32_t host;   // what the role's key is after the header
    };
    // The missing file and the folder both fail before a header is read, so the host key stays 0.
    // With the header alone, the key comes from the header.
    const Case cases[] = {
        {"header only", path, 0x12345678u},
        {"no such file", dir.file("missing.net"), 0u},
        {"a folder", dir.path(), 0u},
    };
    for (const Case& c : cases) {
        Client* replay = startPlaybackRole(c.file);
        EXPECT_TRUE(replay->netPlayback->isFinished()) << c.name;
        EXPECT_EQ(replay->hostUID, c.host) << c.name;
        frame(kStep);
        EXPECT_EQ(replay->quitReason, NetRole::QUIT_PLAYBACKFINISHED) << c.name;
        // With no record, not even the full state, the role holds no objects.
        EXPECT_EQ(replay->getObjectCount(), 0) << c.name;
        // Destroys the role before the next case starts a new one.
        clients.clear();
    }
}

TEST_F(RecordingTest, RecordingsOfAnotherBuildAreNotPlayedBack) {
    using Fields = std::function<void(RecordingHeader&)>;
    using Bytes = std::function<void(std::string&)>;
    struct Case {
        const char* name;
        Fields fields;
        Bytes bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"other game", [](RecordingHeader& h) { h.gameName = L"KR7Other"; }, nullptr, "is a recording of"},
        {"other version", [](RecordingHeader& h) { h.gameVersion = L"4.21"; }, nullptr, "made by version"},
        {"name without its NUL", nullptr, [](std::string& b) { std::memset(&b[0], 'A', 32); }, "is a recording of"},
        {"generator size 4999", [](RecordingHeader& h) { h.generatorSize = 4999; }, nullptr, "generator has 4999"},
        {"generator size -1", [](RecordingHeader& h) { h.generatorSize = -1; }, nullptr, "generator has -1"},
        {"generator index out of range", nullptr,
         [](std::string& b) { writeLittleEndian32(reinterpret_cast<uint8_t*>(&b[64 + 624 * 8]), 9999); },
         "generator state is damaged"},
        {"interval NaN", [](RecordingHeader& h) { h.networkFrameInterval = std::nan(""); }, nullptr, "interval"},
        {"interval 0", [](RecordingHeader& h) { h.networkFrameInterval = 0.0; }, nullptr, "interval"},
        {"interval infinite",
         [](RecordingHeader& h) { h.networkFrameInterval = std::numeric_limits<double>::infinity(); }, nullptr,
         "interval"},
    };
    Packet empty(Packet::FLAG_REPLICATION, 0);
    for (const Case& c : cases) {
        RecordingHeader h = buildHeader();
        if (c.fields) c.fields(h);
        std::string bytes = headerBytes(h);
        if (c.bytes) c.bytes(bytes);
        // A valid empty record follows each header, so the refusal can only come from the header.
        qeltest::writeFileBytes(path, bytes + recordBytes(1.0, empty));
        Client* replay = startPlaybackRole(path);
        EXPECT_TRUE(replay->netPlayback->isFinished()) << c.name;
        // A refused header changes neither the host key nor the role's own interval of 0.05.
        EXPECT_EQ(replay->hostUID, 0u) << c.name;
        EXPECT_EQ(replay->networkFrameInterval, 0.05) << c.name;
        frame(kStep);
        EXPECT_EQ(replay->quitReason, NetRole::QUIT_PLAYBACKFINISHED) << c.name;
        EXPECT_NE(logText().find(c.logged), std::string::npos) << c.name;
        clients.clear();
    }
}

// A small recording made by hand: the full state of a root and a thing, then two calls on it.
class DamagedRecordingTest : public RecordingTest {
protected:
    // Records the server's full state and two calls on one Thing with arguments 42 and 43. Then
    // the server is destroyed, so that only the handmade file can recreate them.
    void SetUp() override {
        RecordingTest::SetUp();
        startServer("127.0.0.1:0");
        Thing* t = create(server->root, 7);
        Packet state(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        Packet first(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        Packet second(Packet::FLAG_REPLICATION, Packet::DEFAULT_CAPACITY);
        {
            AsRole as(server.get());
            server->writeFullState(&state);
            Call3 call;
            call.target = t;
            call.argument = 42;
            server->sendRPC(&call, &first);
            call.argument = 43;
            server->sendRPC(&call, &second);
        }
        server.reset();
        base = headerBytes(buildHeader());
        recordAt[0] = base.size();
        base += recordBytes(10.0, state);
        recordAt[1] = base.size();
        // The records are 2 and 4 frames apart, well within the 40 frames play() runs.
        base += recordBytes(10.0 + 2 * kStep, first);
        recordAt[2] = base.size();
        base += recordBytes(10.0 + 4 * kStep, second);
    }

    struct Played {
        bool ended = false;
        std::vector<int32_t> ran;
    };
    // Writes the bytes, starts a playback role and runs up to 40 frames or until it quits. It
    // reports whether it quit because the playback finished, and which calls ran, in UID order.
    Played play(const std::string& bytes) {
        qeltest::writeFileBytes(path, bytes);
        Client* replay = startPlaybackRole(path);
        Played out;
        for (int i = 0; i < 40 && replay->quitReason == 0; ++i) frame(kStep);
        out.ended = replay->quitReason == NetRole::QUIT_PLAYBACKFINISHED;
        out.ran = callsRan(replay);
        clients.clear();
        return out;
    }
    // The length field of record i.
    size_t lengthAt(int i) const { return recordAt[i] + RecordingRecord::kLengthField; }
    // A copy of the intact file in which only record i's length field is overwritten.
    std::string withLength(int i, int32_t length) const {
        std::string b = base;
        writeLittleEndian32(reinterpret_cast<uint8_t*>(&b[lengthAt(i)]), length);
        return b;
    }

    std::string base;
    // The offset of each record's head in `base`: 0 is the full state, 1 the call with 42, 2 the
    // call with 43.
    size_t recordAt[3] = {};
};

TEST_F(DamagedRecordingTest, EndsCleanlyWithoutRunningTheDamagedRecord) {
    // A fixed seed, so the garbage is the same on every run.
    std::mt19937 random(1234);
    auto garbage = [&](size_t n) {
        std::string s(n, '\0');
        for (char& ch : s) ch = static_cast<char>(random() & 0xFF);
        return s;
    };
    // The payload size of the last record, i.e. exactly what follows its head. left2 + 1 asks for
    // one byte more than the file holds.
    const int32_t left2 = static_cast<int32_t>(base.size() - recordAt[2] - RecordingRecord::kSize);
    std::string badTime = base;
    RecordingRecord::writeDouble(reinterpret_cast<uint8_t*>(&badTime[recordAt[1]]), std::nan(""));
    std::string infiniteTime = base;
    RecordingRecord::writeDouble(reinterpret_cast<uint8_t*>(&infiniteTime[recordAt[2]]),
                                 std::numeric_limits<double>::infinity());
    std::string farTime = base;
    RecordingRecord::writeDouble(reinterpret_cast<uint8_t*>(&farTime[recordAt[2]]), 10.0 + 86400.0);
    std::string garbledCall = base;
    // The noise exactly covers record 1's payload, so the record's time and length stay valid and
    // only the call bytes are garbage.
    const std::string noise = garbage(recordAt[2] - recordAt[1] - RecordingRecord::kSize);
    garbledCall.replace(recordAt[1] + RecordingRecord::kSize, noise.size(), noise);
    std::string allOnes = base;
    std::memset(&allOnes[recordAt[1] + RecordingRecord::kSize], 0xFF, recordAt[2] - recordAt[1] - RecordingRecord::kSize);

    struct Case {
        const char* name;
        std::string bytes;
        std::vector<int32_t> ran;
        const char* logged;
    };
    // Each case gives the calls expected to run before playback ends and, when not null, a phrase
    // the log must contain. Damage in record 1 runs nothing; damage in record 2 still lets 42 run.
    const std::vector<Case> cases = {
        {"intact", base, {42, 43}, "end of the recording"},
        {"cut in the header", base.substr(0, 100), {}, "cut short"},
        {"cut in the first time", base.substr(0, recordAt[0] + 4), {}, "holds no record"},
        {"cut in the first length", base.substr(0, recordAt[0] + 10), {}, "before its length"},
        {"cut in the full state", base.substr(0, recordAt[1] - 3), {}, "out of range"},
        {"cut in the first call", base.substr(0, recordAt[2] - 1), {}, "out of range"},
        {"cut in the second time", base.substr(0, recordAt[2] + 5), {42}, "stray bytes"},
        {"cut in the second length", base.substr(0, recordAt[2] + 9), {42}, "before its length"},
        {"negative length", withLength(1, -1), {}, "length -1 is out of range"},
        {"most negative length", withLength(1, std::numeric_limits<int32_t>::min()), {}, "out of range"},
        {"huge length", withLength(1, std::numeric_limits<int32_t>::max()), {}, "out of range"},
        {"one over a packet's capacity", withLength(1, Packet::DEFAULT_CAPACITY + 1), {}, "out of range"},
        {"one past the end", withLength(2, left2 + 1), {42}, "out of range"},
        {"negative length last", withLength(2, -5), {42}, "out of range"},
        {"full state longer than it is", withLength(0, static_cast<int32_t>(recordAt[1] - recordAt[0])), {}, nullptr},
        {"time NaN", badTime, {}, "no usable time"},
        {"time infinite", infiniteTime, {42}, "no usable time"},
        {"time a day later", farTime, {42}, "no usable time"},
        {"garbage call", garbledCall, {}, "refused"},
        {"all-ones call", allOnes, {}, "refused"},
        {"garbage after the header", base.substr(0, recordAt[0]) + garbage(400), {}, nullptr},
        {"garbage records", base.substr(0, recordAt[0]) + recordBytes(0.0, Packet(1, 0)) + garbage(3000), {}, nullptr},
    };
    for (const Case& c : cases) {
        const Played played = play(c.bytes);
        EXPECT_TRUE(played.ended) << c.name;
        EXPECT_EQ(played.ran, c.ran) << c.name;
        if (c.logged) {
            EXPECT_NE(logText().find(c.logged), std::string::npos) << c.name;
        }
    }
}

TEST_F(DamagedRecordingTest, EveryCutEndsCleanlyAndRunsOnlyWholeRecords) {
    // Tries every cut from 8 bytes before the first record head up to the whole file. 42 runs only
    // when record 1 is complete (cut at or past recordAt[2]), and 43 only when nothing is cut.
    for (size_t cut = recordAt[0] - 8; cut <= base.size(); ++cut) {
        const Played played = play(base.substr(0, cut));
        std::vector<int32_t> expected;
        if (cut >= recordAt[2]) expected.push_back(42);
        if (cut == base.size()) expected.push_back(43);
        EXPECT_TRUE(played.ended) << "cut at " << cut;
        EXPECT_EQ(played.ran, expected) << "cut at " << cut;
    }
}

TEST_F(RecordingTest, FailedWritesAreLoggedAndTheGameGoesOn) {
    startServer("127.0.0.1:0");
    Thing* t = create(server->root, 7);
    Client* ann = addClient("127.0.0.1:0");
    ASSERT_TRUE(runUntil([&] { return ann->root && ann->objectMap.size() == 2; }));

    const std::string nowhere = dir.file("no/such/folder/game.net");
    ann->startRecording(utf8ToWide(nowhere));
    // The recorder object is still created when the file cannot be; it just reports that it is not
    // recording.
    EXPECT_FALSE(ann->netRecorder->isRecording());
    EXPECT_FALSE(qeltest::pathExists(nowhere));
    EXPECT_NE(logText().find("Could not create the recording"), std::string::npos);

    // /dev/full opens, but every write to it fails for lack of space, so the header write is the
    // step that fails.
    if (qeltest::pathExists("/dev/full")) {
        ann->startRecording(L"/dev/full");
        EXPECT_FALSE(ann->netRecorder->isRecording());
        EXPECT_NE(logText().find("Could not write the header to the recording /dev/full"), std::string::npos);
    }

    {
        AsRole as(server.get());
        t->call(3, 8);
    }
    // The failed recordings do not stop the client from receiving and running calls.
    EXPECT_TRUE(runUntil([&] { return callsRan(ann) == std::vector<int32_t>{8}; }));
    ann->stopRecording();
}

TEST_F(RecordingTest, ASecondPlaybackOnOneRoleIsFatal) {
    qeltest::writeFileBytes(path, headerBytes(buildHeader()));
    Client* replay = startPlaybackRole(path);
    // The message is the check that fails when a role already has a playback.
    EXPECT_QEL_FATAL(replay->startPlayback(utf8ToWide(path)), "netPlayback==NULL");
}

TEST(RecordingRecord, LengthsWithinCapacityAndWhatIsLeft) {
    struct Case {
        int64_t length, capacity, left;
        bool usable;
    };
    // A length is usable only if it lies between 0 and the capacity and no more than what is left.
    // For example, 5 fits when 5 bytes are left, 6 does not, and 262145 exceeds a 262144 capacity
    // however much is left.
    const Case cases[] = {
        {0, 262144, 0, true},      {5, 262144, 5, true},       {6, 262144, 5, false},
        {-1, 262144, 100, false},  {262144, 262144, 300000, true}, {262145, 262144, 300000, false},
        {std::numeric_limits<int32_t>::min(), 262144, 0, false},
        {std::numeric_limits<int32_t>::max(), 262144, std::numeric_limits<int32_t>::max(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecordingRecord::isUsableLength(c.length, c.capacity, c.left), c.usable)
            << c.length << " " << c.capacity << " " << c.left;
}

}  // namespace
