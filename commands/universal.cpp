// The HART universal commands 0 to 3, 6 to 9, 11 to 20 and 22.
#include "commands/record.h"
#include "commands/common_rows.h"
#include "shell/builders.h"

namespace palomet {

using namespace cmds;
using paths::IndexVariable;
using paths::kUniversalCommand;
using paths::Literal;
using paths::Path;
using paths::Position;

namespace {

// dynamic_variables[index].member, written in the universal commands' source.
constexpr DataItem DynamicVariable(SHORT index, const char16_t* member, int line, int column) {
  // Literal fixes the element at compile time. Line and column are passed to Path as given.
  // Commands 1, 3, 14 and 15 name the same member at different positions, so each use passes its
  // own position.
  return PathRef(Path(kUniversalCommand, u"dynamic_variables", Literal(index), member, {line, column}));
}

// transmitter_variables[selector].member of command 9, at column 59.
constexpr DataItem SelectedVariable(const char16_t* selector, const char16_t* member, int line, LONG mask = 0) {
  // The element is chosen by the index variable named by the selector, and the same selector must
  // also appear as a Selector item earlier in the reply. The column is always 59, so only the line
  // varies. The mask is passed to the data item unchanged.
  return PathRef(Path(kUniversalCommand, u"transmitter_variables", IndexVariable(selector), member, {line, 59}), mask);
}

// transmitter_variables[index].CLASSIFICATION of command 8. The device description
// writes elements 1 to 3 with a second member, DEVICE_VARIABLE, ahead of
// CLASSIFICATION; no collection of the device has that member, so they go
// from the element straight to CLASSIFICATION, keeping the element and
// member positions of the two-member form.
constexpr DataItem Classification(SHORT index, Position element, Position member) {
  // Writing the ReferencePath aggregate directly, rather than calling Path, lets the element
  // position and the member position differ. Element 0 passes one position for both, {1000, 38}.
  // Elements 1 to 3 keep column 38 for the element and column 54 for the member.
  return PathRef({u"transmitter_variables", Literal(index), {u"CLASSIFICATION", nullptr}, element, member,
                  &kUniversalCommand});
}

// ---- response-code lists shared by several commands (a code's type is the
// command's own; these lists agree in type as well)

constexpr ResponseCode kCodes0_6_8_16[] = {
    kRowSuccess,
    kRowDeviceSpecificError,
    kRowUpdateFail,
    kRowAccessRestricted,
};
// Used by commands 7 and 8, whose only outcomes are success and access restricted.
constexpr ResponseCode kCodes0_16[] = {
    kRowSuccess,
    kRowAccessRestricted,
};
// Used by commands 17 to 19. Code 5 here is the misc-error row. Commands 9 and 22 use the
// data-entry-error row for the same code instead. The codes 0, 5, 6, 7 and 16 keep the ascending
// order that Command requires.
constexpr ResponseCode kWriteIdentityCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};

// ---- command 0

constexpr DataItem kReadUniqueIdentifierReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Constant(254),
    Ref(u"device_type"),
    Ref(u"request_preambles"),
    Ref(u"universal_revision"),
    Ref(u"transmitter_revision"),
    Ref(u"software_revision"),
    Ref(u"hardware_revision", 0xF8),
    Ref(u"physical_signaling_code", 0x07),
    Ref(u"device_flags"),
    Ref(u"device_id"),
    Ref(u"response_preambles_H7"),
    Ref(u"max_num_device_variables_H7"),
    Ref(u"config_change_counter_H7"),
    Ref(u"extended_fld_device_status_H7"),
    Ref(u"manufacturer_id"),
    Ref(u"private_label_distributor_H7"),
    Ref(u"device_profile_H7"),
};
// The empty request still gets its own empty list. In the reply, the masks 0xF8 and 0x07 on
// hardware_revision and physical_signaling_code do not overlap and together cover 0xFF.
// Constant(254) becomes a constant data item with no reference.
constexpr Transaction kReadUniqueIdentifier[] = {Single({}, kReadUniqueIdentifierReply)};

// ---- command 1

constexpr DataItem kReadPvReply0[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable(1, u"DIGITAL_UNITS", 793, 78),
    DynamicVariable(1, u"DIGITAL_VALUE", 793, 116),
};
constexpr DataItem kReadPvReply1[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable(1, u"DIGITAL_UNITS", 804, 78),
    Ref(u"PV_Value"),
};
// The two transactions are written out rather than made with Single so that they get numbers 0 and
// 1. The engine appends them in this order.
constexpr Transaction kReadPv[] = {{0, {}, kReadPvReply0}, {1, {}, kReadPvReply1}};

// ---- command 2

constexpr DataItem kReadPvCurrentReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"loop_current"),
    Ref(u"percentRange"),
};
// Command 2 reads loop_current and percentRange, with no request items.
constexpr Transaction kReadPvCurrent[] = {Single({}, kReadPvCurrentReply)};

// ---- command 3

constexpr DataItem kReadDynamicVariablesReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable(1, u"ANALOG_VALUE", 859, 56),
    DynamicVariable(1, u"DIGITAL_UNITS", 860, 56),
    DynamicVariable(1, u"DIGITAL_VALUE", 860, 94),
    DynamicVariable(2, u"DIGITAL_UNITS", 861, 56),
    DynamicVariable(2, u"DIGITAL_VALUE", 861, 94),
    DynamicVariable(3, u"DIGITAL_UNITS", 862, 56),
    DynamicVariable(3, u"DIGITAL_VALUE", 862, 94),
    DynamicVariable(4, u"DIGITAL_UNITS", 863, 57),
    DynamicVariable(4, u"DIGITAL_VALUE", 863, 96),
};
// Only dynamic variable 1 contributes ANALOG_VALUE. Variable 4 sits at columns 57 and 96 instead
// of 56 and 94.
constexpr Transaction kReadDynamicVariables[] = {Single({}, kReadDynamicVariablesReply)};

// ---- commands 6 and 7

constexpr DataItem kPollingAddressRequest[] = {Ref(u"polling_address"), Ref(u"loop_current_mode")};
// This list is the reply of command 6 and also the whole reply of command 7.
constexpr DataItem kPollingAddressReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"polling_address"),
    Ref(u"loop_current_mode"),
};
// The request names the same two variables that the reply returns after the status items.
constexpr Transaction kWritePollingAddress[] = {Single(kPollingAddressRequest, kPollingAddressReply)};
// The codes run 0, 2, 5, 6, 7, 16. Code 5 is the misc-error row, as in kWriteIdentityCodes.
constexpr ResponseCode kWritePollingAddressCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
};
// Command 7 reuses command 6's reply list with an empty request.
constexpr Transaction kReadLoopConfiguration[] = {Single({}, kPollingAddressReply)};

// ---- command 8

constexpr DataItem kReadClassificationReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Classification(0, {1000, 38}, {1000, 38}),
    Classification(1, {1001, 38}, {1001, 54}),
    Classification(2, {1002, 38}, {1002, 54}),
    Classification(3, {1003, 38}, {1003, 54}),
};
// Command 8 has no request. Its four classification items each use a fixed element from 0 to 3.
constexpr Transaction kReadClassification[] = {Single({}, kReadClassificationReply)};

// ---- command 9

constexpr DataItem kReadDeviceVariablesRequest[] = {
    Selector(u"device_variable_code_1"),
    Selector(u"device_variable_code_2"),
    Selector(u"device_variable_code_3"),
    Selector(u"device_variable_code_4"),
};
// The reply has four blocks, and each block opens with its selector, which carries the Info and
// Index qualifiers. Six members of the element chosen by that selector follow. The last three
// members' masks, 0xC0, 0x30 and 0x0F, do not overlap and together cover 0xFF. The blocks' source
// lines step by 8: 1087, 1095, 1103, 1111.
constexpr DataItem kReadDeviceVariablesReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"extended_fld_device_status"),
    Selector(u"device_variable_code_1"),
    SelectedVariable(u"device_variable_code_1", u"CLASSIFICATION", 1087),
    SelectedVariable(u"device_variable_code_1", u"DIGITAL_UNITS", 1088),
    SelectedVariable(u"device_variable_code_1", u"DIGITAL_VALUE", 1089),
    SelectedVariable(u"device_variable_code_1", u"DATA_QUALITY", 1090, 0xC0),
    SelectedVariable(u"device_variable_code_1", u"LIMIT_STATUS", 1091, 0x30),
    SelectedVariable(u"device_variable_code_1", u"DEVICE_FAMILY_STATUS", 1092, 0x0F),
    Selector(u"device_variable_code_2"),
    SelectedVariable(u"device_variable_code_2", u"CLASSIFICATION", 1095),
    SelectedVariable(u"device_variable_code_2", u"DIGITAL_UNITS", 1096),
    SelectedVariable(u"device_variable_code_2", u"DIGITAL_VALUE", 1097),
    SelectedVariable(u"device_variable_code_2", u"DATA_QUALITY", 1098, 0xC0),
    SelectedVariable(u"device_variable_code_2", u"LIMIT_STATUS", 1099, 0x30),
    SelectedVariable(u"device_variable_code_2", u"DEVICE_FAMILY_STATUS", 1100, 0x0F),
    Selector(u"device_variable_code_3"),
    SelectedVariable(u"device_variable_code_3", u"CLASSIFICATION", 1103),
    SelectedVariable(u"device_variable_code_3", u"DIGITAL_UNITS", 1104),
    SelectedVariable(u"device_variable_code_3", u"DIGITAL_VALUE", 1105),
    SelectedVariable(u"device_variable_code_3", u"DATA_QUALITY", 1106, 0xC0),
    SelectedVariable(u"device_variable_code_3", u"LIMIT_STATUS", 1107, 0x30),
    SelectedVariable(u"device_variable_code_3", u"DEVICE_FAMILY_STATUS", 1108, 0x0F),
    Selector(u"device_variable_code_4"),
    SelectedVariable(u"device_variable_code_4", u"CLASSIFICATION", 1111),
    SelectedVariable(u"device_variable_code_4", u"DIGITAL_UNITS", 1112),
    SelectedVariable(u"device_variable_code_4", u"DIGITAL_VALUE", 1113),
    SelectedVariable(u"device_variable_code_4", u"DATA_QUALITY", 1114, 0xC0),
    SelectedVariable(u"device_variable_code_4", u"LIMIT_STATUS", 1115, 0x30),
    SelectedVariable(u"device_variable_code_4", u"DEVICE_FAMILY_STATUS", 1116, 0x0F),
};
// The request carries the four selectors alone, and the reply repeats each one ahead of its block.
constexpr Transaction kReadDeviceVariables[] = {Single(kReadDeviceVariablesRequest, kReadDeviceVariablesReply)};
// Code 14 is typed as a misc warning here, unlike kRowSpanTooSmall, which is a data-entry warning.
// Code 30 has no shared row. Both are therefore written with Row, keeping the order 0, 2, 5, 6, 8,
// 14, 16, 30.
constexpr ResponseCode kReadDeviceVariablesCodes[] = {
    kRowSuccess,
    kRowInvalidSelection,
    kRowTooFewDataBytesEntered,
    kRowDeviceSpecificError,
    kRowUpdateFail,
    Row(14, kernel::kMiscWarning, u"Dynamic Variables Returned for Device Variables"),
    kRowAccessRestricted,
    Row(30, kernel::kMiscWarning, u"Command Response Truncated"),
};

// ---- command 11

constexpr DataItem kTagRequest[] = {Ref(u"tag")};
// Compared with command 0, manufacturer_id comes before device_type, and the list ends at
// device_id with none of the _H7 items.
constexpr DataItem kReadUniqueIdentifierWithTagReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Constant(254),
    Ref(u"manufacturer_id"),
    Ref(u"device_type"),
    Ref(u"request_preambles"),
    Ref(u"universal_revision"),
    Ref(u"transmitter_revision"),
    Ref(u"software_revision"),
    Ref(u"hardware_revision", 0xF8),
    Ref(u"physical_signaling_code", 0x07),
    Ref(u"device_flags"),
    Ref(u"device_id"),
};
// The tag is the only request item.
constexpr Transaction kReadUniqueIdentifierWithTag[] = {Single(kTagRequest, kReadUniqueIdentifierWithTagReply)};
// The codes are 0, 5, 6 and 16, with code 5 as the misc-error row.
constexpr ResponseCode kReadUniqueIdentifierWithTagCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytes,
    kRowDeviceSpecificError,
    kRowAccessRestricted,
};

// ---- commands 12, 13 and 16 to 20, 22: the identity texts

constexpr DataItem kMessage[] = {Ref(u"message")};
// Each write command's reply echoes its request list after the two status items, and the read
// command with the same data uses that reply alone.
constexpr DataItem kMessageReply[] = {Ref(u"response_code"), Ref(u"device_status"), Ref(u"message")};
constexpr DataItem kTagDescriptorDate[] = {Ref(u"tag"), Ref(u"descriptor"), Ref(u"date")};
constexpr DataItem kTagDescriptorDateReply[] = {
    Ref(u"response_code"), Ref(u"device_status"), Ref(u"tag"), Ref(u"descriptor"), Ref(u"date"),
};
constexpr DataItem kFinalAssemblyNumber[] = {Ref(u"final_assembly_number")};
constexpr DataItem kFinalAssemblyNumberReply[] = {
    Ref(u"response_code"), Ref(u"device_status"), Ref(u"final_assembly_number"),
};
constexpr DataItem kLongTag[] = {Ref(u"longTag")};
constexpr DataItem kLongTagReply[] = {Ref(u"response_code"), Ref(u"device_status"), Ref(u"longTag")};

// Commands 12, 13 and 16 have empty requests and share kCodes0_6_16.
constexpr Transaction kReadMessage[] = {Single({}, kMessageReply)};
constexpr Transaction kReadTagDescriptorDate[] = {Single({}, kTagDescriptorDateReply)};
constexpr Transaction kReadFinalAssemblyNumber[] = {Single({}, kFinalAssemblyNumberReply)};
// Commands 17 to 19 send the same list that their replies return.
constexpr Transaction kWriteMessage[] = {Single(kMessage, kMessageReply)};
constexpr Transaction kWriteTagDescriptorDate[] = {Single(kTagDescriptorDate, kTagDescriptorDateReply)};
constexpr Transaction kWriteFinalAssemblyNumber[] = {Single(kFinalAssemblyNumber, kFinalAssemblyNumberReply)};
// Command 20 has no request, and command 22 writes longTag.
constexpr Transaction kReadLongTag[] = {Single({}, kLongTagReply)};
constexpr Transaction kWriteLongTag[] = {Single(kLongTag, kLongTagReply)};

// Besides success and access restricted, command 20 can report only busy (32).
constexpr ResponseCode kReadLongTagCodes[] = {
    kRowSuccess,
    kRowAccessRestricted,
    kRowBusy,
};
// Code 5 is the data-entry-error row here. The codes ascend from 0 to 16 and then run 32 to 36.
constexpr ResponseCode kWriteLongTagCodes[] = {
    kRowSuccess,
    kRowTooFewDataBytesEntered,
    kRowDeviceSpecificError,
    kRowWriteProtectMode,
    kRowAccessRestricted,
    kRowBusy,
    kRowDelayedResponseInitiated,
    kRowDelayedResponseRunning,
    kRowDelayedResponseDead,
    kRowDelayedResponseConflict,
};

// ---- commands 14 and 15

constexpr DataItem kReadPvSensorInfoReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    DynamicVariable(1, u"SENSOR_SERIAL_NUMBER", 1270, 64),
    DynamicVariable(1, u"SENSOR_UNITS", 1270, 109),
    DynamicVariable(1, u"UPPER_SENSOR_LIMIT", 1271, 64),
    DynamicVariable(1, u"LOWER_SENSOR_LIMIT", 1271, 107),
    DynamicVariable(1, u"MINIMUM_SPAN", 1272, 64),
};
// Every sensor item comes from dynamic variable 1.
constexpr Transaction kReadPvSensorInfo[] = {Single({}, kReadPvSensorInfoReply)};

// Info sets the Info qualifier on the RANGE_UNITS path reference without the Index qualifier.
// Constant(250) fills a fixed slot between write_protect and loop_flags.
constexpr DataItem kReadPvOutputInfoReply[] = {
    Ref(u"response_code"),
    Ref(u"device_status"),
    Ref(u"loop_alarm_code"),
    Ref(u"transfer_function"),
    Info(DynamicVariable(1, u"RANGE_UNITS", 1340, 64)),
    Ref(u"upperRange_value"),
    Ref(u"lowerRange_value"),
    DynamicVariable(1, u"DAMPING_VALUE", 1341, 64),
    Ref(u"write_protect"),
    Constant(250),
    Ref(u"loop_flags"),
};
// Command 15 has no request items.
constexpr Transaction kReadPvOutputInfo[] = {Single({}, kReadPvOutputInfoReply)};

}  // namespace

// Each macro use defines records::<name> and ComputeCmd_<name> in namespace palomet. Those
// definitions refer to the arrays above, which are in the anonymous namespace, and that works
// because they sit in the same file. Command 11 is the only command whose operation is kOpCommand.
PALOMET_COMMAND(read_unique_identifier, 0, kernel::kOpRead, kReadUniqueIdentifier, kCodes0_6_16)
PALOMET_COMMAND(read_pv, 1, kernel::kOpRead, kReadPv, kCodes0_6_8_16)
PALOMET_COMMAND(read_pv_current_and_percent_range, 2, kernel::kOpRead, kReadPvCurrent, kCodes0_6_8_16)
PALOMET_COMMAND(read_dynamic_variables_and_pv_current, 3, kernel::kOpRead, kReadDynamicVariables, kCodes0_6_8_16)
PALOMET_COMMAND(write_polling_address, 6, kernel::kOpWrite, kWritePollingAddress, kWritePollingAddressCodes)
PALOMET_COMMAND(read_loop_configuration, 7, kernel::kOpRead, kReadLoopConfiguration, kCodes0_16)
PALOMET_COMMAND(read_dynamic_variable_classification, 8, kernel::kOpRead, kReadClassification, kCodes0_16)
PALOMET_COMMAND(read_device_variables_and_status, 9, kernel::kOpRead, kReadDeviceVariables,
                kReadDeviceVariablesCodes)
PALOMET_COMMAND(read_unique_identifier_with_tag, 11, kernel::kOpCommand, kReadUniqueIdentifierWithTag,
                kReadUniqueIdentifierWithTagCodes)
PALOMET_COMMAND(read_message, 12, kernel::kOpRead, kReadMessage, kCodes0_6_16)
PALOMET_COMMAND(read_tag_descriptor_date, 13, kernel::kOpRead, kReadTagDescriptorDate, kCodes0_6_16)
PALOMET_COMMAND(read_pv_sensor_info, 14, kernel::kOpRead, kReadPvSensorInfo, kCodes0_6_16)
PALOMET_COMMAND(read_pv_output_info, 15, kernel::kOpRead, kReadPvOutputInfo, kCodes0_6_16)
PALOMET_COMMAND(read_final_assembly_number, 16, kernel::kOpRead, kReadFinalAssemblyNumber, kCodes0_6_16)
PALOMET_COMMAND(write_message, 17, kernel::kOpWrite, kWriteMessage, kWriteIdentityCodes)
PALOMET_COMMAND(write_tag_descriptor_date, 18, kernel::kOpWrite, kWriteTagDescriptorDate, kWriteIdentityCodes)
PALOMET_COMMAND(write_final_assembly_number, 19, kernel::kOpWrite, kWriteFinalAssemblyNumber, kWriteIdentityCodes)
PALOMET_COMMAND(read_long_tag, 20, kernel::kOpRead, kReadLongTag, kReadLongTagCodes)
PALOMET_COMMAND(write_long_tag, 22, kernel::kOpWrite, kWriteLongTag, kWriteLongTagCodes)

}  // namespace palomet
