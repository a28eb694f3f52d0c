/*
 * Builds the alarm form and hands its values in and out through setters and getters. The
 * constructor first creates the controls and then lays them out, which also gives them their
 * parent. OK and Cancel end the dialog with accept or reject and store nothing, so the caller has
 * to check the result before it reads the values and applies them.
 */
#include "app/dialogs/uAlarm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace lumivane {

namespace {

// The actions in the order of their indices.
constexpr const char* kActionCaptions[] = {
    "Ton (15x)",        "Ton und Blinken (15x)", "Blinken (15x)",
    "Meldung ausgeben", "Programm beenden",      "Windows herunterfahren",
};

// The width of the controls that span the dialog.
constexpr int kControlWidth = 257;

// Gives a control its object name and its spoken name and returns it with its own type, so that
// creation and naming fit in one expression. The accessible name loses the mnemonic mark:
// "&Abbrechen" is read as "Abbrechen".
template <typename Widget>
Widget* Named(Widget* widget, const char* name, const QString& accessibleName) {
    widget->setObjectName(QLatin1String(name));
    QString plain = accessibleName;
    widget->setAccessibleName(plain.remove(QLatin1Char('&')));
    return widget;
}

} // namespace

TformAlarm::TformAlarm(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint) {
    setObjectName(QStringLiteral("formAlarm"));
    setWindowTitle(QStringLiteral("Weck-Funktion"));
    CreateControls();
    LayOut();
}

void TformAlarm::CreateControls() {
    const QString timeCaption = QStringLiteral("Uhrzeit einstellen:");
    const QString actionCaption = QStringLiteral("Aktion bei Erreichen der Zeit:");
    labelTime = Named(new QLabel(timeCaption), "labelTime", timeCaption);
    editTime = Named(new QTimeEdit, "editTime", timeCaption);
    editTime->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    // The buddy ties the label to its field, which screen readers use as well.
    labelTime->setBuddy(editTime);
    labelZone = new QLabel;
    labelZone->setObjectName(QStringLiteral("labelZone"));
    labelZone->setWordWrap(true);
    // Stays hidden until SetTimeZoneName gets a name that is not empty.
    labelZone->hide();

    labelAction = Named(new QLabel(actionCaption), "labelAction", actionCaption);
    comboBoxAction = Named(new QComboBox, "comboBoxAction", actionCaption);
    // The items keep the order of the table, so the index that AlarmAction returns is a position
    // in kActionCaptions, from 0 to 5.
    for (const char* caption : kActionCaptions)
        comboBoxAction->addItem(QString::fromUtf8(caption));
    comboBoxAction->setCurrentIndex(1);
    labelAction->setBuddy(comboBoxAction);

    const QString alarmCaption = QStringLiteral("Weck-Funktion aktivieren");
    checkBoxAlarm = Named(new QCheckBox(alarmCaption), "checkBoxAlarm", alarmCaption);
    checkBoxAlarm->setChecked(true);

    const QString cancelCaption = QStringLiteral("&Abbrechen");
    buttonCancel = Named(new QPushButton(cancelCaption), "buttonCancel", cancelCaption);
    // Without this, Cancel would become the default button while it has the focus, and Enter would
    // reject; now Enter there still means OK.
    buttonCancel->setAutoDefault(false);
    connect(buttonCancel, &QPushButton::clicked, this, &QDialog::reject);
    const QString okCaption = QStringLiteral("&OK");
    buttonOk = Named(new QPushButton(okCaption), "buttonOk", okCaption);
    buttonOk->setDefault(true);
    connect(buttonOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TformAlarm::LayOut() {
    // The casts give the list one element type, as the three controls are of different classes.
    for (QWidget* wide : {static_cast<QWidget*>(editTime), static_cast<QWidget*>(comboBoxAction),
                          static_cast<QWidget*>(checkBoxAlarm)})
        wide->setMinimumWidth(kControlWidth);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonCancel);
    buttons->addStretch();
    buttons->addWidget(buttonOk);
    for (QPushButton* button : {buttonCancel, buttonOk})
        button->setMinimumWidth(120);

    // The controls were created without a parent; this layout makes them children of the dialog.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(labelTime);
    layout->addWidget(editTime);
    layout->addWidget(labelZone);
    layout->addSpacing(8);
    layout->addWidget(labelAction);
    layout->addWidget(comboBoxAction);
    layout->addSpacing(16);
    layout->addWidget(checkBoxAlarm);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab goes from the time to OK, Cancel, the check box and the action, which is not the order
    // on screen. These calls form a chain, each starting where the last one ended, and need the
    // controls in one window, so they come after the layout.
    setTabOrder(editTime, buttonOk);
    setTabOrder(buttonOk, buttonCancel);
    setTabOrder(buttonCancel, checkBoxAlarm);
    setTabOrder(checkBoxAlarm, comboBoxAction);
    editTime->setFocus();
}

void TformAlarm::SetAlarmEnabled(bool enabled) {
    checkBoxAlarm->setChecked(enabled);
}

void TformAlarm::SetAlarmTime(const QTime& time) {
    // QTimeEdit ignores an invalid time and keeps the one it has.
    editTime->setTime(time);
}

void TformAlarm::SetTimeZoneName(const QString& name) {
    const QString text = QStringLiteral("Zeitzone: ") + name;
    labelZone->setText(text);
    labelZone->setAccessibleName(text);
    labelZone->setVisible(!name.isEmpty());
    // A screen reader says the zone with the time.
    editTime->setAccessibleDescription(name.isEmpty() ? QString() : text);
}

bool TformAlarm::AlarmEnabled() const {
    return checkBoxAlarm->isChecked();
}

QTime TformAlarm::AlarmTime() const {
    return editTime->time();
}

int TformAlarm::AlarmAction() const {
    return comboBoxAction->currentIndex();
}

} // namespace lumivane
