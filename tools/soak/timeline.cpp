#include "tools/soak/timeline.h"

#include <algorithm>

namespace rc::soak {

namespace {

std::int64_t floor_mod(std::int64_t v, std::int64_t m) { return ((v % m) + m) % m; }

// Removes the moments before t, keeping the order.
void drop_before(std::vector<std::int64_t>& moments, std::int64_t t) {
    moments.erase(moments.begin(), std::lower_bound(moments.begin(), moments.end(), t));
}

}  // namespace

int Timeline::hour_of_day(std::int64_t t) const { return int(floor_mod(t - midnight_, kDay) / kHour); }

int Timeline::minute_of_hour(std::int64_t t) const { return int(floor_mod(t - midnight_, kHour) / kMinute); }

void Timeline::alarm_set(std::int64_t at, int hour, int minute) { alarms_.push_back({at, hour % 12, minute}); }

void Timeline::countdown_released(std::int64_t at, int minutes) {
    // A count of zero starts nothing.
    if (minutes > 0) countdown_ends_.push_back(at + minutes * kMinute);
}

std::vector<std::int64_t> Timeline::alarm_rings(std::int64_t from, std::int64_t to) const {
    std::vector<std::int64_t> rings;
    if (!watch_armed_ || alarms_.empty()) return rings;
    // The first tick at or after `from`: ticks fall at armed + k * 1000, k >= 1.
    const std::int64_t armed = *watch_armed_;
    std::int64_t tick = armed + kSecond;
    if (from > tick) tick += (from - tick + kSecond - 1) / kSecond * kSecond;
    auto setting = alarms_.begin();
    const AlarmSetting* in_force = nullptr;
    for (; tick < to; tick += kSecond) {
        while (setting != alarms_.end() && setting->at < tick) in_force = &*setting++;
        if (in_force && hour_of_day(tick) % 12 == in_force->hour12 && minute_of_hour(tick) == in_force->minute)
            rings.push_back(tick);
    }
    return rings;
}

std::vector<std::int64_t> Timeline::countdown_ends(std::int64_t from, std::int64_t to) const {
    std::vector<std::int64_t> ends;
    for (std::int64_t end : countdown_ends_)
        if (end >= from && end < to) ends.push_back(end);
    std::sort(ends.begin(), ends.end());
    return ends;
}

std::vector<std::int64_t> Timeline::quarter_hours(std::int64_t from, std::int64_t to) const {
    std::vector<std::int64_t> quarters;
    const std::int64_t quarter = 15 * kMinute;
    for (std::int64_t q = from + floor_mod(midnight_ - from, quarter); q < to; q += quarter) quarters.push_back(q);
    return quarters;
}

bool Timeline::visible_before(std::int64_t t) const {
    const auto last_hide = std::lower_bound(hides_.begin(), hides_.end(), t);
    if (last_hide == hides_.begin()) return true;  // shown at start, never hidden since
    const std::int64_t hid = *std::prev(last_hide);
    const auto shown_between = [&](const std::vector<std::int64_t>& moments) {
        return std::any_of(moments.begin(), moments.end(), [&](std::int64_t m) { return m > hid && m < t; });
    };
    return shown_between(shows_) || shown_between(countdown_ends_) || !alarm_rings(hid + 1, t).empty();
}

void Timeline::forget_before(std::int64_t t) {
    // Every hide is followed by a show within its hour and a countdown lasts at most an hour: two
    // hours back is more than any expectation looks.
    const std::int64_t keep_from = t - 2 * kHour;
    drop_before(hides_, keep_from);
    drop_before(shows_, keep_from);
    std::sort(countdown_ends_.begin(), countdown_ends_.end());
    drop_before(countdown_ends_, keep_from);
    // The last alarm set before that stays in force.
    auto first_kept = std::lower_bound(alarms_.begin(), alarms_.end(), keep_from,
                                       [](const AlarmSetting& a, std::int64_t m) { return a.at < m; });
    if (first_kept != alarms_.begin()) alarms_.erase(alarms_.begin(), std::prev(first_kept));
}

}  // namespace rc::soak
