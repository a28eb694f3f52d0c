#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <vector>

class QScreen;

namespace lumivane {

class TformMain;

// Keeps the clock windows where a person can see them and take hold of
// them: at start a window stored off every screen (a monitor since removed,
// numbers edited by hand), and later a window whose screen went away or
// shrank, moves onto the nearest screen. These are the program's own
// placements, which the windows write back when the program ends.
class ReachableWindows : public QObject {
    Q_OBJECT
public:
    // `windows` lists the clock windows that exist at the time it is called.
    explicit ReachableWindows(std::function<std::vector<TformMain*>()> windows,
                              QObject* parent = nullptr);

    // Moves each window that is not reachable onto the nearest screen.
    void RescueWindows();

private:
    void WatchScreen(QScreen* screen);
    // Screens come and go in bursts (a monitor unplugged, a mode change);
    // the windows are checked once the screens have settled.
    void ScreensChanged();

    std::function<std::vector<TformMain*>()> FWindows;
    QTimer FSettle;
};

} // namespace lumivane
