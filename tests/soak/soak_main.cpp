// One soak run: the real game, headless, under random input from a seed,
// with the game's invariants checked after every frame.
//
//   morvane_soak SEED FRAMES [--continue] [morvane options...]
//
// The options go to the game as they stand (--warp, --data-dir, ...); the
// input script is made here. With --continue the run first continues slot 1
// from the title, and the save there must load. Exit 0 when the run ends
// cleanly with every invariant holding, 3 at the first broken invariant, 4
// when --continue found no save to go on with.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game.h"
#include "app/state_dump.h"
#include "core/input.h"
#include "front/saves.h"
#include "front/title.h"
#include "invariants.h"
#include "platform/input_script.h"
#include "platform/platform.h"

namespace {

// ---- Random input ----
constexpr int kLongestHold = 60;    // frames one input word is held at most
constexpr int kPauseOneIn = 60;     // changes that press pause, one in this many
constexpr int kFirstScriptedFrame = 256;  // the loading screen ends here

uint64_t generatorState;

uint32_t NextRandom() {
  // xorshift64*: plenty for input, and independent of the game's generator.
  generatorState ^= generatorState >> 12;
  generatorState ^= generatorState << 25;
  generatorState ^= generatorState >> 27;
  return static_cast<uint32_t>((generatorState * 2685821657736338717ull) >> 32);
}

PadBits RandomWord() {
  PadBits word = 0;
  switch (NextRandom() % 4) {  // mostly one way at a time, sometimes both or none
    case 0: word |= kPadRight; break;
    case 1: word |= kPadLeft; break;
    case 2: word |= NextRandom() % 2 ? kPadDown : kPadUp; break;
    default: break;
  }
  if (NextRandom() % 2) word |= ButtonBit(1);  // attack
  if (NextRandom() % 2) word |= ButtonBit(2);  // jump
  if (NextRandom() % 8 == 0) word |= ButtonBit(3);  // weapon change
  if (NextRandom() % 16 == 0) word |= kPadDown;
  if (NextRandom() % kPauseOneIn == 0) word |= kPadPause;
  return word;
}

// The title's presses that continue slot 1: any key, GAME MODE, FILE1.
constexpr const char* kContinuePresses = "300 B2\n301 -\n304 B2\n305 -\n308 B2\n309 -\n";
constexpr int kFirstFrameAfterContinue = 330;

std::string RandomScript(long long frames, bool continuing) {
  std::string text = "# random soak input\n";
  long long first = kFirstScriptedFrame;
  if (continuing) {
    text += kContinuePresses;
    first = kFirstFrameAfterContinue;
  }
  for (long long frame = first; frame < frames;
       frame += 1 + NextRandom() % kLongestHold) {
    text += FormatScriptLine(frame, RandomWord(), false);
    text += '\n';
  }
  return text;
}

long long checkedFrames;
// Every frame's state digest folded into one: two runs of one script must
// give the same (a replay is the same game, frame by frame).
uint64_t runDigest = 0;
bool playSeen = false;      // play has begun
bool playContinued = false; // and it began from a save

void CheckAfterFrame(long long pumpIndex) {
  runDigest = (runDigest ^ StateDigest()) * 0x100000001B3ull;
  std::string broken = BrokenInvariant();
  if (playInProgress) {
    if (!playSeen) playContinued = continuingGame != 0;
    playSeen = true;
    // Whatever the moment, the save the game would write then loads again.
    if (broken.empty() && !IsSoundSave(CaptureSaveRecord()))
      broken = "the save of this moment would not load";
  }
  if (broken.empty()) {
    ++checkedFrames;
    return;
  }
  std::fprintf(stderr, "morvane_soak: after frame %lld: %s\n", pumpIndex - 1, broken.c_str());
  std::fflush(stderr);
  std::_Exit(3);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: morvane_soak SEED FRAMES [morvane options...]\n");
    return 2;
  }
  generatorState = std::strtoull(argv[1], nullptr, 10) * 0x9E3779B97F4A7C15ull + 1;
  std::string frames = argv[2];
  int firstOption = 3;
  bool continuing = argc > 3 && std::string(argv[3]) == "--continue";
  if (continuing) firstOption = 4;
  std::filesystem::path script = std::filesystem::temp_directory_path() /
                                 ("morvane-soak-" + std::to_string(::getpid()) + ".txt");
  if (std::FILE* out = std::fopen(script.c_str(), "w")) {
    std::string text = RandomScript(std::atoll(frames.c_str()), continuing);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }

  std::vector<std::string> args = {"morvane", "--headless", "--frames", frames,
                                   "--input", script.string()};
  for (int i = firstOption; i < argc; ++i) args.push_back(argv[i]);
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  SetPumpHook(CheckAfterFrame);
  int code = ProgramEntry(static_cast<int>(args.size()), pointers.data());
  std::filesystem::remove(script);
  std::printf("morvane_soak: seed %s, %lld frames checked, exit %d, run digest %016llx\n", argv[1],
              checkedFrames, code, static_cast<unsigned long long>(runDigest));
  if (code == 0 && continuing && !playContinued) {
    std::fprintf(stderr, "morvane_soak: slot 1 held no save to continue\n");
    return 4;
  }
  return code;
}
