#pragma once
// The simulator: the program's own logic on the virtual backend, driven by a scenario, one command
// a line.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/program.h"
#include "platform/runtime.h"
#include "platform/virtual/virtual_native.h"
#include "tools/clocksim/values.h"

namespace rc::sim {

class Simulation {
public:
    Simulation(std::ostream& out, std::ostream& err);
    ~Simulation();

    // Runs the scenario: 0 when it ran to its end, 1 when an expectation failed, 2 for a malformed
    // scenario.
    int run(std::istream& scenario);

private:
    struct Failure {
        int status;
        std::string message;
    };

    void execute(const std::vector<std::string>& words, const std::string& line);
    void start();
    World world() const;
    std::string value(const std::string& name) const;
    std::filesystem::path folder() const;

    std::ostream& out_;
    std::ostream& err_;
    platform::VirtualNative native_;
    std::unique_ptr<platform::Runtime> runtime_;
    std::unique_ptr<Program> program_;
    bool started_ = false;
    std::filesystem::path own_folder_;  // the default program folder, made for this run and removed at its end
};

}  // namespace rc::sim
