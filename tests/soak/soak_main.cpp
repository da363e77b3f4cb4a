// One soak run: the real game, headless, under random input from a seed,
// with the game's invariants checked after every frame.
//
//   morvane_soak SEED FRAMES [morvane options...]
//
// The options go to the game as they stand (--warp, --data-dir, ...); the
// input script is made here. Exit 0 when the run ends cleanly with every
// invariant holding, 3 at the first broken invariant.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/game.h"
#include "core/input.h"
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

std::string RandomScript(long long frames) {
  std::string text = "# random soak input\n";
  for (long long frame = kFirstScriptedFrame; frame < frames;
       frame += 1 + NextRandom() % kLongestHold) {
    text += FormatScriptLine(frame, RandomWord(), false);
    text += '\n';
  }
  return text;
}

long long checkedFrames;

void CheckAfterFrame(long long pumpIndex) {
  std::string broken = BrokenInvariant();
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
  std::filesystem::path script = std::filesystem::temp_directory_path() /
                                 ("morvane-soak-" + std::to_string(::getpid()) + ".txt");
  if (std::FILE* out = std::fopen(script.c_str(), "w")) {
    std::string text = RandomScript(std::atoll(frames.c_str()));
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
  }

  std::vector<std::string> args = {"morvane", "--headless", "--frames", frames,
                                   "--input", script.string()};
  for (int i = 3; i < argc; ++i) args.push_back(argv[i]);
  std::vector<char*> pointers;
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);

  SetPumpHook(CheckAfterFrame);
  int code = ProgramEntry(static_cast<int>(args.size()), pointers.data());
  std::filesystem::remove(script);
  std::printf("morvane_soak: seed %s, %lld frames checked, exit %d\n", argv[1], checkedFrames, code);
  return code;
}
