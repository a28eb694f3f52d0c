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
    const QPoint position = event.globalPosition().toPoint();
    // With the menu, a right press waits: released in place it opens the
    // menu, moved it drags like any other button.
    if (FCarriesMenu && event.button() == Qt::RightButton) {
        FMenuPressPending = true;
        FMenuPressPosition = position;
        return;
    }
    StartDrag(position);
}

void DragGesture::StartDrag(const QPoint& globalPressPosition) {
    // The window system moves the window then; no release reaches it.
    if (FSurface.StartSystemMove()) {
        FUserMoving = true;
        FTicksSinceButtonsUp = 0;
        return;
    }
    FDragging = true;
    FDragOffset = globalPressPosition - FWindowPosition();
}

void DragGesture::Move(const QMouseEvent& event) {
    const QPoint position = event.globalPosition().toPoint();
    if (FMenuPressPending &&
        (position - FMenuPressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        FMenuPressPending = false;
        StartDrag(FMenuPressPosition);
    }
    if (FDragging)
        FMoved(position - FDragOffset);
}

void DragGesture::Release(const QMouseEvent& event) {
    if (FMenuPressPending && event.button() == Qt::RightButton) {
        FMenuPressPending = false;
        FMenuRequested(event.globalPosition().toPoint());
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
