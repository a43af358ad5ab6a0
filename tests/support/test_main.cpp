// The main of every test program. The platform starts once per process and a game's main
// program runs once per process, so a test may rely on a fresh process: ctest gives each test
// its own. Run whole (or with a filter that selects several tests), the program therefore runs
// each selected test in a child process of its own, one after another, and sums up at the end;
// a single selected test, a listing or a child runs in this process as gtest would, and so does
// everything when PARLOUR_TEST_IN_PROCESS is set (for a debugger).
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

// argv[0] is resolved through /proc so that a child finds the same program wherever the
// current folder is.
std::string own_program() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    return n > 0 ? std::string(buffer.data(), static_cast<size_t>(n)) : std::string();
}

// Runs the program with args; its standard output goes to *output when given, else where ours
// goes. Gives the exit status, or 128 + the signal that ended it, or -1 when it could not start.
int run_child(const std::vector<std::string>& args, std::string* output) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    int pipe_ends[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe(pipe_ends) != 0) return -1;
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
        posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
    }
    std::fflush(stdout);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipe_ends[1]);
        char chunk[4096];
        ssize_t n;
        while (spawned == 0 && (n = read(pipe_ends[0], chunk, sizeof chunk)) > 0)
            output->append(chunk, static_cast<size_t>(n));
        close(pipe_ends[0]);
    }
    if (spawned != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The full names ("Suite.Test") of the tests gtest would run with these arguments, from its
// own listing (which applies the filter, disabled tests and sharding just as a run does).
std::vector<std::string> selected_tests(const std::vector<std::string>& args) {
    std::vector<std::string> listing_args = args;
    listing_args.push_back("--gtest_list_tests");
    std::string listing;
    if (run_child(listing_args, &listing) != 0) return {};
    std::vector<std::string> names;
    std::string suite;
    size_t start = 0;
    while (start < listing.size()) {
        size_t end = listing.find('\n', start);
        if (end == std::string::npos) end = listing.size();
        std::string line = listing.substr(start, end - start);
        start = end + 1;
        const size_t comment = line.find("  #");
        if (comment != std::string::npos) line.erase(comment);
        if (line.empty()) continue;
        if (line[0] != ' ') suite = line;                      // "Suite." (with its dot)
        else names.push_back(suite + line.substr(line.find_first_not_of(' ')));
    }
    return names;
}

bool is_flag(const char* arg, const char* name) {
    const size_t n = std::strlen(name);
    return std::strncmp(arg, name, n) == 0 && (arg[n] == '\0' || arg[n] == '=');
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args;   // what a child gets: our arguments but the filter
    args.push_back(own_program());
    bool in_process = getenv("PARLOUR_TEST_IN_PROCESS") != nullptr;
    for (int i = 1; i < argc; ++i) {
        if (is_flag(argv[i], "--gtest_list_tests")) in_process = true;
        // A filter without patterns names one test (how ctest starts each): no listing needed.
        if (is_flag(argv[i], "--gtest_filter") && !std::strpbrk(argv[i] + 14, "*?:-")) in_process = true;
        args.push_back(argv[i]);
    }
    if (args[0].empty()) in_process = true;

    if (!in_process) {
        const std::vector<std::string> tests = selected_tests(args);
        if (tests.size() > 1) {
            // Each child sees the same arguments with its own test as the only one selected.
            std::vector<std::string> failed;
            setenv("PARLOUR_TEST_IN_PROCESS", "1", 1);
            for (const std::string& name : tests) {
                std::vector<std::string> child = args;
                child.push_back("--gtest_filter=" + name);
                const int status = run_child(child, nullptr);
                if (status != 0) {
                    failed.push_back(name);
                    std::printf("[parlour] %s ended with status %d\n", name.c_str(), status);
                }
            }
            std::printf("\n[parlour] %zu tests, each in a process of its own: %zu passed, "
                        "%zu failed\n", tests.size(), tests.size() - failed.size(), failed.size());
            for (const std::string& name : failed) std::printf("[parlour] FAILED %s\n", name.c_str());
            return failed.empty() ? 0 : 1;
        }
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
