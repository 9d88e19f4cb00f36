// The simulator as scenarios meet it from outside: the scenario files of this folder's sibling,
// and the contract of its exit status, messages and printed values.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the clocksim binary named by CLOCKSIM_PATH as a child process on scenario text and checks
// what comes back. run_clocksim writes the text to a temporary in.sim, redirects stdout and stderr
// into files, and returns the exit status and both outputs as a SimRun. Every .sim file under
// SCENARIO_DIR becomes one parameterised test that must exit with 0. The ClocksimContract tests
// pin exit codes 1 and 2, the line-numbered error messages and the exact printed form of values.
struct SimRun {
    int status;
    std::string out;
    std::string err;
};

SimRun run_clocksim(const std::string& scenario_text) {
    const fs::path dir = fs::temp_directory_path() / ("clocksim-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path in = dir / "in.sim", out = dir / "out.txt", err = dir / "err.txt";
    std::ofstream(in) << scenario_text;
    // The command goes through the shell so that the two redirections can capture the output. The
    // folder name carries the process id, so the runs of one process reuse the same folder, which
    // is removed after each run.
    const std::string command = std::string(CLOCKSIM_PATH) + " " + in.string() + " >" + out.string() + " 2>" + err.string();
    const int raw = std::system(command.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream f(p);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    // WEXITSTATUS has meaning only when WIFEXITED holds. A child ended by a signal is reported as
    // -1, which matches no expected status.
    SimRun run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
    fs::remove_all(dir);
    return run;
}

class Scenario : public testing::TestWithParam<std::string> {};

TEST_P(Scenario, RunsToItsEnd) {
    std::ifstream file(GetParam());
    std::stringstream text;
    text << file.rdbuf();
    const SimRun run = run_clocksim(text.str());
    EXPECT_EQ(run.status, 0) << GetParam() << "\n" << run.err << run.out;
}

std::vector<std::string> scenario_files() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(SCENARIO_DIR))
        if (entry.path().extension() == ".sim") files.push_back(entry.path().string());
    // Sorting gives the instantiated tests a stable order, since directory_iterator yields entries
    // in no set order.
    std::sort(files.begin(), files.end());
    return files;
}

INSTANTIATE_TEST_SUITE_P(Files, Scenario, testing::ValuesIn(scenario_files()), [](const auto& info) {
    std::string name = fs::path(info.param).stem().string();
    // Test names may hold only letters, digits and underscores, so every other character of the
    // file stem becomes an underscore: a stem such as night-mode gives night_mode.
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST(ClocksimContract, MalformedLinesStopWithStatus2AndTheLineNumber) {
    const struct {
        const char* scenario;
        const char* message;
    } cases[] = {
        {"# comment\n\nbogus 1\n", "line 3: "},
        {"start\nprint NoSuchName\n", "line 2: "},
        {"wait abc\n", "line 1: "},
        {"time 2026-13-01 00:00:00\n", "line 1: "},
        {"start\nstart\n", "line 2: "},
        {"start\nscreen 800\n", "line 2: "},
        {"down sideways\n", "line 1: "},
        {"start\nuserfolder /tmp\n", "line 2: "},
        {"userfolder\n", "line 1: "},
        {"readonly now\n", "line 1: "},
        {"start\nexpect Form1.Visible\n", "line 2: "},
    };
    for (const auto& c : cases) {
        const SimRun run = run_clocksim(c.scenario);
        EXPECT_EQ(run.status, 2) << c.scenario;
        // rfind with position 0 can match only at the start, so this asserts that stderr begins
        // with the given line prefix.
        EXPECT_EQ(run.err.rfind(c.message, 0), 0u) << c.scenario << " gave: " << run.err;
    }
}

TEST(ClocksimContract, FailedExpectationStopsWithStatus1NamingTheLine) {
    const SimRun run = run_clocksim("start\nexpect Form1.Visible false\nprint Form1.Visible\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("line 2"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "") << "nothing after the failed line runs";
}

TEST(ClocksimContract, PrintsValuesInTheirOwnForms) {
    // The scenario text is escaped twice, once for C++ and once for the scenario's quoted string.
    // The settings file therefore gets a first line holding a quote and a backslash, then CR LF,
    // 2, CR LF. Printed strings escape quotes, backslashes and CR LF again; a value never set
    // prints as empty, and a missing file prints as none.
    const SimRun run = run_clocksim(
        "write ZapisNastroika.txt \"a \\\"b\\\\c\\r\\n2\\r\\n\"\n"
        "print Form1.exists SizeDivisor\n"
        "start\n"
        "print Form1.exists Form1.Visible Form1.Margin Form1.Shape2.Width SkinPath SizeDivisor settings exited\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Form1.exists = false\n"
              "SizeDivisor = empty\n"
              "Form1.exists = true\n"
              "Form1.Visible = true\n"
              "Form1.Margin = 5\n"
              "Form1.Shape2.Width = 3.3333333\n"
              "SkinPath = \"a \\\"b\\\\c\"\n"
              "SizeDivisor = \"2\"\n"
              "settings = \"a \\\"b\\\\c\\r\\n2\\r\\n\"\n"
              "exited = false\n");
}

TEST(ClocksimContract, DumpNamesEveryWindowValueOnce) {
    const SimRun run = run_clocksim("start\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : {"SkinPath = \"\"\n", "Form1.Margin = 10\n", "Form2.exists = false\n",
                             "Form4.mnu05.Checked = false\n", "Form1.Timer1.Interval = 1000\n", "exited = false\n"})
        EXPECT_NE(run.out.find(line), std::string::npos) << line;
    // Form2 has not been created after start, so the dump must report only that it does not exist.
    EXPECT_EQ(run.out.find("Form2.Visible"), std::string::npos) << "a missing window lists only whether it exists";
}

TEST(ClocksimContract, AReadOnlyProgramFolderKeepsTheSettingsInTheUserFolder) {
    const fs::path dir = fs::temp_directory_path() / ("clocksim-user-" + std::to_string(::getpid()));
    fs::create_directories(dir / "program");
    const std::string setup = "folder " + (dir / "program").string() + "\nreadonly\nuserfolder " +
                              (dir / "config" / "RoundClock").string() + "\nstart\n";

    // The first run chooses mnu05 through the tray menu, and with the program folder marked
    // readonly the settings land only in the user folder. The second run is a new process that
    // must read that file back, giving width 1500 with mnu05 checked. The third run has no
    // userfolder line and finds no user settings.
    const SimRun first = run_clocksim(setup +
                                      "menu mnu05\ntray rightdown\n"
                                      "print usersettings settings\n");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.out, "usersettings = \"\\r\\n2\\r\\n\"\nsettings = none\n");

    const SimRun next = run_clocksim(setup + "expect Form1.Width 1500\nexpect Form4.mnu05.Checked true\n");
    EXPECT_EQ(next.status, 0) << next.err;

    const SimRun without = run_clocksim("start\nprint usersettings\n");
    EXPECT_EQ(without.out, "usersettings = none\n");
    fs::remove_all(dir);
}

}  // namespace
