#include "app/DisplayPlatform.h"
#include "app/SaveWhenWaylandBreaks.h"
#include "app/ShutdownSignals.h"
#include "app/SingleInstance.h"
#include "app/settings/ConfigLocation.h"
#include "app/uStart.h"
#include "common/ProgramIdentity.h"
#include "platform/AtomicFile.h"
#include "platform/HeapTuning.h"
#include "platform/Utf8Locale.h"
#include "platform/wayland/LayerShell.h"
#include "platform/wayland/WaylandOutputNames.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <chrono>

using namespace lumivane;

namespace {

constexpr int kSettingsNotSaved = 1;
constexpr int kRunningProgramSilent = 1;
// By then the windows have drawn their first seconds, and what building
// them took is free again.
constexpr std::chrono::seconds kStartSettled{3};

} // namespace

int main(int argc, char* argv[]) {
    ShareOneHeapArena();
    const std::optional<SessionReading> session = PrepareDisplayPlatform();
    if (!session)
        return 1;
    PreferUtf8CharacterType();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kProgramTitle));
    // Closing a clock window only hides it; the program ends through the
    // controller, a termination signal or the end of the session.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt's own dialogs speak German like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    const std::string configFile = ConfigFileName();
    // One program per settings file, or the last to end would overwrite
    // what the other wrote.
    SingleInstance instance(configFile);
    switch (instance.Start()) {
    case SingleInstance::TStart::HandedOver:
        return 0;
    case SingleInstance::TStart::NoAnswer:
        return kRunningProgramSilent;
    case SingleInstance::TStart::Only:
        // No other program writes the file now: temporary files beside it
        // are what a killed save left.
        RemoveStaleTemporaries(configFile);
        break;
    case SingleInstance::TStart::Unguarded:
        break;
    }

    // Where the compositor places nothing on its own, the clock windows are
    // layer surfaces over a connection of their own, which outlives them.
    SessionParts parts = OpenSession(*session);
    const std::unique_ptr<LayerShell> layerShell = std::move(parts.Shell);
    const std::unique_ptr<WaylandOutputNames> outputNames = std::move(parts.OutputNames);
    TformStart controller(configFile, std::move(parts.Services));
    SaveSettingsWhenWaylandBreaks();
    QObject::connect(&instance, &SingleInstance::showRequested, &controller,
                     &TformStart::ShowClockWindowsOnTop);
    ShutdownSignals shutdownSignals;
    const auto endUnattended = [&controller] {
        controller.EndProgram(ShutdownReason::SignalOrSession);
    };
    QObject::connect(&shutdownSignals, &ShutdownSignals::shutdownRequested, &controller,
                     endUnattended);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &controller, endUnattended);
    // Without the connection (the compositor went away or refused a
    // request) the clock shows nothing more: it ends, and saves at once, as
    // Qt's own connection to the same compositor may end the process before
    // its event loop returns.
    if (layerShell)
        QObject::connect(layerShell.get(), &LayerShell::connectionLost, &controller, [&] {
            controller.FormDestroy(ShutdownReason::SignalOrSession);
            endUnattended();
        });

    controller.FormCreate();
    controller.CreateClockWindows();
    controller.ShowClockWindows();
    QTimer::singleShot(kStartSettled, &controller, ReturnFreeHeapMemory);

    const int result = QApplication::exec();
    // Settings that could not be written end the program with a failure.
    return controller.FormDestroy(controller.EndReason()) ? result : kSettingsNotSaved;
}
