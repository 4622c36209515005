// ProfileAccess: the in-memory profile and the lookup through the current role.
#include "ProfileAccess.h"

#include "CurrentProfileAccess.h"
#include "Global.h"

#include "GameClient.h"
#include "GameServer.h"
#include "Logger.h"
#include "ProfileData.h"
#include "QelNetwork.h"
#include "SavePacket.h"

ProfileAccess::~ProfileAccess() = default;

// Any index outside 0..NUMSWITCHES-1 reads as false instead of indexing out of range.
bool ProfileAccess::getUnlockSwitch(int32_t index) const {
    return index >= 0 && index < NUMSWITCHES && switches[index];
}

ProfileAccess::KeyBindings ProfileAccess::getKeyBindings(int32_t column) const {
    // Arrows, Space, M, Return; W S A D, Left Shift, Left Ctrl, Left Alt.
    static constexpr KeyBindings kDefaults[2] = {{200, 208, 203, 205, 57, 50, 28}, {17, 31, 30, 32, 42, 29, 56}};
    // Column 1 gets the second set; every other value, negative ones included, gets the first.
    return kDefaults[column == 1 ? 1 : 0];
}

ProfileAccess::ControlSettings ProfileAccess::getControlSettings(int32_t column) const {
    // Same column rule as getKeyBindings: only 1 selects the second entry.
    return controls[column == 1 ? 1 : 0];
}

ProfileAccess::ControlSettings ProfileAccess::secondColumnControls() {
    // The second player's defaults: joystick 1 and its first three buttons.
    ControlSettings c;
    // Only the joystick index and three button codes are set; every other field keeps its
    // ControlSettings default.
    c.joystickIndex = 1;
    c.joyFire = 320;
    c.joyAltFire = 321;
    c.joyMissile = 322;
    return c;
}

// Returns null when no save of this kind is held; otherwise returns a new packet that the caller
// owns. An empty save still gets a one-byte buffer, but its read size of 0 yields no data.
SavePacket* ProfileAccess::loadSavegamePacket(int32_t kind) {
    auto it = saves.find(kind);
    if (it == saves.end()) return nullptr;
    QEL_LOG(L"Saved game %d comes from memory (%d bytes)", kind, static_cast<int32_t>(it->second.size()));
    const int32_t n = static_cast<int32_t>(it->second.size());
    SavePacket* packet = new SavePacket(0, n > 0 ? n : 1);
    if (n > 0) packet->doBytes(&it->second[0], n);
    packet->setReadSize(n);
    return packet;
}

void ProfileAccess::saveSavegame(int32_t kind, SavePacket* packet) {
    // Copies the packet's bytes, replacing any earlier save of this kind; the packet itself is not
    // kept.
    saves[kind] = std::string(reinterpret_cast<const char*>(packet->data()), static_cast<size_t>(packet->getLength()));
    QEL_LOG(L"Saved game %d kept in memory (%d bytes)", kind, packet->getLength());
}

// Erases only the bytes. forgetSavegame also clears the record's save flag.
void ProfileAccess::discardSavegame(int32_t kind) { saves.erase(kind); }

// Award counter 0 holds the keys; the medal counters start at 1.
int32_t ProfileAccess::getCollectedKeys() { return record().awards[0].get(); }
void ProfileAccess::addCollectedKey() { record().awards[0].add(1); }

ProfileData& ProfileAccess::record() {
    // The record is created empty on first use, so these accessors never see a null record.
    if (!memoryRecord) memoryRecord = std::make_shared<ProfileData>();
    return *memoryRecord;
}

int32_t ProfileAccess::insertHighScore(const UString& name, int32_t score, int32_t level, int32_t difficulty,
                                       int32_t seed) {
    // Appends without sorting. The returned rank is whatever highScoreRank holds, and this insert
    // does not change it.
    highScores.push_back({name, score, level, difficulty, seed});
    return highScoreRank;
}

void ProfileAccess::forgetSavegame(int32_t kind) {
    saves.erase(kind);
    if (kind == ProfileData::WAVE) record().hasWaveSave = 0;
    if (kind == ProfileData::PLANET) record().hasPlanetSave = 0;
}

// Lookup order: a server's profile, then a client's, then the application-wide access when
// theApplication is set, else a process-wide fallback.
ProfileAccess* ProfileAccess::current() {
    NetRole* role = THEROLE;
    ProfileAccess* given = nullptr;
    if (GameServer* s = dynamic_cast<GameServer*>(role)) given = s->profile;
    if (GameClient* c = dynamic_cast<GameClient*>(role)) given = c->profile;
    if (given) return given;
    static CurrentProfileAccess application;
    if (theApplication) return &application;
    static ProfileAccess fallback;
    return &fallback;
}

// Each call adds one to the (difficulty, wave) bucket, both for the weapon type and for key -1,
// which keeps the total over all types. The last two arguments are ignored.
void ProfileAccess::addWeaponSecond(int32_t difficultyIndex, int32_t wave, int32_t weaponType, double, int32_t) {
    std::map<int32_t, int32_t>& seconds = weaponSeconds[{difficultyIndex, wave}];
    seconds[weaponType] += 1;
    seconds[-1] += 1;
}
