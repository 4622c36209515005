// GameContextMain: a fresh chooser on every press; the stack owns it.
#include "GameContextMain.h"

#include "ContextManager.h"
#include "ContextStartGame.h"
#include "Global.h"

GameContextMain::GameContextMain() = default;
GameContextMain::~GameContextMain() = default;

void GameContextMain::startGame() { theApplication->contextManager->push(new ContextStartGame()); }
