// Reference-path resolution on its own: every outcome of a path (resolved,
// no element, no member, an element that is not a collection, a kind the
// caller does not accept, two members, no member) with its exact report,
// the index taken from an index variable, and the kernel answering nothing.
#include <optional>
#include <string>
#include <vector>

#include "refs/reference_path.h"
#include "path_fixture.h"

namespace {

using palomet::paths::IndexVariable;
using palomet::paths::Literal;
using palomet::paths::Position;
using palomet::paths::Profile;
using palomet::paths::ReferencePath;
namespace paths = palomet::paths;
using Lines = std::vector<std::string>;
using standin::Json;

// The raw strings keep two backslashes at every separator. Each expected report below is built
// from these constants and compared with the reported text character for character.
const std::string kUniversal = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_UNIV5_rev1.DDL)";
const std::string kCommonPractice = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_COMMON7_rev1.DDL)";
const std::string kDevice = R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl)";
// kNothing is the message when a path finds no element, no member or an element that is not a
// collection. kNotVariable is the message when a command profile meets an end item of a kind it
// does not accept.
const std::string kNothing = "reference evaluates to Nothing";
const std::string kNotVariable = "reference must evaluate to variable";

// The line is padded to four places and the column to three, with a comma between them. For
// example, {793, 78} gives " 793, 78" and {5, 7} gives "   5,  7". A line of five digits is not
// cut: 12345 and 1234 stand whole as "12345,1234".
TEST(ErrorText, RightAlignsTheLineInFourPlacesAndTheColumnInThree) {
  struct Case {
    int line, column;
    std::string expected;
  };
  const Case cases[] = {
      {793, 116, kUniversal + ": 793,116: " + kNothing},
      {793, 78, kUniversal + ": 793, 78: " + kNothing},
      {1003, 38, kUniversal + ":1003, 38: " + kNothing},
      {5, 7, kUniversal + ":   5,  7: " + kNothing},
      {12345, 1234, kUniversal + ":12345,1234: " + kNothing},  // wider numbers stand whole
  };
  // Each text is built as source, a colon, the padded position, ": " and the message. The last
  // case shows that the padding never truncates.
  for (const Case& c : cases)
    EXPECT_EQ(
        com::ToUtf8(paths::ErrorText(paths::kUniversalSource, {c.line, c.column}, u"reference evaluates to Nothing")),
        c.expected);
}

TEST(ErrorText, SourcePathsKeepTheirDoubledBackslashes) {
  // Two backslash characters at every separator, as the texts carry them.
  EXPECT_EQ(com::ToUtf8(paths::kUniversalSource), "C:\\\\OSTREL_DTMv3\\\\import\\\\OSTREL_UNIV5_rev1.DDL");
  // The command and device sources are compared through the constants above, which hold the same
  // doubled separators.
  EXPECT_EQ(com::ToUtf8(paths::kCommonPracticeSource), kCommonPractice);
  EXPECT_EQ(com::ToUtf8(paths::kDeviceSource), kDevice);
  // The device source used with a report: the same layout as for the universal source, only the
  // path differs.
  EXPECT_EQ(com::ToUtf8(paths::ErrorText(paths::kDeviceSource, {410, 32}, u"reference evaluates to Nothing")),
            "C:\\\\OSTREL_DTMv3\\\\dd\\\\OSTREL_DTM_v1.ddl: 410, 32: reference evaluates to Nothing");
}

struct Outcome {
  HRESULT status = E_FAIL;
  std::optional<std::string> ref;  // "name kind" of the result; nothing: empty reference
  Lines reports;                   // texts added by this resolution, in order
  // Every recorded kernel and component call since Resolve cleared the trace, in call order; tests
  // filter it with support::Only.
  Lines trace;
};

// The stand-in with every item registered, the sixteen device-variable
// collections, and a test array "dynamic_variables" whose elements cover
// the shapes a path can meet:
//   0 -> device_variable_0 (a collection)
//   1 -> response_preambles (a variable, not a collection)
//   2 -> device_variable_2, whose members also lead to a menu, a method, an
//        edit display, device_variable_4 and itself
//   5 -> an element without a reference
class ReferencePathTest : public ::testing::Test {
 protected:
  // The order matters here. DeviceVariables first fills all sixteen collections. device_variable_2
  // is then filled again with a new member list, which replaces the first, so only its extended
  // members count.
  void SetUp() override {
    k_.RegisterAll();
    fixture::DeviceVariables(k_);
    auto members = fixture::DeviceVariableMembers(2);
    members.push_back({u"MENU", u"root_menu", kernel::kMenu});
    members.push_back({u"METHOD", u"loop_test", kernel::kMethod});
    members.push_back({u"DISPLAY", u"Rerange_Edit_Display", kernel::kEditDisplay});
    members.push_back({u"DEVICE_VARIABLE", u"device_variable_4", kernel::kCollection});
    members.push_back({u"SELF", u"device_variable_2", kernel::kCollection});
    fixture::FillCollection(k_, u"device_variable_2", members);
    // dynamic_variables has no elements 3 and 4. Literal(3) and Literal(4) therefore reach the "no
    // element" outcome, and element 5 exists but holds no reference.
    fixture::FillArray(k_, u"dynamic_variables",
                       {{0, u"device_variable_0"},
                        {1, u"response_preambles", kernel::kVariable},
                        {2, u"device_variable_2"},
                        {5, u""}});
    // The index variables are held as they are: their own builds play no part here.
    for (int n = 1; n <= 8; ++n)
      k_.env().SetHeld(fixture::U("device_variable_code_" + std::to_string(n)), kernel::kVariable, true);
    // Setup's own calls are dropped from the trace so that no test sees them.
    k_.ClearTrace();
  }

  // Each call gives a fresh view of one resolution. The trace is cleared first, and the error
  // count taken before the call marks where this call's reports begin.
  Outcome Resolve(const ReferencePath& path) {
    const size_t before = k_.env().Errors().size();
    k_.ClearTrace();
    Outcome o;
    com::Ptr<IItemRef> ref;
    o.status = paths::ResolveReferencePath(k_.env().kernel(), k_.env().model(), path, &ref);
    o.trace = k_.Trace();
    // An empty reference leaves ref unset, which the cases expect as std::nullopt. A resolved one
    // is recorded as its name and kind joined by a space, for example "Value_var0 Variable".
    if (ref) o.ref = standin::Describe(ref.get())["Name"].get<std::string>() + " " +
                     standin::Describe(ref.get())["Kind"].get<std::string>();
    const auto errors = k_.env().Errors();
    // Only the reports appended after the count taken at the start are kept. This relies on the
    // error list growing at its end.
    o.reports.assign(errors.begin() + static_cast<long>(before), errors.end());
    return o;
  }

  support::Kernel k_;
};

// A one-member path: the second member slot is null. The two positions differ in use. `element` is
// where a failed element step is reported, and `at` is where a failed member or kind step is
// reported, as the two-member cases show with 1001,38 and 1001,54.
ReferencePath OneMember(const Profile& profile, paths::Index index, const char16_t* member, Position element,
                        Position at) {
  return {u"dynamic_variables", index, {member, nullptr}, element, at, &profile};
}

// A two-member path on the universal command profile, so the reports name kUniversal and use
// kNotVariable for a wrong kind.
ReferencePath TwoMembers(paths::Index index, const char16_t* first, const char16_t* second) {
  return {u"dynamic_variables", index, {first, second}, {1001, 38}, {1001, 54}, &paths::kUniversalCommand};
}

std::string Text(const std::string& source, const std::string& position, const std::string& message) {
  return source + ":" + position + ": " + message;
}

TEST_F(ReferencePathTest, EveryOutcomeOfAPathWithItsReport) {
  struct Case {
    const char* what;
    ReferencePath path;
    std::optional<std::string> ref;
    Lines reports;
  };
  const Profile& cmd = paths::kUniversalCommand;
  // Element 1 refers to a variable, so asking it for a member fails like a missing member. In "two
  // members, wrong kind", SELF leads back to device_variable_2 and then MENU reaches a menu that
  // the command profile rejects. The report's source comes from the profile: kValueArray reports
  // against kDevice.
  const Case cases[] = {
      {"resolved", OneMember(cmd, Literal(0), u"DIGITAL_VALUE", {793, 116}, {793, 116}), "Value_var0 Variable", {}},
      {"no element", OneMember(cmd, Literal(4), u"DIGITAL_VALUE", {863, 96}, {863, 96}), std::nullopt,
       {Text(kUniversal, " 863, 96", kNothing)}},
      {"element without a reference", OneMember(cmd, Literal(5), u"DIGITAL_VALUE", {860, 56}, {860, 56}),
       std::nullopt, {Text(kUniversal, " 860, 56", kNothing)}},
      {"no member", OneMember(cmd, Literal(0), u"SENSOR_UNITS", {1270, 109}, {1270, 109}), std::nullopt,
       {Text(kUniversal, "1270,109", kNothing)}},
      {"member names are exact", OneMember(cmd, Literal(0), u"digital_value", {1, 2}, {1, 2}), std::nullopt,
       {Text(kUniversal, "   1,  2", kNothing)}},
      {"element not a collection", OneMember(cmd, Literal(1), u"DIGITAL_VALUE", {1087, 59}, {1087, 59}),
       std::nullopt, {Text(kUniversal, "1087, 59", kNothing)}},
      {"wrong kind", OneMember(cmd, Literal(2), u"MENU", {793, 78}, {793, 78}), std::nullopt,
       {Text(kUniversal, " 793, 78", kNotVariable)}},
      {"two members resolved", TwoMembers(Literal(2), u"DEVICE_VARIABLE", u"CLASSIFICATION"),
       "Classification_var4 Variable", {}},
      {"two members, no element", TwoMembers(Literal(3), u"DEVICE_VARIABLE", u"CLASSIFICATION"), std::nullopt,
       {Text(kUniversal, "1001, 38", kNothing)}},
      {"two members, first missing", TwoMembers(Literal(0), u"DEVICE_VARIABLE", u"CLASSIFICATION"), std::nullopt,
       {Text(kUniversal, "1001, 54", kNothing)}},
      {"two members, second missing", TwoMembers(Literal(2), u"DEVICE_VARIABLE", u"RANGE_UNITS"), std::nullopt,
       {Text(kUniversal, "1001, 54", kNothing)}},
      {"two members, wrong kind", TwoMembers(Literal(2), u"SELF", u"MENU"), std::nullopt,
       {Text(kUniversal, "1001, 54", kNotVariable)}},
      {"no members: the element itself, of any kind",
       {u"dynamic_variables", Literal(0), {nullptr, nullptr}, {410, 32}, {410, 32}, &paths::kValueArray},
       "device_variable_0 Collection", {}},
      {"no members, no element",
       {u"dynamic_variables", Literal(3), {nullptr, nullptr}, {413, 36}, {413, 36}, &paths::kValueArray},
       std::nullopt, {Text(kDevice, " 413, 36", kNothing)}},
  };
  // Every outcome returns S_OK. A path that does not resolve is reported and leaves an empty
  // reference rather than failing the call.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome o = Resolve(c.path);
    EXPECT_EQ(o.status, S_OK);
    EXPECT_EQ(o.ref, c.ref);
    EXPECT_EQ(o.reports, c.reports);
  }
}

// Each profile decides both the kinds it accepts and the message and source of its report. kMenu
// accepts variables, menus, edit displays and methods but not collections. kEditDisplay and
// kRelation accept only variables, and kValueArray accepts anything.
TEST_F(ReferencePathTest, EachCallerAcceptsItsOwnKinds) {
  struct Case {
    const Profile* profile;
    const char16_t* member;
    std::optional<std::string> ref;
    Lines reports;
  };
  // The comparison is exact, so this expected text keeps its trailing space.
  const std::string menuMessage = "reference must evaluate to variables, menus, edit displays, or methods ";
  const std::string variablesMessage = "reference must evaluate to variables";
  const Case cases[] = {
      {&paths::kUniversalCommand, u"METHOD", std::nullopt, {Text(kUniversal, " 100, 20", kNotVariable)}},
      {&paths::kCommonPracticeCommand, u"MENU", std::nullopt, {Text(kCommonPractice, " 100, 20", kNotVariable)}},
      {&paths::kMenu, u"MENU", "root_menu Menu", {}},
      {&paths::kMenu, u"METHOD", "loop_test Method", {}},
      {&paths::kMenu, u"DISPLAY", "Rerange_Edit_Display EditDisplay", {}},
      {&paths::kMenu, u"DIGITAL_VALUE", "Value_var2 Variable", {}},
      {&paths::kMenu, u"DEVICE_VARIABLE", std::nullopt, {Text(kDevice, " 100, 20", menuMessage)}},
      {&paths::kEditDisplay, u"METHOD", std::nullopt, {Text(kDevice, " 100, 20", variablesMessage)}},
      {&paths::kRelation, u"MENU", std::nullopt, {Text(kDevice, " 100, 20", variablesMessage)}},
      {&paths::kRelation, u"DIGITAL_UNITS", "Units_var2 Variable", {}},
      {&paths::kValueArray, u"MENU", "root_menu Menu", {}},  // no kind test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.member));
    // Element 2 is device_variable_2, whose added members lead to every kind in play. The
    // positions differ so that the kind report can be seen at `at`, 100,20.
    const Outcome o = Resolve(OneMember(*c.profile, Literal(2), c.member, {99, 10}, {100, 20}));
    EXPECT_EQ(o.status, S_OK);
    EXPECT_EQ(o.ref, c.ref);
    EXPECT_EQ(o.reports, c.reports);
  }
}

TEST_F(ReferencePathTest, AFailedStepEndsThePathWithOneReport) {
  // A failed element step asks for no member; a failed first member asks for
  // no second one; a failed member step tests no kind.
  Outcome o = Resolve(TwoMembers(Literal(9), u"DEVICE_VARIABLE", u"CLASSIFICATION"));
  // Literal(9) finds no element, so no collection, member or item reference is asked for. The one
  // report comes from the element step.
  EXPECT_EQ(support::Only(o.trace, {"IKernel.GetCollectionMember", "IItem.CollectionAttrs", "IItem.ItemRef"}),
            Lines{});
  EXPECT_EQ(support::Only(o.trace, {"IErrorReport.AddError"}).size(), 1u);

  // device_variable_0 has no DEVICE_VARIABLE member. The path therefore stops after a single
  // member lookup, before any second member or kind read.
  o = Resolve(TwoMembers(Literal(0), u"DEVICE_VARIABLE", u"CLASSIFICATION"));
  EXPECT_EQ(support::Only(o.trace, {"IKernel.GetCollectionMember"}),
            Lines{"IKernel.GetCollectionMember(<CollectionAttrs \"device_variable_0\">, VT_BSTR \"DEVICE_VARIABLE\")"});
  EXPECT_EQ(support::Only(o.trace, {"IItemRef.Kind", "IItem.ItemRef"}), Lines{});
  EXPECT_EQ(o.reports.size(), 1u);
}

// Traced with an index variable whose value is 2. The element is 2, DEVICE_VARIABLE leads to
// device_variable_4, and that collection has no MENU member. The report is fetched only when the
// text is about to be added.
TEST_F(ReferencePathTest, CallsTheKernelInPathOrderAndFetchesTheReportForEachText) {
  fixture::SetValue(k_, u"device_variable_code_1", com::Variant::I2(2));
  const Outcome o = Resolve({u"dynamic_variables", IndexVariable(u"device_variable_code_1"),
                             {u"DEVICE_VARIABLE", u"MENU"}, {1087, 59}, {1087, 60}, &paths::kUniversalCommand});
  // The report is placed at the path's `at` position, 1087,60, not at the element's 1087,59, since
  // it is the member step that failed.
  const std::string position = "1087, 60";
  const Lines expected = {
      "new ItemRef",
      "IItemRef.Init(&\"dynamic_variables\", I4& 8)",
      "IKernel.GetArrayAttrs(<ItemRef \"dynamic_variables\" 8>)",
      "IArrayAttrs.Item()",
      "new ItemRef",
      "IItemRef.Init(&\"device_variable_code_1\", I4& 0)",
      "IKernel.GetVarAttrs(<ItemRef \"device_variable_code_1\" 0>)",
      "IVarAttrs.Value()",
      "IItem.ArrayAttrs()",
      "IKernel.GetArrayElement(<ArrayAttrs \"dynamic_variables\">, VT_I2 2)",
      "IItem.CollectionAttrs()",
      "IKernel.GetCollectionMember(<CollectionAttrs \"device_variable_2\">, VT_BSTR \"DEVICE_VARIABLE\")",
      "IItem.CollectionAttrs()",
      "IKernel.GetCollectionMember(<CollectionAttrs \"device_variable_4\">, VT_BSTR \"MENU\")",
      "IComponentModel.ErrorReport()",
      "IErrorReport.AddError(&" + standin::Json(Text(kUniversal, position, kNothing)).dump() + ")",
  };
  EXPECT_EQ(o.trace, expected);
  EXPECT_EQ(o.status, S_OK);
}

// Any integer type carrying 2 selects element 2. An empty value, -1, 16 (no such element) and a
// double select nothing. VT_UI8 holding the bits of -2 is 2^64-2 as unsigned, which lies beyond
// the signed range.
TEST_F(ReferencePathTest, TheIndexIsTheIndexVariablesValueAsTheKernelHoldsIt) {
  struct Case {
    const char* what;
    com::Variant value;
    bool found;
  };
  Case cases[] = {
      {"VT_I2", com::Variant::I2(2), true},
      {"VT_I4", com::Variant::I4(2), true},
      {"VT_UI1", fixture::IntegerVariant(17, 2), true},
      {"VT_I1", fixture::IntegerVariant(16, 2), true},
      {"VT_UI2", fixture::IntegerVariant(18, 2), true},
      {"VT_UI4", fixture::IntegerVariant(19, 2), true},
      {"VT_I8", fixture::IntegerVariant(20, 2), true},
      {"VT_UI8", fixture::IntegerVariant(21, 2), true},
      {"empty", com::Variant(), false},
      {"negative", com::Variant::I2(-1), false},
      {"unmatched", com::Variant::I2(16), false},
      {"VT_R8", com::Variant::R8(2.0), false},
      {"VT_UI8 beyond the signed range", fixture::IntegerVariant(21, -2), false},
  };
  // The same index variable is reused, and each case overwrites its current value before
  // resolving.
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::SetValue(k_, u"device_variable_code_3", c.value);
    const Outcome o = Resolve(OneMember(paths::kUniversalCommand, IndexVariable(u"device_variable_code_3"),
                                        u"CLASSIFICATION", {1103, 59}, {1103, 59}));
    EXPECT_EQ(o.status, S_OK);
    EXPECT_EQ(o.ref, c.found ? std::optional<std::string>("Classification_var2 Variable") : std::nullopt);
    EXPECT_EQ(o.reports, c.found ? Lines{} : Lines{Text(kUniversal, "1103, 59", kNothing)});
  }
  // A text is not converted: "2" selects nothing.
  com::Variant text;
  // A text value made by hand, to show the index value is passed on without conversion.
  text.get()->vt = VT_BSTR;
  text.get()->bstrVal = SysAllocString(u"2");
  fixture::SetValue(k_, u"device_variable_code_3", text);
  const Outcome o = Resolve(OneMember(paths::kUniversalCommand, IndexVariable(u"device_variable_code_3"),
                                      u"CLASSIFICATION", {1103, 59}, {1103, 59}));
  EXPECT_EQ(o.ref, std::nullopt);
  // The held variant goes to GetArrayElement unchanged as VT_BSTR "2", and the kernel matches no
  // element with it.
  EXPECT_EQ(support::Only(o.trace, {"IKernel.GetArrayElement"}),
            Lines{"IKernel.GetArrayElement(<ArrayAttrs \"dynamic_variables\">, VT_BSTR \"2\")"});
}

TEST_F(ReferencePathTest, NoArrayOrIndexVariableFromTheKernelFailsWithoutAReport) {
  struct Case {
    const char* member;
    standin::FaultMode mode;
    HRESULT expected;
  };
  const Case cases[] = {
      {"IKernel.GetArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IKernel.GetVarAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IArrayAttrs.Item", standin::FaultMode::kNoObject, E_POINTER},
      {"IItem.ArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IKernel.GetArrayAttrs", standin::FaultMode::kForeign, E_NOINTERFACE},
      {"IKernel.GetArrayAttrs", standin::FaultMode::kStatus, E_ABORT},
      {"IKernel.GetArrayElement", standin::FaultMode::kStatus, E_ABORT},
      {"IKernel.GetCollectionMember", standin::FaultMode::kStatus, E_ABORT},
      {"IItemRef.Kind", standin::FaultMode::kStatus, E_ABORT},
  };
  // With index 0 the path would resolve to Value_var0. Each failure below therefore comes from the
  // injected fault alone.
  fixture::SetValue(k_, u"device_variable_code_1", com::Variant::I2(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::to_string(static_cast<int>(c.mode)));
    k_.ClearTrace();
    // The fault mode decides the status. kNoObject gives E_POINTER, kForeign gives E_NOINTERFACE,
    // and kStatus passes on the injected E_ABORT.
    k_.Rec().Inject({1, c.member, E_ABORT, c.mode});
    com::Ptr<IItemRef> ref;
    const size_t before = k_.env().Errors().size();
    const HRESULT hr = paths::ResolveReferencePath(
        k_.env().kernel(), k_.env().model(),
        OneMember(paths::kUniversalCommand, IndexVariable(u"device_variable_code_1"), u"DIGITAL_VALUE", {1089, 59},
                  {1089, 59}),
        &ref);
    EXPECT_EQ(hr, c.expected);
    EXPECT_FALSE(ref);
    // A kernel failure returns its status, clears the reference and adds no report.
    EXPECT_EQ(k_.env().Errors().size(), before);
  }
}

// The number of kind reads follows the profile, not the result. kMenu reads four times, the
// single-kind profiles read once, and kValueArray never reads.
TEST_F(ReferencePathTest, TheKindIsReadOncePerAcceptedKindInKindOrderBeforeTheTest) {
  // The menu form accepts four kinds: four reads, whatever the first one
  // gives, and only then the test (and, for a kind it rejects, the report).
  struct Case {
    const Profile* profile;
    const char16_t* member;
    size_t reads;
    bool reported;
  };
  const Case cases[] = {
      {&paths::kMenu, u"DIGITAL_VALUE", 4, false},    // Variable, the first kind
      {&paths::kMenu, u"METHOD", 4, false},           // Method, the last
      {&paths::kMenu, u"DEVICE_VARIABLE", 4, true},   // Collection
      {&paths::kRelation, u"DIGITAL_VALUE", 1, false},
      {&paths::kEditDisplay, u"MENU", 1, true},
      {&paths::kUniversalCommand, u"DIGITAL_VALUE", 1, false},
      {&paths::kValueArray, u"MENU", 0, false},       // no kind test
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.member));
    const Outcome o = Resolve(OneMember(*c.profile, Literal(2), c.member, {7, 8}, {7, 8}));
    // The item reference is fetched first in every case, then the kind reads, then the report
    // fetch when the kind is rejected.
    const Lines tail = support::Only(o.trace, {"IItem.ItemRef", "IItemRef.Kind", "IComponentModel.ErrorReport"});
    Lines expected = {"IItem.ItemRef()"};
    expected.insert(expected.end(), c.reads, "IItemRef.Kind()");
    if (c.reported) expected.push_back("IComponentModel.ErrorReport()");
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(o.reports.size(), c.reported ? 1u : 0u);
  }
}

// The optional item output is filled alongside the reference when the path resolves.
TEST_F(ReferencePathTest, HandsBackTheEndItemWithItsReference) {
  com::Ptr<IItemRef> ref;
  com::Ptr<IItem> item;
  ASSERT_EQ(paths::ResolveReferencePath(k_.env().kernel(), k_.env().model(),
                                        OneMember(paths::kRelation, Literal(2), u"DIGITAL_UNITS", {1, 1}, {1, 1}),
                                        &ref, &item),
            S_OK);
  ASSERT_TRUE(item);
  // The reference is the end item's own.
  com::Ptr<IItemRef> own;
  ASSERT_EQ(item->get_ItemRef(own.put()), S_OK);
  // Pointer identity: the reference handed back is the same object the end item returns, not a
  // copy.
  EXPECT_EQ(own.get(), ref.get());
  EXPECT_EQ(standin::Describe(ref.get()), (Json{{"Name", "Units_var2"}, {"Kind", "Variable"}}));

  // A path that does not resolve hands back neither.
  ASSERT_EQ(paths::ResolveReferencePath(k_.env().kernel(), k_.env().model(),
                                        OneMember(paths::kRelation, Literal(2), u"MENU", {1, 1}, {1, 1}), &ref, &item),
            S_OK);
  // ref and item were set by the previous call. Seeing both empty here shows that an unresolved
  // path resets them.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(item);
}

TEST_F(ReferencePathTest, TheComponentModelIsNeededOnlyForAReport) {
  com::Ptr<IItemRef> ref;
  // Without a component model, a path that resolves still succeeds. A path that needs a report,
  // such as Literal(9) with no element, returns E_POINTER and leaves no reference.
  EXPECT_EQ(paths::ResolveReferencePath(k_.env().kernel(), nullptr,
                                        OneMember(paths::kMenu, Literal(0), u"DIGITAL_VALUE", {1, 1}, {1, 1}), &ref),
            S_OK);
  EXPECT_TRUE(ref);
  EXPECT_EQ(paths::ResolveReferencePath(k_.env().kernel(), nullptr,
                                        OneMember(paths::kMenu, Literal(9), u"DIGITAL_VALUE", {1, 1}, {1, 1}), &ref),
            E_POINTER);
  EXPECT_FALSE(ref);
  // No kernel: no path at all.
  EXPECT_EQ(paths::ResolveReferencePath(nullptr, k_.env().model(),
                                        OneMember(paths::kMenu, Literal(0), u"DIGITAL_VALUE", {1, 1}, {1, 1}), &ref),
            E_POINTER);
}

TEST_F(ReferencePathTest, AFailingReportFailsTheResolution) {
  // Element 7 does not exist, so resolution must add a report. The injected E_OUTOFMEMORY from
  // AddError becomes the resolution's own status.
  k_.Rec().Inject({1, "IErrorReport.AddError", E_OUTOFMEMORY});
  com::Ptr<IItemRef> ref;
  const ReferencePath path = OneMember(paths::kUniversalCommand, Literal(7), u"DIGITAL_VALUE", {1, 1}, {1, 1});
  EXPECT_EQ(paths::ResolveReferencePath(k_.env().kernel(), k_.env().model(), path, &ref), E_OUTOFMEMORY);
}

}  // namespace
