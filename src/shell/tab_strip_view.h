// A tab strip: tabs counted and selected from 1. Setting the selected tab raises the same
// click as the user's choice does.
#pragma once

#include <cstdint>

namespace ovrin {

class TabStripView {
public:
    virtual ~TabStripView() = default;

    virtual std::int32_t nTabCount() const = 0;
    virtual std::int32_t nSelectedTab() const = 0;
    virtual void nSelectedTab(std::int32_t nIndex) = 0;
};

}  // namespace ovrin
