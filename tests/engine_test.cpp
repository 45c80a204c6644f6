// The variable engine: each kind of step replayed as exactly the kernel
// calls of the builder template, proven on small records of our own.
#include "variables/record.h"
#include "calls.h"
#include "support.h"

namespace {

using namespace palomet::vars;
using support::Json;
using Lines = std::vector<std::string>;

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

Lines Concat(std::initializer_list<Lines> parts) {
  Lines out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

Lines ClassStep(std::initializer_list<int> classes) {
  Lines out = {"IVarAttrs.ClassFlags()"};
  for (const auto& l : calls::ClassReset()) out.push_back(l);
  for (int c : classes) {
    out.push_back("IVarAttrs.ClassFlags()");
    out.push_back("IVarClassFlags.Flag(I4& " + std::to_string(c) + ", True)");
  }
  return out;
}

// One operation on the type object, fetched afresh for it.
Lines OnType(std::initializer_list<std::string> calls) {
  Lines out;
  for (const auto& c : calls) {
    out.push_back("IVarAttrs.Type()");
    out.push_back(c);
  }
  return out;
}

const Lines kNumericDefaults = OnType({"IVarType.ScalingFactor(VT_I2 1)", "IVarType.DisplayFormat(&\"%G\")",
                                       "IVarType.EditFormat(&\"%G\")", "IVarType.NumericFlag(I2& 0)"});

constexpr NumericAttr kDisplayThenEdit[] = {DisplayFormat(u".3f"), EditFormat(u"8.3f")};
constexpr Step kFloat[] = {Class(2, 9), Label(u"Percent rnge|kt|.b.%.e."), Handle(Handling::kReadWrite),
                           Float(kDisplayThenEdit), Unit(u"%|kt|%")};

TEST(Engine, FloatGetsANewTypeObjectDefaultsThenItsFormats) {
  Scratch s;
  ASSERT_EQ(s.Build(kFloat), S_OK);
  EXPECT_EQ(s.k.Trace(),
            Concat({ClassStep({2, 9}),
                    {"IVarAttrs.Label(\"Percent rnge|kt|.b.%.e.\")"},
                    calls::HandlingReset(),
                    {"IVarAttrs.Handling(I4& 1, True)", "IVarAttrs.Handling(I4& 0, True)", "new VarType",
                     "IVarAttrs.putref_Type(<VarType>)"},
                    OnType({"IVarType.TypeCode(I4& 0)"}),
                    kNumericDefaults,
                    OnType({"IVarType.DisplayFormat(&\".3f\")", "IVarType.EditFormat(&\"8.3f\")"}),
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
       OnType({"IVarType.MinValue(I4& 0, VT_I2 2)", "IVarType.MaxValue(I4& 0, VT_I2 20)"}),
       {{"MinValue", {{"0", 2}}}, {"MaxValue", {{"0", 20}}}}},
      {"a maximum beyond 16 bits, then the edit format", kMaxThenEdit,
       OnType({"IVarType.MaxValue(I4& 0, VT_I4 16777215)", "IVarType.EditFormat(&\"8u\")"}),
       {{"MaxValue", {{"0", 16777215}}}, {"EditFormat", "8u"}, {"DisplayFormat", "%G"}}},
      {"no attributes of its own", {}, {}, {{"ScalingFactor", 1}, {"DisplayFormat", "%G"}, {"EditFormat", "%G"}}},
  };
  for (const auto& c : cases) {
    const Step record[] = {Class(7), Unsigned(3, c.numeric)};
    Scratch s;
    ASSERT_EQ(s.Build(record), S_OK) << c.what;
    EXPECT_EQ(s.k.Trace(), Concat({ClassStep({7}), OnType({"IVarType.TypeCode(I4& 3)", "IVarType.Size(I2& 3)"}),
                                   kNumericDefaults, c.calls}))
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
  EXPECT_EQ(s.k.Trace(), Concat({ClassStep({8}), OnType({"IVarType.TypeCode(I4& 7)", "IVarType.Size(I2& 32)"})}));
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
  const Lines tail(trace.end() - static_cast<long>(ClassStep({12}).size()), trace.end());
  EXPECT_EQ(tail, ClassStep({12}));
  EXPECT_EQ(s.State()["ClassFlags"], Json{12});
}

constexpr EnumEntry kUnordered[] = {Value(32, u"degC"), Value(7, u"bar", u"Bar|de|Bar"), Value(253, u"Special")};

TEST(Engine, EnumeratedLargestFirstThenTheValuesInListOrder) {
  static constexpr Step record[] = {Class(12), Enumerated(2, 253, kUnordered)};
  Scratch s;
  ASSERT_EQ(s.Build(record), S_OK);
  const Lines trace = s.k.Trace();
  const Lines expectedTail = Concat({OnType({"IVarType.TypeCode(I4& 4)", "IVarType.Size(I2& 2)",
                                             "IVarType.LargestEnumValue(I4& 253)"}),
                                     {"new EnumValue", "IEnumValue.Value(I4 32)", "IEnumValue.Description(\"degC\")",
                                      "IEnumValue.Help(\"\")"},
                                     OnType({"IVarType.AddEnumValue(I4 32, <EnumValue>)"})});
  EXPECT_EQ(Lines(trace.begin() + static_cast<long>(ClassStep({12}).size()),
                  trace.begin() + static_cast<long>(ClassStep({12}).size() + expectedTail.size())),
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
  const Lines head = {"new BitEnumValue"};
  auto bitStart = [](int mask, const char* text) {
    return Lines{"new BitEnumValue",
                 "IBitEnumValue.Mask(I4 " + std::to_string(mask) + ")",
                 std::string("IBitEnumValue.Description(\"") + text + "\")",
                 "IBitEnumValue.Help(\"\")",
                 "IBitEnumValue.Reference(Nothing)",
                 "IBitEnumValue.ClassFlags(Nothing)"};
  };
  const Lines withSet = {"new StatusClassSet", "IBitEnumValue.StatusClasses(<StatusClassSet>)",
                         "IBitEnumValue.get_StatusClasses()", "new OutputClassList",
                         "IStatusClassSet.OutputClasses(<OutputClassList>)"};
  const Lines expected = Concat({
      ClassStep({7}),
      OnType({"IVarType.TypeCode(I4& 5)", "IVarType.Size(I2& 1)", "IVarType.LargestBitMask(I4& 4)"}),
      bitStart(1, "Primary variable out of limits"),
      withSet,
      {"IBitEnumValue.get_StatusClasses()", "IStatusClassSet.Flag(I4& 0, True)", "IBitEnumValue.get_StatusClasses()",
       "IStatusClassSet.Flag(I4& 9, True)"},
      OnType({"IVarType.AddBitEnumValue(I4 1, <BitEnumValue>)"}),
      bitStart(2, "Loop current saturated"),
      withSet,
      {"new OutputClass", "IOutputClass.Kind(I4 2)", "IOutputClass.Flag(I4& 0, True)",
       "IOutputClass.Flag(I4& 1, False)", "IBitEnumValue.get_StatusClasses()", "IStatusClassSet.get_OutputClasses()",
       "IOutputClassList.Add(<OutputClass>)"},
      OnType({"IVarType.AddBitEnumValue(I4 2, <BitEnumValue>)"}),
      bitStart(4, "Protocol bridge"),
      {"IBitEnumValue.StatusClasses(Nothing)"},
      OnType({"IVarType.AddBitEnumValue(I4 4, <BitEnumValue>)"}),
  });
  EXPECT_EQ(s.k.Trace(), expected);
  const Json bits = s.State()["Type"]["BitEnumValues"];
  ASSERT_EQ(bits.size(), 3u);
  EXPECT_EQ(bits[0]["StatusClasses"], (Json{{"Flags", {0, 9}}, {"OutputClasses", Json::array()}}));
  EXPECT_EQ(bits[1]["StatusClasses"],
            (Json{{"Flags", Json::array()}, {"OutputClasses", {{{"Kind", 2}, {"Fixed", true}, {"OutOfLimits", false}}}}}));
  EXPECT_TRUE(bits[2]["StatusClasses"].is_null());
}

TEST(Engine, AFailingCallEndsTheBuildKeepingWhatWasSet) {
  static constexpr Step record[] = {Label(u"Dev id"), Help(u"Field Device Identification"), Class(7), Handle(Handling::kRead),
                             Unsigned(3)};
  Scratch s;
  s.k.Rec().Inject({1, "IVarAttrs.Handling", MAKE_HR(0x80049999u)});
  com::Ptr<IVarAttrs> result;
  IVarAttrs* before = s.obj.get();
  EXPECT_EQ(BuildVariable(record, s.k.env().kernel(), s.k.env().model(), s.obj.addressof(), result.put()),
            MAKE_HR(0x80049999u));
  EXPECT_FALSE(result);
  EXPECT_EQ(s.obj.get(), before);
  const auto state = standin::ReadVar(s.obj.get());
  EXPECT_EQ(state->label, u"Dev id");
  EXPECT_TRUE(state->classFlags[7]);
  EXPECT_FALSE(s.State().contains("Type"));
  EXPECT_FALSE(support::Only(s.k.Trace(), {"IVarAttrs.Type"}).size());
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
