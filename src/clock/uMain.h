#pragma once

#include "clock/LabelRenderer.h"
#include "clock/core/AlarmRule.h"
#include "clock/core/ClockSizing.h"
#include "clock/core/ClockVariableProviders.h"
#include "clock/core/ClockWindowSettings.h"
#include "common/Color.h"
#include "common/DateTime.h"
#include "common/TimeZone.h"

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
class DesktopSurface;
class WindowPixels;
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
// only its text. Its background is painted in a key colour, and the window
// takes the shape of the pixels that are not the key colour, so everything
// between the letters shows and clicks through to the windows beneath.
//
// The window knows nothing of who created it: it gets the shared date
// settings, colour strip and variable sources when it is created, and its
// settings as plain values.
class TformMain : public QWidget {
    Q_OBJECT
public:
    // `letter` is 'A' to 'E'; the window names itself "form" + letter.
    // `formatSettings` and `colors` must outlive the window. `translucent`:
    // whether the window has an alpha channel; by default where a compositor
    // runs.
    TformMain(char letter, const TFormatSettings& formatSettings, const ColorStrip& colors,
              TVariableSources sources, std::optional<bool> translucent = std::nullopt);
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
    // The monitor the window was put on and its place there: it returns
    // there when that monitor comes back.
    const std::optional<MonitorHome>& Home() const { return FHome; }
    void SetHome(const std::optional<MonitorHome>& home);

    // The window is shown through a surface of its own instead of a window
    // of Qt's (before it is first shown): its letters blend with whatever
    // lies beneath.
    void UseSurface(std::unique_ptr<DesktopSurface> surface);
    // The surface the window draws on where it is not a window of Qt's.
    DesktopSurface* Surface() const { return FSurface.get(); }

    // Whether a right-click on the text opens the program's menu; a
    // right-drag moves the window either way.
    void SetCarriesMenu(bool on) { FCarriesMenu = on; }
    bool CarriesMenu() const { return FCarriesMenu; }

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
    // Null while the window puts its own pixels on the X11 window.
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
    // Ends following the window manager's move once the buttons are up.
    void FollowUserMove();
    void StartDrag(const QPoint& globalPressPosition);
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
    // Draws what changed and shapes the window to it; returns the areas.
    std::vector<QRect> RenderIfNeeded();
    // Draws what changed and has it shown.
    void Present();
    // The part to draw in the image's pixels: the visible area times the
    // surface's scale.
    QRect ScaledArea(const QRect& area) const;
    // The image's pixels to a window pixel: the surface's or the screen's
    // scale.
    double ImageScale() const;
    // The window's area that covers an area of the image's pixels.
    QRect WindowArea(const QRect& imageArea) const;
    // Hands the surface the image with the areas that changed (in the
    // image's pixels, as the renderer gives them).
    void ShowOnSurface(const std::vector<QRect>& changed);
    void ShowPixels(const QRect& area);
    // Whether the X server keeps the window's pixels for it (only for a
    // window no larger than the screens, as that costs the server memory).
    void KeepPixelsOnServer();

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
    // A compositor runs: the window has an alpha channel instead of a key
    // colour, so the text's edges blend with what lies beneath.
    const bool FTranslucent;
    // Puts the image on the X11 window; null where Qt paints it instead.
    std::unique_ptr<WindowPixels> FWindowPixels;
    // Shows the image instead of Qt's window; null where Qt's window shows.
    std::unique_ptr<DesktopSurface> FSurface;
    int FFontSize = 72;

    // Dragging by hand when the window manager cannot move the window.
    bool FDragging = false;
    QPoint FDragOffset;
    // Where the program placed the window or the user moved it: the
    // position saved. While the window manager takes a window in, the
    // window system reports passing positions (the corner of a frame not
    // yet placed), which must never be saved.
    QPoint FPlacement;
    std::optional<MonitorHome> FHome;
    // The window manager moves the window for the user (a press here
    // started it); its reports of the window's position are the user's.
    bool FUserMoving = false;
    // Ticks seen since the buttons came up during such a move.
    int FTicksSinceButtonsUp = 0;
    // A right press that becomes the menu when released where it began.
    bool FCarriesMenu = false;
    bool FMenuPressPending = false;
    QPoint FMenuPressPosition;
};

} // namespace lumivane
