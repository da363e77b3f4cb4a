// The title screen: a key press, then the main menu, the file list with the
// saves' life bars, the difficulty list for a new game, the key
// configuration and the options; a new game is followed by the opening.
#include "front/title.h"

#include <algorithm>

#include "core/assets.h"
#include "core/clock.h"
#include "core/input.h"
#include "core/session.h"
#include "front/erase.h"
#include "front/key_config.h"
#include "front/menu_keys.h"
#include "front/options.h"
#include "front/save_rows.h"
#include "front/saves.h"
#include "platform/platform.h"
#include "player/player.h"
#include "ui/hud.h"
#include "world/area.h"
#include "world/camera.h"
#include "world/music.h"
#include "world/room.h"

// ---- Title background ----
constexpr float kTitleCameraStart = 1280.0f;
constexpr float kTitleScroll = 0.5f;       // camera per frame; the far layer moves a third of it
constexpr int kTitleFarDivisor = 3;
constexpr int kLayerNotDrawn = 42;
constexpr int kTitlePictureX = 64;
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
constexpr uint8_t kNormalDifficulty = DifficultyNormal;  // preselected for every new game
constexpr int kLetterStep = 20;
constexpr int kWordX = 130;
constexpr int kCursorX = 70;
constexpr int kMainFirstY = 280;
constexpr int kMainRowStep = 50;
constexpr int kMainCursorY = 261;
// The file list stands right of the banner (x 66-190), as OPTIONS does: four
// files, each with its save's details under it, and ERASE.
constexpr int kFileWordX = 226;
constexpr int kFileCursorX = 176;
constexpr int kFileFirstY = 56;
constexpr int kFileRowStep = 80;
constexpr int kFileCursorY = kFileFirstY - 19;
constexpr int kFileStateX = kFileWordX + 120;  // NEW GAME or LOAD, after "FILE1 "
constexpr int kSummaryBarX = kFileWordX + 230;
constexpr int kSummaryBarDy = 6;
constexpr int kSummaryBarHeight = 16;
constexpr int kSummaryPixelsPerLife = 4;
constexpr int kFileDetailsDy = 36;         // the save's details under its row
constexpr int kDifficultyFirstY = 280;
constexpr int kDifficultyRowStep = 40;
constexpr int kDifficultyCursorY = 261;

// ---- A new game ----
constexpr int kNewGameLives = 3;

// ---- The opening ----
constexpr int kOpeningFrames = 381;
constexpr int kOpeningFadeInEnd = 127;     // fades in over the first 127 frames
constexpr int kOpeningFadeOutStart = 255;
constexpr int kOpeningX = 231;             // the word's ink, 169 pixels wide, centred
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

void ResetForNewGame() {
  continuingGame = 0;
  currentRoom = kNewGameRoom;
  checkpointRoom = kNewGameRoom;
  entryCameraX = kNewGameCameraX;
  entryY = kNewGameY;
  entryScreenX = kNewGameScreenX;
  ResetPlayerProgress();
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

// Whether the title's banner and the key configuration show in this frame
// of the title (as it stood before the frame's keys).
int openingFrame;
static bool titleBannerShown;
static bool keyConfigShown;

void BeginOpening() { openingFrame = -1; }

bool UpdateOpening() {
  openingFrame += 1;
  return openingFrame < kOpeningFrames - 1;
}

void DrawOpening() {
  const int i = openingFrame;
  ClearBackBuffer();
  if (i < kOpeningFadeInEnd) {
    SetBlendMode(BlendAlpha, 2 * (i + 1));
  } else if (i < kOpeningFadeOutStart) {
    SetBlendMode(BlendOpaque, 0);
  } else {
    SetBlendMode(BlendAlpha, std::min(255, 766 - 2 * i));
  }
  DrawGlyphWord("MORVANE", kOpeningX, kOpeningY, kOpeningLetterStep);
  SetBlendMode(BlendOpaque, 0);
}

void BeginTitleScreen() {
  startGame = 0;
  SetDrawTarget(-2);
  SetWaitForVSync(0);
  padHeld = padPressed = 0;
  escapeHeld = IsKeyHeld(kEscapeKey) != 0;  // an Escape still held is no press
  escapePressed = false;
  ResetMenuRepeat();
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
  keyConfigShown = false;
  cursorClock = -1;
  titleState = TitleWaiting;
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

static TitleOutcome UpdateDifficultyChoice() {
  MoveCursor(&difficultyCursor, kDifficulties);
  if (MenuChose()) {
    startGame = 1;
    ResetForNewGame();
    selectedSlot = fileCursor;
    difficulty = difficultyCursor;
    player.weaponSlot = 0;
    PlaySound(musicTracks[0], PlayLooped, FromStart);
    return TitleOutcome::StartGame;  // the opening follows
  }
  if (MenuWentBack()) titleState = TitleFiles;
  return TitleOutcome::Stay;
}

static TitleOutcome UpdateFileChoice() {
  if (UpdateFileErase()) return TitleOutcome::Stay;  // the ERASE row, its choice and confirmation
  MoveCursor(&fileCursor, kFileRows);
  if (fileCursor == kEraseRow) return TitleOutcome::Stay;
  if ((padPressed & MenuChooseButtons()) && summaryBlocked[fileCursor]) {
    // A slot holding a file that cannot be read is neither continued nor
    // started anew; it is read again in case the file was mended meanwhile.
    PlaySound(cancelSound, PlayOnce, FromStart);
    padPressed &= ~MenuChooseButtons();
    ReadSlotSummaries();
  }
  if (MenuChose()) {
    if (summaryRoom[fileCursor] == kEmptySlotRoom) {
      difficultyCursor = kNormalDifficulty;
      titleState = TitleDifficulty;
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
  if (MenuWentBack()) titleState = TitleMainMenu;
  return TitleOutcome::Stay;
}

static TitleOutcome UpdateMainMenu() {
  if (escapePressed) return TitleOutcome::Quit;  // the top of the menus: Escape quits
  MoveCursor(&mainCursor, kMainItems);
  if (MenuChose()) {
    if (mainCursor == kMainGameMode) {
      ReadSlotSummaries();
      titleState = TitleFiles;
    } else if (mainCursor == kMainKeyConfig) {
      BeginKeyConfig();
      padPressed = 0;
      titleState = TitleKeyConfig;
    } else if (mainCursor == kMainOptions) {
      BeginOptions();
      padPressed = 0;
      titleState = TitleOptions;
    } else {
      return TitleOutcome::Quit;
    }
    return TitleOutcome::Stay;
  }
  if (MenuWentBack()) titleState = TitleWaiting;
  return TitleOutcome::Stay;
}

TitleOutcome UpdateTitleFrame() {
  // Deepest menu first: a state entered here is handled from the next frame
  // on, since every step that enters one takes the press with it or comes
  // later in this order.
  RepeatHeldDirections();
  TitleOutcome outcome = TitleOutcome::Stay;
  if (titleState == TitleDifficulty) outcome = UpdateDifficultyChoice();
  if (outcome == TitleOutcome::Stay && titleState == TitleFiles) outcome = UpdateFileChoice();
  if (outcome == TitleOutcome::Stay && titleState == TitleMainMenu) outcome = UpdateMainMenu();
  if (outcome != TitleOutcome::Stay) return outcome;

  cursorClock += 1;
  keyConfigShown = titleState == TitleKeyConfig;
  if (keyConfigShown && UpdateKeyConfig()) titleState = TitleMainMenu;
  if (titleState == TitleOptions && UpdateOptions()) titleState = TitleMainMenu;
  if (titleState == TitleWaiting) {
    if (escapePressed) return TitleOutcome::Quit;
    if (padPressed & (jumpMask | kPadPause | attackMask | kPadUp | kPadDown))
      titleState = TitleMainMenu;
    SetFontSize(kTitleFontSize);
  }
  return TitleOutcome::Stay;
}

static void DrawFileRow(int row) {
  int y = kFileFirstY + kFileRowStep * row;
  char name[] = "FILE1";
  name[4] = static_cast<char>('1' + row);
  DrawGlyphWord(name, kFileWordX, y, kLetterStep);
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
  DrawSaveRowDetails(row, kFileWordX, y + kFileDetailsDy);
}

void DrawTitleMenus() {
  ImageHandle cursor = MenuCursorPicture(cursorClock);
  if (keyConfigShown) DrawKeyConfig();  // (the frame that leaves it shows it once more)
  if (titleState == TitleWaiting && cursorClock % kPromptBlinkFrames < kPromptShownFrames) {
    SetBlendMode(BlendAlpha, kPromptOpacity);
    DrawGlyphWord(kPromptWord, kPromptX, kPromptY, kLetterStep);
    SetBlendMode(BlendOpaque, 0);
  } else if (titleState == TitleMainMenu) {
    DrawGlyphWord("GAME MODE", kWordX, kMainFirstY, kLetterStep);
    DrawGlyphWord("KEY CONFIG", kWordX, kMainFirstY + kMainRowStep, kLetterStep);
    DrawGlyphWord("OPTIONS", kWordX, kMainFirstY + 2 * kMainRowStep, kLetterStep);
    DrawGlyphWord("EXIT", kWordX, kMainFirstY + 3 * kMainRowStep, kLetterStep);
    BlitImage(kCursorX, kMainCursorY + kMainRowStep * mainCursor, cursor, 1);
  } else if (titleState == TitleFiles) {
    for (int row = 0; row < kFiles; ++row) DrawFileRow(row);
    DrawGlyphWord("ERASE", kFileWordX, kFileFirstY + kFileRowStep * kEraseRow, kLetterStep);
    BlitImage(kFileCursorX, kFileCursorY + kFileRowStep * fileCursor, cursor, 1);
    DrawFileErase(cursorClock);
  } else if (titleState == TitleDifficulty) {
    static const char* const kNames[kDifficulties] = {"VERY EASY", "EASY", "NORMAL", "HARD",
                                                      "VERY HARD"};
    for (int row = 0; row < kDifficulties; ++row) {
      DrawGlyphWord(kNames[row], kWordX, kDifficultyFirstY + kDifficultyRowStep * row, kLetterStep);
    }
    BlitImage(kCursorX, kDifficultyCursorY + kDifficultyRowStep * difficultyCursor, cursor, 1);
  } else if (titleState == TitleOptions) {
    DrawOptions(cursorClock);
  }
}

TitleOutcome UpdateTitleScreen() {
  SetPointerInPlay(false);  // the menus want it (set once a title frame runs)
  titleCamera += kTitleScroll;
  // The CONTROLS page fills the screen: the banner steps aside for it.
  titleBannerShown = !(titleState == TitleOptions && controlsShown);
  return UpdateTitleFrame();
}

void DrawTitleScreen() {
  DrawBackgroundLayers(titleCamera);
  if (titleBannerShown) BlitImage(kTitlePictureX, 0, titlePicture, 1);
  DrawTitleMenus();
}
