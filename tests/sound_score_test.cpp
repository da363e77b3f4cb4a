// The music score reader and the loop renderer of the sound generator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tools/soundgen/render.h"
#include "tools/soundgen/score.h"

namespace {

// NoteFrequency must return 0 for a name it cannot read, whatever the transpose, so the bad names
// share one table with the good ones.
TEST(SoundScore, NoteNamesGiveEqualTemperedPitches) {
  // Transposing moves the pitch by semitones, each a factor of 2^(1/12): A4 up 12 gives 880, down
  // 24 gives 110. The octave digit belongs to the letter, so Cb4 is one semitone below C4, at
  // 246.942. A missing octave, a two-digit one or trailing characters give 0.
  const struct { const char* name; int transpose; double hz; } cases[] = {
      {"A4", 0, 440.0},     {"a4", 0, 440.0},     {"C4", 0, 261.626},  {"C#5", 0, 554.365},
      {"Db5", 0, 554.365},  {"Bb2", 0, 116.541},  {"Cb4", 0, 246.942}, {"A4", 12, 880.0},
      {"A4", -24, 110.0},   {"H4", 0, 0},         {"C", 0, 0},         {"C#", 0, 0},
      {"C10", 0, 0},        {"Cx4", 0, 0},        {"C4!", 0, 0},       {"", 0, 0},
  };
  for (const auto& c : cases) EXPECT_NEAR(NoteFrequency(c.name, c.transpose), c.hz, 0.01) << c.name;
}

// Lengths, holds, rests, chords, repeats, accents, a tie into the next
// pattern and two patterns played together.
TEST(SoundScore, CellsBecomeNotesOfTheRightStepAndLength) {
  // Lead adds up as C4 for 3 steps plus 1 for the hold, E4 and a rest (6), two rounds of G4 and a
  // rest (10), then three notes of 2 steps (16). The hold that opens pattern b lengthens the C5
  // begun at step 14 from 2 to 4 steps.
  const char* text =
      "tempo 120\n"
      "instrument lead wave=pulse\n"
      "instrument pad wave=saw   # a comment\n"
      "instrument drums wave=drums\n"
      "pattern a 16\n"
      "lead  C4:3 . E4 - [ G4 - ]*2 A4!:2 B4?:2 C5:2 |\n"
      "pad   C3+E3+G3:16\n"
      "pattern b 8\n"
      "lead  .:2 D5:6\n"
      "pattern beat 8\n"
      "drums K+H:2 S H:5\n"
      "song a\n"
      "song b+beat\n";
  Score score;
  std::string error;
  ASSERT_TRUE(ParseScore(text, "test", score, error)) << error;
  // Pattern a takes 16 steps; b and beat sound together, so their 8 steps count once.
  EXPECT_EQ(score.totalSteps, 24);

  // Events come in song order and then line by line, not sorted by step: pad's chord at step 0
  // follows lead's C5 at step 14.
  const struct { const char* instrument; int step, length; const char* note; char drum; float velocity; } expected[] = {
      {"lead", 0, 4, "C4", 0, 0.8f},   {"lead", 4, 1, "E4", 0, 0.8f},  {"lead", 6, 1, "G4", 0, 0.8f},
      {"lead", 8, 1, "G4", 0, 0.8f},   {"lead", 10, 2, "A4", 0, 1.0f}, {"lead", 12, 2, "B4", 0, 0.5f},
      {"lead", 14, 4, "C5", 0, 0.8f},  {"pad", 0, 16, "C3", 0, 0.8f},  {"pad", 0, 16, "E3", 0, 0.8f},
      {"pad", 0, 16, "G3", 0, 0.8f},   {"lead", 18, 6, "D5", 0, 0.8f}, {"drums", 16, 2, nullptr, 'K', 0.8f},
      {"drums", 16, 2, nullptr, 'H', 0.8f}, {"drums", 18, 1, nullptr, 'S', 0.8f},
      {"drums", 19, 5, nullptr, 'H', 0.8f},
  };
  // The loop below indexes events by the table's size, so a different count has to stop the test
  // here.
  ASSERT_EQ(score.events.size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    const NoteEvent& e = score.events[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(score.instrumentNames[e.instrument], expected[i].instrument);
    EXPECT_EQ(e.step, expected[i].step);
    EXPECT_EQ(e.drum, expected[i].drum);
    EXPECT_FLOAT_EQ(e.velocity, expected[i].velocity);
    // Drum rows have no note name to turn into a pitch.
    if (expected[i].note) {
      EXPECT_EQ(e.lengthSteps, expected[i].length);
      EXPECT_NEAR(e.freq, NoteFrequency(expected[i].note, 0), 1e-9);
    }
  }
}

TEST(SoundScore, MistakesAreRefusedWithTheirLine) {
  const std::string head = "tempo 120\ninstrument lead wave=pulse\npattern a 16\n";
  const struct { const char* body; const char* message; } cases[] = {
      {"lead C4:16\nsong a a+a\n", "test:5: line 'lead' is written twice in 'a+a'"},
      {"lead C4:8 | C4:8\nsong a\n", "test:4: bar line after 8 steps"},
      {"lead C4:8 -:7\nsong a\n", "test:3: pattern 'a', line 'lead' has 15 steps, not 16"},
      {"lead [ C4 [ D4 ]*2 ]*2\nsong a\n", "test:4: groups do not nest"},
      {"lead C4:8 ]*2\nsong a\n", "test:4: ']' without '['"},
      {"lead C4:16\nsong a\ntempo 9000\n", "test:6: tempo out of range"},
      {"lead C4:16\ninstrument lead wave=sine\nsong a\n", "test:5: instrument 'lead' declared twice"},
      {"lead C4:16\ninstrument x wave=square\nsong a\n", "test:5: unknown wave 'square'"},
      {"lead C4:16\ninstrument x vib=5,20\nsong a\n", "test:5: vib needs three numbers"},
      {"lead C4:16\ninstrument x pan=3\nsong a\n", "test:5: pan out of range"},
      {"lead C4:16\ninstrument x transpose=60\nsong a\n", "test:5: transpose needs whole semitones"},
      {"lead C9:16\ninstrument lead2 transpose=36\npattern b 16\nlead2 C9:16\nsong a b\n",
       "test:8: 'C9' on lead2 is out of hearing once transposed"},
  };
  for (const auto& c : cases) {
    Score score;
    std::string error;
    EXPECT_FALSE(ParseScore(head + c.body, "test", score, error)) << c.body;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the error may say more after it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
  // a song is rendered whole in memory, so an endless one is refused
  std::string endless = head + "lead C4:16\nsong";
  // 300 rounds would be exactly 600 seconds; the 301st makes 602 and is the first over the limit.
  for (int i = 0; i < 301; ++i) endless += " a";  // two seconds each
  Score score;
  std::string error;
  EXPECT_FALSE(ParseScore(endless + "\n", "test", score, error));
  EXPECT_EQ(error, "test:5: the song runs longer than ten minutes");
}

TEST(SoundScore, WindowsLineEndingsReadLikeUnixOnes) {
  Score score;
  std::string error;
  // A carriage return left on a line would become part of its last word, such as the wave name or
  // the pattern length.
  ASSERT_TRUE(ParseScore("tempo 120\r\ninstrument lead wave=sine\r\npattern a 16\r\nlead C4:16\r\nsong a\r\n",
                         "test", score, error)) << error;
  EXPECT_EQ(score.events.size(), 1u);
}

// A note whose release rings past the end of a looping song is heard at the
// start, exactly as the song coming round again would play it.
TEST(SoundRender, RingingPastTheEndWrapsOntoTheStart) {
  // The note starts at step 12, 1.5 seconds in, and is held to the song's last step, so its whole
  // half-second release falls after the end.
  const std::string body =
      "tempo 120\n"
      "instrument pad wave=sine a=0.01 d=0.1 s=1 r=0.5 vol=0.5\n"
      "pattern a 16\n"
      "pad -:12 A4:4\n"
      "song a\n";
  Score looped, once;
  std::string error;
  ASSERT_TRUE(ParseScore("loop yes\n" + body, "looped", looped, error)) << error;
  ASSERT_TRUE(ParseScore("loop no\n" + body, "once", once, error)) << error;
  Buffer loopL, loopR, onceL, onceR;
  RenderScore(looped, loopL, loopR);
  RenderScore(once, onceL, onceR);

  const size_t length = 2 * kRate;  // 16 steps at 120 beats a minute
  ASSERT_EQ(loopL.size(), length);
  // This also keeps the reads at length + i below inside the one-shot's buffer.
  ASSERT_GT(onceL.size(), length + kRate / 4);
  // the first 0.1 s of the loop is the ring of the one-shot after its end
  for (size_t i = 0; i < static_cast<size_t>(kRate / 10); ++i) {
    // Nothing else sounds this early in the loop, so the wrapped release can be compared alone.
    ASSERT_NEAR(loopL[i], onceL[length + i], 2e-3) << i;
    ASSERT_NEAR(loopR[i], onceR[length + i], 2e-3) << i;
  }
  // Two silent buffers would pass the comparison above, so the level of the first twentieth of a
  // second is measured as a root mean square.
  double ring = 0;
  for (int i = 0; i < kRate / 20; ++i) ring += loopL[i] * loopL[i];
  EXPECT_GT(std::sqrt(ring / (kRate / 20)), 0.05);  // the ring is there, not silence
  // and the seam has no step larger than the sine's own
  double maxStep = 2 * 3.1415926 * 440.0 / kRate * 0.5;
  // On repeat the last sample is followed by the first. A sine of amplitude 0.5, pad's vol,
  // changes by at most 2 pi f / kRate times 0.5 per sample, so a larger jump would be a click.
  EXPECT_LE(std::fabs(loopL[0] - loopL[length - 1]), maxStep);
}

}  // namespace
