#include "ControllerTestSupport.h"
#include "app/uStart.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace lumivane {
namespace {

// The lines the program wrote to standard error; Qt's own are left out.
std::vector<std::string> ProgramLines(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with("kestrova_lumivane: "))
            lines.push_back(line);
    return lines;
}

struct ReportCase {
    const char* Name;
    ShutdownReason Reason;
    bool SignalAtFirstBox; // a signal arrives while the first box waits
    int Boxes;
    int Lines;
};

std::ostream& operator<<(std::ostream& out, const ReportCase& c) {
    return out << c.Name;
}

class ShutdownReport : public testing::TestWithParam<ReportCase> {};

// The settings file cannot be written (a folder stands in its place): the
// menu's end shows a message box per owner, an end by a signal or the
// session writes a line per owner instead, and both report the failure.
TEST_P(ShutdownReport, EachFailedOwnerIsReportedTheWayTheEndAllows) {
    char pattern[] = "/tmp/lumivane-report-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string config = folder + "/config.ini";
    std::filesystem::create_directory(config);
    const std::string message = "In " + config + " kann nicht geschrieben werden.";

    TformStart controller(config, TestServices());
    controller.FormCreate();
    controller.CreateClockWindows();
    std::vector<QString> boxTexts;
    QTimer answerBoxes;
    QObject::connect(&answerBoxes, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        boxTexts.push_back(box->text());
        if (GetParam().SignalAtFirstBox && boxTexts.size() == 1)
            controller.EndProgram(ShutdownReason::SignalOrSession);
        else
            box->accept();
    });
    answerBoxes.start(5);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(controller.FormDestroy(GetParam().Reason));
    const std::vector<std::string> lines = ProgramLines(testing::internal::GetCapturedStderr());

    EXPECT_EQ(boxTexts, std::vector<QString>(GetParam().Boxes, QString::fromStdString(message)));
    EXPECT_EQ(lines, std::vector<std::string>(GetParam().Lines, "kestrova_lumivane: " + message));
    EXPECT_TRUE(std::filesystem::is_empty(config));
    std::filesystem::remove_all(folder);
}

// Windows E to A and "Options": six owners.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShutdownReport,
    testing::Values(ReportCase{"menu", ShutdownReason::Menu, false, 6, 0},
                    ReportCase{"signalOrSession", ShutdownReason::SignalOrSession, false, 0, 6},
                    ReportCase{"signalWhileABoxWaits", ShutdownReason::Menu, true, 1, 5}),
    [](const testing::TestParamInfo<ReportCase>& info) { return std::string(info.param.Name); });

TEST(SavedShutdown, ReportsNothingAndRunsOnce) {
    char pattern[] = "/tmp/lumivane-report-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    TformStart controller(folder + "/config.ini", TestServices());
    controller.FormCreate();
    controller.CreateClockWindows();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(controller.FormDestroy(ShutdownReason::SignalOrSession));
    EXPECT_TRUE(ProgramLines(testing::internal::GetCapturedStderr()).empty());
    EXPECT_TRUE(controller.FormDestroy(ShutdownReason::Menu)); // once only
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace lumivane
