// The monkey's long form: every screen, several seeds, each run in a child process so that a
// crash or a sanitizer report is counted against its seed; prints a table and the failures.
// Usage: monkey [--events N] [--seeds K] [--first-seed S] [--screen NAME]
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/monkey/monkey.h"

namespace {

// Runs the seeds of one screen one after another, forking a child for each. The child plays the
// events, prints its own failures, sends one Report through a pipe and exits; the parent reads the
// pipe, reaps the child and folds both results into the screen's Row. A run counts as held only if
// the report arrived whole and the exit status was zero. The table is printed after the last child
// is done.
struct Row {
    std::string screen;
    int runs = 0;
    long events = 0;
    unsigned long long frames = 0;
    size_t mostNodes = 0;
    int restarts = 0;
    // Seeds, not messages: a run with five failures adds one entry.
    std::vector<uint32_t> failed;
};

// What a child reports through its pipe when it got to the end.
struct Report {
    int events;
    unsigned long long frames;
    size_t mostNodes;
    int restarts;
    int failures;
    uint64_t hash;
};

}  // namespace

int main(int argc, char** argv) {
    int events = 10000, seeds = 3;
    uint32_t firstSeed = 1;
    std::string only;
    // Options are read in pairs, so a last flag without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--events")) events = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--seeds")) seeds = std::atoi(argv[i + 1]);
        else if (!std::strcmp(argv[i], "--first-seed")) firstSeed = uint32_t(std::strtoul(argv[i + 1], nullptr, 10));
        else if (!std::strcmp(argv[i], "--screen")) only = argv[i + 1];
    }
    std::vector<Row> rows;
    bool allHeld = true;
    for (const std::string& screen : monkey::screens()) {
        if (!only.empty() && screen != only) continue;
        Row row;
        row.screen = screen;
        // With a first seed of 5 and 3 seeds this plays 5, 6 and 7.
        for (uint32_t seed = firstSeed; seed < firstSeed + uint32_t(seeds); ++seed) {
            int fds[2];
            if (::pipe(fds) != 0) return 2;
            // Output still buffered here would be copied into the child and printed a second time
            // when its exit flushes.
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(fds[0]);
                const monkey::Outcome o = monkey::run(screen, seed, events);
                for (const std::string& f : o.failures)
                    std::fprintf(stderr, "monkey: %s seed %u: %s\n", screen.c_str(), seed, f.c_str());
                const Report r{o.events, o.frames, o.mostNodes, o.restarts, int(o.failures.size()), o.traceHash};
                (void)!::write(fds[1], &r, sizeof r);
                // exit, not _exit: the leak check runs at exit.
                std::exit(o.failures.empty() ? 0 : 1);
            }
            ::close(fds[1]);
            Report r{};
            // The parent's write end is closed by now, so a child that dies early gives end of
            // file and a short read instead of a wait without end.
            const bool reported = ::read(fds[0], &r, sizeof r) == ssize_t(sizeof r);
            ::close(fds[0]);
            int status = 0;
            ::waitpid(pid, &status, 0);
            ++row.runs;
            // A run that died counts in runs but adds nothing to the totals.
            if (reported) {
                row.events += r.events;
                row.frames += r.frames;
                row.mostNodes = std::max(row.mostNodes, r.mostNodes);
                row.restarts += r.restarts;
            }
            // The status matters even after a full report: the leak check comes after the write
            // and can still turn the exit code nonzero. A signal fails WIFEXITED.
            if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                if (!reported) std::fprintf(stderr, "monkey: %s seed %u: the run died (status %d)\n", screen.c_str(), seed, status);
                row.failed.push_back(seed);
                allHeld = false;
            }
        }
        rows.push_back(row);
    }

    std::printf("\n%-22s %5s %9s %10s %9s %8s %8s  %s\n", "screen", "runs", "events", "frames", "most", "restarts",
                "failures", "failed seeds");
    for (const Row& r : rows) {
        std::string failed;
        for (uint32_t s : r.failed) failed += (failed.empty() ? "" : " ") + std::to_string(s);
        std::printf("%-22s %5d %9ld %10llu %9zu %8d %8zu  %s\n", r.screen.c_str(), r.runs, r.events, r.frames,
                    r.mostNodes, r.restarts, r.failed.size(), failed.empty() ? "-" : failed.c_str());
    }
    std::printf("(most: the largest scene seen, in nodes; restarts: games ended by a back key on the loading or home "
                "screen and started again)\n");
    // 1 means some run failed, while 2 above means no pipe could be made.
    return allHeld ? 0 : 1;
}
