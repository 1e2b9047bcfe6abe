// clsOvrin: the persona the user talks to. It owns its vocabulary, its conversation log
// writer and a short memory of the content words of the latest sentence and replies, refers
// to the program's exclusion list, and carries its name and the settings that steer learning
// and replying.
#pragma once

#include <cstdint>
#include <string>

#include "diagnostics/log.h"
#include "engine/sentence.h"
#include "engine/version.h"
#include "graph/vocab.h"
#include "graph/vocab_owner.h"
#include "graph/words.h"

namespace ovrin {

class Channels;
class clsExclusions;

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

    // Learns one sentence.
    void Analyze(const TokenList& arrTokens);

    // Learns the words of one sentence and its ordinary and control links. Returns the
    // sentence's words, last word first, once per occurrence.
    clsWords AddOrdLinks(const TokenList& arrTokens);

    // Detaches the vocabulary and its words; called before the ovrin is let go.
    void TearDown() { mcolVocab.TearDown(); }

    // VocabOwner
    void MarkChanged() override { mbChangedFlag = true; }
    bool IsExcluded(std::string_view conWord) const override;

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
};

}  // namespace ovrin
