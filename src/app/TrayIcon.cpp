/*
 * Turns clicks on the tray icon into two signals, one for the menu and one for a double-click. A
 * left click only stores the pointer position and starts a one-shot timer; the menu request goes
 * out when that timer ends, unless a double-click or a right click stops it first.
 */
#include "app/TrayIcon.h"

#include "app/Icons.h"
#include "common/ProgramIdentity.h"

#include <QApplication>
#include <QCursor>

namespace lumivane {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
    FLeftClick.setSingleShot(true);
    FLeftClick.setInterval(QApplication::doubleClickInterval());
    connect(&FLeftClick, &QTimer::timeout, this,
            [this] { emit popupRequested(FLeftClickPosition); });
}

void TrayIcon::SetIconVisible(bool visible) {
    // While no icon exists, each request to show one looks for a tray again.
    if (!FIcon) {
        if (!visible || !Available())
            return;
        FIcon = std::make_unique<QSystemTrayIcon>(ProgramIcon());
        FIcon->setObjectName(QStringLiteral("trayIcon"));
        FIcon->setToolTip(QString::fromUtf8(kProgramTitle));
        connect(FIcon.get(), &QSystemTrayIcon::activated, this, &TrayIcon::trayIconActivated);
    }
    FIcon->setVisible(visible);
}

bool TrayIcon::Available() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::trayIconActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        // Taken now because the pointer may have moved on by the time the timer fires.
        FLeftClickPosition = QCursor::pos();
        FLeftClick.start();
        break;
    case QSystemTrayIcon::Context:
        FLeftClick.stop();
        emit popupRequested(QCursor::pos());
        break;
    case QSystemTrayIcon::DoubleClick:
        FLeftClick.stop();
        emit trayIconDblClick();
        break;
    default:
        break;
    }
}

} // namespace lumivane
