// Sound effects and music through SDL2_mixer, or through the virtual mixer
// when there is no audio device or the run is headless: sounds then count as
// playing for their length on the game's clock, and nothing reaches a device.
//
// The real mixer streams the music (SDL_mixer's music stream: a chunk is
// decoded at a time, never the whole track), one track at a time; a track
// that stops fades out over a quarter of a second, and one asked to start
// meanwhile starts when the fade has ended.
//
// The real mixer sets the balance of music and effects (each sound file is
// rendered at its own full level; the mix volumes below place them against
// each other) and ends in a soft limiter, so several loud effects at once
// bend under full scale instead of clipping.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os.h"
#include "platform/platform_internal.h"

namespace {

constexpr int kMaxSounds = 64;
constexpr int kMaxPlays = 3;         // one sound may sound up to three times at once
constexpr int kMixChannels = 48;
constexpr int kSampleRate = 44100;
constexpr int kChunkSize = 1024;
constexpr int kMusicFadeMillis = 250;
constexpr int kMusicLogChannel = -1;  // the music stream has no mixer channel

struct Play {
  int channel = -1;                  // real mixer channel, -1 = none
  long long startMillis = -1;        // virtual mixer: when it started, -1 = not playing
  bool looped = false;
};

struct SoundSlot {
  bool used = false;
  bool music = false;                // a file of bgm/: played at the music level
  char name[32] = {};                // file name, for the sound log
  Mix_Chunk* chunk = nullptr;        // real mixer only: an effect, decoded whole
  Mix_Music* stream = nullptr;       // real mixer only: music, streamed from its file
  // In a web page: the track's file on its way from the page's server, and
  // whether it was asked to play meanwhile (it starts when it arrives).
  std::string arriving;
  bool wanted = false;
  bool wantedLooped = false;
  long long lengthMillis = 0;        // length of one play
  int maxPlays = kMaxPlays;
  Play plays[kMaxPlays];
  int nextPlay = 0;
};

SoundSlot sounds[kMaxSounds];

// The real mixer's music stream: the slot playing, the stream fading out
// (freed once faded when its slot has gone meanwhile) and the slot waiting
// for the fade to end.
struct MusicPlayer {
  int playing = -1;
  Mix_Music* fading = nullptr;
  char fadingName[32] = {};
  bool freeWhenFaded = false;
  int waiting = -1;
  bool waitingLooped = false;
};
MusicPlayer music;

// Volume settings, kept so that sounds loaded later get them too.
int musicPercent = 100;
int soundPercent = 100;
bool muted = false;

// Sample frames the real mixer has produced so far (written by the audio thread).
std::atomic<long long> mixedFrames{0};
float limiterGain = 1.0f;
int outputChannels = 2;              // samples in one frame of the device's output
// MORVANE_SOUND_LOG names a file that gets one line per sound started or
// stopped: the frame, the output's sample frame, the event, the file and the
// mixer channel, so that a recording of the output can be read against it.
std::FILE* soundLog = nullptr;

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

int ScaledVolume(int base, int percent) { return base * std::clamp(percent, 0, 100) / 100; }

void ApplyMusicVolume() {
  Mix_VolumeMusic(muted ? 0 : ScaledVolume(kMusicBaseVolume, musicPercent));
}

void ApplyChunkVolume(const SoundSlot& sound) {
  if (!sound.chunk) return;
  Mix_VolumeChunk(sound.chunk, sound.music ? ScaledVolume(kMusicBaseVolume, musicPercent)
                                           : ScaledVolume(kSoundBaseVolume, soundPercent));
}

// Where the output stands: the real mixer's sample frames, or the virtual
// mixer's clock in sample frames.
long long OutputFrame() {
  return platform.audioOpen ? mixedFrames.load() : static_cast<long long>(NowMillis()) * kSampleRate / 1000;
}

void LogSound(const SoundSlot& sound, const char* event, int channel) {
  if (!soundLog) return;
  std::fprintf(soundLog, "%lld %lld %s %s %d\n", PumpCount(), OutputFrame(), event, sound.name, channel);
}

int SlotIndex(const SoundSlot& sound) { return static_cast<int>(&sound - sounds); }

void StartMusic(SoundSlot& sound, bool looped) {
  if (music.fading) {
    music.waiting = SlotIndex(sound);
    music.waitingLooped = looped;
    return;
  }
  if (Mix_PlayMusic(sound.stream, looped ? -1 : 1) != 0) {
    ReportAssetProblem(sound.name, std::string("not played (") + Mix_GetError() + ")");
    return;
  }
  music.playing = SlotIndex(sound);
  LogSound(sound, "play", kMusicLogChannel);
}

// The playing track fades out; freeStream: its slot is going, so the stream
// is freed once it is silent.
void FadeOutMusic(SoundSlot& sound, bool freeStream) {
  music.playing = -1;
  if (!Mix_PlayingMusic() || Mix_FadeOutMusic(kMusicFadeMillis) == 0) {
    Mix_HaltMusic();
    LogSound(sound, "stop", kMusicLogChannel);
    if (freeStream) Mix_FreeMusic(sound.stream);
    return;
  }
  LogSound(sound, "fade", kMusicLogChannel);
  music.fading = sound.stream;
  std::snprintf(music.fadingName, sizeof music.fadingName, "%s", sound.name);
  music.freeWhenFaded = freeStream;
}

bool MusicIsOn(const SoundSlot& sound) {
  int index = SlotIndex(sound);
  return (music.playing == index && Mix_PlayingMusic()) || music.waiting == index;
}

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
  if (PlayIsOn(sound, play)) {
    if (platform.audioOpen) Mix_HaltChannel(play.channel);
    LogSound(sound, "stop", play.channel);
  }
  play = Play{};
}

bool EndsWith(const std::string& text, const char* tail) {
  size_t length = std::strlen(tail);
  return text.size() >= length && text.compare(text.size() - length, length, tail) == 0;
}

// A sound's file: NAME.wav, or else NAME.ogg when only that is there (the
// music ships as Ogg Vorbis; a WAV a player puts beside it is played instead).
std::string ResolveSoundPath(const char* path) {
  std::string resolved = ResolveAssetPath(path);
  std::error_code error;
  if (!EndsWith(path, ".wav") || std::filesystem::exists(OsPath(resolved), error)) return resolved;
  std::string ogg = std::string(path, std::strlen(path) - 4) + ".ogg";
  std::string twin = ResolveAssetPath(ogg.c_str());
#ifdef __EMSCRIPTEN__
  // The page's music is not in its data: each track is beside the page,
  // fetched when it is first loaded (LoadSoundFile).
  if (std::strncmp(path, "bgm", 3) == 0) return twin;
#endif
  return std::filesystem::exists(OsPath(twin), error) ? twin : resolved;
}

#ifdef __EMSCRIPTEN__
// A track fetched for the page: its slot gets the stream, and the track
// starts if it was asked to play meanwhile.
void MusicArrived(const char* path, bool fetched) {
  for (SoundSlot& sound : sounds) {
    if (!sound.used || sound.arriving != path) continue;
    sound.arriving.clear();
    SDL_RWops* file = fetched ? OpenAssetStream(path, kLargestMusicFile) : nullptr;
    sound.stream = file ? Mix_LoadMUS_RW(file, 1) : nullptr;
    if (!sound.stream) {
      ReportAssetProblem(path, fetched ? std::string("not loaded (") + Mix_GetError() + ")"
                                       : std::string("not loaded (the page's server did not give it)"));
    } else if (sound.wanted) {
      StartMusic(sound, sound.wantedLooped);
    }
    sound.wanted = false;
    return;
  }
}

// Starts the fetch of a track not in the page's files yet; true when it is
// on its way.
bool FetchMusic(const std::string& path, std::string* arriving) {
  std::error_code error;
  if (std::filesystem::exists(OsPath(path), error)) return false;
  size_t bgm = path.rfind("bgm/");
  if (bgm == std::string::npos) return false;
  *arriving = path;
  WebFetchFile(path.substr(bgm), path, MusicArrived);
  return true;
}
#endif

// Length of a WAV file in milliseconds, from its decoded size.
long long WavLengthMillis(const std::string& path, bool* ok) {
  if (EndsWith(path, ".ogg")) {
    // Music, played looped, counts as playing until it is stopped; its
    // length matters to nothing when no device plays it.
    *ok = true;
    return 0;
  }
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 bytes = 0;
  SDL_RWops* file = OpenAssetStream(path, kLargestSoundFile);
  *ok = file && SDL_LoadWAV_RW(file, 1, &wav, &buffer, &bytes) != nullptr;
  if (!*ok) {
    if (file) ReportAssetProblem(path, std::string("not loaded (") + SDL_GetError() + ")");
    return 0;
  }
  SDL_FreeWAV(buffer);
  int frameBytes = SDL_AUDIO_BITSIZE(wav.format) / 8 * wav.channels;
  if (frameBytes <= 0 || wav.freq <= 0) return 0;
  return static_cast<long long>(bytes / frameBytes) * 1000 / wav.freq;
}

}  // namespace

// A peak limiter linked across the channels of a frame, with instant attack
// and a soft knee.
void LimitOutput(void*, Uint8* stream, int bytes) {
  static const float knee = DbToGain(kLimiterKneeDb);
  static const float ceiling = DbToGain(kLimiterCeilingDb);
  static const float release = 1.0f - std::exp(-1.0f / (kLimiterReleaseSeconds * kSampleRate));
  Sint16* samples = reinterpret_cast<Sint16*>(stream);
  int frames = bytes / (outputChannels * static_cast<int>(sizeof(Sint16)));
  for (int i = 0; i < frames; ++i) {
    Sint16* frame = samples + i * outputChannels;
    float peak = 0;
    for (int c = 0; c < outputChannels; ++c) peak = std::max(peak, std::fabs(frame[c] / 32768.0f));
    float wanted = 1.0f;
    if (peak > knee) {
      float over = (peak - knee) / (ceiling - knee);
      wanted = (knee + (ceiling - knee) * std::tanh(over)) / peak;
    }
    limiterGain += (1.0f - limiterGain) * release;
    limiterGain = std::min(limiterGain, wanted);
    for (int c = 0; c < outputChannels; ++c) frame[c] = static_cast<Sint16>(std::lrint(frame[c] * limiterGain));
  }
  mixedFrames += frames;
}

void ResetOutputLimiter(int channels) {
  limiterGain = 1.0f;
  mixedFrames = 0;
  outputChannels = std::max(1, channels);
}

void ServiceMusic() {
  if (!platform.audioOpen || !music.fading || Mix_PlayingMusic()) return;
  if (soundLog)
    std::fprintf(soundLog, "%lld %lld stop %s %d\n", PumpCount(), OutputFrame(), music.fadingName,
                 kMusicLogChannel);
  if (music.freeWhenFaded) Mix_FreeMusic(music.fading);
  music.fading = nullptr;
  music.freeWhenFaded = false;
  int waiting = music.waiting;
  music.waiting = -1;
  if (waiting >= 0 && sounds[waiting].stream) StartMusic(sounds[waiting], music.waitingLooped);
}

void StartAudio() {
  platform.audioOpen = false;
  // A WAV file cut short is damaged, not a shorter sound: refused, so that
  // it is named.
  SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
  if (const char* log = std::getenv("MORVANE_SOUND_LOG")) {
    soundLog = std::fopen(log, "w");
    if (!soundLog) std::fprintf(stderr, "morvane: cannot write the sound log %s\n", log);
  }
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
  int frequency = 0, channels = 2;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  ResetOutputLimiter(channels);
  Mix_SetPostMix(LimitOutput, nullptr);
  platform.audioOpen = true;
  // MORVANE_VOLUMES="MUSIC,SOUND[,mute]" sets the volumes for one run (tests).
  if (const char* volumes = std::getenv("MORVANE_VOLUMES")) {
    int music = 100, sound = 100;
    char mute[8] = {};
    if (std::sscanf(volumes, "%d,%d,%7s", &music, &sound, mute) >= 2) {
      musicPercent = music;
      soundPercent = sound;
      muted = std::strcmp(mute, "mute") == 0;
    }
  }
  SetAudioVolumes(musicPercent, soundPercent, muted);
}

void StopAudio() {
  if (soundLog) std::fclose(soundLog);
  soundLog = nullptr;
  if (!platform.audioOpen) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  ServiceMusic();
  Mix_SetPostMix(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  platform.audioOpen = false;
}

void PauseAudio(bool paused) {
  if (!platform.audioOpen) return;
  if (soundLog) std::fprintf(soundLog, "%lld %lld %s - -1\n", PumpCount(), mixedFrames.load(),
                            paused ? "pause" : "resume");
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

// The plays of every sound slot and its next play index, byte for byte: the
// whole state of the virtual mixer a snapshot needs (headless runs only).
std::string SaveMixerPlays() {
  std::string bytes;
  for (const SoundSlot& sound : sounds) {
    bytes.append(reinterpret_cast<const char*>(sound.plays), sizeof sound.plays);
    bytes.append(reinterpret_cast<const char*>(&sound.nextPlay), sizeof sound.nextPlay);
  }
  return bytes;
}

void RestoreMixerPlays(const std::string& bytes) {
  constexpr size_t kSlotBytes = sizeof(SoundSlot::plays) + sizeof(int);
  if (bytes.size() != kSlotBytes * kMaxSounds) return;
  const char* in = bytes.data();
  for (SoundSlot& sound : sounds) {
    std::memcpy(sound.plays, in, sizeof sound.plays);
    std::memcpy(&sound.nextPlay, in + sizeof sound.plays, sizeof sound.nextPlay);
    in += kSlotBytes;
  }
}

SoundHandle LoadSoundFile(const char* path, int maxPlays, int) {
  int slot = -1;
  for (int i = 0; i < kMaxSounds; ++i)
    if (!sounds[i].used) {
      slot = i;
      break;
    }
  if (slot < 0) return -1;
  std::string resolved = ResolveSoundPath(path);
  long long length = 0;
  Mix_Chunk* chunk = nullptr;
  Mix_Music* stream = nullptr;
  const bool isMusic = std::strncmp(path, "bgm", 3) == 0;
  std::string arriving;
#ifdef __EMSCRIPTEN__
  if (platform.audioOpen && isMusic && FetchMusic(resolved, &arriving)) {
    // (the stream comes with the file: MusicArrived)
  } else
#endif
  if (platform.audioOpen && isMusic) {
    SDL_RWops* file = OpenAssetStream(resolved, kLargestMusicFile);
    if (!file) return -1;
    stream = Mix_LoadMUS_RW(file, 1);
    if (!stream) {
      ReportAssetProblem(resolved, std::string("not loaded (") + Mix_GetError() + ")");
      return -1;
    }
  } else if (platform.audioOpen) {
    SDL_RWops* file = OpenAssetStream(resolved, kLargestSoundFile);
    if (!file) return -1;
    chunk = Mix_LoadWAV_RW(file, 1);
    if (!chunk) {
      ReportAssetProblem(resolved, std::string("not loaded (") + Mix_GetError() + ")");
      return -1;
    }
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
  sound.stream = stream;
  sound.arriving = arriving;
  sound.music = isMusic;
  const char* base = std::max(std::strrchr(path, '\\'), std::strrchr(path, '/'));
  std::snprintf(sound.name, sizeof sound.name, "%s", base ? base + 1 : path);
  ApplyChunkVolume(sound);
  sound.lengthMillis = length;
  sound.maxPlays = maxPlays >= 1 && maxPlays <= kMaxPlays ? maxPlays : kMaxPlays;
  return slot;
}

void FreeSound(SoundHandle handle, int) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  for (Play& play : sound->plays) StopPlay(*sound, play);
  if (sound->chunk) Mix_FreeChunk(sound->chunk);
  if (sound->stream) {
    if (music.waiting == handle) music.waiting = -1;
    if (music.playing == handle)
      FadeOutMusic(*sound, true);
    else if (music.fading == sound->stream)
      music.freeWhenFaded = true;
    else
      Mix_FreeMusic(sound->stream);
  }
  *sound = SoundSlot{};
}

void FreeAllSounds(int) {
  for (int i = 0; i < kMaxSounds; ++i) FreeSound(i, 0);
}

void PlaySound(SoundHandle handle, int playType, int) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  if (!sound->arriving.empty()) {
    sound->wanted = true;
    sound->wantedLooped = playType == PlayLooped;
    return;
  }
  if (sound->stream) {
    if (music.playing >= 0 && music.playing != handle) FadeOutMusic(sounds[music.playing], false);
    if (music.playing == handle) {  // from its start again
      Mix_HaltMusic();
      LogSound(*sound, "stop", kMusicLogChannel);
      music.playing = -1;
    }
    StartMusic(*sound, playType == PlayLooped);
    return;
  }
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
  play.looped = playType == PlayLooped;
  play.startMillis = NowMillis();
  if (platform.audioOpen) play.channel = Mix_PlayChannel(-1, sound->chunk, play.looped ? -1 : 0);
  if (!platform.audioOpen || play.channel >= 0) LogSound(*sound, "play", play.channel);
}

void StopSound(SoundHandle handle) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return;
  sound->wanted = false;
  if (sound->stream) {
    if (music.waiting == handle) music.waiting = -1;
    if (music.playing == handle) FadeOutMusic(*sound, false);
    return;
  }
  for (Play& play : sound->plays) StopPlay(*sound, play);
}

int IsSoundPlaying(SoundHandle handle) {
  SoundSlot* sound = Sound(handle);
  if (!sound) return 0;
  if (!sound->arriving.empty()) return sound->wanted ? 1 : 0;
  if (sound->stream) return MusicIsOn(*sound) ? 1 : 0;
  for (const Play& play : sound->plays)
    if (PlayIsOn(*sound, play)) return 1;
  return 0;
}

void ReadMixerVolumes(int* music, int* sound, bool* mute) {
  *music = musicPercent;
  *sound = soundPercent;
  *mute = muted;
}

void SetAudioVolumes(int musicPercentValue, int soundPercentValue, bool mute) {
  musicPercent = std::clamp(musicPercentValue, 0, 100);
  soundPercent = std::clamp(soundPercentValue, 0, 100);
  muted = mute;
  if (!platform.audioOpen) return;
  for (const SoundSlot& sound : sounds)
    if (sound.used) ApplyChunkVolume(sound);
  ApplyMusicVolume();
  Mix_Volume(-1, muted ? 0 : MIX_MAX_VOLUME);
}
