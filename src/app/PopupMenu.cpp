#include "app/PopupMenu.h"

#include "app/Icons.h"
#include "platform/DesktopSurface.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

namespace lumivane {

TPopupMenu::TPopupMenu(QObject* parent) : QObject(parent), FMenu(std::make_unique<QMenu>()) {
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
    // Qt cannot show a menu beside a surface it does not know: it opens the
    // menu off screen, and the surface shows it.
    const bool onSurface = surface && surface->HoldsPopups();
    FMenu->setAttribute(Qt::WA_DontShowOnScreen, onSurface);
    if (onSurface) {
        FMenu->popup(globalPosition);
        surface->OpenPopup(*FMenu, globalPosition);
        return;
    }
    // Without a surface of its own, Qt's Wayland plugin shows the menu of
    // a layer-surface clock window as a window of its own. At its natural,
    // fixed size, tiling compositors float it instead of filling the screen.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        FMenu->setFixedSize(FMenu->sizeHint());
    FMenu->popup(globalPosition);
}

} // namespace lumivane
