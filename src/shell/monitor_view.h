// The monitor window as its controller sees it: a read-only text that grows at its end and
// loses its oldest lines when the controller trims it.
#pragma once

#include <cstddef>
#include <string>

#include "shell/window_view.h"

namespace ovrin {

class MonitorView : public WindowView {
public:
    // Appends text at the end and keeps the end in view. A line break is CR LF, CR or LF.
    virtual void AppendText(const std::string& strText) = 0;
    // Removes the first lnCount lines with their line breaks.
    virtual void RemoveFirstLines(std::size_t lnCount) = 0;
};

}  // namespace ovrin
