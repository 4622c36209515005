// MyRootObject: the root of one game's replicated tree. Owns the player list and the game
// controller and holds the open in-game overlay; starts a game (restoring a saved solo game),
// turns joining and leaving clients into players, opens the pause overlay on a player's pause
// key, and shows system messages on the clients. Everything reaches the players through its
// finders.
#pragma once

#include <cstdint>

#include "ObjectLinkOf.h"
#include "RootObject.h"

class ContextOverlay;
class ContextTextEntry;
class GameController;
class PlayerInfo;

class MyRootObject : public RootObject {
    QEL_DECLARE_CLASS()
public:
    static constexpr uint32_t DUMMY_PLAYER_ID = 0xFEFDFCFBu;
    static constexpr int32_t MAXPLAYERS = 4;

    MyRootObject();
    ~MyRootObject() override;

    // The root of the current role's game, or null.
    static MyRootObject* find();
    // The number a program test gives on the command line as "<prefix>N" (at most maxDigits
    // digits); 0 when the argument is missing or not such a number.
    static int32_t testNumberFromCommandLine(const wchar_t* prefix, size_t maxDigits);

    void tick(double total, double dt) override;
    void render() override;
    void netSerializeChildren(Packet* packet) override;
    void addPropertiesTo(PropertyContainer* container) override;
    void start() override;
    void server_playerConnected(Node* node) override;
    void server_playerDisconnected(Node* node) override;

    int32_t getAvailablePlayerID();
    int32_t countPlayers();
    bool allPlayersOut();
    PlayerInfo* findPlayerInfo(uint32_t hostUID);
    PlayerInfo* findLocalPlayerInfo();
    PlayerInfo* findVazaPlayerInfo();
    PlayerInfo* findRandomPlayerInfo();
    PlayerInfo* findRandomPlayerInfo_local();

    // The remote calls.
    void setOverlay(ContextOverlay* overlay);
    void closeOverlay(int32_t overlayId);
    void addSystemMessage(const UString& text, bool beep);

    void local_setOverlay(ContextOverlay* overlay);
    void local_closeOverlay();
    void server_closeOverlay(int32_t overlayId);
    void local_addSystemMessage(UString text, bool beep);

    QelBase* playerInfoList = nullptr;
    GameController* gameController = nullptr;
    ObjectLinkOf<ContextOverlay> contextOverlay{this};
    // The chat entry of this machine's player in network games; owned, never replicated.
    ContextTextEntry* textEntry = nullptr;

private:
    // Opens the chat entry when the chat key is released, ticks it, and closes it once done.
    void tickTextEntry();
    PlayerInfo* walkToLivePlayer(int32_t k);
    PlayerInfo* createPlayer(uint32_t hostUID, const UString& name, const char* function);
    // The missiles "-testMissiles=N" asks for, given to the solo player.
    void giveTestMissiles(PlayerInfo* pi);
    // Reads the saved game of the kind into the controller and a placeholder player; false (and
    // nothing kept) when the saved game breaks off or does not end where its records end.
    bool restoreSavedGame(int32_t kind);
};
