/*
 * Turns a reply explanation into the window's summary text and table lines, and keeps each line's
 * word object number so a double-click can pass it to the select-word callback. Show fills the
 * window and brings it forward, while ReplyMade refills it only when it is visible, so a hidden
 * window is not refreshed.
 */
#include "shell/explain_window.h"

#include <cstdio>
#include <string>
#include <utility>

#include "engine/reply_explanation.h"
#include "shell/explain_view.h"

namespace ovrin {
namespace {

std::string Percent(double chance) {
    char text[32];
    // The fraction becomes a percentage with two decimals: 0.125 gives "12.50 %".
    std::snprintf(text, sizeof text, "%.2f %%", 100.0 * chance);
    return text;
}

std::string Summary(const ReplyExplanation& explanation) {
    if (explanation.reply.empty()) {
        return "The ovrin has not replied yet.";
    }
    std::string summary = "Reply: " + explanation.reply;
    // A reply without a seed stops after this line, so the walk stop reasons are left out.
    if (!explanation.seed) {
        return summary + "\nThere was no word to start from: the ovrin knows no word with links.";
    }
    summary += explanation.seed->how == SeedChoice::kContextual
                   ? "\nSeed: linked by context to a word of your last sentence."
                   : "\nSeed: drawn from the whole vocabulary by how often each word was learned.";
    summary += std::string("\nThe forward walk stopped at: ") +
               WalkStopText(explanation.forwardStop, ldNext) + "; the backward walk stopped at: " +
               WalkStopText(explanation.backwardStop, ldPrevious) + ".";
    return summary;
}

}  // namespace

frmExplain::frmExplain(ExplainView& view, std::function<void(std::int32_t)> selectWord)
    : mView(view), mSelectWord(std::move(selectWord)) {}

void frmExplain::Show(const ReplyExplanation& explanation) {
    Fill(explanation);
    mView.Show();
}

void frmExplain::ReplyMade(const ReplyExplanation& explanation) {
    if (mView.bVisible()) {
        Fill(explanation);
    }
}

void frmExplain::Lines_DblClick(std::size_t lnIndex) {
    if (lnIndex < mLineWords.size() && mSelectWord) {
        mSelectWord(mLineWords[lnIndex]);
    }
}

void frmExplain::Fill(const ReplyExplanation& explanation) {
    std::vector<ExplainLine> lines;
    // mLineWords is rebuilt in step with lines, so table index i maps to the word of row i.
    mLineWords.clear();
    for (const ExplanationRow& row : ExplanationRows(explanation)) {
        lines.push_back({row.walk, row.from, row.word.text, std::to_string(row.weight),
                         std::to_string(row.total), Percent(row.chance)});
        mLineWords.push_back(row.word.objNo);
    }
    mView.Summary(Summary(explanation));
    mView.Lines(lines);
}

}  // namespace ovrin
