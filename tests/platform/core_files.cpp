// Text streams and their bounds, folder listings, path kinds and backslash paths, on fixtures in a
// temporary folder, files that are not regular files, and the program folder start-up makes current.
#include "headless.h"
#include "platform.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the stream, folder and path calls against real files. SetUp makes a fresh folder for the
// test and TearDown deletes it with all it holds; in between, write puts fixtures there and the
// test hands their paths to the platform calls. Failure shows as a null handle, and the reading
// calls accept null, closed and finished handles alike, answering with an empty string or "at
// end". The last test also changes the current folder of the whole process, so it has to go back
// before its own folder is deleted.
class CoreFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "parlour-files-XXXXXX").string();
        // mkdtemp replaces the X's in the buffer it is given, so it needs the string's own
        // writable characters, and pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const fs::path path = fs::path(root) / name;
        fs::create_directories(path.parent_path());
        // Binary mode keeps the line endings exactly as the test wrote them. The stream is a
        // temporary, so the file is flushed and closed before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }

    // Has no trailing separator; tests append "/name" themselves.
    std::string root;
};

// Asks for the end before every read, because an empty string from ReadTextLine may be an empty
// line as well as the end.
std::vector<std::string> read_all_lines(const Stream& stream) {
    std::vector<std::string> lines;
    while (!StreamAtEnd(stream)) lines.push_back(ReadTextLine(stream));
    return lines;
}

TEST_F(CoreFiles, ReadTextLineSplitsAtLineFeedsAndDropsCarriageReturns) {
    struct Row {
        const char* what;
        std::string bytes;
        std::vector<std::string> lines;
    };
    const Row rows[] = {
        {"CRLF lines", "one\r\ntwo\r\n\r\nthree", {"one", "two", "", "three"}},
        {"a file ending in a line feed has no empty last line", "a\nb\n", {"a", "b"}},
        {"bytes above 127 are single characters", "caf\xe9\n\xff", {"caf\xe9", "\xff"}},
        {"an empty file", "", {}},
        {"only a line feed", "\n", {""}},
    };
    for (const Row& row : rows) {
        // Every row reuses the same name; opening it for writing empties the file first, so
        // nothing of a longer row is left.
        const Stream stream = OpenFileForReading(write("lines.txt", row.bytes));
        ASSERT_TRUE(stream) << row.what;
        EXPECT_EQ(read_all_lines(stream), row.lines) << row.what;
        EXPECT_EQ(StreamAtEnd(stream), 1) << row.what;
        EXPECT_EQ(ReadTextLine(stream), "") << row.what << ": reading past the end";
    }
}

TEST_F(CoreFiles, SeekWorksAfterTheEnd) {
    // Fixed-length records with CRLF endings, looked up by byte offset as a word list is.
    const Stream stream = OpenFileForReading(write("words.txt", "ant\r\nbee\r\ncat\r\n"));
    ASSERT_TRUE(stream);
    // Reading to the end first is the point of the test: a seek has to clear the end state as well
    // as move the position.
    EXPECT_EQ(read_all_lines(stream).size(), 3u);
    for (int record : {2, 0, 1}) {
        // A record is three letters, CR and LF, so record 2 starts at byte 10. The comparison
        // string has one blank per word instead, hence steps of 4 there.
        SeekStreamTo(stream, record * 5);
        EXPECT_EQ(StreamAtEnd(stream), 0) << record;
        EXPECT_EQ(ReadTextLine(stream), std::string("ant bee cat").substr(record * 4, 3)) << record;
    }
    // Byte 100 lies past the 15 bytes of the file: the seek is accepted and the stream simply
    // reads as ended.
    SeekStreamTo(stream, 100);
    EXPECT_EQ(StreamAtEnd(stream), 1);
    EXPECT_EQ(ReadTextLine(stream), "");
}

// Past a bound, a stream is damaged for good: the line that crossed it and every later one read
// as "", the stream is at its end, and StreamDamaged says why. Up to the bounds all is read.
TEST_F(CoreFiles, ALineOrAStreamPastItsBoundDamagesTheStream) {
    const std::string line_4000(4000, 'a');
    std::string many_lines;   // 4,200 lines of 4,001 bytes: past 16 MB at line 4,194
    for (int i = 0; i < 4200; ++i) many_lines += line_4000 + "\n";
    struct Row {
        const char* what;
        std::string bytes;
        int good_lines;   // read whole before the damage; -1: none comes
    };
    const Row rows[] = {
        {"a line of 4,096 bytes", std::string(4096, 'x') + "\nnext", -1},
        {"a line of 4,097 bytes", "first\n" + std::string(4097, 'x') + "\nnext\n", 1},
        {"4,097 bytes with no line feed", std::string(4097, 'x'), 0},
        {"16 MB of short lines and more", many_lines, 4193},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Stream stream = OpenFileForReading(write("bounded.txt", row.bytes));
        ASSERT_TRUE(stream);
        const std::vector<std::string> lines = read_all_lines(stream);
        EXPECT_EQ(StreamAtEnd(stream), 1);
        EXPECT_EQ(ReadTextLine(stream), "");
        if (row.good_lines < 0) {
            EXPECT_EQ(StreamDamaged(stream), 0);
            EXPECT_EQ(lines, (std::vector<std::string>{std::string(4096, 'x'), "next"}));
            continue;
        }
        EXPECT_EQ(StreamDamaged(stream), 1);
        ASSERT_EQ(lines.size(), size_t(row.good_lines) + 1);
        EXPECT_EQ(lines.back(), "") << "the line that crossed the bound";
        SeekStreamTo(stream, 0);
        EXPECT_EQ(StreamAtEnd(stream), 1) << "damaged for good";
        EXPECT_EQ(ReadTextLine(stream), "");
    }
    EXPECT_EQ(StreamDamaged(nullptr), 0);
}

// A 1 GB file (sparse, all zero bytes, no line feed) is found damaged at its first line, at
// once; records looked up again and again by seeking, as a word list is, never damage a stream.
TEST_F(CoreFiles, HugeFilesEndAtOnceAndSeekingBackIsNotReadingOn) {
    const std::string huge = write("huge.txt", "");
    fs::resize_file(huge, std::uintmax_t(1) << 30);
    const auto start = std::chrono::steady_clock::now();
    const Stream stream = OpenFileForReading(huge);
    ASSERT_TRUE(stream);
    EXPECT_EQ(read_all_lines(stream), std::vector<std::string>{""});
    EXPECT_EQ(StreamDamaged(stream), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));

    const Stream records = OpenFileForReading(write("records.txt", std::string(999, 'r') + "\n"));
    ASSERT_TRUE(records);
    for (int i = 0; i < 20000; ++i) {   // 20 MB in all
        SeekStreamTo(records, 0);
        ASSERT_EQ(ReadTextLine(records).size(), 999u) << i;
    }
    EXPECT_EQ(StreamDamaged(records), 0);
}

TEST_F(CoreFiles, NullAndClosedStreamsAreHarmless) {
    EXPECT_FALSE(OpenFileForReading(root + "/missing.txt"));
    EXPECT_FALSE(OpenFileForReading(root)) << "a folder is not a file";
    const Stream none;
    EXPECT_EQ(ReadTextLine(none), "");
    EXPECT_EQ(StreamAtEnd(none), 1);
    SeekStreamTo(none, 3);
    CloseFileStream(none);

    const Stream stream = OpenFileForReading(write("a.txt", "x\n"));
    ASSERT_TRUE(stream);
    CloseFileStream(stream);
    // A second close must do nothing. The handle itself is still not null, so the reads below show
    // that a closed stream acts like a finished one.
    CloseFileStream(stream);
    EXPECT_EQ(StreamAtEnd(stream), 1);
    EXPECT_EQ(ReadTextLine(stream), "");
}

TEST_F(CoreFiles, DirectoryListsDotsAndFoldersInByteOrder) {
    for (const char* name : {"b.png", "a.png", "B.png", "\xe9.png", "_x"}) write(name, "");
    fs::create_directory(fs::path(root) / "sub");
    const Directory dir = OpenDirectory(root);
    ASSERT_TRUE(dir);
    std::vector<std::string> names;
    // An empty name marks the end of the listing, which works because no real entry has one.
    for (std::string name; !(name = NextDirectoryEntry(dir)).empty();) names.push_back(name);
    // Bytes are compared as unsigned values: B (0x42), _ (0x5F), a (0x61), and 0xE9 last. Compared
    // as signed characters, the 0xE9 name would come first.
    const std::vector<std::string> expected = {".", "..", "B.png", "_x", "a.png", "b.png", "sub", "\xe9.png"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(NextDirectoryEntry(dir), "") << "the end stays the end";
    CloseDirectory(dir);
    EXPECT_EQ(NextDirectoryEntry(dir), "");

    EXPECT_FALSE(OpenDirectory(root + "/missing"));
    EXPECT_FALSE(OpenDirectory(root + "/_x")) << "a file is not a folder";
    EXPECT_EQ(NextDirectoryEntry(nullptr), "");
    CloseDirectory(nullptr);
}

TEST_F(CoreFiles, PathKindsAndBackslashPaths) {
    write("jigsaw/one/pieces.txt", "48\r\n");
    const std::string back = ReplaceAll(root, "/", "\\");
    struct Row {
        std::string path;
        int kind;
    };
    // Kind 0 is nothing there, 1 a file, 2 a folder. The last row mixes both separators in one
    // path.
    const Row rows[] = {
        {root + "/jigsaw/one/pieces.txt", 1}, {root + "/jigsaw/one", 2},
        {root + "/jigsaw/two", 0},            {"", 0},
        {back + "\\jigsaw\\one\\pieces.txt", 1}, {back + "\\jigsaw/one", 2},
    };
    for (const Row& row : rows) EXPECT_EQ(PathKind(row.path), row.kind) << row.path;

    const Stream stream = OpenFileForReading(back + "\\jigsaw\\one\\pieces.txt");
    ASSERT_TRUE(stream);
    EXPECT_EQ(StringToInt(ReadTextLine(stream)), 48);
    const Directory dir = OpenDirectory(back + "\\jigsaw");
    ASSERT_TRUE(dir);
    // The first two entries are "." and "..", so the third is the first real name.
    NextDirectoryEntry(dir);
    NextDirectoryEntry(dir);
    EXPECT_EQ(NextDirectoryEntry(dir), "one");
}

// Opening a named pipe waits until someone writes to it: every load refuses anything but a
// regular file. The alarm ends the test (and fails it) should a load block all the same.
TEST_F(CoreFiles, OnlyRegularFilesAreOpened) {
    const std::string pipe = root + "/data";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    alarm(60);
    EXPECT_EQ(OpenFileForReading(pipe), nullptr) << "text";
    EXPECT_EQ(LoadImageFile(pipe, ImageDefault), nullptr) << "picture";
    EXPECT_EQ(LoadImageStrip(pipe, 4, 4, 0, 1, 0), nullptr) << "strip";
    EXPECT_EQ(LoadFontFile(pipe, 24, FontSmooth), nullptr) << "font";
    EXPECT_EQ(LoadSoundFile(pipe), nullptr) << "sound";
    EXPECT_EQ(OpenFileForReading(root), nullptr) << "a folder";
    // The null device would open and read as an empty file, so a refusal has to show as a null
    // handle, not as a stream without lines.
    EXPECT_EQ(OpenFileForReading("/dev/null"), nullptr) << "a device";
    // Cancels the alarm, which would otherwise go off during a later test and end the whole
    // process.
    alarm(0);
}

TEST_F(CoreFiles, StartUpMakesTheProgramFolderCurrent) {
    write("images/pointer.bmp", "x");
    headless::set_program_folder(root + "/");
    // The folder was given with a trailing slash, and the temporary path may contain links;
    // canonical gives the resolved form to compare with.
    EXPECT_EQ(ProgramFolder(), fs::canonical(root).string()) << "absolute, no trailing separator";
    StartRuntimeModule();
    EXPECT_EQ(fs::current_path(), fs::canonical(root));
    EXPECT_EQ(PathKind("images/pointer.bmp"), 1);
    EXPECT_EQ(PathKind("images\\pointer.bmp"), 1);
    // Leaves the folder so that the next call would be seen if it changed folders again, and so
    // that TearDown does not delete the current folder of the process.
    ASSERT_EQ(chdir(headless::start_folder().c_str()), 0);
    StartRuntimeModule();
    EXPECT_EQ(fs::current_path(), fs::path(headless::start_folder())) << "start-up runs once";
}

}  // namespace
