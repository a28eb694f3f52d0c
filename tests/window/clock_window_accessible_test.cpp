#include "ControllerTestSupport.h"
#include "clock/ClockTextAnnouncer.h"
#include "clock/uMain.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace lumivane {
namespace {

const LocalDateTime kNoon{2026, 12, 15, 12, 0, 0, 0};

using ClockWindowAccessibleTest = ControllerTest;

TEST_F(ClockWindowAccessibleTest, EachWindowIsANamedLabelThatReadsItsLines) {
    auto controller = Start("");
    TformMain& a = controller->ClockWindow(0);
    a.SetFormat("'Eins'$line_break$'Zwei & drei'");
    a.RefreshClock(kNoon);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(&a);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    ASSERT_NE(label->textInterface(), nullptr);
    EXPECT_EQ(label->textInterface()->text(0, -1), QStringLiteral("Eins\nZwei & drei"));
    EXPECT_EQ(label->textInterface()->characterCount(), 16);
    EXPECT_EQ(label->textInterface()->text(5, 9), QStringLiteral("Zwei"));
    // The second line lies below the first, its first letter at the left.
    const QRect first = label->textInterface()->characterRect(0);
    const QRect second = label->textInterface()->characterRect(5);
    EXPECT_EQ(second.left(), first.left());
    EXPECT_GT(second.top(), first.top());
    EXPECT_EQ(label->textInterface()->offsetAtPoint(second.center()), 5);

    std::set<QString> names;
    for (int i = 0; i < 5; ++i)
        names.insert(QAccessible::queryAccessibleInterface(&controller->ClockWindow(i))
                         ->text(QAccessible::Name));
    EXPECT_EQ(names, (std::set<QString>{"Uhrfenster A", "Uhrfenster B", "Uhrfenster C",
                                        "Uhrfenster D", "Uhrfenster E"}));

    a.hide();
    EXPECT_TRUE(label->state().invisible);
    a.show();
    EXPECT_FALSE(label->state().invisible);
}

// What screen readers are told: each change with when it was told.
struct Told {
    QString before;
    QString after;
    qint64 atMs;
};

TEST(ClockTextAnnouncer, TellsOnlyChangesAndAtMostOnceASecond) {
    QWidget window;
    window.show();
    QString text = QStringLiteral("00");
    std::vector<Told> told;
    QElapsedTimer clock;
    clock.start();
    ClockTextAnnouncer announcer(
        window, [&] { return text; },
        [&](const QString& before, const QString& after) {
            told.push_back({before, after, clock.elapsed()});
        });
    const auto change = [&](const char* to) {
        text = QString::fromLatin1(to);
        announcer.TextChanged();
    };
    // The first change at once; the next ones within the second wait for its
    // end and are told as one.
    change("01");
    ASSERT_EQ(told.size(), 1u);
    change("02");
    change("03");
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.size() >= 2; }, 3000));
    EXPECT_EQ(told[0].before, QStringLiteral("00"));
    EXPECT_EQ(told[0].after, QStringLiteral("01"));
    EXPECT_EQ(told[1].before, QStringLiteral("01"));
    EXPECT_EQ(told[1].after, QStringLiteral("03"));
    EXPECT_GE(told[1].atMs - told[0].atMs, 1000);

    // Set again unchanged, or changed and back within the second: nothing.
    change("03");
    change("04");
    change("03");
    // Changed while hidden (and the second over): not told; shown again,
    // the next change is told at once.
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return clock.elapsed() - told.back().atMs > 1100; }, 3000));
    change("05");
    EXPECT_EQ(told.size(), 2u);
    window.show();
    change("06");
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2].before, QStringLiteral("05"));
    EXPECT_EQ(told[2].after, QStringLiteral("06"));
}

} // namespace
} // namespace lumivane
