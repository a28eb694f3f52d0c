#include "app/DisplayPlatform.h"
#include "app/ShutdownSignals.h"
#include "app/settings/ConfigLocation.h"
#include "app/uStart.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace lumivane;

int main(int argc, char* argv[]) {
    if (!PrepareDisplayPlatform())
        return 1;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova - Lumivane"));
    // Closing a clock window only hides it; the program ends through the
    // controller, a termination signal or the end of the session.
    QApplication::setQuitOnLastWindowClosed(false);

    // Qt's own dialogs speak German like the rest of the program.
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    ShutdownSignals shutdownSignals;
    // exit(), not quit(): quit() asks every window to close first, and a
    // clock window refuses that.
    const auto endProgram = [] { QApplication::exit(0); };
    QObject::connect(&shutdownSignals, &ShutdownSignals::shutdownRequested, &application,
                     endProgram);
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &application, endProgram);

    TformStart controller(ConfigFileName());
    controller.FormCreate();
    controller.CreateClockWindows();
    controller.ShowClockWindows();

    const int result = QApplication::exec();
    controller.FormDestroy();
    return result;
}
