// Test-only program: the clock as it starts (controller, five windows, the
// tick) with the options dialog opened as if from the menu of the window
// whose index (0 to 4) is the second argument. The first argument is the
// settings file.
#include "app/dialogs/OptionsHost.h"
#include "app/dialogs/uOptions.h"
#include "app/uStart.h"
#include "clock/uMain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QSystemTrayIcon>
#include <QTranslator>
#include <string>

using namespace lumivane;

namespace {

// The switches live here; the clock windows are the controller's.
class LauncherHost : public IOptionsHost {
public:
    LauncherHost(TformStart& controller, int popupWindow)
        : FController(controller), FPopup(controller.PopupOnClick()),
          FTray(controller.ShowTrayIcon()), FPopupWindow(popupWindow) {}

    TformMain& ClockWindow(int index) const override { return *FController.ClockWindow(index); }
    bool PopupOnClick() const override { return FPopup; }
    void SetPopupOnClick(bool on) override { FPopup = on; }
    bool ShowTrayIcon() const override { return FTray; }
    void SetShowTrayIcon(bool on) override { FTray = on; }
    bool TrayAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    int HotKeyValue() const override { return 0; }
    HotKeyApplyResult ApplyHotKey(int) override { return HotKeyApplyResult::Unavailable; }
    int PopupWindowIndex() const override { return FPopupWindow; }

private:
    TformStart& FController;
    bool FPopup;
    bool FTray;
    int FPopupWindow;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (argc != 3)
        return 2;
    QApplication::setApplicationName(QStringLiteral("Kestrova - Lumivane"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator qtTranslator;
    if (qtTranslator.load(QStringLiteral("qtbase_de"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    TformStart controller(argv[1]);
    controller.FormCreate();
    controller.CreateClockWindows();
    controller.ShowClockWindows();
    LauncherHost host(controller, std::stoi(argv[2]));
    OptionsDialogOwner options(host);
    options.ShowOptions();
    const int result = QApplication::exec();
    controller.FormDestroy();
    return result;
}
