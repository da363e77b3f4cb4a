// Placeholder bodies until the front end lands; its owner deletes this file.
#include "front/pause.h"
#include "front/saves.h"
#include "front/title.h"
#include "ui/hud.h"

// Gives the front end's shared state zero-initialised storage and near-empty bodies: only
// startGame and summaryRoom are ever written here.
uint8_t titleState, mainCursor, fileCursor, difficultyCursor;
float titleCamera;
int cursorClock;
uint8_t selectedSlot, startGame, continuingGame;
void RunTitleScreen() { startGame = 0; }
void ResetForNewGame() {}
void RunOpening() {}
void DrawGlyphWord(const char*, int, int, int) {}

int summaryMaxLife[4], summaryLife[4], summaryReserved[4];
uint8_t summaryRoom[4];
// Only the room marks a slot as empty; its life and reserved entries keep their old values.
void MarkSummariesEmpty() {
  for (uint8_t& room : summaryRoom) room = kEmptySlotRoom;
}
void SaveGame() {}
void LoadGame() {}
void ReadSlotSummaries() {}

int pauseClock, gameOverTimer;
// False means no exit to the title; gameState and pauseClock stay unchanged.
bool DrawPauseMenu() { return false; }
bool RunGameOver() { return false; }

uint8_t areaBannerActive;
int areaBannerTimer;
void DrawHud() {}
