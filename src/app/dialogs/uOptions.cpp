/*
 * Edits the clock windows live: the signals of the controls lead to handlers that pass the new
 * state to the host or its windows. Signals connect during construction, Fill then loads the
 * current state, and the first show sets FShown, which opens the gate in ChangeOptions. One index
 * stands for a clock window, its tab, its OptionsPage and its entry in FColor. The check boxes and
 * the hot key go to the host directly, past that gate. OptionsDialogOwner runs create, fill, size
 * and show in this order and keeps at most one dialog.
 */
#include "app/dialogs/uOptions.h"

#include "app/dialogs/ColorBox.h"
#include "app/dialogs/HotKeyEdit.h"
#include "app/dialogs/OptionsHost.h"
#include "app/dialogs/SizeBox.h"
#include "app/dialogs/TimeZoneEdit.h"
#include "app/dialogs/ToolWindow.h"
#include "app/dialogs/uFormat.h"
#include "clock/QtText.h"
#include "clock/SystemColors.h"
#include "clock/uMain.h"
#include "common/ProgramIdentity.h"
#include "platform/Autostart.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFile>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace lumivane {

namespace {

// What the desktop keeps from the hot key, said before the user tries it.
QString ScopeNote(HotKeyReach reach) {
    // An empty result means there is nothing to warn about, and ShowHotKeyNote then hides the
    // label.
    switch (reach) {
    case HotKeyReach::X11WindowsOnly:
        return QStringLiteral("Dieser Desktop meldet das Tastenkürzel nur, solange ein "
                              "X11-Programm aktiv ist, nicht in anderen Programmen.");
    case HotKeyReach::Nowhere:
        return QStringLiteral("Globale Tastenkürzel werden auf diesem Desktop nicht unterstützt.");
    case HotKeyReach::Everywhere:
    case HotKeyReach::NotYetKnown:
        break;
    }
    return {};
}

// Only failures give a text; a registered or released key gives an empty one, which lets
// buttonHotKeyClick fall back to the desktop's limits.
QString HotKeyNote(HotKeyApplyResult result) {
    switch (result) {
    case HotKeyApplyResult::Taken:
        return QStringLiteral(
            "Diese Tastenkombination wird bereits von einem anderen Programm verwendet.");
    case HotKeyApplyResult::Unavailable:
        return ScopeNote(HotKeyReach::Nowhere);
    case HotKeyApplyResult::Registered:
    case HotKeyApplyResult::Released:
        break;
    }
    return {};
}

// The alpha part is dropped, as the result is built from red, green and blue alone.
TColor FromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue());
}

QPushButton* Button(const QString& caption, const char* name) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(caption);
    button->setAutoDefault(false);
    return button;
}

QCheckBox* CheckBox(const QString& caption, const char* name) {
    auto* box = new QCheckBox(caption);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(caption);
    return box;
}

} // namespace

// The dialog has no parent widget, so no other window frees it; OptionsDialogOwner or closing it
// does. The host is kept by reference and must outlive the dialog.
TformOptions::TformOptions(IOptionsHost& host)
    : QWidget(nullptr, kToolWindow), FHost(host), FPageControl(new QTabWidget),
      FColorDialog(new QColorDialog(this)) {
    MakeToolWindowAccessible(*this);
    setObjectName(QStringLiteral("formOptions"));
    setWindowTitle(QStringLiteral("Optionen"));
    setAttribute(Qt::WA_DeleteOnClose);
    FColorDialog->setObjectName(QStringLiteral("colorDialog"));
    // Qt's own dialog, so that it speaks the program's language.
    FColorDialog->setOption(QColorDialog::DontUseNativeDialog);
    connect(FColorDialog, &QColorDialog::colorSelected, this, &TformOptions::ColorChosen);

    FPageControl->setObjectName(QStringLiteral("pageControl"));
    for (int i = 0; i < kClockWindowCount; ++i) {
        // The page has to be stored before ConnectPage, which reads its controls from FPages.
        FPages[static_cast<std::size_t>(i)] = OptionsPage::Create(kClockWindowLetters[i]);
        FPageControl->addTab(FPages[static_cast<std::size_t>(i)].Page,
                             QStringLiteral("Fenster ") + QLatin1Char(kClockWindowLetters[i]));
        ConnectPage(i);
    }

    auto* layout = new QVBoxLayout(this);
    // The window follows its content, so it grows when the hot key note appears and shrinks when
    // it goes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(FPageControl);
    layout->addLayout(CreateHotKeyRow());
    layout->addLayout(CreateSwitchesRow());
}

TformOptions::~TformOptions() = default;

// Defined here because turning the QPointer into a plain pointer needs the full class, which the
// header only declares.
TformFormat* TformOptions::formFormat() const {
    return FFormFormat;
}

QLayout* TformOptions::CreateHotKeyRow() {
    const QString caption = QStringLiteral("Short-Cut zum Ein-/Ausblenden:");
    auto* labelHotKey = new QLabel(caption);
    FEditHotKey = new HotKeyEdit;
    FEditHotKey->setObjectName(QStringLiteral("editHotKey"));
    FEditHotKey->setAccessibleName(caption);
    labelHotKey->setBuddy(FEditHotKey);
    QPushButton* buttonHotKey = Button(QStringLiteral("Übernehmen"), "buttonHotKey");
    connect(buttonHotKey, &QPushButton::clicked, this, &TformOptions::buttonHotKeyClick);
    FLabelHotKeyNote = new QLabel;
    FLabelHotKeyNote->setObjectName(QStringLiteral("labelHotKeyNote"));
    FLabelHotKeyNote->setWordWrap(true);
    FLabelHotKeyNote->hide();

    auto* row = new QHBoxLayout;
    row->addWidget(FEditHotKey, 1);
    row->addWidget(buttonHotKey);
    auto* column = new QVBoxLayout;
    column->addWidget(labelHotKey);
    column->addLayout(row);
    column->addWidget(FLabelHotKeyNote);
    return column;
}

QLayout* TformOptions::CreateSwitchesRow() {
    FCheckBoxTray = CheckBox(QStringLiteral("Icon im Systemtray"), "checkBoxTray");
    FCheckBoxPopup = CheckBox(QStringLiteral("Menü bei Klick auf Uhr"), "checkBoxPopup");
    // Checked and locked is the state that fits an unchecked popup box, see checkBoxPopupClick. It
    // is set before the signals are connected, so building the row tells the host nothing.
    FCheckBoxTray->setChecked(true);
    FCheckBoxTray->setEnabled(false);
    connect(FCheckBoxTray, &QCheckBox::toggled, this, &TformOptions::checkBoxTrayClick);
    connect(FCheckBoxPopup, &QCheckBox::toggled, this, &TformOptions::checkBoxPopupClick);
    QPushButton* buttonAutostart =
        Button(QStringLiteral("Zum Autostart hinzufügen..."), "buttonAutostart");
    connect(buttonAutostart, &QPushButton::clicked, this, &TformOptions::buttonAutostartClick);

    auto* trayRow = new QHBoxLayout;
    trayRow->addWidget(FCheckBoxTray);
    // Without a tray the box keeps working and the setting is still stored through the host; the
    // note only explains why no icon appears.
    if (!FHost.TrayAvailable()) {
        auto* note = new QLabel(QStringLiteral("(kein Systemtray vorhanden)"));
        note->setObjectName(QStringLiteral("labelTrayNote"));
        note->setToolTip(QStringLiteral("Die Uhren behalten ihr Menü."));
        trayRow->addWidget(note);
    }
    trayRow->addStretch(1);
    auto* boxes = new QVBoxLayout;
    boxes->addLayout(trayRow);
    boxes->addWidget(FCheckBoxPopup);
    auto* row = new QHBoxLayout;
    row->addLayout(boxes, 1);
    row->addWidget(buttonAutostart, 0, Qt::AlignVCenter);
    return row;
}

// Connects one tab's controls. The lambdas capture the index and not the page, so they look the
// page up when they run.
void TformOptions::ConnectPage(int index) {
    const OptionsPage& page = FPages[static_cast<std::size_t>(index)];
    // activated fires for the user's choice only, not when the program selects an entry, so
    // FillPage and ColorChosen can set the box without starting this handler.
    connect(page.listBoxColor, &QComboBox::activated, this,
            [this, index] { listBoxColorChange(index); });
    connect(page.buttonColor, &QToolButton::clicked, this,
            [this, index] { buttonColorClick(index); });
    connect(page.checkBoxChanging, &QCheckBox::toggled, this,
            [this, index] { checkBoxChangingClick(index); });
    // These signals also fire when the program changes a value. While Fill runs, ChangeOptions
    // stops them, as FShown is still false; otherwise a half-filled set of tabs would be written
    // to the windows.
    connect(page.listBoxFont, &QComboBox::currentIndexChanged, this, &TformOptions::ChangeOptions);
    connect(page.editSize, &SizeBox::textChanged, this, &TformOptions::ChangeOptions);
    connect(page.editFormat, &QLineEdit::textChanged, this, &TformOptions::ChangeOptions);
    connect(page.editTimeZone, &QLineEdit::textChanged, this, &TformOptions::ChangeOptions);
    connect(page.buttonFormat, &QToolButton::clicked, this, &TformOptions::buttonFormatClick);
}

void TformOptions::Fill() {
    for (int i = 0; i < kClockWindowCount; ++i)
        FillPage(i);
    // The check boxes' handlers run when their state changes, also here.
    FCheckBoxPopup->setChecked(FHost.PopupOnClick());
    // toggled fires only when the state differs from the one the row was built with, so a host
    // that wants no tray icon is told so again here. This comes after the popup box, whose handler
    // may itself check the tray box.
    FCheckBoxTray->setChecked(FHost.ShowTrayIcon());
    FEditHotKey->SetHotKey(FHost.HotKeyValue());
    ShowHotKeyNote(ScopeNote(FHost.HotKeyScopeOfDesktop()));
}

void TformOptions::FillPage(int index) {
    const TformMain& window = FHost.ClockWindow(index);
    OptionsPage& page = FPages[static_cast<std::size_t>(index)];
    page.SelectFont(window.LabelFont().family());
    page.listBoxColor->SelectOrAppendColor(window.TextColor());
    page.editSize->SetValue(window.LabelFont().pointSize());
    page.editFormat->setText(ToQString(window.Format()));
    page.editTimeZone->setText(ToQString(window.TimeZoneName()));
    // Selecting the entry above raises no activated signal, so the colour is stored here by hand.
    // ChangeOptions reads this array and not the box.
    FColor[static_cast<std::size_t>(index)] = window.TextColor();
    page.checkBoxChanging->setChecked(window.ChangingColors());
}

// Spontaneous show events come from the window system, such as when a minimised window is
// restored. They and later shows must not switch the tab the user is on.
void TformOptions::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous() && !FShown)
        FormShow();
}

void TformOptions::FormShow() {
    FShown = true;
    // The index is forced into the range of the tabs: with five windows, -1 gives tab 0 and 7
    // gives tab 4.
    FPageControl->setCurrentIndex(std::clamp(FHost.PopupWindowIndex(), 0, kClockWindowCount - 1));
}

// Collects the state of all tabs anew, whichever control has changed, so the handlers need not say
// what is different. A half-typed value is applied as it stands: an emptied size field sets 6, a
// typed 3 sets 3.
void TformOptions::ChangeOptions() {
    if (!FShown)
        return;
    for (int i = 0; i < kClockWindowCount; ++i) {
        const OptionsPage& page = FPages[static_cast<std::size_t>(i)];
        ClockWindowOptions options;
        options.Format = ToUtf8(page.editFormat->text());
        options.TextColor = FColor[static_cast<std::size_t>(i)];
        options.FontName = ToUtf8(page.SelectedFontName());
        options.FontSize = page.editSize->Value();
        options.TimeZoneName = page.editTimeZone->ZoneName();
        FHost.ClockWindow(i).ApplyOptions(options);
    }
}

void TformOptions::listBoxColorChange(int index) {
    const TColor color = FPages[static_cast<std::size_t>(index)].listBoxColor->SelectedColor();
    FColor[static_cast<std::size_t>(index)] = color;
    // This raises no colorSelected, so ColorChosen does not run.
    FColorDialog->setCurrentColor(ToQColor(color));
    ChangeOptions();
}

void TformOptions::buttonColorClick(int index) {
    // All tabs share one colour dialog, so the tab is noted here for ColorChosen, which runs after
    // this handler has returned.
    FColorPage = index;
    FColorDialog->setCurrentColor(ToQColor(FColor[static_cast<std::size_t>(index)]));
    // Modal to this dialog, but without a nested event loop: a cancel
    // simply never reports a colour.
    FColorDialog->open();
}

void TformOptions::ColorChosen(const QColor& chosen) {
    const TColor color = FromQColor(chosen);
    // The colour must be in FColor before ChangeOptions reads it. The box is updated for display,
    // and gains an entry if the colour is not in its list.
    FColor[static_cast<std::size_t>(FColorPage)] = color;
    FPages[static_cast<std::size_t>(FColorPage)].listBoxColor->SelectOrAppendColor(color);
    ChangeOptions();
}

// A window whose colours change by themselves has no use for a fixed one, so its colour controls
// are locked. Switching back ends the change first and then applies the options, which restores
// the fixed colour kept in FColor.
void TformOptions::checkBoxChangingClick(int index) {
    const OptionsPage& page = FPages[static_cast<std::size_t>(index)];
    const bool changing = page.checkBoxChanging->isChecked();
    page.listBoxColor->setEnabled(!changing);
    page.buttonColor->setEnabled(!changing);
    FHost.ClockWindow(index).SetChangingColors(changing);
    if (!changing)
        ChangeOptions();
}

void TformOptions::checkBoxPopupClick() {
    const bool popup = FCheckBoxPopup->isChecked();
    // The user may uncheck the tray box only while a click on a clock opens the menu.
    FCheckBoxTray->setEnabled(popup);
    // Without the windows' menu the tray icon is the only way to the
    // program; checking the box shows it through its own handler.
    if (!popup)
        FCheckBoxTray->setChecked(true);
    // Told last, so that the tray icon has been asked for before the windows give up their menu.
    FHost.SetPopupOnClick(popup);
}

void TformOptions::checkBoxTrayClick() {
    FHost.SetShowTrayIcon(FCheckBoxTray->isChecked());
}

// The hot key takes effect on this click, not while it is typed. A failure's text comes first: a
// taken key shows that message, while a registered one on a desktop that reports to X11 programs
// only shows that limit.
void TformOptions::buttonHotKeyClick() {
    const QString note = HotKeyNote(FHost.ApplyHotKey(FEditHotKey->HotKey()));
    ShowHotKeyNote(note.isEmpty() ? ScopeNote(FHost.HotKeyScopeOfDesktop()) : note);
}

void TformOptions::ShowHotKeyNote(const QString& note) {
    FLabelHotKeyNote->setText(note);
    FLabelHotKeyNote->setVisible(!note.isEmpty());
}

void TformOptions::buttonAutostartClick() {
    AutostartEntry entry;
    // encodeName gives the path in the bytes the file system uses, which need not be those of the
    // interface text.
    entry.ProgramPath = QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString();
    entry.Name = kProgramTitle;
    entry.Comment = std::string("Verknüpfung zu ") + kProgramTitle;
    entry.IconName = kProgramAppId;
    // The outcome picks both the icon and the text of the message, so a failure is reported too.
    const bool written = AddToAutostart(entry);
    QMessageBox box(
        written ? QMessageBox::Information : QMessageBox::Warning, QString::fromUtf8(kProgramTitle),
        written ? QStringLiteral("Autostart-Eintrag wurde angelegt")
                : QStringLiteral("Das Anlegen des Autostart-Eintrags ist fehlgeschlagen"),
        QMessageBox::Ok, this);
    box.exec();
}

void TformOptions::buttonFormatClick() {
    // The help frees itself when closed, which clears the QPointer, so the next click builds a new
    // one. As a child of this dialog it also goes when the dialog goes.
    if (!FFormFormat)
        FFormFormat = new TformFormat(this);
    FFormFormat->show();
    FFormFormat->raise();
    FFormFormat->activateWindow();
}

OptionsDialogOwner::~OptionsDialogOwner() {
    CloseOptions();
}

void OptionsDialogOwner::CloseOptions() {
    // Deleting takes effect at once, while close() would leave the freeing to the event loop. The
    // QPointer clears itself, and with no dialog open this deletes null, which does nothing.
    delete FDialog.data();
}

void OptionsDialogOwner::ShowOptions() {
    if (!FDialog) {
        FDialog = new TformOptions(FHost);
        // Filling has to come before the first show, while ChangeOptions still ignores the
        // signals. The size is then settled before centring, which reads rect().
        FDialog->Fill();
        FDialog->adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            FDialog->move(screen->availableGeometry().center() - FDialog->rect().center());
    }
    // An open dialog may be hidden behind other windows or lack the focus, so it is raised and
    // activated as well as shown.
    FDialog->show();
    FDialog->raise();
    FDialog->activateWindow();
}

} // namespace lumivane
