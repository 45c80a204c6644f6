// The final state of every variable of device variables 2 to 15, from one
// table of the families: what the family gives (its name, its units and
// classification values, how it labels its members) by what every member is;
// each twin against its twin; and what an attribute object held before the
// build.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "device_texts.h"
#include "shell/catalogue.h"
#include "path_fixture.h"
#include "states.h"

namespace {

using fixture::U;
using standin::Json;
using states::Entry;
using states::Enumerated;
using states::Float;
using states::kRead;
using states::kReadWrite;
using states::kWrite;
using states::Unsigned;
using states::Var;
using std::nullopt;
using std::optional;
using std::string;

const string kNotUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
const string kNotClassified = "Device variable not classified|de|Ger?tevariable nicht klassifiziert";
const string kFamilyHelp =
    "Device Family- Indicates the family (i.e, pressure, temperature, flow, etc.) that the device variable belongs.";
const string kClassificationHelp =
    "Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";
const string kPdqHelp =
    "Process Data Quality- Indicates the overall process data quality of the device variable value.";
const string kLsHelp =
    "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
const string kStatusHelp =
    "Device Family Status- Indicates additional status information on a device variable for a specific device "
    "family.";
const string kPressureDamping = "Pres damp|fr|Amort press|de|Druck D?mpfung|kt|aturyoku dannpinngu";

// How a family labels its members.
enum class Labels {
  kNamed,          // the family name, a blank and the member's words
  kNamedUndamped,  // the same, and the damping value has no help
  kShort,          // the value the name alone, five members their word alone, the damping "Pres damp"
};

struct Family {
  int n;
  string name;
  Json units;           // the units member's one value
  Json classification;  // the classification member's one value
  Labels labels;
};

const Json kCubicMetersPerHour = Entry(19, "m3/h", "Cubic meters per hour");
const Json kKilogramPerCubeMeter = Entry(92, "kg/m3", "Kilogram per cube meter");
const Json kMetersPerSecond = Entry(21, "m/s|de|m/s|kt|.b.m/s.e.");
const Json kKilogramPerHour = Entry(75, "kg/h|de|kg/h|kt|.b.kg/h.e.");
const Json kVelocity = Entry(67, "Velocity|fr|Vitesse|de|Geschwindigkeit");
const Json kUnclassified = Entry(0, kNotClassified);

const Family kFamilies[] = {
    {2, "Average flow velocity", kMetersPerSecond, kVelocity, Labels::kNamed},
    {3, "Average sound velocity", kMetersPerSecond, kVelocity, Labels::kNamed},
    {4, "Molar mass", Entry(250, kNotUsed), kUnclassified, Labels::kNamed},
    {5, "Mass rate", kKilogramPerHour, Entry(72, "Mass flow|de|Massenfluss"), Labels::kNamed},
    {6, "Uncorrected density", kKilogramPerCubeMeter, kUnclassified, Labels::kNamed},
    {7, "Corrected density", kKilogramPerCubeMeter, kUnclassified, Labels::kNamed},
    {8, "Temperature", Entry(32, "degC|fr|°C|de|°C|kt|.b.degC.e."),
     Entry(64, "Temperature|fr|Temp?rature|de|Temperatur"), Labels::kNamed},
    {9, "Pressure", Entry(7, "bar|kt|.b.bar.e."), Entry(65, "Pressure|fr|Pression|de|Druck"), Labels::kNamed},
    {10, "Uncorrected flow rate positive counter", kCubicMetersPerHour, kUnclassified, Labels::kNamedUndamped},
    {11, "Uncorrected flow rate negative counter", kCubicMetersPerHour, kUnclassified, Labels::kNamedUndamped},
    {12, "Corrected flow rate positive counter", kCubicMetersPerHour, kUnclassified, Labels::kShort},
    {13, "Corrected flow rate negative counter", kCubicMetersPerHour, kUnclassified, Labels::kShort},
    {14, "Mass positive counter", kCubicMetersPerHour, kUnclassified, Labels::kShort},
    {15, "Mass negative counter", kKilogramPerHour, kUnclassified, Labels::kShort},
};

const Family& FamilyOf(int n) { return kFamilies[n - 2]; }

struct Row {
  string name;
  Var state;
};

// The variables of a family in registration order: the 22 members, and the
// range values of device variables 2 and 3.
std::vector<Row> Members(const Family& f) {
  const string k = "_var" + std::to_string(f.n);
  const bool named = f.labels != Labels::kShort;
  // The family name and the words; no label in short.
  auto label = [&](const string& words) -> optional<string> {
    return named ? optional<string>(f.name + " " + words) : nullopt;
  };
  // The family name and the words; in short the words alone.
  auto word = [&](const string& words) { return named ? f.name + " " + words : words; };
  const Json threeDecimals = Float(".3f");
  const Json units = Enumerated(f.units["Value"].get<int>(), {f.units});
  const Json classification = Enumerated(f.classification["Value"].get<int>(), {f.classification});
  const Json qualities =
      Enumerated(3, {Entry(0, "Bad"), Entry(1, "Poor accuracy"), Entry(2, "Manual / Fixed"), Entry(3, "Good")});
  const Json limits =
      Enumerated(3, {Entry(0, "Not limited"), Entry(1, "Low limited"), Entry(2, "High limited"), Entry(3, "Constant")});
  const Json status = states::BitEnumerated(8, {states::StatusBit(8, "More device family status available", {13})});
  const Json trimPoints = Enumerated(3, {Entry(1, "Lower trim point supported"), Entry(2, "Upper trim point supported"),
                                         Entry(3, "Lower and Upper trim point supported")});
  const Json simulation = Enumerated(1, {Entry(0, "Normal"), Entry(1, "Fixed value")});
  const Json dampingType = Float(".3f", "8.3f");
  const string dampingUnit = "s|kt|.b.s.e.";
  Var damping = {f.name + " Damping Value", texts::kDampingHelp, {8}, kReadWrite, dampingType, dampingUnit};
  if (f.labels == Labels::kNamedUndamped) damping.help = nullopt;
  if (f.labels == Labels::kShort) {
    damping.label = kPressureDamping;
    damping.handling = kRead;
  }
  std::vector<Row> rows = {
      {"Value" + k, {named ? f.name + " Value" : f.name, nullopt, {9}, kRead, threeDecimals}},
      {"Units" + k, {label("Digital Units"), nullopt, {8}, kReadWrite, units}},
      {"Family" + k, {word("Dev fmly"), kFamilyHelp, {8}, kRead, Enumerated(250, {Entry(250, kNotUsed)})}},
      {"Classification" + k, {word("Class"), kClassificationHelp, {8}, kRead, classification}},
      {"PDQ" + k, {word("PDQ"), kPdqHelp, {9}, kRead, qualities}},
      {"LS" + k, {word("LS"), kLsHelp, {9}, kRead, limits}},
      {"Status" + k, {word("Fmly stat"), kStatusHelp, {9}, kRead, status}},
      {"USL" + k, {label("Upper Sensor Limit"), nullopt, {8}, kRead, threeDecimals}},
      {"LSL" + k, {label("Lower Sensor Limit"), nullopt, {8}, kRead, threeDecimals}},
      {"MinimumSpan" + k, {label("Minimum Span"), nullopt, {8}, kRead, threeDecimals}},
      {"DampingValue" + k, damping},
      {"UpdatePeriod_int" + k, {nullopt, nullopt, {8}, kRead, Unsigned(4, 3.125E-05), "s"}},
      {"SerialNumber" + k, {label("Sensor s/n"), nullopt, {8}, kRead, Unsigned(3, 1, "7d")}},
      {"LowerTrimPoint" + k, {label("Lower trim"), nullopt, {8}, kRead, threeDecimals}},
      {"UpperTrimPoint" + k, {label("Upper trim"), nullopt, {8}, kRead, threeDecimals}},
      {"TrimSupport" + k, {label("Trim support"), nullopt, {8}, kRead, trimPoints}},
      {"MinimumLTP" + k, {label("Min lower trim"), nullopt, {8}, kRead, threeDecimals}},
      {"MaximumLTP" + k, {label("Max lower trim"), nullopt, {8}, kRead, threeDecimals}},
      {"MinimumUTP" + k, {label("Min upper trim"), nullopt, {8}, kRead, threeDecimals}},
      {"MaximumUTP" + k, {label("Max upper trim"), nullopt, {8}, kRead, threeDecimals}},
      {"MinimumTrimDiff" + k, {label("Min trim diff"), nullopt, {8}, kRead, threeDecimals}},
      {"Simulated" + k, {"Simulate", "", {8}, kWrite, simulation}},
  };
  if (f.n == 2 || f.n == 3) {
    // The primary variable's range values, labels and all, without handling.
    const Json rangeType = Float(".3f", "8.3f");
    rows.push_back(
        {"upperRange_value" + k, {texts::kUpperRangeLabel, texts::kUpperRangeHelp, {2}, nullopt, rangeType}});
    rows.push_back(
        {"lowerRange_value" + k, {texts::kLowerRangeLabel, texts::kLowerRangeHelp, {2}, nullopt, rangeType}});
  }
  return rows;
}

std::vector<Row> AllMembers() {
  std::vector<Row> rows;
  for (const Family& f : kFamilies)
    for (Row& r : Members(f)) rows.push_back(std::move(r));
  return rows;
}

class FamilyStates : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
  }
  Json Built(const string& name) {
    EXPECT_EQ(k_.BuildVar(U(name)), S_OK) << name;
    return k_.Describe(U(name));
  }
  support::Kernel k_;
};

TEST_F(FamilyStates, EveryVariableEndsAsTheTableSays) {
  const std::vector<Row> rows = AllMembers();
  // Every variable of the catalogue whose name ends in _var2 to _var15 has its row.
  std::vector<string> catalogue, table;
  for (const auto& e : palomet::TheCatalogue().variables) {
    const string name = com::ToUtf8(e.name);
    const auto at = name.rfind("_var");
    if (at == string::npos || name.size() == at + 4) continue;
    const string number = name.substr(at + 4);
    if (number.find_first_not_of("0123456789") == string::npos && std::stoi(number) >= 2) catalogue.push_back(name);
  }
  for (const Row& r : rows) table.push_back(r.name);
  std::sort(catalogue.begin(), catalogue.end());
  std::sort(table.begin(), table.end());
  EXPECT_EQ(table, catalogue);
  for (const Row& r : rows) EXPECT_EQ(Built(r.name), r.state.ToJson()) << r.name;
}

// The member's stem: its name without "_var" and the family's number.
string Stem(const string& name) { return name.substr(0, name.rfind("_var")); }

TEST_F(FamilyStates, EachTwinIsItsTwin) {
  struct Twins {
    int twin, of;
    std::vector<string> apartFrom;  // stems that may differ, whole
    bool labels;                    // labels may differ
  };
  const Twins twins[] = {
      {3, 2, {}, true},
      {7, 6, {}, true},
      {11, 10, {}, true},
      {13, 12, {}, true},
      // The short labels are the same; the value's is the family's name.
      {15, 14, {"Units"}, false},
  };
  for (const Twins& t : twins) {
    const auto mine = Members(FamilyOf(t.twin)), theirs = Members(FamilyOf(t.of));
    ASSERT_EQ(mine.size(), theirs.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      const string stem = Stem(mine[i].name);
      if (std::find(t.apartFrom.begin(), t.apartFrom.end(), stem) != t.apartFrom.end()) continue;
      Json own = Built(mine[i].name), twin = Built(theirs[i].name);
      if (t.labels || stem == "Value") {
        own.erase("Label");
        twin.erase("Label");
      }
      EXPECT_EQ(own, twin) << mine[i].name << " against " << theirs[i].name;
    }
  }
  // Where 15 differs from 14: its units value is copied, 75.
  EXPECT_EQ(Built("Units_var15")["Type"]["EnumValues"], Json::array({Entry(75, "kg/h|de|kg/h|kt|.b.kg/h.e.")}));
  EXPECT_EQ(Built("Value_var15")["Label"], "Mass negative counter");
}

TEST_F(FamilyStates, WhatTheObjectHeldBeforeIsReplacedOnlyWhereTheBuilderPutsIt) {
  // Every variable arrives with other classes, both handling flags, a label,
  // a help and a unit: the classes end as the builder's alone, the rest is
  // kept wherever the builder makes no call for it.
  const string before = "set before";
  for (const Row& r : AllMembers()) {
    SCOPED_TRACE(r.name);
    com::Ptr<IVarAttrs> var = k_.Var(U(r.name));
    ASSERT_TRUE(var);
    com::Ptr<IVarClassFlags> flags;
    ASSERT_EQ(var->get_ClassFlags(flags.put()), S_OK);
    for (LONG c : {2L, 8L, 9L, 10L}) ASSERT_EQ(flags->put_Flag(&c, VARIANT_TRUE), S_OK);
    for (LONG h : {0L, 1L}) ASSERT_EQ(var->put_Handling(&h, VARIANT_TRUE), S_OK);
    const com::Bstr text(U(before));
    ASSERT_EQ(var->put_Label(text.get()), S_OK);
    ASSERT_EQ(var->put_Help(text.get()), S_OK);
    ASSERT_EQ(var->put_ConstantUnit(text.get()), S_OK);
    Var expected = r.state;
    if (!expected.label) expected.label = before;
    if (!expected.help) expected.help = before;
    if (!expected.unit) expected.unit = before;
    if (!expected.handling) expected.handling = kReadWrite;
    EXPECT_EQ(Built(r.name), expected.ToJson());
  }
}

}  // namespace
