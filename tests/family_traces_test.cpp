// The kernel calls of device variables 2 to 15 for each shape of member that
// device variables 0 and 1 do not have (a copied units value, the density's
// and the counters' own, a member without label, the short labels, the
// pressure damping, the range values), and the builds a kernel failure or a
// missing code-table entry ends.
#include <string>
#include <vector>

#include "calls.h"
#include "device_texts.h"
#include "path_fixture.h"
#include "states.h"

namespace {

using calls::ClassStep;
using calls::Concat;
using calls::Copy;
using calls::EnumHead;
using calls::EnumValue;
using calls::FloatHead;
using calls::HandlingStep;
using calls::Label;
using calls::Lines;
using fixture::U;
using standin::Json;

const std::string kPdqHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";

class FamilyTraces : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }
  // The calls of one build, the code tables it copies from already built by
  // the kernel (in the first build).
  Lines Trace(const std::string& name) {
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK);
    k_.ClearTrace();
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK);
    return k_.Trace();
  }
  support::Kernel k_;
};

TEST_F(FamilyTraces, EachShapeMakesItsCallsInTheTemplatesOrder) {
  const Lines pressureDamping = {calls::Label("Pres damp|fr|Amort press|de|Druck D?mpfung|kt|aturyoku dannpinngu")};
  struct Case {
    std::string name;
    Lines calls;
  };
  const Case cases[] = {
      // A units value copied from units_code, its help empty.
      {"Units_var2", Concat({ClassStep({8}), Label("Average flow velocity Digital Units"), HandlingStep(true, true),
                             EnumHead(1, 21), EnumValue(21, "m/s|de|m/s|kt|.b.m/s.e.", "", Copy("units_code", 21))})},
      // A units value written by the builder, units_code never asked.
      {"Units_var6", Concat({ClassStep({8}), Label("Uncorrected density Digital Units"), HandlingStep(true, true),
                             EnumHead(1, 92), EnumValue(92, "kg/m3", "Kilogram per cube meter")})},
      // No label call at all.
      {"Units_var12", Concat({ClassStep({8}), HandlingStep(true, true), EnumHead(1, 19),
                              EnumValue(19, "m3/h", "Cubic meters per hour")})},
      {"Units_var14", Concat({ClassStep({8}), HandlingStep(true, true), EnumHead(1, 19),
                              EnumValue(19, "m3/h", "Cubic meters per hour")})},
      {"Units_var15", Concat({ClassStep({8}), HandlingStep(true, true), EnumHead(1, 75),
                              EnumValue(75, "kg/h|de|kg/h|kt|.b.kg/h.e.", "", Copy("units_code", 75))})},
      // The value labelled with the family's name alone, before its class.
      {"Value_var12", Concat({Label("Corrected flow rate positive counter"), ClassStep({9}), HandlingStep(true, false),
                              FloatHead(), calls::DisplayFormat(".3f")})},
      {"Value_var14", Concat({Label("Mass positive counter"), ClassStep({9}), HandlingStep(true, false), FloatHead(),
                              calls::DisplayFormat(".3f")})},
      {"USL_var12", Concat({ClassStep({8}), HandlingStep(true, false), FloatHead(), calls::DisplayFormat(".3f")})},
      // The counters' damping: no help and read-write in 10 and 11 ...
      {"DampingValue_var10",
       Concat({ClassStep({8}), Label("Uncorrected flow rate positive counter Damping Value"), HandlingStep(true, true),
               FloatHead(), calls::DisplayFormat(".3f"), calls::EditFormat("8.3f"), calls::Unit("s|kt|.b.s.e.")})},
      // ... the pressure damping, read only, in 12 to 15.
      {"DampingValue_var12",
       Concat({ClassStep({8}), pressureDamping, calls::Help(texts::kDampingHelp), HandlingStep(true, false),
               FloatHead(), calls::DisplayFormat(".3f"), calls::EditFormat("8.3f"), calls::Unit("s|kt|.b.s.e.")})},
      {"Simulated_var14", Concat({ClassStep({8}), Label("Simulate"), calls::Help(""), HandlingStep(false, true),
                                  EnumHead(1, 1), EnumValue(0, "Normal", "", Copy("write_device_variable_codes", 0)),
                                  EnumValue(1, "Fixed value", "", Copy("write_device_variable_codes", 1))})},
      // Label and help before the class, four lookups of the same table.
      {"PDQ_var12", Concat({Label("PDQ"), calls::Help(kPdqHelp), ClassStep({9}), HandlingStep(true, false),
                            EnumHead(1, 3), EnumValue(0, "Bad", "", Copy("process_data_status", 0)),
                            EnumValue(1, "Poor accuracy", "", Copy("process_data_status", 1)),
                            EnumValue(2, "Manual / Fixed", "", Copy("process_data_status", 2)),
                            EnumValue(3, "Good", "", Copy("process_data_status", 3))})},
      // The primary variable's range value: no handling call.
      {"upperRange_value_var2",
       Concat({Label(texts::kUpperRangeLabel), calls::Help(texts::kUpperRangeHelp), ClassStep({2}), FloatHead(),
               calls::DisplayFormat(".3f"), calls::EditFormat("8.3f")})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Trace(c.name), c.calls);
  }
}

// ---- failures

using states::Entry;
using states::Enumerated;
using states::Var;

TEST(FamilyFailures, AMissingCodeTableOrEntryEndsTheBuildWithWhatWasAddedKept) {
  const Var pdqBeforeTwo = {"Uncorrected flow rate negative counter PDQ",
                            kPdqHelp,
                            {9},
                            states::kRead,
                            Enumerated(3, {Entry(0, "Bad"), Entry(1, "Poor accuracy")})};
  const Var trimSupportBeforeThree = {
      std::nullopt,
      std::nullopt,
      {8},
      states::kRead,
      Enumerated(3, {Entry(1, "Lower trim point supported"), Entry(2, "Upper trim point supported")})};
  const Var unitsWithoutValue = {
      "Average flow velocity Digital Units", std::nullopt, {8}, states::kReadWrite, Enumerated(21, {})};
  const Var unitsOfTheDensity = {"Uncorrected density Digital Units",
                                 std::nullopt,
                                 {8},
                                 states::kReadWrite,
                                 Enumerated(92, {Entry(92, "kg/m3", "Kilogram per cube meter")})};
  struct Case {
    std::string name;
    standin::Fault fault;
    HRESULT status;
    Json state;
  };
  // The kernel answers no object for a code table it does not hold and for an
  // entry the table lacks.
  const standin::Fault noEntry3 = {3, "IVarType.EnumValue", S_OK, standin::FaultMode::kNoObject};
  const standin::Fault noUnitsCode = {1, "IKernel.GetVarAttrs", S_OK, standin::FaultMode::kNoObject};
  const Case cases[] = {
      {"PDQ_var11", noEntry3, E_POINTER, pdqBeforeTwo.ToJson()},
      {"TrimSupport_var13", noEntry3, E_POINTER, trimSupportBeforeThree.ToJson()},
      {"Units_var2", noUnitsCode, E_POINTER, unitsWithoutValue.ToJson()},
      // The density writes its own value and asks the kernel for nothing.
      {"Units_var6", noUnitsCode, S_OK, unitsOfTheDensity.ToJson()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    support::Kernel k;
    k.Rec().SetTracing(false);
    k.RegisterAll();
    k.Rec().Inject(c.fault);
    EXPECT_EQ(k.BuildVar(U(c.name)), c.status);
    EXPECT_EQ(k.Describe(U(c.name)), c.state);
    EXPECT_EQ(k.env().Errors(), std::vector<std::string>{});
  }
}

}  // namespace
