// The mouse pointer: out of the way while playing, back when the mouse moves.
#include "platform/platform_internal.h"

namespace {

constexpr int kPointerRestMillis = 2000;  // shown this long after the mouse last moved

bool inPlay = false;
bool shown = true;
int movedAt = 0;
bool everMoved = false;

}  // namespace

void SetPointerInPlay(bool playing) {
  inPlay = playing;
  everMoved = false;  // a move before play began does not keep it shown
  UpdatePointer();
}

void NotePointerMoved() {
  movedAt = NowMillis();
  everMoved = true;
  UpdatePointer();
}

void UpdatePointer() {
  shown = !inPlay || (everMoved && NowMillis() - movedAt < kPointerRestMillis);
  // Asked of SDL itself: a new window (a new start in the same process)
  // begins with the pointer shown.
  if (platform.window && (SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE) != shown)
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool PointerShown() { return shown; }
