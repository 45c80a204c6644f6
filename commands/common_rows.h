// The response-code rows that most command lists share: the same code, type
// and description wherever they stand. A row that a command types otherwise
// is written out in that command's list.
#pragma once

#include "commands/record.h"
#include "commands/response_texts.h"

namespace palomet::cmds {

inline constexpr ResponseCode kRowSuccess = {0, kernel::kSuccess, kNoSpecificError};
inline constexpr ResponseCode kRowTooFewDataBytes = {5, kernel::kMiscError, kTooFewDataBytes};
inline constexpr ResponseCode kRowDeviceSpecificError = {6, kernel::kMiscError, kDeviceSpecificError};
inline constexpr ResponseCode kRowWriteProtectMode = {7, kernel::kModeError, kWriteProtectMode};
inline constexpr ResponseCode kRowUpdateFail = {8, kernel::kMiscWarning, kUpdateFail};
inline constexpr ResponseCode kRowAccessRestricted = {16, kernel::kModeError, kAccessRestricted};

}  // namespace palomet::cmds
