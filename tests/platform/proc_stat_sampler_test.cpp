/*
 * Feeds fixture copies of /proc/stat to a ProcStatSampler and checks the usage it computes per
 * processor. The fixture class owns one scratch file: Serve swaps its content, Collect takes a
 * sample from it, and Usage compares the last two samples. The order of Serve and Collect calls
 * therefore decides which figures are compared. The last test samples the running system through
 * CreateProcessorSampler instead.
 */
#include "platform/linux/ProcStatSampler.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace lumivane {
namespace {

namespace fs = std::filesystem;

const fs::path DataDir = LUMIVANE_TEST_DATA_DIR;

// A sampler reading a scratch file that each step fills from a fixture, as
// the kernel rewrites /proc/stat between two samples.
class ProcStatSamplerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running in parallel from writing to each other's
        // file.
        FFile = fs::temp_directory_path() /
                ("lumivane-stat-" + std::to_string(getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Removing a file that is already gone is no error for fs::remove, so a test may delete it
    // itself.
    void TearDown() override { fs::remove(FFile); }

    void Serve(const char* fixture) {
        // Without overwrite_existing the second Serve of a test would throw, since the file is
        // already there.
        fs::copy_file(DataDir / fixture, FFile, fs::copy_options::overwrite_existing);
    }

    fs::path FFile;
};

TEST_F(ProcStatSamplerTest, UsageIsBusyShareBetweenLastTwoSamples) {
    ProcStatSampler sampler(FFile);
    Serve("stat_first");
    sampler.Collect();
    Serve("stat_second");
    sampler.Collect();
    // cpu0: busy user+nice+system+irq+softirq+steal 150 -> 360, idle+iowait
    // 850 -> 1000; the guest column is part of user already.
    EXPECT_DOUBLE_EQ(sampler.Usage(0), 210.0 / 360.0);
    EXPECT_DOUBLE_EQ(sampler.Usage(1), 300.0 / 500.0);
}

TEST_F(ProcStatSamplerTest, FirstSampleCoversTheTimeSinceBoot) {
    ProcStatSampler sampler(FFile);
    Serve("stat_first");
    sampler.Collect();
    EXPECT_DOUBLE_EQ(sampler.Usage(0), 150.0 / 1000.0);
}

TEST_F(ProcStatSamplerTest, IdenticalSamplesGiveZero) {
    ProcStatSampler sampler(FFile);
    Serve("stat_second");
    sampler.Collect();
    sampler.Collect();
    // Both differences are 0 here, and a plain 0 / 0 would give NaN, which fails this comparison.
    EXPECT_EQ(sampler.Usage(0), 0.0);
}

TEST_F(ProcStatSamplerTest, CountersGoingBackwardsNeverLeaveTheRange) {
    ProcStatSampler sampler(FFile);
    Serve("stat_second");
    sampler.Collect();
    // Busy falls from 360 to 150 and idle from 1000 to 850, so an unchecked quotient of -210 /
    // -360 would look like a valid 0.58.
    Serve("stat_first");
    sampler.Collect();
    EXPECT_EQ(sampler.Usage(0), 0.0);
}

TEST_F(ProcStatSamplerTest, CountsTheNumberedProcessorLinesOnly) {
    ProcStatSampler sampler(FFile);
    Serve("stat_four_processors");
    EXPECT_EQ(sampler.ProcessorCount(), 4);
    Serve("stat_no_processors");
    EXPECT_EQ(sampler.ProcessorCount(), 0);
}

TEST_F(ProcStatSamplerTest, ProcessorsTheSystemDoesNotHaveFail) {
    ProcStatSampler sampler(FFile);
    Serve("stat_first");
    EXPECT_THROW(sampler.Usage(0), std::out_of_range); // nothing sampled yet
    sampler.Collect();
    // The file has two processors, so 2 is the first index past the end.
    EXPECT_THROW(sampler.Usage(2), std::out_of_range);
    EXPECT_THROW(sampler.Usage(-1), std::out_of_range);
}

TEST_F(ProcStatSamplerTest, UnreadableCountersFailAndKeepTheLastSamples) {
    ProcStatSampler sampler(FFile);
    Serve("stat_first");
    sampler.Collect();
    Serve("stat_second");
    sampler.Collect();
    fs::remove(FFile);
    // The count comes from the last sample; only a new sample reads again.
    EXPECT_EQ(sampler.ProcessorCount(), 2);
    EXPECT_THROW(sampler.Collect(), std::runtime_error);
    // A readable file without processor lines fails too, and the 210 / 360 from before must
    // survive both failures.
    Serve("stat_no_processors");
    EXPECT_THROW(sampler.Collect(), std::runtime_error);
    EXPECT_DOUBLE_EQ(sampler.Usage(0), 210.0 / 360.0);
}

TEST(ProcessorSampler, SamplesThisSystem) {
    auto sampler = CreateProcessorSampler();
    ASSERT_GT(sampler->ProcessorCount(), 0);
    sampler->Collect();
    sampler->Collect();
    const double usage = sampler->Usage(0);
    EXPECT_GE(usage, 0.0);
    EXPECT_LE(usage, 1.0);
    EXPECT_THROW(sampler->Usage(sampler->ProcessorCount() + 4096), std::out_of_range);
}

} // namespace
} // namespace lumivane
