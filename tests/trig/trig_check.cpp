// Compares the game's Sin, Cos and Atan with the C library's sinf, cosf and
// atanf, bit for bit, over every STRIDE-th float (every float with stride 1).
// Run it with GNU libc's build without fused multiply-add selected
// (GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2,-FMA): the recorded replays were made
// with these results, and the game's own functions give them on every system.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/trig.h"

namespace {

struct Function {
  const char* name;
  float (*ours)(float);
  float (*library)(float);
};

uint32_t Bits(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

}  // namespace

int main(int argc, char** argv) {
  const uint64_t stride = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  if (stride == 0) {
    std::fprintf(stderr, "trig_check: the stride must be a whole number above 0\n");
    return 2;
  }
  const Function functions[] = {{"Sin", Sin, sinf}, {"Cos", Cos, cosf}, {"Atan", Atan, atanf}};
  uint64_t differences = 0;
  for (const Function& f : functions) {
    uint64_t checked = 0, wrong = 0;
    for (uint64_t i = 0; i < (1ULL << 32); i += stride) {
      float x;
      const uint32_t bits = static_cast<uint32_t>(i);
      std::memcpy(&x, &bits, sizeof x);
      const float ours = f.ours(x), library = f.library(x);
      checked++;
      if (Bits(ours) == Bits(library) || (std::isnan(ours) && std::isnan(library))) continue;
      if (wrong++ < 5) {
        std::printf("%s(%a) = %a, the C library gives %a\n", f.name, x, ours, library);
      }
    }
    std::printf("%s: %llu of %llu floats differ\n", f.name, static_cast<unsigned long long>(wrong),
                static_cast<unsigned long long>(checked));
    differences += wrong;
  }
  return differences == 0 ? 0 : 1;
}
