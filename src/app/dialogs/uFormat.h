#pragma once

#include <QWidget>

class QPlainTextEdit;

namespace lumivane {

// "Formatierungs-Variablen": a read-only help text listing the variables
// and date and time specifiers a format can hold. Owned by the options
// dialog and closed with it; freed when closed.
class TformFormat : public QWidget {
    Q_OBJECT
public:
    explicit TformFormat(QWidget* owner);

    QString HelpText() const;

private:
    QPlainTextEdit* memoFormat;
};

} // namespace lumivane
