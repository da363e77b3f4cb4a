#include <cstdio>
#include <exception>

#include "app/game.h"
#include "platform/os.h"

// The game throws nothing itself; what the standard library may throw (no
// memory left) ends the run with a line instead of an abort.
int main(int argc, char** argv) {
  OsStartProcess(&argc, &argv);
  try {
    return ProgramEntry(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "morvane: stopped: %s\n", error.what());
    return 1;
  }
}
