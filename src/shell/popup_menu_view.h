// Popup menus: a menu kept off the menu bar, shown at the mouse position.
#pragma once

#include <string>

namespace ovrin {

class PopupMenuView {
public:
    virtual ~PopupMenuView() = default;

    // Shows the menu named strMenu; its items' handlers run as their clicks arrive.
    virtual void PopupMenu(const std::string& strMenu) = 0;
};

}  // namespace ovrin
