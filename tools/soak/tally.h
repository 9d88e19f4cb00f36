#pragma once
// The soak's checks: each one passes or fails; the first failures are printed as they happen,
// with the virtual time they concern.
#include <cstdint>
#include <string>

namespace rc::soak {

class Tally {
public:
    // Returns ok, so that a caller can skip what depends on a failed check.
    bool check(bool ok, std::int64_t at_ms, const std::string& what);

    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    static constexpr int kPrintedFailures = 40;
    int passed_ = 0;
    int failed_ = 0;
};

// "day 3 14:05:30.250" for a virtual time counted from the first midnight of the run.
std::string run_time_text(std::int64_t ms_since_first_midnight);

}  // namespace rc::soak
