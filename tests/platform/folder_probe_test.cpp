// The write test of a folder makes a file and leaves nothing behind; a folder that is no folder
// never passes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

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

}  // namespace
}  // namespace rc::platform
