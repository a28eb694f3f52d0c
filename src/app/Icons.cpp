#include "app/Icons.h"

#include "app/Resources.h"

#include <QString>

namespace lumivane {

namespace {

QIcon ResourceIcon(const char* name) {
    LoadResources();
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name));
}

} // namespace

QIcon ProgramIcon() {
    return ResourceIcon("app.svg");
}

QIcon OptionsIcon() {
    return ResourceIcon("options.svg");
}

QIcon AlarmIcon() {
    return ResourceIcon("alarm.svg");
}

QIcon AboutIcon() {
    return ResourceIcon("about.svg");
}

QIcon CloseIcon() {
    return ResourceIcon("close.svg");
}

} // namespace lumivane
