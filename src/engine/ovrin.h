// clsOvrin: the persona the user talks to. It owns its vocabulary, its conversation log
// writer and a short memory of the content words of the latest sentence and replies, refers
// to the program's exclusion list, and carries its name and the settings that steer learning
// and replying.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "diagnostics/log.h"
#include "engine/import.h"
#include "engine/sentence.h"
#include "engine/version.h"
#include "graph/channels.h"
#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "graph/words.h"

namespace ovrin {

class Channels;
class clsExclusions;
class LinkBatch;
struct ReplyExplanation;
struct ReplySeed;

class clsOvrin : public VocabOwner {
public:
    // Makes a new ovrin with an empty vocabulary (the browser hears of both control words)
    // and default settings. The channels must outlive the ovrin.
    explicit clsOvrin(Channels& channels);
    ~clsOvrin() override;
    clsOvrin(const clsOvrin&) = delete;
    clsOvrin& operator=(const clsOvrin&) = delete;

    // Refers the ovrin to the program's exclusion list, which must outlive it.
    void Initialise(const clsExclusions* colExclusions) { mcolExclusionList = colExclusions; }

    // Learns one sentence: its words and ordinary links, then the contextual links between
    // the content words of the reply before last and those of the sentence before this one
    // (both ways), and remembers this sentence's content words.
    void Analyze(const TokenList& arrTokens);

    // Answers a turn with one sentence grown from a seed word: a word associated with a
    // subject of the last sentence (when bContextual is set and there is one), or a word
    // drawn by frequency. Changes nothing in the vocabulary; remembers the reply's content
    // words. "Please say something!" when there is no seed. With an explanation, also records
    // in it how the reply was made (replacing what it held), drawing nothing more.
    std::string Reply(ReplyExplanation* explanation = nullptr);

    // Learns a text file open for reading: each line's printable characters, sentence by
    // sentence, with contextual links between consecutive sentences; the conversation memory
    // is left alone. A file that is UTF-8 is converted to the code page first. The monitor
    // hears how many sentences were learned; a failed read shows "Error importing text" and
    // keeps what was learned. sentencesLearned, when given, receives the count. Always 0.
    std::int16_t Import(std::istream& file, const ImportProgress& progress = {},
                        std::int64_t* sentencesLearned = nullptr);
    // Import of a file's bytes already read, learned where they lie.
    std::int16_t Import(std::string_view fileBytes, const ImportProgress& progress = {},
                        std::int64_t* sentencesLearned = nullptr);

    // The steps of Analyze and Reply, each usable on its own.

    // Ties each content word of colFrom to each of colTo by a contextual link of weight 1
    // (nullptr for either list links nothing, and says so on the monitor).
    void AddConLinks(const clsWords* colFrom, const clsWords* colTo);
    // The words of the list whose content form is long enough and, with bExclude set, not
    // excluded, in order and as often as they occur; nothing for nothing.
    std::optional<clsWords> GetConWords(const clsWords* words) const;
    // The seed of a contextual reply: a word linked by context to a subject drawn from the
    // last sentence's content words, or nullptr. An explanation, when given, gets the seed.
    clsWord* GetSubjectWord(ReplyExplanation* explanation = nullptr);
    // The reply's words in reading order, grown from the seed forwards and then backwards;
    // nothing for no seed. An explanation, when given, gets each walk's draws and stops.
    std::optional<clsWords> BuildReplyChain(clsWord* seed, ReplyExplanation* explanation = nullptr);
    // The chain as a sentence: words joined by spaces, a capital first letter and a full stop
    // unless it ends in "!" or "?". "Please say something!" for nothing.
    std::string RenderReply(const clsWords* chain) const;

    // The conversation memory (nullptr for nothing): the content words of the last sentence
    // analysed, of the last reply and of the reply before it.
    const clsWords* LastSentenceCon() const { return Opt(mcolLastSentenceCon); }
    const clsWords* LastReplyCon() const { return Opt(mcolLastReplyCon); }
    const clsWords* PrevReplyCon() const { return Opt(mcolPrevReplyCon); }
    // Empties the conversation memory, as for a newly loaded ovrin.
    void ForgetConversation();
    // The conversation memory as object numbers, which carry it over to a copy of this ovrin
    // made from its bytes (the file does not keep it); nothing for a list that is nothing.
    struct ConversationNumbers {
        std::optional<std::vector<std::int32_t>> prevReplyCon;
        std::optional<std::vector<std::int32_t>> lastReplyCon;
        std::optional<std::vector<std::int32_t>> lastSentenceCon;
    };
    ConversationNumbers ConversationMemory() const;
    // Sets the memory from numbers of this ovrin's words; a number no word has is left out.
    void RestoreConversation(const ConversationNumbers& numbers);

    // Learns the words of one sentence and its ordinary and control links. Returns the
    // sentence's words, last word first, once per occurrence. A word longer than an ovrin file
    // can hold is learned cut to the longest it can. A sentence with a new word that can get
    // no object number, the numbers having run out, is not learned (the first such sentence
    // is reported in a message box) and gives no words.
    clsWords AddOrdLinks(const TokenList& arrTokens);

    // Sets the weight of one contextual link of a word of this ovrin (only that direction of
    // the pair) and moves lConOccsCount by the same difference. A weight below 1 is refused
    // with a message box. Marks the ovrin changed in any case.
    void Reweight(clsWord& objWordForLink, const clsLink* objLinkToReweight,
                  std::int32_t lNewWeight);

    // Detaches the vocabulary and its words; called before the ovrin is let go.
    void TearDown() { mcolVocab.TearDown(); }

    // VocabOwner
    void MarkChanged() override { mbChangedFlag = true; }
    bool IsExcluded(std::string_view conWord) const override;
    // A removed word leaves the conversation memory too, so that no later sentence links to
    // a number that no longer resolves.
    void WordRemoved(const clsWord& word) override;

    // Properties. Writes of settings mark the ovrin changed when they change its value.
    clsVocab& colVocab() { return mcolVocab; }
    const clsVocab& colVocab() const { return mcolVocab; }
    clsLog& mobjLog() { return mobjLogWriter; }
    const clsExclusions* mcolExclusions() const { return mcolExclusionList; }
    Channels& channels() const { return mChannels; }

    const std::string& strName() const { return mstrName; }
    void strName(std::string value) { mstrName = std::move(value); }
    bool bChangedFlag() const { return mbChangedFlag; }
    void bChangedFlag(bool value) { mbChangedFlag = value; }

    bool bBackwardLinking() const { return mbBackwardLinking; }
    void bBackwardLinking(bool value) { WriteSetting(mbBackwardLinking, value); }
    bool bContextual() const { return mbContextual; }
    void bContextual(bool value) { WriteSetting(mbContextual, value); }
    bool bExclude() const { return mbExclude; }
    void bExclude(bool value) { WriteSetting(mbExclude, value); }
    bool bLimReplyLength() const { return mbLimReplyLength; }
    void bLimReplyLength(bool value) { WriteSetting(mbLimReplyLength, value); }

    // Values below 1 are ignored.
    std::int16_t nMinConSize() const { return mnMinConSize; }
    void nMinConSize(std::int16_t value) { WritePositive(mnMinConSize, value); }
    std::int16_t nPrefMaxReplyLength() const { return mnPrefMaxReplyLength; }
    void nPrefMaxReplyLength(std::int16_t value) { WritePositive(mnPrefMaxReplyLength, value); }

    // The value is first brought into 0..1, and the caller's variable gets the corrected value.
    float fTermProportionReq() const { return mfTermProportionReq; }
    void fTermProportionReq(float& value);

    // The conversation log's folder and file name; writing another text marks the ovrin changed.
    const std::string& strLogPath() const { return mobjLogWriter.mstrLogPath; }
    void strLogPath(const std::string& value) { WriteLogText(mobjLogWriter.mstrLogPath, value); }
    const std::string& strLogFileTitle() const { return mobjLogWriter.mstrLogTitle; }
    void strLogFileTitle(const std::string& value) {
        WriteLogText(mobjLogWriter.mstrLogTitle, value);
    }

    // The settings a file stores, all at once. Restoring stores them as they are, without the
    // property writers' checks and without marking the ovrin changed: a file brings its own.
    struct StoredSettings {
        bool bContextual;
        std::int16_t nMinConSize;
        bool bExclude;
        bool bBackwardLinking;
        bool bLimReplyLength;
        std::int16_t nPrefMaxReplyLength;
        float fTermProportionReq;
    };
    StoredSettings Settings() const {
        return {mbContextual,      mnMinConSize,         mbExclude,          mbBackwardLinking,
                mbLimReplyLength, mnPrefMaxReplyLength, mfTermProportionReq};
    }
    void RestoreSettings(const StoredSettings& settings) {
        mbContextual = settings.bContextual;
        mnMinConSize = settings.nMinConSize;
        mbExclude = settings.bExclude;
        mbBackwardLinking = settings.bBackwardLinking;
        mbLimReplyLength = settings.bLimReplyLength;
        mnPrefMaxReplyLength = settings.nPrefMaxReplyLength;
        mfTermProportionReq = settings.fTermProportionReq;
    }

    // The program version the ovrin carries (the loader reads a file's version into these).
    std::int16_t mvarMajor = kVersionMajor;
    std::int16_t mvarMinor = kVersionMinor;
    std::int16_t mnRevision = kVersionRevision;

private:
    static const clsWords* Opt(const std::optional<clsWords>& words) {
        return words ? &*words : nullptr;
    }
    bool ReachedPreferredEnd(const clsWords& chain, const clsWord& word,
                             LinkDirection direction) const;
    ReplySeed ExplainSubjectSeed(const clsWord& subject, const clsLink& link,
                                 const clsWord& seed) const;
    static std::string_view LearnedText(std::string_view token) {
        return token.substr(0, kLongestWordText);
    }
    bool CanNumberNewWords(std::span<const std::string_view> tokens);
    // AddOrdLinks of tokens, each already cut to its LearnedText and with its hash
    // (WordKeys::HashOf) in hashes, that, given a batch, records the links there instead of
    // adding them, and leaves the words in words: the sentence end, the sentence's words (as
    // AddOrdLinks returns them), then the sentence start; or nothing when the sentence is not
    // learned. words is reused from one sentence to the next.
    void AddOrdLinks(std::span<const std::string_view> tokens,
                     std::span<const WordKeys::KeyHash> hashes, LinkBatch* batch,
                     std::vector<clsWord*>& words);
    // AddConLinks that, given a batch, records the links there instead of adding them, unless
    // a monitor shows each link.
    void AddConLinks(const clsWords* colFrom, const clsWords* colTo, LinkBatch* batch);
    // Makes the links a batch of the ovrin's own thread gathered, with their totals and the
    // browser's notices.
    void ApplyBatch(LinkBatch& batch);

    // A word, its object number and how often it stands in a list.
    struct CountedWord {
        clsWord* word;
        std::int32_t number;
        std::int64_t times;
    };
    // The distinct words of words, in the order of their first places, with their numbers and
    // counts. numbers holds the words' numbers in the same order, or is nullptr for reading
    // them from the words: the contextual thread is handed them, since the words themselves
    // are seldom in its cache.
    static void CountDistinct(const std::vector<clsWord*>& words, const std::int32_t* numbers,
                              std::vector<CountedWord>& counted);
    // Whether GetConWords keeps the word.
    bool IsContentWord(const clsWord& word) const;
    // AddConLinks one link at a time, each told on the monitor.
    void AddConLinksReported(const clsWords& colFrom, const clsWords& colTo);

    // What adding contextual links a list at a time reuses from one call to the next.
    struct ConScratch {
        std::vector<CountedWord> sources;
        std::vector<CountedWord> targets;
    };
    // Monitor messages, log entries and message boxes kept in order to be passed on later,
    // on the thread that shows them.
    struct HeldMessages : Channels {
        enum class Kind { kOutput, kLog, kMsgBox };
        struct Held {
            Kind kind;
            std::string text;
            std::int32_t value;  // the level, entry type or box style
            std::size_t part;    // the part of the work it came from (see part below)
        };
        void Output(const std::string& text, RepLevel level) override {
            held.push_back({Kind::kOutput, text, level, part});
        }
        void Log(const std::string& entry, std::int32_t type) override {
            held.push_back({Kind::kLog, entry, type, part});
        }
        MsgBoxResult MsgBox(const std::string& text, MsgBoxStyle style) override {
            held.push_back({Kind::kMsgBox, text, style, part});
            return mrOk;
        }
        std::vector<Held> held;
        // Where work is shared between threads, each holding its own messages, the part each
        // message came from puts them back in the order one thread would have said them.
        std::size_t part = 0;
    };
    // What contextual links added away from the ovrin's thread leave for it to pass on: the
    // vocabulary's contextual total, the browser's notices and the links' warnings.
    struct ConTally {
        std::int64_t conOccs = 0;
        // The words whose contextual lists changed, each once, in the order of their first
        // change: a long import changes the same words over and over.
        std::vector<const clsWord*> changed;
        std::vector<bool> noted;  // by object number, up to kMostNoted: the word is in changed
        static constexpr std::size_t kMostNoted = std::size_t{1} << 24;
        HeldMessages messages;
        // Notes that the list of word, numbered number, changed.
        void Changed(const clsWord& word, std::int32_t number);
        // Passes everything on, in the order it happened, and starts afresh.
        void HandTo(clsVocab& vocab, Channels& channels);
    };
    // The links of AddConLinks, a list at a time. Without a tally, each word's vocabulary
    // total grows and the browser hears of the word at once, and warnings go to the
    // vocabulary's channels; with one, the tally gathers them.
    // fromNos and toNos hold the words' numbers, as for CountDistinct.
    void AddConLinksAtOnce(const std::vector<clsWord*>& colFrom,
                           const std::vector<clsWord*>& colTo, ConScratch& scratch,
                           ConTally* tally, const std::int32_t* fromNos = nullptr,
                           const std::int32_t* toNos = nullptr);
    // The links of AddConLinksAtOnce recorded in a batch, in the order it adds them.
    static void RecordConLinks(const std::vector<clsWord*>& colFrom,
                               const std::vector<clsWord*>& colTo, ConScratch& scratch,
                               LinkBatch& batch, const std::int32_t* fromNos = nullptr,
                               const std::int32_t* toNos = nullptr);
    friend class ConWorker;

    template <typename T>
    void WriteSetting(T& field, T value) {
        if (field != value) {
            field = value;
            mbChangedFlag = true;
        }
    }
    void WritePositive(std::int16_t& field, std::int16_t value) {
        if (value >= 1) {
            WriteSetting(field, value);
        }
    }
    void WriteLogText(std::string& field, const std::string& value) {
        if (field != value) {
            field = value;
            mbChangedFlag = true;
        }
    }

    Channels& mChannels;
    clsVocab mcolVocab;
    clsLog mobjLogWriter;
    const clsExclusions* mcolExclusionList = nullptr;

    std::string mstrName = "Anonymous";
    bool mbChangedFlag = false;
    bool mbBackwardLinking = true;
    bool mbContextual = true;
    std::int16_t mnMinConSize = 5;
    bool mbExclude = true;
    bool mbLimReplyLength = true;
    std::int16_t mnPrefMaxReplyLength = 6;
    float mfTermProportionReq = 0.1f;
    bool mbNumbersOutTold = false;  // the message that numbers ran out was shown

    // The conversation memory; nothing until a sentence is analysed or a reply made.
    std::optional<clsWords> mcolPrevReplyCon;
    std::optional<clsWords> mcolLastReplyCon;
    std::optional<clsWords> mcolLastSentenceCon;

    ConScratch mConScratch;  // AddConLinks' counts, kept to save their allocations
};

}  // namespace ovrin
