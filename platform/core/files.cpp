// Files and folders: the program's folder, text streams read line by line, folder listings
// and path kinds.
#include "backend.h"
#include "paths.h"
#include "platform.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

struct StreamData {
    std::FILE* file = nullptr;
    long position = 0;      // the byte the next read takes
    bool damaged = false;   // a line or the whole stream ran past its bound: nothing more is read
    ~StreamData() {
        if (file) std::fclose(file);
    }
};

struct DirectoryData {
    std::vector<std::string> names;
    size_t next = 0;
};

namespace {

// Real lines are under 80 bytes and real files under 100 KB; past these bounds a file is damaged
// or hostile, and reading on would only cost time and memory.
constexpr std::size_t line_limit = 4096;
constexpr long stream_limit = 16L << 20;

// Compares bytes as unsigned, so those from 128 up sort after ASCII even where plain char is
// signed.
bool byte_less(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

}  // namespace

std::string ProgramFolder() {
    // Trailing slashes go, but a lone "/" stays, so the root folder does not become an empty path.
    std::string folder = core::native_path(backend::program_folder());
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

Stream OpenFileForReading(const std::string& path) {
    if (!core::regular_file(path)) return nullptr;
    std::FILE* file = std::fopen(core::native_path(path).c_str(), "rb");
    if (!file) return nullptr;
    auto stream = std::make_shared<StreamData>();
    stream->file = file;
    return stream;
}

std::string ReadTextLine(const Stream& stream) {
    if (!stream || !stream->file || stream->damaged) return "";
    char kept[line_limit];    // the line without its carriage returns
    std::size_t length = 0;   // bytes of the line, carriage returns included
    std::size_t count = 0;
    // A stream has one reader, so the bytes are taken without stdio's lock.
    for (int c; (c = getc_unlocked(stream->file)) != EOF;) {
        if (++stream->position > stream_limit || (c != '\n' && ++length > line_limit)) {
            stream->damaged = true;
            return "";
        }
        if (c == '\n') break;
        if (c != '\r') kept[count++] = static_cast<char>(c);
    }
    return std::string(kept, count);
}

int StreamAtEnd(const Stream& stream) {
    if (!stream || !stream->file || stream->damaged) return 1;
    int c = std::getc(stream->file);
    if (c == EOF) return 1;
    std::ungetc(c, stream->file);
    return 0;
}

void SeekStreamTo(const Stream& stream, int position) {
    if (!stream || !stream->file) return;
    std::clearerr(stream->file);
    stream->position = std::max(position, 0);
    std::fseek(stream->file, stream->position, SEEK_SET);
}

int StreamDamaged(const Stream& stream) { return stream && stream->damaged ? 1 : 0; }

void CloseFileStream(const Stream& stream) {
    if (!stream || !stream->file) return;
    std::fclose(stream->file);
    // Copies of the handle now see a closed stream, and the destructor has nothing left to close.
    stream->file = nullptr;
}

// Reads the whole folder at once, so later changes on disk do not show in the listing.
Directory OpenDirectory(const std::string& path) {
    if (path.empty()) return nullptr;
    DIR* dir = opendir(core::native_path(path).c_str());
    if (!dir) return nullptr;
    auto listing = std::make_shared<DirectoryData>();
    // "." and ".." belong to every listing, whatever the file system reports.
    listing->names = {".", ".."};
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") listing->names.push_back(name);
    }
    closedir(dir);
    // The dot entries are sorted with the rest, so a name starting with "!" comes before them.
    std::sort(listing->names.begin(), listing->names.end(), byte_less);
    return listing;
}

std::string NextDirectoryEntry(const Directory& dir) {
    if (!dir || dir->next >= dir->names.size()) return "";
    return dir->names[dir->next++];
}

void CloseDirectory(const Directory& dir) {
    if (!dir) return;
    dir->names.clear();
    dir->next = 0;
}

int PathKind(const std::string& path) {
    if (path.empty()) return 0;
    struct stat info {};
    // stat follows symbolic links: a link to a folder gives 2, a broken one 0.
    if (stat(core::native_path(path).c_str(), &info) != 0) return 0;
    return S_ISDIR(info.st_mode) ? 2 : 1;
}
