// The device-variable family template and the loop and dynamic variables:
// the kernel calls of each shape of member, what a family record changes,
// and a code table that lacks a value.
#include <string>
#include <vector>

#include "calls.h"
#include "device_texts.h"
#include "path_fixture.h"
#include "variables/family.h"

namespace {

using calls::Concat;
using calls::Copy;
using calls::EnumValue;
using calls::Lines;
using calls::OnType;
using fixture::U;
using standin::Json;

using texts::kDampingHelp;

// Expected trace of one display-format call, wrapped by OnType as a call on the variable's type
// object. The text goes into the &"..." form unescaped, whereas Unit runs its text through
// calls::Quoted.
Lines DisplayFormat(const std::string& format) { return OnType({"IVarType.DisplayFormat(&\"" + format + "\")"}); }
// Expected constant-unit call. It is made on the attribute object itself rather than on its type,
// so it is not wrapped by OnType.
Lines Unit(const std::string& text) { return {"IVarAttrs.ConstantUnit(" + calls::Quoted(text) + ")"}; }

// Each test gets its own kernel with every variable registered, so a build in one test never sees
// state left by another.
class DeviceVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration runs with tracing off so that none of its calls reach a trace. Tracing is
    // switched back on before any test builds.
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }
  // The calls of one build, the code tables it copies from already held by
  // the kernel.
  Lines Trace(const std::string& name) {
    // The first build may also build the code tables the variable copies from. Its calls are
    // thrown away below.
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK);
    // Every listed table is marked held, whether or not this variable copies from it. The loop
    // test builds its three tables before calling Trace, so a table is expected to be built before
    // it is held.
    for (const char* table :
         {"device_variable_family_codes", "device_variable_classification_codes", "process_data_status", "limit_status",
          "device_family_status", "trim_point_codes", "write_device_variable_codes", "transfer_function_code",
          "alarm_selection_code", "analog_channel_flags"})
      k_.env().SetHeld(U(table), kernel::kVariable, true);
    // Only the second build's calls survive, so an expected trace lists just the variable's own
    // steps and no nested table build.
    k_.ClearTrace();
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK);
    return k_.Trace();
  }
  // The JSON description of the built variable's attribute object, used to check members that the
  // trace alone does not show.
  Json State(const std::string& name) { return k_.Describe(U(name)); }
  // The kernel for one test: Rec() reaches its call recorder for tracing and fault injection, and
  // env() reaches held marks and reported errors.
  support::Kernel k_;
};

TEST_F(DeviceVariables, TheValueIsLabelledBeforeItsClass) {
  // Value_var0 puts its label before the class step {9} and is read-only. HandlingStep takes read
  // first and write second, as the Simulated test's state confirms.
  EXPECT_EQ(Trace("Value_var0"), Concat({calls::Label("Uncorrected Flow Rate Value"), calls::ClassStep({9}),
                                         calls::HandlingStep(true, false), calls::FloatHead(), DisplayFormat(".3f")}));
}

TEST_F(DeviceVariables, TheUpdatePeriodHasNoLabelAndItsDoubleScaleFollowsTheInteger) {
  // There is no label step at all. The double scaling factor follows the unsigned head, and the
  // trace prints the nearest double to 3.125e-05 with seventeen significant digits.
  EXPECT_EQ(Trace("UpdatePeriod_int_var0"),
            Concat({calls::ClassStep({8}), calls::HandlingStep(true, false), calls::UnsignedHead(4),
                    OnType({"IVarType.ScalingFactor(VT_R8 3.1250000000000001e-05)"}), Unit("s")}));
  const Json type = State("UpdatePeriod_int_var0")["Type"];
  // Compared against the same double value, so the long spelling in the trace does not matter
  // here.
  EXPECT_EQ(type["ScalingFactor"], 3.125E-05);
  // The variable has no format of its own, so the %G defaults set by the unsigned head stay in
  // both formats.
  EXPECT_EQ(type["DisplayFormat"], "%G");
  EXPECT_EQ(type["EditFormat"], "%G");
}

TEST_F(DeviceVariables, TheDampingValueHasEveryStepAndItsHelpJoinedFromItsPieces) {
  // The class comes first, then the label and help, read-write handling, and both formats on the
  // type. The unit carries its own |kt| section.
  EXPECT_EQ(Trace("DampingValue_var1"),
            Concat({calls::ClassStep({8}), calls::Label("Corrected flow rate Damping Value"), calls::Help(kDampingHelp),
                    calls::HandlingStep(true, true), calls::FloatHead(), DisplayFormat(".3f"),
                    OnType({"IVarType.EditFormat(&\"8.3f\")"}), Unit("s|kt|.b.s.e.")}));
}

TEST_F(DeviceVariables, TheDataQualityHasLabelAndHelpBeforeItsClassAndCopiesFourValues) {
  // Expected values in order 0 to 3, each with an empty help and a description copied from
  // process_data_status at the same index.
  Lines values;
  for (int v : {0, 1, 2, 3}) {
    // Indexing texts[v] works because the values run from 0 to 3 with no gap.
    const char* texts[] = {"Bad", "Poor accuracy", "Manual / Fixed", "Good"};
    calls::Append(values, EnumValue(v, texts[v], "", Copy("process_data_status", v)));
  }
  // Here the label and help come before the class step, unlike Value_var0, and the enum head gives
  // 3 as the largest value.
  EXPECT_EQ(Trace("PDQ_var0"),
            Concat({calls::Label("Uncorrected Flow Rate PDQ"),
                    calls::Help("Process Data Quality- Indicates the overall process data quality of the device "
                                "variable value."),
                    calls::ClassStep({9}), calls::HandlingStep(true, false), calls::EnumHead(1, 3), values}));
}

TEST_F(DeviceVariables, TheFamilyStatusIsOneCopiedBitWithStatusClassThirteen) {
  // There is one bit, 8, which is also the largest in BitHead(1, 8). StatusBit gives it status
  // class 13 and copies its description from device_family_status.
  EXPECT_EQ(
      Trace("Status_var0"),
      Concat({calls::Label("Uncorrected Flow Rate Fmly stat"),
              calls::Help("Device Family Status- Indicates additional status information on a device variable "
                          "for a specific device family."),
              calls::ClassStep({9}), calls::HandlingStep(true, false), calls::BitHead(1, 8),
              calls::StatusBit(8, "More device family status available", {13}, Copy("device_family_status", 8))}));
  // The single bit's status classes are flag 13 alone, with an empty list of output classes.
  const Json bit = State("Status_var0")["Type"]["BitEnumValues"][0];
  EXPECT_EQ(bit["StatusClasses"], Json({{"Flags", {13}}, {"OutputClasses", Json::array()}}));
}

TEST_F(DeviceVariables, SimulatedIsLabelledWithoutPrefixHasTheEmptyHelpAndWriteAlone) {
  // The label is the bare word with no family prefix, and the empty help is still put. Handling is
  // write-only.
  EXPECT_EQ(Trace("Simulated_var0"),
            Concat({calls::ClassStep({8}), calls::Label("Simulate"), calls::Help(""), calls::HandlingStep(false, true),
                    calls::EnumHead(1, 1), EnumValue(0, "Normal", "", Copy("write_device_variable_codes", 0)),
                    EnumValue(1, "Fixed value", "", Copy("write_device_variable_codes", 1))}));
  // Write true with Read false confirms the order of HandlingStep's arguments.
  EXPECT_EQ(State("Simulated_var0")["Handling"], Json({{"Write", true}, {"Read", false}}));
}

TEST_F(DeviceVariables, TrimSupportHasNoHelpAndOffersOneToThree) {
  Lines values;
  // The values start at 1, so value v finds its text at texts[v - 1]. There is no value 0 for trim
  // support.
  const char* texts[] = {"Lower trim point supported", "Upper trim point supported",
                         "Lower and Upper trim point supported"};
  for (int v : {1, 2, 3}) calls::Append(values, EnumValue(v, texts[v - 1], "", Copy("trim_point_codes", v)));
  // There is no help step at all. The class step comes first and handling is read-only.
  EXPECT_EQ(Trace("TrimSupport_var0"),
            Concat({calls::ClassStep({8}), calls::Label("Uncorrected Flow Rate Trim support"),
                    calls::HandlingStep(true, false), calls::EnumHead(1, 3), values}));
}

TEST_F(DeviceVariables, TheUnitsValueIsWrittenInTheRecord) {
  // The single value 19 is written in the family record together with its help, so no Copy from a
  // code table follows it.
  EXPECT_EQ(Trace("Units_var0"), Concat({calls::ClassStep({8}), calls::Label("Uncorrected Flow Rate Digital Units"),
                                         calls::HandlingStep(true, true), calls::EnumHead(1, 19),
                                         EnumValue(19, "m3/h", "Cubic meters per hour")}));
}

TEST_F(DeviceVariables, TheLoopCurrentSetsItsClassesFirstAndNoHandling) {
  // The classes {4, 9} come first and no handling step appears. All three names below are expected
  // to make exactly these calls.
  const Lines expected =
      Concat({calls::ClassStep({4, 9}), calls::Label("Loop current"), calls::Help(texts::kLoopCurrentHelp),
              calls::FloatHead(), DisplayFormat("5.2f"), Unit("mA|kt|.b.mA.e.")});
  for (const char* name : {"loop_current", "loop_current_var0", "loop_current_var1"}) {
    // Names the variable in any failure raised inside the loop.
    SCOPED_TRACE(name);
    EXPECT_EQ(Trace(name), expected);
  }
}

// Every builder of the loop and the dynamic variables but the loop current
// puts its label first; the analog-output twins of device variables 0 and 1
// make the calls of their namesakes, the transfer function's with a label of
// its own. The range values make no handling call at all.
TEST_F(DeviceVariables, TheLoopAndDynamicBuildersPutTheirLabelFirstEachInItsOwnOrder) {
  // Values 0 and 1, each with its description copied from transfer_function_code.
  const Lines transferValues =
      Concat({EnumValue(0, "Linear|fr|Lin?aire|de|Linear|kt|rinia", "", Copy("transfer_function_code", 0)),
              EnumValue(1, "Sq root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to", "",
                        Copy("transfer_function_code", 1))});
  // Everything after the label, shared by the three transfer-function variables: the help, class
  // {2}, read-only handling and an enum head whose largest value is 1.
  const Lines transferRest = Concat({calls::Help(texts::kTransferFunctionHelp), calls::ClassStep({2}),
                                     calls::HandlingStep(true, false), calls::EnumHead(1, 1), transferValues});
  // Range values put a label, a help, class {2} and a float with both formats. No handling step
  // stands between the class and the type.
  const Lines upper = Concat({calls::Label(texts::kUpperRangeLabel), calls::Help(texts::kUpperRangeHelp),
                              calls::ClassStep({2}), calls::FloatHead(), DisplayFormat(".3f"),
                              calls::EditFormat("8.3f")});
  const Lines lower = Concat({calls::Label(texts::kLowerRangeLabel), calls::Help(texts::kLowerRangeHelp),
                              calls::ClassStep({2}), calls::FloatHead(), DisplayFormat(".3f"),
                              calls::EditFormat("8.3f")});
  // The four dynamic values differ only in their label, and none of them has a help.
  auto dynamicValue = [](const std::string& label) {
    return Concat({calls::Label(label), calls::ClassStep({9}), calls::HandlingStep(true, false), calls::FloatHead(),
                   DisplayFormat(".3f")});
  };
  // The unit % carries its own |kt| section, and handling is read-only.
  const Lines percent =
      Concat({calls::Label(texts::kPercentRangeLabel), calls::Help(texts::kPercentRangeHelp), calls::ClassStep({2, 9}),
              calls::HandlingStep(true, false), calls::FloatHead(), DisplayFormat(".3f"), Unit("%|kt|%")});
  struct Case {
    std::string name;
    Lines calls;
  };
  // Several names share one expected trace, which the twins must keep matching.
  const Case cases[] = {
      {"percentRange", percent},
      {"percentRange_var0", percent},
      {"percentRange_var1", percent},
      {"transfer_function", Concat({calls::Label("PV Transfer function"), transferRest})},
      {"transfer_function_var0", Concat({calls::Label(texts::kTransferFunctionVarLabel), transferRest})},
      {"transfer_function_var1", Concat({calls::Label(texts::kTransferFunctionVarLabel), transferRest})},
      {"loop_alarm_code",
       Concat({calls::Label(texts::kLoopAlarmLabel), calls::Help(texts::kLoopAlarmHelp), calls::ClassStep({4}),
               calls::HandlingStep(true, true), calls::EnumHead(1, 239),
               EnumValue(0, "Hi|fr|Haut|de|Hoch", "", Copy("alarm_selection_code", 0)),
               EnumValue(1, "Lo|fr|Bas|de|Tief", "", Copy("alarm_selection_code", 1)),
               EnumValue(239, "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti",
                         "", Copy("alarm_selection_code", 239))})},
      {"loop_flags",
       Concat({calls::Label("Channel flags"),
               calls::Help("Analog Channel Flags- Defines the characteristics of the Analog Channel."),
               calls::ClassStep({4}), calls::HandlingStep(true, false), calls::BitHead(1, 1),
               calls::NoSetBit(1, "Analog Output Channel", Copy("analog_channel_flags", 1))})},
      {"upperRange_value", upper},
      {"upperRange_value_var0", upper},
      {"upperRange_value_var1", upper},
      {"upperRange_value_var3", upper},
      {"lowerRange_value", lower},
      {"lowerRange_value_var0", lower},
      {"lowerRange_value_var1", lower},
      {"lowerRange_value_var2", lower},
      {"lowerRange_value_var3", lower},
      {"PV_Value", dynamicValue("PV")},
      {"SV_Value", dynamicValue("SV")},
      {"TV_Value", dynamicValue("TV")},
      {"QV_Value", dynamicValue("QV")},
  };
  // The code tables built once, before Trace holds them.
  for (const char16_t* table : {u"transfer_function_code", u"alarm_selection_code", u"analog_channel_flags"})
    ASSERT_EQ(k_.BuildVar(table), S_OK);
  // Each case is traced separately. Trace holds the tables again every time, so their builds never
  // appear in a trace.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Trace(c.name), c.calls);
  }
}

// A failure after the handling flags were cleared leaves them cleared, with
// the class and label set before it; the type is not reached.
TEST_F(DeviceVariables, AFailureInTheHandlingStepLeavesBothFlagsClearedAndWhatCameBefore) {
  // Both flags are set before the build, so any cleared flag afterwards can only come from the
  // build itself.
  com::Ptr<IVarAttrs> units = k_.Var(u"Units_var0");
  ASSERT_TRUE(units);
  for (LONG h : {kernel::kWrite, kernel::kRead}) ASSERT_EQ(units->put_Handling(&h, VARIANT_TRUE), S_OK);
  // The third handling call: Read set True after the two of the reset.
  k_.Rec().Inject({3, "IVarAttrs.Handling", E_ABORT});
  // The injected status comes back from the build unchanged.
  EXPECT_EQ(k_.BuildVar(u"Units_var0"), E_ABORT);
  const Json state = State("Units_var0");
  EXPECT_EQ(state["Label"], "Uncorrected Flow Rate Digital Units");
  // Class {8} and the label were set before the handling step, and they stay set.
  EXPECT_EQ(state["ClassFlags"], Json({8}));
  EXPECT_EQ(state["Handling"], Json({{"Write", false}, {"Read", false}}));
  // The build stops before the type step, so the state has no Type member.
  EXPECT_FALSE(state.contains("Type"));
}

TEST_F(DeviceVariables, TheResponsePreamblesSetTheirHandlingLast) {
  const std::string help =
      "Number of Response Preambles- Number of Preambles to be sent in the response message from the Field Device "
      "to the Host.|fr|Nombre de pr?ambules de r?ponse- Nombre de pr?ambules dans la r?ponse transmise ? l'h?te "
      "par l'instrument.|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldger?t "
      "in Antwort auf die Anforderung vom Abfragemedium senden mu?.|kt|puriannburusuu - hosutono youkyuunitaisi "
      "fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.";
  // The order here is help, label, class {7}, the unsigned type, and handling last.
  EXPECT_EQ(Trace("response_preambles"),
            Concat({calls::Help(texts::kResponsePreamblesHelp), calls::Label(texts::kResponsePreamblesLabel),
                    calls::ClassStep({7}), calls::UnsignedHead(1), calls::HandlingStep(true, true)}));
}

TEST_F(DeviceVariables, ACodeTableLackingAValueFailsTheTransferFunctionWithTheFirstEntryKept) {
  // The second look-up finds no entry 1 in transfer_function_code.
  k_.Rec().Inject({2, "IVarType.EnumValue", S_OK, standin::FaultMode::kNoObject});
  // A null answer from the look-up fails the build with E_POINTER, not with the injected S_OK.
  EXPECT_EQ(k_.BuildVar(u"transfer_function_var0"), E_POINTER);
  const Json state = State("transfer_function_var0");
  EXPECT_EQ(state["Label"], "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu");
  EXPECT_EQ(state["ClassFlags"], Json({2}));
  // Handling was already set to read-only before the enum values were reached.
  EXPECT_EQ(state["Handling"], Json({{"Write", false}, {"Read", true}}));
  // Only value 0 was added before the failure. The largest value, 1, had already been set by the
  // enum head.
  EXPECT_EQ(
      state["Type"],
      Json({{"TypeCode", 4},
            {"Size", 1},
            {"LargestEnumValue", 1},
            {"EnumValues", {{{"Value", 0}, {"Description", "Linear|fr|Lin?aire|de|Linear|kt|rinia"}, {"Help", ""}}}}}));
  // The failure is reported only through the returned status; nothing is added to the
  // environment's error list.
  EXPECT_EQ(k_.env().Errors(), std::vector<std::string>{});
}

// ---- the template itself, on two families made up for the test

using palomet::vars::Handling;
using palomet::vars::StepKind;
namespace family = palomet::vars::family;

// The label a member's record puts, or "-" for none.
std::string LabelOf(const family::MemberRecord& r) {
  // The first label step found wins. Its text and the optional more part are joined before the
  // conversion to UTF-8.
  for (const auto& step : r.view())
    if (step.kind == StepKind::kLabel)
      return com::ToUtf8(std::u16string(step.text) + (step.more ? std::u16string(step.more) : u""));
  // Marks a member whose record has no label step.
  return "-";
}
// The step kinds of a record in order, used to check where steps stand after a family drops some
// of them.
std::vector<StepKind> KindsOf(const family::MemberRecord& r) {
  std::vector<StepKind> out;
  for (const auto& step : r.view()) out.push_back(step.kind);
  return out;
}

// Units are copied from units_code value 75 and the classification code is 72. Members that keep
// the template label get it after the prefix Mass rate.
constexpr family::Family kPrefixed = {
    .labelPrefix = u"Mass rate",
    .unitsValue = family::CopiedUnits(75),
    .classification = family::ClassificationCode(72),
};
// Empty prefix, units written in the record, and per-member overrides: fixed Value label; Units
// read-write, no label or help; DampingValue two-language label, read-only; TrimSupport keeps the
// template word. Adjacent literals join at compile time.
constexpr family::Family kCounter = {
    .labelPrefix = u"",
    .unitsValue = palomet::vars::Value(19, u"m3/h", u"Cubic meters per hour"),
    .classification = family::ClassificationCode(0),
    .Value = {family::LabelText(u"Mass positive counter")},
    .Units = {family::NoLabel(), family::kNoHelp, Handling::kReadWrite},
    .DampingValue = {family::LabelText(u"Pres damp"
                                       u"|fr|Amort press"),
                     family::kDampingHelp, Handling::kRead},
    .TrimSupport = {family::KindWord()},
};

TEST(FamilyTemplate, AFamilyRecordChangesOnlyLabelsHelpsHandlingUnitsAndClassification) {
  using family::Record;
  using family::Stem;
  // The prefix and the member's word are joined with one blank.
  EXPECT_EQ(LabelOf(Record(kPrefixed, Stem::kClassification)), "Mass rate Class");
  // Simulated takes no prefix.
  EXPECT_EQ(LabelOf(Record(kPrefixed, Stem::kSimulated)), "Simulate");
  // The update period has no label step, as in the built UpdatePeriod_int_var0.
  EXPECT_EQ(LabelOf(Record(kPrefixed, Stem::kUpdatePeriod_int)), "-");
  // An empty prefix: the word alone, without a blank.
  EXPECT_EQ(LabelOf(Record(kCounter, Stem::kFamily)), "Dev fmly");
  // A LabelText override replaces the whole label, prefix and word alike.
  EXPECT_EQ(LabelOf(Record(kCounter, Stem::kValue)), "Mass positive counter");
  EXPECT_EQ(LabelOf(Record(kCounter, Stem::kTrimSupport)), "Trim support");
  // NoLabel drops the label step entirely.
  EXPECT_EQ(LabelOf(Record(kCounter, Stem::kUnits)), "-");
  // LabelOf joins text and more; here the label is a single literal.
  EXPECT_EQ(LabelOf(Record(kCounter, Stem::kDampingValue)), "Pres damp|fr|Amort press");
  // The step order stays the template's when a step is left out.
  using K = StepKind;
  // NoLabel and kNoHelp remove two steps, and the remaining three keep their template places.
  EXPECT_EQ(KindsOf(Record(kCounter, Stem::kUnits)), (std::vector<K>{K::kClass, K::kHandling, K::kType}));
  EXPECT_EQ(KindsOf(Record(kCounter, Stem::kDampingValue)),
            (std::vector<K>{K::kClass, K::kLabel, K::kHelp, K::kHandling, K::kType, K::kUnit}));
  // LS keeps its template order, with the label and help ahead of the class.
  EXPECT_EQ(KindsOf(Record(kPrefixed, Stem::kLS)),
            (std::vector<K>{K::kLabel, K::kHelp, K::kClass, K::kHandling, K::kType}));
  // Index 3 is the handling step in the order Class, Label, Help, Handling, and it carries the
  // family's kRead.
  EXPECT_EQ(Record(kCounter, Stem::kDampingValue).view()[3].handling, Handling::kRead);
  // The units value: copied from units_code, or written in the record.
  const auto copied = Record(kPrefixed, Stem::kUnits).view().back().type;
  // A copied units value has exactly one entry, 75. Its description is the kCopied marker, and
  // copyFrom names units_code.
  ASSERT_EQ(copied.values.size(), 1u);
  EXPECT_EQ(copied.values[0].value, 75);
  EXPECT_EQ(copied.values[0].description, palomet::vars::kCopied);
  EXPECT_EQ(copied.largest, 75);
  EXPECT_EQ(std::u16string(copied.copyFrom), u"units_code");
  // The classification code 72 serves as both the largest value and the first value.
  const auto classification = Record(kPrefixed, Stem::kClassification).view().back().type;
  EXPECT_EQ(classification.largest, 72);
  EXPECT_EQ(classification.values[0].value, 72);
}

}  // namespace
