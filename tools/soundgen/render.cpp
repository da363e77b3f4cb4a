// Score rendering: notes into a dry mix and two sends, echo and reverb, then
// the loop fold.
#include "render.h"

#include <algorithm>
#include <cmath>

constexpr double kRingFloor = 1e-4;           // -80 dB: where a loop's ringing is counted as over
constexpr double kLongestDrumSeconds = 1.8;   // the crash
constexpr double kMaxTailSeconds = 60;        // a bound on memory for extreme echo settings
constexpr float kDrumVelocitySpread = 0.08f;  // drum hits vary by up to this share
constexpr float kOneShotTailSeconds = 0.8f;   // a jingle's ring after its last step
constexpr float kSilence = 1e-3f;             // -60 dB under the peak: the ring has died away
constexpr float kTailFadeSeconds = 0.3f;      // a jingle's ring fades out over this
constexpr float kSettleSeconds = 0.01f;       // room for the offset filter to settle at the end
constexpr float kEndFadeSeconds = 0.005f;     // every one-shot ends on a fade to zero, never a cut
constexpr double kDcCornerHz = 15.0;

static int StepSample(const Score& score, int step) {
  double stepSeconds = 60.0 / score.tempo / score.stepsPerBeat;
  double at = step * stepSeconds;
  if (step % 2 == 1) at += score.swing * stepSeconds;
  return static_cast<int>(std::lround(at * kRate));
}

// How long a looping song keeps sounding after its last step: the longest
// release, then the echoes, then the reverb, each down to -80 dB.
static double LoopTailSeconds(const Score& score) {
  double release = kLongestDrumSeconds;
  for (const Instrument& ins : score.instruments) release = std::max(release, static_cast<double>(ins.release));
  double echo = 0;
  if (score.echoSteps > 0 && score.echoFeedback > 0) {
    double repeats = std::ceil(std::log(kRingFloor) / std::log(score.echoFeedback));
    echo = repeats * score.echoSteps * 60.0 / score.tempo / score.stepsPerBeat;
  }
  return std::min(kMaxTailSeconds, release + echo + ReverbRingSeconds(score.reverb, kRingFloor));
}

// The dry mix and the two effect sends, as long as the song and its ring.
struct Mix {
  Buffer dryL, dryR, echoSend, reverbSend;
};

// Renders one event's voice into `voice`; returns where it sits in the
// stereo field.
static float RenderEvent(const Score& score, size_t e, Buffer& voice) {
  const NoteEvent& ev = score.events[e];
  const Instrument& ins = score.instruments[ev.instrument];
  uint32_t seed = MixSeed(static_cast<uint32_t>(e), static_cast<uint32_t>(ev.instrument));
  float pan = ins.pan;
  if (ins.drums) {
    // no two hits quite alike, as a drummer plays them
    uint32_t feel = seed;
    float velocity = ev.velocity * (1.0f + kDrumVelocitySpread * NextNoise(feel));
    RenderDrum(ev.drum, velocity * ins.volume, seed, voice);
    pan = std::clamp(pan + DrumPan(ev.drum), -1.0f, 1.0f);
  } else {
    int start = StepSample(score, ev.step);
    int end = StepSample(score, ev.step + ev.lengthSteps);
    int gate = std::max(1, static_cast<int>((end - start) * ins.gate));
    RenderNote(ins, ev.freq, ev.velocity, gate, seed, voice);
  }
  return pan;
}

// Adds a voice from sample `start` into the dry mix, panned at equal power,
// and into the sends at the instrument's levels.
static void AddVoice(const Buffer& voice, const Instrument& ins, float pan, int start, Mix& mix) {
  double angle = (pan + 1.0) * 0.25 * kPi;
  float gainL = static_cast<float>(std::cos(angle)), gainR = static_cast<float>(std::sin(angle));
  int count = std::min(static_cast<int>(voice.size()), static_cast<int>(mix.dryL.size()) - start);
  for (int i = 0; i < count; ++i) {
    float s = voice[i];
    mix.dryL[start + i] += s * gainL;
    mix.dryR[start + i] += s * gainR;
    mix.echoSend[start + i] += s * ins.echo;
    mix.reverbSend[start + i] += s * ins.reverb;
  }
}

static void ApplySends(const Score& score, Mix& mix) {
  EchoSettings echo;
  echo.delaySamples = score.echoSteps > 0 ? StepSample(score, score.echoSteps * 2) / 2 : 0;
  echo.feedback = score.echoFeedback;
  echo.tone = score.echoTone;
  ApplyEcho(mix.echoSend, echo, mix.dryL, mix.dryR);
  ApplyReverb(mix.reverbSend, score.reverb, mix.dryL, mix.dryR);
}

// A looping song is one pass long: what rings past its end is added onto
// its start.
static void FoldLoop(const Mix& mix, int songSamples, Buffer& left, Buffer& right) {
  int total = static_cast<int>(mix.dryL.size());
  left.assign(mix.dryL.begin(), mix.dryL.begin() + songSamples);
  right.assign(mix.dryR.begin(), mix.dryR.begin() + songSamples);
  // a tail longer than the song wraps round more than once
  for (int i = songSamples; i < total; ++i) {
    left[(i - songSamples) % songSamples] += mix.dryL[i];
    right[(i - songSamples) % songSamples] += mix.dryR[i];
  }
  RemoveDc(left, true);
  RemoveDc(right, true);
}

// A one-shot keeps its ringing, up to where it falls silent, and fades out.
static void EndOneShot(const Mix& mix, Buffer& left, Buffer& right) {
  int total = static_cast<int>(mix.dryL.size());
  float peak = 0;
  for (int i = 0; i < total; ++i) peak = std::max({peak, std::fabs(mix.dryL[i]), std::fabs(mix.dryR[i])});
  float silence = peak * kSilence;
  int end = total;
  while (end > 1 && std::fabs(mix.dryL[end - 1]) <= silence && std::fabs(mix.dryR[end - 1]) <= silence) --end;
  left.assign(mix.dryL.begin(), mix.dryL.begin() + end);
  right.assign(mix.dryR.begin(), mix.dryR.begin() + end);
  int fade = std::min(end, static_cast<int>(kTailFadeSeconds * kRate));
  for (int i = 0; i < fade; ++i) {
    float g = static_cast<float>(i) / fade;
    left[end - 1 - i] *= g;
    right[end - 1 - i] *= g;
  }
  EndCleanly(left);
  EndCleanly(right);
}

void RenderScore(const Score& score, Buffer& left, Buffer& right, int solo) {
  int songSamples = StepSample(score, score.totalSteps);
  double tailSeconds = score.loop ? LoopTailSeconds(score) : kOneShotTailSeconds;
  int total = songSamples + static_cast<int>(tailSeconds * kRate);
  Mix mix{Buffer(total, 0.0f), Buffer(total, 0.0f), Buffer(total, 0.0f), Buffer(total, 0.0f)};

  Buffer voice;
  for (size_t e = 0; e < score.events.size(); ++e) {
    const NoteEvent& ev = score.events[e];
    if (solo >= 0 && ev.instrument != solo) continue;
    float pan = RenderEvent(score, e, voice);
    AddVoice(voice, score.instruments[ev.instrument], pan, StepSample(score, ev.step), mix);
  }
  ApplySends(score, mix);
  if (score.loop) {
    FoldLoop(mix, songSamples, left, right);
  } else {
    EndOneShot(mix, left, right);
  }
}

void EndCleanly(Buffer& samples) {
  samples.resize(samples.size() + static_cast<size_t>(kSettleSeconds * kRate), 0.0f);
  RemoveDc(samples, false);
  int fade = std::min(static_cast<int>(samples.size()), static_cast<int>(kEndFadeSeconds * kRate));
  for (int i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void RemoveDc(Buffer& samples, bool looped) {
  if (samples.empty()) return;
  float r = static_cast<float>(1.0 - kTwoPi * kDcCornerHz / kRate);
  float x1 = 0, y1 = 0;
  if (looped) {
    // one silent pass to settle the filter on the loop's own history
    for (float x : samples) {
      y1 = x - x1 + r * y1;
      x1 = x;
    }
  }
  for (float& x : samples) {
    float y = x - x1 + r * y1;
    x1 = x;
    y1 = y;
    x = y;
  }
}

void NormalizePeak(Buffer& left, Buffer* right, float peakDb) {
  float peak = 0;
  for (float s : left) peak = std::max(peak, std::fabs(s));
  if (right) {
    for (float s : *right) peak = std::max(peak, std::fabs(s));
  }
  if (peak <= 0) return;
  float gain = DbToGain(peakDb) / peak;
  for (float& s : left) s *= gain;
  if (right) {
    for (float& s : *right) s *= gain;
  }
}
