#pragma once

#include "clock/LabelRenderer.h"
#include "clock/core/ClockSizing.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/Color.h"
#include "common/DateTime.h"

#include <QFont>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

namespace lumivane {

class TformStart;
class TIniFile;

// One of the five clock windows: a frameless, stay-on-top window that shows
// only its text. Its background is painted in a key colour, and the window
// takes the shape of the pixels that are not the key colour, so everything
// between the letters shows and clicks through to the windows beneath.
class TformMain : public QWidget {
    Q_OBJECT
public:
    // `letter` is 'A' to 'E'; the window names itself "form" + letter.
    TformMain(TformStart& controller, char letter);
    ~TformMain() override;

    // Reads the window's settings and shows its first text.
    void FormCreate(TIniFile& settings);
    // Writes the window's settings; raises EIniFileException when the file
    // cannot be written.
    void FormDestroy(TIniFile& settings);
    // Shows the window above all others, without a taskbar entry.
    void ShowClockWindow();

    // One tick: the new text, then the next colour of a cycling window.
    void RefreshClock(const LocalDateTime& now);
    // The alarm check of a tick.
    void CheckAlarm();
    // The text for the format at `now`; grows the window to fit it.
    std::string ExpandFormat(const std::string& format, const LocalDateTime& now);

    const std::string& Format() const { return FFormat; }
    void SetFormat(const std::string& format) { FFormat = format; }
    bool ChangingColors() const { return FChangingColors; }
    TColor LabelColor() const { return FLabelColor; }
    TColor KeyColor() const { return FKeyColor; }
    const std::string& LabelCaption() const { return FLabelCaption; }
    const QFont& LabelFont() const { return FLabelFont; }
    int ColorIndex() const { return FColorIndex; }

    // Puts the window back on top (the program lost the activation).
    void RestoreTopmost();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void labelTextMouseDown(QMouseEvent* event);
    void SetLabelCaption(const std::string& caption);
    void SetLabelColor(TColor color);
    void SetKeyColorFromText();
    TextExtent MeasureOneLine(const std::string& text) const;
    void ApplyWindowSize(const TextExtent& wanted);
    // Draws what changed and shapes the window to it; returns the areas.
    std::vector<QRect> RenderIfNeeded();
    // Draws what changed and has it shown.
    void Present();

    TformStart& FController;
    const char FLetter; // 'A' to 'E'

    // What the label shows: its caption, font and colour.
    std::string FLabelCaption;
    QFont FLabelFont;
    TColor FLabelColor = clBlack;

    std::string FFormat;
    TColor FTextColor = clBlack;
    GrowOnlySize FGrowOnly; // keeps FMaxWidth and FMaxHeight
    int FColorIndex = 0;
    int FAlarmCount = 0;
    TDateTime FAlarmTime = 0.0;
    bool FAlarmEnabled = false;
    int FAlarmAction = 0;
    bool FChangingColors = false;

    TColor FKeyColor;
    TClockVariableProviders FProviders;

    // The label drawn over the key colour; redrawn with the window's shape
    // only where caption, font, colour or size changed.
    TLabelRenderer FRenderer;
    bool FImageValid = false;

    // Dragging by hand when the window manager cannot move the window.
    bool FDragging = false;
    QPoint FDragOffset;
};

} // namespace lumivane
