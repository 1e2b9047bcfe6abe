// What a controller may do with its window: show it, hide it, close it for good, ask whether
// it is on screen, and place it. Positions and sizes are in twips (1440 to the inch), so that
// stored positions mean the same on every screen.
#pragma once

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
};

// UnloadMode of a window's closing handler when the user closes it (close box, window menu,
// File Exit); the program's own unloading uses kUnloadByProgram.
inline constexpr std::int32_t kUnloadByUser = 0;
inline constexpr std::int32_t kUnloadByProgram = 1;

}  // namespace ovrin
