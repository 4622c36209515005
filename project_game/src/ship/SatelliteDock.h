// SatelliteDock: a mount point beside a player's ship that can hold one satellite. Follows the
// ship at its offset turned by the travel angle, shows itself while the ship offers it for a
// nearby satellite (hidden, available, or target and spinning), ticks and draws the satellite it
// holds, and hands the satellite back to the satellite layer when it lets go.
#pragma once

#include <cstdint>

#include "ObjectLinkOf.h"
#include "Renderable.h"

class PlayerInfo;
class Satellite;
class SavePacket;
class Texture;

class SatelliteDock : public Renderable {
    QEL_DECLARE_CLASS()
public:
    // Display modes.
    enum Mode : int32_t { MODE_HIDDEN = 1, MODE_AVAILABLE = 2, MODE_TARGET = 3 };

    SatelliteDock();
    ~SatelliteDock() override;

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    virtual void saveRestore(bool bFullSave, SavePacket* packet);
    virtual void local_setup(int32_t newKind, PlayerInfo* newPlayer, SatelliteDock* newPrevious, Vector newOffset);

    // Not locked, empty, of the satellite's kind, and the previous dock (if any) filled.
    bool canDock(Satellite* satellite) const;
    // Local display mode (never replicated).
    void setMode(int32_t newMode);

    // The remote calls (flags 3).
    void setup(int32_t newKind, PlayerInfo* newPlayer, SatelliteDock* newPrevious, Vector newOffset);
    void setLocked(bool flag);
    void setSatellite(Satellite* newSatellite);

    // Handlers.
    void local_setLocked(bool flag) { bLocked = flag; }
    void local_setSatellite(Satellite* newSatellite);

    Texture* texture = nullptr;   // not owned: the resource manager's
    int32_t kind = 0;
    ObjectLinkOf<PlayerInfo> player{this};
    ObjectLinkOf<SatelliteDock> previousDock{this};
    Vector offset;
    ObjectLinkOf<Satellite> satellite{this};
    int32_t mode = MODE_HIDDEN;
    bool bLocked = false;

private:
    void showFrame(int32_t frame);
};
