#include "world_common.h"

void WriteTitlePictures(const AssetContext&) {}
void WriteBackgroundPictures(const AssetContext&) {}
void WritePanelPictures(const AssetContext&) {}
