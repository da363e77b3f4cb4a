// Keyframed poses for the characters: a pose is a record of joint angles and
// offsets, animations ease from one key to the next.
#pragma once

#include <algorithm>
#include <cmath>

// Eases 0..1 in and out (smoothstep).
inline float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
inline float Mixf(float a, float b, float t) { return a + (b - a) * t; }

// Position of frame i of n within a key list of `keys` entries spaced at the
// given frame times; returns the key index and the eased blend toward the next.
struct KeySpan {
  int from = 0, to = 0;
  float t = 0;
};
inline KeySpan FindKeys(const float* times, int keys, float at) {
  KeySpan span;
  for (int k = 0; k + 1 < keys; ++k)
    if (at >= times[k] && at <= times[k + 1]) {
      span.from = k, span.to = k + 1;
      span.t = times[k + 1] > times[k] ? Ease((at - times[k]) / (times[k + 1] - times[k])) : 1.0f;
      return span;
    }
  span.from = span.to = at < times[0] ? 0 : keys - 1;
  return span;
}
