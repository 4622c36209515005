// GameGlobal: the one screen the game adds at start-up is its main menu.
#include "GameGlobal.h"

#include "ContextManager.h"
#include "GameContextMain.h"

GameGlobal::GameGlobal() = default;
GameGlobal::~GameGlobal() = default;

void GameGlobal::createMenus() { contextManager->push(new GameContextMain()); }
