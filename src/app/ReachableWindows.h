#pragma once

#include "clock/core/MonitorHome.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

class QScreen;

namespace lumivane {

class TformMain;

// Keeps the clock windows where a person can see them and take hold of
// them: at start a window stored off every screen (a monitor since removed,
// numbers edited by hand), and later a window whose screen went away or
// shrank, moves onto the nearest screen. A window remembers the monitor it
// was put on (at start, or by the user's drag) and returns to its place
// there when that monitor is back, at start or while the program runs.
// These are the program's own placements, which the windows write back
// when the program ends.
class ReachableWindows : public QObject {
    Q_OBJECT
public:
    // `windows` lists the clock windows that exist at the time it is called.
    // `screenName` names a monitor as windows remember it (empty: Qt's name).
    ReachableWindows(std::function<std::vector<TformMain*>()> windows,
                     std::function<std::string(const QScreen&)> screenName,
                     QObject* parent = nullptr);

    // Moves each window to its home monitor where that is there and each
    // window that is not reachable onto the nearest screen.
    void RescueWindows();
    // At start: a window that stands on a monitor but knows no home (a
    // settings file of before) makes that monitor its home; then the
    // windows go where RescueWindows puts them.
    void PlaceWindowsAtStart();
    // The monitor the window stands on now becomes its home (the user put
    // it there).
    void MakeHome(TformMain& window);

private:
    void WatchScreen(QScreen* screen);
    // Screens come and go in bursts (a monitor unplugged, a mode change);
    // the windows are checked once the screens have settled.
    void ScreensChanged();
    std::vector<NamedScreen> Screens() const;

    std::function<std::vector<TformMain*>()> FWindows;
    std::function<std::string(const QScreen&)> FScreenName;
    QTimer FSettle;
};

} // namespace lumivane
