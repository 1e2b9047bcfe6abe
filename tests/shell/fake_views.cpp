/*
 * Out-of-line members of the scripted views. The monitor drops leading lines, the dialog fake
 * answers each call from a queue filled in advance and falls back to a fixed answer when the queue
 * is empty, and the list-view fake finds and removes rows while keeping its selection consistent.
 */
#include "shell/fake_views.h"

namespace ovrin::test {

// Walks forward over count line breaks, where "\r\n" counts as one break and a lone '\r' or '\n'
// as one each, then erases everything before that point. For example, "a\r\nb\nc" with count 2
// stops at 5 and leaves "c". With fewer breaks than count, all the text goes.
void FakeMonitorView::RemoveFirstLines(std::size_t count) {
    std::size_t pos = 0;
    for (; count > 0 && pos < text.size(); --count) {
        const std::size_t brk = text.find_first_of("\r\n", pos);
        if (brk == std::string::npos) {
            pos = text.size();
            break;
        }
        // The bounds check comes before text[brk + 1], so a '\r' at the very end counts as a
        // one-character break.
        pos = brk + ((text[brk] == '\r' && brk + 1 < text.size() && text[brk + 1] == '\n') ? 2 : 1);
    }
    text.erase(0, pos);
}

// Every box is recorded, including those answered by the default OK, so tests can check messages
// that needed no answer.
MsgBoxResult FakeDialogs::MsgBox(const std::string& text, MsgBoxStyle style,
                                 const std::string& title) {
    msgBoxes.push_back({text, style, title});
    if (nextAnswers.empty()) {
        return mrOk;
    }
    const MsgBoxResult answer = nextAnswers.front();
    nextAnswers.pop_front();
    return answer;
}

// An empty queue gives empty text, which is what a cancelled input box returns.
std::string FakeDialogs::InputBox(const std::string&, const std::string&, const std::string&) {
    if (nextInputs.empty()) {
        return {};
    }
    std::string answer = nextInputs.front();
    nextInputs.pop_front();
    return answer;
}

std::optional<FileDialogChoice> FakeDialogs::ShowOpen(const FileDialogRequest& request) {
    fileRequests.push_back(request);
    if (nextFiles.empty()) {
        return std::nullopt;
    }
    auto answer = nextFiles.front();
    nextFiles.pop_front();
    return answer;
}

// Save dialogs share the open queue and the request record, so tests script both with nextFiles
// and count both in fileRequests.
std::optional<FileDialogChoice> FakeDialogs::ShowSave(const FileDialogRequest& request) {
    return ShowOpen(request);
}

// Removes every row with the key and clears the selection if it was one of them, so SelectedRow
// never names a missing row.
void FakeListView::RemoveRow(const std::string& key) {
    std::erase_if(rows, [&key](const FakeRow& row) { return row.key == key; });
    if (selected == key) {
        selected.reset();
    }
}

// Returns the row after the given one, or the row before it when it is last. For rows a, b and c:
// b gives c and c gives b. A single row, or an unknown key, gives nothing.
std::optional<std::string> FakeListView::NeighbourRow(const std::string& key) const {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].key == key) {
            if (i + 1 < rows.size()) {
                return rows[i + 1].key;
            }
            return i > 0 ? std::optional(rows[i - 1].key) : std::nullopt;
        }
    }
    return std::nullopt;
}

const FakeRow* FakeListView::Find(const std::string& key) const {
    for (const FakeRow& row : rows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

// Reuses the const search; the cast only removes the const that the delegation added.
FakeRow* FakeListView::Find(const std::string& key) {
    return const_cast<FakeRow*>(static_cast<const FakeListView&>(*this).Find(key));
}

// Searches rows in order, so if labels repeat the earliest row wins.
const FakeRow* FakeListView::WithText(const std::string& text) const {
    for (const FakeRow& row : rows) {
        if (row.text == text) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace ovrin::test
