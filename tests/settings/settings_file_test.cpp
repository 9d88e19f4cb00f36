/*
 * Checks the settings file layer at three levels: parse_settings_text splits raw bytes into at
 * most two optional lines, settings_text builds the CR LF text that parses back to the same lines,
 * and the file functions read a bounded amount and replace a file through a temporary. The parsing
 * tests fix the line-end rules and a 16 MiB cut for each line. The fixture gives each test its own
 * new temporary folder, so listing() shows exactly which names a save left behind. The tests built
 * only off Windows cover endless devices, FIFOs, folder and file permissions, failed writes and
 * symbolic links.
 */
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rc::settings {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// kMiB is the unit for the 16 MiB cut per line and for the 32 MiB + 4 byte read bound checked
// below.
constexpr std::size_t kMiB = 1024 * 1024;

// ---------------------------------------------------------------------------------------------
// parse_settings_text

TEST(ParseSettingsText, EmptyTextHasNoLines) {
    // Empty input gives two empty optionals, not an empty line1: a line exists only once a byte or
    // a line end has been seen.
    const SettingsLines l = parse_settings_text("");
    EXPECT_FALSE(l.line1.has_value());
    EXPECT_FALSE(l.line2.has_value());
}

TEST(ParseSettingsText, TwoLinesWithCrLf) {
    // Each doubled backslash is one byte of the path; only the CR LF pairs are removed.
    const SettingsLines l = parse_settings_text("C:\\skins\\face.bmp\r\n1.11111111111111\r\n");
    EXPECT_EQ(l.line1, "C:\\skins\\face.bmp");
    EXPECT_EQ(l.line2, "1.11111111111111");
}

TEST(ParseSettingsText, OneLine) {
    SettingsLines l = parse_settings_text("a\r\n");
    EXPECT_EQ(l.line1, "a");
    EXPECT_FALSE(l.line2.has_value());
    // Without a final line end the last bytes still form a line.
    l = parse_settings_text("a");
    EXPECT_EQ(l.line1, "a");
    EXPECT_FALSE(l.line2.has_value());
}

TEST(ParseSettingsText, EmptyLines) {
    SettingsLines l = parse_settings_text("a\r\n\r\n");
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "");
    l = parse_settings_text("\r\n");
    EXPECT_EQ(l.line1, "");
    EXPECT_FALSE(l.line2.has_value());
    l = parse_settings_text("\r\n\r\n");
    EXPECT_EQ(l.line1, "");
    EXPECT_EQ(l.line2, "");
    l = parse_settings_text("\r\n2.5");
    EXPECT_EQ(l.line1, "");
    EXPECT_EQ(l.line2, "2.5");
}

TEST(ParseSettingsText, LineEnds) {
    SettingsLines l = parse_settings_text("a\nb\n");
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "b");
    // A lone CR ends a line just as LF does; CR and LF are taken as one line end only when LF
    // comes right after CR.
    l = parse_settings_text("a\rb\r");
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "b");
    l = parse_settings_text("a\r\rb");  // two lone CRs: an empty line 2
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "");
    l = parse_settings_text("a\n\rb");  // LF then a lone CR: an empty line 2
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "");
    l = parse_settings_text("a\r\nb");  // last line without its end
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "b");
    l = parse_settings_text("a\r");
    EXPECT_EQ(l.line1, "a");
    EXPECT_FALSE(l.line2.has_value());
}

TEST(ParseSettingsText, LinesAfterTheSecondAreIgnored) {
    const SettingsLines l = parse_settings_text("a\r\nb\r\nc\r\nd");
    EXPECT_EQ(l.line1, "a");
    EXPECT_EQ(l.line2, "b");
}

TEST(ParseSettingsText, BytesKeptUnchanged) {
    // The s suffix keeps the bytes after the embedded NUL, which a plain literal would lose.
    // Spaces, tabs, control and high bytes are all kept, with no trimming.
    const std::string line1 = "x\0y\xff\xe9\x01 \t"s;
    const std::string line2 = " 2.5 \x80"s;
    const SettingsLines l = parse_settings_text(line1 + "\r\n" + line2 + "\r\n");
    EXPECT_EQ(l.line1, line1);
    EXPECT_EQ(l.line2, line2);
}

TEST(ParseSettingsText, LongLinesAreCut) {
    // With 16 MiB + 10 bytes, the first 16 MiB are kept and the 10 extra bytes are consumed up to
    // the CR LF.
    const std::string long1(16 * kMiB + 10, 'a');
    const std::string long2(16 * kMiB + 3, 'b');
    SettingsLines l = parse_settings_text(long1 + "\r\n" + "2.5\r\n");
    ASSERT_TRUE(l.line1.has_value());
    EXPECT_EQ(l.line1->size(), 16 * kMiB);
    EXPECT_EQ(l.line2, "2.5");  // the rest of line 1 is skipped, not taken as line 2

    l = parse_settings_text("p\r\n" + long2);
    EXPECT_EQ(l.line1, "p");
    ASSERT_TRUE(l.line2.has_value());
    EXPECT_EQ(l.line2->size(), 16 * kMiB);
    EXPECT_EQ(l.line2->find_first_not_of('b'), std::string::npos);

    // Two lines of exactly the longest kept length with their CR LF are read whole.
    const std::string full1(16 * kMiB, 'c');
    const std::string full2(16 * kMiB, 'd');
    // Two full lines with their CR LF come to 2 x 16 MiB + 4 bytes, exactly the read bound, so
    // both lines are still read whole.
    l = parse_settings_text(full1 + "\r\n" + full2 + "\r\n");
    EXPECT_EQ(l.line1, full1);
    EXPECT_EQ(l.line2, full2);
}

// ---------------------------------------------------------------------------------------------
// settings_text

TEST(SettingsText, TwoLinesEndedByCrLf) {
    // Each of the two lines gets a CR LF even when it is empty, so two empty lines give four
    // bytes.
    EXPECT_EQ(settings_text("C:\\a.bmp", "2.5"), "C:\\a.bmp\r\n2.5\r\n");
    EXPECT_EQ(settings_text("", "1"), "\r\n1\r\n");
    EXPECT_EQ(settings_text("", ""), "\r\n\r\n");
    // An embedded NUL and high bytes pass through unchanged.
    EXPECT_EQ(settings_text("x\0y"s, "\xff"), "x\0y\r\n\xff\r\n"s);
}

TEST(SettingsText, ParsesBack) {
    // An empty line1 comes back as "" rather than as no value, because its CR LF is written.
    const SettingsLines l = parse_settings_text(settings_text("", "10"));
    EXPECT_EQ(l.line1, "");
    EXPECT_EQ(l.line2, "10");
}

// ---------------------------------------------------------------------------------------------
// Files

class SettingsFileTest : public ::testing::Test {
protected:
    // The folder name joins the test name, an atomic counter for this process and the fixture's
    // address, so that tests in one run get separate folders. remove_all clears any folder left by
    // an earlier run, and the assertion then needs a newly created one.
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() /
               ("rc_settings_" + std::string(info->name()) + "_" + std::to_string(counter++) + "_" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        fs::remove_all(dir_);
        ASSERT_TRUE(fs::create_directories(dir_));
        // file_ is only a path; no file exists until a test writes one.
        file_ = dir_ / "ZapisNastroika.txt";
    }
    // Owner permissions are restored first, because a test may leave the folder read-only and
    // remove_all would then fail. The error_code overloads keep cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    // Binary mode and truncation make the file hold exactly these bytes. An ASSERT in this void
    // helper returns only from the helper, not from the test.
    static void write_bytes(const fs::path& p, const std::string& bytes) {
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        ASSERT_TRUE(out.good());
    }
    // A file that cannot be opened reads as "".
    static std::string read_bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Gives the bare names in dir_, so any temporary left behind by a save shows up as an extra
    // entry.
    std::set<std::string> listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
        return names;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(SettingsFileTest, MissingFileHasNoLines) {
    const SettingsLines l = read_settings_file(file_);
    EXPECT_FALSE(l.line1.has_value());
    EXPECT_FALSE(l.line2.has_value());
    // A file under a missing folder and an empty path both give no lines rather than an error.
    EXPECT_FALSE(read_settings_file(dir_ / "missing" / "x.txt").line1.has_value());
    EXPECT_FALSE(read_settings_file(fs::path()).line1.has_value());
}

TEST_F(SettingsFileTest, DirectoryHasNoLines) {
    // A folder at the file's path is read as holding nothing.
    fs::create_directory(file_);
    const SettingsLines l = read_settings_file(file_);
    EXPECT_FALSE(l.line1.has_value());
    EXPECT_FALSE(l.line2.has_value());
}

TEST_F(SettingsFileTest, ReadsTheLines) {
    write_bytes(file_, "C:\\Program Files\\skin.bmp\r\n1.11111111111111\r\n");
    const SettingsLines l = read_settings_file(file_);
    EXPECT_EQ(l.line1, "C:\\Program Files\\skin.bmp");
    EXPECT_EQ(l.line2, "1.11111111111111");
}

TEST_F(SettingsFileTest, ReadsOneLineAndEmptyFile) {
    write_bytes(file_, "only\r\n");
    SettingsLines l = read_settings_file(file_);
    EXPECT_EQ(l.line1, "only");
    EXPECT_FALSE(l.line2.has_value());
    // An existing but empty file reads the same as a missing one.
    write_bytes(file_, "");
    l = read_settings_file(file_);
    EXPECT_FALSE(l.line1.has_value());
    EXPECT_FALSE(l.line2.has_value());
}

TEST_F(SettingsFileTest, ReadsBinaryBytes) {
    const std::string line1 = "\0\xff\xfe\x1a"s;  // NUL, high bytes, Ctrl-Z
    write_bytes(file_, line1 + "\r\n\x80\x81\r\n");
    const SettingsLines l = read_settings_file(file_);
    EXPECT_EQ(l.line1, line1);
    EXPECT_EQ(l.line2, "\x80\x81");
}

TEST_F(SettingsFileTest, HugeFileIsReadOnlyInPart) {
    // Line 1 is 40 MiB: it is cut at 16 MiB, and the read stops at 32 MiB + 4 bytes, before line 1
    // has ended, so there is no line 2.
    const std::string big(40 * kMiB, 'z');
    write_bytes(file_, big + "\r\n2.5\r\n");
    SettingsLines l = read_settings_file(file_);
    ASSERT_TRUE(l.line1.has_value());
    EXPECT_EQ(l.line1->size(), 16 * kMiB);
    EXPECT_FALSE(l.line2.has_value());
    // Same answer from the bytes themselves.
    l = parse_settings_text(big + "\r\n2.5\r\n");
    EXPECT_EQ(l.line1->size(), 16 * kMiB);
    EXPECT_FALSE(l.line2.has_value());

    // A line 1 somewhat over the limit still leaves room to find line 2.
    write_bytes(file_, std::string(17 * kMiB, 'y') + "\r\n2.5\r\nrest");
    l = read_settings_file(file_);
    EXPECT_EQ(l.line1->size(), 16 * kMiB);
    EXPECT_EQ(l.line2, "2.5");
}

#ifndef _WIN32
TEST_F(SettingsFileTest, EndlessDeviceIsReadBounded) {
    if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no /dev/zero";
    const SettingsLines l = read_settings_file("/dev/zero");
    ASSERT_TRUE(l.line1.has_value());
    EXPECT_EQ(l.line1->size(), 16 * kMiB);
    EXPECT_FALSE(l.line2.has_value());
}

TEST_F(SettingsFileTest, FifoIsNotOpened) {
    const fs::path fifo = dir_ / "fifo";
    // The FIFO is made with owner read and write only; getting any answer back shows that the read
    // did not wait on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SettingsLines l = read_settings_file(fifo);  // would block if it were opened
    EXPECT_FALSE(l.line1.has_value());
}
#endif

TEST_F(SettingsFileTest, ReplaceWritesExactBytes) {
    // True means the save succeeded; the listing check shows that the temporary used on the way is
    // gone.
    ASSERT_TRUE(replace_settings_file(file_, "C:\\skins\\face.bmp", "1.11111111111111"));
    EXPECT_EQ(read_bytes(file_), "C:\\skins\\face.bmp\r\n1.11111111111111\r\n");
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});
    const SettingsLines l = read_settings_file(file_);
    EXPECT_EQ(l.line1, "C:\\skins\\face.bmp");
    EXPECT_EQ(l.line2, "1.11111111111111");
}

TEST_F(SettingsFileTest, ReplaceKeepsBinaryBytes) {
    const std::string line1 = "\0\xe9\xff"s;
    ASSERT_TRUE(replace_settings_file(file_, line1, ""));
    EXPECT_EQ(read_bytes(file_), line1 + "\r\n\r\n");
}

TEST_F(SettingsFileTest, ReplaceOverwritesWholeFile) {
    // The old file is much longer than the new text and has three lines; none of its tail may
    // remain.
    write_bytes(file_, std::string(100000, 'q') + "\r\nold\r\nthird\r\n");
    ASSERT_TRUE(replace_settings_file(file_, "", "10"));
    EXPECT_EQ(read_bytes(file_), "\r\n10\r\n");
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});
}

// Two saves of the same values give byte-identical files and leave only the one name behind.
TEST_F(SettingsFileTest, SavingTwiceGivesIdenticalFiles) {
    ASSERT_TRUE(replace_settings_file(file_, "C:\\a b\\c.bmp", "2.5"));
    const std::string first = read_bytes(file_);
    ASSERT_TRUE(replace_settings_file(file_, "C:\\a b\\c.bmp", "2.5"));
    EXPECT_EQ(read_bytes(file_), first);
    EXPECT_EQ(first, "C:\\a b\\c.bmp\r\n2.5\r\n");
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});
}

TEST_F(SettingsFileTest, ReplaceWithRelativeName) {
    // The working folder belongs to the whole process, so it is restored before any assertion that
    // could end the test early.
    const fs::path saved = fs::current_path();
    fs::current_path(dir_);
    const bool ok = replace_settings_file("rel.txt", "r", "1");
    fs::current_path(saved);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read_bytes(dir_ / "rel.txt"), "r\r\n1\r\n");
    // The temporary for a relative name is made in that same folder and is gone afterwards.
    EXPECT_EQ(listing(), std::set<std::string>{"rel.txt"});
}

TEST_F(SettingsFileTest, ReplaceFailsInMissingFolder) {
    const fs::path target = dir_ / "missing" / "ZapisNastroika.txt";
    // Missing folders are not created, and nothing at all is made in dir_.
    EXPECT_FALSE(replace_settings_file(target, "a", "1"));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
    EXPECT_TRUE(listing().empty());
}

TEST_F(SettingsFileTest, ReplaceFailsOnDirectoryTarget) {
    // The folder at the target path must survive with its contents, and the failed save must
    // remove its own temporary.
    fs::create_directory(file_);
    write_bytes(file_ / "inside.txt", "keep");
    EXPECT_FALSE(replace_settings_file(file_, "a", "1"));
    EXPECT_TRUE(fs::is_directory(file_));
    EXPECT_EQ(read_bytes(file_ / "inside.txt"), "keep");
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});  // no temporary left
}

TEST_F(SettingsFileTest, ReplaceFailsOnEmptyPath) {
    // fs::path() and dir_ / "" (which only adds a trailing separator and names no file) both fail
    // and leave nothing behind.
    EXPECT_FALSE(replace_settings_file(fs::path(), "a", "1"));
    EXPECT_FALSE(replace_settings_file(dir_ / "", "a", "1"));
    EXPECT_TRUE(listing().empty());
}

#ifndef _WIN32
TEST_F(SettingsFileTest, ReplaceFailsInReadOnlyFolder) {
    // Root ignores folder write permission, so the failure below could not happen.
    if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder permissions";
    write_bytes(file_, "old\r\n1\r\n");
    // With only read and search permission the old file can still be read, but no new entry such
    // as a temporary can be made in the folder.
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec, fs::perm_options::replace);
    const bool ok = replace_settings_file(file_, "new", "2");
    // Full permissions come back before the checks, so TearDown and read_bytes still work if a
    // check fails.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read_bytes(file_), "old\r\n1\r\n");
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});
}

// A write that fails part way (as on a full disk), simulated with a file size limit: the old file
// stays byte-identical and the partial new file is removed.
TEST_F(SettingsFileTest, ReplaceFailsWhenWriteFails) {
    const std::string old = "C:\\old.bmp\r\n2.5\r\n";
    write_bytes(file_, old);
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // The new soft limit of 4096 must not exceed the hard limit, so the test gives up when the
    // hard limit is already this low.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < 8192) GTEST_SKIP() << "file size limit already low";
    rlimit low = saved;
    // A 4096-byte cap is far below the 100000 + 5 bytes of the new text, so the write fails part
    // way.
    low.rlim_cur = 4096;
    auto* const old_handler = std::signal(SIGXFSZ, SIG_IGN);  // else the write kills the process
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    const bool ok = replace_settings_file(file_, std::string(100000, 'n'), "1");
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(read_bytes(file_), old);
    EXPECT_EQ(listing(), std::set<std::string>{"ZapisNastroika.txt"});
}

TEST_F(SettingsFileTest, ReplaceKeepsPermissionBits) {
    write_bytes(file_, "old\r\n1\r\n");
    // Mode 0600 is set on the old file; after the save the new file must show the same bits, not
    // the default ones for a new file.
    fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
    ASSERT_TRUE(replace_settings_file(file_, "new", "2"));
    EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(SettingsFileTest, ReplaceFollowsSymbolicLink) {
    const fs::path real = dir_ / "real.txt";
    write_bytes(real, "old\r\n1\r\n");
    // The link target is relative, so it resolves to real.txt inside dir_.
    fs::create_symlink("real.txt", file_);
    ASSERT_TRUE(replace_settings_file(file_, "new", "2"));
    // The link itself stays a link and only its target gets the new bytes; no temporary is left
    // beside either name.
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(read_bytes(real), "new\r\n2\r\n");
    EXPECT_EQ(listing(), (std::set<std::string>{"ZapisNastroika.txt", "real.txt"}));
}
#endif

TEST_F(SettingsFileTest, StaleTemporaryNamesAreSteppedOver) {
    // Temporaries left behind by a crashed run with this very process id are not touched.
#ifdef _WIN32
    const std::string pid = std::to_string(::_getpid());
#else
    // Stale temporary names are built from this process's own id, just as the save builds its
    // names.
    const std::string pid = std::to_string(::getpid());
#endif
    // The counter of this process has served only the few saves of the tests before this one.
    std::vector<fs::path> stale;
    // Names with counters 0 to 299 are made, so the next counter this process uses falls among
    // them; the save has to step past names that already exist.
    for (int k = 0; k < 300; ++k) {
        stale.push_back(dir_ / ("ZapisNastroika.txt.tmp-" + pid + "-" + std::to_string(k)));
        write_bytes(stale.back(), "stale");
    }
    ASSERT_TRUE(replace_settings_file(file_, "a", "1"));
    EXPECT_EQ(read_bytes(file_), "a\r\n1\r\n");
    // Every stale file keeps its bytes, and only one new entry, the target, appears.
    for (const auto& p : stale) EXPECT_EQ(read_bytes(p), "stale");
    EXPECT_EQ(listing().size(), stale.size() + 1);
}

}  // namespace
}  // namespace rc::settings
