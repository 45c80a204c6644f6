// The value arrays: the kernel calls of each shape of array, the dynamic
// variables following the four codes' current values, what an element that
// selects nothing leaves, and the kernel answering no object where one is
// needed.
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "path_fixture.h"

namespace {

using calls::ArrayElement;
using calls::Concat;
using calls::Lines;
using fixture::U;
using standin::Json;

// Help text in one string whose language sections follow "|fr|", "|de|" and "|kt|" markers. The
// tests expect it passed whole to IArrayAttrs.Help and returned unchanged as the "Help" of
// transmitter_variables.
const std::string kDeviceVariableHelp =
    "Field Device Variable- Digital measurement that changes with respect to time without user intervention."
    "|fr|Variable d'instrument- Mesure num?rique qui varie dans le temps sans intervention de l'utilisateur."
    "|de|Feldger?te Variable- digitaler Me?wert der ohne Zutun des Bedieners zeitweise seinen Wert ?ndern kann."
    "|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha "
    "eikyousaremasenn.";
// The same kind of help text, expected whole as the Help of dynamic_variables.
const std::string kDynamicVariableHelp =
    "Dynamic Variable- Digital measurement that changes with respect to time without user intervention."
    "|fr|Variable dynamique- Mesure num?rique qui varie dans le temps sans intervention de l'utilisateur."
    "|de|Dynamische Variable- digitaler Me?wert der ohne Zutun des Bedieners zeitweise seinen Wert ?ndern kann."
    "|kt|dainamiltuku bariaburu - dezitarutiha zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn.";

// Element descriptions by index. DeviceVariableElements and its JSON twin read the first n
// entries, so n must not exceed these sixteen.
const std::vector<std::string> kDeviceVariableNames = {
    "Uncorrected flow rate",
    "Corrected flow rate",
    "Average flow velocity",
    "Average sound velocity",
    "Molar mass",
    "Mass rate",
    "Uncorrected density",
    "Corrected density",
    "Temperature",
    "Pressure",
    "Uncorrected flow rate positive counter",
    "Uncorrected flow rate negative counter",
    "Corrected flow rate positive counter",
    "Corrected flow rate negative counter",
    "Mass positive counter",
    "Mass negative counter",
};

// One of the four code variables that pick the elements of dynamic_variables. The description is
// what the element gets whether or not its code selects anything. The position is the text that
// goes after the path in the expected report.
struct Dynamic {
  std::string code;
  std::string description;
  std::string position;
};
// Kept in element order: entry i belongs to element i of dynamic_variables, and Codes assigns
// values starting from entry `first`.
const Dynamic kDynamic[] = {
    {"primary_variable_code", "PV|fr|VP|de|PV|kt|.b.PV.e.", "410, 32"},
    {"secondary_variable_code", "SV|fr|SV|de|SV|kt|.b.SV.e.", "411, 32"},
    {"tertiary_variable_code", "TV|fr|TV|de|TV|kt|.b.TV.e.", "412, 32"},
    {"fourth_variable_code", "4V|fr|Var 4|kt|4.b.V.e.", "413, 36"},
};

// The expected report for an element that selects nothing. Callers pass the position with a
// leading space, so Nothing(" 411, 32") gives the path, then ": 411, 32: reference evaluates to
// Nothing".
std::string Nothing(const std::string& position) {
  return R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl:)" + position + ": reference evaluates to Nothing";
}

// The device-variable elements 0 to n-1 as the kernel receives them.
Lines DeviceVariableElements(int n) {
  // Built line by line so it can be compared directly with the kernel trace of a build.
  Lines out;
  // Element i references device_variable_i with kind 9, which the JSON twin below shows as
  // "Collection". Its description is the i-th name.
  for (int i = 0; i < n; ++i)
    calls::Append(out, ArrayElement(i, calls::ElementRef("device_variable_" + std::to_string(i), 9),
                                    kDeviceVariableNames[static_cast<size_t>(i)]));
  return out;
}

// What Describe reports for the same n elements: an Index, a Collection reference, the name as
// Description, and an empty Help.
Json DeviceVariableElementsJson(int n) {
  Json a = Json::array();
  for (int i = 0; i < n; ++i)
    a.push_back({{"Index", i},
                 {"Reference", {{"Name", "device_variable_" + std::to_string(i)}, {"Kind", "Collection"}}},
                 {"Description", kDeviceVariableNames[static_cast<size_t>(i)]},
                 {"Help", ""}});
  return a;
}

// Each test gets a fresh kernel with every builder registered, so no built state carries from one
// test to the next.
class ValueArrays : public ::testing::Test {
 protected:
  // Tracing stays off during RegisterAll so that its calls never show up in a test's trace.
  // Tracing is turned back on for the builds.
  void SetUp() override {
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }

  // transmitter_variables as its builder makes it, the collections and the
  // four codes held as they are: building dynamic_variables then nests no
  // other build.
  void HoldTheDevice() {
    ASSERT_EQ(k_.Build(u"transmitter_variables", kernel::kArray), S_OK);
    k_.env().SetHeld(u"transmitter_variables", kernel::kArray, true);
    // Sixteen collections, one for each possible element of transmitter_variables.
    for (int n = 0; n < 16; ++n) k_.env().SetHeld(U("device_variable_" + std::to_string(n)), kernel::kCollection, true);
    for (const Dynamic& d : kDynamic) k_.env().SetHeld(U(d.code), kernel::kVariable, true);
  }
  // The current values of the codes, from the first on; none: empty.
  void Codes(std::initializer_list<std::optional<SHORT>> values, size_t first = 0) {
    // Each value goes to the next code, starting at `first`. For example, Codes({1, 2, 4}, 1) sets
    // the secondary, tertiary and fourth codes and leaves the primary as it was. An empty optional
    // sets an empty Variant, which the trace shows as VT_EMPTY. More than 4 - first values would
    // read past kDynamic.
    for (const auto& v : values)
      fixture::SetValue(k_, U(kDynamic[first++].code), v ? com::Variant::I2(*v) : com::Variant());
  }

  // Builds an array; the texts it reported.
  std::vector<std::string> Build(const std::u16string& array, HRESULT expected = S_OK) {
    // Errors accumulate in the environment across builds, so the count taken before the build
    // limits the result to the texts this build added.
    const size_t before = k_.env().Errors().size();
    EXPECT_EQ(k_.Build(array, kernel::kArray), expected);
    const auto errors = k_.env().Errors();
    return {errors.begin() + static_cast<long>(before), errors.end()};
  }
  // The reference of one dynamic_variables element: "device_variable_3", or "" for none.
  std::string Reference(int element) {
    // An element that selected nothing is described without a "Reference" key, so it reads as "".
    const Json e = k_.Describe(u"dynamic_variables", kernel::kArray)["Elements"][static_cast<size_t>(element)];
    return e.contains("Reference") ? e["Reference"]["Name"].get<std::string>() : "";
  }

  support::Kernel k_;
};

// Each of the five range arrays has exactly one element 0, which references response_preambles
// with kind 0 (shown as Variable). There is no help call and no "Help" key. Clearing the trace
// each time keeps only that array's build in it.
TEST_F(ValueArrays, ARangeValueArrayIsOneElementForResponsePreamblesAndNoHelp) {
  const Lines expected =
      Concat({calls::NewElementList(), ArrayElement(0, calls::ElementRef("response_preambles", 0), "")});
  const Json state = {{"Elements",
                       {{{"Index", 0},
                         {"Reference", {{"Name", "response_preambles"}, {"Kind", "Variable"}}},
                         {"Description", ""},
                         {"Help", ""}}}}};
  for (const char* name :
       {"dp_range_values", "sp_range_values", "pt_range_values", "flow_range_values", "total_range_values"}) {
    SCOPED_TRACE(name);
    k_.ClearTrace();
    EXPECT_EQ(Build(U(name)), std::vector<std::string>{});
    EXPECT_EQ(k_.Trace(), expected);
    EXPECT_EQ(k_.Describe(U(name), kernel::kArray), state);
  }
}

// The Help call comes before the element list is created, and all sixteen elements follow in index
// order.
TEST_F(ValueArrays, TransmitterVariablesHasItsHelpAndTheSixteenDeviceVariables) {
  k_.ClearTrace();
  Build(u"transmitter_variables");
  EXPECT_EQ(k_.Trace(), Concat({{"IArrayAttrs.Help(" + calls::Quoted(kDeviceVariableHelp) + ")"},
                                calls::NewElementList(),
                                DeviceVariableElements(16)}));
  EXPECT_EQ(k_.Describe(u"transmitter_variables", kernel::kArray),
            Json({{"Help", kDeviceVariableHelp}, {"Elements", DeviceVariableElementsJson(16)}}));
}

// The three arrays give identical traces: the first ten elements, with no Help call and no "Help"
// key.
TEST_F(ValueArrays, TheThreeShortArraysAreTheFirstTenDeviceVariablesWithoutHelp) {
  for (const char* name : {"trimDeviceVariables", "dynamicVariables_PV_SV", "dynamicVariables_TV_QV"}) {
    SCOPED_TRACE(name);
    k_.ClearTrace();
    Build(U(name));
    EXPECT_EQ(k_.Trace(), Concat({calls::NewElementList(), DeviceVariableElements(10)}));
    EXPECT_EQ(k_.Describe(U(name), kernel::kArray), Json({{"Elements", DeviceVariableElementsJson(10)}}));
  }
}

// Codes 3, 16, 0 and empty. 16 is past the last element, 15, and an empty value selects nothing,
// so only elements 1 and 3 report. Each report carries its own code's position. The build still
// answers S_OK.
TEST_F(ValueArrays, DynamicVariablesResolvesEachElementThroughItsCodeAndReportsOnlyTheMissing) {
  HoldTheDevice();
  Codes({3, 16, 0, std::nullopt});
  k_.ClearTrace();
  EXPECT_EQ(Build(u"dynamic_variables"), (std::vector<std::string>{Nothing(" 411, 32"), Nothing(" 413, 36")}));
  // The lookups each element makes before its reference is known. The value is the code's Variant
  // as the trace prints it.
  auto select = [](int i, const std::string& value) {
    return calls::SelectElement("transmitter_variables", kDynamic[i].code, value);
  };
  // Every element is created and added, with its description, even when its selection failed. The
  // element then gets a report in place of a found reference.
  const Lines expected = Concat({
      {"IArrayAttrs.Help(" + calls::Quoted(kDynamicVariableHelp) + ")"},
      calls::NewElementList(),
      ArrayElement(0, Concat({select(0, "VT_I2 3"), calls::FoundRef("device_variable_3", 9)}), kDynamic[0].description),
      ArrayElement(1, Concat({select(1, "VT_I2 16"), calls::Report(Nothing(" 411, 32"))}), kDynamic[1].description),
      ArrayElement(2, Concat({select(2, "VT_I2 0"), calls::FoundRef("device_variable_0", 9)}), kDynamic[2].description),
      ArrayElement(3, Concat({select(3, "VT_EMPTY"), calls::Report(Nothing(" 413, 36"))}), kDynamic[3].description),
  });
  EXPECT_EQ(k_.Trace(), expected);
  // Elements 1 and 3 keep their Index, Description and Help but have no Reference.
  Json elements = Json::array();
  for (int i = 0; i < 4; ++i) {
    Json e = {{"Index", i}};
    if (i == 0) e["Reference"] = {{"Name", "device_variable_3"}, {"Kind", "Collection"}};
    if (i == 2) e["Reference"] = {{"Name", "device_variable_0"}, {"Kind", "Collection"}};
    e["Description"] = kDynamic[i].description;
    e["Help"] = "";
    elements.push_back(e);
  }
  EXPECT_EQ(k_.Describe(u"dynamic_variables", kernel::kArray),
            Json({{"Help", kDynamicVariableHelp}, {"Elements", elements}}));
}

// Only element 0 changes across the cases. An I4 3 selects the same element as an I2 3, while the
// text "3", a negative value, 16 and an empty value select nothing.
TEST_F(ValueArrays, TheCodesValueSelectsTheElementAsTheKernelHoldsIt) {
  HoldTheDevice();
  // Builds a VT_BSTR Variant holding a SysAllocString copy of s.
  auto text = [](const char16_t* s) {
    com::Variant v;
    v.get()->vt = VT_BSTR;
    v.get()->bstrVal = SysAllocString(s);
    return v;
  };
  struct Case {
    const char* what;
    com::Variant value;
    std::string reference;  // "": none, one report
  };
  const Case cases[] = {
      {"3", com::Variant::I2(3), "device_variable_3"},
      {"0", com::Variant::I2(0), "device_variable_0"},
      {"15", com::Variant::I2(15), "device_variable_15"},
      {"16", com::Variant::I2(16), ""},
      {"empty", com::Variant(), ""},
      {"-1", com::Variant::I2(-1), ""},
      {"a 32-bit 3", com::Variant::I4(3), "device_variable_3"},
      {"the text \"3\"", text(u"3"), ""},
  };
  // The other three codes are reset to 1, 2 and 4 in every case, so element 1 always resolves and
  // only the primary code can report.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixture::SetValue(k_, u"primary_variable_code", c.value);
    Codes({1, 2, 4}, 1);
    const auto reports = Build(u"dynamic_variables");
    const std::vector<std::string> none, one = {Nothing(" 410, 32")};
    EXPECT_EQ(reports, c.reference.empty() ? one : none);
    EXPECT_EQ(Reference(0), c.reference);
    EXPECT_EQ(Reference(1), "device_variable_1");
    const Json array = k_.Describe(u"dynamic_variables", kernel::kArray);
    // The array always keeps four elements, whether or not element 0 was found.
    EXPECT_EQ(array["Elements"].size(), 4u);
    EXPECT_EQ(array["Elements"][0]["Description"], kDynamic[0].description);
  }
  // Nothing selected at all: four elements, four texts in element order.
  Codes({std::nullopt, 16, -1, 99});
  EXPECT_EQ(Build(u"dynamic_variables"), (std::vector<std::string>{Nothing(" 410, 32"), Nothing(" 411, 32"),
                                                                   Nothing(" 412, 32"), Nothing(" 413, 36")}));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Reference(i), "") << i;
}

// Describe shows what the last build made. Changing a code alone does not rebuild the array.
TEST_F(ValueArrays, AChangedCodeShowsAtTheNextBuildOfTheArray) {
  HoldTheDevice();
  Codes({3, 1, 2, 4});
  Build(u"dynamic_variables");
  EXPECT_EQ(Reference(0), "device_variable_3");
  Codes({5});
  EXPECT_EQ(Reference(0), "device_variable_3");  // what the last build made
  Build(u"dynamic_variables");
  EXPECT_EQ(Reference(0), "device_variable_5");
  EXPECT_EQ(k_.Describe(u"dynamic_variables", kernel::kArray)["Elements"].size(), 4u);
}

// FillArray gives transmitter_variables just two elements, so codes 0 and 1 are the only ones that
// select anything.
TEST_F(ValueArrays, AFoundItemIsTakenAsItIsWhateverItsKind) {
  // An element of transmitter_variables that names a variable, not a
  // collection: its reference is put unchanged and nothing is reported.
  fixture::FillArray(k_, u"transmitter_variables", {{0, u"Value_var0", kernel::kVariable}, {1, u"device_variable_1"}});
  for (const Dynamic& d : kDynamic) k_.env().SetHeld(U(d.code), kernel::kVariable, true);
  Codes({0, 1, 0, 1});
  EXPECT_EQ(Build(u"dynamic_variables"), std::vector<std::string>{});
  const Json elements = k_.Describe(u"dynamic_variables", kernel::kArray)["Elements"];
  EXPECT_EQ(elements[0]["Reference"], Json({{"Name", "Value_var0"}, {"Kind", "Variable"}}));
  EXPECT_EQ(elements[1]["Reference"], Json({{"Name", "device_variable_1"}, {"Kind", "Collection"}}));
}

// For each of the four elements, the array and the code are both looked up again, in that order.
// Only() filters the trace down to those two members.
TEST_F(ValueArrays, TheDynamicVariablesAskForTheArrayAndTheCodeAfreshForEachElement) {
  HoldTheDevice();
  Codes({0, 1, 2, 3});
  k_.ClearTrace();
  Build(u"dynamic_variables");
  Lines lookups;
  for (const Dynamic& d : kDynamic)
    calls::Append(lookups, {"IKernel.GetArrayAttrs(" + calls::RefArg("transmitter_variables", 8) + ")",
                            "IKernel.GetVarAttrs(" + calls::RefArg(d.code, 0) + ")"});
  EXPECT_EQ(support::Only(k_.Trace(), {"IKernel.GetArrayAttrs", "IKernel.GetVarAttrs"}), lookups);
}

// An injected fault on one member makes the build fail with the case's code. E_POINTER means no
// object was returned, and E_NOINTERFACE means a foreign object was returned. In both cases no
// text is reported and no element is kept.
TEST_F(ValueArrays, NoObjectWhereTheDynamicVariablesNeedOneFailsWithoutAReport) {
  struct Case {
    const char* member;
    standin::FaultMode mode;
    HRESULT expected;
  };
  const Case cases[] = {
      {"IKernel.GetArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IKernel.GetArrayAttrs", standin::FaultMode::kForeign, E_NOINTERFACE},
      {"IArrayAttrs.Item", standin::FaultMode::kNoObject, E_POINTER},
      {"IKernel.GetVarAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IItem.ArrayAttrs", standin::FaultMode::kNoObject, E_POINTER},
      {"IItem.ItemRef", standin::FaultMode::kNoObject, E_POINTER},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " " + std::to_string(static_cast<int>(c.mode)));
    // A fresh kernel for each case, so an injected fault or a half-built array cannot affect the
    // next case.
    support::Kernel k;
    k.Rec().SetTracing(false);
    k.RegisterAll();
    fixture::DeviceVariables(k);
    fixture::SetValue(k, u"primary_variable_code", com::Variant::I2(2));
    k.env().SetHeld(u"primary_variable_code", kernel::kVariable, true);
    // Injects the case's fault mode on that member only.
    k.Rec().Inject({1, c.member, S_OK, c.mode});
    EXPECT_EQ(k.Build(u"dynamic_variables", kernel::kArray), c.expected);
    EXPECT_EQ(k.env().Errors(), std::vector<std::string>{});
    // The element in hand is not appended.
    EXPECT_EQ(k.Describe(u"dynamic_variables", kernel::kArray)["Elements"], Json::array());
  }
}

}  // namespace
