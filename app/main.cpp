#include "app/game.h"
#include "platform/os.h"

int main(int argc, char** argv) {
  OsStartProcess(&argc, &argv);
  return ProgramEntry(argc, argv);
}
