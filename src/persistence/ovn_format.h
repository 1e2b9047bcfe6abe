// The layout of the ovrin file (".ovn") shared by its reader and writer. The file is the
// ovrin header, the vocabulary header, the records of the two control words (start, then end)
// and one record per ordinary word; all integers little-endian, texts in the code page with
// their length written before them, no padding and no overall length or checksum. Fields
// came in with later versions; the constants below say from which version each is present.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ovrin::ovn {

// Written after the ovrin header, the vocabulary header and each of the four parts of a word
// record; checked from version 20.
inline constexpr std::uint8_t kCheckByte = 0x66;

// Each version field is preceded by this type code (a 16-bit value follows).
inline constexpr std::int16_t kVersionTypeCode = 2;

// A Boolean is 16 bits: -1 for true, 0 for false.
inline constexpr std::int16_t kTrue = -1;
inline constexpr std::int16_t kFalse = 0;

// Files before version 14 hold the name without a length: the nine characters of "Anonymous".
inline constexpr std::int32_t kOldNameLength = 9;

// From this version the name and the conversation log's folder and file name have lengths.
inline constexpr std::int16_t kVersionWithLogFields = 14;
// From this version the reply settings (backward linking, reply length, term proportion).
inline constexpr std::int16_t kVersionWithReplySettings = 17;
// From this version the exclusion setting and the check bytes.
inline constexpr std::int16_t kVersionWithChecks = 20;

// A link record: the target's object number, then its weight.
inline constexpr std::size_t kLinkRecordSize = 8;
// The smallest word record of a version-20 file: empty text, number, three counts, four
// check bytes. Older records are four bytes shorter.
inline constexpr std::size_t kMinWordRecordSize = 2 + 4 + 3 * 4 + 4;

// The longest word text a record can hold (its length is 16 bits).
inline constexpr std::size_t kMaxWordLength = 32767;

}  // namespace ovrin::ovn
