/*
 * Converts between twips and pixels with the logical DPI of the screen a widget is on. When the
 * widget reports no screen, the primary screen is used, and 96 DPI is the last fallback. The
 * window position, size, screen size and title-bar reachability operations are all built on those
 * four conversions, so every view measures in twips.
 */
#include "qt/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace ovrin::qt {
namespace {

const QScreen* ScreenOf(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    // When the widget reports no screen, the primary screen stands in; callers still check the
    // result for null.
    return screen != nullptr ? screen : QGuiApplication::primaryScreen();
}

double DpiX(const QWidget& widget) {
    const QScreen* screen = ScreenOf(widget);
    // A missing screen or a DPI of zero or less gives 96, so the divisions in PixelsToTwipsX and
    // PixelsToTwipsY never divide by zero.
    return screen != nullptr && screen->logicalDotsPerInchX() > 0 ? screen->logicalDotsPerInchX()
                                                                  : 96.0;
}

double DpiY(const QWidget& widget) {
    const QScreen* screen = ScreenOf(widget);
    return screen != nullptr && screen->logicalDotsPerInchY() > 0 ? screen->logicalDotsPerInchY()
                                                                  : 96.0;
}

}  // namespace

int TwipsToPixelsX(const QWidget& widget, std::int32_t twips) {
    // Rounds to the nearest pixel: 1440 twips at 96 DPI gives 1440 * 96 / 1440 = 96 pixels, and at
    // 144 DPI gives 144.
    return static_cast<int>(std::lround(twips * DpiX(widget) / kTwipsPerInch));
}

int TwipsToPixelsY(const QWidget& widget, std::int32_t twips) {
    return static_cast<int>(std::lround(twips * DpiY(widget) / kTwipsPerInch));
}

std::int32_t PixelsToTwipsX(const QWidget& widget, int pixels) {
    // 100 pixels at 96 DPI gives lround(100 * 1440 / 96) = 1500 twips; because both directions
    // round, a value converted there and back can drift slightly.
    return static_cast<std::int32_t>(std::lround(pixels * kTwipsPerInch / DpiX(widget)));
}

std::int32_t PixelsToTwipsY(const QWidget& widget, int pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * kTwipsPerInch / DpiY(widget)));
}

std::int32_t WindowLeft(const QWidget& window) {
    // frameGeometry includes the window frame, so positions and sizes are those of the outer
    // window, not its client area.
    return PixelsToTwipsX(window, window.frameGeometry().x());
}

std::int32_t WindowTop(const QWidget& window) {
    return PixelsToTwipsY(window, window.frameGeometry().y());
}

std::int32_t WindowWidth(const QWidget& window) {
    return PixelsToTwipsX(window, window.frameGeometry().width());
}

std::int32_t WindowHeight(const QWidget& window) {
    return PixelsToTwipsY(window, window.frameGeometry().height());
}

void MoveWindow(QWidget& window, std::int32_t left, std::int32_t top) {
    window.move(TwipsToPixelsX(window, left), TwipsToPixelsY(window, top));
}

std::int32_t ScreenWidth(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    // Reports 0 when no screen is known at all.
    return screen != nullptr ? PixelsToTwipsX(window, screen->geometry().width()) : 0;
}

std::int32_t ScreenHeight(const QWidget& window) {
    const QScreen* screen = ScreenOf(window);
    return screen != nullptr ? PixelsToTwipsY(window, screen->geometry().height()) : 0;
}

}  // namespace ovrin::qt

namespace ovrin::qt {

bool Reachable(const QWidget& window, std::int32_t left, std::int32_t top) {
    const std::int32_t width = WindowWidth(window);
    // Each screen's available area is converted with this window's DPI and tested in turn; the
    // first match is enough, and with no screens the answer is false.
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->availableGeometry();
        if (WindowView::TitleBarOnArea(left, top, width, PixelsToTwipsX(window, area.x()),
                                       PixelsToTwipsY(window, area.y()),
                                       PixelsToTwipsX(window, area.width()),
                                       PixelsToTwipsY(window, area.height()))) {
            return true;
        }
    }
    return false;
}

}  // namespace ovrin::qt
