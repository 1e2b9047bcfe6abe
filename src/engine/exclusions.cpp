#include "engine/exclusions.h"

namespace ovrin {

const std::string& clsExclusions::Item(std::string_view word) const {
    static const std::string kNone;
    const auto found = mWords.find(word);
    return found == mWords.end() ? kNone : *found;
}

void clsExclusions::Add(std::string word) {
    if (!word.empty()) {
        mWords.insert(std::move(word));
    }
}

}  // namespace ovrin
