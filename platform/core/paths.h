// Path spelling shared by the platform's file users: both "/" and backslash separate.
#pragma once

#include <string>

namespace core {

// The path with every backslash turned into "/", as the operating system expects.
inline std::string native_path(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

}  // namespace core
