// The settings store killed with SIGKILL at random moments while it writes: after every kill the
// file holds one complete written state (the last one done, or the one under way), and the next
// start reads it with nothing to report and no temporary file left. TIDYHOME_KILLS sets the
// number of kills (make soak runs a few hundred).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/settings.h"

namespace {

namespace fs = std::filesystem;

int kills() {
    const char* n = std::getenv("TIDYHOME_KILLS");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 30;
}

unsigned state(const eng::Settings& s) {
    unsigned g = 0;
    for (int b = 0; b < 8; ++b) g |= unsigned(s.getBool("Bit" + std::to_string(b))) << b;
    return g;
}

struct Seen {
    long started = -1, done = -1;  // the last step said to have started and to be done
};

// Runs the writer, lets it write for `delay`, kills it and reads what it said.
Seen killWriter(const std::string& file, std::chrono::microseconds delay) {
    int out[2];
    EXPECT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        ::execl(TIDYHOME_SETTINGS_WRITER, TIDYHOME_SETTINGS_WRITER, file.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;

    Seen seen;
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    ::close(out[0]);
    // Only whole lines count: the kill may cut the last one.
    for (size_t pos = 0, end; (end = text.find('\n', pos)) != std::string::npos; pos = end + 1) {
        const std::string line = text.substr(pos, end - pos);
        if (line.rfind("start ", 0) == 0) seen.started = std::stol(line.substr(6));
        if (line.rfind("done ", 0) == 0) seen.done = std::stol(line.substr(5));
    }
    return seen;
}

unsigned gray(long n) {
    return unsigned(n ^ (n >> 1));
}

TEST(SettingsKill, EveryKillLeavesOneWrittenStateAndACleanNextStart) {
    const fs::path dir = fs::temp_directory_path() / ("tidy-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string file = (dir / "settings").string();
    std::mt19937 rng(13);
    int midWrite = 0;
    unsigned before = 0;
    for (int k = 0; k < kills() && !HasFailure(); ++k) {
        SCOPED_TRACE("kill " + std::to_string(k + 1));
        const Seen seen = killWriter(file, std::chrono::microseconds(500 + rng() % 20000));

        std::vector<std::string> reports;
        eng::Settings next(file, [&](const std::string& r) { reports.push_back(r); });
        EXPECT_TRUE(reports.empty()) << reports.front();
        EXPECT_FALSE(fs::exists(file + ".tmp"));
        EXPECT_FALSE(fs::exists(file + ".damaged"));
        const unsigned now = state(next);
        // The last state written whole, or the one the kill came in.
        const unsigned written = seen.done >= 0 ? gray(seen.done) : before;
        EXPECT_TRUE(now == written || (seen.started >= 0 && now == gray(seen.started)))
            << "the file holds state " << now << "; the writer had started step " << seen.started << " and done "
            << seen.done;
        midWrite += seen.started != seen.done;
        before = now;
    }
    // The kills must land inside writes now and then, or they test nothing.
    if (kills() >= 30) {
        EXPECT_GT(midWrite, 0);
    }
    std::printf("%d kills, %d inside a write\n", kills(), midWrite);
    fs::remove_all(dir);
}

}  // namespace
