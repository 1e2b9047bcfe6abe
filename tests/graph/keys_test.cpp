/*
 * Tests the conversion between word numbers and keys of the form "#" plus the number, and the
 * lookup of a key in a vocabulary, where control numbers resolve to control words. Keys that do
 * not parse as a 32-bit number make KeyToObjNo show a single warning box and throw FatalEnd
 * through the recording channels.
 */
#include "graph/keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "graph/vocab.h"
#include "support/recording_channels.h"

namespace ovrin {
namespace {

using test::FatalEnd;
using test::MsgBoxCall;
using test::RecordingChannels;
using ::testing::ElementsAre;

TEST(Keys, TurnNumbersIntoKeysAndBack) {
    RecordingChannels channels;
    EXPECT_EQ(ObjNoToKey(12), "#12");
    EXPECT_EQ(ObjNoToKey(-1), "#-1");
    // A null word has the empty key.
    EXPECT_EQ(ObjNoToKey(static_cast<const clsWord*>(nullptr)), "");
    EXPECT_EQ(KeyToObjNo("#12", channels), 12);
    EXPECT_EQ(KeyToObjNo("#-2", channels), -2);
    // Only numbers of 1 and above are ordinary; 0 and the control numbers -1 and -2 are not.
    EXPECT_FALSE(IsOrdObjNo(0));
    EXPECT_FALSE(IsOrdObjNo(-1));
    EXPECT_FALSE(IsOrdObjNo(-2));
    EXPECT_TRUE(IsOrdObjNo(1));
}

TEST(Keys, KeyToWordResolvesInTheVocabulary) {
    RecordingChannels channels;
    clsVocab vocab(channels);
    clsWord* word = vocab.Add("word");
    EXPECT_EQ(ObjNoToKey(word), "#1");
    EXPECT_EQ(KeyToWord("#1", vocab), word);
    // -1 resolves to the sentence-end control word even though nothing was added for it.
    EXPECT_EQ(KeyToWord("#-1", vocab)->strWord(), "<< Sentence End >>");
    // A number with no filed word gives null.
    EXPECT_EQ(KeyToWord("#9", vocab), nullptr);
}

TEST(Keys, AKeyThatIsNotANumberEndsTheProgramWithAWarning) {
    // The keys cover letters, a bare "#", an empty key, trailing text and a number too large for
    // 32 bits.
    for (const char* key : {"#abc", "#", "", "#12x", "#99999999999"}) {
        RecordingChannels channels;
        EXPECT_THROW(KeyToObjNo(key, channels), FatalEnd) << key;
        // The message shows the key without its first character, and an empty key has no first
        // character to drop.
        const std::string remainder = std::string(key).empty() ? "" : std::string(key).substr(1);
        // Exactly one warning box is shown before the program ends.
        EXPECT_THAT(channels.msgBoxes,
                    ElementsAre(MsgBoxCall{"MainFunction:KeyToObjNo called with " +
                                               std::string(key) + " transformed to " + remainder +
                                               " which is invalid!",
                                           mbWarning}));
    }
}

}  // namespace
}  // namespace ovrin
