// tick_cost [MINUTES] [--no-drawing]: runs the idle clock at full size on the virtual backend for
// MINUTES (default 60) of ticks and reports the share of the face repainted per tick. Under
// callgrind (scripts/bench-ticks.sh) only the ticks are counted, not the start-up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include <valgrind/callgrind.h>

#include "app/form1.h"
#include "app/program.h"
#include "platform/runtime.h"
#include "platform/virtual/virtual_native.h"

int main(int argc, char** argv) {
    long minutes = 60;
    bool drawing = true;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-drawing") == 0) drawing = false;
        else minutes = std::strtol(argv[i], nullptr, 10);
    }
    if (minutes <= 0) {
        std::fprintf(stderr, "usage: tick_cost [MINUTES] [--no-drawing]\n");
        return 2;
    }
    const auto folder = std::filesystem::temp_directory_path() / "tick_cost";
    std::filesystem::create_directories(folder);

    rc::platform::VirtualNative native;
    native.set_program_folder(folder.string());
    native.set_drawing(drawing);
    // Half a second into a minute that holds no quarter hour, so the hour is a plain one.
    native.set_wall_clock({2026, 1, 1, 9, 1, 0, 500});
    rc::platform::Runtime runtime(native);
    rc::Program program(runtime);
    program.start();
    native.advance(2000);

    const std::uint64_t painted_before = native.repainted_pixels();
    CALLGRIND_START_INSTRUMENTATION;
    native.advance(minutes * 60000);
    CALLGRIND_STOP_INSTRUMENTATION;
    const double ticks = double(minutes) * 60;
    const double face = double(program.form1().region()->mask.pixel_count());
    const double per_tick = double(native.repainted_pixels() - painted_before) / ticks;
    std::printf("ticks: %.0f\nface pixels: %.0f\nrepainted per tick: %.1f pixels (%.2f %% of the face)\n", ticks, face,
                per_tick, 100 * per_tick / face);
    std::filesystem::remove_all(folder);
    return 0;
}
