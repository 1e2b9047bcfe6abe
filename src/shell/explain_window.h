// frmExplain: the "Explain Last Reply" window. It shows how the ovrin's last reply was made:
// the seed and how it was chosen, each word the walks drew with the link's weight, the total
// it was drawn from and the chance, and why each walk stopped. While it is on screen it
// follows each new reply. Double-clicking a line selects that line's word in the vocabulary
// browser. The view must outlive the controller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace ovrin {

class ExplainView;
struct ReplyExplanation;

class frmExplain {
  public:
    // selectWord shows the vocabulary browser with the word of that object number selected;
    // without it a double-click does nothing.
    frmExplain(ExplainView& view, std::function<void(std::int32_t)> selectWord);

    // Tools, Explain Last Reply: fills the window with the explanation and shows it.
    void Show(const ReplyExplanation& explanation);
    // A reply was made: the window, while on screen, shows its explanation.
    void ReplyMade(const ReplyExplanation& explanation);
    // A double-click on the table's line of that index (0 is the first).
    void Lines_DblClick(std::size_t lnIndex);

  private:
    void Fill(const ReplyExplanation& explanation);

    ExplainView& mView;
    std::function<void(std::int32_t)> mSelectWord;
    std::vector<std::int32_t> mLineWords;  // the object number of each line's word
};

}  // namespace ovrin
