// The memory figures of --stats: the own figure counts what the process allocates, not the files it maps.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/frame_stats.h"

namespace {

// Takes three memory snapshots: at the start, after filling a heap block, and after touching a
// mapped file. The block must raise both figures, the mapping only the resident one.
constexpr size_t kMB = 1048576;

TEST(MemoryNow, OwnGrowsWithAllocationsButNotWithMappedFiles) {
    const platform::Memory start = platform::memoryNow();
    ASSERT_GT(start.resident, 0u);
    EXPECT_LE(start.own, start.resident);

    std::vector<char> block(64 * kMB, 1);
    const platform::Memory allocated = platform::memoryNow();
    // 4 MB of slack under the 64 allocated, as other memory may shrink meanwhile.
    EXPECT_GE(allocated.own, start.own + 60 * kMB);
    EXPECT_GE(allocated.resident, start.resident + 60 * kMB);

    char path[] = "/tmp/memory_testXXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the name goes; the open descriptor, and later the mapping, keep the file's contents
    // alive.
    std::remove(path);
    const size_t size = 32 * kMB;
    ASSERT_EQ(ftruncate(fd, off_t(size)), 0);
    void* map = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    ASSERT_NE(map, MAP_FAILED);
    auto* bytes = static_cast<volatile char*>(map);
    // Mapped pages become resident only once touched, so one byte is written every 4096.
    for (size_t i = 0; i < size; i += 4096) bytes[i] = 1;
    const platform::Memory mapped = platform::memoryNow();
    EXPECT_GE(mapped.resident, allocated.resident + 30 * kMB);
    EXPECT_LT(mapped.own, allocated.own + 8 * kMB);
    munmap(map, size);
    EXPECT_EQ(block[12345], 1);
}

}  // namespace
