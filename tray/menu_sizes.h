#pragma once
// The ten sizes of the notification icon's menu, top to bottom: the item, its caption and the
// divisor it stores. Everything that builds, unchecks or marks a size item reads this table.
#include <array>

#include "settings/size_divisor.h"

namespace rc {

struct MenuSize {
    const char* item;
    const char* caption;
    double divisor;  // the reciprocal of the caption; "1" stores the whole number 1
};

inline constexpr std::array<MenuSize, 10> kMenuSizes{{
    {"mnu11", "1", 1},
    {"mnu09", "0.9", 1 / 0.9},
    {"mnu08", "0.8", 1 / 0.8},
    {"mnu07", "0.7", 1 / 0.7},
    {"mnu06", "0.6", 1 / 0.6},
    {"mnu05", "0.5", 1 / 0.5},
    {"mnu04", "0.4", 1 / 0.4},
    {"mnu03", "0.3", 1 / 0.3},
    {"mnu02", "0.2", 1 / 0.2},
    {"mnu01", "0.1", 1 / 0.1},
}};

// The size whose check mark a divisor read from the settings calls for, or none. Size 1 is the
// divisor that is exactly 1; the others match when both read the same to two decimals, so a line
// written by hand as "2.5" or "2.50" marks 0.4.
const MenuSize* size_for_divisor(const settings::SizeDivisor& divisor);

}  // namespace rc
