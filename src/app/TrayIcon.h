#pragma once

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

namespace lumivane {

// The icon in the desktop's system tray. Both mouse buttons ask for the
// menu; a double-click asks to bring the program up instead, so a left
// click waits the double-click interval before it asks for the menu. The
// icon is made only when it is to be shown on a desktop with a tray.
class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);

    // False on a desktop without a system tray.
    static bool Available();
    void SetIconVisible(bool visible);
    bool IconVisible() const { return FIcon && FIcon->isVisible(); }

signals:
    void popupRequested(QPoint globalPosition);
    void trayIconDblClick();

private:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);

    std::unique_ptr<QSystemTrayIcon> FIcon; // trayIcon
    QTimer FLeftClick;
    QPoint FLeftClickPosition;
};

} // namespace lumivane
