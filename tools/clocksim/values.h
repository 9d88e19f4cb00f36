#pragma once
// The simulator's names: every value a scenario can print or expect, printed one way.
#include <optional>
#include <string>
#include <vector>

namespace rc {
class Program;
}
namespace rc::platform {
class VirtualNative;
}

namespace rc::sim {

// "text" with \" \\ \r \n escaped.
std::string quote(const std::string& text);

struct World {
    Program* program = nullptr;
    platform::VirtualNative* native = nullptr;
    std::string settings_path;       // the program folder's settings file
    std::string user_settings_path;  // the user's folder's, empty without a user's folder
};

// The printed value of a name, or nothing when there is no such name.
std::optional<std::string> value_of(const World& world, const std::string& name);

// Every name that `dump` prints, in order, for the current state.
std::vector<std::string> all_names(const World& world);

}  // namespace rc::sim
