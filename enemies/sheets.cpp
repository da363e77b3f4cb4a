// The enemy sheets of an area: every block the kinds table names is released,
// then the area's files are cut into the blocks its list names.
#include <string>

#include "enemies/kinds.h"
#include "enemies/room_content.h"

static void ReleaseBlock(const SheetBlock& block) {
  // The arrow signs and spike blocks are loaded once, at start-up.
  if (block.handles == nullptr || block.common) return;
  for (int i = 0; i < block.slots * block.cells; ++i) {
    FreeImage(block.handles[i], 0);
    // Forgotten, so that an empty slot never draws a picture that later
    // reused its number.
    block.handles[i] = -1;
  }
}

// Before the first area no sheet holds a picture: marked empty, so that the
// first release frees nothing (the arrays start zeroed, and 0 is the handle
// of the first picture loaded, which no sheet owns).
void ForgetEnemySheets() {
  for (const EnemyKindRow& row : kEnemyKinds) {
    for (const SheetBlock* block : {&row.sheet, &row.largeSheet}) {
      if (block->handles == nullptr || block->common) continue;
      for (int i = 0; i < block->slots * block->cells; ++i) block->handles[i] = -1;
    }
  }
}

void LoadEnemySheets(int area) {
  for (const EnemyKindRow& row : kEnemyKinds) {
    ReleaseBlock(row.sheet);
    ReleaseBlock(row.largeSheet);  // a second time is harmless: a block some kinds share
  }
  for (int i = 0; i < kAreaSheetsLength; ++i) {
    const AreaSheets& sheets = kAreaSheets[i];
    if (sheets.area != area) continue;
    const SheetBlock& block = SheetOf(sheets.kind, sheets.large);
    for (int v = 0; v < block.slots; ++v) {
      if (sheets.stems[v] == nullptr) continue;
      std::string path = std::string("bmap\\") + sheets.stems[v] + ".bmp";
      LoadImageStrip(path.c_str(), block.cells, block.across, block.down, block.cellSize,
                     block.cellSize, block.handles + v * block.cells);
    }
  }
}
