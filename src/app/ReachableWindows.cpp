/*
 * Moves clock windows when the desktop's screens change. Signals about screens added, removed or
 * resized restart one timer; when it runs out, RescueWindows asks PlaceWindow for a position,
 * given the window's home, geometry, text area and the current screens. The rescue itself sets no
 * home; that is left to PlaceWindowsAtStart and MakeHome, so a window moved off a lost monitor can
 * still return to it. Windows and screens are listed anew for each pass.
 */
#include "app/ReachableWindows.h"

#include "clock/QtText.h"
#include "clock/core/LabelDisplayText.h"
#include "clock/core/MonitorHome.h"
#include "clock/uMain.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

namespace lumivane {

namespace {

// Long enough for the burst of changes of one unplugged monitor or one
// mode change, short enough that a window seems to follow at once.
constexpr int kSettleMilliseconds = 500;

DesktopRect ToDesktopRect(const QRect& r) {
    return {r.x(), r.y(), r.width(), r.height()};
}

// Where the window's text lies on the desktop: it is drawn from the
// window's top-left corner. Empty for a window that shows nothing.
QRect TextArea(const TformMain& window) {
    QString text = ToQString(LabelDisplayText(window.LabelCaption()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.trimmed().isEmpty())
        return {};
    const QFontMetrics metrics(window.LabelFont());
    const QRect inside = QRect(QPoint(), window.size());
    const QRect bounds = metrics.boundingRect(inside, Qt::AlignLeft | Qt::AlignTop, text);
    // Text reaching beyond the window is cut to it: in a window 200 wide at x 100, it covers at
    // most 100 to 299 on the desktop.
    return bounds.intersected(inside).translated(window.pos());
}

std::optional<MonitorHome> CurrentHome(const TformMain& window,
                                       const std::vector<NamedScreen>& screens) {
    return HomeOf(ToDesktopRect(window.geometry()), ToDesktopRect(TextArea(window)), screens);
}

} // namespace

ReachableWindows::ReachableWindows(std::function<std::vector<TformMain*>()> windows,
                                   std::function<std::string(const QScreen&)> screenName,
                                   QObject* parent)
    : QObject(parent), FWindows(std::move(windows)), FScreenName(std::move(screenName)) {
    FSettle.setSingleShot(true);
    FSettle.setInterval(kSettleMilliseconds);
    connect(&FSettle, &QTimer::timeout, this, &ReachableWindows::RescueWindows);
    // Screens already present are not announced by screenAdded, so they are watched from here.
    for (QScreen* screen : QGuiApplication::screens())
        WatchScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen* screen) {
        WatchScreen(screen);
        ScreensChanged();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, &ReachableWindows::ScreensChanged);
}

void ReachableWindows::WatchScreen(QScreen* screen) {
    connect(screen, &QScreen::geometryChanged, this, &ReachableWindows::ScreensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &ReachableWindows::ScreensChanged);
}

void ReachableWindows::ScreensChanged() {
    // Starting a running timer begins its interval again: changes at 0, 200 and 400 ms lead to one
    // rescue, at about 900 ms.
    FSettle.start();
}

std::vector<NamedScreen> ReachableWindows::Screens() const {
    std::vector<NamedScreen> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens.push_back({FScreenName ? FScreenName(*screen) : screen->name().toStdString(),
                           ToDesktopRect(screen->geometry()),
                           ToDesktopRect(screen->availableGeometry())});
    return screens;
}

void ReachableWindows::PlaceWindowsAtStart() {
    const std::vector<NamedScreen> screens = Screens();
    std::vector<DesktopRect> available;
    for (const NamedScreen& screen : screens)
        available.push_back(screen.available);
    // Homes are taken before the rescue moves anything; afterwards, a window stored off every
    // screen would count as reachable and adopt the screen it was merely moved to. A window that
    // has a home keeps it, even while that monitor is absent.
    for (TformMain* window : FWindows())
        if (!window->Home() && IsReachable(ToDesktopRect(window->geometry()),
                                           ToDesktopRect(TextArea(*window)), available))
            window->SetHome(CurrentHome(*window, screens));
    RescueWindows();
}

void ReachableWindows::MakeHome(TformMain& window) {
    window.SetHome(CurrentHome(window, Screens()));
}

void ReachableWindows::RescueWindows() {
    const std::vector<NamedScreen> screens = Screens();
    for (TformMain* window : FWindows()) {
        const DesktopPoint to = PlaceWindow(window->Home(), ToDesktopRect(window->geometry()),
                                            ToDesktopRect(TextArea(*window)), screens);
        // A window already in its place is not placed again, so repeated passes over unchanged
        // screens do not disturb it.
        if (QPoint(to.x, to.y) != window->pos())
            window->PlaceAt({to.x, to.y});
    }
}

} // namespace lumivane
