#include "clock/uMain.h"

#include "clock/QtText.h"
#include "clock/SystemColors.h"
#include "clock/core/ColorStrip.h"
#include "clock/core/ExpandFormat.h"
#include "clock/core/ShapeRuns.h"
#include "clock/core/ShiftColor.h"
#include "platform/Compositing.h"
#include "platform/x11/PointerButtons.h"
#include "platform/x11/WindowManagerHints.h"
#include "platform/x11/WindowShape.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QMessageBox>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>
#include <algorithm>

namespace lumivane {

namespace {

constexpr const char* kCaption = "Kestrova - Lumivane";
// Larger fonts would need images of hundreds of megabytes.
constexpr int kMaxFontSize = 400;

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
                     TVariableSources sources)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FLetter(letter), FFormatSettings(formatSettings), FColors(colors),
      FLabelFont(QStringLiteral("Tahoma")), FKeyColor(kInitialKeyColor),
      FProviders(std::move(sources)), FTranslucent(CompositorRunning()) {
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
}

TformMain::~TformMain() = default;

void TformMain::FormCreate(const ClockWindowSettings& stored, const LocalDateTime& now) {
    FChangingColors = stored.ChangingColors;
    SetLabelColor(stored.Color);
    move(stored.Left, stored.Top);
    FPlacement = QPoint(stored.Left, stored.Top);
    FLabelFont.setPointSize(std::clamp(stored.Size, 1, kMaxFontSize));
    FLabelFont.setFamily(ToQString(stored.Name));
    FFormat = stored.Format;

    FTextColor = FLabelColor;
    FAlarm.FAlarmTime = EncodeDateTime(now);
    FAlarm.FAlarmEnabled = false;

    if (!IsBlankFormat(FFormat)) {
        SetKeyColorFromText();
        SetLabelCaption(ExpandFormat(FFormat, now));
    }
    ResizeToText();
    FGrowOnly.Reset();
    FColorIndex = 0;
}

ClockWindowSettings TformMain::SettingsToSave() const {
    ClockWindowSettings current;
    current.ChangingColors = FChangingColors;
    current.Color = FTextColor;
    current.Left = FPlacement.x();
    current.Top = FPlacement.y();
    current.Size = FLabelFont.pointSize();
    current.Name = ToUtf8(FLabelFont.family());
    current.Format = FFormat;
    return current;
}

void TformMain::ShowClockWindow() {
    // Window managers forget the window's states when it is unmapped.
    AddStayOnTopStates(*this);
    RenderIfNeeded();
    show();
}

void TformMain::RefreshClock(const LocalDateTime& now) {
    FollowUserMove();
    SetLabelCaption(ExpandFormat(FFormat, now));
    if (FChangingColors) {
        FColorIndex = ColorStrip::NextColumn(FColorIndex);
        SetLabelColor(FColors.CycleColor(FColorIndex));
        SetKeyColorFromText();
    }
    Present();
}

void TformMain::CheckAlarm(const LocalDateTime& now) {
    WindowAlarmEffects effects(*this);
    lumivane::CheckAlarm(FAlarm, now, FFormatSettings, effects);
}

void TformMain::SetAlarm(bool armed, TDateTime time, int action) {
    WindowAlarmEffects effects(*this);
    ApplyAlarmDialog(FAlarm, armed, time, action, effects);
}

std::string TformMain::ExpandFormat(const std::string& format, const LocalDateTime& now) {
    if (IsBlankFormat(format))
        return format;
    std::string text = lumivane::ExpandFormat(format, now, FFormatSettings, FProviders);
    ApplyWindowSize(
        WantedWindowSize(text, [this](const std::string& t) { return MeasureOneLine(t); }));
    return text;
}

void TformMain::ApplyOptions(const ClockWindowOptions& options) {
    FFormat = options.Format;
    FTextColor = options.TextColor;
    if (!options.FontName.empty())
        FLabelFont.setFamily(ToQString(options.FontName));
    SetLabelColor(options.TextColor);
    FLabelFont.setPointSize(std::clamp(options.FontSize, 1, kMaxFontSize));
    FRenderer.Invalidate();
    FImageValid = false;
    SetKeyColorFromText();
    ResizeToText();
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

void TformMain::ResizeToText() {
    const TextExtent size = CreationWindowSize(
        FLabelCaption, [this](const std::string& t) { return MeasureOneLine(t); });
    resize(size.width, size.height);
}

void TformMain::RestoreTopmost() {
    if (isVisible())
        RaiseWithoutActivating(*this);
}

void TformMain::PlaceAt(const QPoint& position) {
    move(position);
    SetPlacement(position);
}

void TformMain::ApplyWindowSize(const TextExtent& wanted) {
    const GrowOnlySize::Change change = FGrowOnly.Apply(wanted);
    const int width = change.setWidth ? change.size.width : this->width();
    const int height = change.setHeight ? change.size.height : this->height();
    if (width != this->width() || height != this->height())
        resize(width, height);
}

TextExtent TformMain::MeasureOneLine(const std::string& text) const {
    const QFontMetrics metrics(FLabelFont);
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void TformMain::SetLabelCaption(const std::string& caption) {
    if (caption == FLabelCaption)
        return;
    FLabelCaption = caption;
    FImageValid = false;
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

void TformMain::Present() {
    for (const QRect& area : RenderIfNeeded())
        update(area);
}

std::vector<QRect> TformMain::RenderIfNeeded() {
    if (FImageValid && FRenderer.Image().size() == size())
        return {};
    const QColor key = FTranslucent ? QColor(Qt::transparent) : ToQColor(FKeyColor);
    const std::vector<QRect> changed = FRenderer.Render(size(), logicalDpiY(), FLabelCaption,
                                                        FLabelFont, ToQColor(FLabelColor), key);
    const QImage& image = FRenderer.Image();
    // Image pixels are 0xAARRGGBB, while a TColor keeps red in its low byte.
    // With an alpha channel the shape keeps every pixel that is not fully
    // transparent, the soft edges of the glyphs too.
    const QRgb keyRgb = FTranslucent ? 0 : key.rgb();
    const std::uint32_t compared = FTranslucent ? kAlphaBits : kColorBits;
    const int pixelsPerLine = static_cast<int>(image.bytesPerLine() / 4);
    for (const QRect& area : changed) {
        const auto* pixels =
            reinterpret_cast<const std::uint32_t*>(image.constScanLine(area.top())) + area.left();
        std::vector<ShapeRect> runs =
            OpaqueRuns(pixels, area.width(), area.height(), pixelsPerLine, keyRgb, compared);
        for (ShapeRect& run : runs) {
            run.x += area.left();
            run.y += area.top();
        }
        if (FRenderer.LastRenderWasFull())
            SetWindowShape(*this, runs);
        else
            UpdateWindowShape(*this, {area.x(), area.y(), area.width(), area.height()}, runs);
    }
    FImageValid = true;
    return changed;
}

void TformMain::paintEvent(QPaintEvent* event) {
    RenderIfNeeded();
    QPainter painter(this);
    // The image's own pixels, transparent ones too, not blended with what
    // the window showed before.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(event->rect(), FRenderer.Image(), event->rect());
}

void TformMain::resizeEvent(QResizeEvent* event) {
    FImageValid = false;
    FRenderer.Invalidate();
    QWidget::resizeEvent(event);
}

void TformMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TformMain::hideEvent(QHideEvent* event) {
    // Shown again, the window is taken in by the window manager anew.
    FUserMoving = false;
    QWidget::hideEvent(event);
}

void TformMain::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (FUserMoving && isVisible())
        SetPlacement(pos());
}

void TformMain::SetPlacement(const QPoint& placement) {
    if (placement == FPlacement)
        return;
    FPlacement = placement;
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

void TformMain::FormShow() {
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
    if (windowHandle() && windowHandle()->startSystemMove()) {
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
    SetPlacement(target);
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
