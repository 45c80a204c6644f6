// The device profile codes and the device profile shown from them, the
// unique device type codes, and the model codes of four other makers.
#include "shell/builders.h"
#include "variables/common_rows.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

// ---- device profiles (English only; read by device_profile_H7)

constexpr EnumEntry kDeviceProfileCodes[] = {
    Value(1, u"Process automation device"),
    Value(2, u"Discrete device"),
    Value(3, u"Hybrid:Process automation+discrete"),
    Value(4, u"I/O System"),
    Value(129, u"WirelessHART Process automation device"),
    Value(130, u"WirelessHART Discrete device"),
    Value(131, u"WirelessHART Process automation+discrete"),
    Value(132, u"WirelessHART Gateway"),
    Value(140, u"WirelessHART Access point"),
    Value(141, u"WirelessHART Process adapter"),
    Value(142, u"WirelessHART Discrete adapter"),
    Value(144, u"WirelessHART enabled handheld/portable maintenance tool"),
};
// Holds the twelve codes and the English texts that device_profile_H7 copies at build time. As in
// every table here, the second argument of Enumerated equals the largest code listed, here 144.
// Class 12 is what this file gives each plain code table, and none of them has a label, help or
// handling step.
PALOMET_VARIABLE(device_profile_codes,
    Class(12),
    Enumerated(1, 144, kDeviceProfileCodes))

// The device profile that command 0 carries: the same twelve numbers, each
// described by the text device_profile_codes holds for it at build time.
constexpr EnumEntry kDeviceProfiles[] = {
    CopiedValue(1),   CopiedValue(2),   CopiedValue(3),   CopiedValue(4),
    CopiedValue(129), CopiedValue(130), CopiedValue(131), CopiedValue(132),
    CopiedValue(140), CopiedValue(141), CopiedValue(142), CopiedValue(144),
};
// Lists its twelve codes one by one as CopiedValue and names device_profile_codes as their source.
// A code added to kDeviceProfileCodes therefore shows here only once it is also added to
// kDeviceProfiles. A code listed here but missing from the source has no text to copy. Unlike the
// code tables it has class 8 and is read-only.
PALOMET_VARIABLE(device_profile_H7,
    Label(u"Device Profile"),
    Help(u""),
    Class(8),
    Handle(Handling::kRead),
    Enumerated(1, 144, kDeviceProfiles, u"device_profile_codes"))

// ---- unique device types

constexpr EnumEntry kUniqueDeviceTypeCodes[] = {
    Value(0, u"ASCII Term" u"|fr|Term ASCII" u"|kt|.b.ASCII Term.e."),
    kRowSpecial,
    Value(254, u"Expansion" u"|fr|Expansion" u"|de|Expansion" u"|kt|kakutyou"),
};
// Only 0 and 254 are spelled out, with the shared kRowSpecial row between them. The bound of 254
// is the Expansion code, the largest listed. Each text is one string split by |fr|, |de| and |kt|
// parts, and ASCII Term has no |de| part.
PALOMET_VARIABLE(unique_device_type_code,
    Enumerated(1, 254, kUniqueDeviceTypeCodes),
    Class(12))

// ---- model codes of other makers. 130 comes between 21 and 23, as the
// maker's table lists it; there is no 22 and no 7 to 10.

constexpr EnumEntry kRosemountModelCodes[] = {
    Value(1, u"3051" u"|fr|3051 Pression" u"|de|3051 Druck" u"|kt|3051"),
    Value(2, u"3044 Temp" u"|fr|3044 Temp?rature" u"|de|3044 Temperatur" u"|kt|3044 .b.Temp.e."),
    Value(3, u"1151" u"|fr|1151 Pression" u"|de|1151 Druck" u"|kt|1151"),
    Value(4, u"Magmeter" u"|fr|D?bitm?tre ?lectrom" u"|de|Magmeter" u"|kt|magume-ta-"),
    Value(5, u"2001" u"|kt|2001"),
    Value(6, u"3051C" u"|fr|3051C Pression" u"|de|3051C Druck" u"|kt|3051.b.C.e."),
    Value(11, u"3001L HTG" u"|fr|3001L Transm HTG" u"|de|3001L HTG MU" u"|kt|3001.b.L HTG.e."),
    Value(12, u"Mag HS" u"|fr|D?b mag ht signal" u"|de|Ho Signal Mag" u"|kt|magu .b.HS.e."),
    Value(13, u"3044C Temp" u"|fr|3044C Temp?rature" u"|de|3044C Temperatur" u"|kt|3044.b.C Temp.e."),
    Value(14, u"3001C HTG" u"|fr|3001C Transm HTG" u"|de|3001C HTG MU" u"|kt|3001.b.C HTG.e."),
    Value(15, u"3051C LP" u"|fr|3051C Faible consom" u"|de|3051C Low Power" u"|kt|3051.b.C .e.ro-pawa-"),
    Value(16, u"Vortex" u"|fr|D?bitm?tre ? vortex" u"|de|Vortex Durchflu?" u"|kt|boruteltukusu"),
    Value(17, u"3201 SAM" u"|fr|3201 SAM" u"|de|3201 SAM" u"|kt|3201 .b.SAM.e."),
    Value(18, u"1152" u"|fr|1152 Pression" u"|de|1152 Druck" u"|kt|1152"),
    Value(19, u"3202 SAM" u"|fr|3202 SAM" u"|de|3202 SAM" u"|kt|3202 .b.SAM.e."),
    Value(20, u"3001S HTG" u"|fr|3001S Transm HTG" u"|de|3001S HTG MU" u"|kt|3001.b.S HTG.e."),
    Value(21, u"3095FT" u"|kt|3095.b.FT.e."),
    Value(130, u"3095MV" u"|kt|3095.b.MV.e."),
    Value(23, u"544 Temp" u"|kt|544 .b.Temp.e."),
    Value(24, u"644 Temp" u"|kt|644 .b.Temp.e."),
    Value(25, u"3144 Temp" u"|kt|3144 .b.Temp.e."),
    Value(26, u"3244 Temp" u"|kt|3244 .b.Temp.e."),
    Value(27, u"3700"),
    Value(28, u"3750"),
    Value(29, u"Tri-Loop"),
    Value(30, u"3095C"),
    Value(31, u"3095MM"),
    Value(32, u"3701"),
    Value(33, u"3300"),
    Value(34, u"3702ASU"),
    Value(35, u"2088 Smart"),
    Value(36, u"ProBar"),
    Value(37, u"Mass ProBar"),
    Value(38, u"ProV"),
    Value(39, u"2090 Smart"),
};
// The table is not in numeric order, so the bound is 130, the code of 3095MV in the middle of the
// list, and not 39, the code of the last entry. A code above 130 added at the end would lie past
// the bound. Entries from 27 on carry English text only, while most earlier ones add French,
// German or kt parts.
PALOMET_VARIABLE(rosemount_model_code,
    Enumerated(1, 130, kRosemountModelCodes),
    Class(12))

constexpr EnumEntry kRosemountAnalyticalModelCodes[] = {
    Value(6, u"2081 pH" u"|fr|2081 pH" u"|de|2081 pH" u"|kt|2081 .b.pH.e."),
    Value(7, u"2081 Cond" u"|fr|2081 Conductivit?" u"|de|2081 Leitf?higk." u"|kt|2081 doudennritu"),
    Value(10, u"2054 pH" u"|fr|2054 pH" u"|de|2054 pH" u"|kt|2054 .b.pH.e."),
    Value(11, u"2054 Cond" u"|fr|2054 Conductivit?" u"|de|2054 Leitf?higk." u"|kt|2054 doudennritu"),
    Value(20, u"3081pH" u"|kt|3081.b.pH.e."),
    Value(21, u"3081C" u"|kt|3081.b.C.e."),
    Value(80, u"54pH/ORP" u"|kt|54.b.pH/ORP.e."),
    Value(81, u"54eC"),
};
// Eight codes from 6 to 81 with gaps; the bound 81 is the last and largest, 54eC. Numbers here
// overlap those of rosemount_model_code and name other models: 6 is 3051C there and 2081 pH here,
// and 11, 20 and 21 likewise appear in both tables.
PALOMET_VARIABLE(rosemount_analytical_model_code,
    Enumerated(1, 81, kRosemountAnalyticalModelCodes),
    Class(12))

constexpr EnumEntry kKayrayModelCodes[] = {
    Value(8, u"4050" u"|kt|4050"),
    Value(9, u"3680 Dens" u"|fr|3680 Masse vol" u"|de|3680 Dichte" u"|kt|3680 .b.Dens.e."),
    Value(15, u"3280 Steam qual" u"|fr|3280 Qualit? vapeur" u"|de|3280 Dampfqual." u"|kt|3280 .b.Steam qual.e."),
};
// Three codes, 8, 9 and 15, with bound 15. 4050 has only a kt part besides English, while the
// other two carry French, German and kt texts.
PALOMET_VARIABLE(kayray_model_code,
    Enumerated(1, 15, kKayrayModelCodes),
    Class(12))

constexpr EnumEntry kMicroMotionModelCodes[] = {
    Value(7, u"9712 Mass flo" u"|fr|9712 D?bit massique" u"|de|9712 Masseflu?" u"|kt|9712 masu huro-"),
    Value(20, u"9720"),
    Value(21, u"9739 Mass flo" u"|fr|9739 D?bit massique" u"|de|9739 Masseflu?" u"|kt|9739 masu huro-"),
    Value(30, u"9701"),
};
// Four codes, 7, 20, 21 and 30, with bound 30. Only the two mass-flow models carry French, German
// and kt texts, and 9720 and 9701 are English only. The numbers 7, 20 and 21 also appear in the
// other makers' tables for other models.
PALOMET_VARIABLE(micro_motion_model_code,
    Enumerated(1, 30, kMicroMotionModelCodes),
    Class(12))

}  // namespace palomet
