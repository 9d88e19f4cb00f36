// clocksim [FILE]: replays a scenario (from FILE, or standard input) on the virtual backend.
#include <fstream>
#include <iostream>

#include "tools/clocksim/simulation.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: clocksim [FILE]\n";
        return 2;
    }
    rc::sim::Simulation simulation(std::cout, std::cerr);
    if (argc == 2) {
        std::ifstream file(argv[1]);
        if (!file) {
            std::cerr << "clocksim: cannot read " << argv[1] << '\n';
            return 2;
        }
        return simulation.run(file);
    }
    return simulation.run(std::cin);
}
