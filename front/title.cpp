// The title screen: a key press, then the main menu, the file list with the
// saves' life bars, the difficulty list for a new game, the key
// configuration and the options; a new game is followed by the opening.
#include "front/title.h"

#include <algorithm>

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "front/key_config.h"
#include "front/options.h"
#include "front/saves.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/music.h"
#include "world/room.h"

// ---- Title states ----
constexpr uint8_t kTitleWaiting = 255;
constexpr uint8_t kTitleMainMenu = 0;
constexpr uint8_t kTitleFiles = 1;
constexpr uint8_t kTitleDifficulty = 2;
constexpr uint8_t kTitleKeyConfig = 30;
constexpr uint8_t kTitleOptions = 40;

// ---- Title background ----
constexpr float kTitleCameraStart = 1280.0f;
constexpr float kTitleScroll = 0.5f;       // camera per frame; the far layer moves a third of it
constexpr int kTitleFarDivisor = 3;
constexpr int kLayerNotDrawn = 42;
constexpr int kTitlePictureX = 64;
constexpr int kTitleFontSize = 20;
constexpr int kEscapeKey = 1;

// ---- The prompt while the title waits for a key ----
constexpr const char* kPromptWord = "PRESS ENTER";
constexpr int kPromptY = 420;
constexpr int kPromptX = 210;             // centred: 11 steps of 20 pixels
constexpr int kPromptBlinkFrames = 200;   // one second on screen ...
constexpr int kPromptShownFrames = 140;   // ... of which this long shown
constexpr int kPromptOpacity = 170;       // a little faded, not to crowd the picture

// ---- Menus ----
constexpr int kMainItems = 4;              // GAME MODE, KEY CONFIG, OPTIONS, EXIT
constexpr uint8_t kMainGameMode = 0;
constexpr uint8_t kMainKeyConfig = 1;
constexpr uint8_t kMainOptions = 2;
constexpr int kFiles = 4;
constexpr int kDifficulties = 5;
constexpr uint8_t kNormalDifficulty = 2;   // preselected for every new game
constexpr int kLetterStep = 20;
constexpr int kWordX = 130;
constexpr int kCursorX = 70;
constexpr int kCursorFrames = 6;           // frames per cursor picture
constexpr int kFirstCursorCell = 20;       // the sword cells 20-39
constexpr int kCursorCells = 20;
constexpr int kMainFirstY = 280;
constexpr int kMainRowStep = 50;
constexpr int kMainCursorY = 261;
constexpr int kFileFirstY = 240;
constexpr int kFileRowStep = 50;
constexpr int kFileCursorY = 221;
constexpr int kFileStateX = 250;           // NEW GAME or LOAD
constexpr int kSummaryBarX = 360;
constexpr int kSummaryBarDy = 6;
constexpr int kSummaryBarHeight = 16;
constexpr int kSummaryPixelsPerLife = 4;
constexpr int kDifficultyFirstY = 245;
constexpr int kDifficultyRowStep = 45;
constexpr int kDifficultyCursorY = 226;

// ---- A new game ----
constexpr uint8_t kNewGameRoom = 1;
constexpr int kNewGameCameraX = 1936;
constexpr int kNewGameY = 328;
constexpr int kNewGameScreenX = 320;
constexpr int kNewGameLife = 20;
constexpr int kNewGameLives = 3;

// ---- The opening ----
constexpr int kOpeningFrames = 381;
constexpr int kOpeningFadeInEnd = 127;     // fades in over the first 127 frames
constexpr int kOpeningFadeOutStart = 255;
constexpr int kOpeningX = 145;
constexpr int kOpeningY = 224;
constexpr int kOpeningLetterStep = 25;

uint8_t titleState;
uint8_t mainCursor;
uint8_t fileCursor;
uint8_t difficultyCursor;
float titleCamera;
int cursorClock;
uint8_t selectedSlot;
uint8_t startGame;
uint8_t continuingGame;

static ImageHandle CursorPicture(int clock) {
  return swordCells[kFirstCursorCell + (clock / kCursorFrames) % kCursorCells];
}

void ResetForNewGame() {
  continuingGame = 0;
  currentRoom = kNewGameRoom;
  checkpointRoom = kNewGameRoom;
  entryCameraX = kNewGameCameraX;
  entryY = kNewGameY;
  entryScreenX = kNewGameScreenX;
  player.weaponLevels[0] = 0;
  for (int slot = 1; slot < 5; ++slot) player.weaponLevels[slot] = -1;
  player.wingLevel = 0;
  for (uint8_t& flag : progressFlags) flag = 0;
  player.maxLife = kNewGameLife;
  player.life = kNewGameLife;
  player.coins = 0;
  player.lives = kNewGameLives;
  currentArea = 0;
  LoadAreaSet(0);
  areaBannerTimer = 0;
  areaBannerActive = 1;
  checkpointCameraX = kNewGameCameraX;
  checkpointY = kNewGameY;
  checkpointScreenX = kNewGameScreenX;
}

void RunOpening() {
  for (int i = 0; i < kOpeningFrames; ++i) {
    if (PumpWindowMessages() != 0) return;
    ClearBackBuffer();
    WaitFrame();
    ReadInput();  // read but not used: the opening cannot be skipped
    if (i < kOpeningFadeInEnd) {
      SetBlendMode(1, 2 * (i + 1));
    } else if (i < kOpeningFadeOutStart) {
      SetBlendMode(0, 0);
    } else {
      SetBlendMode(1, std::min(255, 766 - 2 * i));
    }
    DrawGlyphWord("MORVANE", kOpeningX, kOpeningY, kOpeningLetterStep);
    SetBlendMode(0, 0);
    if (i != kOpeningFrames - 1) PresentFrame();
  }
}

void BeginTitleScreen() {
  startGame = 0;
  SetDrawTarget(-2);
  SetWaitForVSync(0);
  padHeld = padPressed = 0;
  lastFrameTime = NowMillis();

  // The title shows only the far layer, one picture repeated. Released
  // handles are forgotten so that the next room load cannot free them again.
  for (ImageHandle& image : farLayerImages) FreeImage(image, 0);
  FreeImage(middleLayerImage, 0);
  middleLayerImage = -1;
  for (ImageHandle& image : panelImages) {
    FreeImage(image, 0);
    image = -1;
  }
  farLayerImages[0] = LoadImageFile("bmp\\haria000b2.bmp");
  farLayerImages[1] = LoadImageFile("bmp\\haria000b2.bmp");
  farLayerDivisor = kTitleFarDivisor;
  middleLayerDivisor = kLayerNotDrawn;
  panelLayerDivisor = kLayerNotDrawn;
  ClearBackBuffer();

  mainCursor = fileCursor = difficultyCursor = 0;
  cursorClock = -1;
  titleState = kTitleWaiting;
  titleCamera = kTitleCameraStart;
}

// UP and DOWN move a menu cursor with wrapping at both ends.
static void MoveCursor(uint8_t* cursor, int items) {
  if (padPressed & kPadDown) {
    PlaySound(selectSound, PlayOnce, FromStart);
    *cursor = static_cast<uint8_t>(*cursor + 1 == items ? 0 : *cursor + 1);
  }
  if (padPressed & kPadUp) {
    PlaySound(selectSound, PlayOnce, FromStart);
    *cursor = static_cast<uint8_t>(*cursor == 0 ? items - 1 : *cursor - 1);
  }
}

// In the title's menus the pause button (Enter, Start) decides as jump does:
// it is the first key a new player tries.
static bool Decided() {
  if (!(padPressed & (jumpMask | kPadPause))) return false;
  PlaySound(decideSound, PlayOnce, FromStart);
  return true;
}

static bool WentBack() {
  if (!(padPressed & attackMask)) return false;
  PlaySound(cancelSound, PlayOnce, FromStart);
  padPressed = 0;
  return true;
}

static TitleOutcome UpdateDifficultyChoice() {
  MoveCursor(&difficultyCursor, kDifficulties);
  if (Decided()) {
    startGame = 1;
    ResetForNewGame();
    selectedSlot = fileCursor;
    difficulty = difficultyCursor;
    player.weaponSlot = 0;
    PlaySound(musicTracks[0], PlayLooped, FromStart);
    RunOpening();
    return TitleOutcome::StartGame;
  }
  if (WentBack()) titleState = kTitleFiles;
  return TitleOutcome::Stay;
}

static TitleOutcome UpdateFileChoice() {
  MoveCursor(&fileCursor, kFiles);
  if ((padPressed & jumpMask) && summaryBlocked[fileCursor]) {
    // A slot holding a file that cannot be read is neither continued nor
    // started anew; it is read again in case the file was mended meanwhile.
    PlaySound(cancelSound, PlayOnce, FromStart);
    padPressed &= ~jumpMask;
    ReadSlotSummaries();
  }
  if (Decided()) {
    if (summaryRoom[fileCursor] == kEmptySlotRoom) {
      difficultyCursor = kNormalDifficulty;
      titleState = kTitleDifficulty;
      return TitleOutcome::Stay;
    }
    selectedSlot = fileCursor;
    if (!LoadGame()) {
      // The save went bad since the list was read: show the slot as it is now.
      ReadSlotSummaries();
      return TitleOutcome::Stay;
    }
    startGame = 1;
    continuingGame = 1;
    player.weaponSlot = 0;
    areaBannerTimer = 0;
    areaBannerActive = 0;
    LoadAreaSet(currentArea);
    return TitleOutcome::StartGame;
  }
  if (WentBack()) titleState = kTitleMainMenu;
  return TitleOutcome::Stay;
}

static TitleOutcome UpdateMainMenu() {
  MoveCursor(&mainCursor, kMainItems);
  if (Decided()) {
    if (mainCursor == kMainGameMode) {
      ReadSlotSummaries();
      titleState = kTitleFiles;
    } else if (mainCursor == kMainKeyConfig) {
      keyConfigCursor = 0;
      padPressed = 0;
      titleState = kTitleKeyConfig;
    } else if (mainCursor == kMainOptions) {
      BeginOptions();
      padPressed = 0;
      titleState = kTitleOptions;
    } else {
      return TitleOutcome::Quit;
    }
    return TitleOutcome::Stay;
  }
  if (WentBack()) titleState = kTitleWaiting;
  return TitleOutcome::Stay;
}

TitleOutcome UpdateTitleFrame() {
  // Deepest menu first: a state entered here is handled from the next frame
  // on, since every step that enters one takes the press with it or comes
  // later in this order.
  TitleOutcome outcome = TitleOutcome::Stay;
  if (titleState == kTitleDifficulty) outcome = UpdateDifficultyChoice();
  if (outcome == TitleOutcome::Stay && titleState == kTitleFiles) outcome = UpdateFileChoice();
  if (outcome == TitleOutcome::Stay && titleState == kTitleMainMenu) outcome = UpdateMainMenu();
  if (outcome != TitleOutcome::Stay) return outcome;

  cursorClock += 1;
  if (titleState == kTitleKeyConfig && RunKeyConfigFrame()) titleState = kTitleMainMenu;
  if (titleState == kTitleOptions && UpdateOptions()) titleState = kTitleMainMenu;
  if (titleState == kTitleWaiting) {
    if (padPressed & (jumpMask | kPadPause | attackMask | kPadUp | kPadDown))
      titleState = kTitleMainMenu;
    SetFontSize(kTitleFontSize);
  }
  return TitleOutcome::Stay;
}

static void DrawFileRow(int row) {
  int y = kFileFirstY + kFileRowStep * row;
  char name[] = "FILE1";
  name[4] = static_cast<char>('1' + row);
  DrawGlyphWord(name, kWordX, y, kLetterStep);
  if (summaryBlocked[row]) {
    DrawGlyphWord("UNREADABLE", kFileStateX, y, kLetterStep);
    return;
  }
  if (summaryRoom[row] == kEmptySlotRoom) {
    DrawGlyphWord("NEW GAME", kFileStateX, y, kLetterStep);
    return;
  }
  DrawGlyphWord("LOAD", kFileStateX, y, kLetterStep);
  int barY = y + kSummaryBarDy;
  int maxWidth = kSummaryPixelsPerLife * summaryMaxLife[row];
  int lifeWidth = kSummaryPixelsPerLife * summaryLife[row];
  if (maxWidth > 0) BlitImageRegion(kSummaryBarX, barY, 0, 0, maxWidth, kSummaryBarHeight, lifem[1], 1, 0);
  if (lifeWidth > 0) BlitImageRegion(kSummaryBarX, barY, 0, 0, lifeWidth, kSummaryBarHeight, lifem[0], 1, 0);
}

void DrawTitleMenus() {
  ImageHandle cursor = CursorPicture(cursorClock);
  if (titleState == kTitleWaiting && cursorClock % kPromptBlinkFrames < kPromptShownFrames) {
    SetBlendMode(1, kPromptOpacity);
    DrawGlyphWord(kPromptWord, kPromptX, kPromptY, kLetterStep);
    SetBlendMode(0, 0);
  } else if (titleState == kTitleMainMenu) {
    DrawGlyphWord("GAME MODE", kWordX, kMainFirstY, kLetterStep);
    DrawGlyphWord("KEY CONFIG", kWordX, kMainFirstY + kMainRowStep, kLetterStep);
    DrawGlyphWord("OPTIONS", kWordX, kMainFirstY + 2 * kMainRowStep, kLetterStep);
    DrawGlyphWord("EXIT", kWordX, kMainFirstY + 3 * kMainRowStep, kLetterStep);
    BlitImage(kCursorX, kMainCursorY + kMainRowStep * mainCursor, cursor, 1);
  } else if (titleState == kTitleFiles) {
    for (int row = 0; row < kFiles; ++row) DrawFileRow(row);
    BlitImage(kCursorX, kFileCursorY + kFileRowStep * fileCursor, cursor, 1);
  } else if (titleState == kTitleDifficulty) {
    static const char* const kNames[kDifficulties] = {"VERY EASY", "EASY", "NORMAL", "HARD",
                                                      "VERY HARD"};
    for (int row = 0; row < kDifficulties; ++row) {
      DrawGlyphWord(kNames[row], kWordX, kDifficultyFirstY + kDifficultyRowStep * row, kLetterStep);
    }
    BlitImage(kCursorX, kDifficultyCursorY + kDifficultyRowStep * difficultyCursor, cursor, 1);
  } else if (titleState == kTitleOptions) {
    DrawOptions(cursorClock);
  }
}

void RunTitleScreen() {
  BeginTitleScreen();
  while (PumpWindowMessages() == 0 && IsKeyHeld(kEscapeKey) == 0) {
    WaitFrame();
    ReadInput();
    titleCamera += kTitleScroll;
    DrawBackgroundLayers(titleCamera);
    BlitImage(kTitlePictureX, 0, titlePicture, 1);
    if (UpdateTitleFrame() != TitleOutcome::Stay) return;  // startGame tells which
    DrawTitleMenus();
    PresentFrame();
  }
}
