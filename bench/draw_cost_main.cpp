// What drawing a frame costs in instructions, for callgrind
// (scripts/bench_draw_instructions.sh): one room under busy play, its first
// frames (the fade-in) and later ones, each run twice from the same
// snapshot, drawn and not drawn. Drawing changes no game state, so the two
// runs differ by the drawing alone: the script reads the inclusive cost of
// the four functions below and prints the drawn minus the undrawn per frame.
// Then the copy of a frame into a window's buffer at scale 2, as a window
// without a GPU shows each frame it shows, plain and with the fade-in
// blended in on the way (where the fade's cost lies: the game leaves it to
// that copy).
//
//   morvane_draw_cost ROOM
#include <cstdio>
#include <cstdlib>

#include "app/snapshot.h"
#include "platform/platform_internal.h"
#include "platform/soft_blit.h"
#include "tests/play_session.h"

namespace {

constexpr int kFadeFrames = 43;      // the room's fade-in
constexpr int kWarmUpFrames = 200;   // shots fly and enemies wake
constexpr int kPlayFrames = 200;
constexpr int kWarpCameraX = 1920, kWarpY = 200, kWarpScreenX = 320;
constexpr int kShownScale = 2;
constexpr Uint8 kFadeAlpha = 128;  // a fade-in frame halfway

// Kept apart (and out of line) so that callgrind names each one's cost.
__attribute__((noinline)) void FadeFramesDrawn() {
  for (int i = 0; i < kFadeFrames; ++i) RunPlayFrame(FrameDrawing::On);
}
__attribute__((noinline)) void FadeFramesUndrawn() {
  for (int i = 0; i < kFadeFrames; ++i) RunPlayFrame(FrameDrawing::Off);
}
__attribute__((noinline)) void PlayFramesDrawn() {
  for (int i = 0; i < kPlayFrames; ++i) RunPlayFrame(FrameDrawing::On);
}
__attribute__((noinline)) void PlayFramesUndrawn() {
  for (int i = 0; i < kPlayFrames; ++i) RunPlayFrame(FrameDrawing::Off);
}
SDL_Surface* window = nullptr;  // a window's own buffer at scale 2
__attribute__((noinline)) void WindowCopiesPlain() {
  for (int i = 0; i < kFadeFrames; ++i) ScaleFrameWhole(platform.frame, window, {0, 0}, kShownScale);
}
__attribute__((noinline)) void WindowCopiesFaded() {
  const FrameFade fade{true, 0, 0, 16, kFadeAlpha};
  for (int i = 0; i < kFadeFrames; ++i) ScaleFrameWhole(platform.frame, window, {0, 0}, kShownScale, &fade);
}

}  // namespace

int main(int argc, char** argv) {
  const int room = argc > 1 ? std::atoi(argv[1]) : 16;
  if (!StartPlaySession(MORVANE_GAME_DIR, BusyPlayScript(0, 100000))) return 1;
  WarpIntoRoom(room, kWarpCameraX, kWarpY, kWarpScreenX, true);
  GameSnapshot start;
  TakeSnapshot(&start);
  FadeFramesDrawn();
  RestoreSnapshot(start);
  FadeFramesUndrawn();
  for (int i = 0; i < kWarmUpFrames; ++i) RunPlayFrame(FrameDrawing::Off);
  GameSnapshot busy;
  TakeSnapshot(&busy);
  PlayFramesDrawn();
  RestoreSnapshot(busy);
  PlayFramesUndrawn();
  window = SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth * kShownScale, kScreenHeight * kShownScale, 32,
                                          SDL_PIXELFORMAT_RGB888);
  if (!window) return 1;
  WindowCopiesPlain();
  WindowCopiesFaded();
  SDL_FreeSurface(window);
  std::printf("frames %d %d\n", kFadeFrames, kPlayFrames);
  StopPlaySession();
  return 0;
}
