// Key codes and shift states of the key-down events the windows pass to their controllers.
#pragma once

#include <cstdint>

namespace ovrin {

inline constexpr std::int32_t kKeyTab = 9;
inline constexpr std::int32_t kKeyReturn = 13;
inline constexpr std::int32_t kKeyDelete = 46;
inline constexpr std::int32_t kKeyApps = 93;  // the Menu key
inline constexpr std::int32_t kKeyF2 = 113;
inline constexpr std::int32_t kKeyF10 = 121;

inline constexpr std::int32_t kShiftMask = 1;
inline constexpr std::int32_t kCtrlMask = 2;
inline constexpr std::int32_t kAltMask = 4;

}  // namespace ovrin
