// The index variables: the kernel calls of each order of blocks, the allowed
// values taken from the indexed array as the kernel holds it (in its list's
// order, duplicates kept), a rebuild, what the build leaves alone, and the
// kernel answering no object where the build needs one.
#include <numeric>
#include <string>
#include <vector>

#include "calls.h"
#include "device_texts.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::Lines;
using fixture::U;
using standin::Json;

// Gives 0 to n-1 in order, for example Upto(4) = {0, 1, 2, 3}. The tests use it for the 16 and 10
// expected indices.
std::vector<int> Upto(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

class IndexVariables : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration runs with tracing off, so each test's trace holds only the calls it makes
    // itself.
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }
  // The arrays as their builders make them, held by the kernel.
  void HoldArrays() {
    for (const char16_t* array : {u"transmitter_variables", u"dynamicVariables_PV_SV", u"dynamicVariables_TV_QV"}) {
      ASSERT_EQ(k_.Build(array, kernel::kArray), S_OK);
      // Marking the array as held lets later index steps find it in the kernel without asking the
      // component for it again. Compare TheKernelMayBuildTheArrayInTheMiddleOfTheIndexStep.
      k_.env().SetHeld(array, kernel::kArray, true);
    }
  }
  // The trace is cleared first, so the lines returned come only from this one build. A mismatched
  // result is reported with the variable's name.
  Lines Trace(const std::string& name, HRESULT expected = S_OK) {
    k_.ClearTrace();
    EXPECT_EQ(k_.BuildVar(U(name)), expected) << name;
    return k_.Trace();
  }
  Json Type(const std::string& name) { return k_.Describe(U(name))["Type"]; }
  support::Kernel k_;
};

// The order is help, index step, class. No label is set.
TEST_F(IndexVariables, ATransmitterVariableCodeIsHelpIndexClass) {
  HoldArrays();
  EXPECT_EQ(Trace("transmitter_variable_code_2"),
            Concat({calls::Help(texts::kIndexHelps[1]), calls::IndexStep("transmitter_variables", Upto(16)),
                    calls::ClassStep({12})}));
}

// The order for a dynamic code is help, label, class, index step, action. The fourth code uses the
// eighth help and the fourth label.
TEST_F(IndexVariables, ADynamicVariableCodeIsHelpLabelClassIndexAction) {
  HoldArrays();
  EXPECT_EQ(Trace("fourth_variable_code"),
            Concat({calls::Help(texts::kIndexHelps[7]), calls::Label(texts::kCodeLabels[3]), calls::ClassStep({7}),
                    calls::IndexStep("dynamicVariables_TV_QV", Upto(10)), calls::ActionStep("warning_message")}));
}

// A selector's build makes no help or label calls, so the texts put in beforehand survive
// unchanged.
TEST_F(IndexVariables, ASelectorIsClassThenIndexAndKeepsTheLabelAndHelpItHad) {
  HoldArrays();
  com::Ptr<IVarAttrs> selector = k_.Var(u"device_variable_code_6");
  com::Bstr label(u"set before"), help(u"help before");
  ASSERT_EQ(selector->put_Label(label.get()), S_OK);
  ASSERT_EQ(selector->put_Help(help.get()), S_OK);
  EXPECT_EQ(Trace("device_variable_code_6"),
            Concat({calls::ClassStep({12}), calls::IndexStep("transmitter_variables", Upto(16))}));
  const Json state = k_.Describe(u"device_variable_code_6");
  EXPECT_EQ(state["Label"], "set before");
  EXPECT_EQ(state["Help"], "help before");
}

// Each of the eight selectors must get its own IValueList. Each list is compared with every list
// seen before it.
TEST_F(IndexVariables, EachSelectorBuildsAListOfItsOwnOfTheSixteenIndices) {
  HoldArrays();
  std::vector<com::Ptr<IValueList>> lists;
  for (int n = 1; n <= 8; ++n) {
    const std::string name = "device_variable_code_" + std::to_string(n);
    SCOPED_TRACE(name);
    Trace(name);
    EXPECT_EQ(Type(name), Json({{"TypeCode", 6},
                                {"Size", 1},
                                {"IndexedArray", {{"Name", "transmitter_variables"}, {"Kind", "Array"}}},
                                {"IndexValues", Upto(16)}}));
    com::Ptr<IVarType> type;
    ASSERT_EQ(k_.Var(U(name))->get_Type(type.put()), S_OK);
    com::Ptr<IValueList> list;
    ASSERT_EQ(type->get_IndexValues(list.put()), S_OK);
    for (const auto& other : lists) EXPECT_NE(other.get(), list.get());
    lists.push_back(list);
  }
}

// The array is built once to capture its calls, then marked as not held. This makes the selector's
// index step trigger the same calls again, nested inside it.
TEST_F(IndexVariables, TheKernelMayBuildTheArrayInTheMiddleOfTheIndexStep) {
  // Not held yet: the kernel asks the component for the array first.
  k_.ClearTrace();
  ASSERT_EQ(k_.Build(u"dynamicVariables_PV_SV", kernel::kArray), S_OK);
  const Lines arrayCalls = k_.Trace();
  k_.env().SetHeld(u"dynamicVariables_PV_SV", kernel::kArray, false);
  EXPECT_EQ(
      Trace("secondary_variable_code"),
      Concat({calls::Help(texts::kIndexHelps[5]), calls::Label(texts::kCodeLabels[1]), calls::ClassStep({7}),
              calls::IndexStep("dynamicVariables_PV_SV", Upto(10), arrayCalls), calls::ActionStep("warning_message")}));
}

// The values follow the element list's order, unsorted and with duplicates kept. An empty array
// gives an empty list.
TEST_F(IndexVariables, TheValuesAreTheElementsIndicesInTheListsOrder) {
  struct Case {
    const char* what;
    std::vector<fixture::Element> elements;
    Json values;
  };
  const Case cases[] = {
      {"no element", {}, Json::array()},
      {"2, 0, 1", {{2, u"device_variable_2"}, {0, u"device_variable_0"}, {1, u"device_variable_1"}}, {2, 0, 1}},
      {"an index twice", {{1, u"device_variable_1"}, {1, u"device_variable_3"}, {0, u"device_variable_0"}}, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::FillArray(k_, u"transmitter_variables", c.elements);
    Trace("transmitter_variable_code_3");
    const Json type = Type("transmitter_variable_code_3");
    EXPECT_EQ(type["IndexedArray"], Json({{"Name", "transmitter_variables"}, {"Kind", "Array"}}));
    EXPECT_EQ(type["IndexValues"], c.values);
  }
}

// The array is held but was never built, so it has no element list. The build then fails with
// E_POINTER and reports no error.
TEST_F(IndexVariables, AnArrayWithoutAnElementListFailsTheBuild) {
  k_.env().SetHeld(u"transmitter_variables", kernel::kArray, true);  // held, never built
  Trace("transmitter_variable_code", E_POINTER);
  EXPECT_EQ(k_.env().Errors(), std::vector<std::string>{});
}

// Handling is set to read beforehand. support::Only keeps just the Handling, Label and Actions
// lines and must find none, and Handling stays read-only.
TEST_F(IndexVariables, TheBuildTouchesNeitherTheHandlingNorWhatItDoesNotSet) {
  HoldArrays();
  com::Ptr<IVarAttrs> code = k_.Var(u"transmitter_variable_code_1");
  LONG read = kernel::kRead;
  ASSERT_EQ(code->put_Handling(&read, VARIANT_TRUE), S_OK);
  const Lines trace = Trace("transmitter_variable_code_1");
  EXPECT_EQ(support::Only(trace, {"IVarAttrs.Handling", "IVarAttrs.Label", "IVarAttrs.Actions"}), Lines{});
  EXPECT_EQ(k_.Describe(u"transmitter_variable_code_1")["Handling"], Json({{"Write", false}, {"Read", true}}));
}

// Each case puts one fault into the named member. kNoObject must end in E_POINTER and kForeign in
// E_NOINTERFACE, with no error report.
TEST_F(IndexVariables, NoObjectWhereTheIndexStepNeedsOneFailsWithoutAReport) {
  struct Case {
    const char* member;
    standin::FaultMode mode;
    HRESULT expected;
  };
  const Case cases[] = {
      {"IKernel.GetArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IKernel.GetArrayAttrs", standin::FaultMode::kForeign, E_NOINTERFACE},
      {"IArrayAttrs.Item", standin::FaultMode::kNoObject, E_POINTER},
      {"IItem.ArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IVarType.get_IndexedArray", standin::FaultMode::kNoObject, E_POINTER},
      {"IArrayAttrs.get_Elements", standin::FaultMode::kNoObject, E_POINTER},
      {"IArrayElementList.Item", standin::FaultMode::kNoObject, E_POINTER},
      {"IArrayElementList.Item", standin::FaultMode::kForeign, E_NOINTERFACE},
      {"IVarType.get_IndexValues", standin::FaultMode::kNoObject, E_POINTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::to_string(static_cast<int>(c.mode)));
    // A fresh kernel for each case keeps an injected fault or a half-made variable from reaching
    // the next case.
    support::Kernel k;
    k.Rec().SetTracing(false);
    k.RegisterAll();
    ASSERT_EQ(k.Build(u"dynamicVariables_PV_SV", kernel::kArray), S_OK);
    k.env().SetHeld(u"dynamicVariables_PV_SV", kernel::kArray, true);
    k.Rec().Inject({1, c.member, S_OK, c.mode});
    EXPECT_EQ(k.BuildVar(u"primary_variable_code"), c.expected);
    EXPECT_EQ(k.env().Errors(), std::vector<std::string>{});
    // The label and class set before stay; no action list is made.
    const Json state = k.Describe(u"primary_variable_code");
    EXPECT_EQ(state["Label"], texts::kCodeLabels[0]);
    EXPECT_FALSE(state.contains("Actions"));
  }
}

}  // namespace
