#pragma once

#include <QObject>
#include <QPoint>
#include <memory>

class QAction;
class QMenu;

namespace lumivane {

class DesktopSurface;

// The program's one menu, opened by the tray icon and by the clock windows:
// "&Optionen", "&Wecker", "&About" and "&Schließen", each with its picture.
// It remembers where it was last opened, so that its entries know which
// clock window they are for.
class TPopupMenu : public QObject {
    Q_OBJECT
public:
    // `PopupComponent()` when the tray icon opened the menu.
    static constexpr int kTrayIcon = -1;

    // `menusAreWindows`: Qt shows a menu as a window of its own.
    explicit TPopupMenu(bool menusAreWindows, QObject* parent = nullptr);
    ~TPopupMenu() override;

    // Opens the menu at `globalPosition` for `component`: the tray icon or
    // the index of a clock window. A clock window that is a surface of the
    // program's own shows the menu beside it (`surface`).
    void Popup(const QPoint& globalPosition, int component, DesktopSurface* surface = nullptr);
    int PopupComponent() const { return FPopupComponent; }
    QMenu& Menu() const { return *FMenu; }

signals:
    void popupMenuOptionsClick();
    void popupMenuAlarmClick();
    void popupMenuAboutClick();
    void popupMenuCloseClick();

private:
    QAction* AddEntry(const QIcon& icon, const QString& caption, const char* name);

    QMenu& SurfaceMenu();

    std::unique_ptr<QMenu> FMenu; // popupMenu
    // The same entries, for clock windows that show the menu themselves.
    std::unique_ptr<QMenu> FSurfaceMenu;
    int FPopupComponent = kTrayIcon;
    const bool FMenusAreWindows;
};

} // namespace lumivane
