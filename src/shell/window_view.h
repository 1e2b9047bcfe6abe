// What a controller may do with its window: show it, hide it, close it for good, ask whether
// it is on screen, and place it. Positions and sizes are in twips (1440 to the inch), so that
// stored positions mean the same on every screen.
#pragma once

#include <algorithm>
#include <cstdint>

namespace ovrin {

class WindowView {
public:
    virtual ~WindowView() = default;

    // Shows the window without blocking its owner.
    virtual void Show() = 0;
    // Takes the window off the screen; it keeps its contents.
    virtual void Hide() = 0;
    // Closes the window for good, as the program does when it ends; the window's own closing
    // handler sees an unload mode other than 0.
    virtual void Unload() = 0;
    virtual bool bVisible() const = 0;

    // The outer frame's position and size.
    virtual std::int32_t lLeft() const = 0;
    virtual std::int32_t lTop() const = 0;
    virtual std::int32_t lWidth() const = 0;
    virtual std::int32_t lHeight() const = 0;
    virtual void Move(std::int32_t lLeft, std::int32_t lTop) = 0;

    virtual std::int32_t lScreenWidth() const = 0;
    virtual std::int32_t lScreenHeight() const = 0;

    // Whether the window, placed with its outer frame's top left corner there, could be
    // reached by the user: its title bar wholly on a screen from top to bottom and a good part
    // of it across. Screens other than the main one count where the view knows them.
    virtual bool bReachable(std::int32_t lLeft, std::int32_t lTop) const {
        return TitleBarOnArea(lLeft, lTop, lWidth(), 0, 0, lScreenWidth(), lScreenHeight());
    }

    // Whether the title bar of a window lWidth wide at lLeft, lTop lies on the area given.
    static bool TitleBarOnArea(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth,
                               std::int32_t lAreaLeft, std::int32_t lAreaTop,
                               std::int32_t lAreaWidth, std::int32_t lAreaHeight) {
        constexpr std::int64_t kTitleTwips = 300;  // a title bar's height
        constexpr std::int64_t kGripTwips = 600;   // enough of it to take hold of
        const std::int64_t left = std::max<std::int64_t>(lLeft, lAreaLeft);
        const std::int64_t right = std::min<std::int64_t>(std::int64_t{lLeft} + lWidth,
                                                          std::int64_t{lAreaLeft} + lAreaWidth);
        return lTop >= lAreaTop && std::int64_t{lTop} + kTitleTwips <= std::int64_t{lAreaTop} + lAreaHeight &&
               right - left >= std::min<std::int64_t>(kGripTwips, lWidth);
    }
};

// UnloadMode of a window's closing handler when the user closes it (close box, window menu,
// File Exit); the program's own unloading uses kUnloadByProgram.
inline constexpr std::int32_t kUnloadByUser = 0;
inline constexpr std::int32_t kUnloadByProgram = 1;

}  // namespace ovrin
