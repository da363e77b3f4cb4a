// The terrain reader takes any file: only the digits 0-2 fill cells, in
// order, at most one grid's worth; then bodies move through what was read.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "fuzz_support.h"
#include "world/camera.h"
#include "world/collision.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path =
      (std::filesystem::temp_directory_path() / ("morvane-fuzz-terrain-" + std::to_string(getpid()))).string();
  WriteBytes(path, data, size);
  ReadCollisionMap(path.c_str());

  int8_t expected[kGridRows * kGridColumns] = {};
  int filled = 0;
  for (size_t i = 0; i < size && filled < kGridRows * kGridColumns; ++i) {
    if (data[i] >= '0' && data[i] <= '2') expected[filled++] = static_cast<int8_t>(data[i] - '0');
  }
  FUZZ_CHECK(std::memcmp(expected, collisionGrid, sizeof expected) == 0);

  // A walker and a falling body across the grid, from places and speeds the
  // input picks (any float, NaN and infinities included).
  float numbers[6] = {320.0f, 200.0f, 1.5f, 3.0f, 1920.0f, 0.5f};
  std::memcpy(numbers, data, std::min(size, sizeof numbers));
  cameraX = numbers[4];
  float x = numbers[0], y = numbers[1], vy = numbers[5];
  uint8_t airborne = 1;
  for (int step = 0; step < 8; ++step) {
    MoveBody(&x, &y, &vy, numbers[2], numbers[3], 20, 56, &airborne, 0, 0);
    (void)CellAt(x, y, 0);
  }
  float ex = numbers[0] + 1920.0f, ey = numbers[1], evy = numbers[5];
  for (int step = 0; step < 8; ++step) {
    MoveBody(&ex, &ey, &evy, -numbers[2], numbers[3], 16, 60, &airborne, 60, step);
  }
  return 0;
}
