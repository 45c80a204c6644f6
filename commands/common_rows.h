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

// The list of the commands that can only succeed, fail in the device or be
// refused: 0, 6 and 16.
inline constexpr ResponseCode kCodes0_6_16[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowAccessRestricted,
};

// The rows of the commands that write values, trim and select device variables.
inline constexpr ResponseCode kRowInvalidSelection = Row(2, kernel::kDataEntryError, u"Invalid selection");
inline constexpr ResponseCode kRowValueTooHigh = Row(3, kernel::kDataEntryError, u"Value was too high");
inline constexpr ResponseCode kRowValueTooLow = Row(4, kernel::kDataEntryError, u"Value was too low");
inline constexpr ResponseCode kRowTooFewDataBytesEntered =
    Row(5, kernel::kDataEntryError, u"Too few data bytes received");
inline constexpr ResponseCode kRowAppliedProcessTooHigh = Row(9, kernel::kProcessError, u"Applied process too high");
inline constexpr ResponseCode kRowAppliedProcessTooLow = Row(10, kernel::kProcessError, u"Applied process too low");
inline constexpr ResponseCode kRowSpanTooSmall = Row(14, kernel::kDataEntryWarning, u"Span too small");
inline constexpr ResponseCode kRowInvalidDeviceVariableCode =
    Row(17, kernel::kDataEntryError, u"Invalid field device variable code");
inline constexpr ResponseCode kRowDeviceVariableNotAllowed =
    Row(19, kernel::kDataEntryError, u"Device variable not allowed");
inline constexpr ResponseCode kRowBusy = Row(32, kernel::kModeError, u"Busy");
inline constexpr ResponseCode kRowDelayedResponseInitiated = Row(33, kernel::kModeError, u"Delayed response initiated");
inline constexpr ResponseCode kRowDelayedResponseRunning = Row(34, kernel::kModeError, u"Delayed response running");
inline constexpr ResponseCode kRowDelayedResponseDead = Row(35, kernel::kModeError, u"Delayed response dead");
inline constexpr ResponseCode kRowDelayedResponseConflict = Row(36, kernel::kModeError, u"Delayed response conflict");

}  // namespace palomet::cmds
