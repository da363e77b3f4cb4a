#include "world_common.h"
void WriteItemPictures(const AssetContext&) {}
void WriteEffectPictures(const AssetContext&) {}
void WriteTitlePictures(const AssetContext&) {}
void WriteBackgroundPictures(const AssetContext&) {}
void WritePanelPictures(const AssetContext&) {}
