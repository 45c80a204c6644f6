// The variable engine: each kind of step replayed as exactly the kernel
// calls of the builder template, proven on small records of our own; and,
// as tables over the built records, what a failure in the middle of a build
// leaves and what the handling step does with the flags the kernel held.
#include <algorithm>

#include "variables/record.h"
#include "calls.h"
#include "support.h"

namespace {

using namespace palomet::vars;
using support::Json;
using calls::Concat;
using calls::Lines;
using calls::OnType;

// Builds a record on a new, unregistered attribute object.
struct Scratch {
  support::Kernel k;
  com::Ptr<IVarAttrs> obj;
  Scratch() {
    k.env().NewAttrs(kernel::kVariable).query(obj);
    k.ClearTrace();
  }
  HRESULT Build(std::span<const Step> record) {
    com::Ptr<IVarAttrs> result;
    const HRESULT hr = BuildVariable(record, k.env().kernel(), k.env().model(), obj.addressof(), result.put());
    if (SUCCEEDED(hr)) {
      EXPECT_EQ(result.get(), obj.get());
    }
    return hr;
  }
  Json State() const { return standin::Describe(obj.get()); }
};

constexpr NumericAttr kDisplayThenEdit[] = {DisplayFormat(u".3f"), EditFormat(u"8.3f")};
constexpr Step kFloat[] = {Class(2, 9), Label(u"Percent rnge|kt|.b.%.e."), Handle(Handling::kReadWrite),
                           Float(kDisplayThenEdit), Unit(u"%|kt|%")};

TEST(Engine, FloatGetsANewTypeObjectDefaultsThenItsFormats) {
  Scratch s;
  ASSERT_EQ(s.Build(kFloat), S_OK);
  EXPECT_EQ(s.k.Trace(),
            Concat({calls::ClassStep({2, 9}), calls::Label("Percent rnge|kt|.b.%.e."), calls::HandlingStep(true, true),
                    calls::FloatHead(), OnType({"IVarType.DisplayFormat(&\".3f\")", "IVarType.EditFormat(&\"8.3f\")"}),
                    {"IVarAttrs.ConstantUnit(\"%|kt|%\")"}}));
  const Json state = s.State();
  EXPECT_EQ(state["Type"]["TypeCode"], 0);
  EXPECT_FALSE(state["Type"].contains("Size"));  // a float is never given a size
  EXPECT_EQ(state["Type"]["DisplayFormat"], ".3f");
  EXPECT_EQ(state["Type"]["EditFormat"], "8.3f");
  EXPECT_EQ(state["Handling"], (Json{{"Write", true}, {"Read", true}}));
  EXPECT_EQ(state["ClassFlags"], (Json{2, 9}));
}

TEST(Engine, FloatReplacesTheTypeObjectOnEveryBuild) {
  Scratch s;
  com::Ptr<IVarType> before;
  s.obj->get_Type(before.put());
  ASSERT_EQ(s.Build(kFloat), S_OK);
  com::Ptr<IVarType> first;
  s.obj->get_Type(first.put());
  ASSERT_EQ(s.Build(kFloat), S_OK);
  com::Ptr<IVarType> second;
  s.obj->get_Type(second.put());
  EXPECT_NE(before.get(), first.get());
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(s.State(), [&] {
    Scratch fresh;
    fresh.Build(kFloat);
    return fresh.State();
  }());
}

constexpr NumericAttr kScaled[] = {ScalingFactor(0.00003125), DisplayFormat(u"7d")};
constexpr NumericAttr kLimits[] = {MinValue(2), MaxValue(20)};
constexpr NumericAttr kMaxThenEdit[] = {MaxValue(16777215), EditFormat(u"8u")};

TEST(Engine, UnsignedNumericAttributesInTheirOrder) {
  struct Case {
    const char* what;
    std::span<const NumericAttr> numeric;
    Lines calls;  // after the defaults
    Json type;    // members of the final type object that the case singles out
  } const cases[] = {
      {"scaling factor as a double replacing the 16-bit 1", kScaled,
       OnType({"IVarType.ScalingFactor(VT_R8 3.1250000000000001e-05)", "IVarType.DisplayFormat(&\"7d\")"}),
       {{"ScalingFactor", 0.00003125}, {"DisplayFormat", "7d"}, {"EditFormat", "%G"}}},
      {"minimum then maximum, 16-bit", kLimits,
       Concat({calls::MinLimit("VT_I2 2"), calls::MaxLimit("VT_I2 20")}),
       {{"MinValue", {{"0", 2}}}, {"MaxValue", {{"0", 20}}}}},
      {"a maximum beyond 16 bits, then the edit format", kMaxThenEdit,
       Concat({calls::MaxLimit("VT_I4 16777215"), OnType({"IVarType.EditFormat(&\"8u\")"})}),
       {{"MaxValue", {{"0", 16777215}}}, {"EditFormat", "8u"}, {"DisplayFormat", "%G"}}},
      {"no attributes of its own", {}, {}, {{"ScalingFactor", 1}, {"DisplayFormat", "%G"}, {"EditFormat", "%G"}}},
  };
  for (const auto& c : cases) {
    const Step record[] = {Class(7), Unsigned(3, c.numeric)};
    Scratch s;
    ASSERT_EQ(s.Build(record), S_OK) << c.what;
    EXPECT_EQ(s.k.Trace(), Concat({calls::ClassStep({7}), calls::UnsignedHead(3), c.calls}))
        << c.what;
    const Json type = s.State()["Type"];
    for (const auto& [key, value] : c.type.items()) EXPECT_EQ(type[key], value) << c.what << " " << key;
  }
}

TEST(Engine, StepsTheDescriptionLacksMakeNoCall) {
  static constexpr Step bare[] = {Class(8), Ascii(32)};
  Scratch s;
  s.obj->put_Label(com::Bstr(u"kept").get());
  LONG write = 0, read = 1;
  s.obj->put_Handling(&write, VARIANT_TRUE);
  s.obj->put_Handling(&read, VARIANT_TRUE);
  s.k.ClearTrace();
  ASSERT_EQ(s.Build(bare), S_OK);
  EXPECT_EQ(s.k.Trace(), Concat({calls::ClassStep({8}), calls::TypeHead(7, 32)}));
  const auto state = standin::ReadVar(s.obj.get());
  EXPECT_EQ(state->label, u"kept");
  EXPECT_FALSE(state->help.has_value());
  EXPECT_TRUE(state->handling[0] && state->handling[1]);  // untouched without a handling step

  // An empty help is a put, not an absence.
  static constexpr Step emptyHelp[] = {Help(u""), Class(8), PackedAscii(8)};
  Scratch t;
  ASSERT_EQ(t.Build(emptyHelp), S_OK);
  EXPECT_EQ(t.k.Trace().front(), "IVarAttrs.Help(\"\")");
  EXPECT_EQ(standin::ReadVar(t.obj.get())->help, u"");
}

TEST(Engine, ClassResetPrecedesClassesWhereverTheClassStepStands) {
  static constexpr EnumEntry values[] = {Value(0, u"Disabled")};
  static constexpr Step typeFirst[] = {Enumerated(1, 0, values), Class(12)};
  Scratch s;
  com::Ptr<IVarClassFlags> flags;
  s.obj->get_ClassFlags(flags.put());
  for (LONG i : {0, 5, 11}) flags->put_Flag(&i, VARIANT_TRUE);
  s.k.ClearTrace();
  ASSERT_EQ(s.Build(typeFirst), S_OK);
  const Lines trace = s.k.Trace();
  const Lines classStep = calls::ClassStep({12});
  const Lines tail(trace.end() - static_cast<long>(classStep.size()), trace.end());
  EXPECT_EQ(tail, classStep);
  EXPECT_EQ(s.State()["ClassFlags"], Json{12});
}

constexpr EnumEntry kUnordered[] = {Value(32, u"degC"), Value(7, u"bar", u"Bar|de|Bar"), Value(253, u"Special")};

TEST(Engine, EnumeratedLargestFirstThenTheValuesInListOrder) {
  static constexpr Step record[] = {Class(12), Enumerated(2, 253, kUnordered)};
  Scratch s;
  ASSERT_EQ(s.Build(record), S_OK);
  const Lines trace = s.k.Trace();
  const Lines classStep = calls::ClassStep({12});
  const Lines expectedTail = Concat({calls::EnumHead(2, 253), calls::EnumValue(32, "degC")});
  ASSERT_GE(trace.size(), classStep.size() + expectedTail.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(classStep.size())), classStep);
  EXPECT_EQ(Lines(trace.begin() + static_cast<long>(classStep.size()),
                  trace.begin() + static_cast<long>(classStep.size() + expectedTail.size())),
            expectedTail);
  const Json values = s.State()["Type"]["EnumValues"];
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0]["Value"], 32);
  EXPECT_EQ(values[1], (Json{{"Value", 7}, {"Description", "bar"}, {"Help", "Bar|de|Bar"}}));
  EXPECT_EQ(values[2]["Value"], 253);
}

constexpr BitEntry kBits[] = {
    StatusBit(0x01, u"Primary variable out of limits", 0, 9),
    OutputBit(0x02, u"Loop current saturated", kernel::kOutputAnalogOutput, true, false),
    Bit(0x04, u"Protocol bridge"),
};

TEST(Engine, BitsInTheirThreeForms) {
  static constexpr Step record[] = {Class(7), BitEnumerated(1, 4, kBits)};
  Scratch s;
  ASSERT_EQ(s.Build(record), S_OK);
  EXPECT_EQ(s.k.Trace(),
            Concat({calls::ClassStep({7}), calls::BitHead(1, 4),
                    calls::StatusBit(1, "Primary variable out of limits", {0, 9}),
                    calls::OutputBit(2, "Loop current saturated", kernel::kOutputAnalogOutput, true, false),
                    calls::NoSetBit(4, "Protocol bridge")}));
  const Json bits = s.State()["Type"]["BitEnumValues"];
  ASSERT_EQ(bits.size(), 3u);
  EXPECT_EQ(bits[0]["StatusClasses"], (Json{{"Flags", {0, 9}}, {"OutputClasses", Json::array()}}));
  EXPECT_EQ(bits[1]["StatusClasses"],
            (Json{{"Flags", Json::array()}, {"OutputClasses", {{{"Kind", 2}, {"Fixed", true}, {"OutOfLimits", false}}}}}));
  EXPECT_TRUE(bits[2]["StatusClasses"].is_null());
}

// ---- a failure in the middle of a build, on the built records

// The state a successful build leaves, cut back to what a build that stopped
// early has set: the members named, and the first n values or bits.
Json Truncated(const Json& full, const std::vector<std::string>& members, size_t n) {
  Json out = Json::object();
  for (const auto& [key, value] : full.items())
    if (std::find(members.begin(), members.end(), key) != members.end()) out[key] = value;
  if (out.contains("Type"))
    for (const char* list : {"EnumValues", "BitEnumValues"})
      if (out["Type"].contains(list)) {
        Json kept = Json::array();
        for (size_t i = 0; i < n && i < full["Type"][list].size(); ++i) kept.push_back(full["Type"][list][i]);
        if (kept.empty())
          out["Type"].erase(list);
        else
          out["Type"][list] = kept;
      }
  return out;
}

// The last call a trace shows, at any depth, without the marks of nested
// builds.
std::string LastCall(const Lines& trace) {
  for (auto line = trace.rbegin(); line != trace.rend(); ++line) {
    const std::string call = line->substr(line->find_first_not_of(' '));
    if (call.rfind(">>", 0) != 0 && call.rfind("<<", 0) != 0) return call;
  }
  return "";
}

// A failing call, or a null or foreign answer, ends the build with its
// status (E_POINTER for no object, E_NOINTERFACE for a foreign one) at that
// call; the caller's object is kept, no result is handed back, and what the
// build set before the failure stays exactly as a successful build sets it.
TEST(Engine, AFailureEndsTheBuildAtOnceKeepingWhatWasSet) {
  using standin::FaultMode;
  const HRESULT failed = MAKE_HR(0x80049999u);
  struct Case {
    const char16_t* variable;
    standin::Fault fault;
    std::vector<std::string> kept;  // the members set before the failure
    size_t values;                  // the values or bits among them
  } const cases[] = {
      // In the handling step, after the texts and classes.
      {u"extended_fld_device_status", {1, "IVarAttrs.Handling", failed}, {"Label", "Help", "ClassFlags"}, 0},
      // Among the rows of code tables, with the class step before or after.
      {u"material_code", {5, "IVarType.AddEnumValue", failed}, {"Type"}, 4},
      {u"rosemount_model_code", {5, "IVarType.AddEnumValue", failed}, {"Type"}, 4},
      {u"units_code", {5, "IVarType.AddEnumValue", E_OUTOFMEMORY}, {"Type"}, 4},
      {u"device_variable_classification_codes", {5, "IVarType.AddEnumValue", failed}, {"ClassFlags", "Type"}, 4},
      // While copying a description: the kernel's lookup fails, answers
      // nothing or something foreign, a link of the chain or the entry is
      // missing, or the code table's own build fails inside the lookup.
      {u"device_profile_H7", {5, "IKernel.GetVarAttrs", E_OUTOFMEMORY},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 4},
      {u"loop_current_mode", {1, "IKernel.GetVarAttrs", failed}, {"Label", "Help", "ClassFlags", "Type"}, 0},
      {u"loop_current_mode", {2, "IKernel.GetVarAttrs", failed}, {"Label", "Help", "ClassFlags", "Type"}, 1},
      {u"loop_current_mode", {2, "IKernel.GetVarAttrs", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Type"}, 1},
      {u"loop_current_mode", {1, "IKernel.GetVarAttrs", S_OK, FaultMode::kForeign},
       {"Label", "Help", "ClassFlags", "Type"}, 0},
      {u"device_profile_H7", {2, "IVarAttrs.Item", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"device_profile_H7", {2, "IVarAttrs.Item", S_OK, FaultMode::kForeign},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"device_profile_H7", {2, "IItem.VarAttrs", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"device_profile_H7", {2, "IItem.VarAttrs", S_OK, FaultMode::kForeign},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"device_profile_H7", {2, "IVarType.EnumValue", S_OK, FaultMode::kForeign},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"loop_current_mode", {2, "IVarType.EnumValue", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Type"}, 1},
      {u"write_protect", {6, "IVarType.EnumValue", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 5},
      {u"extended_fld_device_status", {2, "IVarType.EnumValue", S_OK, FaultMode::kNoObject},
       {"Label", "Help", "ClassFlags", "Handling", "Type"}, 1},
      {u"loop_current_mode", {1, "IVarType.AddEnumValue", failed}, {"Label", "Help", "ClassFlags", "Type"}, 0},
  };
  for (const Case& c : cases) {
    const std::string what = com::ToUtf8(c.variable) + " " + std::string(c.fault.member) + " " +
                             std::to_string(c.fault.nth);
    SCOPED_TRACE(what);
    Json full;
    {
      support::Kernel clean;
      clean.RegisterVariables();
      ASSERT_EQ(clean.BuildVar(c.variable), S_OK);
      full = clean.Describe(c.variable);
    }
    support::Kernel k;
    k.RegisterVariables();
    k.ClearTrace();
    k.Rec().Inject(c.fault);
    com::Ptr<IUnknown> obj, result, registered;
    k.Attrs(c.variable).query(registered);
    const HRESULT expected = c.fault.mode == FaultMode::kNoObject  ? E_POINTER
                             : c.fault.mode == FaultMode::kForeign ? E_NOINTERFACE
                                                                   : c.fault.status;
    EXPECT_EQ(k.Build(c.variable, kernel::kVariable, &obj, &result), expected);
    EXPECT_FALSE(result);
    EXPECT_EQ(obj.get(), registered.get());
    EXPECT_EQ(LastCall(k.Trace()).rfind(std::string(c.fault.member), 0), 0u) << LastCall(k.Trace());
    EXPECT_EQ(k.Describe(c.variable), Truncated(full, c.kept, c.values));
  }
}

// ---- the handling step, on the built records

// With both handling flags held by the kernel, a read or write step clears
// both and sets its own; a record without a handling step leaves them as
// they were, with no handling call at all.
TEST(Engine, TheHandlingStepReplacesTheFlagsTheKernelHeld) {
  struct Case {
    const char16_t* variable;
    bool step, read, write;
  } const cases[] = {
      {u"device_status", true, true, false},
      {u"manufacturer_id_H7", true, true, false},
      {u"device_id", true, true, false},
      {u"polling_address", true, false, true},
      {u"response_code", false, true, true},
      {u"comm_status", false, true, true},
      {u"tag", false, true, true},
      {u"message", false, true, true},
      {u"descriptor", false, true, true},
      {u"date", false, true, true},
      {u"longTag", false, true, true},
      {u"final_assembly_number", false, true, true},
  };
  support::Kernel k;
  k.RegisterVariables();
  for (const Case& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.variable));
    com::Ptr<IVarAttrs> var = k.Var(c.variable);
    ASSERT_TRUE(var);
    for (LONG index : {kernel::kWrite, kernel::kRead}) ASSERT_EQ(var->put_Handling(&index, VARIANT_TRUE), S_OK);
    k.ClearTrace();
    ASSERT_EQ(k.BuildVar(c.variable), S_OK);
    EXPECT_EQ(support::Only(k.Trace(), {"IVarAttrs.Handling"}),
              c.step ? calls::HandlingStep(c.read, c.write) : Lines{});
    EXPECT_EQ(k.Describe(c.variable)["Handling"], (Json{{"Write", c.write}, {"Read", c.read}}));
  }
}

TEST(Engine, NoObjectToFillIsAFailure) {
  static constexpr Step record[] = {Class(7), Unsigned(1)};
  support::Kernel k;
  IVarAttrs* none = nullptr;
  com::Ptr<IVarAttrs> result;
  EXPECT_EQ(BuildVariable(record, k.env().kernel(), k.env().model(), &none, result.put()), E_POINTER);
  EXPECT_EQ(BuildVariable(record, k.env().kernel(), k.env().model(), nullptr, result.put()), E_POINTER);
  EXPECT_TRUE(k.Trace().empty());
}

TEST(Engine, MissingPartsOfTheAttributeObjectAreFailures) {
  static constexpr Step record[] = {Class(7), Unsigned(1)};
  for (const char* member : {"IVarAttrs.ClassFlags", "IVarAttrs.Type"}) {
    Scratch s;
    s.k.Rec().Inject({1, member, S_OK, standin::FaultMode::kNoObject});
    EXPECT_EQ(s.Build(record), E_POINTER) << member;
  }
}

}  // namespace
