// The write test of a folder makes a file and leaves nothing behind; a folder that is no folder
// never passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#ifdef __linux__
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

#include "platform/folder_probe.h"

namespace rc::platform {
namespace {

TEST(FolderProbe, AnswersForEachKindOfPathAndLeavesNoFile) {
    std::random_device random;
    const auto root = std::filesystem::temp_directory_path() / ("rc-probe-" + std::to_string(random()));
    std::filesystem::create_directories(root / "Папка с име");
    std::ofstream(root / "file") << "x";

    EXPECT_TRUE(can_create_file_in((root / "Папка с име").string()));
    EXPECT_TRUE(std::filesystem::is_empty(root / "Папка с име"));
    EXPECT_FALSE(can_create_file_in((root / "missing").string()));
    EXPECT_FALSE(std::filesystem::exists(root / "missing")) << "a missing folder is not made by the test";
    EXPECT_FALSE(can_create_file_in((root / "file").string()));
    EXPECT_FALSE(can_create_file_in(""));

    std::filesystem::remove_all(root);
}

#ifdef __linux__
// Sets or clears the folder's append-only flag: files can be made there but never removed. False
// where this user or file system cannot.
bool set_append_only(const std::filesystem::path& folder, bool on) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_APPEND_FL : flags & ~FS_APPEND_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

TEST(FolderProbe, LeavesNoFileWhereFilesCanBeMadeButNotRemoved) {
    std::random_device random;
    const auto root = std::filesystem::temp_directory_path() / ("rc-probe-" + std::to_string(random()));
    std::filesystem::create_directories(root);
    if (!set_append_only(root, true)) {
        std::filesystem::remove_all(root);
        GTEST_SKIP() << "this user cannot make a folder append-only here";
    }
    can_create_file_in(root.string());
    const bool empty = std::filesystem::is_empty(root);
    set_append_only(root, false);
    std::filesystem::remove_all(root);
    EXPECT_TRUE(empty) << "the probe left a file behind";
}
#endif

}  // namespace
}  // namespace rc::platform
