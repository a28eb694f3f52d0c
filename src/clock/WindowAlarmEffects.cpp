#include "clock/WindowAlarmEffects.h"

#include "clock/QtText.h"
#include "clock/uMain.h"

#include <QApplication>
#include <QMessageBox>

namespace lumivane {

void WindowAlarmEffects::Beep() {
    // On X11 the X server's bell.
    QApplication::beep();
}

void WindowAlarmEffects::SetAlarmColor(bool red) {
    FWindow.SetAlarmColor(red);
}

void WindowAlarmEffects::ShowInformation(const std::string& text) {
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), ToQString(text),
                    QMessageBox::Ok);
    // Above the clock windows, which stay on top.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

void WindowAlarmEffects::CloseWindow() {
    FWindow.close();
}

} // namespace lumivane
