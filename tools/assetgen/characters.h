// The character pictures, one writer per creature.
#pragma once

#include "assetgen.h"

// Each creature's file registers its writer with a CharacterSheetWriter at
// file scope, so a new creature's pictures are one new file; the writers run
// in the order of their names.
using CharacterWriter = void (*)(const AssetContext& context);
struct CharacterSheetWriter {
  CharacterSheetWriter(const char* name, CharacterWriter write);
};

