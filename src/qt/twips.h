// Twips (1440 to the inch) to pixels and back, with the logical DPI of the screen a widget is
// on, so that sizes given in twips look the same on every screen.
#pragma once

#include <cstdint>

#include <QWidget>

#include "shell/window_view.h"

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
// Whether the window's title bar would be on one of the screens' available areas.
bool Reachable(const QWidget& window, std::int32_t left, std::int32_t top);

// Whether a window may close now: the program's own unloading (or a window no controller
// watches) always may; a close by the user asks the controller's Form_QueryUnload.
template <typename Controller>
bool MayCloseWindow(Controller* controller, bool unloadingByProgram) {
    if (unloadingByProgram || controller == nullptr) {
        return true;
    }
    bool cancel = false;
    controller->Form_QueryUnload(cancel, kUnloadByUser);
    return !cancel;
}

// The placing part of a window view (position, size and screen size in twips), for a view
// class that is itself the widget: `class X : public QDialog, public PlacedWindow<XView>`.
template <typename View>
class PlacedWindow : public View {
public:
    std::int32_t lLeft() const final { return WindowLeft(Widget()); }
    std::int32_t lTop() const final { return WindowTop(Widget()); }
    std::int32_t lWidth() const final { return WindowWidth(Widget()); }
    std::int32_t lHeight() const final { return WindowHeight(Widget()); }
    void Move(std::int32_t lLeft, std::int32_t lTop) final { MoveWindow(Widget(), lLeft, lTop); }
    std::int32_t lScreenWidth() const final { return ScreenWidth(Widget()); }
    std::int32_t lScreenHeight() const final { return ScreenHeight(Widget()); }
    bool bReachable(std::int32_t lLeft, std::int32_t lTop) const final {
        return Reachable(Widget(), lLeft, lTop);
    }

private:
    QWidget& Widget() const {
        return const_cast<QWidget&>(dynamic_cast<const QWidget&>(*this));
    }
};

}  // namespace ovrin::qt
