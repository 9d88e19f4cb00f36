/*
 * Counts every check; only the first 40 failures are printed, and the 41st prints a single note,
 * so a run failing every hour stays readable. run_time_text gives the virtual times those lines
 * show.
 */
#include "tools/soak/tally.h"

#include <cstdio>

namespace rc::soak {

bool Tally::check(bool ok, std::int64_t at_ms, const std::string& what) {
    if (ok) {
        ++passed_;
        return true;
    }
    ++failed_;
    if (failed_ <= kPrintedFailures) {
        std::printf("FAILED at %s: %s\n", run_time_text(at_ms).c_str(), what.c_str());
    } else if (failed_ == kPrintedFailures + 1) {
        std::printf("(further failures are counted, not printed)\n");
    }
    return false;
}

std::string run_time_text(std::int64_t ms) {
    const std::int64_t day = 86400000;
    // Floors negative times: -1 ms gives d = -1 and rest 86399999, printed as day 0 23:59:59.999.
    const std::int64_t d = ms >= 0 ? ms / day : -((-ms + day - 1) / day);
    const std::int64_t rest = ms - d * day;
    char text[64];
    std::snprintf(text, sizeof text, "day %lld %02lld:%02lld:%02lld.%03lld", static_cast<long long>(d + 1),
                  static_cast<long long>(rest / 3600000), static_cast<long long>(rest / 60000 % 60),
                  static_cast<long long>(rest / 1000 % 60), static_cast<long long>(rest % 1000));
    return text;
}

}  // namespace rc::soak
