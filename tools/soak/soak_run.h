#pragma once
// The soak run: DAYS virtual days of the program on the virtual backend, driven by a user every
// hour and held against the timeline of what should have happened. Prints what it finds and
// returns 0 when every check passed, 1 otherwise; throws when it cannot set up its folder.
#include <cstdint>

namespace rc::soak {

struct SoakOptions {
    int days = 7;
    // How long the user takes to bring the handle round, from the first sideways move to the
    // release; 0 makes every drag instantaneous.
    std::int64_t drag_ms = 0;
};

int run_soak(const SoakOptions& options);

}  // namespace rc::soak
