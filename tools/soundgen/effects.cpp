// Sound effect recipes. Each effect is a few layers, every layer a tone
// (an oscillator sweeping between two pitches), a hiss (filtered noise) or a
// bell (two-operator FM), each with a quick attack and a decay, placed in
// time. The weapon and hit sounds are kept short: they repeat quickly and
// up to three of each can sound at once.
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "score.h"

namespace {

// Each effect's peak sets its loudness in the mix: the sounds of a fight
// (weapons, blows, the player hurt) and the pickups stand within 3 LU of
// each other, so that combat is not drowned by the coins. The busiest
// fights stack a weapon, its hits, a blast and the player's hurt over the
// boss track: their peaks stay a little under full scale so that the
// output's limiter seldom has to act.
constexpr float kFullPeakDb = -1.0f;    // menus and the rarest events
constexpr float kFightPeakDb = -2.0f;   // weapons, blows, blasts, the player hurt
constexpr float kHitPeakDb = -4.0f;     // three hits stack within 100 ms in a laser's stream
constexpr float kPickupPeakDb = -7.5f;  // dense, bright tones: loud at a lower peak
constexpr float kHeartPeakDb = -3.5f;   // a soft triangle arpeggio

// Builds each sound effect by summing layers into one sample buffer. A recipe function describes
// its layers as Tone, Hiss or Bell values and passes each to the matching Add overload. Add has
// Place make room in the buffer, then synthesizes the layer sample by sample, shapes it with
// Envelope and adds it to what is already there. Since layers are only added, they can be written
// in any order, and the latest layer end sets the length of the effect. The table at the end pairs
// each effect name with its recipe, and is the way in from outside the unnamed namespace.
constexpr float kEndTaperSeconds = 0.003f;  // every layer fades out over its last 3 ms

// How hard the blows are driven into their soft clip.
constexpr float kHitDrive = 2.0f, kSwordDrive = 0.8f;
// An explosion's layers against its rush of noise.
constexpr float kBoomThump = 0.6f, kBoomBody = 2.2f, kBoomCrack = 0.35f;

enum class Filter { None, Low, Band, High };

// Times are in seconds and pitches in Hz. Recipes fill this with designated initializers, which
// must follow declaration order, so moving a field breaks the recipes that name it. A field left
// out keeps the default given here, so a changed default alters each recipe that omits it.
struct Tone {
  float at = 0, dur = 0.1f;
  Wave wave = Wave::Pulse;
  float duty = 0.5f;
  double f0 = 440, f1 = 0;            // f1 0: a steady pitch
  // The default decay is so long that a short layer holds nearly level: after 70 ms it is still at
  // about 99 percent, leaving the end taper to close it.
  float attack = 0.002f, tau = 10.0f; // linear rise, then exponential decay time
  float vol = 1;
  float vibRate = 0, vibDepth = 0;    // depth as a share of the pitch
  float cutoff = 0;                   // low-pass, 0 for none
};

// The same ordering rule for initializers holds here as for Tone. fc0 must be above zero, since
// the sweep divides by it.
struct Hiss {
  float at = 0, dur = 0.1f;
  Filter filter = Filter::Low;
  float fc0 = 2000, fc1 = 0;          // cutoff sweep, fc1 0: steady
  float q = 0.7f;
  float attack = 0.001f, tau = 0.05f;
  float vol = 1;
  // Layers that sound together get different seeds in the recipes, so that they do not start from
  // the same noise state and merely reinforce each other.
  uint32_t seed = 1;
};

// The modulator runs at freq times ratio, and index sets how strongly it bends the carrier's
// phase. A ratio that is not a whole number gives the inharmonic partials of struck metal.
struct Bell {
  float at = 0, dur = 0.2f;
  double freq = 2000;
  float ratio = 1.4f, index = 2, indexTau = 0.05f;
  float attack = 0.0005f, tau = 0.1f;
  float vol = 1;
};

double N(const char* name) { return NoteFrequency(name, 0); }

// The envelope shared by every layer: rise, decay, and a short end taper.
float Envelope(int i, int total, float attack, float tau) {
  float t = static_cast<float>(i) / kRate;
  // The decay counts from the end of the attack, so the level meets 1 there without a jump. An
  // attack of zero skips the division, because t is never below zero.
  float level = t < attack ? t / attack : std::exp(-(t - attack) / tau);
  // The taper is capped at the layer's length, so a very short layer fades from its first sample
  // instead of starting partway down the ramp.
  int taper = std::min(total, static_cast<int>(kEndTaperSeconds * kRate));
  // The ramp starts at full level and ends one step above zero. With a taper of 100 samples the
  // factors run 1, 0.99 and so on down to 0.01, which avoids a click where the layer stops.
  if (i >= total - taper) level *= static_cast<float>(total - i) / taper;
  return level;
}

// Grows the buffer to hold a layer, and returns the layer's first sample.
int Place(Buffer& out, float at, float dur, int& total) {
  // Used directly as a buffer index, so a layer's start time must not be negative.
  int start = static_cast<int>(at * kRate);
  // At least one sample, so the callers' divisions by total are always defined.
  total = std::max(1, static_cast<int>(dur * kRate));
  // The buffer only grows, and new samples are silent. A short layer added after a long one
  // therefore leaves the long one's tail intact.
  if (out.size() < static_cast<size_t>(start + total)) out.resize(start + total, 0.0f);
  return start;
}

void Add(Buffer& out, const Tone& tone) {
  int total;
  int start = Place(out, tone.at, tone.dur, total);
  // A steady pitch becomes a sweep whose ratio is 1, so the loop needs no separate case for it.
  double f1 = tone.f1 > 0 ? tone.f1 : tone.f0;
  double phase = 0;
  Svf filter;
  if (tone.cutoff > 0) SvfSet(filter, tone.cutoff, 0.7f);
  for (int i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The sweep moves by equal ratios, which the ear hears as an even glide. From 2200 to 300 Hz
    // the halfway pitch is about 812 Hz, not 1250. The end pitch is approached but would be
    // reached only one sample past the end.
    double f = tone.f0 * std::pow(f1 / tone.f0, static_cast<double>(i) / total);
    if (tone.vibDepth > 0) f *= 1.0 + tone.vibDepth * std::sin(kTwoPi * tone.vibRate * t);
    double inc = f / kRate;
    float s = OscSample(tone.wave, phase, inc, tone.duty);
    // Phase is summed in cycles from the current pitch, since multiplying a changing pitch by time
    // would make the phase jump. It is wrapped to stay from 0 up to 1.
    phase += inc;
    phase -= std::floor(phase);
    if (tone.cutoff > 0) {
      float low, band, high;
      SvfRun(filter, s, low, band, high);
      s = low;
    }
    out[start + i] += s * tone.vol * Envelope(i, total, tone.attack, tone.tau);
  }
}

void Add(Buffer& out, const Hiss& hiss) {
  int total;
  int start = Place(out, hiss.at, hiss.dur, total);
  float fc1 = hiss.fc1 > 0 ? hiss.fc1 : hiss.fc0;
  uint32_t noise = MixSeed(hiss.seed, 0x5EEDu);
  Svf filter;
  for (int i = 0; i < total; ++i) {
    // The sweep and filter settings are refreshed every eighth sample, which saves work on a
    // change too slow to need more. Sample 0 is included, so the filter is set before its first
    // run.
    if (i % 8 == 0) {
      float fc = hiss.fc0 * std::pow(fc1 / hiss.fc0, static_cast<float>(i) / total);
      SvfSet(filter, fc, hiss.q);
    }
    float n = NextNoise(noise);
    float low, band, high;
    SvfRun(filter, n, low, band, high);
    // With Filter::None the raw noise is used, although the filter still runs.
    float s = hiss.filter == Filter::Low ? low : hiss.filter == Filter::Band ? band
            : hiss.filter == Filter::High ? high : n;
    out[start + i] += s * hiss.vol * Envelope(i, total, hiss.attack, hiss.tau);
  }
}

void Add(Buffer& out, const Bell& bell) {
  int total;
  int start = Place(out, bell.at, bell.dur, total);
  for (int i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kRate;
    // The modulation fades on its own clock, so the tone starts bright and settles towards a plain
    // sine while it is still ringing.
    double index = bell.index * std::exp(-t / bell.indexTau);
    // The pitch is fixed here, so the phase can come straight from the time with no running sum.
    double s = std::sin(kTwoPi * bell.freq * t + index * std::sin(kTwoPi * bell.freq * bell.ratio * t));
    out[start + i] += static_cast<float>(s) * bell.vol * Envelope(i, total, bell.attack, bell.tau);
  }
}

// Rounds the peaks off (a soft clip scaled back to the same peak), so that a
// short blow keeps its loudness under the peak the file is normalised to.
void Saturate(Buffer& out, float drive) {
  float peak = 0;
  for (float s : out) peak = std::max(peak, std::fabs(s));
  if (peak <= 0) return;
  for (float& s : out) s = std::tanh(drive * s / peak) * peak;
}

// An explosion: a falling thump under a closing rush of noise, and its body
// between 1 and 4 kHz (the crack and the debris), which is what laptop and
// phone speakers play of it.
void Boom(Buffer& out, float at, float dur, float vol, double thumpHz, uint32_t seed) {
  Add(out, Hiss{.at = at, .dur = dur, .filter = Filter::Low, .fc0 = 3200, .fc1 = 110, .q = 0.8f,
                .attack = 0.001f, .tau = dur * 0.25f, .vol = vol, .seed = seed});
  Add(out, Tone{.at = at, .dur = dur * 0.7f, .wave = Wave::Sine, .f0 = thumpHz, .f1 = thumpHz * 0.3,
                .attack = 0.002f, .tau = dur * 0.2f, .vol = vol * kBoomThump});
  Add(out, Hiss{.at = at, .dur = dur * 0.8f, .filter = Filter::Band, .fc0 = 3000, .fc1 = 1200, .q = 0.9f,
                .attack = 0.001f, .tau = dur * 0.22f, .vol = vol * kBoomBody, .seed = seed + 1000u});
  Add(out, Tone{.at = at, .dur = dur * 0.3f, .wave = Wave::Saw, .f0 = 1800, .f1 = 500, .attack = 0.001f,
                .tau = dur * 0.08f, .vol = vol * kBoomCrack, .cutoff = 4000});
}

// ---- Menus ----

void Decide(Buffer& b) {
  Add(b, Tone{.dur = 0.07f, .duty = 0.25f, .f0 = N("B5"), .tau = 0.06f, .vol = 0.55f, .cutoff = 6000});
  // Starts 10 ms before the first note ends, so the first note's taper leaves no gap between them.
  Add(b, Tone{.at = 0.06f, .dur = 0.24f, .duty = 0.25f, .f0 = N("E6"), .tau = 0.07f, .vol = 0.6f, .cutoff = 7000});
  Add(b, Tone{.at = 0.06f, .dur = 0.22f, .wave = Wave::Sine, .f0 = N("E7"), .tau = 0.05f, .vol = 0.2f});
}

void Select(Buffer& b) {
  Add(b, Tone{.dur = 0.05f, .duty = 0.5f, .f0 = N("G6"), .f1 = N("A6"), .attack = 0.001f, .tau = 0.018f,
              .vol = 0.5f, .cutoff = 5000});
  Add(b, Tone{.dur = 0.05f, .wave = Wave::Sine, .f0 = N("G5"), .attack = 0.001f, .tau = 0.02f, .vol = 0.35f});
}

void Cancel(Buffer& b) {
  Add(b, Tone{.dur = 0.07f, .f0 = N("E5"), .tau = 0.05f, .vol = 0.6f, .cutoff = 3000});
  Add(b, Tone{.at = 0.065f, .dur = 0.15f, .f0 = N("A4"), .f1 = N("G#4"), .tau = 0.05f, .vol = 0.6f,
              .cutoff = 2400});
}

// ---- Weapons ----

void SwordSlash(Buffer& b) {  // a swish of air through a blade's ring
  Add(b, Hiss{.dur = 0.2f, .filter = Filter::Band, .fc0 = 6500, .fc1 = 900, .q = 1.4f, .attack = 0.02f,
              .tau = 0.075f, .vol = 1.0f, .seed = 11});
  Add(b, Hiss{.dur = 0.12f, .filter = Filter::High, .fc0 = 3500, .fc1 = 1500, .attack = 0.015f, .tau = 0.03f,
              .vol = 0.3f, .seed = 12});
  Add(b, Hiss{.dur = 0.2f, .filter = Filter::Band, .fc0 = 2600, .fc1 = 1300, .q = 1.0f, .attack = 0.02f,
              .tau = 0.06f, .vol = 0.6f, .seed = 13});
  Add(b, Tone{.dur = 0.12f, .wave = Wave::Sine, .f0 = 900, .f1 = 280, .attack = 0.01f, .tau = 0.04f, .vol = 0.12f});
  Saturate(b, kSwordDrive);
}

void WaveShot(Buffer& b) {  // a wobbling, watery ripple
  Add(b, Tone{.dur = 0.26f, .wave = Wave::Triangle, .f0 = 330, .f1 = 540, .attack = 0.005f, .tau = 0.12f,
              .vol = 0.8f, .vibRate = 28, .vibDepth = 0.06f});
  // Exactly twice the pitch of the layer above, with the same length and vibrato, so the two stay
  // an octave apart throughout.
  Add(b, Tone{.dur = 0.26f, .wave = Wave::Sine, .f0 = 660, .f1 = 1080, .attack = 0.005f, .tau = 0.08f,
              .vol = 0.35f, .vibRate = 28, .vibDepth = 0.06f});
  Add(b, Hiss{.dur = 0.2f, .filter = Filter::Band, .fc0 = 1500, .fc1 = 3000, .q = 2, .attack = 0.01f,
              .tau = 0.06f, .vol = 0.25f, .seed = 21});
}

void Laser(Buffer& b) {  // a falling zap
  Add(b, Tone{.dur = 0.16f, .wave = Wave::Saw, .f0 = 2200, .f1 = 300, .attack = 0.001f, .tau = 0.07f,
              .vol = 0.55f, .cutoff = 7000});
  // Slightly sharp of the saw, by 15 Hz at the start and 5 Hz at the end, so the two beat against
  // each other and thicken the zap.
  Add(b, Tone{.dur = 0.16f, .duty = 0.125f, .f0 = 2215, .f1 = 305, .attack = 0.001f, .tau = 0.06f, .vol = 0.35f});
  // Begins an octave under the saw but sweeps in 0.12 s instead of 0.16 s, so it drops away
  // faster: it ends near 150 Hz while the saw is still near 494 Hz.
  Add(b, Tone{.dur = 0.12f, .wave = Wave::Sine, .f0 = 1100, .f1 = 150, .attack = 0.001f, .tau = 0.05f, .vol = 0.3f});
}

void BombLaunch(Buffer& b) {  // a hollow thoomp
  Add(b, Tone{.dur = 0.2f, .wave = Wave::Sine, .f0 = 220, .f1 = 70, .attack = 0.002f, .tau = 0.08f, .vol = 1.0f});
  Add(b, Hiss{.dur = 0.12f, .filter = Filter::Low, .fc0 = 2000, .fc1 = 300, .tau = 0.03f, .vol = 0.6f, .seed = 41});
  Add(b, Tone{.dur = 0.1f, .wave = Wave::Triangle, .f0 = 440, .f1 = 140, .tau = 0.03f, .vol = 0.3f});
}

void Spread(Buffer& b) {  // three quick darts
  const double pitch[3] = {1400, 1700, 2000};
  for (int k = 0; k < 3; ++k) {
    // The darts start 25 ms apart and last 60 ms, so they overlap, and the last ends at 110 ms.
    // Each falls to 70 percent of its pitch, the first from 1400 to 980 Hz.
    Add(b, Tone{.at = 0.025f * k, .dur = 0.06f, .duty = 0.25f, .f0 = pitch[k], .f1 = pitch[k] * 0.7,
                .attack = 0.001f, .tau = 0.025f, .vol = 0.55f, .cutoff = 6000});
  }
  Add(b, Hiss{.dur = 0.09f, .filter = Filter::High, .fc0 = 5000, .tau = 0.02f, .vol = 0.2f, .seed = 51});
}

// ---- Hits on enemies ----

// A laser or wave can hit every 8 frames (40 ms) and only three plays of a
// sound overlap, so the hit and the clink are over within 100 ms: the oldest
// play is never cut off while still sounding.
void Hit(Buffer& b) {  // a smack with a body in the middle of the range, then a thud
  Add(b, Hiss{.dur = 0.095f, .filter = Filter::Low, .fc0 = 5000, .fc1 = 900, .q = 0.9f, .attack = 0.0005f,
              .tau = 0.03f, .vol = 1.0f, .seed = 61});
  Add(b, Hiss{.dur = 0.095f, .filter = Filter::Band, .fc0 = 2600, .fc1 = 1400, .q = 1.1f, .attack = 0.0005f,
              .tau = 0.04f, .vol = 1.1f, .seed = 62});
  Add(b, Tone{.dur = 0.08f, .f0 = 240, .f1 = 90, .attack = 0.0005f, .tau = 0.025f, .vol = 0.45f, .cutoff = 2500});
  Saturate(b, kHitDrive);
}

void Kill(Buffer& b) {
  Boom(b, 0, 0.48f, 1.0f, 140, 71);
  Add(b, Tone{.dur = 0.15f, .f0 = 500, .f1 = 90, .attack = 0.001f, .tau = 0.04f, .vol = 0.35f, .cutoff = 3000});
  Add(b, Hiss{.at = 0.05f, .dur = 0.2f, .filter = Filter::Band, .fc0 = 1200, .fc1 = 400, .q = 1.5f,
              .tau = 0.06f, .vol = 0.4f, .seed = 72});
}

void BombBlast(Buffer& b) {
  Boom(b, 0, 1.0f, 1.0f, 100, 111);
  Add(b, Hiss{.dur = 0.3f, .filter = Filter::High, .fc0 = 2000, .tau = 0.05f, .vol = 0.3f, .seed = 112});
  const float crackle[3] = {0.12f, 0.2f, 0.31f};
  for (int k = 0; k < 3; ++k) {
    // The u suffix is needed: a plain int sum would be a narrowing conversion inside the braces,
    // which does not compile.
    Add(b, Hiss{.at = crackle[k], .dur = 0.06f, .filter = Filter::Band, .fc0 = 2500, .q = 1.2f,
                .tau = 0.015f, .vol = 0.35f, .seed = 113u + k});
  }
}

void Clink(Buffer& b) {  // a blow glancing off metal
  Add(b, Bell{.dur = 0.1f, .freq = 2350, .ratio = 1.414f, .index = 2.5f, .indexTau = 0.03f, .tau = 0.04f, .vol = 0.8f});
  Add(b, Tone{.dur = 0.06f, .wave = Wave::Sine, .f0 = 4100, .attack = 0.0005f, .tau = 0.012f, .vol = 0.3f});
  Add(b, Hiss{.dur = 0.012f, .filter = Filter::High, .fc0 = 6000, .attack = 0.0003f, .tau = 0.003f,
              .vol = 0.3f, .seed = 141});
}

void BossKill(Buffer& b) {  // a chain of blasts over a long rumble
  const float when[5] = {0, 0.16f, 0.34f, 0.55f, 0.8f};
  const double thump[5] = {130, 110, 150, 95, 80};
  // Each blast is quieter than the last, from 1.0 down to 0.6, and overlaps the next. The final
  // one ends at 1.5 s, so the 2.2 s rumble below sets the length of the effect.
  for (int k = 0; k < 5; ++k) Boom(b, when[k], 0.7f, 1.0f - 0.1f * k, thump[k], 161u + k);
  Add(b, Hiss{.dur = 2.2f, .filter = Filter::Low, .fc0 = 500, .fc1 = 60, .attack = 0.05f, .tau = 0.7f,
              .vol = 0.7f, .seed = 170});
}

// ---- The player ----

void Hurt(Buffer& b) {
  Add(b, Tone{.dur = 0.25f, .duty = 0.25f, .f0 = 900, .f1 = 200, .attack = 0.001f, .tau = 0.11f, .vol = 0.7f,
              .vibRate = 30, .vibDepth = 0.08f, .cutoff = 4000});
  Add(b, Hiss{.dur = 0.06f, .filter = Filter::Low, .fc0 = 3000, .fc1 = 500, .tau = 0.015f, .vol = 0.5f, .seed = 81});
}

void Death(Buffer& b) {  // a long falling wail
  Add(b, Tone{.dur = 1.1f, .f0 = N("G5"), .f1 = N("G2"), .attack = 0.005f, .tau = 0.6f, .vol = 0.6f,
              .vibRate = 7, .vibDepth = 0.03f, .cutoff = 3000});
  // Both layers fall three octaves in the same time, so this one stays an octave below the pulse,
  // apart from the pulse's vibrato.
  Add(b, Tone{.dur = 1.1f, .wave = Wave::Triangle, .f0 = N("G4"), .f1 = N("G1"), .attack = 0.005f, .tau = 0.6f,
              .vol = 0.5f});
  Add(b, Hiss{.dur = 0.1f, .filter = Filter::Low, .fc0 = 2500, .fc1 = 400, .tau = 0.03f, .vol = 0.5f, .seed = 151});
}

void WeaponChange(Buffer& b) {  // click-clack of a new weapon in hand
  Add(b, Hiss{.dur = 0.012f, .filter = Filter::High, .fc0 = 4000, .attack = 0.0003f, .tau = 0.004f,
              .vol = 0.7f, .seed = 131});
  Add(b, Tone{.dur = 0.05f, .f0 = 520, .f1 = 880, .attack = 0.001f, .tau = 0.03f, .vol = 0.5f, .cutoff = 5000});
  Add(b, Hiss{.at = 0.055f, .dur = 0.012f, .filter = Filter::High, .fc0 = 5000, .attack = 0.0003f,
              .tau = 0.004f, .vol = 0.6f, .seed = 132});
  // Twice the starting pitch of the first tone, and begun together with the second click, 5 ms
  // after the first tone has ended.
  Add(b, Tone{.at = 0.055f, .dur = 0.06f, .duty = 0.25f, .f0 = 1040, .attack = 0.001f, .tau = 0.03f,
              .vol = 0.45f, .cutoff = 6000});
}

// ---- Pickups ----

void Coin(Buffer& b) {
  // No decay time is given, so the long default holds this note level until the next one takes
  // over.
  Add(b, Tone{.dur = 0.07f, .f0 = N("B5"), .attack = 0.001f, .vol = 0.6f, .cutoff = 8000});
  Add(b, Tone{.at = 0.065f, .dur = 0.3f, .f0 = N("E6"), .attack = 0.001f, .tau = 0.1f, .vol = 0.6f, .cutoff = 8000});
}

void Heart(Buffer& b) {  // a warm rising arpeggio
  const char* notes[4] = {"C6", "E6", "G6", "C7"};
  for (int k = 0; k < 4; ++k) {
    Add(b, Tone{.at = 0.04f * k, .dur = 0.2f, .wave = Wave::Triangle, .f0 = N(notes[k]), .tau = 0.07f, .vol = 0.55f});
    // Half the pitch, so a soft sine sits an octave under each note.
    Add(b, Tone{.at = 0.04f * k, .dur = 0.2f, .wave = Wave::Sine, .f0 = N(notes[k]) * 0.5, .tau = 0.08f, .vol = 0.25f});
  }
}

void ExtraLife(Buffer& b) {
  const char* notes[7] = {"G5", "C6", "E6", "G6", "E6", "G6", "C7"};
  for (int k = 0; k < 6; ++k) {
    Add(b, Tone{.at = 0.07f * k, .dur = 0.12f, .duty = 0.25f, .f0 = N(notes[k]), .tau = 0.1f, .vol = 0.5f,
                .cutoff = 7000});
  }
  // 0.42 s is six steps of 0.07 s, where the seventh note falls. If the step changes, this start
  // and the one below must change too.
  Add(b, Tone{.at = 0.42f, .dur = 0.42f, .duty = 0.25f, .f0 = N(notes[6]), .tau = 0.25f, .vol = 0.5f,
              .vibRate = 6, .vibDepth = 0.006f, .cutoff = 7000});
  Add(b, Tone{.at = 0.42f, .dur = 0.42f, .wave = Wave::Triangle, .f0 = N("C5"), .tau = 0.25f, .vol = 0.45f});
}

void LifeUp(Buffer& b) {  // the notes of a bright chord blooming upward
  const char* notes[7] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
  for (int k = 0; k < 7; ++k) {
    // Each note is shortened by its own delay, so all seven end together at 0.7 s: the last starts
    // at 0.27 s and lasts 0.43 s.
    Add(b, Tone{.at = 0.045f * k, .dur = 0.7f - 0.045f * k, .wave = Wave::Triangle, .f0 = N(notes[k]),
                .attack = 0.004f, .tau = 0.25f, .vol = 0.35f});
    Add(b, Tone{.at = 0.045f * k, .dur = 0.5f, .wave = Wave::Sine, .f0 = N(notes[k]) * 2, .attack = 0.004f,
                .tau = 0.12f, .vol = 0.12f});
  }
  Add(b, Bell{.at = 0.32f, .dur = 0.75f, .freq = N("C7"), .ratio = 3.5f, .index = 1.0f, .indexTau = 0.2f,
              .attack = 0.002f, .tau = 0.25f, .vol = 0.3f});
}

void ItemGet(Buffer& b) {  // a short fanfare that settles on a held chord
  const char* lead[4] = {"G5", "A5", "B5", "D6"};
  const char* under[4] = {"D5", "F#5", "G5", "B5"};
  for (int k = 0; k < 3; ++k) {
    // Each note outlasts the 80 ms step by 5 ms, which covers its 3 ms taper and keeps the run
    // joined up.
    Add(b, Tone{.at = 0.08f * k, .dur = 0.085f, .duty = 0.25f, .f0 = N(lead[k]), .tau = 0.2f, .vol = 0.5f,
                .cutoff = 7000});
    Add(b, Tone{.at = 0.08f * k, .dur = 0.085f, .duty = 0.5f, .f0 = N(under[k]), .tau = 0.2f, .vol = 0.3f,
                .cutoff = 4000});
  }
  // The held chord starts at three steps of 0.08 s, right where the run ends. Its four layers
  // share this start and length, so they must be moved together.
  Add(b, Tone{.at = 0.24f, .dur = 0.75f, .duty = 0.25f, .f0 = N(lead[3]), .tau = 0.35f, .vol = 0.5f,
              .vibRate = 6, .vibDepth = 0.006f, .cutoff = 7000});
  Add(b, Tone{.at = 0.24f, .dur = 0.75f, .duty = 0.5f, .f0 = N(under[3]), .tau = 0.35f, .vol = 0.3f, .cutoff = 4000});
  Add(b, Tone{.at = 0.24f, .dur = 0.75f, .wave = Wave::Triangle, .f0 = N("G3"), .tau = 0.4f, .vol = 0.55f});
  Add(b, Tone{.at = 0.24f, .dur = 0.75f, .wave = Wave::Triangle, .f0 = N("G4"), .tau = 0.35f, .vol = 0.25f});
}

}  // namespace

const EffectRecipe kEffects[] = {
    {"senntaku", Decide, kFullPeakDb},      {"select", Select, kFullPeakDb},
    {"cancel", Cancel, kFullPeakDb},        {"js1b", SwordSlash, kFightPeakDb},
    {"js2a", WaveShot, kFightPeakDb},       {"js3b", Laser, kFightPeakDb},
    {"js4b", BombLaunch, kFightPeakDb},     {"js5b", Spread, kFightPeakDb},
    {"js6b", Hit, kHitPeakDb},              {"js7b", Kill, kFightPeakDb},
    {"js8b", Hurt, kFightPeakDb},           {"js9b", Coin, kPickupPeakDb},
    {"js10b", Heart, kHeartPeakDb},         {"js11b", BombBlast, kFightPeakDb},
    {"js12b", ExtraLife, kPickupPeakDb},    {"js13b", WeaponChange, kFullPeakDb},
    {"js14b", Clink, kFightPeakDb},         {"js15b", Death, kFullPeakDb},
    {"js16b", BossKill, kFullPeakDb},       {"js17b", LifeUp, kPickupPeakDb},
    {"js18b", ItemGet, kPickupPeakDb},
};
// Taken from the table itself, so adding a row needs no other change here.
const int kEffectCount = static_cast<int>(sizeof kEffects / sizeof kEffects[0]);
