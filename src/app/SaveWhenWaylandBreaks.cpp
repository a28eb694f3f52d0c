#include "app/SaveWhenWaylandBreaks.h"

#include "app/settings/SaveAtExit.h"

#include <QString>
#include <QtGlobal>

namespace lumivane {

namespace {

QtMessageHandler gPreviousHandler = nullptr;

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    gPreviousHandler(type, context, message);
    // "The Wayland connection broke. Did the Wayland compositor die?" and
    // "The Wayland connection experienced a fatal error: ...", also the
    // forms said during a blocking read.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("The Wayland connection")))
        WritePendingSettingsNow();
}

} // namespace

void SaveSettingsWhenWaylandBreaks() {
    // Qt hands back its default handler where none was installed.
    gPreviousHandler = qInstallMessageHandler(HandleMessage);
}

} // namespace lumivane
