#include "graph/invariants.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "graph/keys.h"
#include "graph/vocab.h"

namespace ovrin {
namespace {

const char* ListName(LinkDirection direction) {
    switch (direction) {
        case ldPrevious:
            return "previous";
        case ldNext:
            return "next";
        case ldContextual:
            return "contextual";
    }
    return "?";
}

std::string Describe(const clsWord& word) {
    return "word " + std::to_string(word.nNoNo()) + " \"" + word.strWord() + "\"";
}

constexpr LinkDirection kDirections[] = {ldPrevious, ldNext, ldContextual};

// Small places for the object numbers the check meets: a number near the count of words is its
// own place (numbers are given out in order), any other one gets the next free place.
class NumberPlaces {
  public:
    static constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

    explicit NumberPlaces(std::size_t words) : mNear(2 * words + 64) {}

    void Register(std::int32_t number) {
        if (Near(number) >= mNear && mFar.try_emplace(number, Count()).second) {
            mFarNumbers.push_back(number);
        }
    }
    // The place of a number registered, or kNone.
    std::uint32_t Find(std::int32_t number) const {
        if (const std::uint32_t place = Near(number); place < mNear) {
            return place;
        }
        const auto far = mFar.find(number);
        return far == mFar.end() ? kNone : far->second;
    }
    std::int32_t NumberAt(std::uint32_t place) const {
        return place < mNear ? static_cast<std::int32_t>(place - 2u) : mFarNumbers[place - mNear];
    }
    std::uint32_t Count() const { return static_cast<std::uint32_t>(mNear + mFarNumbers.size()); }

  private:
    static std::uint32_t Near(std::int32_t number) {
        return static_cast<std::uint32_t>(number) + 2u;
    }

    std::size_t mNear;
    std::unordered_map<std::int32_t, std::uint32_t> mFar;
    std::vector<std::int32_t> mFarNumbers;
};

// What the check found for one link.
enum class LinkState : std::uint8_t { kHolds, kMissingTarget, kNoMirror };

// Looking each link's mirror up in its target's list costs two cache misses a link on a large
// vocabulary. Instead the links of one direction are summed up by target first: for each word,
// a sum of a keyed hash of each link that points at it (its source, and its weight where the
// mirror must match it) and their count. The same sum over the word's mirror list is equal
// when every one of those links has its mirror (a list holds one link per target), and then
// they all hold. Only the words where the sums differ (a damaged file) get the exact check:
// the links that point at them are grouped by target (a counting sort) and each target list
// is walked once for all of them.
// The key is drawn afresh for every check, so that no file can be made to match by design.
class MirrorCheck {
  public:
    MirrorCheck(const clsVocab& vocab, const std::vector<const clsWord*>& words)
        : mVocab(vocab), mWords(words), mPlaces(words.size()) {
        for (const clsWord* word : words) {
            mPlaces.Register(word->nNoNo());
            for (const LinkDirection direction : kDirections) {
                for (const clsLink& link : word->Links(direction)) {
                    mPlaces.Register(link.lLinkNo());
                }
            }
        }
        mKey = DrawKey();
    }

    // The state of every link of that direction, in the order of the walk of the words.
    std::vector<LinkState> Check(LinkDirection direction) {
        const std::size_t links = SumByTarget(direction);
        std::vector<LinkState> states(links, LinkState::kHolds);
        if (MarkUnmatched(direction)) {
            GroupByTarget(direction);
            for (std::uint32_t place = 0; place < mPlaces.Count(); ++place) {
                const std::span<const Query> queries(mQueries.data() + mStarts[place],
                                                     mStarts[place + 1] - mStarts[place]);
                if (!queries.empty()) {
                    Answer(mVocab.Resolve(mPlaces.NumberAt(place)), direction, queries, states);
                }
            }
        }
        return states;
    }

  private:
    // A link to be checked: the number of the word that holds it, its weight and its place in
    // the walk of its direction.
    struct Query {
        std::int32_t source;
        std::int32_t weight;
        std::uint32_t link;
    };
    struct Mark {
        std::uint32_t epoch = 0;
        std::int32_t weight = 0;
    };

    // The sums of the links that point at a number, or of a mirror list.
    struct Sum {
        std::uint64_t hash = 0;
        std::uint64_t count = 0;
        bool operator==(const Sum&) const = default;
    };

    static std::uint64_t DrawKey() {
        std::uint64_t key = static_cast<std::uint64_t>(
            std::chrono::steady_clock::now().time_since_epoch().count());
        try {
            std::random_device device;
            key ^= (std::uint64_t{device()} << 32) ^ device();
        } catch (const std::exception&) {  // no source of randomness: the clock alone
        }
        return key;
    }

    // Whether a link's mirror must be of its weight (contextual links need only a link back).
    static bool Weighed(LinkDirection direction) { return direction != ldContextual; }

    // A link's part of a sum: its source and, where the mirror must match it, its weight.
    std::uint64_t Hash(std::int32_t source, std::int32_t weight, LinkDirection direction) const {
        if (!Weighed(direction)) {
            weight = 0;
        }
        std::uint64_t x = ((std::uint64_t{static_cast<std::uint32_t>(source)} << 32) |
                           static_cast<std::uint32_t>(weight)) ^
                          mKey;
        x ^= x >> 30;
        x *= 0xBF58476D1CE4E5B9u;
        x ^= x >> 27;
        x *= 0x94D049BB133111EBu;
        return x ^ (x >> 31);
    }

    // Sums the links of the direction by the place of their target; returns their number.
    std::size_t SumByTarget(LinkDirection direction) {
        mSums.assign(mPlaces.Count(), Sum{});
        std::size_t links = 0;
        for (const clsWord* word : mWords) {
            for (const clsLink& link : word->Links(direction)) {
                Sum& sum = mSums[mPlaces.Find(link.lLinkNo())];
                sum.hash += Hash(word->nNoNo(), link.lOccs(), direction);
                ++sum.count;
                ++links;
            }
        }
        return links;
    }

    // Marks the places whose links need the exact check: no word has the number, or the sum
    // over the word's mirror list differs. Returns whether there is any.
    bool MarkUnmatched(LinkDirection direction) {
        mUnmatched.assign(mPlaces.Count(), 0);
        bool any = false;
        for (std::uint32_t place = 0; place < mPlaces.Count(); ++place) {
            if (mSums[place].count == 0) {
                continue;
            }
            const clsWord* target = mVocab.Resolve(mPlaces.NumberAt(place));
            Sum mirror;
            if (target != nullptr) {
                for (const clsLink& back : target->Links(Mirror(direction))) {
                    mirror.hash += Hash(back.lLinkNo(), back.lOccs(), direction);
                    ++mirror.count;
                }
            }
            if (target == nullptr || mirror != mSums[place]) {
                mUnmatched[place] = 1;
                any = true;
            }
        }
        return any;
    }

    // Groups the links that point at an unmatched place by target.
    void GroupByTarget(LinkDirection direction) {
        mMarks.resize(mPlaces.Count());  // for Answer; only a damaged vocabulary needs them
        mStarts.assign(mPlaces.Count() + 1, 0);
        for (const clsWord* word : mWords) {
            for (const clsLink& link : word->Links(direction)) {
                if (const std::uint32_t place = mPlaces.Find(link.lLinkNo()); mUnmatched[place]) {
                    ++mStarts[place + 1];
                }
            }
        }
        for (std::size_t place = 1; place < mStarts.size(); ++place) {
            mStarts[place] += mStarts[place - 1];
        }
        mQueries.resize(mStarts.back());
        std::vector<std::uint32_t> next(mStarts.begin(), mStarts.end() - 1);
        std::uint32_t link = 0;
        for (const clsWord* word : mWords) {
            for (const clsLink& l : word->Links(direction)) {
                if (const std::uint32_t place = mPlaces.Find(l.lLinkNo()); mUnmatched[place]) {
                    mQueries[next[place]++] = {word->nNoNo(), l.lOccs(), link};
                }
                ++link;
            }
        }
    }

    // Checks the links that point at one number against the list of its word that holds their
    // mirrors (contextual links need only a link back, of any weight).
    void Answer(const clsWord* target, LinkDirection direction, std::span<const Query> queries,
                std::vector<LinkState>& states) {
        if (target == nullptr) {
            for (const Query& query : queries) {
                states[query.link] = LinkState::kMissingTarget;
            }
            return;
        }
        const clsLinks& mirrors = target->Links(Mirror(direction));
        const bool weighed = Weighed(direction);
        const auto holds = [weighed](std::int32_t weight, const Query& query) {
            return weighed ? weight == query.weight : true;
        };
        if (queries.size() * 4 < mirrors.Links().size()) {
            // A long list that few links point at: searched, not walked.
            for (const Query& query : queries) {
                const clsLink* back = mirrors.Find(query.source);
                states[query.link] = back != nullptr && holds(back->lOccs(), query)
                                         ? LinkState::kHolds
                                         : LinkState::kNoMirror;
            }
            return;
        }
        ++mEpoch;
        // From the end, so that the first link towards a number counts, as Find has it.
        const std::span<const clsLink> links = mirrors.Links();
        for (auto back = links.rbegin(); back != links.rend(); ++back) {
            if (const std::uint32_t place = mPlaces.Find(back->lLinkNo());
                place != NumberPlaces::kNone) {
                mMarks[place] = {mEpoch, back->lOccs()};
            }
        }
        for (const Query& query : queries) {
            const Mark& mark = mMarks[mPlaces.Find(query.source)];
            states[query.link] = mark.epoch == mEpoch && holds(mark.weight, query)
                                     ? LinkState::kHolds
                                     : LinkState::kNoMirror;
        }
    }

    const clsVocab& mVocab;
    const std::vector<const clsWord*>& mWords;
    NumberPlaces mPlaces;
    std::vector<std::uint32_t> mStarts;  // by place: where its links' queries start
    std::vector<Query> mQueries;         // grouped by the place of their target
    std::vector<Mark> mMarks;            // by place: the mirror list's link to that number
    std::uint32_t mEpoch = 0;
    std::vector<Sum> mSums;                 // by place: the links that point at it
    std::vector<std::uint8_t> mUnmatched;   // by place: its links get the exact check
    std::uint64_t mKey = 0;
};

// The problems of one word's lists, in list order, each list followed by its total.
void ReportWord(const clsVocab& vocab, const clsWord& word,
                const std::vector<LinkState> (&states)[3], std::uint32_t (&next)[3],
                std::vector<std::string>& problems) {
    for (const LinkDirection direction : kDirections) {
        const clsLinks& list = word.Links(direction);
        std::int64_t sum = 0;
        for (const clsLink& link : list) {
            sum += link.lOccs();
            switch (states[direction][next[direction]++]) {
                case LinkState::kHolds:
                    break;
                case LinkState::kMissingTarget:
                    problems.push_back(Describe(word) + ": " + ListName(direction) +
                                       " link to missing word " + std::to_string(link.lLinkNo()));
                    break;
                case LinkState::kNoMirror: {
                    const clsWord& target = *vocab.Resolve(link.lLinkNo());
                    problems.push_back(direction == ldContextual
                                           ? Describe(word) + ": contextual link to " +
                                                 Describe(target) + " has no link back"
                                           : Describe(word) + ": " + ListName(direction) +
                                                 " link to " + Describe(target) +
                                                 " has no mirror of weight " +
                                                 std::to_string(link.lOccs()));
                    break;
                }
            }
        }
        if (sum != list.lOccs()) {
            problems.push_back(Describe(word) + ": " + ListName(direction) + " total " +
                               std::to_string(list.lOccs()) + " but links sum to " +
                               std::to_string(sum));
        }
    }
}

}  // namespace

std::vector<std::string> CheckInvariants(const clsVocab& vocab) {
    // The ordinary words, then the control words: the order the problems are told in.
    std::vector<const clsWord*> words(vocab.colVocabWords().begin(), vocab.colVocabWords().end());
    words.insert(words.end(), vocab.mcolCtrlWords().begin(), vocab.mcolCtrlWords().end());
    std::vector<LinkState> states[3];
    {
        MirrorCheck mirrors(vocab, words);
        for (const LinkDirection direction : kDirections) {
            states[direction] = mirrors.Check(direction);
        }
    }

    std::vector<std::string> problems;
    std::uint32_t next[3] = {0, 0, 0};
    std::int64_t ordinary = 0;
    std::int64_t contextual = 0;
    for (const clsWord* word : vocab.colVocabWords()) {
        ReportWord(vocab, *word, states, next, problems);
        ordinary += word->colPrevLinks().lOccs() + std::int64_t{word->colNextLinks().lOccs()};
        contextual += word->colConLinks().lOccs();
        // A word is found by its number and by its text (a word with an empty text cannot be
        // filed, so it is found by neither).
        if (!word->strWord().empty() &&
            (vocab.Resolve(word->nNoNo()) != word || vocab.Find(word->strWord()) != word)) {
            problems.push_back(Describe(*word) + ": not found by its number and its text");
        }
        if (!IsOrdObjNo(word->nNoNo()) || word->nNoNo() >= vocab.mlNextObjNo()) {
            problems.push_back(Describe(*word) + ": number outside 1.." +
                               std::to_string(vocab.mlNextObjNo() - 1));
        }
    }
    for (const clsWord* word : vocab.mcolCtrlWords()) {
        ReportWord(vocab, *word, states, next, problems);
    }
    if (ordinary != vocab.lOrdOccsCount()) {
        problems.push_back("lOrdOccsCount is " + std::to_string(vocab.lOrdOccsCount()) +
                           " but the words' previous and next totals sum to " +
                           std::to_string(ordinary));
    }
    if (contextual != vocab.lConOccsCount()) {
        problems.push_back("lConOccsCount is " + std::to_string(vocab.lConOccsCount()) +
                           " but the words' contextual totals sum to " +
                           std::to_string(contextual));
    }
    if (vocab.lWordsCount() != vocab.colVocabWords().Count()) {
        problems.push_back("lWordsCount is " + std::to_string(vocab.lWordsCount()) + " but " +
                           std::to_string(vocab.colVocabWords().Count()) + " words are filed");
    }
    return problems;
}

}  // namespace ovrin
