// A toolbar's buttons, found by their keys. A two-state button's pressed state has already
// changed when its click reaches the controller.
#pragma once

#include <string>

namespace ovrin {

class ToolbarView {
public:
    virtual ~ToolbarView() = default;

    virtual bool bButtonPressed(const std::string& strKey) const = 0;
    virtual void bButtonPressed(const std::string& strKey, bool bPressed) = 0;
    virtual bool bButtonEnabled(const std::string& strKey) const = 0;
    virtual void bButtonEnabled(const std::string& strKey, bool bEnabled) = 0;
};

}  // namespace ovrin
