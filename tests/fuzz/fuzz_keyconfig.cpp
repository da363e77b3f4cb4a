// The key configuration takes any config.dat: a short file gives the reset
// buttons, a full one is taken as it stands, and whatever it holds the
// three action masks stay single buttons and the screen draws.
#include "core/input.h"
#include "front/key_config.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StartHeadlessOnce();
  attackMask = ButtonBit(1);
  jumpMask = ButtonBit(2);
  weaponChangeMask = ButtonBit(3);
  WriteBytes(SavePath("config.dat"), data, size);
  LoadKeyConfig();
  ApplyKeyConfig();
  for (int i = 0; i < 3; ++i) {
    int expected = i + 1;
    if (size >= 12) {
      uint32_t bits = 0;
      for (int b = 0; b < 4; ++b) bits |= static_cast<uint32_t>(data[4 * i + b]) << (8 * b);
      expected = static_cast<int>(bits);
    }
    FUZZ_CHECK(keyConfig[i] == expected);
  }
  for (PadBits mask : {attackMask, jumpMask, weaponChangeMask}) {
    bool oneButton = false;
    for (int n = 1; n <= 10; ++n) oneButton = oneButton || mask == ButtonBit(n);
    FUZZ_CHECK(oneButton);
  }
  // The screen with these values, under the presses the tail of the input
  // makes (the last row saves and reapplies the configuration).
  keyConfigCursor = 0;
  for (size_t i = 12; i < size && i < 20; ++i) {
    padPressed = data[i] % 2 ? kPadDown : ButtonBit(1 + data[i] % 10);
    if (data[i] % 7 == 0) padPressed = kPadUp;
    UpdateKeyConfig();
    FUZZ_CHECK(keyConfigCursor >= 0 && keyConfigCursor < 5);
  }
  return 0;
}
