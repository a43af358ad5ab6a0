// The licence texts of the Debian packages the data comes from, committed in tools/assets/licences/
// (each names its package and version), and copied from there into licences/ beside the programs.
#include "assets.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace assets {

namespace {

// The folder is a macro fixed at compile time; the name must bring its own extension, as in
// "Apache-2.0.txt".
std::string committed_licence(const std::string& name) { return std::string(PARLOUR_LICENCES_DIR) + "/" + name; }

// Stream-buffer iterators take each byte as it stands, white space included, so the text keeps its
// layout; an empty file gives an empty string, one that won't open throws.
std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Takes the bare package name, since ".txt" is added on both sides: "foo" is read from foo.txt and
// lands in licences/foo.txt under out.
void copy_licence(const std::string& package, const std::string& out) {
    copy_file(committed_licence(package + ".txt"), out + "/licences/" + package + ".txt");
}

void write_emoji_credit(const std::string& out) {
    const std::string path = out + "/licences/emoji.txt";
    // Must come before the stream is opened, as an ofstream creates a file but not its folders.
    make_folders(out + "/licences");
    std::ofstream file(path, std::ios::binary);
    file << "Object pictures of Seekery and Echolo\n"
            "=====================================\n\n"
            "The pictures are colour emoji of the Noto Color Emoji font (Debian package\n"
            "fonts-noto-color-emoji), rendered, scaled and given glows and lighting for these games.\n"
            "Emoji artwork: Copyright 2013-2017 Google Inc., licensed under the Apache License 2.0;\n"
            "the font file itself is under the SIL Open Font License 1.1.\n\n"
            "The package's copyright file:\n\n"
         << read_whole(committed_licence("fonts-noto-color-emoji.txt"))
         << "\n\nThe Apache License 2.0:\n\n"
         << read_whole(committed_licence("Apache-2.0.txt"));
    // A failed open or insertion leaves the stream failed through the later insertions, so one
    // test covers them.
    if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace assets
