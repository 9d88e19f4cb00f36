/*
 * Replays a scenario one line at a time. Each line is split into whitespace-separated words, and
 * blank lines and lines whose first word starts with '#' are skipped. execute then dispatches on
 * the first word to the VirtualNative backend, which the Runtime and Program are built on. Every
 * error is thrown as a ScenarioError carrying an exit status, 1 for a failed expect and 2 for
 * malformed input, and run reports it with its line number and stops. The setup commands folder,
 * readonly, userfolder and start are refused once start has run. print, expect and dump read
 * values through value_of on a World view that is rebuilt for each lookup.
 */
#include "tools/clocksim/simulation.h"

#include <charconv>
#include <fstream>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>

#include "tools/clocksim/snapshot.h"

namespace rc::sim {

namespace {

// The status becomes run's return value, and the message is printed after the line number.
struct ScenarioError {
    int status;
    std::string message;
};

// Every parse failure leaves through this throw with status 2, so callers never see a half-parsed
// value.
[[noreturn]] void malformed(const std::string& message) { throw ScenarioError{2, message}; }

// A leading 0x or 0X switches to base 16, and trailing characters or an empty digit run are
// rejected: "0x1F" gives 31, "+12" gives 12, and "12ms" is malformed.
long long to_integer(const std::string& word) {
    long long v = 0;
    const int base = word.rfind("0x", 0) == 0 || word.rfind("0X", 0) == 0 ? 16 : 10;
    const char* first = word.data() + (base == 16 ? 2 : 0);
    const char* last = word.data() + word.size();
    // from_chars takes a '-' for a signed type but not a '+', so a plus sign is skipped here and a
    // minus is left to from_chars.
    if (*first == '+') ++first;
    auto [ptr, ec] = std::from_chars(first, last, v, base);
    if (ec != std::errc() || ptr != last || first == last) malformed("not a number: " + word);
    return v;
}

// Reads two ASCII digits starting at position at; for example, "07:45" at 3 gives 45.
int two_digits(const std::string& text, std::size_t at) {
    if (at + 2 > text.size() || !std::isdigit((unsigned char)text[at]) || !std::isdigit((unsigned char)text[at + 1]))
        malformed("bad time: " + text);
    return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

// Takes YYYY-MM-DD and HH:MM:SS with an optional fraction of one to three digits, read as
// milliseconds. Fields are only range-checked, so a day of 31 passes in any month.
platform::LocalTime parse_time(const std::string& date, const std::string& clock) {
    platform::LocalTime t;
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') malformed("bad date: " + date);
    t.year = int(to_integer(date.substr(0, 4)));
    t.month = two_digits(date, 5);
    t.day = two_digits(date, 8);
    if (clock.size() < 8 || clock[2] != ':' || clock[5] != ':') malformed("bad time: " + clock);
    t.hour = two_digits(clock, 0);
    t.minute = two_digits(clock, 3);
    t.second = two_digits(clock, 6);
    if (clock.size() > 8) {
        // A size of 9 is a lone dot, and more than 12 means more than three fraction digits.
        if (clock[8] != '.' || clock.size() > 12 || clock.size() == 9) malformed("bad time: " + clock);
        std::string ms = clock.substr(9);
        // Right-padding makes the digits count as thousandths: ".5" gives 500 and ".05" gives 50.
        ms.resize(3, '0');
        t.millisecond = int(to_integer(ms));
    }
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59)
        malformed("bad time: " + date + " " + clock);
    return t;
}

// A missing argument or "left" gives Left, and "right" and "middle" are accepted only as the
// single argument; the final malformed throws, so no value is returned past it.
platform::Button parse_button(const std::vector<std::string>& words) {
    if (words.size() == 1 || words[1] == "left") return platform::Button::Left;
    if (words.size() == 2 && words[1] == "right") return platform::Button::Right;
    if (words.size() == 2 && words[1] == "middle") return platform::Button::Middle;
    malformed("bad button");
}

// The text after the first `n` words of a line.
std::string rest_of(const std::string& line, std::size_t n) {
    // Skips leading blanks, then n words each with their trailing blanks, and trims spaces, tabs
    // and a CR at the end, so CRLF files work. Inner spaces, which the word split loses, are kept:
    // rest_of("dialog  my file.txt ", 1) gives "my file.txt".
    std::size_t at = line.find_first_not_of(" \t");
    for (std::size_t i = 0; i < n && at != std::string::npos; ++i) {
        at = line.find_first_of(" \t", at);
        if (at != std::string::npos) at = line.find_first_not_of(" \t", at);
    }
    if (at == std::string::npos) return {};
    const std::size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

// Quotes are stripped only when both ends have one. A backslash takes the next character, with r
// and n becoming CR and LF and anything else kept literally, such as \" or \\. A backslash just
// before the closing quote stays as it is.
std::string unquoted(const std::string& value) {
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
    std::string out;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        if (c == '\\' && i + 2 < value.size()) {
            c = value[++i];
            if (c == 'r') c = '\r';
            else if (c == 'n') c = '\n';
        }
        out += c;
    }
    return out;
}

}  // namespace

// Members are built in declaration order, so native_ exists before runtime_ and program_ are built
// on it. The default folder is set after the Program is constructed but before any start.
Simulation::Simulation(std::ostream& out, std::ostream& err)
    : out_(out), err_(err), runtime_(std::make_unique<platform::Runtime>(native_)),
      program_(std::make_unique<Program>(*runtime_)) {
    // Two random numbers in the name make it unlikely that two runs share a folder.
    std::random_device random;
    own_folder_ = std::filesystem::temp_directory_path() /
                  ("clocksim-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(own_folder_);
    native_.set_program_folder(own_folder_.string());
}

// Program and runtime are destroyed before the folder is removed. The error_code overload keeps a
// removal failure from throwing out of the destructor, and a folder given by a folder command is
// not removed.
Simulation::~Simulation() {
    program_.reset();
    runtime_.reset();
    std::error_code ec;
    if (!own_folder_.empty()) std::filesystem::remove_all(own_folder_, ec);
}

// Asked of the backend each time, so it follows a folder command.
std::filesystem::path Simulation::folder() const {
    return std::filesystem::u8path(const_cast<platform::VirtualNative&>(native_).program_folder());
}

// user_settings_path is filled only when a user folder has been set, so it stays empty otherwise.
World Simulation::world() const {
    World w;
    w.program = program_.get();
    w.native = const_cast<platform::VirtualNative*>(&native_);
    w.settings_path = (folder() / "ZapisNastroika.txt").string();
    const std::string user = const_cast<platform::VirtualNative&>(native_).user_folder();
    if (!user.empty()) w.user_settings_path = (std::filesystem::u8path(user) / "ZapisNastroika.txt").string();
    return w;
}

// An unknown name is a malformed scenario (status 2), not a failed expectation.
std::string Simulation::value(const std::string& name) const {
    if (auto v = value_of(world(), name)) return *v;
    malformed("unknown name: " + name);
}

// Pending paints are drawn right after start-up, so the first screen exists before the next
// command.
void Simulation::start() {
    started_ = true;
    program_->start();
    native_.paint_pending();
}

// Each branch checks its own word count, either through need, whose count includes the command
// word, or by its own test.
void Simulation::execute(const std::vector<std::string>& words, const std::string& line) {
    const std::string& command = words[0];
    auto need = [&](std::size_t n) {
        if (words.size() != n) malformed(command + ": expected " + std::to_string(n - 1) + " argument(s)");
    };
    auto before_start = [&] {
        if (started_) malformed(command + " must come before start");
    };

    if (command == "screen") {
        need(3);
        const long long w = to_integer(words[1]), h = to_integer(words[2]);
        if (w <= 0 || h <= 0 || w > 100000 || h > 100000) malformed("bad screen size");
        // Once the clock runs, a new size is a resolution change it is told of.
        if (started_) native_.change_screen(int(w), int(h));
        else native_.set_screen(int(w), int(h));
    } else if (command == "folder") {
        before_start();
        const std::string path = rest_of(line, 1);
        if (path.empty()) malformed("folder: no path");
        native_.set_program_folder(path);
    } else if (command == "readonly") {
        // The program folder as a system-wide install has it: the settings go to the user's folder.
        need(1);
        before_start();
        native_.set_program_folder_read_only(true);
    } else if (command == "userfolder") {
        before_start();
        const std::string path = rest_of(line, 1);
        if (path.empty()) malformed("userfolder: no path");
        native_.set_user_folder(path);
    } else if (command == "time") {
        need(3);
        native_.set_wall_clock(parse_time(words[1], words[2]));
    } else if (command == "start") {
        need(1);
        before_start();
        start();
    } else if (command == "wait") {
        need(2);
        const long long ms = to_integer(words[1]);
        if (ms < 0) malformed("wait: negative time");
        native_.advance(ms);
    } else if (command == "move") {
        if (words.size() == 4 && words[1].rfind('@', 0) == 0) {
            const std::string form_name = words[1].substr(1);
            const std::string left = value(form_name + ".Left"), top = value(form_name + ".Top");
            if (left == "none") malformed("move: " + form_name + " does not exist");
            // A form's Left and Top are divided by 15 to get pixels; Left "1500" with an offset of
            // 10 puts the pointer at x = 100 + 10 = 110. Only Left is checked for "none".
            const int x = int(std::stod(left) / 15) + int(to_integer(words[2]));
            const int y = int(std::stod(top) / 15) + int(to_integer(words[3]));
            native_.pointer_move(x, y);
        } else {
            need(3);
            native_.pointer_move(int(to_integer(words[1])), int(to_integer(words[2])));
        }
    } else if (command == "down") {
        // down, up, click and dblclick all take an optional button word.
        native_.pointer_down(parse_button(words));
    } else if (command == "up") {
        native_.pointer_up(parse_button(words));
    } else if (command == "click") {
        const platform::Button b = parse_button(words);
        native_.pointer_down(b);
        native_.pointer_up(b);
    } else if (command == "dblclick") {
        // A double click is sent as press, release, double-click press, release.
        const platform::Button b = parse_button(words);
        native_.pointer_down(b);
        native_.pointer_up(b);
        native_.pointer_double_click(b);
        native_.pointer_up(b);
    } else if (command == "tray") {
        need(2);
        // Besides the two named events, any number is cast straight to a TrayEvent.
        if (words[1] == "dblclick") native_.tray_notify(platform::TrayEvent::LeftDoubleClick);
        else if (words[1] == "rightdown") native_.tray_notify(platform::TrayEvent::RightButtonDown);
        else native_.tray_notify(platform::TrayEvent(to_integer(words[1])));
    } else if (command == "menu") {
        need(2);
        // The answer is queued for the next menu that opens, and "none" queues an empty answer.
        native_.queue_menu_answer(words[1] == "none" ? std::nullopt : std::optional<std::string>(words[1]));
    } else if (command == "dialog") {
        const std::string answer = rest_of(line, 1);
        if (answer.empty()) malformed("dialog: no path");
        // The rest of the line is the path, spaces included; quotes are optional, and "cancel"
        // queues an empty answer.
        native_.queue_dialog_answer(answer == "cancel" ? std::nullopt : std::optional<std::string>(unquoted(answer)));
    } else if (command == "print") {
        if (words.size() < 2) malformed("print: no name");
        for (std::size_t i = 1; i < words.size(); ++i) out_ << words[i] << " = " << value(words[i]) << '\n';
    } else if (command == "expect") {
        if (words.size() < 3) malformed("expect: name and value needed");
        // The expected value is the rest of the line, so it may contain spaces. A mismatch throws
        // status 1, which run tells apart from a malformed line.
        const std::string expected = rest_of(line, 2);
        const std::string actual = value(words[1]);
        // A text may be expected with or without its quotes.
        if (actual != expected && !(actual.front() == '"' && unquoted(actual) == expected))
            throw ScenarioError{1, "expected " + words[1] + " = " + expected + ", got " + actual};
    } else if (command == "dump") {
        need(1);
        // Lists every name all_names yields for the current World, in that order.
        for (const std::string& name : all_names(world())) out_ << name << " = " << value(name) << '\n';
    } else if (command == "write") {
        // write NAME TEXT: a file of the program folder with these bytes (a quoted text with \r \n).
        if (words.size() < 3) malformed("write: name and text needed");
        // The quoted text is unescaped and written in binary mode, so \r\n reaches the file byte
        // for byte. The folder is created first in case it does not exist yet.
        const std::string text = rest_of(line, 2);
        if (text.size() < 2 || text.front() != '"' || text.back() != '"') malformed("write: the text must be quoted");
        std::filesystem::create_directories(folder());
        std::ofstream file(folder() / std::filesystem::u8path(words[1]), std::ios::binary | std::ios::trunc);
        file << unquoted(text);
        // The stream state is checked after writing, which also catches a file that failed to
        // open.
        if (!file) malformed("write: cannot write " + words[1]);
    } else if (command == "snapshot") {
        const std::string path = rest_of(line, 1);
        if (path.empty()) malformed("snapshot: no file");
        // Pending paints are drawn first, so the image shows the state after every earlier
        // command.
        native_.paint_pending();
        if (!write_png(native_.screenshot(), path)) malformed("snapshot: cannot write " + path);
    } else {
        malformed("unknown command: " + command);
    }
}

// Line numbers count blank and comment lines too, so they match the file. Other exceptions, such
// as those from std::stod or the filesystem, end the run with status 2, and the first error stops
// it.
int Simulation::run(std::istream& scenario) {
    std::string line;
    int number = 0;
    while (std::getline(scenario, line)) {
        ++number;
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) words.push_back(word);
        // words[0][0] always exists, because words is non-empty and the >> split never yields an
        // empty word.
        if (words.empty() || words[0][0] == '#') continue;
        try {
            execute(words, line);
        } catch (const ScenarioError& e) {
            err_ << "line " << number << ": " << e.message << '\n';
            return e.status;
        } catch (const std::exception& e) {
            err_ << "line " << number << ": " << e.what() << '\n';
            return 2;
        }
    }
    return 0;
}

}  // namespace rc::sim
