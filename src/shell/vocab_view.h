// The vocabulary browser as its controller sees it: the word list and the link list, the three
// option buttons that choose which links the link list shows, and the two popup menus.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "shell/list_view.h"
#include "shell/popup_menu_view.h"
#include "shell/window_view.h"

namespace ovrin {

// Small icons of the browser's rows.
inline constexpr std::int32_t kIconWordRow = 1;
inline constexpr std::int32_t kIconLinkRow = 2;

class VocabView : public WindowView, public PopupMenuView {
public:
    // Rows keyed by word key; columns "Word", "PrevLinks", "NextLinks", "Contextual".
    virtual ListView& VocabListView() = 0;
    // Rows keyed by the linked word's key; columns "Linked word", "Occurences".
    virtual ListView& LinkListView() = 0;
    // Shows option button nIndex (0 "Previous", 1 "Next", 2 "Contextual") as the selected
    // one, without raising its click.
    virtual void LinkOption(std::int32_t nIndex) = 0;

    // The find box above the word list: its text, set by the program, and whether it shows
    // plainly (a tint and a tooltip) that no word starts with what was typed.
    virtual void FindText(const std::string& strText) = 0;
    virtual void bFindNoMatch(bool bNoMatch) = 0;

    // Runs refresh once the current event has been handled. Learning changes a word many times
    // within one handler; its row is written once, before the user can see it.
    virtual void RefreshLater(std::function<void()> refresh) = 0;
};

}  // namespace ovrin
