#include "app/PopupMenu.h"

#include "app/Icons.h"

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

void TPopupMenu::Popup(const QPoint& globalPosition, int component) {
    FPopupComponent = component;
    // Clock windows that are layer surfaces are no windows of Qt's, so Qt's
    // Wayland plugin shows the menu as a window of its own. At its natural,
    // fixed size, tiling compositors float it instead of filling the screen.
    if (QGuiApplication::platformName() == QLatin1String("wayland"))
        FMenu->setFixedSize(FMenu->sizeHint());
    FMenu->popup(globalPosition);
}

} // namespace lumivane
