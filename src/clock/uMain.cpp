#include "clock/uMain.h"

#include "clock/ClockWindowAccessible.h"
#include "clock/DesktopPixels.h"
#include "clock/QtText.h"
#include "clock/SystemColors.h"
#include "clock/WindowAlarmEffects.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/ShiftColor.h"
#include "common/ProgramIdentity.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>
#include <cmath>

namespace lumivane {

namespace {

// The largest size the options dialog offers; a larger size in the settings
// is kept as written but drawn at this one.
constexpr int kMaxFontSize = 999;
// X11 window sizes are 16-bit and Qt keeps them below this; asking for more
// every tick would only resize the window again and again.
constexpr int kMaxWindowExtent = 32767;

int DrawnFontSize(int size) {
    return std::clamp(size, 1, kMaxFontSize);
}

} // namespace

TformMain::TformMain(char letter, const TFormatSettings& formatSettings, const ColorStrip& colors,
                     TVariableSources sources, const DesktopSurfaceFactory& surfaces)
    // An ordinary window, not a tool window: window managers hide tool
    // windows while another program is active (KWin) or make them follow
    // the program's other windows. The states that keep it above others and
    // off the taskbar are asked for before each show; it never takes the
    // keyboard focus, so a click on the text leaves the keys where they go.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      FLetter(letter), FFormatSettings(formatSettings), FColors(colors),
      FLabelFont(QStringLiteral("Tahoma")), FKeyColor(kInitialKeyColor),
      FProviders(std::move(sources)), FSurface(surfaces(*this)),
      FGesture(
          *FSurface, [this] { return pos(); },
          [this](const QPoint& target) {
              move(target);
              SetPlacementByUser(target);
          },
          [this](const QPoint& position) { emit popupMenuRequested(position); }) {
    // First: a screen reader that already listens asks Qt for the window's
    // accessible interface as soon as its title is set, and Qt keeps the
    // first one it made.
    MakeClockWindowAccessible(*this);
    setObjectName(QStringLiteral("form") + QLatin1Char(FLetter));
    FLabelFont.setPointSize(72);
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    FSurface->OnScaleChanged([this] {
        FRenderer.Invalidate();
        FImageValid = false;
        if (isVisible())
            Present();
    });
}

TformMain::~TformMain() = default;

void TformMain::FormCreate(const ClockWindowSettings& stored, const LocalDateTime& now) {
    FChangingColors = stored.ChangingColors;
    SetLabelColor(stored.Color);
    const DesktopPixels pixels(FSurface->PlacedInQtCoordinates());
    FPlacement = pixels.ToQt(QPoint(stored.Left, stored.Top));
    move(FPlacement);
    FHome = pixels.ToQt(stored.Home, FPlacement);
    SetFontSize(stored.Size);
    FLabelFont.setFamily(ToQString(stored.Name));
    FFormat = stored.Format;
    SetTimeZone(stored.TimeZoneName);
    FTimeZoneName = stored.TimeZoneName; // kept and written back, known or not

    FTextColor = FLabelColor;
    const LocalDateTime shown = ZoneReading(now);
    FAlarm.FAlarmTime = EncodeDateTime(shown);
    FAlarm.FAlarmEnabled = false;

    if (!IsBlankFormat(FFormat)) {
        SetKeyColorFromText();
        SetLabelCaption(ExpandFormat(FFormat, shown));
    }
    ResizeToText();
    FGrowOnly.Reset();
    FColorIndex = 0;
}

ClockWindowSettings TformMain::SettingsToSave() const {
    ClockWindowSettings current;
    current.ChangingColors = FChangingColors;
    current.Color = FTextColor;
    const DesktopPixels pixels(FSurface->PlacedInQtCoordinates());
    const QPoint place = pixels.FromQt(FPlacement);
    current.Left = place.x();
    current.Top = place.y();
    current.Home = pixels.FromQt(FHome, FPlacement);
    current.Size = FFontSize;
    current.Name = ToUtf8(FLabelFont.family());
    current.Format = FFormat;
    current.TimeZoneName = FTimeZoneName;
    return current;
}

void TformMain::ShowClockWindow() {
    FSurface->PrepareShow();
    Present();
    show();
}

void TformMain::RefreshClock(const LocalDateTime& now) {
    FGesture.Tick();
    SetLabelCaption(ExpandFormat(FFormat, ZoneReading(now)));
    if (FChangingColors) {
        FColorIndex = ColorStrip::NextColumn(FColorIndex);
        SetLabelColor(FColors.CycleColor(FColorIndex));
        SetKeyColorFromText();
    }
    Present();
}

void TformMain::CheckAlarm(const LocalDateTime& now) {
    WindowAlarmEffects effects(*this);
    lumivane::CheckAlarm(FAlarm, ZoneReading(now), FFormatSettings, effects);
}

LocalDateTime TformMain::ZoneReading(const LocalDateTime& now) const {
    // The tick reads the clock in the system's zone: nothing to turn.
    return FTimeZone.IsSystem() ? now : FTimeZone.ReadingOf(now);
}

void TformMain::SetTimeZone(const std::string& name) {
    if (const auto zone = TimeZone::Named(name)) {
        FTimeZone = *zone;
        FTimeZoneName = name;
    }
}

void TformMain::SetAlarm(bool armed, TDateTime time, int action) {
    WindowAlarmEffects effects(*this);
    ApplyAlarmDialog(FAlarm, armed, time, action, effects);
}

std::string TformMain::ExpandFormat(const std::string& format, const LocalDateTime& now) {
    if (IsBlankFormat(format))
        return format;
    std::string text = lumivane::ExpandFormat(format, now, FFormatSettings, FProviders, FTimeZone);
    ApplyWindowSize(
        WantedWindowSize(text, [this](const std::string& t) { return MeasureOneLine(t); }));
    return text;
}

void TformMain::ApplyOptions(const ClockWindowOptions& options) {
    FFormat = options.Format;
    SetTimeZone(options.TimeZoneName);
    FTextColor = options.TextColor;
    if (!options.FontName.empty())
        FLabelFont.setFamily(ToQString(options.FontName));
    SetLabelColor(options.TextColor);
    SetFontSize(options.FontSize);
    FRenderer.Invalidate();
    FImageValid = false;
    SetKeyColorFromText();
    ResizeToText();
    Present();
    emit settingsChanged();
}

void TformMain::SetChangingColors(bool on) {
    if (on == FChangingColors)
        return;
    FChangingColors = on;
    emit settingsChanged();
}

void TformMain::SetAlarmColor(bool red) {
    SetLabelColor(red ? clRed : FTextColor);
    SetKeyColorFromText();
    // An alarm's flash step comes after the tick has drawn the text.
    Present();
}

void TformMain::SetFontSize(int size) {
    FFontSize = size;
    FLabelFont.setPointSize(DrawnFontSize(size));
}

void TformMain::ResizeToText() {
    const TextExtent size = CreationWindowSize(
        FLabelCaption, [this](const std::string& t) { return MeasureOneLine(t); });
    SetWindowSize(std::min(size.width, kMaxWindowExtent), std::min(size.height, kMaxWindowExtent));
}

void TformMain::RestoreTopmost() {
    if (isVisible())
        FSurface->Raise();
}

void TformMain::PlaceAt(const QPoint& position) {
    move(position);
    SetPlacement(position);
}

void TformMain::FinishUserMove() {
    if (!FGesture.UserMoving() || !isVisible())
        return;
    const std::optional<QPoint> desktop = FSurface->PlaceNow();
    if (!desktop)
        return;
    const QPoint place = DesktopPixels(FSurface->PlacedInQtCoordinates()).ToQt(*desktop);
    if (place == pos())
        return;
    // Qt's idea of the window's place, which its new home is taken from.
    move(place);
    SetPlacementByUser(place);
}

void TformMain::ApplyWindowSize(const TextExtent& wanted) {
    const GrowOnlySize::Change change = FGrowOnly.Apply(wanted);
    const int width =
        change.setWidth ? std::min(change.size.width, kMaxWindowExtent) : this->width();
    const int height =
        change.setHeight ? std::min(change.size.height, kMaxWindowExtent) : this->height();
    if (width != this->width() || height != this->height())
        SetWindowSize(width, height);
}

void TformMain::SetWindowSize(int width, int height) {
    // A size of its own that the user cannot change: tiling window managers
    // (sway, i3) float such a window at its place instead of tiling it, as
    // they float tool windows.
    setFixedSize(width, height);
}

TextExtent TformMain::MeasureOneLine(const std::string& text) const {
    // Metrics are costly to make and the text is measured every tick.
    if (!FLabelMetrics || FMetricsFont != FLabelFont) {
        FLabelMetrics.emplace(FLabelFont);
        FMetricsFont = FLabelFont;
    }
    return {FLabelMetrics->horizontalAdvance(ToQString(text)), FLabelMetrics->height()};
}

void TformMain::SetLabelCaption(const std::string& caption) {
    if (caption == FLabelCaption)
        return;
    FLabelCaption = caption;
    FImageValid = false;
    emit captionChanged();
}

void TformMain::SetLabelColor(TColor color) {
    if (color == FLabelColor)
        return;
    FLabelColor = color;
    FImageValid = false;
    FRenderer.Invalidate();
}

void TformMain::SetKeyColorFromText() {
    const TColor key = KeyColorFor(FLabelColor, SystemColorRgb);
    if (key == FKeyColor)
        return;
    FKeyColor = key;
    FImageValid = false;
    FRenderer.Invalidate();
}

QRect TformMain::VisibleArea() const {
    const QScreen* screen = this->screen();
    if (!screen)
        return rect();
    // The screens' extent, in window coordinates.
    return rect() & screen->virtualGeometry().translated(-geometry().topLeft());
}

void TformMain::Present() {
    const QRect visible = VisibleArea();
    if (FImageValid && FRenderer.RenderedFor(visible))
        return;
    // On a scaled output the image has more pixels than the window.
    const int dpi = static_cast<int>(std::lround(logicalDpiY() * FSurface->Scale()));
    // Where the surface blends, the key is transparent: the text's edges
    // blend with whatever lies beneath the window.
    const QColor key = FSurface->Translucent() ? QColor(Qt::transparent) : ToQColor(FKeyColor);
    const std::vector<QRect> changed = FRenderer.Render(
        visible, FSurface->Scale(), dpi, FLabelCaption, FLabelFont, ToQColor(FLabelColor), key);
    FImageValid = true;
    const LabelFrame& frame = FRenderer.LastFrame();
    FSurface->Draw(FRenderer, FRenderer.WindowPart(), changed,
                   ShapeChange{frame.shapeReplaced, frame.shape, frame.patches});
}

QPaintEngine* TformMain::paintEngine() const {
    return FSurface->QtPaints() ? QWidget::paintEngine() : nullptr;
}

void TformMain::paintEvent(QPaintEvent* event) {
    Present();
    FSurface->Repaint(FRenderer, event->region());
}

void TformMain::resizeEvent(QResizeEvent* event) {
    // The visible part may have grown; the next drawing finds out.
    FImageValid = false;
    FSurface->Resized();
    QWidget::resizeEvent(event);
}

void TformMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    FSurface->Place(pos());
    if (FGesture.UserMoving() && isVisible())
        SetPlacementByUser(pos());
    // Text that comes onto a screen is drawn and shaped now: without a
    // shape there, no paint event would ask for it.
    if (isVisible() && !FRenderer.RenderedFor(VisibleArea()))
        Present();
}

void TformMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FSurface->Place(pos());
    Present();
    FSurface->Shown(FRenderer, FRenderer.WindowPart());
    FormShow();
}

void TformMain::hideEvent(QHideEvent* event) {
    FGesture.Hidden();
    FSurface->Hidden();
    QWidget::hideEvent(event);
}

void TformMain::SetPlacement(const QPoint& placement) {
    if (placement == FPlacement)
        return;
    FPlacement = placement;
    emit settingsChanged();
}

void TformMain::SetPlacementByUser(const QPoint& placement) {
    SetPlacement(placement);
    emit movedByUser();
}

void TformMain::SetHome(const std::optional<MonitorHome>& home) {
    if (home == FHome)
        return;
    FHome = home;
    emit settingsChanged();
}

bool TformMain::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (FSurface->LostPixels(eventType, message)) {
        Present();
        FSurface->Draw(FRenderer, FRenderer.WindowPart(), {FRenderer.Visible()},
                       ShapeChange{false, {}, {}});
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TformMain::FormShow() {
    FSurface->Raise();
}

void TformMain::closeEvent(QCloseEvent* event) {
    // Only the controller ends the program; a clock window just hides.
    event->ignore();
    hide();
}

void TformMain::mousePressEvent(QMouseEvent* event) {
    labelTextMouseDown(event);
}

void TformMain::labelTextMouseDown(QMouseEvent* event) {
    FGesture.Press(*event);
}

void TformMain::mouseMoveEvent(QMouseEvent* event) {
    FGesture.Move(*event);
}

void TformMain::mouseReleaseEvent(QMouseEvent* event) {
    FGesture.Release(*event);
}

} // namespace lumivane
