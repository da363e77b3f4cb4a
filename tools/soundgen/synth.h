// The synthesiser's building blocks: oscillators, noise, a filter,
// envelopes, the drum kit and the two send effects (echo and reverb).
// Everything is plain arithmetic on float buffers, so a render gives the
// same bytes every run.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kRate = 44100;                 // every file the game plays
constexpr double kPi = 3.141592653589793;
constexpr double kTwoPi = 6.283185307179586;

using Buffer = std::vector<float>;

enum class Wave { Sine, Triangle, Saw, Pulse, Noise, Fm };

// A small xorshift generator; each note seeds its own, so a drum hit sounds
// the same wherever it falls.
float NextNoise(uint32_t& state);
uint32_t MixSeed(uint32_t a, uint32_t b);

// One sample of a band-limited oscillator; phase runs over [0, 1).
float OscSample(Wave wave, double phase, double inc, float duty);

// Zero-delay state-variable filter (stable at any cutoff).
struct Svf {
  float ic1 = 0, ic2 = 0;
  float a1 = 0, a2 = 0, a3 = 0, k = 1;
};
void SvfSet(Svf& f, float cutoffHz, float q);
// Returns low-pass, band-pass and high-pass of one input sample.
void SvfRun(Svf& f, float in, float& low, float& band, float& high);

// A sounding instrument, as the score declares it.
struct Instrument {
  Wave wave = Wave::Pulse;
  float duty = 0.5f;         // pulse width
  float detune = 0;          // cents between two oscillators (0: one)
  float sub = 0;             // level of a sine an octave below
  float attack = 0.005f, decay = 0.2f, sustain = 0.7f, release = 0.12f;  // seconds, level
  float cutoff = 20000;      // low-pass, Hz
  float filterEnv = 0;       // Hz added at the note's start, fading
  float filterDecay = 0.15f; // seconds
  float keytrack = 0;        // cutoff += keytrack * note frequency
  float resonance = 0.7f;    // filter Q
  float vibRate = 0, vibDepth = 0, vibDelay = 0;  // Hz, cents, seconds
  float fmRatio = 1, fmIndex = 0, fmDecay = 0.3f; // Fm wave only
  float gate = 1;            // share of the written length that is held
  float volume = 0.5f, pan = 0;
  float echo = 0, reverb = 0;  // send levels
  int transpose = 0;         // semitones
  bool drums = false;        // a drum kit: notes are drum letters
};

// Renders one note (gate plus release) into `out`, mono.
void RenderNote(const Instrument& ins, double freq, float velocity, int gateSamples,
                uint32_t seed, Buffer& out);

// Drum letters the kit knows: K kick, S snare, X clap, H closed hat,
// O open hat, P shaker, R rim, L low tom, M mid tom, U high tom, D doum
// (deep hand drum), C crash.
bool IsDrumLetter(char c);
void RenderDrum(char letter, float velocity, uint32_t seed, Buffer& out);
float DrumPan(char letter);

// Send effects over whole stereo buffers.
struct EchoSettings { int delaySamples = 0; float feedback = 0.35f; float tone = 0.5f; };
struct ReverbSettings { float size = 0.8f; float damp = 0.4f; float level = 1.0f; };
void ApplyEcho(const Buffer& send, const EchoSettings& e, Buffer& left, Buffer& right);
void ApplyReverb(const Buffer& send, const ReverbSettings& r, Buffer& left, Buffer& right);
// Seconds until the reverb's ring falls to `floor` (a gain, e.g. 1e-4).
double ReverbRingSeconds(const ReverbSettings& r, double floor);

float DbToGain(float db);
