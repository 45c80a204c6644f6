// The trim selection device_variable_trim_code: label, help, class 12 and the
// index step over trimDeviceVariables, its values read from the array at
// each build; no handling.
#include <numeric>
#include <string>
#include <vector>

#include "calls.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::Lines;
using standin::Json;

const std::string kLabel = "Variable to trim";
const std::string kHelp =
    "Device Variable Trim Code- An index that identifies a Field Device Variable that supports the trim procedure.";

std::vector<int> Upto(int n) {
  std::vector<int> v(static_cast<size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

class TrimCode : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }
  // trimDeviceVariables as its builder makes it, held by the kernel.
  void HoldArray() {
    ASSERT_EQ(k_.Build(u"trimDeviceVariables", kernel::kArray), S_OK);
    k_.env().SetHeld(u"trimDeviceVariables", kernel::kArray, true);
  }
  Lines Trace(HRESULT expected = S_OK) {
    k_.ClearTrace();
    EXPECT_EQ(k_.BuildVar(u"device_variable_trim_code"), expected);
    return k_.Trace();
  }
  Json State() { return k_.Describe(u"device_variable_trim_code"); }
  support::Kernel k_;
};

TEST_F(TrimCode, LabelHelpClassThenTheIndexOfTheTrimArray) {
  HoldArray();
  EXPECT_EQ(Trace(), Concat({calls::Label(kLabel), calls::Help(kHelp), calls::ClassStep({12}),
                             calls::IndexStep("trimDeviceVariables", Upto(10), {}, true)}));
  const Json state = State();
  EXPECT_EQ(state["ClassFlags"], Json::array({12}));
  EXPECT_FALSE(state.contains("Handling"));
  EXPECT_EQ(state["Type"], Json({{"TypeCode", 6},
                                 {"Size", 1},
                                 {"IndexedArray", {{"Name", "trimDeviceVariables"}, {"Kind", "Array"}}},
                                 {"IndexValues", Upto(10)}}));
}

// The kernel builds the array while the index step asks for it.
TEST_F(TrimCode, TheArrayMayBeBuiltInTheMiddleOfTheIndexStep) {
  ASSERT_EQ(k_.Build(u"trimDeviceVariables", kernel::kArray), S_OK);
  const Lines arrayCalls = k_.Trace();
  k_.env().SetHeld(u"trimDeviceVariables", kernel::kArray, false);
  EXPECT_EQ(Trace(), Concat({calls::Label(kLabel), calls::Help(kHelp), calls::ClassStep({12}),
                             calls::IndexStep("trimDeviceVariables", Upto(10), arrayCalls, true)}));
}

// Each build puts a new list in first: ten values, not twenty.
TEST_F(TrimCode, BuiltTwiceIsAsBuiltOnce) {
  HoldArray();
  Trace();
  const Json once = State();
  com::Ptr<IVarType> type;
  ASSERT_EQ(k_.Var(u"device_variable_trim_code")->get_Type(type.put()), S_OK);
  com::Ptr<IValueList> first;
  ASSERT_EQ(type->get_IndexValues(first.put()), S_OK);
  Trace();
  EXPECT_EQ(State(), once);
  com::Ptr<IValueList> second;
  ASSERT_EQ(type->get_IndexValues(second.put()), S_OK);
  EXPECT_NE(first.get(), second.get());
}

TEST_F(TrimCode, PresetHandlingStays) {
  HoldArray();
  com::Ptr<IVarAttrs> code = k_.Var(u"device_variable_trim_code");
  LONG write = kernel::kWrite;
  ASSERT_EQ(code->put_Handling(&write, VARIANT_TRUE), S_OK);
  EXPECT_EQ(support::Only(Trace(), {"IVarAttrs.Handling"}), Lines{});
  EXPECT_EQ(State()["Handling"], Json({{"Write", true}, {"Read", false}}));
}

// The values are the elements' indices as the kernel lists them, none for an
// array without elements.
TEST_F(TrimCode, TheValuesFollowTheArray) {
  struct Case {
    const char* what;
    std::vector<fixture::Element> elements;
    Json values;
  };
  const Case cases[] = {
      {"no element", {}, Json::array()},
      {"9, 3", {{9, u"device_variable_9"}, {3, u"device_variable_3"}}, {9, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::FillArray(k_, u"trimDeviceVariables", c.elements);
    Trace();
    EXPECT_EQ(State()["Type"]["IndexValues"], c.values);
  }
}

// Where the build needs an object and the kernel answers none, the build
// fails; nothing stays alive.
TEST_F(TrimCode, NoObjectWhereOneIsNeededFails) {
  for (const char* member : {"IKernel.GetArrayAttrs", "IArrayAttrs.Item", "IItem.ArrayAttrs", "IVarType.get_IndexedArray",
                             "IArrayAttrs.get_Elements", "IVarType.get_IndexValues"}) {
    SCOPED_TRACE(member);
    HoldArray();
    k_.ClearTrace();
    k_.Rec().Inject({1, member, S_OK, standin::FaultMode::kNoObject});
    EXPECT_TRUE(FAILED(k_.BuildVar(u"device_variable_trim_code")));
    EXPECT_EQ(k_.env().Errors(), std::vector<std::string>{});
  }
}

}  // namespace
