// Sound effects and music through SDL2_mixer, or through the virtual mixer
// when there is no audio device or the run is headless: sounds then count as
// playing for their length on the game's clock, and nothing reaches a device.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "platform/platform_internal.h"

namespace {

constexpr int kMaxSounds = 64;
constexpr int kMaxPlays = 3;         // one sound may sound up to three times at once
constexpr int kMixChannels = 48;
constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 1024;

struct Play {
  int channel = -1;                  // real mixer channel, -1 = none
  long long startMillis = -1;        // virtual mixer: when it started, -1 = not playing
  bool looped = false;
};

struct SoundSlot {
  bool used = false;
  Mix_Chunk* chunk = nullptr;        // real mixer only
  long long lengthMillis = 0;        // length of one play
  int maxPlays = kMaxPlays;
  Play plays[kMaxPlays];
  int nextPlay = 0;
};

SoundSlot sounds[kMaxSounds];

SoundSlot* Sound(SoundHandle handle) {
  if (handle < 0 || handle >= kMaxSounds || !sounds[handle].used) return nullptr;
  return &sounds[handle];
}

bool PlayIsOn(const SoundSlot& sound, const Play& play) {
  if (platform.audioOpen) {
    return play.channel >= 0 && Mix_Playing(play.channel) && Mix_GetChunk(play.channel) == sound.chunk;
  }
  if (play.startMillis < 0) return false;
  return play.looped || NowMillis() - play.startMillis < sound.lengthMillis;
}

void StopPlay(SoundSlot& sound, Play& play) {
  if (platform.audioOpen && PlayIsOn(sound, play)) Mix_HaltChannel(play.channel);
  play = Play{};
}

// Length of a WAV file in milliseconds, from its decoded size.
long long WavLengthMillis(const std::string& path, bool* ok) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  *ok = SDL_LoadWAV(path.c_str(), &wav, &buffer, &bytes) != nullptr;
  if (!*ok) return 0;
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) return 0;
  return static_cast<long long>(bytes / frameBytes) * 1000 / wav.freq;
}

}  // namespace

void StartAudio() {
  platform.audioOpen = false;
  if (platformOptions.headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "morvane: no audio device, the game runs silent\n");
    return;
  }
  if (Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kChunkSize) != 0) {
    std::fprintf(stderr, "morvane: no audio device, the game runs silent: %s\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_AllocateChannels(kMixChannels);
  platform.audioOpen = true;
}

void StopAudio() {
  if (!platform.audioOpen) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  platform.audioOpen = false;
}

void PauseAudio(bool paused) {
  if (!platform.audioOpen) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

SoundHandle LoadSoundFile(const char* path, int maxPlays, int) {
  int slot = -1;
  for (int i = 0; i < kMaxSounds; ++i)
    if (!sounds[i].used) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  std::string resolved = ResolveAssetPath(path);
  long long length = 0;
  Mix_Chunk* chunk = nullptr;
  if (platform.audioOpen) {
    chunk = Mix_LoadWAV(resolved.c_str());
    if (!chunk) return -1;
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    int frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    if (frameBytes > 0 && frequency > 0)
      length = static_cast<long long>(chunk->alen / frameBytes) * 1000 / frequency;
  } else {
    bool ok = false;
    length = WavLengthMillis(resolved, &ok);
    if (!ok) return -1;
  }
  SoundSlot& sound = sounds[slot];
  sound = SoundSlot{};
  sound.used = true;
  sound.chunk = chunk;
  sound.lengthMillis = length;
  sound.maxPlays = maxPlays >= 1 && maxPlays <= kMaxPlays ? maxPlays : kMaxPlays;
  return slot;
}

void FreeSound(SoundHandle handle, int) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  for (Play& play : sound->plays) StopPlay(*sound, play);
  if (sound->chunk) Mix_FreeChunk(sound->chunk);
  *sound = SoundSlot{};
}

void FreeAllSounds(int) {
  for (int i = 0; i < kMaxSounds; ++i) FreeSound(i, 0);
}

void PlaySound(SoundHandle handle, int playType, int) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  // A free play slot, or else the oldest one is cut to make room.
  int index = -1;
  for (int i = 0; i < sound->maxPlays; ++i)
    if (!PlayIsOn(*sound, sound->plays[i])) {
      index = i;
      break;
    }
  if (index < 0) {
    index = sound->nextPlay;
    sound->nextPlay = (sound->nextPlay + 1) % sound->maxPlays;
  }
  Play& play = sound->plays[index];
  StopPlay(*sound, play);
  play.looped = playType == 3;
  play.startMillis = NowMillis();
  if (platform.audioOpen) play.channel = Mix_PlayChannel(-1, sound->chunk, play.looped ? -1 : 0);
}

void StopSound(SoundHandle handle) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  for (Play& play : sound->plays) StopPlay(*sound, play);
}

int IsSoundPlaying(SoundHandle handle) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return 0;
  for (const Play& play : sound->plays)
    if (PlayIsOn(*sound, play)) return 1;
  return 0;
}

// ---- Volumes ----

constexpr int kMusicBaseVolume = MIX_MAX_VOLUME;  // music at 100 %
constexpr int kSoundBaseVolume = MIX_MAX_VOLUME;  // effects at 100 %
int musicVolumeLevel = kMusicBaseVolume;  // mixer levels in force, kept for
int soundVolumeLevel = kSoundBaseVolume;  // whatever starts later

void SetAudioVolumes(int musicPercent, int soundPercent, bool mute) {
  auto level = [mute](int base, int percent) {
    return mute ? 0 : base * std::clamp(percent, 0, 100) / 100;
  };
  musicVolumeLevel = level(kMusicBaseVolume, musicPercent);
  soundVolumeLevel = level(kSoundBaseVolume, soundPercent);
  if (!platform.audioOpen) return;  // the virtual mixer has no levels
  Mix_VolumeMusic(musicVolumeLevel);
  Mix_Volume(-1, soundVolumeLevel);
}
