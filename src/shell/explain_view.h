// The "Explain Last Reply" window as its controller sees it: a line saying what the reply was
// and why its walks stopped, above a table with one line per draw.
#pragma once

#include <string>
#include <vector>

namespace ovrin {

// One line of the table, every column as text in the code page.
struct ExplainLine {
    std::string strWalk;
    std::string strFrom;
    std::string strWord;
    std::string strWeight;
    std::string strTotal;
    std::string strChance;
};

class ExplainView {
  public:
    virtual ~ExplainView() = default;

    // Shows the window without blocking the main window, and brings it to the front.
    virtual void Show() = 0;
    virtual bool bVisible() const = 0;

    // The text above the table.
    virtual void Summary(const std::string& strSummary) = 0;
    // Replaces the table's lines.
    virtual void Lines(const std::vector<ExplainLine>& lines) = 0;
};

}  // namespace ovrin
