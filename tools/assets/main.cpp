// The asset tool's driver: a generation step's program runs the generators linked into it (one
// game's, or the shared data's) into the output folder.
#include "assets.h"

#include <cstdio>
#include <exception>
#include <map>

namespace assets {

// Registrations fill a map keyed by name, and main runs its generators in name order, stopping at
// the first that throws a std::exception.
static std::map<std::string, Generator>& generators() {
    // Built on first use, so registrations made during static initialisation work in whatever
    // order the files initialise.
    static std::map<std::string, Generator> all;
    return all;
}

Registration::Registration(const char* name, Generator generator) {
    // A repeated name replaces the earlier generator.
    generators()[name] = std::move(generator);
}

}  // namespace assets

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    for (auto& [name, generate] : assets::generators()) {
        try {
            generate(out);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "asset generator %s failed: %s\n", name.c_str(), e.what());
            return 1;
        }
    }
    return 0;
}
