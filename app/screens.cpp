// The game's screens, each with its Begin, Update and Draw, run by one frame
// function; the flow from one screen to the next.
#include "app/screens.h"

#include "app/game.h"
#include "app/loading.h"
#include "app/play_frame.h"
#include "core/clock.h"
#include "core/input.h"
#include "front/hints.h"
#include "front/title.h"
#include "platform/platform.h"

constexpr int kEscapeKey = 1;  // IsKeyHeld's Escape

Screen screen = Screen::Ended;
// A screen run by itself ends the run where the main loop would go on.
static bool alone = false;

static void EnterTitle() {
  BeginTitleScreen();
  screen = Screen::Title;
}

static void EnterPlayScreen(bool warped) {
  if (!warped) StartGameFromTitle();
  BeginPlayInMainLoop();
  screen = Screen::Play;
}

static void EndGame() {
  EndMainLoop();
  screen = Screen::Ended;
}

// What follows the screen in front when it ends (or the window closes).
static void LeaveScreen() {
  switch (screen) {
    case Screen::Loading:
      ClearBackBuffer();
      if (alone) {
        screen = Screen::Ended;
      } else {
        StartScreensAtTitle();
      }
      return;
    case Screen::Title:
      if (startGame != 0 && !continuingGame) {
        BeginOpening();
        screen = Screen::Opening;
      } else if (alone) {
        screen = Screen::Ended;  // a game starts, or the player quit: startGame says which
      } else if (startGame != 0) {
        EnterPlayScreen(false);
      } else if (!NothingToExitTo()) {
        EndGame();
      } else if (IsKeyHeld(kEscapeKey) != 0) {
        // EXIT or Escape on a page, where there is nothing to exit to: the
        // title again, once Escape is let go.
        screen = Screen::EscapeWait;
      } else {
        EnterTitle();
      }
      return;
    case Screen::EscapeWait:
      if (NothingToExitTo()) {
        EnterTitle();
      } else {
        EndGame();
      }
      return;
    case Screen::Opening:
      if (alone) {
        screen = Screen::Ended;
      } else {
        EnterPlayScreen(false);
      }
      return;
    case Screen::Play:
      EndPlayInMainLoop();
      EnterTitle();
      return;
    case Screen::Ended:
      return;
  }
}

bool RunFrame() {
  if (screen == Screen::Ended) return false;
  if (PumpWindowMessages() != 0) {
    LeaveScreen();
    return screen != Screen::Ended;
  }
  WaitFrame();
  switch (screen) {
    case Screen::Loading:
      if (!UpdateLoadingScreen()) {
        LeaveScreen();
        break;
      }
      DrawLoadingScreen();
      PresentFrame();
      break;
    case Screen::Title:
      ReadInput();
      if (UpdateTitleScreen() != TitleOutcome::Stay) {
        LeaveScreen();
        break;
      }
      DrawTitleScreen();
      PresentFrame();
      break;
    case Screen::EscapeWait:
      if (IsKeyHeld(kEscapeKey) == 0) LeaveScreen();
      break;
    case Screen::Opening:
      ReadInput();  // read but not used: the opening cannot be skipped
      if (!UpdateOpening()) {
        LeaveScreen();
        break;
      }
      DrawOpening();
      PresentFrame();
      break;
    case Screen::Play:
      // Play's update and drawing run in one order of steps, back to front
      // (app/play_frame.cpp); the hints look at the frame as it was shown.
      if (PlayFramePass(FrameDrawing::On) == FrameEnd::ReturnToTitle) {
        LeaveScreen();
      } else {
        UpdateHints();
      }
      break;
    case Screen::Ended:
      break;
  }
  return screen != Screen::Ended;
}

void StartScreensAtLoading() {
  alone = false;
  BeginLoadingScreen();
  screen = Screen::Loading;
}

void StartScreensAtTitle() {
  alone = false;
  if (StartMainLoop()) {
    EnterPlayScreen(true);
  } else {
    EnterTitle();
  }
}

void RunLoadingAlone() {
  alone = true;
  BeginLoadingScreen();
  screen = Screen::Loading;
  while (RunFrame()) {
  }
  alone = false;
}

void RunTitleAlone() {
  alone = true;
  EnterTitle();
  while (RunFrame()) {
  }
  alone = false;
}
