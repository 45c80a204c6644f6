// The HART common-practice commands 33 to 38, 40 to 48, 50 to 55, 59, 80 to
// 83 and 100.
#include <array>

#include "commands/record.h"
#include "commands/common_rows.h"
#include "shell/builders.h"

namespace palomet {

using namespace cmds;
using paths::IndexVariable;
using paths::kCommonPracticeCommand;
using paths::Literal;
using paths::Path;

namespace {

// dynamic_variables[1].member. Every path of these commands into
// dynamic_variables is written with the index 1, which goes to the kernel as
// it stands: the item is the member of whichever element the kernel holds
// under the index 1.
constexpr DataItem DynamicVariable1(const char16_t* member, int line, int column) {
  // The literal 1 is part of the path itself and is not looked up, so every item built here names
  // the same element. Each call site passes its own {line, column} pair. A request item and its
  // echo in the reply therefore stay two distinct items even when they name the same member.
  return PathRef(Path(kCommonPracticeCommand, u"dynamic_variables", Literal(1), member, {line, column}));
}

// transmitter_variables[selector].member: the member of the device variable
// that the index variable's current value selects.
constexpr DataItem SelectedVariable(const char16_t* selector, const char16_t* member, int line, int column) {
  // IndexVariable makes the element depend on the selector variable's value at the time the path
  // is resolved, not on a fixed index. If the selector changes between request and reply, the two
  // items can name different elements.
  return PathRef(Path(kCommonPracticeCommand, u"transmitter_variables", IndexVariable(selector), member,
                      {line, column}));
}

// The whole reply of a command that carries no data bytes: just the response code and the device
// status.
constexpr DataItem kStatusReply[] = {Ref(u"response_code"), Ref(u"device_status")};
// One transaction with an empty request. Commands 36, 37, 38, 41, 42 and 43 all register it, and
// they differ only in their code tables.
constexpr Transaction kStatusOnly[] = {Single({}, kStatusReply)};

// ---- commands 38, 41 and 42

constexpr ResponseCode kResetConfigurationChangeFlagCodes[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};

// ---- command 59

constexpr DataItem kResponsePreambles[] = {Ref(u"response_preambles")};
// The reply echoes the written preamble count after the two status items, in the same order as the
// request.
constexpr DataItem kResponsePreamblesReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"response_preambles"),
};
// The request and the reply both refer to the same variable, response_preambles.
constexpr Transaction kWriteNumberOfResponsePreambles[] = {Single(kResponsePreambles, kResponsePreamblesReply)};
// Every row comes from the shared rows; command 59 defines no row text of its own.
constexpr ResponseCode kWriteNumberOfResponsePreamblesCodes[] = {
    kRowSuccess,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};

// ---- command 34

constexpr DataItem kWritePvDampingValueRequest[] = {DynamicVariable1(u"DAMPING_VALUE", 129, 48)};
// The echoed damping value is built separately from the request's copy, with its own position
// pair, even though both name dynamic_variables[1].DAMPING_VALUE.
constexpr DataItem kWritePvDampingValueReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable1(u"DAMPING_VALUE", 134, 78),
};
// Command 34: a single request and reply pair.
constexpr Transaction kWritePvDampingValue[] = {Single(kWritePvDampingValueRequest, kWritePvDampingValueReply)};
// Code 8 is the only row written here. It is a warning rather than an error, so the write is
// accepted but the value is adjusted.
constexpr ResponseCode kWritePvDampingValueCodes[] = {
    kRowSuccess,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(8, kernel::kDataEntryWarning, u"Set to nearest possible value"),
    kRowAccessRestricted,
};

// ---- command 35

constexpr DataItem kWritePvRangeValuesRequest[] = {
    Info(SelectedVariable(u"primary_variable_code", u"DIGITAL_UNITS", 161, 70)),
    Ref(u"upperRange_value"),
    Ref(u"lowerRange_value"),
};
// The units come from whichever device variable primary_variable_code selects, not from
// dynamic_variables[1]. In both request and reply the units are wrapped in Info, while the two
// range values are not.
constexpr DataItem kWritePvRangeValuesReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Info(SelectedVariable(u"primary_variable_code", u"DIGITAL_UNITS", 167, 70)),
    Ref(u"upperRange_value"),
    Ref(u"lowerRange_value"),
};
// Command 35 sends the units and both range values, and its reply echoes all three.
constexpr Transaction kWritePvRangeValues[] = {Single(kWritePvRangeValuesRequest, kWritePvRangeValuesReply)};
// Codes 9 to 13 are range-specific data-entry errors defined inline. The span-too-small row comes
// after them, so the table is kept in code order.
constexpr ResponseCode kWritePvRangeValuesCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(9, kernel::kDataEntryError, u"Lower range value too high"),
    Row(10, kernel::kDataEntryError, u"Lower range value too low"),
    Row(11, kernel::kDataEntryError, u"Upper range value too high"),
    Row(12, kernel::kDataEntryError, u"Upper range value too low"),
    Row(13, kernel::kDataEntryError, u"Lower range value and upper range value out of limits"),
    kRowSpanTooSmall,
    kRowAccessRestricted,
};

// ---- commands 36, 37 and 43: set from the applied process

constexpr ResponseCode kSetPvUpperRangeValueCodes[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAppliedProcessTooHigh,
    kRowAppliedProcessTooLow,
    kRowSpanTooSmall,
    kRowAccessRestricted,
};
// This matches the upper-range table except that the span row is dropped and the warning row 14
// stands in its place.
constexpr ResponseCode kSetPvLowerRangeValueCodes[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAppliedProcessTooHigh,
    kRowAppliedProcessTooLow,
    Row(14, kernel::kDataEntryWarning, u"New lower range value pushed upper range value over upper sensor limit"),
    kRowAccessRestricted,
};
// The rows that 36 and 37 share, with neither the span row nor row 14.
constexpr ResponseCode kSetPvZeroCodes[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAppliedProcessTooHigh,
    kRowAppliedProcessTooLow,
    kRowAccessRestricted,
};

// ---- commands 44 and 47

constexpr DataItem kWritePvUnitsRequest[] = {DynamicVariable1(u"DIGITAL_UNITS", 440, 48)};
// The reply echoes the units member of dynamic_variables[1], built at its own position.
constexpr DataItem kWritePvUnitsReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable1(u"DIGITAL_UNITS", 445, 78),
};
// Command 44: a single request and reply pair.
constexpr Transaction kWritePvUnits[] = {Single(kWritePvUnitsRequest, kWritePvUnitsReply)};

// Command 47 follows the same pattern as 44, with the TRANSFER_FUNCTION member in place of
// DIGITAL_UNITS.
constexpr DataItem kWritePvTransferFunctionRequest[] = {DynamicVariable1(u"TRANSFER_FUNCTION", 536, 48)};
// Echo of the transfer function, built at a separate position from the request item.
constexpr DataItem kWritePvTransferFunctionReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable1(u"TRANSFER_FUNCTION", 541, 78),
};
// Command 47: a single request and reply pair.
constexpr Transaction kWritePvTransferFunction[] = {
    Single(kWritePvTransferFunctionRequest, kWritePvTransferFunctionReply)};

// Shared by commands 44 and 47. A change here alters both commands.
constexpr ResponseCode kWritePvSelectionCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};

// ---- command 100

constexpr DataItem kLoopAlarmCode[] = {Ref(u"loop_alarm_code")};
// Echo of loop_alarm_code after the two status items.
constexpr DataItem kLoopAlarmCodeReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"loop_alarm_code"),
};
// Command 100 sends the alarm code alone.
constexpr Transaction kWritePvAlarmCode[] = {Single(kLoopAlarmCode, kLoopAlarmCodeReply)};

// Uses kRowTooFewDataBytesEntered rather than kRowTooFewDataBytes, and adds the busy and
// delayed-response rows that only 82 and 83 also carry.
constexpr ResponseCode kWritePvAlarmCodeCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytesEntered,
    kRowWriteProtectMode,
    kRowAccessRestricted,
    kRowBusy,
    kRowDelayedResponseInitiated,
    kRowDelayedResponseRunning,
    kRowDelayedResponseDead,
    kRowDelayedResponseConflict,
};

// ---- commands 40, 45 and 46: the loop current, one layout at three places

constexpr DataItem kLoopCurrentRequest40[] = {DynamicVariable1(u"ANALOG_VALUE", 331, 48)};
// The three commands share one layout. Each still gets its own arrays because every ANALOG_VALUE
// item carries a different position pair.
constexpr DataItem kLoopCurrentReply40[] = {
    Ref(u"response_code"), Ref(u"device_status"), DynamicVariable1(u"ANALOG_VALUE", 335, 78)};
// The same layout as command 40, with positions for command 45.
constexpr DataItem kLoopCurrentRequest45[] = {DynamicVariable1(u"ANALOG_VALUE", 470, 48)};
// Reply of command 45: the status items, then the echoed loop current.
constexpr DataItem kLoopCurrentReply45[] = {
    Ref(u"response_code"), Ref(u"device_status"), DynamicVariable1(u"ANALOG_VALUE", 475, 78)};
// The same layout again, with positions for command 46.
constexpr DataItem kLoopCurrentRequest46[] = {DynamicVariable1(u"ANALOG_VALUE", 503, 48)};
// Reply of command 46: the status items, then the echoed loop current.
constexpr DataItem kLoopCurrentReply46[] = {
    Ref(u"response_code"), Ref(u"device_status"), DynamicVariable1(u"ANALOG_VALUE", 508, 78)};
// Each command binds its own request and reply pair. Swapping them would report the other
// command's positions.
constexpr Transaction kEnterExitFixedPvCurrentMode[] = {Single(kLoopCurrentRequest40, kLoopCurrentReply40)};
// Command 45: zero trim of the loop current.
constexpr Transaction kTrimPvCurrentDacZero[] = {Single(kLoopCurrentRequest45, kLoopCurrentReply45)};
// Command 46: gain trim of the loop current.
constexpr Transaction kTrimPvCurrentDacGain[] = {Single(kLoopCurrentRequest46, kLoopCurrentReply46)};

// Row 11 (multidrop) is a mode error rather than a data-entry error. It is the only row here
// beyond the shared ones.
constexpr ResponseCode kEnterExitFixedPvCurrentModeCodes[] = {
    kRowSuccess,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(11, kernel::kModeError, u"In multidrop mode"),
    kRowAccessRestricted,
};
// Used by both 45 and 46. It adds row 9 (not in fixed current mode) to the rows of command 40.
constexpr ResponseCode kTrimPvCurrentDacCodes[] = {
    kRowSuccess,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(9, kernel::kModeError, u"Not in fixed current mode"),
    Row(11, kernel::kModeError, u"In multidrop mode"),
    kRowAccessRestricted,
};

// ---- command 48: the 25 additional status bytes, in both transactions

// The variable of each data byte; byte 7 has none and goes as the constant 0.
constexpr const char16_t* kAdditionalStatusBytes[25] = {
    u"device_specific_status_0",   u"device_specific_status_1",  u"device_specific_status_2",
    u"device_specific_status_3",   u"device_specific_status_4",  u"device_specific_status_5",
    u"extended_fld_device_status", nullptr,                      u"standardized_status_0",
    u"standardized_status_1",      u"analog_channel_saturated1", u"standardized_status_2",
    u"standardized_status_3",      u"analog_channel_fixed1",     u"device_specific_status_14",
    u"device_specific_status_15",  u"device_specific_status_16", u"device_specific_status_17",
    u"device_specific_status_18",  u"device_specific_status_19", u"device_specific_status_20",
    u"device_specific_status_21",  u"device_specific_status_22", u"device_specific_status_23",
    u"device_specific_status_24",
};

// byte must be 0 to 24. Because this runs in constant evaluation, an index past the table fails to
// compile.
constexpr DataItem StatusByte(int byte, bool info) {
  // A null entry marks a byte that has no variable behind it.
  const char16_t* variable = kAdditionalStatusBytes[byte];
  // Byte 7 becomes Constant(0) in every array, and the info flag is ignored for it.
  if (!variable) return Constant(0);
  // For example, StatusByte(10, true) gives Info(Ref(u"analog_channel_saturated1")), while
  // StatusByte(10, false) gives the plain Ref.
  return info ? Info(Ref(variable)) : Ref(variable);
}

// The 25 bytes, after the response code and device status in a reply.
template <bool kReply>
constexpr auto AdditionalStatus(bool info) {
  // A reply holds 2 status items plus the 25 bytes, 27 in all; a request holds just the 25. The
  // loop below fills every slot, so the value-initialised entries never remain.
  std::array<DataItem, kReply ? 27 : 25> items{};
  // at is the next free slot. It ends at exactly the array size in both forms.
  size_t at = 0;
  // This is compile-time, so the 25-slot request form never writes the two header items it has no
  // room for.
  if constexpr (kReply) {
    // The reply always begins with the response code.
    items[at++] = Ref(u"response_code");
    // The device status follows the response code.
    items[at++] = Ref(u"device_status");
  }
  // Status byte b lands at index b + 2 in a reply and at b in a request. For example, byte 7 (the
  // constant) sits at reply index 9.
  for (int byte = 0; byte < 25; ++byte) items[at++] = StatusByte(byte, info);
  // The array is returned by value so that the constexpr arrays below can hold it.
  return items;
}

// Transaction 0 reads the bytes with no request data and no Info marking.
constexpr auto kAdditionalStatusReply0 = AdditionalStatus<true>(false);
// Transaction 1 sends all 25 bytes in the request, each marked Info.
constexpr auto kAdditionalStatusRequest1 = AdditionalStatus<false>(true);
// Transaction 1's reply also marks the 25 bytes Info.
constexpr auto kAdditionalStatusReply1 = AdditionalStatus<true>(true);
// Written out in full, with numbers 0 and 1, because the command has two transactions and Single
// builds only one.
constexpr Transaction kReadAdditionalDeviceStatus[] = {
    {0, {}, kAdditionalStatusReply0},
    {1, kAdditionalStatusRequest1, kAdditionalStatusReply1},
};
// Codes 8 and 14 are miscellaneous warnings specific to this command.
constexpr ResponseCode kReadAdditionalDeviceStatusCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytesEntered,
    kRowDeviceSpecificError,
    Row(8, kernel::kMiscWarning, u"Update In progress"),
    Row(14, kernel::kMiscWarning, u"Status bytes mismatch"),
    kRowAccessRestricted,
};

// ---- command 33: four slots, each a code variable and its units and value

constexpr const char16_t* kSlotCodes[4] = {u"transmitter_variable_code_1", u"transmitter_variable_code_2",
                                           u"transmitter_variable_code_3", u"transmitter_variable_code_4"};

// Each of the four slot codes is sent as a Selector, so the device picks a variable for every
// slot.
constexpr DataItem kReadTransmitterVariablesRequest[] = {
    Selector(kSlotCodes[0]),
    Selector(kSlotCodes[1]),
    Selector(kSlotCodes[2]),
    Selector(kSlotCodes[3]),
};

// Slot k (1 to 4): its code variable, then its DIGITAL_UNITS at line 91 + 3k
// and its DIGITAL_VALUE at line 92 + 3k, column 76.
constexpr auto ReadTransmitterVariablesReply() {
  // 14 items: the two status items plus four slots of three (code, units, value).
  std::array<DataItem, 14> items{};
  items[0] = Ref(u"response_code");
  items[1] = Ref(u"device_status");
  // Slot k fills indices 3k−1, 3k and 3k+1. Slot 1 fills 2, 3 and 4; slot 4 fills 11, 12 and 13,
  // which are the last indices.
  for (int k = 1; k <= 4; ++k) {
    // One code variable serves both as the reply item and as the index of the two members that
    // follow it.
    const char16_t* code = kSlotCodes[k - 1];
    // In the reply the code is a plain Ref, while the request sends it as a Selector.
    items[3 * k - 1] = Ref(code);
    // For slot 2, the units sit at index 6 at position 97, column 76.
    items[3 * k] = SelectedVariable(code, u"DIGITAL_UNITS", 91 + 3 * k, 76);
    // The value follows the units, at index 3k+1 with position 92 + 3k. For slot 4 that is index
    // 13, position 104.
    items[3 * k + 1] = SelectedVariable(code, u"DIGITAL_VALUE", 92 + 3 * k, 76);
  }
  // Every one of the 14 slots has been set by this point.
  return items;
}
// Built once during constant evaluation; the transaction below refers to this array.
constexpr auto kReadTransmitterVariablesReply = ReadTransmitterVariablesReply();
// Command 33: one transaction, four selectors out and fourteen items back.
constexpr Transaction kReadTransmitterVariables[] = {
    Single(kReadTransmitterVariablesRequest, kReadTransmitterVariablesReply)};

// Code 2 is a misc error here and in command 54.
constexpr ResponseCode kReadTransmitterVariablesCodes[] = {
    kRowSuccess,
    Row(2, kernel::kMiscError, u"Invalid selection"),
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowUpdateFail,
    kRowAccessRestricted,
};

// ---- commands 50 and 51: the variable assignments

constexpr DataItem kAssignments[] = {
    Ref(u"primary_variable_code"),
    Ref(u"secondary_variable_code"),
    Ref(u"tertiary_variable_code"),
    Ref(u"fourth_variable_code"),
};
// The assignment codes after the two status items, in the same order as kAssignments.
constexpr DataItem kAssignmentsReply[] = {
    Ref(u"response_code"),          Ref(u"device_status"),         Ref(u"primary_variable_code"),
    Ref(u"secondary_variable_code"), Ref(u"tertiary_variable_code"), Ref(u"fourth_variable_code"),
};
// Command 50 reads the assignments with an empty request.
constexpr Transaction kReadTransmitterVariableAssignments[] = {Single({}, kAssignmentsReply)};
// Command 51 writes the four codes, and its reply has the same layout as command 50's.
constexpr Transaction kWriteTransmitterVariableAssignments[] = {Single(kAssignments, kAssignmentsReply)};
// The rows for command 51.
constexpr ResponseCode kWriteTransmitterVariableAssignmentsCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};

// ---- command 52

constexpr DataItem kTransmitterVariableCode[] = {Ref(u"transmitter_variable_code")};
// The echoed variable code after the two status items.
constexpr DataItem kTransmitterVariableCodeReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"transmitter_variable_code"),
};
// Command 52 sends only the code of the variable to zero.
constexpr Transaction kSetTransmitterVariableZero[] = {
    Single(kTransmitterVariableCode, kTransmitterVariableCodeReply)};
// Compared with 51's table, it adds the two applied-process rows.
constexpr ResponseCode kSetTransmitterVariableZeroCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAppliedProcessTooHigh,
    kRowAppliedProcessTooLow,
    kRowAccessRestricted,
};

// ---- commands 53 and 55: one member of the selected device variable

constexpr DataItem Selected(const char16_t* member, int line) {
  // Fixes the selector and column 74, so that commands 53 and 55 vary only by member and position.
  return SelectedVariable(u"transmitter_variable_code", member, line, 74);
}

// The selector goes before the member, so the device variable is chosen before the units that
// depend on it.
constexpr DataItem kWriteTransmitterVariableUnitsRequest[] = {
    Selector(u"transmitter_variable_code"),
    Selected(u"DIGITAL_UNITS", 1425),
};
// The reply repeats the selector and then the member, at a new position.
constexpr DataItem kWriteTransmitterVariableUnitsReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"transmitter_variable_code"),
    Selected(u"DIGITAL_UNITS", 1431),
};
// Command 53: a single request and reply pair.
constexpr Transaction kWriteTransmitterVariableUnits[] = {
    Single(kWriteTransmitterVariableUnitsRequest, kWriteTransmitterVariableUnitsReply)};
// Unlike 55, there is no kRowInvalidSelection row. Codes 11 and 12 are data-entry errors defined
// inline.
constexpr ResponseCode kWriteTransmitterVariableUnitsCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(11, kernel::kDataEntryError, u"Invalid field device variable code"),
    Row(12, kernel::kDataEntryError, u"Invalid unit"),
    kRowAccessRestricted,
};

// The same layout as command 53, carrying DAMPING_VALUE.
constexpr DataItem kWriteTransmitterVariableDampingValueRequest[] = {
    Selector(u"transmitter_variable_code"),
    Selected(u"DAMPING_VALUE", 1496),
};
// The reply echoes the selector and the damping value.
constexpr DataItem kWriteTransmitterVariableDampingValueReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"transmitter_variable_code"),
    Selected(u"DAMPING_VALUE", 1502),
};
// Command 55: a single request and reply pair.
constexpr Transaction kWriteTransmitterVariableDampingValue[] = {
    Single(kWriteTransmitterVariableDampingValueRequest, kWriteTransmitterVariableDampingValueReply)};
// Row 8 is a warning, as in command 34.
constexpr ResponseCode kWriteTransmitterVariableDampingValueCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    Row(8, kernel::kDataEntryWarning, u"Set to nearest possible value"),
    kRowAccessRestricted,
};

// ---- command 54: nine members of the selected device variable, at
// line 1459 + their position, column 62

constexpr const char16_t* kInformationMembers[9] = {
    u"SENSOR_SERIAL_NUMBER", u"DIGITAL_UNITS", u"UPPER_SENSOR_LIMIT", u"LOWER_SENSOR_LIMIT", u"DAMPING_VALUE",
    u"MINIMUM_SPAN",         u"CLASSIFICATION", u"DEVICE_FAMILY",     u"UPDATE_TIME_PERIOD",
};

// 12 items: the status items, the selector, and the nine members.
constexpr auto ReadTransmitterVariableInformationReply() {
  // Value-initialised first; indices 0 to 11 are all written below.
  std::array<DataItem, 12> items{};
  items[0] = Ref(u"response_code");
  items[1] = Ref(u"device_status");
  // The selector is echoed in the reply at index 2.
  items[2] = Selector(u"transmitter_variable_code");
  // i walks the nine members in the order of kInformationMembers.
  for (int i = 0; i < 9; ++i) {
    // position is the 1-based place in the reply. The first member is 4th, after the three leading
    // items.
    const int position = i + 4;
    // For i = 0 this writes index 3 at position 1463; for i = 8 it writes index 11 at position
    // 1471.
    items[position - 1] = SelectedVariable(u"transmitter_variable_code", kInformationMembers[i], 1459 + position, 62);
  }
  // Every slot has been set by this point.
  return items;
}
// Computed during constant evaluation.
constexpr auto kReadTransmitterVariableInformationReply = ReadTransmitterVariableInformationReply();
// The request carries only the selector.
constexpr DataItem kTransmitterVariableSelector[] = {Selector(u"transmitter_variable_code")};
// Command 54: a single request and reply pair.
constexpr Transaction kReadTransmitterVariableInformation[] = {
    Single(kTransmitterVariableSelector, kReadTransmitterVariableInformationReply)};
// Code 2 here is a miscellaneous error, as in command 33, rather than the shared selection row.
constexpr ResponseCode kReadTransmitterVariableInformationCodes[] = {
    kRowSuccess,
    Row(2, kernel::kMiscError, u"Invalid selection"),
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowAccessRestricted,
};

// ---- commands 80 to 83: the trim points of the device variable that
// device_variable_trim_code selects

constexpr DataItem Trim(const char16_t* member, int line, int column) {
  // Every trim member is read through device_variable_trim_code, at the given position.
  return SelectedVariable(u"device_variable_trim_code", member, line, column);
}

// The shared request of commands 80, 81 and 83.
constexpr DataItem kTrimSelector[] = {Selector(u"device_variable_trim_code")};
// The reply of command 83 alone: the status items and the echoed selector.
constexpr DataItem kTrimSelectorReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"device_variable_trim_code"),
};

// Three trim members follow the selector, at consecutive positions in column 38.
constexpr DataItem kReadDeviceVariableTrimPointReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"device_variable_trim_code"),
    Trim(u"TRIM_POINT_UNITS", 2205, 38),
    Trim(u"LOWER_TRIM_POINT", 2206, 38),
    Trim(u"UPPER_TRIM_POINT", 2207, 38),
};
// Command 80: the selector out, the trim points back.
constexpr Transaction kReadDeviceVariableTrimPoint[] = {Single(kTrimSelector, kReadDeviceVariableTrimPointReply)};

// Seven guideline members follow the selector, at consecutive positions in column 62.
constexpr DataItem kReadDeviceVariableTrimGuidelinesReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"device_variable_trim_code"),
    Trim(u"TRIM_POINT_SUPPORT", 2235, 62),
    Trim(u"TRIM_POINT_UNITS", 2236, 62),
    Trim(u"MINIMUM_LOWER_TRIM_POINT", 2237, 62),
    Trim(u"MAXIMUM_LOWER_TRIM_POINT", 2238, 62),
    Trim(u"MINIMUM_UPPER_TRIM_POINT", 2239, 62),
    Trim(u"MAXIMUM_UPPER_TRIM_POINT", 2240, 62),
    Trim(u"MINIMUM_TRIM_DIFFERENTIAL", 2241, 62),
};
// Command 81 shares command 80's request and code table.
constexpr Transaction kReadDeviceVariableTrimGuidelines[] = {
    Single(kTrimSelector, kReadDeviceVariableTrimGuidelinesReply)};

// The support member is marked Info, while the units and value are not.
constexpr DataItem kWriteDeviceVariableTrimPointRequest[] = {
    Selector(u"device_variable_trim_code"),
    Info(Trim(u"TRIM_POINT_SUPPORT", 2263, 62)),
    Trim(u"TRIM_POINT_UNITS", 2264, 62),
    Trim(u"DIGITAL_VALUE", 2265, 62),
};
// The reply repeats the request's layout after the two status items, each item at its own
// position.
constexpr DataItem kWriteDeviceVariableTrimPointReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Selector(u"device_variable_trim_code"),
    Info(Trim(u"TRIM_POINT_SUPPORT", 2271, 62)),
    Trim(u"TRIM_POINT_UNITS", 2272, 62),
    Trim(u"DIGITAL_VALUE", 2273, 62),
};
// Command 82: a single request and reply pair.
constexpr Transaction kWriteDeviceVariableTrimPoint[] = {
    Single(kWriteDeviceVariableTrimPointRequest, kWriteDeviceVariableTrimPointReply)};

// Command 83 only echoes the selector.
constexpr Transaction kResetDeviceVariableTrim[] = {Single(kTrimSelector, kTrimSelectorReply)};

// Code 5 is a data-entry error in all four, 17 and 19 the selection's codes.
constexpr ResponseCode kReadDeviceVariableTrimCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytesEntered,
    kRowInvalidDeviceVariableCode,
    kRowDeviceVariableNotAllowed,
    kRowBusy,
};
// The largest table. Rows 11, 13 and 18 are defined inline, the rest are shared, and they are
// listed in code order.
constexpr ResponseCode kWriteDeviceVariableTrimPointCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowValueTooHigh,
    kRowValueTooLow,
    kRowTooFewDataBytesEntered,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAppliedProcessTooHigh,
    kRowAppliedProcessTooLow,
    Row(11, kernel::kMiscError, u"Excess correction attempted"),
    Row(13, kernel::kMiscError, u"Computational error, values unchanged"),
    kRowSpanTooSmall,
    kRowAccessRestricted,
    kRowInvalidDeviceVariableCode,
    Row(18, kernel::kDataEntryError, u"Invalid unit"),
    kRowDeviceVariableNotAllowed,
    kRowBusy,
    kRowDelayedResponseInitiated,
    kRowDelayedResponseRunning,
    kRowDelayedResponseDead,
    kRowDelayedResponseConflict,
};
// The rows for command 83: the delayed-response and busy rows, with no value or span rows.
constexpr ResponseCode kResetDeviceVariableTrimCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytesEntered,
    kRowWriteProtectMode,
    kRowAccessRestricted,
    kRowInvalidDeviceVariableCode,
    kRowDeviceVariableNotAllowed,
    kRowBusy,
    kRowDelayedResponseInitiated,
    kRowDelayedResponseRunning,
    kRowDelayedResponseDead,
    kRowDelayedResponseConflict,
};

}  // namespace

// Each registration gives the name, the command number, the operation kind, the transaction table
// and the code table. Commands 41, 42 and 50 share kCodes0_6_16.
PALOMET_COMMAND(read_additional_device_status, 48, kernel::kOpRead, kReadAdditionalDeviceStatus,
                kReadAdditionalDeviceStatusCodes)
PALOMET_COMMAND(read_transmitter_variables, 33, kernel::kOpRead, kReadTransmitterVariables,
                kReadTransmitterVariablesCodes)
PALOMET_COMMAND(write_pv_damping_value, 34, kernel::kOpWrite, kWritePvDampingValue, kWritePvDampingValueCodes)
PALOMET_COMMAND(write_pv_range_values, 35, kernel::kOpWrite, kWritePvRangeValues, kWritePvRangeValuesCodes)
PALOMET_COMMAND(set_pv_upper_range_value, 36, kernel::kOpCommand, kStatusOnly, kSetPvUpperRangeValueCodes)
PALOMET_COMMAND(set_pv_lower_range_value, 37, kernel::kOpCommand, kStatusOnly, kSetPvLowerRangeValueCodes)
PALOMET_COMMAND(reset_configuration_change_flag, 38, kernel::kOpCommand, kStatusOnly,
                kResetConfigurationChangeFlagCodes)
PALOMET_COMMAND(enter_exit_fixed_pv_current_mode, 40, kernel::kOpCommand, kEnterExitFixedPvCurrentMode,
                kEnterExitFixedPvCurrentModeCodes)
PALOMET_COMMAND(perform_transmitter_self_test, 41, kernel::kOpCommand, kStatusOnly, kCodes0_6_16)
PALOMET_COMMAND(perform_master_reset, 42, kernel::kOpCommand, kStatusOnly, kCodes0_6_16)
PALOMET_COMMAND(set_pv_zero, 43, kernel::kOpCommand, kStatusOnly, kSetPvZeroCodes)
PALOMET_COMMAND(write_pv_units, 44, kernel::kOpWrite, kWritePvUnits, kWritePvSelectionCodes)
PALOMET_COMMAND(trim_pv_current_dac_zero, 45, kernel::kOpCommand, kTrimPvCurrentDacZero, kTrimPvCurrentDacCodes)
PALOMET_COMMAND(trim_pv_current_dac_gain, 46, kernel::kOpCommand, kTrimPvCurrentDacGain, kTrimPvCurrentDacCodes)
PALOMET_COMMAND(write_pv_transfer_function, 47, kernel::kOpWrite, kWritePvTransferFunction, kWritePvSelectionCodes)
PALOMET_COMMAND(read_transmitter_variable_assignments, 50, kernel::kOpRead, kReadTransmitterVariableAssignments,
                kCodes0_6_16)
PALOMET_COMMAND(write_transmitter_variable_assignments, 51, kernel::kOpWrite, kWriteTransmitterVariableAssignments,
                kWriteTransmitterVariableAssignmentsCodes)
PALOMET_COMMAND(set_transmitter_variable_zero, 52, kernel::kOpCommand, kSetTransmitterVariableZero,
                kSetTransmitterVariableZeroCodes)
PALOMET_COMMAND(write_transmitter_variable_units, 53, kernel::kOpWrite, kWriteTransmitterVariableUnits,
                kWriteTransmitterVariableUnitsCodes)
PALOMET_COMMAND(read_transmitter_variable_information, 54, kernel::kOpRead, kReadTransmitterVariableInformation,
                kReadTransmitterVariableInformationCodes)
PALOMET_COMMAND(write_transmitter_variable_damping_value, 55, kernel::kOpWrite, kWriteTransmitterVariableDampingValue,
                kWriteTransmitterVariableDampingValueCodes)
PALOMET_COMMAND(write_number_of_response_preambles, 59, kernel::kOpWrite, kWriteNumberOfResponsePreambles,
                kWriteNumberOfResponsePreamblesCodes)
PALOMET_COMMAND(read_device_variable_trim_guidelines, 81, kernel::kOpRead, kReadDeviceVariableTrimGuidelines,
                kReadDeviceVariableTrimCodes)
PALOMET_COMMAND(read_device_variable_trim_point, 80, kernel::kOpRead, kReadDeviceVariableTrimPoint,
                kReadDeviceVariableTrimCodes)
PALOMET_COMMAND(write_device_variable_trim_point, 82, kernel::kOpWrite, kWriteDeviceVariableTrimPoint,
                kWriteDeviceVariableTrimPointCodes)
PALOMET_COMMAND(reset_device_variable_trim, 83, kernel::kOpCommand, kResetDeviceVariableTrim,
                kResetDeviceVariableTrimCodes)
PALOMET_COMMAND(write_pv_alarm_code, 100, kernel::kOpWrite, kWritePvAlarmCode, kWritePvAlarmCodeCodes)

}  // namespace palomet
