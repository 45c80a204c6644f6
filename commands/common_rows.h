// The response-code rows that most command lists share: the same code, type
// and description wherever they stand. A row that a command types otherwise
// is written out in that command's list with Row.
#pragma once

#include "commands/record.h"
#include "commands/response_texts.h"

namespace palomet::cmds {

// One response code: its code, its type (kernel::ResponseCodeType) and its
// description, named by the description's English section.
consteval ResponseCode Row(LONG code, LONG type, std::u16string_view key) { return {code, type, ResponseText(key)}; }

inline constexpr ResponseCode kRowSuccess = Row(0, kernel::kSuccess, u"No specific error");
inline constexpr ResponseCode kRowTooFewDataBytes = Row(5, kernel::kMiscError, u"Too few data bytes received");
inline constexpr ResponseCode kRowDeviceSpecificError = Row(6, kernel::kMiscError, u"Field device specific error");
inline constexpr ResponseCode kRowWriteProtectMode = Row(7, kernel::kModeError, u"In write protect mode");
inline constexpr ResponseCode kRowUpdateFail = Row(8, kernel::kMiscWarning, u"Update fail");
inline constexpr ResponseCode kRowAccessRestricted = Row(16, kernel::kModeError, u"Access restricted");

}  // namespace palomet::cmds
