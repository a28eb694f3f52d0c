#pragma once

#include <QPoint>
#include <functional>

class QMouseEvent;

namespace lumivane {

class DesktopSurface;

// What a press on a clock window's text becomes: a drag that moves the
// window with any button, as dragging a title bar would, or, while the
// window carries the program's menu, a right click that opens it.
//
// The window system moves the window where it can; the window follows the
// pointer itself elsewhere.
class DragGesture {
public:
    // `moved`: the window is to stand at this place (its top-left corner),
    // which the user chose. `menuRequested`: the menu is to open here.
    DragGesture(DesktopSurface& surface, std::function<QPoint()> windowPosition,
                std::function<void(const QPoint&)> moved,
                std::function<void(const QPoint&)> menuRequested);

    void SetCarriesMenu(bool on) { FCarriesMenu = on; }
    bool CarriesMenu() const { return FCarriesMenu; }

    void Press(const QMouseEvent& event);
    void Move(const QMouseEvent& event);
    void Release(const QMouseEvent& event);

    // Whether the window system moves the window for the user now (a press
    // here started it): its reports of the window's position are the
    // user's.
    bool UserMoving() const { return FUserMoving; }
    // Once a tick: ends following the window system's move once the
    // buttons are up.
    void Tick();
    // Shown again, the window is taken in by the window manager anew.
    void Hidden() { FUserMoving = false; }

private:
    void StartDrag(const QPoint& globalPressPosition);

    DesktopSurface& FSurface;
    std::function<QPoint()> FWindowPosition;
    std::function<void(const QPoint&)> FMoved;
    std::function<void(const QPoint&)> FMenuRequested;

    // Dragging by hand when the window system cannot move the window.
    bool FDragging = false;
    QPoint FDragOffset;
    bool FUserMoving = false;
    // Ticks seen since the buttons came up during such a move.
    int FTicksSinceButtonsUp = 0;
    // A right press that becomes the menu when released where it began.
    bool FCarriesMenu = false;
    bool FMenuPressPending = false;
    QPoint FMenuPressPosition;
};

} // namespace lumivane
