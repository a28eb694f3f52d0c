#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace lumivane {

// Tells screen readers that a window's text changed: only when what they
// would read differs from what they were last told, at most once a second
// (a change within the second is told when the second is over), and not
// while the window is hidden.
class ClockTextAnnouncer final : public QObject {
    Q_OBJECT

public:
    // Tells of a change: the text before and after it.
    using Tell = std::function<void(const QString& before, const QString& after)>;

    // `read` gives the window's text as screen readers read it; `tell`
    // tells them (by default through Qt's accessibility events). The
    // announcer belongs to the window.
    ClockTextAnnouncer(QWidget& window, std::function<QString()> read, Tell tell = {});

public slots:
    void TextChanged();

private:
    void Announce();

    QWidget& FWindow;
    std::function<QString()> FRead;
    Tell FTell;
    QString FAnnounced;
    QElapsedTimer FSinceAnnounced;
    QTimer FLater;
};

} // namespace lumivane
