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
  // In a web page a game's run ends in its frame function (platform/web.cpp);
  // main returns only when none started (a wrong argument, a saves transfer
  // of the command line): that run is ended outright, and the page hears of it.
  std::exit(status);
#endif
  return status;
}
