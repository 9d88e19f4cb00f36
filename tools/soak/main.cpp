// soak [DAYS] [--drag-ms MS] | soak --days DAYS [--drag-ms MS]: runs the clock on the virtual backend for DAYS virtual
// days (7 by default) from a fixed date, with a user who every hour sets an alarm and a countdown with the handle and
// now and then hides the clock to the notification area and brings it back. Checks every quarter-hour chime, every
// alarm ring and countdown end against the timeline worked out from what the user did, and that windows, timers,
// notification icons and memory in use do not grow.
// --drag-ms gives every handle drag that long between its first sideways move and its release
// (0, instantaneous, by default; at most 60000). Prints a summary and "N passed, M failed"; exits 1
// when a check failed, 2 on a wrong command line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

#include "tools/soak/soak_run.h"

namespace {

// A whole decimal number in [lo, hi].
std::optional<long> whole_number(const std::string& text, long lo, long hi) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < lo || v > hi) return std::nullopt;
    return v;
}

std::optional<rc::soak::SoakOptions> parse_options(int argc, char** argv) {
    rc::soak::SoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string value;
        bool drag = false;
        if ((arg == "--days" || arg == "--drag-ms") && i + 1 < argc) {
            drag = arg == "--drag-ms";
            value = argv[++i];
        } else if (arg.rfind("--days=", 0) == 0) {
            value = arg.substr(7);
        } else if (arg.rfind("--drag-ms=", 0) == 0) {
            drag = true;
            value = arg.substr(10);
        } else if (!arg.empty() && arg[0] != '-') {
            value = arg;
        } else {
            return std::nullopt;
        }
        const std::optional<long> v = whole_number(value, drag ? 0 : 1, drag ? 60000 : 3650);
        if (!v) return std::nullopt;
        if (drag)
            options.drag_ms = *v;
        else
            options.days = int(*v);
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<rc::soak::SoakOptions> options = parse_options(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: soak [DAYS | --days DAYS] [--drag-ms MS]   (DAYS 1 to 3650, 7 by default; "
                     "MS 0 to 60000, 0 by default)\n");
        return 2;
    }
    try {
        return rc::soak::run_soak(*options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: %s\n", e.what());
        return 1;
    }
}
