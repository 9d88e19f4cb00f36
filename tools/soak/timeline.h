#pragma once
// What the clock should do, worked out from what the soak's user did and read back, never from
// what the program did since: which quarter-hours chime, which alarm-watch ticks ring, when each
// countdown ends, and whether the clock is on the screen at any moment.
//
// The rules, from the timers:
// - the tick follows the wall-clock second, so a quarter-hour chime sounds exactly at hh:mm:00.000
//   of minutes 0, 15, 30 and 45, once, when the clock is visible then, and not at all when hidden;
// - the alarm watch ticks every 1000 ms from the moment it was armed and rings on each tick whose
//   time (as the last second's tick left it) is the alarm's minute on the 12-hour dial, with the
//   alarm in force at that tick: 60 rings for a whole alarm minute;
// - a countdown of N minutes rings once, N x 60000 ms after the handle was let go;
// - the user hides the clock; a double click on the icon, an alarm ring or a countdown's end
//   shows it again.
// Moments are virtual milliseconds; the soak keeps its own gestures off whole seconds and off the
// alarm watch's phase, so no two of these ever fall on the same millisecond.
#include <cstdint>
#include <optional>
#include <vector>

namespace rc::soak {

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

class Timeline {
public:
    // `first_midnight` is the virtual moment the wall clock reads 00:00:00.000.
    explicit Timeline(std::int64_t first_midnight) : midnight_(first_midnight) {}

    int hour_of_day(std::int64_t t) const;
    int minute_of_hour(std::int64_t t) const;

    // What happened.
    void alarm_set(std::int64_t at, int hour, int minute);
    void alarm_watch_armed(std::int64_t at) { watch_armed_ = at; }
    void countdown_released(std::int64_t at, int minutes);
    void user_hid(std::int64_t at) { hides_.push_back(at); }
    void user_showed(std::int64_t at) { shows_.push_back(at); }

    // What follows, in [from, to), sorted.
    std::vector<std::int64_t> alarm_rings(std::int64_t from, std::int64_t to) const;
    std::vector<std::int64_t> countdown_ends(std::int64_t from, std::int64_t to) const;
    std::vector<std::int64_t> quarter_hours(std::int64_t from, std::int64_t to) const;
    // Whether the clock is on the screen just after everything before `t` (not at `t`) happened.
    bool visible_before(std::int64_t t) const;

    // Drops what can no longer matter to moments from `t` on, so that a long run stays small.
    void forget_before(std::int64_t t);

private:
    struct AlarmSetting {
        std::int64_t at;
        int hour12;
        int minute;
    };
    std::int64_t midnight_;
    std::optional<std::int64_t> watch_armed_;
    std::vector<AlarmSetting> alarms_;
    std::vector<std::int64_t> countdown_ends_;
    std::vector<std::int64_t> hides_;
    std::vector<std::int64_t> shows_;
};

}  // namespace rc::soak
