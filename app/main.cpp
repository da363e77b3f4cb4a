#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/game.h"
#include "platform/platform.h"
#include "platform/os.h"

// The game throws nothing itself; what the standard library may throw (no
// memory left) ends the run with a line instead of an abort.
int main(int argc, char** argv) {
  OsStartProcess(&argc, &argv);
  const int probed = RunAsGlProbe(argc, argv);
  if (probed >= 0) return probed;
  int status = 1;
  try {
    status = ProgramEntry(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: stopped: %s\n", error.what());
  }
#ifdef __EMSCRIPTEN__
  // In a web page main returns long after the page started it (the game
  // waits for the browser between frames), when nothing would end the run
  // by itself: it is ended outright, and the page hears of it.
  std::exit(status);
#endif
  return status;
}
