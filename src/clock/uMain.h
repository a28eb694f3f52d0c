#pragma once

#include "clock/DragGesture.h"
#include "clock/LabelRenderer.h"
#include "clock/core/AlarmRule.h"
#include "clock/core/ClockSizing.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ClockWindowSettings.h"
#include "common/Color.h"
#include "common/DateTime.h"
#include "common/TimeZone.h"
#include "platform/DesktopSurface.h"

#include <QFont>
#include <QFontMetrics>
#include <QPoint>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumivane {

class ColorStrip;
struct TFormatSettings;

// What the options dialog sets on a clock window in one step.
struct ClockWindowOptions {
    std::string Format;
    TColor TextColor = clBlack;
    // Empty: the font name stays as it is.
    std::string FontName;
    int FontSize = 72;
    // A name of the zone database, empty for the system's zone. A name the
    // database does not know leaves the window in its zone.
    std::string TimeZoneName;
};

// One of the five clock windows: a frameless, stay-on-top window that shows
// only its text. Its background is painted in a key colour (or left clear
// where the surface blends), and the window takes the shape of the pixels
// that are not the key colour, so everything between the letters shows and
// clicks through to the windows beneath.
//
// The window knows nothing of who created it nor of the display it is on:
// it gets the shared date settings, colour strip, variable sources and the
// maker of its surface when it is created, and its settings as plain
// values. It draws its image and hands it, its place and its shape to the
// surface.
class TformMain : public QWidget {
    Q_OBJECT
public:
    // `letter` is 'A' to 'E'; the window names itself "form" + letter.
    // `formatSettings` and `colors` must outlive the window. `surfaces`
    // makes the window's surface (never null) while it is built.
    TformMain(char letter, const TFormatSettings& formatSettings, const ColorStrip& colors,
              TVariableSources sources, const DesktopSurfaceFactory& surfaces);
    ~TformMain() override;

    char Letter() const { return FLetter; }

    // Takes over the stored settings and shows its first text at `now`.
    void FormCreate(const ClockWindowSettings& stored, const LocalDateTime& now);
    // What the window writes back when the program ends: its own colour
    // (neither an alarm's red nor a colour of the cycle), place, font and
    // format.
    ClockWindowSettings SettingsToSave() const;
    // Shows the window above all others, without a taskbar entry.
    void ShowClockWindow();

    // One tick: the new text, then the next colour of a cycling window.
    void RefreshClock(const LocalDateTime& now);
    // The alarm check of a tick. A message box of the alarm waits for the
    // user in a nested event loop, in which further ticks run.
    void CheckAlarm(const LocalDateTime& now);
    // What the alarm dialog shows: whether the alarm is armed, and its moment.
    bool AlarmEnabled() const { return FAlarm.FAlarmEnabled; }
    TDateTime AlarmTime() const { return FAlarm.FAlarmTime; }
    const TAlarm& Alarm() const { return FAlarm; }
    // The alarm dialog closed with OK: armed at `time` with `action`, or
    // disarmed.
    void SetAlarm(bool armed, TDateTime time, int action);
    // The tick's reading of the clock as this window shows it: in its own
    // zone. The window's alarm and its format are read at this time.
    LocalDateTime ZoneReading(const LocalDateTime& now) const;
    // The zone as set: a name of the zone database, known or not (as the
    // settings file gave it); empty for the system's zone.
    const std::string& TimeZoneName() const { return FTimeZoneName; }
    // The zone the window shows.
    const TimeZone& Zone() const { return FTimeZone; }
    // The text for the format at `now`, read in the window's zone; grows the
    // window to fit it.
    std::string ExpandFormat(const std::string& format, const LocalDateTime& now);

    // Format, colour, font name and size as the options dialog sets them;
    // the window is sized to its current text (+15, +40) and keeps the
    // largest size its ticks have needed. The new format shows from the
    // next tick.
    void ApplyOptions(const ClockWindowOptions& options);
    void SetChangingColors(bool on);
    // The new format shows from the next tick.
    void SetFormat(const std::string& format) { FFormat = format; }
    // The text in the alarm's red or in the window's own colour.
    void SetAlarmColor(bool red);

    const std::string& Format() const { return FFormat; }
    bool ChangingColors() const { return FChangingColors; }
    TColor TextColor() const { return FTextColor; }
    TColor LabelColor() const { return FLabelColor; }
    TColor KeyColor() const { return FKeyColor; }
    const std::string& LabelCaption() const { return FLabelCaption; }
    const QFont& LabelFont() const { return FLabelFont; }
    // The size as the settings or the options dialog gave it; the font is
    // drawn at most at the largest size the dialog offers.
    int FontSize() const { return FFontSize; }
    int ColorIndex() const { return FColorIndex; }

    // Puts the window back on top (the program lost the activation).
    void RestoreTopmost();
    // Moves the window to a place the program chose (back onto a screen);
    // like a place the user dragged it to, it is what the window writes
    // back when the program ends.
    void PlaceAt(const QPoint& position);
    // Called as the program ends: a drag that the window system carried out
    // and that ended just before may not have been reported yet.
    void FinishUserMove();
    // The monitor the window was put on and its place there: it returns
    // there when that monitor comes back.
    const std::optional<MonitorHome>& Home() const { return FHome; }
    void SetHome(const std::optional<MonitorHome>& home);

    // The surface the window draws on.
    DesktopSurface& Surface() const { return *FSurface; }

    // Whether a right-click on the text opens the program's menu; a
    // right-drag moves the window either way.
    void SetCarriesMenu(bool on) { FGesture.SetCarriesMenu(on); }
    bool CarriesMenu() const { return FGesture.CarriesMenu(); }

signals:
    // A value that SettingsToSave() returns changed outside a tick (the
    // user moved the window, the options were applied, colour cycling was
    // switched).
    void settingsChanged();
    // The text was right-clicked while the window carries the menu.
    void popupMenuRequested(QPoint globalPosition);
    // The user moved the window to a new place.
    void movedByUser();
    // The label shows another text.
    void captionChanged();

protected:
    // Null where the surface puts the window's pixels itself.
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void FormShow();
    void labelTextMouseDown(QMouseEvent* event);
    void SetPlacement(const QPoint& placement);
    void SetPlacementByUser(const QPoint& placement);
    void SetLabelCaption(const std::string& caption);
    void SetLabelColor(TColor color);
    void SetKeyColorFromText();
    void ResizeToText();
    TextExtent MeasureOneLine(const std::string& text) const;
    void ApplyWindowSize(const TextExtent& wanted);
    void SetWindowSize(int width, int height);
    void SetFontSize(int size);
    // Keeps the zone unless the database knows `name`.
    void SetTimeZone(const std::string& name);
    // The part of the window that lies on the screens, in window
    // coordinates: only it is drawn and shaped.
    QRect VisibleArea() const;
    // Draws what changed and hands it, with the shape's change, to the
    // surface.
    void Present();

    const char FLetter; // 'A' to 'E'
    const TFormatSettings& FFormatSettings;
    const ColorStrip& FColors;

    // What the label shows: its caption, font and colour.
    std::string FLabelCaption;
    QFont FLabelFont;
    mutable std::optional<QFontMetrics> FLabelMetrics; // of FMetricsFont
    mutable QFont FMetricsFont;
    TColor FLabelColor = clBlack;

    std::string FFormat;
    std::string FTimeZoneName;
    TimeZone FTimeZone; // the system's while FTimeZoneName is unknown
    TColor FTextColor = clBlack;
    GrowOnlySize FGrowOnly; // keeps FMaxWidth and FMaxHeight
    int FColorIndex = 0;
    TAlarm FAlarm; // FAlarmTime, FAlarmEnabled, FAlarmAction, FAlarmCount
    bool FChangingColors = false;

    TColor FKeyColor;
    ClockVariableProviders FProviders;

    // The label drawn over the key colour; redrawn with the window's shape
    // only where caption, font, colour or size changed.
    LabelRenderer FRenderer;
    bool FImageValid = false;
    // Where the image goes: the window's way to the screen.
    const std::unique_ptr<DesktopSurface> FSurface;
    int FFontSize = 72;

    // Where the program placed the window or the user moved it: the
    // position saved. While the window manager takes a window in, the
    // window system reports passing positions (the corner of a frame not
    // yet placed), which must never be saved.
    QPoint FPlacement;
    std::optional<MonitorHome> FHome;
    DragGesture FGesture;
};

} // namespace lumivane
