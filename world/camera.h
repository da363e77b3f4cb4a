// The camera and the background layers.
#pragma once

extern float cameraX;  // world x of the screen's left edge

void DrawBackgroundLayers(float camera);
void DrawWaterOverlay();
bool IsWaterRoom(int room);
