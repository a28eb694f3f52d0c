/*
 * Checks the memory figures and the uptime. Fixture files with known contents must give exact byte
 * counts, while the figures of the machine running the tests can only be held against plain bounds
 * and the kernel's own uptime.
 */
#include "platform/SystemUptime.h"
#include "platform/linux/MemInfo.h"

#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace lumivane {
namespace {

const std::string DataDir = LUMIVANE_TEST_DATA_DIR;
// 64 bits wide so that the products below are too: 67108864 * 1024 is 68719476736, far beyond 32
// bits.
constexpr std::uint64_t KiB = 1024;

struct MemInfoCase {
    const char* Fixture;
    TMemoryStatus Expected;
};

class MemInfoTest : public ::testing::TestWithParam<MemInfoCase> {};

TEST_P(MemInfoTest, ReadsTotalAndAvailableBytes) {
    EXPECT_EQ(ReadMemInfoFile(DataDir + "/" + GetParam().Fixture), GetParam().Expected);
}

// The fixture names also become the test names, so they must differ and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, MemInfoTest,
    ::testing::Values(MemInfoCase{"meminfo_current", {16333852 * KiB, 9000000 * KiB}},
                      // Older kernels: free + buffers + cached; SwapCached is another key.
                      MemInfoCase{"meminfo_without_available", {2048000 * KiB, 1500 * KiB}},
                      // 64 GiB must not be cut to 32 bits.
                      MemInfoCase{"meminfo_large", {67108864 * KiB, 50331648 * KiB}},
                      // Unparsable numbers count as 0, numbers beyond 64 bits saturate.
                      MemInfoCase{"meminfo_broken", {0, std::numeric_limits<std::uint64_t>::max()}},
                      MemInfoCase{"no_such_file", {0, 0}}),
    [](const auto& info) { return std::string(info.param.Fixture); });

TEST(MemoryStatus, ReadsThisSystem) {
    const TMemoryStatus status = ReadMemoryStatus();
    // 16 << 20 is 16777216 bytes, or 16 MiB; a figure left in KiB by mistake would still pass on a
    // large machine.
    EXPECT_GT(status.TotalBytes, 16u << 20);
    EXPECT_GT(status.AvailableBytes, 0u);
    EXPECT_LE(status.AvailableBytes, status.TotalBytes);
}

TEST(SystemUptime, AgreesWithTheKernelsUptime) {
    double kernelSeconds = 0;
    std::ifstream("/proc/uptime") >> kernelSeconds;
    const std::uint64_t first = SystemUptimeMilliseconds();
    // The two clocks are read one after the other, hence the tolerance of two seconds.
    EXPECT_NEAR(static_cast<double>(first) / 1000.0, kernelSeconds, 2.0);
    EXPECT_GE(SystemUptimeMilliseconds(), first);
}

} // namespace
} // namespace lumivane
