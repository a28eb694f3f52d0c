#pragma once

#include <QLineEdit>
#include <string>

class QLabel;

namespace lumivane {

// The field for a clock window's time zone: a name of the system's zone
// database, empty for the system's zone. It completes what is typed (any
// part of a name, ignoring case) from the database's names, and marks a
// name the database does not know: the text turns red and a note below
// says that the window stays in its zone.
class TimeZoneEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TimeZoneEdit(QWidget* parent = nullptr);

    // The name as typed, without spaces around it.
    std::string ZoneName() const;
    // The note shown under the field while the name is unknown; the page
    // puts it into its layout.
    QLabel* UnknownNote() const { return FUnknownNote; }

private:
    void MarkUnknown();

    QLabel* FUnknownNote;
};

} // namespace lumivane
