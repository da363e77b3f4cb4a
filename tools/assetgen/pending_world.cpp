// Placeholder until the world pictures land; their owner deletes this file.
#include "assetgen.h"

void WriteWorldPictures(const AssetContext&) {}
