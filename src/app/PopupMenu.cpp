#include "app/PopupMenu.h"

#include "app/Icons.h"
#include "platform/DesktopSurface.h"

#include <QAction>
#include <QMenu>

namespace lumivane {

TPopupMenu::TPopupMenu(bool menusAreWindows, QObject* parent)
    : QObject(parent), FMenu(std::make_unique<QMenu>()), FMenusAreWindows(menusAreWindows) {
    FMenu->setObjectName(QStringLiteral("popupMenu"));
    connect(AddEntry(OptionsIcon(), QStringLiteral("&Optionen"), "popupMenuOptions"),
            &QAction::triggered, this, &TPopupMenu::popupMenuOptionsClick);
    connect(AddEntry(AlarmIcon(), QStringLiteral("&Wecker"), "popupMenuAlarm"), &QAction::triggered,
            this, &TPopupMenu::popupMenuAlarmClick);
    FMenu->addSeparator()->setObjectName(QStringLiteral("popupMenuSpacerB"));
    connect(AddEntry(AboutIcon(), QStringLiteral("&About"), "popupMenuAbout"), &QAction::triggered,
            this, &TPopupMenu::popupMenuAboutClick);
    FMenu->addSeparator()->setObjectName(QStringLiteral("popupMenuSpacerA"));
    connect(AddEntry(CloseIcon(), QStringLiteral("&Schließen"), "popupMenuClose"),
            &QAction::triggered, this, &TPopupMenu::popupMenuCloseClick);
}

TPopupMenu::~TPopupMenu() = default;

QAction* TPopupMenu::AddEntry(const QIcon& icon, const QString& caption, const char* name) {
    QAction* action = FMenu->addAction(icon, caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

void TPopupMenu::Popup(const QPoint& globalPosition, int component, DesktopSurface* surface) {
    FPopupComponent = component;
    // Qt cannot show a menu beside a surface it does not know: it opens a
    // menu that it keeps off screen, and the surface shows that.
    if (surface && surface->HoldsPopups()) {
        QMenu& menu = SurfaceMenu();
        menu.popup(globalPosition);
        surface->OpenPopup(menu, globalPosition);
        return;
    }
    // Without a surface that holds it, the menu is a window of its own
    // (Qt's Wayland plugin). At its natural, fixed size, tiling compositors
    // float it instead of filling the screen.
    if (FMenusAreWindows)
        FMenu->setFixedSize(FMenu->sizeHint());
    FMenu->popup(globalPosition);
}

QMenu& TPopupMenu::SurfaceMenu() {
    // A menu of its own with the same entries, never shown by Qt: the
    // tray's menu, shown by Qt, keeps its state apart.
    if (!FSurfaceMenu) {
        FSurfaceMenu = std::make_unique<QMenu>();
        FSurfaceMenu->setObjectName(FMenu->objectName());
        FSurfaceMenu->setAttribute(Qt::WA_DontShowOnScreen);
        FSurfaceMenu->addActions(FMenu->actions());
    }
    return *FSurfaceMenu;
}

} // namespace lumivane
