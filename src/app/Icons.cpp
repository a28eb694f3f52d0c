#include "app/Icons.h"

#include "app/PngIconEngine.h"

#include <QDir>
#include <QString>

// Q_INIT_RESOURCE names a function in the global namespace. The pictures
// sit in a static library, whose resources the linker keeps only when
// something calls for them.
static void InitIconResources() {
    Q_INIT_RESOURCE(lumivane_icons);
}

namespace lumivane {

namespace {

// Every size drawn of the picture `name` (":/icons/NAME-SIZE.png"); the
// icon picks the nearest for each use.
QIcon ResourceIcon(const char* name) {
    static const bool loaded = (InitIconResources(), true);
    (void)loaded;
    const QDir folder(QStringLiteral(":/icons"));
    QStringList files;
    for (const QString& file :
         folder.entryList({QLatin1String(name) + QStringLiteral("-*.png")}, QDir::Files))
        files.append(folder.filePath(file));
    return QIcon(new PngIconEngine(files));
}

} // namespace

QIcon ProgramIcon() {
    return ResourceIcon("app");
}

QIcon OptionsIcon() {
    return ResourceIcon("options");
}

QIcon AlarmIcon() {
    return ResourceIcon("alarm");
}

QIcon AboutIcon() {
    return ResourceIcon("about");
}

QIcon CloseIcon() {
    return ResourceIcon("close");
}

} // namespace lumivane
