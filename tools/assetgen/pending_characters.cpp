// Placeholder until the character pictures land; their owner deletes this file.
#include "assetgen.h"

void WriteCharacterPictures(const AssetContext&) {}
