// The game's own sine, cosine and arctangent in single precision.
//
// The C libraries of different systems round these differently in the last
// bit, and one such bit, many thousands of steps later, sends a replay down
// another path. These functions use plain double and float arithmetic only,
// so they give the same results on every system and compiler.
//
// Sine and cosine follow the method of Arm's optimized-routines (MIT licence):
// reduce by multiples of pi/2 in double precision, then one of two short
// polynomials. The arctangent follows fdlibm's single-precision atanf
// (Copyright (C) 1993 by Sun Microsystems, Inc.: "Permission to use, copy,
// modify, and distribute this software is freely granted, provided that this
// notice is preserved."). For every float both give GNU libc's result (its
// build without fused multiply-add; the fused one parts from it in the last
// bit for 34 angles beyond 17 radians).
#include "core/trig.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

uint32_t Bits(float x) {
  uint32_t b;
  std::memcpy(&b, &x, sizeof b);
  return b;
}

// The exponent field with the lowest mantissa bit, sign dropped: a cheap
// magnitude class.
uint32_t MagnitudeClass(float x) { return (Bits(x) >> 20) & 0x7ff; }

struct SinCosPolynomials {
  double sign[4];  // the sign of the reduced argument in each quadrant
  double c0, c1, c2, c3, c4;  // cosine's even polynomial
  double s1, s2, s3;          // sine's odd polynomial
};

// The second row returns -cos, so quadrants 2 and 3 need no extra negation.
constexpr SinCosPolynomials kPolynomials[2] = {
    {{1.0, -1.0, -1.0, 1.0},
     0x1p0, -0x1.ffffffd0c621cp-2, 0x1.55553e1068f19p-5, -0x1.6c087e89a359dp-10,
     0x1.99343027bf8c3p-16,
     -0x1.555545995a603p-3, 0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
    {{1.0, -1.0, -1.0, 1.0},
     -0x1p0, 0x1.ffffffd0c621cp-2, -0x1.55553e1068f19p-5, 0x1.6c087e89a359dp-10,
     -0x1.99343027bf8c3p-16,
     -0x1.555545995a603p-3, 0x1.1107605230bc4p-7, -0x1.994eb3774cf24p-13},
};

constexpr double kTwoOverPiScaled = 0x1.45F306DC9C883p+23;  // 2/pi * 2^24
constexpr double kHalfPiD = 0x1.921FB54442D18p0;
constexpr double kPiOver2To62 = 0x1.921FB54442D18p-62;
constexpr float kQuarterPi = 0x1.921FB6p-1f;
constexpr float kFastReductionLimit = 120.0f;
constexpr float kTinyAngle = 0x1p-12f;

// 4/pi in binary, 8 new bits per entry, for reducing large arguments exactly.
constexpr uint32_t kFourOverPi[24] = {
    0xa2,       0xa2f9,     0xa2f983,   0xa2f9836e, 0xf9836e4e, 0x836e4e44,
    0x6e4e4415, 0x4e441529, 0x441529fc, 0x1529fc27, 0x29fc2757, 0xfc2757d1,
    0x2757d1f5, 0x57d1f534, 0xd1f534dd, 0xf534ddc0, 0x34ddc0db, 0xddc0db62,
    0xc0db6295, 0xdb629599, 0x6295993c, 0x95993c43, 0x993c4390, 0x3c439041};

// sin(x) for even quadrants, cos(x) for odd ones; x2 is x*x.
float SinCosPolynomial(double x, double x2, const SinCosPolynomials& p, int quadrant) {
  if ((quadrant & 1) == 0) {
    double x3 = x * x2;
    double s1 = p.s2 + x2 * p.s3;
    double x7 = x3 * x2;
    double s = x + x3 * p.s1;
    return static_cast<float>(s + x7 * s1);
  }
  double x4 = x2 * x2;
  double c2 = p.c3 + x2 * p.c4;
  double c1 = p.c0 + x2 * p.c1;
  double x6 = x4 * x2;
  double c = c1 + x4 * p.c2;
  return static_cast<float>(c + x6 * c2);
}

// |x| below 120: x minus the nearest multiple of pi/2, and that multiple.
double ReduceSmall(double x, int& quadrant) {
  double r = x * kTwoOverPiScaled;
  quadrant = (static_cast<int32_t>(r) + 0x800000) >> 24;
  return x - quadrant * kHalfPiD;
}

// Any finite |x| from its bits, with 4/pi to 192 bits.
double ReduceLarge(uint32_t bits, int& quadrant) {
  const uint32_t* table = &kFourOverPi[(bits >> 26) & 15];
  int shift = (bits >> 23) & 7;
  bits = (bits & 0xffffff) | 0x800000;
  bits <<= shift;
  uint64_t res0 = bits * table[0];  // only the low 32 bits count
  uint64_t res1 = static_cast<uint64_t>(bits) * table[4];
  uint64_t res2 = static_cast<uint64_t>(bits) * table[8];
  res0 = (res2 >> 32) | (res0 << 32);
  res0 += res1;
  uint64_t n = (res0 + (1ULL << 61)) >> 62;
  res0 -= n << 62;
  quadrant = static_cast<int>(n);
  return static_cast<double>(static_cast<int64_t>(res0)) * kPiOver2To62;
}

// Sine with quadrantShift 0, cosine with 1 (the cosine is the sine a quarter
// turn on: the odd polynomial gives way to the even one).
float SinOrCos(float angle, int quadrantShift) {
  double x = angle;
  const SinCosPolynomials* p = &kPolynomials[0];
  if (MagnitudeClass(angle) < MagnitudeClass(kQuarterPi)) {
    if (MagnitudeClass(angle) < MagnitudeClass(kTinyAngle)) return quadrantShift ? 1.0f : angle;
    return SinCosPolynomial(x, x * x, *p, quadrantShift);
  }
  if (MagnitudeClass(angle) >= MagnitudeClass(std::numeric_limits<float>::infinity())) {
    return std::numeric_limits<float>::quiet_NaN();
  }
  int n, signQuadrant;
  if (MagnitudeClass(angle) < MagnitudeClass(kFastReductionLimit)) {
    x = ReduceSmall(x, n);
    signQuadrant = n;
  } else {
    // The reduction is of |angle|. A negative angle negates the sine, which
    // is the signs of the next quadrant; the cosine stays as it is.
    x = ReduceLarge(Bits(angle), n);
    signQuadrant = quadrantShift ? n : n + static_cast<int>(Bits(angle) >> 31);
  }
  double s = p->sign[signQuadrant & 3];
  if (signQuadrant & 2) p = &kPolynomials[1];
  return SinCosPolynomial(x * s, x * x, *p, n ^ quadrantShift);
}

}  // namespace

float Sin(float angle) { return SinOrCos(angle, 0); }
float Cos(float angle) { return SinOrCos(angle, 1); }

namespace {
constexpr float kAtanHi[4] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f,
                              1.5707962513e+00f};
constexpr float kAtanLo[4] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f,
                              7.5497894159e-08f};
constexpr float kAtanPoly[11] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f,
                                 -1.1111110449e-01f, 9.0908870101e-02f,  -7.6918758452e-02f,
                                 6.6610731184e-02f,  -5.8335702866e-02f, 4.9768779427e-02f,
                                 -3.6531571299e-02f, 1.6285819933e-02f};
}  // namespace

float Atan(float x) {
  const uint32_t bits = Bits(x);
  const uint32_t magnitude = bits & 0x7fffffff;
  const bool negative = (bits >> 31) != 0;
  if (magnitude >= 0x4c000000) {  // |x| >= 2^25: pi/2 to float precision
    if (magnitude > 0x7f800000) return x + x;  // NaN
    return negative ? -kAtanHi[3] - kAtanLo[3] : kAtanHi[3] + kAtanLo[3];
  }
  int id;
  if (magnitude < 0x3ee00000) {  // |x| < 0.4375
    if (magnitude < 0x39800000) return x;  // |x| < 2^-12: atan(x) rounds to x
    id = -1;
  } else {
    x = x < 0 ? -x : x;
    if (magnitude < 0x3f980000) {    // |x| < 1.1875
      if (magnitude < 0x3f300000) {  // 7/16 <= |x| < 11/16
        id = 0;
        x = (2.0f * x - 1.0f) / (2.0f + x);
      } else {  // 11/16 <= |x| < 19/16
        id = 1;
        x = (x - 1.0f) / (x + 1.0f);
      }
    } else if (magnitude < 0x401c0000) {  // |x| < 2.4375
      id = 2;
      x = (x - 1.5f) / (1.0f + 1.5f * x);
    } else {  // 2.4375 <= |x| < 2^25
      id = 3;
      x = -1.0f / x;
    }
  }
  const float* a = kAtanPoly;
  float z = x * x;
  float w = z * z;
  // The sum of a[i] z^(i+1) split into its odd and even terms.
  float s1 = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
  float s2 = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
  if (id < 0) return x - x * (s1 + s2);
  float result = kAtanHi[id] - ((x * (s1 + s2) - kAtanLo[id]) - x);
  return negative ? -result : result;
}
