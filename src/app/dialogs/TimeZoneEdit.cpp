/*
 * A line edit that checks its text against the zone database whenever it changes and shows the
 * verdict in its own colour, in a note label and to screen readers. The completer and the check
 * work apart: one offers names, the other judges what stands in the field.
 */
#include "app/dialogs/TimeZoneEdit.h"

#include "clock/QtText.h"
#include "common/TimeZone.h"

#include <QCompleter>
#include <QLabel>
#include <QPalette>
#include <QStringList>

namespace lumivane {

namespace {

// The database's names, read once: they do not change while the program
// runs in any way that matters to the field.
const QStringList& ZoneNames() {
    static const QStringList names = [] {
        QStringList list;
        for (const std::string& name : TimeZoneNames())
            list.append(ToQString(name));
        return list;
    }();
    // The list is built on the first call and shared by later fields.
    return names;
}

} // namespace

TimeZoneEdit::TimeZoneEdit(QWidget* parent)
    : QLineEdit(parent), FUnknownNote(new QLabel(QStringLiteral("Unbekannte Zeitzone: das "
                                                                "Fenster behält seine Zeitzone"))) {
    setPlaceholderText(QStringLiteral("Zeitzone des Systems"));
    auto* completer = new QCompleter(ZoneNames(), this);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setFilterMode(Qt::MatchContains);
    completer->setMaxVisibleItems(12);
    setCompleter(completer);
    FUnknownNote->setWordWrap(true);
    QPalette notePalette = FUnknownNote->palette();
    notePalette.setColor(QPalette::WindowText, Qt::red);
    FUnknownNote->setPalette(notePalette);
    // Hidden explicitly, so that showing the page around it does not show the note as well.
    FUnknownNote->hide();
    // textChanged also fires for setText, so a name filled in by the program is marked too.
    connect(this, &QLineEdit::textChanged, this, &TimeZoneEdit::MarkUnknown);
}

std::string TimeZoneEdit::ZoneName() const {
    return ToUtf8(text().trimmed());
}

void TimeZoneEdit::MarkUnknown() {
    const bool unknown = !TimeZone::Named(ZoneName());
    QPalette own = palette();
    // The field's own palette may still hold the red of the last check, so the normal colour comes
    // from the application's default palette.
    own.setColor(QPalette::Text, unknown ? QColor(Qt::red) : QPalette().color(QPalette::Text));
    setPalette(own);
    FUnknownNote->setVisible(unknown);
    setAccessibleDescription(unknown ? FUnknownNote->text() : QString());
}

} // namespace lumivane
