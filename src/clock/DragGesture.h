#pragma once

#include <QPoint>
#include <functional>
#include <optional>

class QMouseEvent;

namespace lumivane {

class DesktopSurface;

// What a press on a clock window's text becomes: a drag that moves the
// window with any button, as dragging a title bar would, or, while the
// window carries the program's menu, a right click that opens it.
//
// The window system moves the window where it can, where it asks so only
// once the press has moved by the drag distance (an X11 window manager: a
// click never hands it the pointer); the window follows the pointer itself
// elsewhere.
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
    struct PressPlace {
        QPoint global;
        QPoint inWindow;
        Qt::MouseButton button;
    };
    // A press that waits to become a drag or a click.
    struct PendingPress {
        PressPlace press;
        // Released in place, it opens the menu.
        bool opensMenu;
    };

    void StartDrag(const PressPlace& press);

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
    bool FCarriesMenu = false;
    std::optional<PendingPress> FPending;
};

} // namespace lumivane
