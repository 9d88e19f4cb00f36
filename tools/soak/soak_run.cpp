// The soak run: the program, its user, the timeline of what should happen and the checks, hour by
// hour.
#include "tools/soak/soak_run.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

#include "app/form1.h"
#include "app/program.h"
#include "platform/runtime.h"
#include "platform/virtual/virtual_native.h"
#include "tools/soak/memory_in_use.h"
#include "tools/soak/recording_native.h"
#include "tools/soak/tally.h"
#include "tools/soak/timeline.h"
#include "tools/soak/user.h"

namespace rc::soak {
namespace {

// Memory in use may move by this much between the end of the first day and the end of the run.
constexpr std::uint64_t kMemorySlack = 2 * 1024 * 1024;

// Totals for the closing summary only: they are raised beside passing checks but never decide the
// outcome, which rests on the tally alone.
struct Counts {
    int chimes = 0;
    int silent_quarters = 0;
    int alarms_set = 0;
    int alarm_minutes = 0;
    int alarm_rings = 0;
    int countdowns = 0;
    int zero_countdowns = 0;
    int hides = 0;
};

// A program folder of its own, with both sound files, removed at the end.
class SoakFolder {
public:
    // mkdtemp rewrites the six trailing X characters in place, so the template has to be a
    // writable string; when it fails the constructor throws, and so does run_soak.
    SoakFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "rc-soak-XXXXXX").string();
        if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot make a folder in " + name);
        path_ = name;
        // Both sound files exist before the program starts; listen compares only the Play commands
        // naming these paths, never what the files hold.
        for (const char* file : {"Signal.wav", "Alarm.wav"}) std::ofstream(path_ / file, std::ios::binary) << "RIFF";
    }
    ~SoakFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SoakFolder(const SoakFolder&) = delete;
    SoakFolder& operator=(const SoakFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Bytes as mebibytes with one decimal: kMemorySlack, 2097152 bytes, prints as 2.0 MiB; 32
// characters hold even the largest 64-bit value.
std::string mib(std::uint64_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", double(bytes) / (1024.0 * 1024.0));
    return text;
}

// Owns the whole run. Members are built in declaration order: the folder, then the backend, then
// the recorder that wraps it, so recorder_(native_) gets a backend that already exists.
class Soak {
public:
    explicit Soak(const SoakOptions& options)
        : days_(options.days), drag_ms_(options.drag_ms), recorder_(native_), timeline_(kFirstMidnight) {
        // The folder and both Play commands are fixed before the program is made; the commands are
        // the exact strings listen sorts sounds by.
        native_.set_program_folder(folder_.path().string());
        signal_command_ = "Play " + (folder_.path() / "Signal.wav").string();
        alarm_command_ = "Play " + (folder_.path() / "Alarm.wav").string();
        // Half a minute before the first midnight, so that the run opens with a chime.
        native_.set_wall_clock({2026, 12, 27, 23, 59, 30, 0});
        // The runtime talks to the recorder, not the backend, so every timer it arms and every
        // sound it plays passes through the ledger.
        runtime_ = std::make_unique<platform::Runtime>(recorder_);
        program_ = std::make_unique<Program>(*runtime_);
        program_->start();
        native_.paint_pending();
        user_ = std::make_unique<User>(*program_, native_);
    }
    // Program before runtime, explicitly, while the recorder and backend they call are still
    // alive; user_ is destroyed only afterwards.
    ~Soak() {
        program_.reset();
        runtime_.reset();
    }
    Soak(const Soak&) = delete;
    Soak& operator=(const Soak&) = delete;

    int run();

private:
    static constexpr std::int64_t kFirstMidnight = 30 * kSecond;

    // Takes an absolute moment and gives the backend the relative step: at now() 30000,
    // advance_to(90000) advances 60000 ms.
    void advance_to(std::int64_t t) { native_.advance(t - native_.now_ms()); }
    std::int64_t now() const { return native_.now_ms(); }
    // Inclusive on both ends: pick(0, 3) yields 0 to 3, so pick(0, 3) != 0 holds three times in
    // four.
    int pick(int lo, int hi) { return lo + int(random_() % std::uint64_t(hi - lo + 1)); }
    Form1& clock() { return program_->form1(); }

    void hour(std::int64_t start);
    void set_alarm(std::int64_t start);
    void set_countdown(std::int64_t start);
    void hide_and_show(std::int64_t start);
    void checkpoint();
    void listen(std::int64_t from, std::int64_t to);
    void close();

    int days_;
    std::int64_t drag_ms_;
    SoakFolder folder_;
    platform::VirtualNative native_;
    RecordingNative recorder_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<User> user_;
    Timeline timeline_;
    Tally tally_;
    Counts counts_;
    // A fixed seed, so every run makes the same choices of alarm, countdown and hide times.
    std::mt19937_64 random_{20261228};
    std::string signal_command_, alarm_command_;
    std::optional<std::int64_t> watch_armed_;
    // What a checkpoint found first: windows, armed timers, notification icons.
    std::optional<std::size_t> windows_, timers_, icons_;
};

int Soak::run() {
    const auto wall_start = std::chrono::steady_clock::now();
    std::printf("soak: %d virtual day%s from 2026-12-28 00:00, drags of %lld ms, program folder %s\n", days_,
                days_ == 1 ? "" : "s", static_cast<long long>(drag_ms_), folder_.path().c_str());
    std::optional<MemoryReading> baseline;
    std::int64_t baseline_at = 0;
    // The memory baseline is read at the end of the first day, or after 12 hours in a one-day run,
    // so that start-up growth is behind it; with days_ 7 it is taken after h 23.
    const int baseline_hour = days_ >= 2 ? 24 : 12;
    for (int h = 0; h < days_ * 24; ++h) {
        // Hour h starts h hours after the first midnight: h 25 is day 2 at 01:00.
        hour(kFirstMidnight + h * kHour);
        if (h + 1 == baseline_hour) {
            baseline = memory_in_use();
            baseline_at = now();
        }
        if ((h + 1) % 24 == 0) {
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
            std::printf("day %d done: %d passed, %d failed so far, %.1f s\n", (h + 1) / 24, tally_.passed(),
                        tally_.failed(), seconds);
            std::fflush(stdout);
        }
    }
    // Read before close, since closing ends the program; when either reading is missing the memory
    // check is skipped.
    const std::optional<MemoryReading> final_memory = memory_in_use();
    if (baseline && final_memory) {
        // Shrinking counts as no growth, which keeps the unsigned subtraction from wrapping.
        const std::uint64_t growth = final_memory->bytes > baseline->bytes ? final_memory->bytes - baseline->bytes : 0;
        tally_.check(growth < kMemorySlack, now() - kFirstMidnight,
                     std::string(baseline->what) + " memory grew from " + mib(baseline->bytes) + " at " +
                         run_time_text(baseline_at - kFirstMidnight) + " to " + mib(final_memory->bytes));
    }
    close();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();

    std::printf("chimes: %d at their quarter-hour while visible, %d quarter-hours silent while hidden\n",
                counts_.chimes, counts_.silent_quarters);
    std::printf("alarms: %d set, %d alarm minutes rang (%d rings, one a second)\n", counts_.alarms_set,
                counts_.alarm_minutes, counts_.alarm_rings);
    std::printf("countdowns: %d ended at zero on time, %d let go at zero (nothing to run)\n", counts_.countdowns,
                counts_.zero_countdowns);
    std::printf("tray: hidden %d times and shown again\n", counts_.hides);
    if (windows_)
        std::printf("steady at every hour: %zu windows, %zu timers armed, %zu notification icon\n", *windows_, *timers_,
                    *icons_);
    if (baseline && final_memory)
        std::printf("memory: %s %s after %s, %s at the end (limit +%s)\n", baseline->what, mib(baseline->bytes).c_str(),
                    baseline_hour == 24 ? "day 1" : "12 hours", mib(final_memory->bytes).c_str(),
                    mib(kMemorySlack).c_str());
    std::printf("time: %.1f s\n", seconds);
    std::printf("%d passed, %d failed\n", tally_.passed(), tally_.failed());
    return tally_.failed() == 0 ? 0 : 1;
}

// Each hour: an alarm at 1:30, a countdown at 3:30, in three hours of four a trip to the
// notification area between 5:10 and 57:40, a look at what stays steady at 59:00; then what was
// heard in the hour is held against what should have been. Gestures fall a quarter of a second
// past the second so that none meets a tick.
void Soak::hour(std::int64_t start) {
    // Drawn only through the hour's first five minutes: its chime and both drags.
    recorder_.set_painting(true);
    set_alarm(start);
    set_countdown(start);
    advance_to(start + 5 * kMinute);
    recorder_.set_painting(false);
    if (pick(0, 3) != 0) hide_and_show(start);
    // The steady-state look at 59:00.250, after the latest possible show at 57:40.250.
    advance_to(start + 59 * kMinute + 250);
    checkpoint();
    // Stops one millisecond short of the next hour, so its chime at :00 is heard by the next
    // hour's listen and not counted as outside this one.
    advance_to(start + kHour - 1);
    listen(start, start + kHour);
    timeline_.forget_before(start + kHour);
}

void Soak::set_alarm(std::int64_t start) {
    advance_to(start + kMinute + 30 * kSecond + 250);
    const std::int64_t t = now();
    // The left half of the dial holds 6 to 12 o'clock: in those hours the alarm is set later in
    // the same hour, so that it rings before the next one replaces it; elsewhere anywhere there.
    const int hour12 = timeline_.hour_of_day(t) % 12;
    // At 8 o'clock hour12 is 8, so dial_minutes is 480 plus 6 to 58, e.g. 500 for 8:20, still
    // ahead in this hour; at 14 o'clock hour12 is 2 and the aim is 6:01 to 11:59, the left half.
    const int dial_minutes = hour12 >= 6 ? hour12 * 60 + pick(6, 58) : 360 + pick(1, 359);
    // The first sideways move already sets an alarm, in force while the handle is brought round.
    const bool made = user_->set_alarm({dial_minutes / 720.0}, drag_ms_,
                                       [&] { timeline_.alarm_set(now(), clock().AlarmHour, clock().AlarmMinute); });
    const std::int64_t released = now();
    tally_.check(made, t - kFirstMidnight, "the handle could be grabbed and let go for the alarm");
    const int hour = clock().AlarmHour, minute = clock().AlarmMinute;
    timeline_.alarm_set(released, hour, minute);
    ++counts_.alarms_set;
    const int set_minutes = (hour % 12) * 60 + minute;
    // The distance wraps round the 12-hour dial: aimed at 719 (11:59) and set to 0:00, off is 719
    // but min(719, 1) is 1, within the 3-minute tolerance.
    const int off = std::abs(set_minutes - dial_minutes % 720);
    tally_.check(std::min(off, 720 - off) <= 3 && minute >= 0 && minute < 60 && clock().Line4.visible(),
                 t - kFirstMidnight,
                 "the alarm drag aimed at " + std::to_string(dial_minutes / 60) + ":" +
                     std::to_string(dial_minutes % 60) + " set " + std::to_string(hour) + ":" + std::to_string(minute));

    // The watch arms when the knob comes back, 100 ms after the release, and keeps that phase.
    advance_to(released + 150);
    // armed_timers keeps the moment each timer was last started, so an unchanged value means the
    // watch was not restarted.
    const auto armed = recorder_.armed_timers().find(clock().Timer5.id());
    const bool is_armed = armed != recorder_.armed_timers().end();
    // If the first check fails the phase stays unknown and the next alarm tries again; until then
    // the timeline expects no rings.
    if (!watch_armed_) {
        if (tally_.check(is_armed && armed->second == released + 100, t - kFirstMidnight,
                         "the alarm watch armed 100 ms after the release")) {
            watch_armed_ = armed->second;
            timeline_.alarm_watch_armed(*watch_armed_);
        }
    } else {
        tally_.check(is_armed && armed->second == *watch_armed_, t - kFirstMidnight,
                     "the alarm watch keeps the phase it was armed with");
    }
}

void Soak::set_countdown(std::int64_t start) {
    // Set at 3:30.250; a countdown of at most 30 minutes then ends well before the checkpoint at
    // 59:00, which requires it over.
    advance_to(start + 3 * kMinute + 30 * kSecond + 250);
    const std::int64_t t = now();
    // One countdown in ten aims at zero, which must start nothing; the rest aim at 1 to 30
    // minutes.
    const int aimed = pick(0, 9) == 0 ? 0 : pick(1, 30);
    // The right half holds 0 to 30 minutes; aim at the middle of the minute, inside the half.
    const bool made = user_->set_countdown({std::min((aimed + 0.5) / 60, 0.495)}, drag_ms_, {});
    const std::int64_t released = now();
    tally_.check(made, t - kFirstMidnight, "the handle could be grabbed and let go for the countdown");
    const int minutes = program_->CountdownMin;
    tally_.check(std::abs(minutes - aimed) <= 1 && clock().Timer2.enabled() == (minutes > 0), t - kFirstMidnight,
                 "the countdown drag aimed at " + std::to_string(aimed) + " min set " + std::to_string(minutes) +
                     (clock().Timer2.enabled() ? ", running" : ", not running"));
    // The timeline gets the minutes read back, not the aim, so an end is expected only for a count
    // the program actually holds.
    timeline_.countdown_released(released, minutes);
    if (minutes == 0) ++counts_.zero_countdowns;
}

void Soak::hide_and_show(std::int64_t start) {
    // hide_minute is 5 to 44 and show_minute after it up to 57; hiding at :10.250 and showing at
    // :40.250, the clock stays hidden at least 90 seconds and is back before 59:00.
    const int hide_minute = pick(5, 44), show_minute = pick(hide_minute + 1, 57);
    advance_to(start + hide_minute * kMinute + 10 * kSecond + 250);
    std::int64_t t = now();
    tally_.check(clock().visible() == timeline_.visible_before(t), t - kFirstMidnight, "visible before the hide");
    const bool made = user_->hide_to_tray();
    timeline_.user_hid(t);
    ++counts_.hides;
    tally_.check(made && !clock().visible(), t - kFirstMidnight, "the hover bar's button hides the clock");

    // An alarm ring or a countdown's end may have shown it meanwhile.
    advance_to(start + show_minute * kMinute + 40 * kSecond + 250);
    t = now();
    tally_.check(clock().visible() == timeline_.visible_before(t), t - kFirstMidnight,
                 std::string("before the double click the clock is ") + (clock().visible() ? "visible" : "hidden"));
    user_->show_from_tray();
    timeline_.user_showed(t);
    tally_.check(clock().visible(), t - kFirstMidnight, "a double click on the icon shows the clock");
}

void Soak::checkpoint() {
    const std::int64_t t = now() - kFirstMidnight;
    tally_.check(clock().visible() == timeline_.visible_before(now()), t, "visible at the end of the hour");
    tally_.check(program_->CountdownMin == 0 && !clock().Timer2.enabled(), t, "the countdown is over");
    const std::size_t windows = native_.windows().size(), timers = recorder_.armed_timers().size(),
                      icons = native_.tray_icons().size();
    // The first checkpoint only records the counts and wants one icon; every later one must find
    // the same numbers, so a window, timer or icon left over shows as a changed count at some
    // hour's 59:00.
    if (!windows_) {
        windows_ = windows, timers_ = timers, icons_ = icons;
        tally_.check(icons == 1, t, "one notification icon");
        return;
    }
    tally_.check(windows == *windows_, t, std::to_string(windows) + " windows, first " + std::to_string(*windows_));
    tally_.check(timers == *timers_, t, std::to_string(timers) + " timers armed, first " + std::to_string(*timers_));
    tally_.check(icons == *icons_, t, std::to_string(icons) + " notification icons, first " + std::to_string(*icons_));
}

// Holds what was heard in [from, to) against the timeline.
void Soak::listen(std::int64_t from, std::int64_t to) {
    // Chimes are counted per moment so a doubled chime shows as 2; alarm sounds go in a multiset
    // so each can be matched to one expectation.
    std::map<std::int64_t, int> chimes;
    std::multiset<std::int64_t> alarms;
    for (const TimedSound& s : recorder_.take_sounds()) {
        if (s.command == signal_command_)
            ++chimes[s.at];
        else if (s.command == alarm_command_)
            alarms.insert(s.at);
        else
            tally_.check(false, s.at - kFirstMidnight, "a sound command neither chime nor alarm: " + s.command);
        tally_.check(s.at >= from && s.at < to, s.at - kFirstMidnight, "a sound outside the hour being heard");
    }

    for (std::int64_t q : timeline_.quarter_hours(from, to)) {
        const bool visible = timeline_.visible_before(q);
        // count before operator[], so a quarter with no chime is not inserted; erasing it leaves
        // in the map only chimes off any quarter-hour.
        const int heard = chimes.count(q) ? chimes[q] : 0;
        chimes.erase(q);
        tally_.check(heard == (visible ? 1 : 0), q - kFirstMidnight,
                     "quarter-hour chime heard " + std::to_string(heard) + " times with the clock " +
                         (visible ? "visible" : "hidden"));
        if (heard == 1 && visible) ++counts_.chimes;
        if (heard == 0 && !visible) ++counts_.silent_quarters;
    }
    for (const auto& [at, n] : chimes)
        tally_.check(false, at - kFirstMidnight, std::to_string(n) + " chime(s) away from a quarter-hour");

    // take removes one matching alarm sound, so a sound meets at most one expectation: countdown
    // ends are served first, then watch ticks.
    const auto take = [&](std::int64_t at) {
        const auto it = alarms.find(at);
        if (it == alarms.end()) return false;
        alarms.erase(it);
        return true;
    };
    for (std::int64_t end : timeline_.countdown_ends(from, to)) {
        if (tally_.check(take(end), end - kFirstMidnight, "a countdown ends ringing")) ++counts_.countdowns;
    }
    // One check for each alarm minute: every tick of the watch in it rings.
    const std::vector<std::int64_t> rings = timeline_.alarm_rings(from, to);
    for (std::size_t i = 0; i < rings.size();) {
        std::size_t j = i;
        int heard = 0;
        // Ticks are grouped by their minute since the first midnight; a whole alarm minute gives a
        // group of 60, and one check for the group instead of 60.
        while (j < rings.size() && (rings[j] - kFirstMidnight) / kMinute == (rings[i] - kFirstMidnight) / kMinute)
            heard += take(rings[j++]) ? 1 : 0;
        const int expected = int(j - i);
        if (tally_.check(heard == expected, rings[i] - kFirstMidnight,
                         "alarm minute rang " + std::to_string(heard) + " of its " + std::to_string(expected) +
                             " watch ticks")) {
            ++counts_.alarm_minutes;
            counts_.alarm_rings += heard;
        }
        i = j;
    }
    // Whatever neither a countdown end nor a watch tick took was not called for.
    for (std::int64_t at : alarms) tally_.check(false, at - kFirstMidnight, "an alarm sound nothing called for");
}

// Closing through the hover bar leaves nothing behind.
void Soak::close() {
    const std::int64_t t = now() - kFirstMidnight;
    const bool made = user_->close_program();
    tally_.check(made && native_.windows().empty() && native_.tray_icons().empty() && native_.exited(), t,
                 "the close button ends the program with no window and no icon left");
}

}  // namespace

int run_soak(const SoakOptions& options) {
    // Constructing the Soak sets up the folder and starts the program, and may throw; destroying
    // it afterwards removes the folder.
    Soak soak(options);
    return soak.run();
}

}  // namespace rc::soak
