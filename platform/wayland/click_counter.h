#pragma once
// Double clicks from a pointer's presses. A Wayland compositor sends presses and releases only; a
// second press of the same button on the same window, soon enough and near enough after the first,
// is a double click, and a third starts counting again, as on the other desktops.
#include <cstdint>
#include <optional>

#include "platform/native.h"

namespace rc::platform::wayland {

class ClickCounter {
public:
    ClickCounter(int interval_ms = 400, int distance = 4) : interval_ms_(interval_ms), distance_(distance) {}

    // Down or DoubleClick, for a press of `button` at (x, y) in the layout, at `time_ms` (the
    // compositor's clock), on `window`.
    PointerEvent::Kind press(const void* window, Button button, int x, int y, std::uint32_t time_ms);

private:
    struct Press {
        const void* window;
        Button button;
        int x, y;
        std::uint32_t time_ms;
    };
    int interval_ms_;
    int distance_;
    std::optional<Press> last_;  // the press a next one would pair with
};

}  // namespace rc::platform::wayland
