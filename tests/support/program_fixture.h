/*
 * Test fixture that builds a Program over a platform::Runtime on a VirtualNative backend whose
 * program folder is a fresh temporary directory. It tears them down in reverse order before
 * deleting that folder. Tests use write_file and read_file on that folder, call start to run the
 * program and then paint what is pending, and use on_clock to turn clock-relative pixels into
 * screen pixels.
 */
#pragma once
// A fresh program on the virtual backend, in a program folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/form1.h"
#include "app/form3.h"
#include "app/form4.h"
#include "app/program.h"
#include "platform/runtime.h"
#include "platform/virtual/virtual_native.h"

namespace rc::testing_support {

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        std::random_device random;
        // A random number in the name makes it unlikely that two fixtures share a folder.
        folder = std::filesystem::temp_directory_path() / ("rc-test-" + std::to_string(random()));
        std::filesystem::create_directories(folder);
        native.set_program_folder(folder.string());
        runtime = std::make_unique<platform::Runtime>(native);
        program = std::make_unique<Program>(*runtime);
    }
    ~ProgramFixture() override {
        // program is reset before the runtime it was built from, and both go before the folder is
        // removed. The error_code overload keeps a failed removal from throwing out of the
        // destructor.
        program.reset();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    void write_file(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string read_file(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void start() {
        program->start();
        native.paint_pending();
    }
    // The screen pixel of a client pixel of the clock.
    platform::PixelPoint on_clock(int x, int y) {
        const platform::PixelRect& r = program->form1().pixel_rect();
        return {r.left + x, r.top + y};
    }

    // native is declared before runtime and program, so as a member it is destroyed after both of
    // them.
    std::filesystem::path folder;
    platform::VirtualNative native;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<Program> program;
};

}  // namespace rc::testing_support
