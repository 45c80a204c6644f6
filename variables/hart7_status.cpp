// The HART 7 code tables (trim points, capture mode, physical layer, lock
// status, process data and limit status, device family status, extended
// device status, the standardized status bytes and the analog channels), the
// extended field device status byte, and the loop current mode.
#include "shell/builders.h"
#include "variables/record.h"
#include "variables/shared_texts.h"

namespace palomet {
using namespace vars;

// ---- trim point support codes

constexpr EnumEntry kTrimPointCodes[] = {
    Value(0, u"Trim not supported"),
    Value(1, u"Lower trim point supported"),
    Value(2, u"Upper trim point supported"),
    Value(3, u"Lower and Upper trim point supported"),
};
// A code table carries only a class and a one-byte enumeration, with no label, help or handling.
// Family members list CopiedValue(1) to CopiedValue(3) against u"trim_point_codes", so they copy
// the texts for codes 1 to 3 from here, and code 0 is not copied. The second argument, 3, is the
// largest code, as it is in every enumeration in this file.
PALOMET_VARIABLE(trim_point_codes,
    Class(12),
    Enumerated(1, 3, kTrimPointCodes))

// ---- capture modes

constexpr EnumEntry kCaptureModeCodes[] = {
    Value(0, u"Disabled"),
    Value(1, u"Enabled - Capture from specified field device"),
    Value(2, u"Enabled - Capture from burst messages"),
};
// Codes run from 0 to 2, with 0 for disabled, and 2 is the largest code and the second argument.
PALOMET_VARIABLE(capture_mode_codes,
    Class(12),
    Enumerated(1, 2, kCaptureModeCodes))

// ---- physical layer types

constexpr EnumEntry kPhysicalLayerTypeCodes[] = {
    Value(0, u"Asynchronous (FSK)"),
    Value(1, u"Synchronous (PSK)"),
};
// There are only two codes, 0 and 1, so the enumeration's second argument is 1.
PALOMET_VARIABLE(physical_layer_type_codes,
    Class(12),
    Enumerated(1, 1, kPhysicalLayerTypeCodes))

// ---- lock status: single-bit numbers of an ordinary enumeration, no 0

constexpr EnumEntry kLockDeviceStatusCodes[] = {
    Value(1, u"Device is locked"),
    Value(2, u"Lock is permanent"),
    Value(4, u"Locked by primary master"),
    Value(8, u"Configuration cannot be changed"),
    Value(16, u"Locked by gateway"),
};
// Each entry names one bit value alone, from 1 to 16, and the entries are held as an ordinary
// enumeration rather than as bit entries.
PALOMET_VARIABLE(lock_device_status_codes,
    Class(12),
    Enumerated(1, 16, kLockDeviceStatusCodes))

// ---- process data status

constexpr EnumEntry kProcessDataStatus[] = {
    Value(0, u"Bad"),
    Value(1, u"Poor accuracy"),
    Value(2, u"Manual / Fixed"),
    Value(3, u"Good"),
};
// Each family's PDQ member copies codes 0 to 3 from this table by its name, through its kQualities
// list.
PALOMET_VARIABLE(process_data_status,
    Class(12),
    Enumerated(1, 3, kProcessDataStatus))

// ---- limit status

constexpr EnumEntry kLimitStatus[] = {
    Value(0, u"Not limited"),
    Value(1, u"Low limited"),
    Value(2, u"High limited"),
    Value(3, u"Constant"),
};
// Each family's LS member copies the same four codes, 0 to 3, from here, so the numbers match
// process_data_status while the texts differ.
PALOMET_VARIABLE(limit_status,
    Class(12),
    Enumerated(1, 3, kLimitStatus))

// ---- device family status

constexpr EnumEntry kDeviceFamilyStatus[] = {
    Value(8, u"More device family status available"),
};
// The only code is 8. The family Status member's bit 0x08 takes its text from this entry, so that
// bit value and this code must stay equal.
PALOMET_VARIABLE(device_family_status,
    Class(12),
    Enumerated(1, 8, kDeviceFamilyStatus))

// ---- extended field device status byte; its texts come from
//      extended_device_status_codes at build time

constexpr BitEntry kExtendedFldDeviceStatusBits[] = {
    StatusBit(0x01, kCopied, 0),
    StatusBit(0x02, kCopied, 1),
    StatusBit(0x04, kCopied, 0),
};
// Each bit copies the text of the equal code in extended_device_status_codes, so 0x01, 0x02 and
// 0x04 take codes 1, 2 and 4. The copy goes by the table's name at build time, so that table may
// come after this variable, as it does here.
PALOMET_VARIABLE(extended_fld_device_status,
    Label(u"Ext dev status"),
    Help(kExtendedDeviceStatusHelp),
    Class(7, 9, 10),
    Handle(Handling::kRead),
    BitEnumerated(1, 4, kExtendedFldDeviceStatusBits, u"extended_device_status_codes"))

// ---- extended device status codes

constexpr EnumEntry kExtendedDeviceStatusCodes[] = {
    Value(1, u"Maintenance required"),
    Value(2, u"Device variable alert"),
    Value(4, u"Critical Power Failure"),
};
// The codes 1, 2 and 4 are read by extended_fld_device_status and extended_fld_device_status_H7
// through their bit lists, so a new code here is copied only if a bit entry for it is added to
// those lists.
PALOMET_VARIABLE(extended_device_status_codes,
    Class(12),
    Enumerated(1, 4, kExtendedDeviceStatusCodes))

// ---- loop current mode; its texts come from loop_current_mode_codes at
//      build time. It has no handling of its own.

constexpr EnumEntry kLoopCurrentModes[] = {CopiedValue(0), CopiedValue(1)};
// Class 4 is its only class, and its two entries copy the texts for codes 0 and 1 from
// loop_current_mode_codes.
PALOMET_VARIABLE(loop_current_mode,
    Label(u"Loop current mode"),
    Help(u"Loop Current Mode- Indicates whether the loop current is active or fixed (i.e., the device is in "
         u"multi-drop)"),
    Class(4),
    Enumerated(1, 1, kLoopCurrentModes, u"loop_current_mode_codes"))

// ---- standardized status 0

constexpr EnumEntry kStandardizedStatus0Codes[] = {
    Value(1, u"Simulation active",
          u"The device is in simulation mode and the level output is not representative of the process."),
    Value(2, u"Non-Volatile memory failure",
          u"The Non-Volatile memory check is invalid or maybe corrupt, or the battery of a battery-backed memory "
          u"has failed."),
    Value(4, u"Volatile memory error", u"The RAM memory check is invalid or maybe corrupt"),
    Value(8, u"Watchdog reset executed", u"A watchdog reset has been performed"),
    Value(16, u"Voltage conditions out of range", u"A voltage condition is outside its allowable range"),
    Value(32, u"Environmental conditions out of range",
          u"An internal or environmental condition is beyond acceptable limits."),
    Value(64, u"Electronic failure", u"A hardware problem not related to the sensor has been detected."),
};
// Each entry carries a third text, a description, beside its name. The codes are the single bits 1
// to 64, with no 0 and no 128.
PALOMET_VARIABLE(standardized_status_0_codes,
    Class(12),
    Enumerated(1, 64, kStandardizedStatus0Codes))

// ---- standardized status 1

constexpr EnumEntry kStandardizedStatus1Codes[] = {
    Value(1, u"Reserved" u"|fr|r?serv?" u"|de|reserviert"),
};
// The one entry's text holds an English part, then French and German parts, each after its "|fr|"
// or "|de|" marker, joined into one string by literal concatenation.
PALOMET_VARIABLE(standardized_status_1_codes,
    Class(12),
    Enumerated(1, 1, kStandardizedStatus1Codes))

// ---- standardized status 2

constexpr EnumEntry kStandardizedStatus2Codes[] = {
    Value(1, u"Subdevice list changed"),
    Value(2, u"Duplicate master detected"),
};
// Only bits 1 and 2 are given, so the largest code and the second argument is 2.
PALOMET_VARIABLE(standardized_status_2_codes,
    Class(12),
    Enumerated(1, 2, kStandardizedStatus2Codes))

// ---- standardized status 3 (there is no 2)

constexpr EnumEntry kStandardizedStatus3Codes[] = {
    Value(1, u"Capacity Denied",
          u"The device was unable to acquire the communication bandwidth required to support the Burst Messaging "
          u"specified"),
    Value(4, u"Bandwidth allocation pending"),
    Value(8, u"Block transfer pending"),
};
// Only the first entry has a description, and the largest code, 8, is the second argument.
PALOMET_VARIABLE(standardized_status_3_codes,
    Class(12),
    Enumerated(1, 8, kStandardizedStatus3Codes))

// ---- analog channels

constexpr EnumEntry kAnalogChannelFlags[] = {
    Value(0, u"Analog Input Channel"),
    Value(1, u"Analog Output Channel"),
};
// Unlike the channel tables below, these are plain codes 0 and 1, not bits.
PALOMET_VARIABLE(analog_channel_flags,
    Class(12),
    Enumerated(1, 1, kAnalogChannelFlags))

constexpr EnumEntry kAnalogChannelSaturatedCodes[] = {
    Value(1, u"Secondary Analog Channel Saturated"),
    Value(2, u"Tertiary Analog Channel Saturated"),
    Value(4, u"Quaternary Analog Channel Saturated"),
    Value(8, u"Quinary Analog Channel Saturated"),
};
// Bits 1 to 8 stand for the secondary to quinary channels in turn, and analog_channel_fixed_codes
// uses the same bit for the same channel.
PALOMET_VARIABLE(analog_channel_saturated_codes,
    Class(12),
    Enumerated(1, 8, kAnalogChannelSaturatedCodes))

constexpr EnumEntry kAnalogChannelFixedCodes[] = {
    Value(1, u"Secondary Analog Channel Fixed"),
    Value(2, u"Tertiary Analog Channel Fixed"),
    Value(4, u"Quaternary Analog Channel Fixed"),
    Value(8, u"Quinary Analog Channel Fixed"),
};
// Each channel has the same bit as in analog_channel_saturated_codes, so one bit value names one
// channel in both tables.
PALOMET_VARIABLE(analog_channel_fixed_codes,
    Class(12),
    Enumerated(1, 8, kAnalogChannelFixedCodes))

}  // namespace palomet
