/*
 * Drives the options dialog against real clock windows and checks both directions: Fill carries
 * the windows' state into the tabs, and edits in a shown dialog go back to the windows or to the
 * host. TestOptionsHost supplies the windows and logs the switch and hot key calls. Open goes
 * through the OptionsDialogOwner as the program does, while Filled stops before the dialog is
 * shown, which matters because edits made until then are not applied. The expected texts are
 * German, so the tests rely on the translator installed in main, and they need the DejaVu fonts.
 */
#include "DialogTestSupport.h"
#include "TestOptionsHost.h"
#include "app/dialogs/ColorBox.h"
#include "app/dialogs/HotKeyEdit.h"
#include "app/dialogs/SizeBox.h"
#include "app/dialogs/uFormat.h"
#include "app/dialogs/uOptions.h"
#include "clock/QtText.h"
#include "clock/SystemColors.h"
#include "platform/AtomicFile.h"

#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace lumivane {
namespace {

// Text in single quotes is literal in a format, so a window with the format 'A' shows just the
// letter A.
ClockWindowSettings Window(const std::string& format, TColor color = clBlack, int size = 20,
                           const std::string& font = "DejaVu Sans") {
    ClockWindowSettings settings;
    settings.Format = format;
    settings.Color = color;
    settings.Size = size;
    settings.Name = font;
    return settings;
}

// Blue is in the high byte of a colour and red in the low one: 0x00FF0000 is listed as "Blau" and
// 0x00808000 as "Blaugrün". The values differ between windows so that a mixed-up tab shows.
std::array<ClockWindowSettings, 5> FiveWindows() {
    return {Window("'A'"), Window("'B'", clRed), Window("'C'", 0x00FF0000, 30),
            Window("'D'", clWhite, 40), Window("'E'", 0x00808000, 50)};
}

class OptionsDialogTest : public ::testing::Test {
protected:
    // The dialog as "&Optionen" opens it: filled, then shown.
    TformOptions& Open(const std::array<ClockWindowSettings, 5>& stored = FiveWindows(),
                       HotKeyReach scope = HotKeyReach::Everywhere) {
        FHost = std::make_unique<TestOptionsHost>(stored);
        FHost->Scope = scope;
        FOwner = std::make_unique<OptionsDialogOwner>(*FHost);
        FOwner->ShowOptions();
        return *FOwner->Dialog();
    }
    // Filled but not yet shown.
    TformOptions& Filled(const std::array<ClockWindowSettings, 5>& stored = FiveWindows()) {
        FHost = std::make_unique<TestOptionsHost>(stored);
        // Built without an owner, so the fixture itself holds the dialog and a test calls show()
        // when it needs changes to apply.
        FDialog.reset(new TformOptions(*FHost));
        FDialog->Fill();
        return *FDialog;
    }
    TformMain& W(int index) { return FHost->ClockWindow(index); }

    // Members are destroyed from last to first, so the dialog and its owner go before the host
    // they were built on. Keep the host declared first.
    std::unique_ptr<TestOptionsHost> FHost;
    std::unique_ptr<OptionsDialogOwner> FOwner;
    std::unique_ptr<TformOptions> FDialog;
};

// Replaces the text by key events, as a user would, so the box's own limits on typing take part.
// An empty text leaves the box empty after the Backspace. The box must be a spin box or a
// QLineEdit, since the second cast is used without a check.
void Retype(QWidget* box, const QString& text) {
    box->setFocus();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(box))
        spin->selectAll();
    else
        qobject_cast<QLineEdit*>(box)->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

// The click returns while the colour dialog is still open, so the helper can set the colour and
// accept it afterwards. A failed ASSERT here leaves this helper, not the test that called it.
void ChooseInColorDialog(TformOptions& dialog, int page, QColor color) {
    dialog.Page(page).buttonColor->click();
    ASSERT_TRUE(dialog.colorDialog()->isVisible());
    EXPECT_EQ(dialog.colorDialog()->windowModality(), Qt::WindowModal);
    dialog.colorDialog()->setCurrentColor(color);
    dialog.colorDialog()->accept();
}

TEST_F(OptionsDialogTest, FillsEachTabFromItsWindow) {
    auto stored = FiveWindows();
    stored[1].Name = "dejavu serif"; // another case than the installed font's
    stored[2].Name = "Tahoma";       // not installed here
    stored[3].ChangingColors = true;
    stored[4].Size = 2; // below the box's range
    TformOptions& dialog = Filled(stored);
    const struct {
        int Page;
        QString Font;
        QString Color;
        QString Size;
        QString Format;
        bool Cycling;
    } expected[] = {
        {0, "DejaVu Sans", "Schwarz", "20", "'A'", false},
        {1, "DejaVu Serif", "Rot", "20", "'B'", false},
        {2, "", "Blau", "30", "'C'", false},
        {3, "DejaVu Sans", "Weiß", "40", "'D'", true},
        {4, "DejaVu Sans", "Blaugrün", "6", "'E'", false},
    };
    // A font name is matched without regard to case and shown as installed. A font that is not
    // installed leaves nothing selected, and a stored size of 2 shows as 6, the smallest the box
    // offers. Cycling locks both colour controls but keeps the colour itself.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Page);
        const OptionsPage& page = dialog.Page(e.Page);
        EXPECT_EQ(page.SelectedFontName(), e.Font);
        EXPECT_EQ(page.listBoxColor->currentText(), e.Color);
        // The twenty listed colours, with no entry added for an own colour.
        EXPECT_EQ(page.listBoxColor->count(), 20);
        EXPECT_EQ(page.editSize->text(), e.Size);
        EXPECT_EQ(page.editFormat->text(), e.Format);
        EXPECT_EQ(page.checkBoxChanging->isChecked(), e.Cycling);
        EXPECT_EQ(page.listBoxColor->isEnabled(), !e.Cycling);
        EXPECT_EQ(page.buttonColor->isEnabled(), !e.Cycling);
        EXPECT_EQ(dialog.PageColor(e.Page), FHost->ClockWindow(e.Page).TextColor());
    }
}

// Nothing applies before the dialog is shown; afterwards every change
// rewrites all five windows from all five tabs.
TEST_F(OptionsDialogTest, ChangesApplyOnlyOnceShown) {
    auto stored = FiveWindows();
    // Window 4 shows whether the other tabs are applied too: its font stays at 2 until an edit on
    // tab 2 rewrites it with the 6 that its own tab shows.
    stored[4].Size = 2;
    TformOptions& dialog = Filled(stored);
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        if (shown)
            dialog.show();
        dialog.Page(2).editFormat->setText(shown ? "'C shown'" : "'C hidden'");
        EXPECT_EQ(W(2).Format(), shown ? "'C shown'" : "'C'");
        EXPECT_EQ(W(4).LabelFont().pointSize(), shown ? 6 : 2);
    }
    // Filling, showing and editing a tab do not touch the menu, tray or hot key.
    EXPECT_EQ(FHost->Calls, std::vector<std::string>{});
}

TEST_F(OptionsDialogTest, AChangeOnOneTabReappliesEveryWindowFromItsTab) {
    TformOptions& dialog = Open();
    // Windows changed behind the dialog's back get their tabs' values again.
    for (int i : {0, 1, 3, 4}) {
        // Set on the window directly, so the dialog's tabs still hold the earlier values.
        ClockWindowOptions other;
        other.Format = "'other'";
        other.TextColor = clRed;
        other.FontName = "DejaVu Serif";
        other.FontSize = 11;
        W(i).ApplyOptions(other);
    }
    // Only this tab is edited, yet the loop below expects the other four windows to be back at
    // their stored format, colour, font and size.
    Retype(dialog.Page(2).editFormat, "'neu'");
    const char* formats[] = {"'A'", "'B'", "'neu'", "'D'", "'E'"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(W(i).Format(), formats[i]);
        EXPECT_EQ(W(i).TextColor(), FiveWindows()[i].Color);
        EXPECT_EQ(W(i).LabelColor(), FiveWindows()[i].Color);
        EXPECT_EQ(W(i).LabelFont().family(), "DejaVu Sans");
        EXPECT_EQ(W(i).LabelFont().pointSize(), FiveWindows()[i].Size);
    }
}

TEST_F(OptionsDialogTest, ResizesTheWindowToItsTextAndKeepsItsLargestSize) {
    TformOptions& dialog = Open();
    const LocalDateTime noon{2026, 12, 15, 12, 0, 0, 0};
    W(0).RefreshClock(noon); // the tick's size: the text and 100
    const QSize ticked = W(0).size();
    Retype(dialog.Page(0).editSize, "10");
    // Read after the size was retyped, so the text is measured in the new 10 point font.
    const QFontMetrics metrics(W(0).LabelFont());
    const QSize text(metrics.horizontalAdvance("A"), metrics.height());
    // An applied option sizes the window to its text plus 15 by 40, less than the margin of 100
    // that a tick adds.
    EXPECT_EQ(W(0).size(), text + QSize(15, 40));
    // The largest size the ticks needed still holds, so the next tick
    // does not grow the window to the smaller text.
    W(0).RefreshClock(noon);
    EXPECT_EQ(W(0).size(), text + QSize(15, 40));
    EXPECT_LT(W(0).width(), ticked.width());
}

TEST_F(OptionsDialogTest, TypedSizesReachTheWindowUnclamped) {
    TformOptions& dialog = Open();
    const struct {
        // The box takes three characters at most, so "1234" becomes 123. Text that is not a number
        // counts as 6. Typed numbers are not held to the box's range: 999 and 3 pass through, and
        // -5 stays -5 in the box while the window draws at 1.
        QString Typed;
        int Value;
        int WindowSize; // drawn at most at 999, below 1 at 1
    } cases[] = {{"999", 999, 999}, {"3", 3, 3},        {"abc", 6, 6},
                 {"", 6, 6},        {"1234", 123, 123}, {"-5", -5, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed.toStdString());
        Retype(dialog.Page(1).editSize, c.Typed);
        EXPECT_EQ(dialog.Page(1).editSize->Value(), c.Value);
        EXPECT_EQ(W(1).LabelFont().pointSize(), c.WindowSize);
        dialog.Page(1).editSize->clearFocus(); // leaving the box keeps the text
        EXPECT_EQ(dialog.Page(1).editSize->text(), c.Typed.left(3));
    }
    // Unlike typing, SetValue and the step buttons keep to the upper limit of 500.
    dialog.Page(1).editSize->SetValue(999);
    EXPECT_EQ(dialog.Page(1).editSize->text(), "500");
    dialog.Page(1).editSize->stepBy(1);
    EXPECT_EQ(dialog.Page(1).editSize->text(), "500");
}

TEST_F(OptionsDialogTest, FontsBySelectionOnly) {
    auto stored = FiveWindows();
    stored[0].Name = "Tahoma";
    TformOptions& dialog = Open(stored);
    // An edit of the format applies the whole tab, font included. With no font selected the window
    // has to keep Tahoma instead of getting an empty name.
    Retype(dialog.Page(0).editFormat, "'x'");
    EXPECT_EQ(W(0).LabelFont().family(), "Tahoma"); // no selection: unchanged
    dialog.Page(0).SelectFont("dejavu serif");
    EXPECT_EQ(W(0).LabelFont().family(), "DejaVu Serif");
    // A font that several foundries make is listed with its foundry and
    // found by its name alone.
    const QFontComboBox& fonts = *dialog.Page(0).listBoxFont;
    // The first entry of the form "Name [Foundry]" is enough. Where no such font is installed,
    // this part is passed over.
    for (int i = 0; i < fonts.count(); ++i) {
        const QString entry = fonts.itemText(i);
        if (!entry.endsWith(']'))
            continue;
        // Asks for the bare name in capitals, so neither the foundry nor the case can help the
        // match.
        dialog.Page(0).SelectFont(entry.left(entry.lastIndexOf(" [")).toUpper());
        // Cut to the length of the bare name, so that a selected name with or without its foundry
        // compares equal.
        EXPECT_EQ(dialog.Page(0).SelectedFontName().left(entry.lastIndexOf(" [")),
                  entry.left(entry.lastIndexOf(" [")));
        break;
    }
}

TEST_F(OptionsDialogTest, ColoursFromTheListAndOwnColours) {
    auto stored = FiveWindows();
    stored[0].Color = 0x00123456;
    TformOptions& dialog = Open(stored);
    ColorBox& box = *dialog.Page(0).listBoxColor;
    const struct {
        const char* Step;
        TColor Chosen; // in the colour dialog
        // Twenty listed colours plus one own colour make 21 entries with the own one at index 20.
        // The same colour again adds nothing, another one makes 22, and choosing a listed colour
        // keeps both own entries.
        int Count;
        int Selected;
    } steps[] = {
        {"filled with an own colour", 0x00123456, 21, 20},
        {"the same own colour again", 0x00123456, 21, 20},
        {"another own colour", 0x00654321, 22, 21},
        {"a listed colour", clRed, 22, 9},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Step);
        // Compares the pointers, which tells the first row from the rest: its colour came in by
        // filling and needs no colour dialog.
        if (s.Step != steps[0].Step)
            ChooseInColorDialog(dialog, 0, ToQColor(s.Chosen));
        EXPECT_EQ(box.count(), s.Count);
        EXPECT_EQ(box.currentIndex(), s.Selected);
        EXPECT_EQ(box.itemText(box.count() - 1), s.Count > 20 ? "Eigene Farbe" : "Mittelgrau");
        EXPECT_EQ(dialog.PageColor(0), s.Chosen);
        EXPECT_EQ(W(0).TextColor(), s.Chosen);
        EXPECT_EQ(W(0).LabelColor(), s.Chosen);
    }
    // Cancelling the colour dialog changes nothing.
    dialog.Page(0).buttonColor->click();
    // The colour dialog opens on the tab's present colour.
    EXPECT_EQ(dialog.colorDialog()->currentColor(), ToQColor(clRed));
    dialog.colorDialog()->setCurrentColor(Qt::green);
    dialog.colorDialog()->reject();
    EXPECT_EQ(W(0).TextColor(), clRed);
    // Choosing from the list: the entry's colour, also for the colour dialog.
    box.setCurrentIndex(20);
    // QComboBox sends activated only for a choice by the user, not for setCurrentIndex, so the
    // test sends it itself. Index 20 is the first own colour, 0x00123456.
    emit box.activated(20);
    EXPECT_EQ(W(0).TextColor(), 0x00123456u);
    EXPECT_EQ(dialog.colorDialog()->currentColor(), ToQColor(0x00123456));
}

TEST_F(OptionsDialogTest, ColourCyclingOnAndOff) {
    TformOptions& dialog = Open();
    const OptionsPage& page = dialog.Page(3);
    const struct {
        bool Cycling;
        bool Enabled;
    } steps[] = {{true, false}, {false, true}};
    // The box is toggled by a click, so the rows must run in this order: on first, then off.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Cycling);
        page.checkBoxChanging->click();
        EXPECT_EQ(W(3).ChangingColors(), s.Cycling);
        EXPECT_EQ(page.listBoxColor->isEnabled(), s.Enabled);
        EXPECT_EQ(page.buttonColor->isEnabled(), s.Enabled);
        if (s.Cycling) {
            // A tick one second after noon moves the label away from the stored white, so the
            // check after the loop has a change to see undone.
            W(3).RefreshClock({2026, 12, 15, 12, 0, 1, 0});
            EXPECT_NE(W(3).LabelColor(), clWhite);
        }
    }
    // Off again: the chosen colour is back at once.
    EXPECT_EQ(W(3).LabelColor(), clWhite);
}

TEST_F(OptionsDialogTest, MenuAndTraySwitchesKeepTheProgramReachable) {
    const struct {
        // The tray box can be changed only while the windows carry the menu. With Popup off it is
        // locked in the state it was filled with, even when that is off.
        bool Popup, Tray;
        bool TrayChecked, TrayEnabled;
    } fills[] = {
        {false, true, true, false},
        {true, false, false, true},
        {true, true, true, true},
        {false, false, false, false},
    };
    for (const auto& f : fills) {
        SCOPED_TRACE(testing::Message() << f.Popup << f.Tray);
        FHost = std::make_unique<TestOptionsHost>(FiveWindows());
        FHost->Popup = f.Popup;
        FHost->Tray = f.Tray;
        // Local to the loop, so it is gone before the next round replaces the host it refers to.
        TformOptions dialog(*FHost);
        dialog.Fill();
        EXPECT_EQ(dialog.checkBoxPopup()->isChecked(), f.Popup);
        EXPECT_EQ(dialog.checkBoxTray()->isChecked(), f.TrayChecked);
        EXPECT_EQ(dialog.checkBoxTray()->isEnabled(), f.TrayEnabled);
        // Filling changes nothing on the program.
        EXPECT_EQ(FHost->Popup, f.Popup);
        EXPECT_EQ(FHost->Tray, f.Tray);
    }

    // The tray icon goes only while the windows carry the menu, and comes
    // back when their menu goes.
    FHost = std::make_unique<TestOptionsHost>(FiveWindows());
    TformOptions dialog(*FHost);
    dialog.Fill();
    dialog.show();
    // Leaves just the calls caused by the three clicks in the log.
    FHost->Calls.clear();
    dialog.checkBoxPopup()->click();
    dialog.checkBoxTray()->click();
    EXPECT_FALSE(FHost->Tray);
    dialog.checkBoxPopup()->click();
    EXPECT_TRUE(dialog.checkBoxTray()->isChecked());
    EXPECT_FALSE(dialog.checkBoxTray()->isEnabled());
    // On the way back the tray icon is switched on before the window menu is switched off, so at
    // no point are both gone.
    EXPECT_EQ(FHost->Calls, (std::vector<std::string>{"SetPopupOnClick(1)", "SetShowTrayIcon(0)",
                                                      "SetShowTrayIcon(1)", "SetPopupOnClick(0)"}));
}

TEST_F(OptionsDialogTest, WithoutTrayHostTheDialogSaysSo) {
    for (const bool hasTray : {true, false}) {
        FHost = std::make_unique<TestOptionsHost>(FiveWindows());
        FHost->HasTray = hasTray;
        TformOptions dialog(*FHost);
        auto* note = dialog.findChild<QLabel*>("labelTrayNote");
        // The label exists only without a tray and is made by the constructor, as Fill has not
        // been called here.
        EXPECT_EQ(note != nullptr, !hasTray);
        if (note) {
            EXPECT_EQ(note->text(), "(kein Systemtray vorhanden)");
        }
    }
}

TEST_F(OptionsDialogTest, ApplyingTheHotKey) {
    const struct {
        int Typed;
        HotKeyApplyResult Grab;
        // The rows share one host, so 0x604B from the first row has to survive the later ones: a
        // refused combination and a value that registers nothing both leave it in place.
        int Stored;
        const char* Note;
    } cases[] = {
        {0x604B, HotKeyApplyResult::Registered, 0x604B, ""},
        {0x404C, HotKeyApplyResult::Taken, 0x604B,
         "Diese Tastenkombination wird bereits von einem anderen Programm verwendet."},
        {0x404C, HotKeyApplyResult::Unavailable, 0x604B,
         "Globale Tastenkürzel werden auf diesem Desktop nicht unterstützt."},
        {0x0074, HotKeyApplyResult::Registered, 0x604B, ""}, // a key alone registers nothing
        {0, HotKeyApplyResult::Registered, 0x604B, ""},
    };
    TformOptions& dialog = Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        FHost->GrabResult = c.Grab;
        dialog.editHotKey()->SetHotKey(c.Typed);
        dialog.findChild<QPushButton*>("buttonHotKey")->click();
        // The dialog passes the value on even when it is 0 or a key alone; the decision is left to
        // the host.
        EXPECT_EQ(FHost->Calls.back(), "ApplyHotKey(" + std::to_string(c.Typed) + ")");
        EXPECT_EQ(FHost->HotKey, c.Stored);
        EXPECT_EQ(dialog.labelHotKeyNote()->text(), QString::fromUtf8(c.Note));
        // An empty note is hidden as well as blank.
        EXPECT_EQ(dialog.labelHotKeyNote()->isVisible(), *c.Note != 0);
    }
}

TEST_F(OptionsDialogTest, SaysAtOnceWhereTheDesktopLimitsTheHotKey) {
    const struct {
        HotKeyReach Scope;
        const char* Note;
    } cases[] = {
        {HotKeyReach::Everywhere, ""},
        {HotKeyReach::X11WindowsOnly, "Dieser Desktop meldet das Tastenkürzel nur, solange ein "
                                      "X11-Programm aktiv ist, nicht in anderen Programmen."},
        {HotKeyReach::Nowhere, "Globale Tastenkürzel werden auf diesem Desktop nicht unterstützt."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Scope));
        TformOptions& dialog = Open(FiveWindows(), c.Scope);
        // Before the user tries a combination, and still after one applied.
        for (bool applied : {false, true}) {
            // A successful grab clears the note of a refused one, but the limit of the desktop
            // still holds, so its note has to stay.
            if (applied) {
                dialog.editHotKey()->SetHotKey(0x404B);
                dialog.findChild<QPushButton*>("buttonHotKey")->click();
                EXPECT_EQ(FHost->HotKey, 0x404B);
            }
            EXPECT_EQ(dialog.labelHotKeyNote()->text(), QString::fromUtf8(c.Note));
            EXPECT_EQ(dialog.labelHotKeyNote()->isVisible(), *c.Note != 0);
        }
    }
}

TEST_F(OptionsDialogTest, OneDialogWhichOpensOnTheTabOfTheMenusWindow) {
    FHost = std::make_unique<TestOptionsHost>(FiveWindows());
    FHost->PopupIndex = 3;
    OptionsDialogOwner owner(*FHost);
    owner.ShowOptions();
    TformOptions* dialog = owner.Dialog();
    EXPECT_EQ(dialog->pageControl()->currentIndex(), 3);
    EXPECT_EQ(dialog->windowTitle(), "Optionen");
    EXPECT_TRUE(dialog->windowFlags() & Qt::Tool);
    // Asked again while open: the same dialog, same tab, typed text kept.
    dialog->pageControl()->setCurrentIndex(1);
    dialog->Page(1).editFormat->setText("'getippt'");
    // Would lead to tab 4 if the open dialog were filled anew or replaced.
    FHost->PopupIndex = 4;
    owner.ShowOptions();
    EXPECT_EQ(owner.Dialog(), dialog);
    EXPECT_EQ(dialog->pageControl()->currentIndex(), 1);
    EXPECT_EQ(dialog->Page(1).editFormat->text(), "'getippt'");
    // Closed, it is gone; the next one is built from the windows as they are.
    dialog->close();
    // The closed dialog is deleted by a posted event. No event loop runs here to deliver it, so it
    // is sent by hand before the owner is asked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owner.Dialog(), nullptr);
    owner.ShowOptions();
    EXPECT_EQ(owner.Dialog()->pageControl()->currentIndex(), 4);
    // The text was applied to window 1 when it was set, so the new dialog reads it back from
    // there.
    EXPECT_EQ(owner.Dialog()->Page(1).editFormat->text(), "'getippt'");
}

TEST_F(OptionsDialogTest, FormatHelpBelongsToTheDialog) {
    TformOptions& dialog = Open();
    dialog.Page(2).buttonFormat->click();
    // A QPointer turns null when its window is destroyed, which the check after closing depends
    // on.
    QPointer<TformFormat> help = dialog.formFormat();
    ASSERT_TRUE(help);
    EXPECT_EQ(help->windowTitle(), "Formatierungs-Variablen");
    EXPECT_TRUE(help->isVisible());
    dialog.Page(4).buttonFormat->click();
    // The button on another tab brings up the same help window instead of a second one.
    EXPECT_EQ(dialog.formFormat(), help.data());
    EXPECT_EQ(dialog.findChildren<TformFormat*>().size(), 1);
    // Closed with the options dialog; a new dialog makes a new help window.
    dialog.close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(help);
    FOwner->ShowOptions();
    // The help window is made by the first click on a format button, not together with the dialog.
    EXPECT_EQ(FOwner->Dialog()->formFormat(), nullptr);
}

// "Zum Autostart hinzufügen...": the entry and the information, or where
// the folder cannot be made, the warning and no file anywhere.
TEST_F(OptionsDialogTest, AutostartEntryAndItsMessages) {
    // mkdtemp writes the folder's name over the X's, so this has to be an array of its own and not
    // a pointer to a literal.
    char pattern[] = "/tmp/lumivane-dialog-XXXXXX";
    const std::filesystem::path folder = mkdtemp(pattern);
    // A plain file cannot hold an "autostart" folder, so using it as the configuration folder
    // makes the second case fail.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    TformOptions& dialog = Open();
    const struct {
        std::filesystem::path Config;
        QMessageBox::Icon Icon;
        const char* Text;
    } cases[] = {
        {folder / "config", QMessageBox::Information, "Autostart-Eintrag wurde angelegt"},
        {folder / "blocker", QMessageBox::Warning,
         "Das Anlegen des Autostart-Eintrags ist fehlgeschlagen"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // Sends the entry into the temporary folder instead of the user's own autostart folder.
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(c.Config.string()));
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        // Has to be set up before the click, which does not return until the message box is
        // closed. For the same reason the lambda may refer to the locals of this round.
        WhenModalOpens([&](QWidget& modal) {
            auto& box = dynamic_cast<QMessageBox&>(modal);
            text = box.text();
            icon = box.icon();
            for (QAbstractButton* button : box.buttons())
                buttons.push_back(button->text());
            box.accept();
        });
        dialog.findChild<QPushButton*>("buttonAutostart")->click();
        EXPECT_EQ(text, QString::fromUtf8(c.Text));
        EXPECT_EQ(icon, c.Icon);
        EXPECT_EQ(buttons, QStringList{"OK"});
    }
    qunsetenv("XDG_CONFIG_HOME");
    const std::string entry = (folder / "config" / "autostart" / "dialog_tests.desktop").string();
    // A missing file reads as empty text, in which the line is not found, so the check fails
    // instead of crashing.
    EXPECT_NE(ReadWholeFile(entry).value_or("").find(
                  "Exec=" + QCoreApplication::applicationFilePath().toStdString() + "\n"),
              std::string::npos);
    std::vector<std::string> files;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder))
        files.push_back(std::filesystem::relative(item.path(), folder).string());
    // The directory iterator gives no fixed order. The full list shows that the failed case left
    // nothing behind, not even a temporary file.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"blocker", "config", "config/autostart",
                                               "config/autostart/dialog_tests.desktop"}));
    std::filesystem::remove_all(folder);
}

// Every control can be found and read by a screen reader by its name.
TEST_F(OptionsDialogTest, EveryControlHasAnAccessibleName) {
    TformOptions& dialog = Open();
    // Opens the help window so that its controls are looked at too.
    dialog.Page(0).buttonFormat->click();
    // Clears away widgets that are waiting to be deleted, which findChildren would still return.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    int named = 0;
    for (QWidget* window :
         {static_cast<QWidget*>(&dialog), static_cast<QWidget*>(dialog.formFormat())}) {
        // The search also goes down into windows owned by this one, so controls whose own window
        // is another are skipped below and not counted twice.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            // Controls take the focus; containers, scroll bars and the size
            // box's own edit speak through their parents; the colour dialog
            // is Qt's.
            if (w->focusPolicy() == Qt::NoFocus || w->window() != window ||
                qobject_cast<QTabWidget*>(w) || w->inherits("QScrollBar") ||
                qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            ASSERT_NE(accessible, nullptr);
            EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
                << w->metaObject()->className() << " " << w->objectName().toStdString();
            ++named;
        }
    }
    // Seven on each tab, the tab bar, the hot key row, the switches, the help.
    EXPECT_GE(named, 5 * 7 + 1 + 2 + 3 + 1);
}

} // namespace
} // namespace lumivane
