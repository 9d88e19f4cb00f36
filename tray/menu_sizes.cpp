/*
 * Finds the menu size a settings divisor marks, by comparing its leading number with each table
 * divisor as two-decimal text.
 */
#include "tray/menu_sizes.h"

#include <string>

#include "settings/number_text.h"

namespace rc {

const MenuSize* size_for_divisor(const settings::SizeDivisor& d) {
    if (d.is_one()) return &kMenuSizes[0];
    double leading = 0;
    if (d.kind() == settings::SizeDivisor::Kind::Text) leading = settings::leading_number(d.line_text());
    else if (!d.is_unset()) leading = d.value();
    const std::string key = settings::format_fixed2(leading);
    if (key.empty()) return nullptr;
    // Starts past the first entry, so size 1 is reached only through the exact check above, never
    // by rounding.
    for (std::size_t i = 1; i < kMenuSizes.size(); ++i)
        if (settings::format_fixed2(kMenuSizes[i].divisor) == key) return &kMenuSizes[i];
    return nullptr;
}

}  // namespace rc
