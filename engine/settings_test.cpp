// The settings store: persistence, the crash between write and rename, damaged and unreadable
// files, paths that are not files, bad keys, two programs writing one file.
#include "engine/settings.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::Settings;

// Runs the settings store against real files in a temporary folder made anew for each test, and
// checks what it answers, what it leaves on disk and what it reports. open() builds a store on
// whatever path `file` holds at that moment, so opening again stands for a program restart, and a
// test picks another path by assigning `file` first. Stores opened that way append to the shared
// `reports` and `trace`, so the counts run over the whole test unless it clears them. The
// two-writer test forks real processes, because the lock is there to keep separate programs apart.
struct SettingsTest : ::testing::Test {
    fs::path dir;
    std::string file;
    std::vector<std::string> reports, trace;

    void SetUp() override {
        // mkdtemp fills in the six X in place, so the template must be a mutable string and dir is
        // taken from it after the call.
        std::string tmpl = (fs::temp_directory_path() / "tidy-settings-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        file = (dir / "settings").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // The store loads in its constructor, so a complaint about the file is already in reports when
    // this returns. The callbacks capture the fixture, so the store must not outlive the test.
    Settings open() {
        return Settings(
            file, [this](const std::string& s) { reports.push_back(s); },
            [this](const std::string& s) { trace.push_back(s); });
    }
    // A missing file reads as an empty string, so comparing with non-empty text also proves that
    // the file exists.
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream closes at the end of the statement, so the text is on file before a
    // store opens it.
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }
};

TEST_F(SettingsTest, ValuesSurviveReopeningAndTheFileIsSortedLines) {
    {
        Settings s = open();
        EXPECT_FALSE(s.getBool("Video4Key"));
        s.setBool("Video4Key", true);
        s.setBool("FirstTimeRateUs", true);
        s.setBool("FirstTimeRateUs", false);
    }
    // Sorted because the store writes out a std::map: FirstTimeRateUs comes first although it was
    // set second.
    EXPECT_EQ(read(file), "FirstTimeRateUs=false\nVideo4Key=true\n");
    EXPECT_EQ(trace, (std::vector<std::string>{"setting Video4Key true", "setting FirstTimeRateUs true",
                                               "setting FirstTimeRateUs false"}));
    Settings again = open();
    EXPECT_TRUE(again.getBool("Video4Key"));
    // The fallback is the opposite of the stored value, so a lost key would fail here.
    EXPECT_FALSE(again.getBool("FirstTimeRateUs", true));
    EXPECT_TRUE(again.getBool("Video2Key", true));  // absent: the fallback
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, CrashBetweenWriteAndRenameKeepsTheOldContent) {
    open().setBool("Video2Key", true);
    // load() removes this leftover before it reads the settings file, so neither of its values may
    // show up below.
    write(file + ".tmp", "Video2Key=false\nVideo6Key=true\n");  // fully written, never renamed

    Settings s = open();
    EXPECT_TRUE(s.getBool("Video2Key"));
    EXPECT_FALSE(s.getBool("Video6Key"));
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_TRUE(reports.empty());

    s.setBool("Video6Key", true);
    EXPECT_EQ(read(file), "Video2Key=true\nVideo6Key=true\n");
}

TEST_F(SettingsTest, DamagedFileIsKeptAsideReportedOnceAndReadAsEmpty) {
    // Two cases pass their length because they contain NUL bytes, where a plain literal would be
    // cut off.
    const std::string cases[] = {
        "not a settings file\n",
        std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
        "Video2Key=yes\n",
        "=true\n",
        "Video2Key=true\ngarbage\n",
        "Video2Key=true\nVideo4Key=tru",  // cut short
        std::string("Vid\0eo=true\n", 12),
        [] {  // good lines, but far longer than the store ever writes
            // Each line is 15 bytes, so the loop stops after 4370 lines at 65550 bytes, just over
            // the 65536 limit. The size alone makes it damaged.
            std::string s;
            while (s.size() <= 64 * 1024) s += "Video2Key=true\n";
            return s;
        }(),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(::testing::PrintToString(text));
        fs::remove(file + ".damaged");
        write(file, text);
        reports.clear();

        Settings s = open();
        EXPECT_EQ(reports.size(), 1u);
        // Some cases begin with a good Video2Key=true line; one bad line rejects the whole file,
        // so that value is not rescued.
        EXPECT_FALSE(s.getBool("Video2Key"));
        EXPECT_EQ(read(file + ".damaged"), text);

        s.setBool("Video4Key", true);
        // The damaged file was renamed away, so this write finds none and creates one from the
        // values in memory.
        EXPECT_EQ(read(file), "Video4Key=true\n");
        EXPECT_TRUE(open().getBool("Video4Key"));
        EXPECT_EQ(reports.size(), 1u);
    }
}

TEST_F(SettingsTest, APathThatIsNotAFileIsReportedLeftAloneAndTheValuesStayInMemory) {
    fs::create_directory(dir / "folder");
    // /dev/zero never reaches an end of file; load() turns both paths down by their file type,
    // before opening them.
    for (const std::string& path : {(dir / "folder").string(), std::string("/dev/zero")}) {
        SCOPED_TRACE(path);
        file = path;
        reports.clear();
        Settings s = open();
        EXPECT_EQ(reports.size(), 1u);
        s.setBool("Video2Key", true);
        EXPECT_TRUE(s.getBool("Video2Key"));
        EXPECT_EQ(reports.size(), 1u);  // no failed write reported on top
        EXPECT_FALSE(fs::exists(path + ".tmp"));
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder"));
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsNeverReplacedAndSaidOnce) {
    write(file, "FirstTimeRateUs=true\nVideo2Key=true\n");
    fs::permissions(file, fs::perms::none);
    // Root reads every file: the store runs as nobody, in a folder nobody may write to, so that a
    // store that took the file for absent would replace it.
    const bool root = ::geteuid() == 0;
    if (root) {
        // mkdtemp gives access to the owner alone, so without this the other user could not even
        // look the file up.
        fs::permissions(dir, fs::perms::all);
        // Only the effective user changes; the real one stays root, which lets the test switch
        // back afterwards.
        ASSERT_EQ(::seteuid(65534), 0);
    }
    {
        Settings s = open();
        EXPECT_FALSE(s.getBool("Video2Key"));  // defaults
        s.setBool("FirstTimeRateUs", true);
        s.setBool("Video4Key", true);
        EXPECT_TRUE(s.getBool("Video4Key"));  // in memory
    }
    if (root) {
        ASSERT_EQ(::seteuid(0), 0);
    }
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read(file), "FirstTimeRateUs=true\nVideo2Key=true\n");
    // An assertion that stops the test, since the next lines index reports[0].
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(file), std::string::npos);
    EXPECT_NE(reports[0].find("Permission denied"), std::string::npos);
    EXPECT_FALSE(fs::exists(file + ".damaged"));
}

// Two programs (two windows) on one file: every write lands, and each one's last value of each of
// its keys is in the file at the end.
TEST_F(SettingsTest, TwoWritersLoseNoWriteAndNoValue) {
    constexpr int kWrites = 150;
    // Creates the file before the fork, with a key that neither writer sets and that must survive
    // their 300 rewrites.
    open().setBool("Shared", true);
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            // The child leaves through _exit, so it never reaches TearDown, which would delete the
            // folder under the other writer.
            int failures = 0;
            // Failures are counted locally and returned as the exit status: a push into reports
            // would change only the child's copy of memory.
            Settings s(file, [&](const std::string&) { ++failures; });
            for (int i = 0; i < kWrites; ++i) s.setBool("Key" + std::to_string(w) + "_" + std::to_string(i % 5), i % 2);
            ::_exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t p : writers) {
        int status = 0;
        ASSERT_EQ(::waitpid(p, &status, 0), p);
        // WEXITSTATUS means something only after a normal exit, so WIFEXITED is tested first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a write failed";
    }
    Settings s = open();
    EXPECT_TRUE(s.getBool("Shared"));
    for (int w = 0; w < 2; ++w)
        for (int k = 0; k < 5; ++k) {
            // The last i with i % 5 == k.
            int last = kWrites - 1;
            while (last % 5 != k) --last;
            // For k = 3 the last write is i = 148, so false is expected; for k = 4 it is 149, so
            // true. The fallback is the opposite, so a missing key fails too.
            EXPECT_EQ(s.getBool("Key" + std::to_string(w) + "_" + std::to_string(k), !(last % 2)), bool(last % 2))
                << "writer " << w << " key " << k;
        }
    EXPECT_TRUE(reports.empty());
}

TEST_F(SettingsTest, KeysThatWouldBreakTheFileAreIgnored) {
    Settings s = open();
    s.setBool("Video2Key", true);
    for (const char* bad : {"a=b", "a\nb", "", "tab\there"}) s.setBool(bad, true);
    EXPECT_FALSE(s.getBool("a=b"));
    EXPECT_FALSE(s.getBool("a\nb"));
    EXPECT_EQ(read(file), "Video2Key=true\n");
    // setBool checks the key before tracing or storing, so the rejected keys leave no line here.
    EXPECT_EQ(trace, (std::vector<std::string>{"setting Video2Key true"}));
}

TEST_F(SettingsTest, FirstWriteCreatesTheDirectoryAndEmptyPathStaysInMemory) {
    file = (dir / "a" / "b" / "settings").string();
    // With the folder missing, load() takes no lock and finds no file; save() then creates both
    // levels before it locks and writes.
    open().setBool("Video2Key", true);
    EXPECT_EQ(read(file), "Video2Key=true\n");

    // With an empty path load() is never called, so the store does not become persistent and
    // setBool skips the save.
    Settings memory("");
    memory.setBool("Video2Key", true);
    EXPECT_TRUE(memory.getBool("Video2Key"));
}

TEST(SettingsDefaultPath, FollowsXdgDataHomeThenHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied because setenv may invalidate what getenv returned; later the old pointers are only
    // tested for null, to tell an unset variable from an empty one.
    const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";

    setenv("HOME", "/home/kid", 1);
    setenv("XDG_DATA_HOME", "/data", 1);
    EXPECT_EQ(Settings::defaultPath(), "/data/tidyhome/settings");
    setenv("XDG_DATA_HOME", "relative", 1);  // not absolute: ignored
    EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/tidyhome/settings");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Settings::defaultPath(), "/home/kid/.local/share/tidyhome/settings");

    oldXdg ? setenv("XDG_DATA_HOME", savedXdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    oldHome ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
