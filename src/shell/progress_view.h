// A modal progress window for long work, such as learning a large text file: it shows how far
// the work has gone and offers Cancel. While it is up, the user can give the window behind it
// no other command, but the windows keep repainting.
#pragma once

#include <cstdint>
#include <string>

namespace ovrin {

class ProgressView {
  public:
    virtual ~ProgressView() = default;

    // Puts the window up, titled strTitle, with strText above the bar.
    virtual void ProgressStart(const std::string& strTitle, const std::string& strText) = 0;
    // Shows lDone of lTotal done and lets the screen catch up; false once the user has
    // pressed Cancel.
    virtual bool ProgressStep(std::uint64_t lDone, std::uint64_t lTotal) = 0;
    // Takes the window down.
    virtual void ProgressEnd() = 0;
};

}  // namespace ovrin
