/*
 * Builds one options tab: creates the controls, names them after the tab's letter and stacks them
 * with their captions in a vertical layout. The controls start without a parent and become
 * children of Page when they enter its layout, so deleting Page deletes them and leaves the
 * struct's pointers dangling. The struct only points at the widgets, so copies of it refer to the
 * same tab. Fonts are selected through FontIndex, which turns a name into a list position.
 */
#include "app/dialogs/OptionsPage.h"

#include "app/dialogs/ColorBox.h"
#include "app/dialogs/SizeBox.h"
#include "app/dialogs/TimeZoneEdit.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace lumivane {

namespace {

// For example, "page" and 'A' give "pageA", so the same control has a different object name on
// each tab.
QString Named(const char* base, char letter) {
    return QString::fromLatin1(base) + QLatin1Char(letter);
}

// A caption above its control, which takes the caption as its accessible
// name.
QLabel* AddLabelled(QVBoxLayout* layout, const QString& caption, QWidget* control,
                    QLayout* row = nullptr) {
    auto* label = new QLabel(caption);
    label->setBuddy(control);
    control->setAccessibleName(caption);
    layout->addWidget(label);
    // A row already contains the control, so the layout takes the row in its place.
    if (row)
        layout->addLayout(row);
    else
        layout->addWidget(control);
    return label;
}

QToolButton* SmallButton(const QString& text, const QString& name) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(name);
    button->setAccessibleName(name);
    // Lets a click focus the button too; by default a tool button takes the focus by Tab only.
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

// The entry of the font with this name, ignoring case; -1 for none. A font
// that several foundries make is listed as "Name [foundry]" and found by
// its name alone too.
int FontIndex(const QFontComboBox& box, const QString& name) {
    if (name.isEmpty())
        return -1;
    // MatchFixedString compares the whole text and ignores case.
    const int exact = box.findText(name, Qt::MatchFixedString);
    if (exact >= 0)
        return exact;
    for (int i = 0; i < box.count(); ++i) {
        const QString entry = box.itemText(i);
        // In "Name [xy]" the bracket part starts at index 4, so the first four characters, "Name",
        // are compared. An entry without such a part gives -1 and is passed over.
        const qsizetype foundry = entry.lastIndexOf(QLatin1String(" ["));
        if (foundry > 0 && entry.endsWith(QLatin1Char(']')) &&
            entry.left(foundry).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QHBoxLayout* Row(QWidget* wide, QWidget* small) {
    auto* row = new QHBoxLayout;
    // The stretch gives spare width to the wide control, while the small one keeps its own.
    row->addWidget(wide, 1);
    row->addWidget(small);
    return row;
}

} // namespace

OptionsPage OptionsPage::Create(char letter) {
    OptionsPage p;
    // Has no parent yet: whoever receives the result must put it into a window or delete it.
    p.Page = new QWidget;
    p.Page->setObjectName(Named("page", letter));

    p.listBoxColor = new ColorBox;
    p.listBoxColor->setObjectName(Named("listBoxColor", letter));
    p.buttonColor = SmallButton(QStringLiteral("…"), QStringLiteral("Schriftfarbe auswählen"));
    p.buttonColor->setObjectName(Named("buttonColor", letter));
    p.checkBoxChanging = new QCheckBox(QStringLiteral("Farbe wechselnd"));
    p.checkBoxChanging->setObjectName(Named("checkBoxChanging", letter));
    p.listBoxFont = new QFontComboBox;
    p.listBoxFont->setObjectName(Named("listBoxFont", letter));
    // A font combo box is editable by default; this limits the choice to entries of the list.
    p.listBoxFont->setEditable(false);
    p.editSize = new SizeBox;
    p.editSize->setObjectName(Named("editSize", letter));
    p.editFormat = new QLineEdit;
    p.editFormat->setObjectName(Named("editFormat", letter));
    // A stored format of any length is shown and written back whole.
    p.editFormat->setMaxLength(std::numeric_limits<int>::max());
    p.buttonFormat = SmallButton(QStringLiteral("?"), QStringLiteral("Formatierungs-Variablen"));
    p.buttonFormat->setObjectName(Named("buttonFormat", letter));

    p.editTimeZone = new TimeZoneEdit;
    p.editTimeZone->setObjectName(Named("editTimeZone", letter));
    p.editTimeZone->UnknownNote()->setObjectName(Named("labelTimeZoneNote", letter));

    auto* bevel = new QFrame;
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);

    auto* layout = new QVBoxLayout(p.Page);
    AddLabelled(layout, QStringLiteral("Schriftfarbe:"), p.listBoxColor,
                Row(p.listBoxColor, p.buttonColor));
    layout->addWidget(p.checkBoxChanging);
    layout->addSpacing(4);
    AddLabelled(layout, QStringLiteral("Schriftart:"), p.listBoxFont);
    layout->addSpacing(4);
    AddLabelled(layout, QStringLiteral("Schriftgröße:"), p.editSize);
    layout->addSpacing(6);
    layout->addWidget(bevel);
    layout->addSpacing(6);
    AddLabelled(layout, QStringLiteral("Format:"), p.editFormat, Row(p.editFormat, p.buttonFormat));
    layout->addSpacing(4);
    AddLabelled(layout, QStringLiteral("Zeitzone:"), p.editTimeZone);
    layout->addWidget(p.editTimeZone->UnknownNote());
    // Takes up spare height, so that the controls stay together at the top.
    layout->addStretch(1);
    return p;
}

QString OptionsPage::SelectedFontName() const {
    const int index = listBoxFont->currentIndex();
    return index >= 0 ? listBoxFont->itemText(index) : QString();
}

void OptionsPage::SelectFont(const QString& name) const {
    // An index of -1 clears the selection, so an unknown name does not leave the previous font
    // selected.
    listBoxFont->setCurrentIndex(FontIndex(*listBoxFont, name));
}

} // namespace lumivane
