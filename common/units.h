#pragma once
// The two numeric conventions the whole program shares: the fixed twips-per-pixel factor and the
// rounding used wherever a real value is handed on as an integer.
#include <cmath>
#include <cstdint>

namespace rc {

// Fixed, whatever the screen's real density: every twip/pixel conversion uses it.
constexpr int kTwipsPerPixel = 15;

// Nearest integer, a half going to the even neighbour (16.5 -> 16, 17.5 -> 18, -0.5 -> 0).
inline double round_half_even(double v) { return std::nearbyint(v); }  // default FE_TONEAREST

inline std::int32_t round_to_int32(double v) {
    const double r = round_half_even(v);
    if (!(r >= -2147483648.0)) return INT32_MIN;  // also NaN
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(r);
}

inline std::int16_t round_to_int16(double v) {
    const double r = round_half_even(v);
    if (!(r >= -32768.0)) return INT16_MIN;
    if (r > 32767.0) return INT16_MAX;
    return static_cast<std::int16_t>(r);
}

}  // namespace rc
