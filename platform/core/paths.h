// Path spelling and file kinds shared by the platform's file users: both "/" and backslash
// separate, and only regular files are ever opened for reading.
#pragma once

#include <sys/stat.h>

#include <string>

namespace core {

// The path with every backslash turned into "/", as the operating system expects.
inline std::string native_path(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// True for a regular file (or a link to one). A named pipe, a device or a folder is never
// opened for reading: opening a pipe would block until someone writes to it.
inline bool regular_file(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(native_path(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace core
