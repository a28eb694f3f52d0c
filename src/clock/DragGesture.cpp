#include "clock/DragGesture.h"

#include "platform/DesktopSurface.h"

#include <QApplication>
#include <QMouseEvent>

namespace lumivane {

DragGesture::DragGesture(DesktopSurface& surface, std::function<QPoint()> windowPosition,
                         std::function<void(const QPoint&)> moved,
                         std::function<void(const QPoint&)> menuRequested)
    : FSurface(surface), FWindowPosition(std::move(windowPosition)), FMoved(std::move(moved)),
      FMenuRequested(std::move(menuRequested)) {}

void DragGesture::Press(const QMouseEvent& event) {
    const PressPlace press{event.globalPosition().toPoint(), event.position().toPoint(),
                           event.button()};
    // With the menu, a right press waits: released in place it opens the
    // menu, moved it drags like any other button. Where the window system
    // takes the pointer for a move, every press waits so: were a click
    // handed over, the button could be up before the window system takes
    // the pointer, and it would then hold it until the next release.
    const bool opensMenu = FCarriesMenu && event.button() == Qt::RightButton;
    if (opensMenu || FSurface.SystemMoveAwaitsDrag()) {
        FPending = PendingPress{press, opensMenu};
        return;
    }
    StartDrag(press);
}

void DragGesture::StartDrag(const PressPlace& press) {
    // The window system moves the window then; no release reaches it.
    if (FSurface.StartSystemMove(press.inWindow, press.button)) {
        FUserMoving = true;
        FTicksSinceButtonsUp = 0;
        return;
    }
    FDragging = true;
    FDragOffset = press.global - FWindowPosition();
}

void DragGesture::Move(const QMouseEvent& event) {
    const QPoint position = event.globalPosition().toPoint();
    if (FPending && (position - FPending->press.global).manhattanLength() >=
                        QApplication::startDragDistance()) {
        const PressPlace press = FPending->press;
        FPending.reset();
        StartDrag(press);
    }
    if (FDragging)
        FMoved(position - FDragOffset);
}

void DragGesture::Release(const QMouseEvent& event) {
    if (FPending && event.button() == FPending->press.button) {
        if (FPending->opensMenu)
            FMenuRequested(event.globalPosition().toPoint());
        FPending.reset();
    }
    if (event.buttons() == Qt::NoButton)
        FDragging = false;
}

void DragGesture::Tick() {
    if (!FUserMoving)
        return;
    if (FSurface.ButtonHeld()) {
        FTicksSinceButtonsUp = 0;
        return;
    }
    // The window system's last report of the move can come just after the
    // release: the move is over one whole tick later.
    if (++FTicksSinceButtonsUp >= 2)
        FUserMoving = false;
}

} // namespace lumivane
