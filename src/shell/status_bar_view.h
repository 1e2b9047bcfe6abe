// A status bar of text panels, numbered from 1.
#pragma once

#include <cstdint>
#include <string>

namespace ovrin {

class StatusBarView {
public:
    virtual ~StatusBarView() = default;

    virtual void PanelText(std::int32_t nPanel, const std::string& strText) = 0;
};

}  // namespace ovrin
