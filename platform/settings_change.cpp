// Settings the player changes in the game take effect at once.
#include "platform/platform_internal.h"
#include "platform/settings.h"

void ChangeSettings(const Settings& wanted) {
  Settings& now = activeSettings;
  bool volumes = false;
  if (wanted.musicVolume != now.musicVolume) {
    now.musicVolume = savedSettings.musicVolume = wanted.musicVolume;
    volumes = true;
  }
  if (wanted.soundVolume != now.soundVolume) {
    now.soundVolume = savedSettings.soundVolume = wanted.soundVolume;
    volumes = true;
  }
  if (volumes) SetAudioVolumes(now.musicVolume, now.soundVolume, now.mute);
  if (wanted.windowScale != now.windowScale) {
    now.windowScale = savedSettings.windowScale = wanted.windowScale;
    ApplyWindowScale();
  }
  // The touch controls read their look from the settings at every showing.
  now.touchSize = savedSettings.touchSize = wanted.touchSize;
  now.touchOpacity = savedSettings.touchOpacity = wanted.touchOpacity;
  now.touchStick = savedSettings.touchStick = wanted.touchStick;
  now.touchLeftHanded = savedSettings.touchLeftHanded = wanted.touchLeftHanded;
  // Choices the game reads where it needs them (the pace: the caller sets it).
  if (wanted.pauseWhenUnfocused != now.pauseWhenUnfocused)
    now.pauseWhenUnfocused = savedSettings.pauseWhenUnfocused = wanted.pauseWhenUnfocused;
  if (wanted.gameSpeed != now.gameSpeed) now.gameSpeed = savedSettings.gameSpeed = wanted.gameSpeed;
  if (wanted.continueFromThisRoom != now.continueFromThisRoom)
    now.continueFromThisRoom = savedSettings.continueFromThisRoom = wanted.continueFromThisRoom;
  if (wanted.fullScreen != now.fullScreen) {
    now.fullScreen = savedSettings.fullScreen = wanted.fullScreen;
    ApplyFullScreen(now.fullScreen);
  }
  // Read where they are used: the key configuration's texts, the hints.
  if (wanted.language != now.language) now.language = savedSettings.language = wanted.language;
  if (wanted.hints != now.hints) now.hints = savedSettings.hints = wanted.hints;
}
