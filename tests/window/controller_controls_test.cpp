/*
 * Exercises how the user steers the controller: hot key, popup menu, tray icon switches and the
 * dialogs opened from the menu. A recording hot key service replaces the desktop's, and tests emit
 * the windows' menu signal or call the menu handlers directly instead of sending input. Modal
 * dialogs block their caller, so the action on one is queued before the call that opens it. Many
 * tests end with FormDestroy and read the settings file, since that is when the values are
 * written.
 */
#include "../common/ScopedTimeZone.h"
#include "ControllerTestSupport.h"
#include "app/PopupMenu.h"
#include "app/dialogs/uAbout.h"
#include "app/dialogs/uAlarm.h"
#include "app/dialogs/uOptions.h"
#include "app/uStart.h"
#include "clock/uMain.h"
#include "common/DateTime.h"
#include "common/HotKeyValue.h"
#include "platform/dbus/MprisWatcher.h"
#include "platform/dbus/PortalGlobalHotKey.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusServer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

// Records what the controller asks of the desktop's hot key service.
struct HotKeyLog {
    // In the order they came, as "register <id> <modifiers> <key>" or "unregister <id>", with the
    // numbers in decimal. Tests clear it to look at the calls of one step.
    std::vector<std::string> calls;
    // What Register returns from now on. A test changes it between two calls to play a key that is
    // taken or a service that is unavailable.
    HotKeyRegistration answer = HotKeyRegistration::Registered;
    HotKeyReach reach = HotKeyReach::Everywhere;
};

// The controller owns the fake once it is handed over, so the fake keeps nothing itself and writes
// to a log that the test can still read.
class FakeHotKey : public IGlobalHotKey {
public:
    explicit FakeHotKey(HotKeyLog& log) : FLog(log) {}
    HotKeyRegistration Register(int id, unsigned modifiers, int virtualKey) override {
        FLog.calls.push_back("register " + std::to_string(id) + " " + std::to_string(modifiers) +
                             " " + std::to_string(virtualKey));
        // The call is logged before the answer is given, so a refused registration shows up in the
        // log too.
        return FLog.answer;
    }
    void Unregister(int id) override { FLog.calls.push_back("unregister " + std::to_string(id)); }
    // The handler is dropped, so this fake can never report a key press; tests call WMHotKey
    // instead.
    void SetHandler(std::function<void(int)>) override {}
    HotKeyReach Reach() const override { return FLog.reach; }

private:
    // Not owned: the log has to outlive the controller that holds the fake.
    HotKeyLog& FLog;
};

class ControllerControlsTest : public ControllerTest {
protected:
    // Hides the fixture's Start to add the recording hot key and a fixed answer about the tray.
    // The services are moved on because they hold a unique_ptr.
    std::unique_ptr<TformStart> Start(const std::string& config, bool trayAvailable = true) {
        ControllerServices services = TestServices();
        services.HotKey = std::make_unique<FakeHotKey>(FHotKeys);
        services.TrayAvailable = [trayAvailable] { return trayAvailable; };
        return ControllerTest::Start(config, std::move(services));
    }

    // A member of the fixture, so it outlives the controllers, which are locals of the test
    // bodies.
    HotKeyLog FHotKeys;
};

constexpr unsigned kCtrl = kHotKeyControl;
constexpr unsigned kCtrlShift = kHotKeyControl | kHotKeyShift;

// A stored value holds the key in its low byte and the modifiers above it: $2000 is Shift, $4000
// Ctrl and $8000 Alt. 16459 is $404B, that is Ctrl and $4B = 75, the letter K. Decimal and "$"
// notation are both read.
TEST_F(ControllerControlsTest, TheStoredHotKeyRegistersOnlyWithCtrlOrCtrlShift) {
    const struct {
        const char* stored;
        std::vector<std::string> calls;
    } cases[] = {
        {"16459", {"register 1 " + std::to_string(kCtrl) + " 75"}},      // $404B Ctrl+K
        {"$604B", {"register 1 " + std::to_string(kCtrlShift) + " 75"}}, // Ctrl+Shift+K
        {"$C04B", {}},                                                   // Ctrl+Alt+K
        {"$204B", {}},                                                   // Shift+K
        {"$004B", {}},                                                   // K alone
        {"0", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The log lasts through the whole loop, and the round before left its own register and
        // unregister calls in it.
        FHotKeys.calls.clear();
        auto controller = Start(std::string("[Options]\nHotkey=") + c.stored + "\n");
        EXPECT_EQ(FHotKeys.calls, c.calls);
        EXPECT_EQ(controller->HotKeyRegistered(), !c.calls.empty());
        controller->FormDestroy(ShutdownReason::SignalOrSession);
        // Released at the end, after "Options" was written with the value.
        if (!c.calls.empty()) {
            EXPECT_EQ(FHotKeys.calls.back(), "unregister 1");
        }
        // The key is written even when nothing was registered, as in the rows with no calls.
        EXPECT_NE(Written().find("[Options]\nHotkey="), std::string::npos);
    }
}

TEST_F(ControllerControlsTest, ApplyingAHotKeyReleasesTheOldAndStoresOnlyARegisteredOne) {
    auto controller = Start("[Options]\nHotkey=$404B\n");
    FHotKeys.calls.clear();
    // 0x6041 is Ctrl (0x4000) plus Shift (0x2000) plus 0x41 = 65, the letter A. The old key is
    // given back first, because both registrations use the identifier 1.
    EXPECT_EQ(controller->ApplyHotKey(0x6041), HotKeyApplyResult::Registered);
    EXPECT_EQ(FHotKeys.calls,
              (std::vector<std::string>{"unregister 1",
                                        "register 1 " + std::to_string(kCtrlShift) + " 65"}));
    EXPECT_EQ(controller->HotKeyValue(), 0x6041);

    // In the first two rows the service would accept, so "Released" comes from the value itself:
    // without Ctrl or a key there is nothing to ask for. In the last two the value is valid and
    // the service refuses.
    const struct {
        int value;
        HotKeyRegistration answer;
        HotKeyApplyResult result;
    } failures[] = {
        {0, HotKeyRegistration::Registered, HotKeyApplyResult::Released},      // no key
        {0x0041, HotKeyRegistration::Registered, HotKeyApplyResult::Released}, // no modifier
        {0x4042, HotKeyRegistration::Taken, HotKeyApplyResult::Taken},
        {0x4043, HotKeyRegistration::Unavailable, HotKeyApplyResult::Unavailable},
    };
    for (const auto& f : failures) {
        SCOPED_TRACE(f.value);
        // Each round starts with a key that is held, so that the failing call has something to
        // release and a stored value it could wrongly replace.
        controller->ApplyHotKey(0x6041);
        FHotKeys.answer = f.answer;
        EXPECT_EQ(controller->ApplyHotKey(f.value), f.result);
        // Set back at once, or the next round's first ApplyHotKey would be refused as well.
        FHotKeys.answer = HotKeyRegistration::Registered;
        EXPECT_FALSE(controller->HotKeyRegistered());
        EXPECT_EQ(controller->HotKeyValue(), 0x6041); // registered again at the next start
    }
    FHotKeys.calls.clear();
    controller->FormDestroy(ShutdownReason::SignalOrSession); // nothing left to release
    EXPECT_TRUE(FHotKeys.calls.empty());
    // 24641 is 0x6041 in decimal: 24576 + 65. It is the last value that was registered, not the
    // last one tried.
    EXPECT_NE(Written().find("[Options]\nHotkey=24641\n"), std::string::npos) << Written();
}

// In a Wayland session without X11 the hot key counts as registered while
// the portal's answer is awaited; once the bus says there is no portal,
// nothing holds it, so it is registered no more, and that the desktop has no
// global hot keys is said once.
TEST_F(ControllerControlsTest, AHotKeyAwaitingAPortalThatIsNotThereEndsUnregistered) {
    // A bus of the test's own on which no portal answers.
    QDBusServer bus;
    const QString name = QStringLiteral("without-portal");
    // A peer connection reaches the test's own server directly, so the outcome does not depend on
    // the session bus of the machine.
    QDBusConnection connection = QDBusConnection::connectToPeer(bus.address(), name);
    ASSERT_TRUE(connection.isConnected());
    // The wrapped service refuses too, which leaves the portal as the one way to a hot key.
    FHotKeys.answer = HotKeyRegistration::Unavailable;
    FHotKeys.reach = HotKeyReach::Nowhere;
    // Built by hand instead of through this fixture's Start, because the portal hot key has to be
    // wrapped around the fake.
    ControllerServices services = TestServices();
    services.HotKey =
        std::make_unique<PortalGlobalHotKey>(connection, std::make_unique<FakeHotKey>(FHotKeys),
                                             QStringLiteral("org.kestrova.Lumivane"));
    // Capturing has to begin before the controller starts, so that a message from the start itself
    // is counted too.
    testing::internal::CaptureStderr();
    auto controller = ControllerTest::Start("[Options]\nHotkey=$404B\n", std::move(services));
    EXPECT_TRUE(controller->HotKeyRegistered());
    // Waiting runs the event loop, which lets the bus's answer arrive.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return controller->HotKeyScopeOfDesktop() == HotKeyReach::Nowhere; }));
    EXPECT_FALSE(controller->HotKeyRegistered());
    const std::string said = testing::internal::GetCapturedStderr();
    // Equal first and last positions mean the text occurs at most once. They are also equal when
    // it is missing, which the next check rules out.
    EXPECT_EQ(said.find("no global hot keys"), said.rfind("no global hot keys")) << said;
    EXPECT_NE(said.find("no global hot keys"), std::string::npos) << said;
    // The controller owns the hot key that uses the connection, so it goes before the connection
    // is closed.
    controller.reset();
    QDBusConnection::disconnectFromPeer(name);
}

// A press shows or hides the five windows together, and whether window A is visible decides which.
TEST_F(ControllerControlsTest, TheHotKeyFollowsWindowA) {
    auto controller = Start("");
    controller->ShowClockWindows();
    auto visible = [&] {
        std::string shown;
        for (int i = 0; i < kClockWindowCount; ++i)
            shown += controller->ClockWindow(i).isVisible() ? "1" : "0";
        return shown;
    };
    controller->WMHotKey(2); // another identifier
    EXPECT_EQ(visible(), "11111");
    controller->WMHotKey(1);
    EXPECT_EQ(visible(), "00000");
    controller->WMHotKey(1);
    EXPECT_EQ(visible(), "11111");
    controller->ClockWindow(0).close(); // as the alarm action "Programm beenden"
    EXPECT_EQ(visible(), "01111");
    // Window A is hidden, so the press shows the windows. Toggling each one by itself would have
    // given "10000".
    controller->WMHotKey(1);
    EXPECT_EQ(visible(), "11111");
}

// A window carries the menu if Popup is 1 or no tray icon can be seen, be it switched off or not
// offered by the desktop. Otherwise the program would have no menu within reach, as in the last
// row.
TEST_F(ControllerControlsTest, WindowsCarryTheMenuWhenNoTrayIconIsShown) {
    const struct {
        bool trayAvailable;
        const char* options;
        bool carry;
    } cases[] = {
        {true, "Tray=1\nPopup=0", false}, {true, "Tray=1\nPopup=1", true},
        {true, "Tray=0\nPopup=1", true},  {true, "Tray=0\nPopup=0", true},
        {false, "Tray=1\nPopup=0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        SCOPED_TRACE(c.trayAvailable);
        auto controller = Start(std::string("[Options]\n") + c.options + "\n", c.trayAvailable);
        for (int i = 0; i < kClockWindowCount; ++i)
            EXPECT_EQ(controller->ClockWindow(i).CarriesMenu(), c.carry);
        const bool popup = controller->PopupOnClick();
        const bool tray = controller->ShowTrayIcon();
        controller->FormDestroy(ShutdownReason::SignalOrSession);
        // The stored values stay as they were.
        EXPECT_NE(Written().find(std::string("Tray=") + (tray ? "1" : "0") +
                                 "\nPopup=" + (popup ? "1" : "0")),
                  std::string::npos);
        // The last row matters here: Tray=1 is saved as 1 although the desktop shows no icon.
        EXPECT_NE(Written().find(c.options), std::string::npos) << Written();
    }
}

TEST_F(ControllerControlsTest, SwitchingPopupAndTrayIcon) {
    auto controller = Start("[Options]\nTray=1\nPopup=0\n");
    TformMain& e = controller->ClockWindow(4);
    controller->SetPopupOnClick(true);
    EXPECT_TRUE(controller->PopupOnClick());
    EXPECT_TRUE(e.CarriesMenu());
    controller->SetShowTrayIcon(false);
    EXPECT_FALSE(controller->ShowTrayIcon());
    // Switching the windows' menu off while the tray icon is hidden keeps it.
    controller->SetPopupOnClick(false);
    // Popup is now 0, but without a tray icon the windows are the only place left for the menu.
    EXPECT_TRUE(e.CarriesMenu());
    controller->SetShowTrayIcon(true);
    // The icon is back, so the earlier switch to Popup=0 takes effect without being set again.
    EXPECT_FALSE(e.CarriesMenu());
    controller->FormDestroy(ShutdownReason::SignalOrSession);
    EXPECT_NE(Written().find("Tray=1\nPopup=0\n"), std::string::npos) << Written();
}

// Runs `act` on the modal dialog once it is open; fails a dialog that never
// opens instead of waiting for ever.
template <typename Dialog, typename Act> void WhenModalOpens(Act act) {
    // Call this before the code that opens the dialog: the timer fires inside the dialog's own
    // event loop while the caller is blocked. `act` has to accept or reject the dialog, or that
    // loop does not end.
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves just this lambda, not the test that queued it.
        ASSERT_NE(dialog, nullptr);
        act(*dialog);
    });
}

TEST_F(ControllerControlsTest, TheMenuKnowsWhereItWasOpened) {
    auto controller = Start("[Options]\nPopup=1\n");
    TformMain& c = controller->ClockWindow(2);
    emit c.popupMenuRequested(QPoint(10, 10));
    // Window C has index 2, and the menu remembers it as the place where it was opened.
    EXPECT_EQ(controller->PopupMenu().PopupComponent(), 2);
    EXPECT_EQ(controller->PopupWindowIndex(), 2);
    controller->PopupMenu().Menu().hide();
    controller->PopupMenu().Popup(QPoint(10, 10), TPopupMenu::kTrayIcon);
    // The tray icon belongs to no window, so the index falls back to 0, window A.
    EXPECT_EQ(controller->PopupWindowIndex(), 0);
    controller->PopupMenu().Menu().hide();

    // From the tray icon "&Wecker" opens nothing.
    bool opened = false;
    // If a dialog did open, its event loop would run this timer, which notes it and closes it so
    // that the test cannot hang.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    controller->popupMenuAlarmClick();
    // Lets the timer run out here when no dialog did so, instead of firing in a later event loop.
    QApplication::processEvents();
    EXPECT_FALSE(opened);

    int options = 0;
    QObject::connect(controller.get(), &TformStart::optionsRequested, [&] { ++options; });
    const QList<QAction*> entries = controller->PopupMenu().Menu().actions();
    ASSERT_EQ(entries.size(), 6);
    QStringList captions;
    for (QAction* entry : entries)
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions.join(QLatin1Char('|')),
              QStringLiteral("&Optionen|&Wecker|-|&About|-|&Schließen"));
    // An entry lacks an icon exactly when it is a separator.
    for (QAction* entry : entries)
        EXPECT_EQ(entry->isSeparator(), entry->icon().isNull());
    entries[0]->trigger();
    EXPECT_EQ(options, 1);
    // "&Schließen" ends the message loop; the teardown then reports as the
    // menu's end asks.
    QTimer::singleShot(0, [&] { entries[5]->trigger(); });
    // Ends the loop with 1 if the menu entry does not, so the check below fails instead of waiting
    // for ever.
    QTimer::singleShot(5000, [] { QApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(controller->EndReason(), ShutdownReason::Menu); // "&Schließen" ends from the menu
}

TEST_F(ControllerControlsTest, TheAlarmDialogOpensForTheWindowOfTheMenu) {
    auto controller = Start("[Options]\nPopup=1\n");
    TformMain& b = controller->ClockWindow(1);
    emit b.popupMenuRequested(QPoint(10, 10));
    controller->PopupMenu().Menu().hide();

    // A new dialog shows the window's state and the default action.
    WhenModalOpens<TformAlarm>([](TformAlarm& dialog) {
        EXPECT_FALSE(dialog.AlarmEnabled());
        EXPECT_EQ(dialog.AlarmAction(), aaBeepAndFlash);
        dialog.SetAlarmEnabled(true);
        dialog.SetAlarmTime(QTime(7, 30, 15));
        dialog.findChild<QWidget*>(QStringLiteral("buttonOk"))->setFocus();
        dialog.accept();
    });
    const LocalDateTime today = NowLocal();
    controller->popupMenuAlarmClick();
    ASSERT_TRUE(b.AlarmEnabled());
    const LocalDateTime armed = DecodeDateTime(b.AlarmTime());
    // The dialog takes a time of day only; the date comes from the window's current day.
    EXPECT_EQ((std::tuple{armed.year, armed.month, armed.day}),
              (std::tuple{today.year, today.month, today.day}));
    EXPECT_EQ((std::tuple{armed.hour, armed.minute, armed.second}), (std::tuple{7, 30, 15}));
    EXPECT_EQ(b.Alarm().FAlarmAction, aaBeepAndFlash);
    // Window A stays unarmed, so the alarm went to the window whose menu was used.
    EXPECT_FALSE(controller->ClockWindow(0).AlarmEnabled());

    // Reopened: armed, at its time; cancelled: nothing changes.
    WhenModalOpens<TformAlarm>([](TformAlarm& dialog) {
        EXPECT_TRUE(dialog.AlarmEnabled());
        EXPECT_EQ(dialog.AlarmTime(), QTime(7, 30, 15));
        // This change is thrown away by reject(): the window takes over the dialog's values on
        // acceptance alone.
        dialog.SetAlarmEnabled(false);
        dialog.reject();
    });
    controller->popupMenuAlarmClick();
    EXPECT_TRUE(b.AlarmEnabled());
}

// The alarm of a window with a zone is set and goes off in the time that
// window shows: a minute ago in Kathmandu is still hours ahead in UTC.
TEST_F(ControllerControlsTest, AnAlarmOfAZonedWindowGoesOffInItsZone) {
    // Fixes the process's zone, so that it surely differs from the window's, which is 5:45 hours
    // ahead of UTC.
    ScopedTimeZone utc("UTC");
    auto controller = Start("[Options]\nPopup=1\n[Options_formB]\nTimeZone=Asia/Kathmandu\n");
    TformMain& b = controller->ClockWindow(1);
    const LocalDateTime now = NowLocal();
    // The same moment as `now`, as the window's clock reads it: 12:00 becomes 17:45.
    const LocalDateTime shown = b.ZoneReading(now);
    // One minute before 00:00 is 23:59, which with today's date would lie almost a day ahead and
    // not go off. The limit of 2 leaves room for the minute to change during the test.
    if (shown.hour == 0 && shown.minute < 2)
        GTEST_SKIP() << "a minute ago was yesterday in Kathmandu";
    emit b.popupMenuRequested(QPoint(10, 10));
    controller->PopupMenu().Menu().hide();

    WhenModalOpens<TformAlarm>([&](TformAlarm& dialog) {
        const auto* zone = dialog.findChild<QLabel*>(QStringLiteral("labelZone"));
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->text(), QStringLiteral("Zeitzone: Asia/Kathmandu"));
        EXPECT_FALSE(zone->isHidden());
        // It shows the window's alarm time: Kathmandu's at its creation.
        EXPECT_EQ(dialog.AlarmTime().hour(), shown.hour);
        dialog.SetAlarmEnabled(true);
        // With 12:00 in UTC the window shows 17:45 and the alarm is set to 17:44. Compared with
        // the system's 12:00 it would still be more than five hours off.
        dialog.SetAlarmTime(QTime(shown.hour, shown.minute).addSecs(-60));
        dialog.accept();
    });
    controller->popupMenuAlarmClick();
    const LocalDateTime armed = DecodeDateTime(b.AlarmTime());
    EXPECT_EQ((std::tuple{armed.year, armed.month, armed.day}),
              (std::tuple{shown.year, shown.month, shown.day}));
    // The system's time is passed in, so the alarm can go off only if the window converts it to
    // its own zone first.
    b.CheckAlarm(NowLocal());
    EXPECT_EQ(b.Alarm().FAlarmCount, 1); // "Ton und Blinken (15x)" began

    // The system's zone: no zone named in the dialog.
    TformMain& a = controller->ClockWindow(0);
    emit a.popupMenuRequested(QPoint(10, 10));
    controller->PopupMenu().Menu().hide();
    WhenModalOpens<TformAlarm>([](TformAlarm& dialog) {
        EXPECT_TRUE(dialog.findChild<QLabel*>(QStringLiteral("labelZone"))->isHidden());
        dialog.reject();
    });
    controller->popupMenuAlarmClick();
}

TEST_F(ControllerControlsTest, AboutTwiceIsOneWindowAndClosingFreesIt) {
    auto controller = Start("");
    controller->popupMenuAboutClick();
    // A QPointer turns null when its object is destroyed, which makes the freeing visible further
    // down.
    QPointer<TformAbout> first = controller->AboutWindow();
    ASSERT_TRUE(first);
    controller->popupMenuAboutClick();
    EXPECT_EQ(controller->AboutWindow(), first.data());
    int abouts = 0;
    // Counts windows that are really on screen, so a second one would be found even if the
    // controller did not know it.
    for (QWidget* window : QApplication::topLevelWidgets())
        abouts += window->windowTitle() == QStringLiteral("About") && window->isVisible();
    EXPECT_EQ(abouts, 1);
    first->close();
    // Closing merely queues the deletion. No event loop runs here to carry it out, so the queued
    // deletions are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first); // freed when closed
    EXPECT_EQ(controller->AboutWindow(), nullptr);
    controller->popupMenuAboutClick();
    EXPECT_NE(controller->AboutWindow(), nullptr);
    controller->FormDestroy(ShutdownReason::SignalOrSession); // an open About window goes first
    EXPECT_EQ(controller->AboutWindow(), nullptr);
}

// "&Optionen" from window D's menu: one dialog on tab D that edits the
// running windows and the switches; it goes before the windows it edits,
// and what it set is written.
TEST_F(ControllerControlsTest, OptionsOpenOnTheMenusWindowAndCloseBeforeTheWindows) {
    auto controller = Start("[Options]\nPopup=1\n");
    emit controller->ClockWindow(3).popupMenuRequested(QPoint(10, 10));
    controller->PopupMenu().Menu().hide();
    controller->popupMenuOptionsClick();
    QPointer<TformOptions> dialog = controller->OptionsDialog();
    ASSERT_TRUE(dialog);
    // Tabs are counted like the windows, from 0, so D is 3.
    EXPECT_EQ(dialog->pageControl()->currentIndex(), 3);
    dialog->checkBoxTray()->click();
    // The click switched the icon off, so it is on when the settings do not name it.
    EXPECT_FALSE(controller->ShowTrayIcon());
    EXPECT_TRUE(controller->WindowsCarryMenu());
    dialog->Page(3).editFormat->setText(QStringLiteral("'neu' nn:ss"));
    // The edit reaches the running window at once, with no button pressed in between.
    EXPECT_EQ(controller->ClockWindow(3).Format(), "'neu' nn:ss");
    controller->popupMenuOptionsClick();
    EXPECT_EQ(controller->OptionsDialog(), dialog.data());

    controller->FormDestroy(ShutdownReason::SignalOrSession);
    // The dialog is destroyed within FormDestroy itself; no event loop has run since.
    EXPECT_FALSE(dialog);
    EXPECT_NE(Written().find("[Options_formD]\n"), std::string::npos) << Written();
    EXPECT_NE(Written().find("Format='neu' nn:ss\n"), std::string::npos) << Written();
    EXPECT_NE(Written().find("Tray=0\n"), std::string::npos) << Written();
}

TEST_F(ControllerControlsTest, AnAlarmFlashesTheTextAndClosesItsWindow) {
    auto controller = Start("[Options_formA]\nColor=clBlue\n");
    controller->ShowClockWindows();
    TformMain& a = controller->ClockWindow(0);
    const LocalDateTime now = NowLocal();
    // A TDateTime counts days, so 1.0 / 86400 is one second. The alarm is already due at the first
    // check.
    const TDateTime past = EncodeDateTime(now) - 1.0 / 86400;
    a.SetAlarm(true, past, aaFlash);
    a.CheckAlarm(now);
    EXPECT_EQ(a.LabelColor(), clRed);
    // Each check takes the next step of the flashing, even with the same time: red, the text's own
    // colour, red again.
    a.CheckAlarm(now);
    EXPECT_EQ(a.LabelColor(), a.TextColor());
    a.CheckAlarm(now);
    EXPECT_EQ(a.LabelColor(), clRed);
    // Disarmed in a red phase on purpose: otherwise the label would have its own colour already
    // and the check would prove nothing.
    a.SetAlarm(false, past, aaFlash); // disarming gives the text its colour back
    EXPECT_EQ(a.LabelColor(), a.TextColor());
    EXPECT_EQ(a.Alarm().FAlarmCount, 0);

    a.SetAlarm(true, past, aaCloseWindow);
    a.CheckAlarm(now);
    EXPECT_FALSE(a.isVisible());
    // The alarm disarms itself when it closes the window, so it does not go off again once the
    // window is shown.
    EXPECT_FALSE(a.AlarmEnabled());
    EXPECT_TRUE(controller->ClockWindow(1).isVisible());
}

// Watching the media players keeps a session-bus connection busy; a clock
// that shows no song never opens it, and one made to show it later does.
TEST_F(ControllerControlsTest, TheMediaPlayersAreWatchedOnlyOnceAFormatShowsTheSong) {
    auto controller = Start("[Options_formB]\nFormat=HH:nn:ss\n");
    controller->ClockWindow(1).RefreshClock(NowLocal());
    // The watcher would be a child object of the controller, so finding none means that it was not
    // created.
    EXPECT_EQ(controller->findChild<MprisWatcher*>(), nullptr);
    controller->ClockWindow(1).SetFormat("$winamp$ HH:nn");
    // The search follows a tick with the new format, since that is when the song is first asked
    // for.
    controller->ClockWindow(1).RefreshClock(NowLocal());
    EXPECT_NE(controller->findChild<MprisWatcher*>(), nullptr);
    controller->FormDestroy(ShutdownReason::SignalOrSession);
}

} // namespace
} // namespace lumivane
