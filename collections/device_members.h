// The member vocabulary of the device-variable collections: the thirty
// member names through which reference paths reach a device variable's
// variables, each with the stem of the variable it names and its
// description and help, the same in every collection that has the member.
// Where the member's text is that of the variable it names, it is the
// variable's own constant (variables/shared_texts.h). A collection lists the
// rows it has, in its own order.
#pragma once

#include <array>
#include <cstddef>

#include "collections/collection_record.h"
#include "variables/shared_texts.h"

namespace palomet::collections::members {

// The first row of every collection, through kOpening. Its description is the empty text, which
// BuildCollection still puts. Its stem gives the reference Value_var<n>, for example Value_var7 in
// device variable 7.
inline constexpr Member DIGITAL_VALUE = {
    u"DIGITAL_VALUE", u"Value",
    u"",
    u"Field Device Variable Value- Digital value that changes magnitude with respect to time with no user "
    u"intervention."
    u"|fr|Valeur de variable d'instrument- Valeur num?rique qui varie dans le temps sans l'intervention de "
    u"l'utilisateur."
    u"|de|Wert Variable Feldger?t- digitaler Wert, der sich ohne Zutun des Anwenders zeitweise ver?ndert."
    u"|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    u"eikyousaremasenn."};
// Shares the stem "Units" with RANGE_UNITS and TRIM_POINT_UNITS. In device variable 0, all three
// members therefore refer to the one variable Units_var0, each with its own name and texts.
// Changing one stem splits that variable apart.
inline constexpr Member DIGITAL_UNITS = {
    u"DIGITAL_UNITS", u"Units",
    u"Unit"
    u"|fr|Unit? phys"
    u"|de|Phys.Einheit"
    u"|kt|tanni",
    u"Field Device Variable Unit- Engineering unit to be displayed with the Digital Value representation, "
    u"Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and Upper Sensor Limit."
    u"|fr|Unit? de variable d'instrument- Unit? physique ? afficher avec la repr?sentation num?rique, "
    u"l'?tendue de mesure r?gl?e minimum, la valeur haute d'?chelle, la valeur basse d'?chelle, le maxi de "
    u"gamme et le mini de gamme."
    u"|de|Einheit Variable Feldger?t- Physikal.Einheit angezeigt mit dem digitalen Wert f?r min.Me?spanne, "
    u"Me?ende, Me?anfang, untere Me?bereichsgrenze und obere Me?bereichsgrenze."
    u"|kt|fwi-rudodebaisu bariaburu tanni - tanniha dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower "
    u".e.rennziti, .b.Lower .e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu."};
// The help is the variable's own constant vars::kDataQualityHelp, so editing it there changes this
// member's help too. The description is kept here. PDQ_var<n> is the variable named.
inline constexpr Member DATA_QUALITY = {
    u"DATA_QUALITY", u"PDQ",
    u"PDQ",
    vars::kDataQualityHelp};
// As with DATA_QUALITY, the help is shared with the variable through vars::kLimitStatusHelp.
// LS_var<n> is the variable named.
inline constexpr Member LIMIT_STATUS = {
    u"LIMIT_STATUS", u"LS",
    u"LS",
    vars::kLimitStatusHelp};
// Stem "Status" gives Status_var<n>, for example Status_var12. The help is the shared
// family-status constant and the description is kept here.
inline constexpr Member DEVICE_FAMILY_STATUS = {
    u"DEVICE_FAMILY_STATUS", u"Status",
    u"Family status",
    vars::kFamilyStatusHelp};
// Names Classification_var<n>. The help comes from vars::kClassificationHelp.
inline constexpr Member CLASSIFICATION = {
    u"CLASSIFICATION", u"Classification",
    u"Class",
    vars::kClassificationHelp};
// Names Family_var<n>. This is the seventh opening row, so in every collection it is the member at
// position 6, counting from 0.
inline constexpr Member DEVICE_FAMILY = {
    u"DEVICE_FAMILY", u"Family",
    u"Device family",
    vars::kDeviceFamilyHelp};
// Kept in kOpening right after the family rows, so in every collection this is the member at
// position 7. It names USL_var<n>.
inline constexpr Member UPPER_SENSOR_LIMIT = {
    u"UPPER_SENSOR_LIMIT", u"USL",
    u"USL"
    u"|fr|MaxG"
    u"|de|Ob.Me?b.grenze"
    u"|kt|.b.USL.e.",
    u"Upper Sensor Limit Value- Defines the maximum usable value for the Upper Range Value."
    u"|fr|Maxi de gamme de capteur- Valeur maximum qu'on peut donner ? la valeur haute de l'?chelle."
    u"|de|Wert obere Me?bereichsgrenze- bestimmt den max.nutzbaren Wert f?r das Me?ende."
    u"|kt|.b.USL.e.ti (altupa- sennsa- rimiltutoti) - .b.Upper .e.rennzitide siyoudekiru saikouno ataiwo "
    u"simesiteimasu."};
// Follows UPPER_SENSOR_LIMIT at position 8 and names LSL_var<n>.
inline constexpr Member LOWER_SENSOR_LIMIT = {
    u"LOWER_SENSOR_LIMIT", u"LSL",
    u"LSL"
    u"|fr|MinG"
    u"|de|Unt.Me?b.grenze"
    u"|kt|.b.LSL.e.",
    u"Lower Sensor Limit Value- Defines the minimum usable value for the Lower Range Value."
    u"|fr|Mini de gamme de capteur- Valeur maximum qu'on peut donner ? la valeur basse de l'?chelle."
    u"|de|Wert untere Me?bereichsgrenze- bestimmt den min.nutzbaren Wert f?r den Me?anfang."
    u"|kt|.b.LSL.e.ti (roua- sennsa- rimiltutoti) - .b.Lower .e.rennzitide siyoudekiru saisyouno ataiwo "
    u"simesiteimasu."};
// Names MinimumSpan_var<n> and sits at position 9 in every collection.
inline constexpr Member MINIMUM_SPAN = {
    u"MINIMUM_SPAN", u"MinimumSpan",
    u"Min span"
    u"|fr|EMR mini"
    u"|de|Min.Me?spanne"
    u"|kt|saisyou supann",
    u"Minimum Span Value- Defines the smallest allowable difference between the Upper Range Value and the "
    u"Lower Range Value."
    u"|fr|Etendue de mesure r?gl?e minimum- Ecart minimum admissible entre les valeurs haute et basse de "
    u"l'?chelle."
    u"|de|Wert min.Me?spanne- bestimmt die kleinste zul?ssige Differenz zwischen Me?anfang und Me?ende."
    u"|kt|saisyou supann - .b.Lower .e.rennzitikara .b.Upper .e.rennzitimadeno siyoudekiru saisyouhabawo "
    u"simesiteimasu."};
// Names DampingValue_var<n> and sits at position 10.
inline constexpr Member DAMPING_VALUE = {
    u"DAMPING_VALUE", u"DampingValue",
    u"Damp"
    u"|fr|Amort"
    u"|de|D?mpfung"
    u"|kt|dannpinngu",
    u"Damping Value- Damping time constant applied to both the Digital Value representation and Analog Value "
    u"of the respective Analog Output. The units of this variable are always in seconds."
    u"|fr|Amortissement- Constante de temps d'amortissement appliqu?e ? la repr?sentation num?rique et ? la "
    u"valeur analogique de la sortie analogique correspondante. Cette variable est toujours exprim?e en "
    u"secondes."
    u"|de|D?mpfungswert- D?mpfungszeit, die auf den digitalen Ausgangswert als auch auf den entsprechenden "
    u"analogen Ausgang wirkt. Die Angabe erfolgt immer in Sekunden."
    u"|kt|dannpinngu - dannpinngu taimuha dezitaruhyouzito anarogusyuturyokunikannkeisuru anarogubaryu-no "
    u"ryouhouni sayousimasu. tannihatuneni byoude arawasimasu."};
// The help is the empty text. BuildCollection puts it anyway, so the member carries an empty help
// rather than none.
inline constexpr Member SIMULATED = {
    u"SIMULATED", u"Simulated",
    u"Simulate",
    u""};
// The last opening row, at position 12. "_var" is added after the whole stem, so device variable
// 12 names UpdatePeriod_int_var12. The help is empty, as in SIMULATED.
inline constexpr Member UPDATE_TIME_PERIOD = {
    u"UPDATE_TIME_PERIOD", u"UpdatePeriod_int",
    u"Update Period",
    u""};
// Only device variables 0 and 1 list it, as the first of their own rows at position 13. Its
// references are loop_current_var0 and loop_current_var1.
inline constexpr Member ANALOG_VALUE = {
    u"ANALOG_VALUE", u"loop_current",
    u"AO1"
    u"|fr|SA1"
    u"|de|AA1"
    u"|kt|.b.AO1.e.",
    u"Analog Output- Measurable physical output which changes with respect to time, without user intervention."
    u"|fr|Sortie analogique- Grandeur de sortie mesurable qui varie dans le temps sans intervention de "
    u"l'utilisateur."
    u"|de|Analogausgang- me?barer physischer Ausgang der seinen Wert zeitweise ohne Zutun des Bedieners "
    u"?ndert."
    u"|kt|anarogusyuturyoku - sokuteitino buturiteki syuturyokuha zikannni ookikukannkeisi yu-za-no "
    u"kannsyouniha eikyousaremasenn."};
// Only in device variables 0 and 1, at position 14. The label is kept here, while the help is
// shared through vars::kPercentRangeHelp.
inline constexpr Member PERCENT_RANGE = {
    u"PERCENT_RANGE", u"percentRange",
    u"% rnge"
    u"|fr|% ?tendue"
    u"|de|% Me?spanne"
    u"|kt|% rennzi",
    vars::kPercentRangeHelp};
// Listed by device variables 0 to 3. It sits at position 15 in 0 and 1, behind the analog-output
// rows, and at position 14 in 2 and 3, right after the serial number.
inline constexpr Member UPPER_RANGE_VALUE = {
    u"UPPER_RANGE_VALUE", u"upperRange_value",
    u"URV"
    u"|fr|VHE"
    u"|de|Me?ende"
    u"|kt|.b.URV.e.",
    vars::kUpperRangeValueHelp};
// Always directly after UPPER_RANGE_VALUE: position 16 in device variables 0 and 1, position 15 in
// 2 and 3.
inline constexpr Member LOWER_RANGE_VALUE = {
    u"LOWER_RANGE_VALUE", u"lowerRange_value",
    u"LRV"
    u"|fr|VBE"
    u"|de|Me?anfang"
    u"|kt|.b.LRV.e.",
    vars::kLowerRangeValueHelp};
// Its stem "Units" makes its reference name the same variable as DIGITAL_UNITS, for example
// Units_var1. Only device variables 0 and 1 list it.
inline constexpr Member RANGE_UNITS = {
    u"RANGE_UNITS", u"Units",
    u"Rnge unit"
    u"|fr|Unit? ?chelle"
    u"|de|Einheit"
    u"|kt|rennzi tanni",
    u"Range Unit- Engineering unit to be displayed with the Upper Range Value and Lower Range Value."
    u"|fr|Unit? d'?chelle- Unit? physique ? afficher avec les valeurs haute et basse de l'?chelle."
    u"|de|Einheit- angezeigte physikal.Einheit mit den Werten f?r Me?anfang und Me?ende."
    u"|kt|rennzi tanni - tanniha .b.Upper .e.rennzitito .b.Lower .e.rennzitino hyouzini siyousaremasu."};
// Both the description and the help are the variable's own constants, so this row holds no text of
// its own. It names alarm_select_code_var<n> and appears only in device variables 0 and 1.
inline constexpr Member ALARM_CODE = {
    u"ALARM_CODE", u"alarm_select_code",
    vars::kAlarmTypeLabel,
    vars::kAlarmTypeHelp};
// Like ALARM_CODE, the label and help are both shared constants, so changing them in
// variables/shared_texts.h changes this member as well.
inline constexpr Member TRANSFER_FUNCTION = {
    u"TRANSFER_FUNCTION", u"transfer_function",
    vars::kTransferFunctionLabel,
    vars::kTransferFunctionHelp};
// The one own row that every shown collection lists. It is the last own row in device variables 0
// and 1 (position 20) and the first in 2 to 15 (position 13).
inline constexpr Member SENSOR_SERIAL_NUMBER = {
    u"SENSOR_SERIAL_NUMBER", u"SerialNumber",
    u"Snsr s/n"
    u"|fr|N° s?rie capt"
    u"|de|Sensor Seriennr."
    u"|kt|sennsa- .b.S/N.e.",
    u"Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value representation or "
    u"Field Device variable is primarily derived."
    u"|fr|Num?ro de s?rie de capteur- Identifie de fa?on unique le capteur pour lequel la repr?sentation "
    u"num?rique ou la variable d'instrument sont d?finies."
    u"|de|Sensor Seriennummer- bestimmt eindeutig den Sensor von dem der digitale Wert oder die Variable des "
    u"Feldger?tes haupts?chlich erlangt wird."};
// The first row of kTrimPoints, so its position depends on the own rows: 21 in device variables 0
// and 1, 16 in 2 and 3, and 14 in 4 to 15. It is the third row with the stem "Units".
inline constexpr Member TRIM_POINT_UNITS = {
    u"TRIM_POINT_UNITS", u"Units",
    u"Trim unit"
    u"|fr|Unit? ajustage"
    u"|de|Abgleicheinheit"
    u"|kt|torimu tanni",
    u"Sensor Trim Unit- Unit associated with the Sensor Lower Trim and Sensor Upper Trim."
    u"|fr|Unit? d'ajustage de capteur- Unit? associ?e aux points d'ajustage sup?rieur et inf?rieur du capteur."
    u"|de|Einheit Sensorabgleich- Einheit verwendet beim oberen und unteren Sensorabgleich."
    u"|kt|sennsa-torimu tanni - sennsa- .b.Lower/Upper .e.torimudesiyousareru tanninokotodesu."};
// Names LowerTrimPoint_var<n>, one position after TRIM_POINT_UNITS in every collection.
inline constexpr Member LOWER_TRIM_POINT = {
    u"LOWER_TRIM_POINT", u"LowerTrimPoint",
    u"Lower trim",
    u"Lower Trim Point- Applied process input at which the last lower trim of the device variable was "
    u"performed."};
// Names UpperTrimPoint_var<n>.
inline constexpr Member UPPER_TRIM_POINT = {
    u"UPPER_TRIM_POINT", u"UpperTrimPoint",
    u"Upper trim",
    u"Upper Trim Point- Applied process input at which the last upper trim of the device variable was "
    u"performed."};
// Names TrimSupport_var<n>.
inline constexpr Member TRIM_POINT_SUPPORT = {
    u"TRIM_POINT_SUPPORT", u"TrimSupport",
    u"Trim support",
    u"Trim Points Supported- Indicates the trim points that are supported by the device variable during a "
    u"trim procedure."};
// Stem "MinimumLTP" gives, for example, MinimumLTP_var4 in device variable 4.
inline constexpr Member MINIMUM_LOWER_TRIM_POINT = {
    u"MINIMUM_LOWER_TRIM_POINT", u"MinimumLTP",
    u"Min lower trim",
    u"Minimum Lower Trim Point- The lowest applied process value that can be used duirng a low trim procedure "
    u"(ie, no value lower than this will be accepted by the instrument)."};
// Names MaximumLTP_var<n>.
inline constexpr Member MAXIMUM_LOWER_TRIM_POINT = {
    u"MAXIMUM_LOWER_TRIM_POINT", u"MaximumLTP",
    u"Max lower trim",
    u"Maximum Lower Trim Point- The highest applied process value that can be used duirng a low trim "
    u"procedure (ie, no value higher than this will be accepted by the instrument)."};
// Names MinimumUTP_var<n>.
inline constexpr Member MINIMUM_UPPER_TRIM_POINT = {
    u"MINIMUM_UPPER_TRIM_POINT", u"MinimumUTP",
    u"Min upper trim",
    u"Minimum Upper Trim Point- The lowest applied process value that can be used duirng a high trim "
    u"procedure (ie, no value lower than this will be accepted by the instrument)."};
// Names MaximumUTP_var<n>.
inline constexpr Member MAXIMUM_UPPER_TRIM_POINT = {
    u"MAXIMUM_UPPER_TRIM_POINT", u"MaximumUTP",
    u"Max upper trim",
    u"Maximum Upper Trim Point- The highest applied process value that can be used duirng a high trim "
    u"procedure (ie, no value higher than this will be accepted by the instrument)."};
// The last row of every collection: position 29 in device variables 0 and 1, 24 in 2 and 3, and 22
// in 4 to 15.
inline constexpr Member MINIMUM_TRIM_DIFFERENTIAL = {
    u"MINIMUM_TRIM_DIFFERENTIAL", u"MinimumTrimDiff",
    u"Min trim diff",
    u"Minimum Trim Differential- The minimum acceptable difference between the upper and lower trim points."};

// Every collection opens with these thirteen rows, in this order ...
inline constexpr std::array<const Member*, 13> kOpening = {
    &DIGITAL_VALUE,   &DIGITAL_UNITS, &DATA_QUALITY,       &LIMIT_STATUS,      &DEVICE_FAMILY_STATUS,
    &CLASSIFICATION,  &DEVICE_FAMILY, &UPPER_SENSOR_LIMIT, &LOWER_SENSOR_LIMIT, &MINIMUM_SPAN,
    &DAMPING_VALUE,   &SIMULATED,     &UPDATE_TIME_PERIOD,
};
// ... and closes with the nine rows of its trim points.
inline constexpr std::array<const Member*, 9> kTrimPoints = {
    &TRIM_POINT_UNITS,         &LOWER_TRIM_POINT,         &UPPER_TRIM_POINT,         &TRIM_POINT_SUPPORT,
    &MINIMUM_LOWER_TRIM_POINT, &MAXIMUM_LOWER_TRIM_POINT, &MINIMUM_UPPER_TRIM_POINT, &MAXIMUM_UPPER_TRIM_POINT,
    &MINIMUM_TRIM_DIFFERENTIAL,
};

// The rows of a collection: the opening, its own rows, the trim points.
template <std::size_t N>
consteval std::array<const Member*, kOpening.size() + N + kTrimPoints.size()> Rows(
    const std::array<const Member*, N>& own) {
  // The array's size is exactly the sum of the three counts, so the three loops below write every
  // slot. The {} only gives the slots a starting value during this compile-time evaluation.
  std::array<const Member*, kOpening.size() + N + kTrimPoints.size()> rows{};
  // at runs once through the whole array. For the eight own rows of device variables 0 and 1, the
  // opening fills 0 to 12, the own rows 13 to 20 and the trim points 21 to 29, leaving at at 30.
  std::size_t at = 0;
  // The opening comes first, so its thirteen rows keep the same positions whatever a collection
  // adds.
  for (const Member* m : kOpening) rows[at++] = m;
  // The own rows go in the order the caller lists them. That order, not the order in this header,
  // is the members' order in the built collection.
  for (const Member* m : own) rows[at++] = m;
  // The trim points come last. With one own row, as in device variables 4 to 15, they take
  // positions 14 to 22.
  for (const Member* m : kTrimPoints) rows[at++] = m;
  // Returned by value. The collection files keep it in a namespace-scope constexpr variable, which
  // the record's span then refers to for the whole run.
  return rows;
}

}  // namespace palomet::collections::members
