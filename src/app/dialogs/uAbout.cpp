/*
 * Builds a fixed-size window with the program's text on the left and its picture on the right, and
 * brings it to the front on request. The constructor only sets the window up; ShowAbout places it
 * on its first run and leaves it where the user moved it afterwards.
 */
#include "app/dialogs/uAbout.h"

#include "app/Icons.h"
#include "app/dialogs/ToolWindow.h"
#include "common/ProgramIdentity.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

namespace lumivane {

namespace {

constexpr int kPictureSize = 128;

// The first four lines name the program and its maker; the licence notice
// follows, as the GPL asks of an interactive program.
QString AboutText() {
    // Both %1 take the title and %2 the version, since one arg call fills them together.
    return QStringLiteral("%1\n\nKestrova\n\nVersion %2\n"
                          "https://kestrova.org/lumivane/\n\n"
                          "Copyright © 2026 Die Entwickler von\n"
                          "%1\n\n"
                          "Lizenz: GNU GPL, Version 3 oder später\n"
                          "(GPL-3.0-or-later). Freie Software, die Sie\n"
                          "weitergeben und verändern dürfen, OHNE\n"
                          "JEDE GEWÄHRLEISTUNG.")
        .arg(QString::fromUtf8(kProgramTitle), QString::fromUtf8(kProgramVersion));
}

} // namespace

TformAbout::TformAbout(QWidget* parent) : QWidget(parent, kToolWindow) {
    MakeToolWindowAccessible(*this);
    setObjectName(QStringLiteral("formAbout"));
    setWindowTitle(QStringLiteral("About"));
    // The window must live on the heap, and a pointer to it dangles once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // Plain text that takes neither focus nor a selection.
    auto* memoAbout = new QLabel(AboutText());
    memoAbout->setObjectName(QStringLiteral("memoAbout"));
    memoAbout->setTextFormat(Qt::PlainText);
    memoAbout->setTextInteractionFlags(Qt::NoTextInteraction);
    memoAbout->setFocusPolicy(Qt::NoFocus);
    memoAbout->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* imageAbout = new QLabel;
    imageAbout->setObjectName(QStringLiteral("imageAbout"));
    imageAbout->setAccessibleName(QString::fromUtf8(kProgramTitle));
    imageAbout->setPixmap(ProgramIcon().pixmap(kPictureSize, kPictureSize));
    imageAbout->setAlignment(Qt::AlignRight | Qt::AlignTop);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(24);
    layout->addWidget(memoAbout, 1);
    layout->addWidget(imageAbout);
    // The window keeps to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TformAbout::ShowAbout() {
    if (!FPlaced) {
        // The final size must be known before centring. In a free area of 1920x1040 at 0,0 a
        // window of 400x300 goes to (959, 519) - (199, 149) = (760, 370).
        adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        FPlaced = true;
    }
    show();
    raise();
    activateWindow();
}

} // namespace lumivane
