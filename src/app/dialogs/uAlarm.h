#pragma once

#include <QDialog>
#include <QTime>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTimeEdit;

namespace lumivane {

// "Weck-Funktion": the time of day and the action of one clock window's
// alarm, and whether it is armed. A new dialog starts with "Ton und Blinken
// (15x)" and the box checked; the caller fills in the window's alarm.
class TformAlarm : public QDialog {
    Q_OBJECT
public:
    explicit TformAlarm(QWidget* parent = nullptr);

    void SetAlarmEnabled(bool enabled);
    void SetAlarmTime(const QTime& time);
    // The zone the time is read in, under the time; empty (the system's
    // zone) shows nothing.
    void SetTimeZoneName(const QString& name);
    bool AlarmEnabled() const;
    QTime AlarmTime() const;
    int AlarmAction() const;

private:
    void CreateControls();
    void LayOut();

    QLabel* labelTime;
    QTimeEdit* editTime;
    QLabel* labelZone;
    QLabel* labelAction;
    QComboBox* comboBoxAction;
    QCheckBox* checkBoxAlarm;
    QPushButton* buttonCancel;
    QPushButton* buttonOk;
};

} // namespace lumivane
