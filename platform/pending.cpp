// Placeholder bodies until the SDL2 platform lands; the platform owner
// deletes this file.
#include "platform/platform.h"

PlatformOptions platformOptions;
bool PreparePlatformOptions() { return true; }
void SetWindowCaption(const char*) {}
void SetWindowedFlag(int) {}
void SetLogFileEnabled(int) {}
int PlatformStartup() { return 0; }
void SetArchiveUseFlag(int) {}
void SetArchiveExtension(const char*) {}
void SetDrawTarget(int) {}
void SetWaitForVSync(int) {}
void PlatformShutdown() {}
// Serves as both the frame count and the clock, and moves forward only in PumpWindowMessages.
static long long pumps;
static PumpHook pumpHook;
// The hook gets the count before this pump, so 0 the first time. With a frameLimit of 3, three
// calls return 0 and the fourth returns 1; a negative limit never ends the run.
int PumpWindowMessages() {
  if (pumpHook) pumpHook(pumps);
  ++pumps;
  return platformOptions.frameLimit >= 0 && pumps > platformOptions.frameLimit;
}
// Each pump is worth 5 ms, so 200 pumps make a second. A loop that waits on this without pumping
// would never finish.
int NowMillis() { return static_cast<int>(pumps * 5); }
int IsKeyHeld(int) { return 0; }
PadBits ReadPadBits(int) { return 0; }
long long PumpCount() { return pumps; }
void SetPumpHook(PumpHook hook) { pumpHook = hook; }
// Packs as 0xRRGGBB: 255, 128, 0 gives 0xFF8000. Each part must be within 0 to 255, or it spills
// into its neighbours.
uint32_t MakeColor(int r, int g, int b) { return (r << 16) | (g << 8) | b; }
void ClearBackBuffer() {}
void PresentFrame() {}
ImageHandle LoadImageFile(const char*) { return -1; }
// Every handle is set, so callers never read an unset one; LayOutNotices skips negative handles.
void LoadImageStrip(const char*, int count, int, int, int, int, ImageHandle* out) {
  for (int i = 0; i < count; ++i) out[i] = -1;
}
void FreeImage(ImageHandle, int) {}
void FreeAllImages(int) {}
void BlitImage(int, int, ImageHandle, int) {}
void BlitImageMirrored(int, int, ImageHandle, int) {}
void BlitImageScaledRotated(int, int, double, double, ImageHandle, int, int) {}
void BlitImageRegion(int, int, int, int, int, int, ImageHandle, int, int) {}
void DrawBoxShape(int, int, int, int, uint32_t, int) {}
void DrawTextFormatted(int, int, uint32_t, const char*, ...) {}
void SetFontSize(int) {}
void SetFontWeight(int) {}
void SetBlendMode(int, int) {}
void SetBrightness(int, int, int) {}
void DebugPrintf(const char*, ...) {}
void DebugClear() {}
bool GetImageSize(ImageHandle, int*, int*) { return false; }
SoundHandle LoadSoundFile(const char*, int, int) { return -1; }
void FreeSound(SoundHandle, int) {}
void FreeAllSounds(int) {}
void PlaySound(SoundHandle, int, int) {}
void StopSound(SoundHandle) {}
int IsSoundPlaying(SoundHandle) { return 0; }
std::string ResolveAssetPath(const char* path) { return path; }
// The string is static, so the returned reference stays valid after the call. SavePath builds on
// it: "a.dat" becomes "./a.dat".
const std::string& SaveFolder() { static std::string folder = "."; return folder; }
std::string SavePath(const char* fileName) { return SaveFolder() + "/" + fileName; }
uint32_t ReadBackPixel(int, int) { return 0; }
bool WriteBackBufferPng(const char*) { return false; }
