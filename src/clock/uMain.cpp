#include "clock/uMain.h"

#include "clock/ClockWindowAccessible.h"
#include "clock/DesktopPixels.h"
#include "clock/QtText.h"
#include "clock/SystemColors.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/ShiftColor.h"
#include "platform/Compositing.h"
#include "platform/DesktopSurface.h"
#include "platform/x11/PointerButtons.h"
#include "platform/x11/WindowManagerHints.h"
#include "platform/x11/WindowPixels.h"
#include "platform/x11/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cmath>

namespace lumivane {

namespace {

constexpr const char* kCaption = "Kestrova - Lumivane";
// The largest size the options dialog offers; a larger size in the settings
// is kept as written but drawn at this one.
constexpr int kMaxFontSize = 999;
// X11 window sizes are 16-bit and Qt keeps them below this; asking for more
// every tick would only resize the window again and again.
constexpr int kMaxWindowExtent = 32767;

// The area of whole pixels that covers `area` scaled by `scale`.
QRect CoveringArea(const QRect& area, double scale) {
    if (scale == 1.0)
        return area;
    const int left = static_cast<int>(std::floor(area.left() * scale));
    const int top = static_cast<int>(std::floor(area.top() * scale));
    const int right = static_cast<int>(std::ceil((area.right() + 1) * scale));
    const int bottom = static_cast<int>(std::ceil((area.bottom() + 1) * scale));
    return QRect(left, top, right - left, bottom - top);
}

int DrawnFontSize(int size) {
    return std::clamp(size, 1, kMaxFontSize);
}

// What the alarm of a window does to it and to the desktop.
class WindowAlarmEffects final : public IAlarmEffects {
public:
    explicit WindowAlarmEffects(TformMain& window) : FWindow(window) {}

    // On X11 the X server's bell.
    void Beep() override { QApplication::beep(); }
    void SetAlarmColor(bool red) override { FWindow.SetAlarmColor(red); }
    void ShowInformation(const std::string& text) override {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen"), ToQString(text),
                        QMessageBox::Ok);
        // Above the clock windows, which stay on top.
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
    }
    void CloseWindow() override { FWindow.close(); }

private:
    TformMain& FWindow;
};

} // namespace

TformMain::TformMain(char letter, const TFormatSettings& formatSettings, const ColorStrip& colors,
                     TVariableSources sources, std::optional<bool> translucent)
    // An ordinary window, not a tool window: window managers hide tool
    // windows while another program is active (KWin) or make them follow
    // the program's other windows. The states that keep it above others and
    // off the taskbar are asked for before each show; it never takes the
    // keyboard focus, so a click on the text leaves the keys where they go.
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus),
      FLetter(letter), FFormatSettings(formatSettings), FColors(colors),
      FLabelFont(QStringLiteral("Tahoma")), FKeyColor(kInitialKeyColor),
      FProviders(std::move(sources)),
      FTranslucent(translucent ? *translucent : CompositorRunning()) {
    // First: a screen reader that already listens asks Qt for the window's
    // accessible interface as soon as its title is set, and Qt keeps the
    // first one it made.
    MakeClockWindowAccessible(*this);
    setObjectName(QStringLiteral("form") + QLatin1Char(FLetter));
    FLabelFont.setPointSize(72);
    setWindowTitle(QString::fromUtf8(kCaption));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Asked for before the native window exists, which then gets a visual
    // with an alpha channel.
    if (FTranslucent)
        setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The window keeps its own image of what lies on the screens; on X11 it
    // puts that straight on the window instead of through a backing store
    // of the whole window, which for large fonts and long texts would be
    // hundreds of megabytes.
    FWindowPixels = WindowPixels::For(*this);
    if (FWindowPixels)
        setAttribute(Qt::WA_PaintOnScreen);
}

TformMain::~TformMain() = default;

void TformMain::UseSurface(std::unique_ptr<DesktopSurface> surface) {
    FSurface = std::move(surface);
    if (!FSurface)
        return;
    // Qt's window is never shown; Qt neither paints nor keeps its pixels.
    FWindowPixels.reset();
    setAttribute(Qt::WA_PaintOnScreen);
    setAttribute(Qt::WA_DontShowOnScreen);
    FSurface->OnScaleChanged([this] {
        FRenderer.Invalidate();
        FImageValid = false;
        if (isVisible())
            Present();
    });
}

void TformMain::FormCreate(const ClockWindowSettings& stored, const LocalDateTime& now) {
    FChangingColors = stored.ChangingColors;
    SetLabelColor(stored.Color);
    const DesktopPixels pixels(!FSurface);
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
    const DesktopPixels pixels(!FSurface);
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
    // Window managers forget the window's states when it is unmapped.
    if (!FSurface) {
        AddStayOnTopStates(*this);
        ShowOnEveryWorkspace(*this);
        KeepThroughShowingDesktop(*this);
        DeclineKeyboardFocus(*this);
    }
    RenderIfNeeded();
    show();
}

void TformMain::RefreshClock(const LocalDateTime& now) {
    FollowUserMove();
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
    // A surface of its own gets no paint events: it is shown the change now.
    if (FSurface)
        Present();
    else
        update();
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
    if (isVisible() && !FSurface)
        RaiseWithoutActivating(*this);
}

void TformMain::PlaceAt(const QPoint& position) {
    move(position);
    SetPlacement(position);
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
    const std::vector<QRect> changed = RenderIfNeeded();
    if (FSurface) {
        if (isVisible() && !changed.empty())
            ShowOnSurface(changed);
        return;
    }
    for (const QRect& area : changed)
        ShowPixels(area);
}

double TformMain::ImageScale() const {
    // Qt scales X11 windows by the screen's device pixel ratio (Xft.dpi,
    // QT_SCALE_FACTOR): the text is drawn at the screen's pixels too.
    return FSurface ? FSurface->Scale() : devicePixelRatioF();
}

QRect TformMain::WindowArea(const QRect& imageArea) const {
    return CoveringArea(imageArea, 1.0 / ImageScale());
}
QRect TformMain::ScaledArea(const QRect& area) const {
    return CoveringArea(area, ImageScale());
}

void TformMain::ShowOnSurface(const std::vector<QRect>& changed) {
    QRegion region;
    for (const QRect& area : changed)
        region += area.translated(-FRenderer.Visible().topLeft());
    FSurface->Show(FRenderer.Image(), VisibleArea(), region);
}

void TformMain::ShowPixels(const QRect& area) {
    if (!FWindowPixels) {
        update(WindowArea(area));
        return;
    }
    if (!isVisible())
        return;
    // Only pixels in the shape show: key colour around the glyphs is not
    // sent. Clear pixels are: compositors that draw X11 windows without
    // their shape (XWayland under sway) would go on showing a glyph that is
    // gone from the shape.
    const std::vector<QRect> parts =
        FTranslucent ? std::vector<QRect>{area} : FRenderer.InkIn(area);
    for (const QRect& part : parts)
        if (!FWindowPixels->Put(FRenderer.Image(), FRenderer.Visible().topLeft(), part)) {
            // The window's depth takes no such pixels: Qt paints it.
            FWindowPixels.reset();
            setAttribute(Qt::WA_PaintOnScreen, false);
            update();
            return;
        }
}

std::vector<QRect> TformMain::RenderIfNeeded() {
    const QRect visible = ScaledArea(VisibleArea());
    if (FImageValid && FRenderer.Visible() == visible)
        return {};
    // On a scaled output the image has more pixels than the window.
    const int dpi = static_cast<int>(std::lround(logicalDpiY() * ImageScale()));
    // With a compositor the key is transparent: the text's edges blend with
    // whatever lies beneath the window.
    const QColor key = FTranslucent ? QColor(Qt::transparent) : ToQColor(FKeyColor);
    std::vector<QRect> changed =
        FRenderer.Render(visible, dpi, FLabelCaption, FLabelFont, ToQColor(FLabelColor), key);
    const LabelFrame& frame = FRenderer.LastFrame();
    if (FSurface) {
        if (frame.shapeReplaced)
            FSurface->SetShape(frame.shape);
        for (const ShapePatch& patch : frame.patches)
            FSurface->UpdateShape(patch.area, patch.rects);
        FImageValid = true;
        return changed;
    }
    if (FTranslucent && FWindowPixels && isVisible()) {
        // The X server draws nothing outside a window's shape, and
        // compositors that draw X11 windows without their shape (XWayland
        // under sway) go on showing what the window held there. So the
        // pixels go while the shape holds both the glyphs that went and
        // those that came, and the shape shrinks to the new glyphs after.
        std::vector<ShapeRect> grown = frame.shape;
        for (const ShapePatch& patch : frame.patches)
            grown.insert(grown.end(), patch.rects.begin(), patch.rects.end());
        AddToWindowShape(*this, grown);
        for (const QRect& area : changed)
            ShowPixels(area);
        changed.clear();
    }
    if (frame.shapeReplaced)
        SetWindowShape(*this, frame.shape);
    for (const ShapePatch& patch : frame.patches)
        UpdateWindowShape(*this, patch.area, patch.rects);
    FImageValid = true;
    return changed;
}

QPaintEngine* TformMain::paintEngine() const {
    return FWindowPixels || FSurface ? nullptr : QWidget::paintEngine();
}

void TformMain::paintEvent(QPaintEvent* event) {
    if (FSurface)
        return;
    RenderIfNeeded();
    const QRect area = ScaledArea(event->rect()) & FRenderer.Visible();
    if (area.isEmpty())
        return;
    if (FWindowPixels) {
        for (const QRect& part : event->region())
            ShowPixels(ScaledArea(part) & FRenderer.Visible());
        if (FWindowPixels)
            FWindowPixels->Exposed();
        return;
    }
    QPainter painter(this);
    // The image's own pixels, transparent ones too, not blended with what
    // the window showed before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.setClipRegion(event->region());
    QImage image = FRenderer.Image();
    image.setDevicePixelRatio(ImageScale());
    painter.drawImage(QPointF(FRenderer.Visible().topLeft()) / ImageScale(), image);
}

void TformMain::resizeEvent(QResizeEvent* event) {
    // The visible part may have grown; the next drawing finds out.
    FImageValid = false;
    KeepPixelsOnServer();
    QWidget::resizeEvent(event);
}

void TformMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (FSurface)
        FSurface->Place(pos());
    if (FUserMoving && isVisible())
        SetPlacementByUser(pos());
    // Text that comes onto a screen is drawn and shaped now: without a
    // shape there, no paint event would ask for it.
    if (isVisible() && ScaledArea(VisibleArea()) != FRenderer.Visible())
        Present();
}

void TformMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    KeepPixelsOnServer();
    if (FSurface) {
        FSurface->Place(pos());
        RenderIfNeeded();
        ShowOnSurface({FRenderer.Visible()});
    }
    FormShow();
}

void TformMain::hideEvent(QHideEvent* event) {
    // Shown again, the window is taken in by the window manager anew.
    FUserMoving = false;
    if (FSurface)
        FSurface->Hide();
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

void TformMain::FollowUserMove() {
    if (!FUserMoving)
        return;
    if (PointerButtonHeld()) {
        FTicksSinceButtonsUp = 0;
        return;
    }
    // The window manager's last report of the move can come just after the
    // release: the move is over one whole tick later.
    if (++FTicksSinceButtonsUp >= 2)
        FUserMoving = false;
}

void TformMain::KeepPixelsOnServer() {
    const QScreen* screen = this->screen();
    if (!FWindowPixels || !screen || !testAttribute(Qt::WA_WState_Created))
        return;
    const QSize screens = screen->virtualGeometry().size();
    FWindowPixels->KeepPixels(qint64(width()) * height() <=
                              qint64(screens.width()) * screens.height());
}

bool TformMain::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (FWindowPixels && eventType == "xcb_generic_event_t" &&
        FWindowPixels->NeedsAllAfter(message)) {
        RenderIfNeeded();
        ShowPixels(FRenderer.Visible());
    }
    return QWidget::nativeEvent(eventType, message, result);
}

void TformMain::FormShow() {
    // A surface of its own stands above the windows by its nature.
    if (!FSurface)
        RaiseWithoutActivating(*this);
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
    const QPoint position = event->globalPosition().toPoint();
    // With the menu, a right press waits: released in place it opens the
    // menu, moved it drags like any other button.
    if (FCarriesMenu && event->button() == Qt::RightButton) {
        FMenuPressPending = true;
        FMenuPressPosition = position;
        return;
    }
    StartDrag(position);
}

void TformMain::StartDrag(const QPoint& globalPressPosition) {
    // Any button moves the window, as dragging a title bar would. The
    // window manager moves it then; no release reaches the window.
    if (!FSurface && windowHandle() && windowHandle()->startSystemMove()) {
        FUserMoving = true;
        FTicksSinceButtonsUp = 0;
        return;
    }
    FDragging = true;
    FDragOffset = globalPressPosition - pos();
}

void TformMain::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->globalPosition().toPoint();
    if (FMenuPressPending &&
        (position - FMenuPressPosition).manhattanLength() >= QApplication::startDragDistance()) {
        FMenuPressPending = false;
        StartDrag(FMenuPressPosition);
    }
    if (!FDragging)
        return;
    const QPoint target = position - FDragOffset;
    move(target);
    SetPlacementByUser(target);
}

void TformMain::mouseReleaseEvent(QMouseEvent* event) {
    if (FMenuPressPending && event->button() == Qt::RightButton) {
        FMenuPressPending = false;
        emit popupMenuRequested(event->globalPosition().toPoint());
    }
    if (event->buttons() == Qt::NoButton)
        FDragging = false;
}

} // namespace lumivane
