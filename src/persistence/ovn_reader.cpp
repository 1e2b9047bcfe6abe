#include "persistence/ovn_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

#include "diagnostics/error_text.h"
#include "engine/exclusions.h"
#include "engine/ovrin.h"
#include "graph/channels.h"
#include "graph/link_arena.h"
#include "graph/numbers.h"
#include "persistence/ovn_format.h"

namespace ovrin {
namespace {

std::string Describe(std::int32_t objNo, const std::string& text) {
    return std::to_string(objNo) + " - " + text;
}

// The bytes left in a stream: at once when the stream can tell how many (into a buffer that
// is not cleared first, since the read fills it), then in pieces for whatever follows.
bool ReadAll(std::istream& in, std::unique_ptr<char[]>& whole, std::size_t& wholeSize,
             std::string& rest) {
    wholeSize = 0;
    const std::istream::pos_type start = in.tellg();
    if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
        const std::istream::pos_type end = in.tellg();
        in.seekg(start);
        if (end != std::istream::pos_type(-1) && end >= start) {
            whole = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(end - start));
            in.read(whole.get(), static_cast<std::streamsize>(end - start));
            wholeSize = static_cast<std::size_t>(in.gcount());
        }
    }
    in.clear(in.rdstate() & std::ios::badbit);
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        rest.append(chunk, static_cast<std::size_t>(in.gcount()));
    }
    return !in.bad();
}

// The load behind every entry point.
LoadedOvrin LoadFrom(ovn::ByteSource bytes, Channels& channels,
                     const clsExclusions* colExclusions) {
    LoadedOvrin loaded;
    try {
        auto ovrin = std::make_unique<clsOvrin>(channels);
        ovrin->Initialise(colExclusions);
        OvnReader reader(std::move(bytes), channels);
        loaded.errNo = reader.LoadOvrin(*ovrin);
        loaded.gnLoadVersion = reader.gnLoadVersion();
        if (reader.ReadingFailed()) {
            // Not the file's fault: the system could not read it.
            loaded = {kErrInputPastEnd, 0, -1, nullptr};
            ovrin->TearDown();
        } else if (loaded.errNo == kErrNone) {
            loaded.ovrin = std::move(ovrin);
        } else {
            loaded.lFailedAt = static_cast<std::int64_t>(reader.FailedAt(loaded.errNo));
            ovrin->TearDown();
        }
    } catch (const std::bad_alloc&) {
        // Counts are checked against the file's size, so only a machine out of memory gets here.
        loaded = {kErrOutOfMemory, 0, -1, nullptr};
    }
    return loaded;
}

// Reads a file from its descriptor.
class FileSupply final : public ovn::ByteSupply {
  public:
    explicit FileSupply(int fd) : mFd(fd) {}
    std::ptrdiff_t Read(char* into, std::size_t room) override {
        for (;;) {
            const ssize_t got = ::read(mFd, into, room);
            if (got >= 0 || errno != EINTR) {
                return got;
            }
        }
    }

  private:
    int mFd;
};

}  // namespace

LoadedOvrin LoadOvrin(std::span<const char> bytes, Channels& channels,
                      const clsExclusions* colExclusions) {
    return LoadFrom(ovn::ByteSource(bytes), channels, colExclusions);
}

LoadedOvrin LoadOvrin(ovn::ByteSupply& supply, std::size_t sizeHint, Channels& channels,
                      const clsExclusions* colExclusions, std::size_t pieceBytes) {
    return LoadFrom(ovn::ByteSource(supply, pieceBytes, sizeHint), channels, colExclusions);
}

LoadedOvrin LoadOvrin(std::istream& in, Channels& channels, const clsExclusions* colExclusions) {
    std::unique_ptr<char[]> whole;
    std::size_t wholeSize = 0;
    std::string rest;
    if (!ReadAll(in, whole, wholeSize, rest)) {
        return {kErrInputPastEnd, 0, -1, nullptr};
    }
    if (rest.empty()) {
        return LoadOvrin(std::span<const char>(whole.get(), wholeSize), channels, colExclusions);
    }
    rest.insert(0, whole.get(), wholeSize);  // a stream that grew while it was read
    return LoadOvrin(std::span<const char>(rest), channels, colExclusions);
}

LoadedOvrin LoadOvrin(const std::filesystem::path& path, Channels& channels,
                      const clsExclusions* colExclusions) {
    // A device such as /dev/zero would be read for ever; a pipe ends.
    std::error_code error;
    const auto type = std::filesystem::status(path, error).type();
    if (type == std::filesystem::file_type::character ||
        type == std::filesystem::file_type::block) {
        return {kErrNotRegularFile, 0, -1, nullptr};
    }
    errno = 0;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return {ErrNoFromErrno(errno != 0 ? errno : ENOENT), 0, -1, nullptr};
    }
    struct stat status {};
    const std::size_t size = ::fstat(fd, &status) == 0 && status.st_size > 0
                                 ? static_cast<std::size_t>(status.st_size)
                                 : 0;
    FileSupply supply(fd);
    LoadedOvrin loaded = LoadOvrin(supply, size, channels, colExclusions);
    ::close(fd);
    return loaded;
}

void PurgeExcludedAfterLoad(clsOvrin& ovrin) {
    // With no word to exclude there is nothing to purge, and no word to walk for it.
    const clsExclusions* exclusions = ovrin.mcolExclusions();
    if (exclusions == nullptr || exclusions->Count() == 0) {
        return;
    }
    // Links made before a word was excluded go; the browser hears of every word changed.
    const clsWords changed = ovrin.colVocab().PurgeConExcluded();
    for (const clsWord* word : changed) {
        ovrin.channels().Update(*word);
    }
}

bool OvnReader::HasChecks() const {
    return mLoadVersion >= ovn::kVersionWithChecks;
}

ErrNo OvnReader::ReadCheckByte() {
    const std::size_t at = mIn.Offset();
    const std::uint8_t check = mIn.Byte();
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    if (check != ovn::kCheckByte) {
        mBadCheckAt = at;
        return kErrBadCheckByte;
    }
    return kErrNone;
}

ErrNo OvnReader::VerifyCheckByte(const std::string& message) {
    const ErrNo result = ReadCheckByte();
    if (result == kErrBadCheckByte) {
        mChannels.Log(message, ltError);
    }
    return result;
}

// A header text: a 32-bit length, then the characters.
ErrNo OvnReader::LoadText32(std::string& text) {
    const std::int32_t length = mIn.I32();
    if (mIn.Failed() || length < 0 || !mIn.Need(static_cast<std::size_t>(length))) {
        return kErrInputPastEnd;
    }
    text = mIn.Text(static_cast<std::size_t>(length));
    return kErrNone;
}

ErrNo OvnReader::LoadOvrin(clsOvrin& ovrin) {
    mChannels.Log("<start load>", ltInfo);
    if (const ErrNo result = LoadVersion(ovrin); result != kErrNone) {
        return result;
    }
    if (const ErrNo result = LoadSettings(ovrin); result != kErrNone) {
        return result;
    }
    if (HasChecks()) {
        if (const ErrNo result =
                VerifyCheckByte("Load file loses integrity loading clsOvrin variables");
            result != kErrNone) {
            return result;
        }
    }
    clsVocab& vocab = ovrin.colVocab();
    if (const ErrNo result = LoadVocab(vocab); result != kErrNone) {
        return result;
    }
    if (ovrin.bExclude() && mbPurgeExcluded) {
        PurgeExcludedAfterLoad(ovrin);
    }
    ovrin.mvarMajor = kVersionMajor;
    ovrin.mvarMinor = kVersionMinor;
    ovrin.mnRevision = kVersionRevision;
    ovrin.bChangedFlag(false);
    mChannels.Log(std::to_string(vocab.lWordsCount()) + " words and " +
                      std::to_string(vocab.lOrdOccsCount()) + " ordinary occurences.",
                  ltInfo);
    mChannels.Log("<end load>", ltInfo);
    return kErrNone;
}

// The version fields. Their type codes are not checked: only code 2 was ever written.
ErrNo OvnReader::LoadVersion(clsOvrin& ovrin) {
    mIn.I16();
    ovrin.mvarMajor = mIn.I16();
    mIn.I16();
    ovrin.mvarMinor = mIn.I16();
    ovrin.mnRevision = mIn.I16();
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    if (const ErrNo result =
            VersionNumber(ovrin.mvarMajor, ovrin.mvarMinor, ovrin.mnRevision, mLoadVersion);
        result != kErrNone) {
        return result;
    }
    return kVersionNumber < mLoadVersion ? kErrNewerVersion : kErrNone;
}

// The name, the settings and the conversation log's place; a field the file's version lacks
// keeps the new ovrin's default.
ErrNo OvnReader::LoadSettings(clsOvrin& ovrin) {
    std::string name;
    if (mLoadVersion < ovn::kVersionWithLogFields) {
        name = mIn.Text(ovn::kOldNameLength);
    } else if (const ErrNo result = LoadText32(name); result != kErrNone) {
        return result;
    }
    ovrin.strName(std::move(name));
    clsOvrin::StoredSettings settings = ovrin.Settings();
    settings.bContextual = ReadBoolean();
    settings.nMinConSize = mIn.I16();
    if (mLoadVersion >= ovn::kVersionWithChecks) {
        settings.bExclude = ReadBoolean();
    }
    if (mLoadVersion >= ovn::kVersionWithReplySettings) {
        settings.bBackwardLinking = ReadBoolean();
        settings.bLimReplyLength = ReadBoolean();
        settings.nPrefMaxReplyLength = mIn.I16();
        settings.fTermProportionReq = mIn.F32();
    }
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    ovrin.RestoreSettings(settings);
    if (mLoadVersion >= ovn::kVersionWithLogFields) {
        if (const ErrNo result = LoadText32(ovrin.mobjLog().mstrLogPath); result != kErrNone) {
            return result;
        }
        if (const ErrNo result = LoadText32(ovrin.mobjLog().mstrLogTitle); result != kErrNone) {
            return result;
        }
    }
    return kErrNone;
}

ErrNo OvnReader::LoadVocab(clsVocab& vocab) {
    const std::int32_t wordsCount = mIn.I32();
    vocab.lWordsCount(wordsCount);
    vocab.lOrdOccsCount(mIn.I32());
    vocab.lConOccsCount(mIn.I32());
    vocab.mlNextObjNo(mIn.I32());
    if (mIn.Failed() || wordsCount < 0) {
        return kErrInputPastEnd;
    }
    if (HasChecks()) {
        if (const ErrNo result =
                VerifyCheckByte("Load file loses integrity loading clsVocab variables");
            result != kErrNone) {
            return result;
        }
    }
    // Room only for as many words as the bytes left can hold.
    const std::size_t words =
        std::min(static_cast<std::size_t>(wordsCount), mIn.LeftAtMost() / ovn::kMinWordRecordSize);
    // Marks for the numbers the words of the file can have: numbers are given out in order and
    // never again, so they run to about the count of words ever learned, of which those kept
    // are most. No larger, whatever the file says its counter is. The last place stands for
    // every number beyond.
    const std::size_t places = std::min<std::size_t>(
        std::max<std::int64_t>(vocab.mlNextObjNo(), 0) + 3, 2 * words + 1024);
    mTargetMarks.assign(places, 0);
    LoadCtrlWords(vocab);
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    vocab.ReserveWords(words);
    // The number of records is fixed here; dropped duplicates lower lWordsCount, not it.
    for (std::int32_t i = 0; i < wordsCount; ++i) {
        if (const ErrNo result = LoadOrdWord(vocab); result != kErrNone) {
            return result;
        }
    }
    // The links were placed around the cache (see LinkArena::Fill).
    LinkArena::Settle();
    // New words must never get a number the file already uses.
    if (vocab.mlNextObjNo() <= mLargestObjNo) {
        vocab.mlNextObjNo(SaturatingAdd(mLargestObjNo, 1));
    }
    return kErrNone;
}

// A failure inside a control word's record is logged by the word reader and reading goes on
// with the bytes that follow; only a file that ends there fails the load.
void OvnReader::LoadCtrlWords(clsVocab& vocab) {
    for (const std::int32_t objNo : {kSentenceStartObjNo, kSentenceEndObjNo}) {
        clsWord* word = vocab.Resolve(objNo);
        LoadWord(*word, vocab, true);
        mChannels.Update(*word);
    }
}

ErrNo OvnReader::LoadOrdWord(clsVocab& vocab) {
    clsWord& word = vocab.NewLoadedWord();
    if (const ErrNo result = LoadWord(word, vocab, false); result != kErrNone) {
        return result;
    }
    const std::int32_t objNo = word.nNoNo();
    mLargestObjNo = std::max(mLargestObjNo, objNo);
    std::int16_t code = 0;
    clsWord* filed = vocab.FileLoadedWord(word, mWordHash, code);
    if (filed == nullptr) {
        if (code != 0) {
            mChannels.Log("clsWord:Load failed with error " + std::to_string(code) +
                              " calling clsLookUp:Add on " + Describe(objNo, word.strWord()),
                          ltError);
        }
        return kErrNone;
    }
    // A second record of a text already read: its number becomes another name of the word
    // filed first, and the record is dropped with its links, and with their weights from the
    // totals, so the totals stay the sums of the lists that remain.
    if (const std::int16_t aliasCode = vocab.AddLoadedAlias(objNo, *filed); aliasCode != 0) {
        mChannels.Log("clsCollection:Add returned error " + std::to_string(aliasCode) +
                          " when called by clsVocab:Load for " + Describe(objNo, word.strWord()),
                      ltError);
    }
    vocab.lWordsCount(vocab.lWordsCount() - 1);
    vocab.lOrdOccsCount(
        SaturatingSub(vocab.lOrdOccsCount(),
                      SaturatingAdd(word.colPrevLinks().lOccs(), word.colNextLinks().lOccs())));
    vocab.lConOccsCount(SaturatingSub(vocab.lConOccsCount(), word.colConLinks().lOccs()));
    vocab.DropLoadedWord();
    return kErrNone;
}

ErrNo OvnReader::LoadWord(clsWord& word, clsVocab& objParentVocab, bool isCtrlWord) {
    const std::int16_t length = mIn.I16();
    if (mIn.Failed() || length < 0 || !mIn.Need(static_cast<std::size_t>(length))) {
        return kErrInputPastEnd;
    }
    std::string text = mIn.Text(static_cast<std::size_t>(length));
    const std::int32_t objNo = mIn.I32();
    if (isCtrlWord) {
        // A control word takes the record's text but keeps its fixed number: the vocabulary
        // finds it by that number, so a damaged record must not renumber it.
        word.strWord(std::move(text));
    } else {
        mWordHash = objParentVocab.PrefetchWord(text);
        word.Create(std::move(text), objNo, &objParentVocab);
    }
    std::int32_t counts[3];
    for (std::int32_t& count : counts) {
        count = mIn.I32();
    }
    if (mIn.Failed()) {
        return kErrInputPastEnd;
    }
    // The record's text is now the word's; the log names the record only when a check fails.
    const auto about = [&] { return " in obj: " + Describe(objNo, word.strWord()); };
    if (HasChecks()) {
        if (const ErrNo result = ReadCheckByte(); result != kErrNone) {
            if (result == kErrBadCheckByte) {
                mChannels.Log("Load file loses integrity after loading variables" + about(),
                              ltError);
            }
            return result;
        }
    }
    static const char* const kLists[3] = {"prev", "next", "con"};
    for (const LinkDirection direction : {ldPrevious, ldNext, ldContextual}) {
        if (const ErrNo result = LoadLinks(word.Links(direction), counts[direction],
                                           objParentVocab.LoadedLinks());
            result != kErrNone) {
            return result;
        }
        if (HasChecks()) {
            if (const ErrNo result = ReadCheckByte(); result != kErrNone) {
                if (result == kErrBadCheckByte) {
                    mChannels.Log(std::string("Load file loses integrity loading ") +
                                      kLists[direction] + " links" + about(),
                                  ltError);
                }
                return result;
            }
        }
    }
    return kErrNone;
}

ErrNo OvnReader::LoadLinks(clsLinks& links, std::int32_t nLinks, LinkArena& arena) {
    if (nLinks == 0) {
        return kErrNone;
    }
    if (nLinks < 0) {
        return kErrInputPastEnd;
    }
    const std::size_t count = static_cast<std::size_t>(nLinks);
    const char* records = mIn.Take(count * ovn::kLinkRecordSize);
    if (records == nullptr) {
        return kErrInputPastEnd;
    }
    // In one pass over records still in the cache (the piece of the file they came in has just
    // been read): their lowest weight and their total, whether their targets are distinct, as
    // in a list the program wrote, and their copy in the arena. A target's number from -2 on
    // is its place among the marks; numbers beyond them share the last place, so that the list
    // is taken the long way. Two targets set one mark only when they are the same, so the
    // marks are written with no wait on each other.
    const std::uint16_t list = NextListMark();
    const std::uint32_t beyond = static_cast<std::uint32_t>(mTargetMarks.size() - 1);
    std::uint16_t* const marks = mTargetMarks.data();
    clsLink* const room = arena.Allocate(count);
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    std::int64_t total = 0;
    std::uint32_t repeated = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::uint64_t record = 0;
        std::memcpy(&record, records + i * ovn::kLinkRecordSize, sizeof record);
        const auto occs = static_cast<std::int32_t>(record >> 32);
        lowest = std::min(lowest, occs);
        total += occs;
        const std::uint32_t place = std::min(static_cast<std::uint32_t>(record) + 2u, beyond);
        repeated |= marks[place] == list;
        marks[place] = list;
        LinkArena::Place(room + i, record);
    }
    repeated |= marks[beyond] == list;
    if (lowest < 1 || repeated != 0) {
        arena.GiveBack(room, count);
    }
    // Every weight the program makes is 1 or more; a file with less is damaged, and taking it
    // in would break the weighted choices and the totals of everything learned after it.
    if (lowest < 1) {
        for (std::size_t i = 0; i < count; ++i) {
            std::int32_t occs = 0;
            std::memcpy(&occs, records + i * ovn::kLinkRecordSize + 4, sizeof occs);
            if (occs < 1) {
                mChannels.Log("clsLinks:Load found a link of weight " + std::to_string(occs),
                              ltError);
                break;
            }
        }
        return kErrInputPastEnd;
    }
    if (repeated != 0) {
        // A list that repeats a target gets the second record's weight added to the first.
        links.AddAllStored(records, count, mChannels);
    } else {
        links.AdoptPlaced(room, count,
                          static_cast<std::int32_t>(std::min<std::int64_t>(
                              total, std::numeric_limits<std::int32_t>::max())));
    }
    return kErrNone;
}

std::uint16_t OvnReader::NextListMark() {
    if (++mListMark == 0) {
        std::fill(mTargetMarks.begin(), mTargetMarks.end(), 0);
        mListMark = 1;
    }
    return mListMark;
}

}  // namespace ovrin
