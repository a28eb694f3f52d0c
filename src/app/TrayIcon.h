#pragma once

#include <QObject>
#include <QPoint>
#include <QSystemTrayIcon>
#include <QTimer>

namespace lumivane {

// The icon in the desktop's system tray. Both mouse buttons ask for the
// menu; a double-click asks to bring the program up instead, so a left
// click waits the double-click interval before it asks for the menu.
class TTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TTrayIcon(QObject* parent = nullptr);

    // False on a desktop without a system tray.
    static bool Available();
    void SetIconVisible(bool visible) { FIcon.setVisible(visible); }
    bool IconVisible() const { return FIcon.isVisible(); }

signals:
    void popupRequested(QPoint globalPosition);
    void trayIconDblClick();

private:
    void trayIconActivated(QSystemTrayIcon::ActivationReason reason);

    QSystemTrayIcon FIcon; // trayIcon
    QTimer FLeftClick;
    QPoint FLeftClickPosition;
};

} // namespace lumivane
