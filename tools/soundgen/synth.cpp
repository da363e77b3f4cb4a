// Oscillators, filter, note and drum voices, echo and reverb.
#include "synth.h"

#include <algorithm>
#include <cmath>

// ---- Voice shaping ----
constexpr float kReleaseTaper = 0.2f;   // last share of a release that fades linearly to zero
constexpr int kFilterUpdateSamples = 8; // a moving cutoff is recomputed this often
constexpr float kDrumTaperSeconds = 0.005f;
constexpr double kVibratoSwellSeconds = 0.25;   // a vibrato reaches its depth this long after its delay
constexpr double kSecondOscillatorPhase = 0.31; // the second of a detuned pair starts out of step with the first
constexpr float kOpenCutoffHz = 19000;          // a cutoff from here up leaves the note unfiltered
constexpr uint32_t kNoteNoiseSalt = 0xA5A5u;    // mixed into a note's seed for its noise wave

// ---- Reverb (a Schroeder-Moorer network of damped combs and all-passes) ----
constexpr int kCombTuning[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllpassTuning[4] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;
constexpr float kReverbInputGain = 0.015f;
constexpr float kReverbOutputGain = 3.0f;
constexpr float kAllpassFeedback = 0.5f;

float DbToGain(float db) { return std::pow(10.0f, db / 20.0f); }

uint32_t MixSeed(uint32_t a, uint32_t b) {
  uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  return h ? h : 1u;
}

float NextNoise(uint32_t& state) {
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<float>(static_cast<int32_t>(state)) * (1.0f / 2147483648.0f);
}

// Smooths the jump of a saw or pulse edge so the top of the spectrum does
// not fold back as audible whistles.
static double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float OscSample(Wave wave, double phase, double inc, float duty) {
  switch (wave) {
    case Wave::Sine:
    case Wave::Fm:
      return static_cast<float>(std::sin(kTwoPi * phase));
    case Wave::Triangle:
      return static_cast<float>(phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase);
    case Wave::Saw:
      return static_cast<float>(2.0 * phase - 1.0 - PolyBlep(phase, inc));
    case Wave::Pulse: {
      double v = phase < duty ? 1.0 : -1.0;
      v += PolyBlep(phase, inc);
      double shifted = phase + 1.0 - duty;
      if (shifted >= 1.0) shifted -= 1.0;
      v -= PolyBlep(shifted, inc);
      return static_cast<float>(v - (2.0 * duty - 1.0));  // centred on zero at any width
    }
    case Wave::Noise:
      return 0.0f;  // noise is drawn by the caller from its own generator
  }
  return 0.0f;
}

void SvfSet(Svf& f, float cutoffHz, float q) {
  float fc = std::clamp(cutoffHz, 20.0f, 0.45f * kRate);
  float g = static_cast<float>(std::tan(kPi * fc / kRate));
  f.k = 1.0f / std::max(q, 0.1f);
  f.a1 = 1.0f / (1.0f + g * (g + f.k));
  f.a2 = g * f.a1;
  f.a3 = g * f.a2;
}

void SvfRun(Svf& f, float in, float& low, float& band, float& high) {
  float v3 = in - f.ic2;
  float v1 = f.a1 * f.ic1 + f.a2 * v3;
  float v2 = f.ic2 + f.a2 * f.ic1 + f.a3 * v3;
  f.ic1 = 2.0f * v1 - f.ic1;
  f.ic2 = 2.0f * v2 - f.ic2;
  low = v2;
  band = v1;
  high = in - f.k * v1 - v2;
}

static double Wrap(double phase) { return phase - std::floor(phase); }

// Pitch with a vibrato that swells in after its delay.
static double VibratoFrequency(const Instrument& ins, double freq, double t) {
  double f = freq;
  if (ins.vibDepth > 0 && t > ins.vibDelay) {
    double swell = std::min(1.0, (t - ins.vibDelay) / kVibratoSwellSeconds);
    f *= std::exp2(ins.vibDepth / 1200.0 * swell * std::sin(kTwoPi * ins.vibRate * t));
  }
  return f;
}

// The running state of a note's oscillators.
struct NoteOscillators {
  double phaseA = 0, phaseB = kSecondOscillatorPhase, phaseSub = 0, phaseMod = 0;
  double detuneRatio = 1;
  uint32_t noise = 0;
  float fmStep = 1, fmFade = 1;  // the Fm wave's index fades, one multiply a sample
};

// One sample of the instrument's wave (and its sub octave) at the step inc.
static float OscillatorSample(const Instrument& ins, NoteOscillators& osc, double inc) {
  bool twoOscillators = ins.detune > 0 && ins.wave != Wave::Fm && ins.wave != Wave::Noise;
  double incA = twoOscillators ? inc / osc.detuneRatio : inc;
  float s;
  if (ins.wave == Wave::Noise) {
    s = NextNoise(osc.noise);
  } else if (ins.wave == Wave::Fm) {
    float index = ins.fmIndex * osc.fmFade;
    osc.fmFade *= osc.fmStep;
    s = static_cast<float>(std::sin(kTwoPi * osc.phaseA + index * std::sin(kTwoPi * osc.phaseMod)));
    osc.phaseMod = Wrap(osc.phaseMod + inc * ins.fmRatio);
  } else if (twoOscillators) {
    // two oscillators a few cents apart beat slowly against each other
    s = 0.5f * (OscSample(ins.wave, osc.phaseA, incA, ins.duty) +
                OscSample(ins.wave, osc.phaseB, inc * osc.detuneRatio, ins.duty));
    osc.phaseB = Wrap(osc.phaseB + inc * osc.detuneRatio);
  } else {
    s = OscSample(ins.wave, osc.phaseA, inc, ins.duty);
  }
  osc.phaseA = Wrap(osc.phaseA + incA);
  if (ins.sub > 0) {
    s += ins.sub * static_cast<float>(std::sin(kTwoPi * osc.phaseSub));
    osc.phaseSub = Wrap(osc.phaseSub + inc * 0.5);
  }
  return s;
}

// The low-pass, its cutoff following the key and the filter envelope.
static float FilterSample(const Instrument& ins, Svf& filter, double freq, double t, int i, float s) {
  if (i % kFilterUpdateSamples == 0) {
    float cutoff = ins.cutoff + ins.keytrack * static_cast<float>(freq) +
                   ins.filterEnv * static_cast<float>(std::exp(-t / std::max(0.001f, ins.filterDecay)));
    SvfSet(filter, cutoff, ins.resonance);
  }
  float low, band, high;
  SvfRun(filter, s, low, band, high);
  return low;
}

// The lengths and fades of a note's envelope; the fades are exponentials
// kept as running products, one multiply a sample.
struct NoteEnvelope {
  int gateSamples = 0, releaseSamples = 0, attackSamples = 0, taperStart = 0;
  float decayStep = 1, releaseStep = 1;
  float decayFade = 1, releaseFade = 1;
  float gateLevel = 0;  // where the gate left the level, for the release
};

// Attack, decay to sustain, then release from wherever the gate left it.
static float EnvelopeLevel(const Instrument& ins, NoteEnvelope& env, int i) {
  float level;
  if (i < env.gateSamples) {
    if (i < env.attackSamples) {
      level = static_cast<float>(i) / env.attackSamples;
    } else {
      level = ins.sustain + (1.0f - ins.sustain) * env.decayFade;
      env.decayFade *= env.decayStep;
    }
    env.gateLevel = level;
  } else {
    int r = i - env.gateSamples;
    level = env.gateLevel * env.releaseFade;
    env.releaseFade *= env.releaseStep;
    if (r >= env.taperStart) {
      level *= 1.0f - static_cast<float>(r - env.taperStart) / (env.releaseSamples - env.taperStart);
    }
  }
  return level;
}

void RenderNote(const Instrument& ins, double freq, float velocity, int gateSamples,
                uint32_t seed, Buffer& out) {
  NoteEnvelope env;
  env.gateSamples = gateSamples;
  env.releaseSamples = std::max(1, static_cast<int>(ins.release * kRate));
  int total = gateSamples + env.releaseSamples;
  out.assign(total, 0.0f);

  env.attackSamples = std::max(1, static_cast<int>(ins.attack * kRate));
  env.decayStep = static_cast<float>(std::exp(-1.0 / (std::max(1e-4, ins.decay / 3.0) * kRate)));
  env.releaseStep = static_cast<float>(std::exp(-1.0 / (std::max(1e-4, ins.release / 5.0) * kRate)));
  NoteOscillators osc;
  osc.fmStep = static_cast<float>(std::exp(-1.0 / (std::max(0.001, static_cast<double>(ins.fmDecay)) * kRate)));
  env.taperStart = static_cast<int>(env.releaseSamples * (1.0f - kReleaseTaper));
  bool filtered = ins.cutoff < kOpenCutoffHz || ins.filterEnv > 0 || ins.keytrack > 0;
  osc.detuneRatio = std::pow(2.0, ins.detune / 2400.0);  // each of the pair half the cents off the note
  osc.noise = MixSeed(seed, kNoteNoiseSalt);
  Svf filter;

  for (int i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kRate;
    double inc = VibratoFrequency(ins, freq, t) / kRate;
    float s = OscillatorSample(ins, osc, inc);
    if (filtered) s = FilterSample(ins, filter, freq, t, i, s);
    float level = EnvelopeLevel(ins, env, i);
    out[i] = s * level * velocity * ins.volume;
  }
}

// ---- Drum kit ----

// A drum hit's running state: its noise filters and its body's phase.
struct DrumVoice {
  Svf f1, f2;
  double phase = 0;
  float tune = 0;  // from its row: a hat's decay or a tom's pitch
};

// A tuned drum body: a sine whose pitch falls from `bend` times f0 to f0.
static float DrumBody(double& phase, double t, float f0, float bend, float bendTau) {
  double f = f0 * (1.0 + (bend - 1.0) * std::exp(-t / bendTau));
  float s = static_cast<float>(std::sin(kTwoPi * phase));
  phase = Wrap(phase + f / kRate);
  return s;
}

// Each drum's sample i (at t seconds) from the noise sample n, before the
// hit's end taper and velocity.
// The kick, the toms and the doum: a pitch-bent body over a low thump of
// filtered noise, faded in over the first samples.
struct BodyDrum {
  float bend, bendTau;  // the body's pitch starts bend times higher, falling in bendTau s
  double decay;         // the body's decay, s
  float thump;          // the low noise's share
  double thumpDecay;    // its decay, s
  float attackSamples;  // the fade-in
};

static float BodyDrumSample(DrumVoice& v, double t, int i, float n, float pitch, const BodyDrum& d) {
  float low, band, high;
  float s = DrumBody(v.phase, t, pitch, d.bend, d.bendTau) * static_cast<float>(std::exp(-t / d.decay));
  SvfRun(v.f1, n, low, band, high);
  s += d.thump * low * static_cast<float>(std::exp(-t / d.thumpDecay));
  s *= std::min(1.0f, static_cast<float>(i) / d.attackSamples);
  return s;
}

static float KickSample(DrumVoice& v, double t, int i, float n) {
  return BodyDrumSample(v, t, i, n, 47.0f, {3.4f, 0.032f, 0.2, 0.35f, 0.004, 40.0f});
}

static float SnareSample(DrumVoice& v, double t, int i, float n) {
  float low, band, high;
  float tone = DrumBody(v.phase, t, 180.0f, 1.3f, 0.02f) * static_cast<float>(std::exp(-t / 0.045));
  SvfRun(v.f1, n, low, band, high);
  float s = 0.55f * tone + 0.75f * high * static_cast<float>(std::exp(-t / 0.085));
  s *= std::min(1.0f, static_cast<float>(i) / 20.0f);
  return s;
}

// A clap is three quick slaps and a short room tail.
static float ClapSample(DrumVoice& v, double t, int, float n) {
  float low, band, high;
  float slaps = 0;
  for (int k = 0; k < 3; ++k) {
    double dt = t - 0.011 * k;
    if (dt >= 0) slaps += static_cast<float>(std::exp(-dt / 0.005));
  }
  float tail = static_cast<float>(std::exp(-t / 0.07));
  SvfRun(v.f1, n, low, band, high);
  return 1.6f * band * (0.7f * std::min(1.0f, slaps) + 0.5f * tail);
}

// The closed and the open hat differ in their decay (the tune).
static float HatSample(DrumVoice& v, double t, int i, float n) {
  float low, band, high, low2, band2, high2;
  SvfRun(v.f1, n, low, band, high);
  SvfRun(v.f2, high, low2, band2, high2);
  float s = (0.6f * high + 0.8f * band2) * static_cast<float>(std::exp(-t / v.tune));
  s *= std::min(1.0f, static_cast<float>(i) / 15.0f);
  return s;
}

static float ShakerSample(DrumVoice& v, double t, int, float n) {
  float low, band, high;
  SvfRun(v.f1, n, low, band, high);
  float rise = std::min(1.0f, static_cast<float>(t / 0.012));
  return 1.2f * band * rise * static_cast<float>(std::exp(-t / 0.03));
}

static float RimSample(DrumVoice& v, double t, int i, float n) {
  float low, band, high;
  float tone = static_cast<float>(std::sin(kTwoPi * v.phase)) * static_cast<float>(std::exp(-t / 0.009));
  v.phase = Wrap(v.phase + 1650.0 / kRate);
  SvfRun(v.f1, n, low, band, high);
  float s = 0.6f * tone + 0.9f * band * static_cast<float>(std::exp(-t / 0.012));
  s *= std::min(1.0f, static_cast<float>(i) / 10.0f);
  return s;
}

// The three toms differ in their pitch (the tune).
static float TomSample(DrumVoice& v, double t, int i, float n) {
  return BodyDrumSample(v, t, i, n, v.tune, {1.6f, 0.04f, 0.2, 0.25f, 0.01, 30.0f});
}

static float DoumSample(DrumVoice& v, double t, int i, float n) {
  return BodyDrumSample(v, t, i, n, 72.0f, {1.35f, 0.03f, 0.26, 0.4f, 0.015, 40.0f});
}

static float CrashSample(DrumVoice& v, double t, int i, float n) {
  float low, band, high, low2, band2, high2;
  SvfRun(v.f1, n, low, band, high);
  SvfRun(v.f2, high, low2, band2, high2);
  float rise = std::min(1.0f, static_cast<float>(i) / 60.0f);
  return rise * (0.5f * high + 0.6f * band2) *
         static_cast<float>(0.35 * std::exp(-t / 0.06) + 0.65 * std::exp(-t / 0.55));
}

struct DrumRow {
  char letter;
  float seconds;         // length of a hit
  float cutoff1, q1;     // the filter on the noise
  float cutoff2, q2;     // a second filter on the first one's high-pass (0: none)
  float pan;             // place in the stereo kit
  float tune;            // a hat's decay (seconds) or a tom's pitch (Hz)
  float (*sample)(DrumVoice& v, double t, int i, float n);
};

constexpr DrumRow kDrums[] = {
    // letter  seconds  filter        second filter   pan     tune     voice
    {'K',      0.38f,   3000, 0.7f,   0,     0,       0.0f,   0,       KickSample},
    {'S',      0.28f,   1400, 0.7f,   0,     0,       0.0f,   0,       SnareSample},
    {'X',      0.28f,   1100, 1.6f,   0,     0,       0.0f,   0,       ClapSample},
    {'H',      0.08f,   7000, 0.7f,   10000, 1.2f,    0.3f,   0.018f,  HatSample},
    {'O',      0.42f,   7000, 0.7f,   10000, 1.2f,    0.3f,   0.13f,   HatSample},
    {'P',      0.10f,   6500, 0.9f,   0,     0,       -0.35f, 0,       ShakerSample},
    {'R',      0.06f,   2600, 2.0f,   0,     0,       -0.2f,  0,       RimSample},
    {'L',      0.5f,    2000, 0.7f,   0,     0,       -0.3f,  88.0f,   TomSample},
    {'M',      0.5f,    2000, 0.7f,   0,     0,       0.0f,   128.0f,  TomSample},
    {'U',      0.5f,    2000, 0.7f,   0,     0,       0.3f,   175.0f,  TomSample},
    {'D',      0.6f,    500,  0.9f,   0,     0,       0.0f,   0,       DoumSample},
    {'C',      1.8f,    4000, 0.7f,   6000,  0.8f,    -0.15f, 0,       CrashSample},
};

static const DrumRow* FindDrum(char letter) {
  for (const DrumRow& row : kDrums) {
    if (row.letter == letter) return &row;
  }
  return nullptr;
}

bool IsDrumLetter(char c) { return FindDrum(c) != nullptr; }

float DrumPan(char letter) {
  const DrumRow* row = FindDrum(letter);
  return row ? row->pan : 0.0f;
}

void RenderDrum(char letter, float velocity, uint32_t seed, Buffer& out) {
  const DrumRow* row = FindDrum(letter);
  if (!row) {
    out.clear();  // not a drum: no sound
    return;
  }
  int total = static_cast<int>(row->seconds * kRate);
  out.assign(total, 0.0f);
  uint32_t noise = MixSeed(seed, static_cast<uint32_t>(letter));
  DrumVoice voice;
  voice.tune = row->tune;
  SvfSet(voice.f1, row->cutoff1, row->q1);
  if (row->cutoff2 > 0) SvfSet(voice.f2, row->cutoff2, row->q2);
  int taper = static_cast<int>(kDrumTaperSeconds * kRate);
  for (int i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kRate;
    float n = NextNoise(noise);
    float s = row->sample(voice, t, i, n);
    if (i >= total - taper) s *= static_cast<float>(total - i) / taper;
    out[i] = s * velocity;
  }
}

// ---- Send effects ----

void ApplyEcho(const Buffer& send, const EchoSettings& e, Buffer& left, Buffer& right) {
  if (e.delaySamples <= 0) return;
  // Ping-pong: each repeat crosses to the other side and loses some treble.
  Buffer lineL(e.delaySamples, 0.0f), lineR(e.delaySamples, 0.0f);
  float toneL = 0, toneR = 0;
  int at = 0;
  for (size_t i = 0; i < send.size(); ++i) {
    float outL = lineL[at], outR = lineR[at];
    toneL += e.tone * (outL - toneL);
    toneR += e.tone * (outR - toneR);
    lineL[at] = send[i] + e.feedback * toneR;
    lineR[at] = e.feedback * toneL;
    left[i] += outL;
    right[i] += outR;
    if (++at == e.delaySamples) at = 0;
  }
}

namespace {
struct Comb {
  Buffer line;
  int at = 0;
  float store = 0;
  float Run(float in, float feedback, float damp) {
    float out = line[at];
    store = out * (1.0f - damp) + store * damp;
    line[at] = in + store * feedback;
    if (++at == static_cast<int>(line.size())) at = 0;
    return out;
  }
};
struct Allpass {
  Buffer line;
  int at = 0;
  float Run(float in) {
    float held = line[at];
    float out = held - in;
    line[at] = in + held * kAllpassFeedback;
    if (++at == static_cast<int>(line.size())) at = 0;
    return out;
  }
};
}  // namespace

static float CombFeedback(const ReverbSettings& r) { return 0.7f + 0.28f * r.size; }

double ReverbRingSeconds(const ReverbSettings& r, double floor) {
  // the longest comb loses its feedback share on every pass round its line
  double passes = std::log(floor) / std::log(static_cast<double>(CombFeedback(r)));
  return passes * (kCombTuning[7] + kStereoSpread) / kRate;
}

void ApplyReverb(const Buffer& send, const ReverbSettings& r, Buffer& left, Buffer& right) {
  Comb combs[2][8];
  Allpass passes[2][4];
  for (int side = 0; side < 2; ++side) {
    for (int c = 0; c < 8; ++c) combs[side][c].line.assign(kCombTuning[c] + side * kStereoSpread, 0.0f);
    for (int a = 0; a < 4; ++a) passes[side][a].line.assign(kAllpassTuning[a] + side * kStereoSpread, 0.0f);
  }
  float feedback = CombFeedback(r);
  float damp = 0.4f * r.damp;
  for (size_t i = 0; i < send.size(); ++i) {
    float in = send[i] * kReverbInputGain;
    float wet[2];
    for (int side = 0; side < 2; ++side) {
      float acc = 0;
      for (auto& comb : combs[side]) acc += comb.Run(in, feedback, damp);
      for (auto& pass : passes[side]) acc = pass.Run(acc);
      wet[side] = acc;
    }
    left[i] += wet[0] * kReverbOutputGain * r.level;
    right[i] += wet[1] * kReverbOutputGain * r.level;
  }
}
