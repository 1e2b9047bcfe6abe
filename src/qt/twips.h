// Twips (1440 to the inch) to pixels and back, with the logical DPI of the screen a widget is
// on, so that sizes given in twips look the same on every screen.
#pragma once

#include <cstdint>

class QWidget;

namespace ovrin::qt {

inline constexpr int kTwipsPerInch = 1440;

int TwipsToPixelsX(const QWidget& widget, std::int32_t twips);
int TwipsToPixelsY(const QWidget& widget, std::int32_t twips);
std::int32_t PixelsToTwipsX(const QWidget& widget, int pixels);
std::int32_t PixelsToTwipsY(const QWidget& widget, int pixels);

// The window geometry operations every view shares, in twips.
std::int32_t WindowLeft(const QWidget& window);
std::int32_t WindowTop(const QWidget& window);
std::int32_t WindowWidth(const QWidget& window);
std::int32_t WindowHeight(const QWidget& window);
void MoveWindow(QWidget& window, std::int32_t left, std::int32_t top);
std::int32_t ScreenWidth(const QWidget& window);
std::int32_t ScreenHeight(const QWidget& window);

}  // namespace ovrin::qt
