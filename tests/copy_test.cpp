// Copied descriptions: asked of the kernel anew for every value or bit, and a
// failure wherever the chain of objects breaks. (What a failed copy leaves of
// a variable's build is a row of the engine's mid-build failures.)
#include "variables/record.h"
#include "calls.h"
#include "support.h"

namespace {

using standin::FaultMode;
using standin::Json;

struct Copy {
  HRESULT hr;
  std::u16string text;
};

Copy CopyOf(support::Kernel& k, std::u16string_view table, LONG number) {
  BSTR text = reinterpret_cast<BSTR>(0x1);
  Copy c;
  c.hr = palomet::vars::CopyEnumDescription(k.env().kernel(), table, number, &text);
  if (SUCCEEDED(c.hr)) {
    c.text = std::u16string(com::View(text));
    SysFreeString(text);
  } else {
    EXPECT_EQ(text, nullptr);
  }
  return c;
}

TEST(CopyEnumDescription, WalksTheChainOfObjectsEveryTime) {
  support::Kernel k;
  k.RegisterVariables();
  k.ClearTrace();
  const Copy first = CopyOf(k, u"flag_assignment", 2);
  ASSERT_EQ(first.hr, S_OK);
  EXPECT_EQ(first.text,
            u"Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung ben?t.|kt|"
            u"komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto");
  const auto trace = k.Trace();
  // The kernel built the table, nested in the request.
  EXPECT_EQ(trace[3], ">> IDDDataModel.ComputeVarAttrs(\"flag_assignment\")");
  k.ClearTrace();
  ASSERT_EQ(CopyOf(k, u"flag_assignment", 4).hr, S_OK);
  EXPECT_EQ(k.Trace(), calls::Copy("flag_assignment", 4));
}

TEST(CopyEnumDescription, ABrokenChainIsAFailure) {
  struct Case {
    const char* what;
    std::u16string_view table;
    LONG number;
    const char* member;  // answered with a fault, or null
    FaultMode mode;
    HRESULT expected;
  } const cases[] = {
      {"table not registered", u"no_such_table", 1, nullptr, FaultMode::kStatus, E_POINTER},
      {"number the table lacks", u"flag_assignment", 3, nullptr, FaultMode::kStatus, E_POINTER},
      {"no variable", u"flag_assignment", 1, "IKernel.GetVarAttrs", FaultMode::kNoObject, E_POINTER},
      {"no variable interface", u"flag_assignment", 1, "IKernel.GetVarAttrs", FaultMode::kForeign, E_NOINTERFACE},
      {"no item", u"flag_assignment", 1, "IVarAttrs.Item", FaultMode::kNoObject, E_POINTER},
      {"no item interface", u"flag_assignment", 1, "IVarAttrs.Item", FaultMode::kForeign, E_NOINTERFACE},
      {"no attributes behind the item", u"flag_assignment", 1, "IItem.VarAttrs", FaultMode::kNoObject, E_POINTER},
      {"item of another kind", u"flag_assignment", 1, "IItem.VarAttrs", FaultMode::kForeign, E_NOINTERFACE},
      {"no type", u"flag_assignment", 1, "IVarAttrs.Type", FaultMode::kNoObject, E_POINTER},
      {"no value", u"flag_assignment", 1, "IVarType.EnumValue", FaultMode::kNoObject, E_POINTER},
      {"no value interface", u"flag_assignment", 1, "IVarType.EnumValue", FaultMode::kForeign, E_NOINTERFACE},
  };
  const long texts = com::LiveTexts();
  for (const auto& c : cases) {
    {
      support::Kernel k;
      k.RegisterVariables();
      // The table is built before, so that the fault hits the copy's own call.
      ASSERT_EQ(CopyOf(k, u"flag_assignment", 1).hr, S_OK);
      if (c.member) k.Rec().Inject({1, c.member, S_OK, c.mode});
      EXPECT_EQ(CopyOf(k, c.table, c.number).hr, c.expected) << c.what;
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << c.what;
    EXPECT_EQ(com::LiveTexts(), texts) << c.what;
  }
  support::Kernel k;
  BSTR text = nullptr;
  EXPECT_EQ(palomet::vars::CopyEnumDescription(nullptr, u"flag_assignment", 1, &text), E_POINTER);
}

TEST(CopyEnumDescription, AFailedNestedBuildIsTheCopysFailure) {
  support::Kernel k;
  k.RegisterVariables();
  k.Rec().Inject({1, "IVarType.LargestEnumValue", MAKE_HR(0x80043333u)});
  EXPECT_EQ(CopyOf(k, u"flag_assignment", 1).hr, MAKE_HR(0x80043333u));
  k.Rec().ClearFaults();
  // The table stayed unbuilt: the next request builds it.
  k.ClearTrace();
  EXPECT_EQ(CopyOf(k, u"flag_assignment", 1).hr, S_OK);
  EXPECT_EQ(support::Only(k.Trace(), {">> IDDDataModel.ComputeVarAttrs"}).size(), 1u);
}

// A variable copies its texts anew on every build: a text the code table
// holds differently by the next build shows in it, and nothing else changes.
// Each value or bit asks the kernel for the table once, in every build.
TEST(CopiedTexts, AreReadAnewOnEveryBuild) {
  struct Case {
    const char16_t* variable;
    const char16_t* table;
    int number;
    const char16_t* text;  // the table's text by the second build
  } const cases[] = {
      {u"device_profile_H7", u"device_profile_codes", 132, u"Gateway|de|Gateway"},           // values
      {u"write_protect", u"write_protect_code", 251, u"Nothing|de|Nichts"},                  // values
      {u"device_flags", u"flag_assignment", 2, u"EEPROM control|de|EEPROM Steuerung"},         // bits, no set
      {u"extended_fld_device_status", u"extended_device_status_codes", 2, u"Variable alert"},  // status bits
      // The device-variable families: a copied units value, the family
      // status bit, the trim points a counter supports.
      {u"Units_var8", u"units_code", 32, u"degC|de|Grad C"},
      {u"Status_var3", u"device_family_status", 8, u"More status|de|Mehr Status"},
      {u"TrimSupport_var14", u"trim_point_codes", 2, u"Upper trim|fr|Ajustage sup?rieur"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.variable));
    support::Kernel k;
    k.RegisterVariables();
    const std::string lookup = "IKernel.GetVarAttrs(" + calls::RefArg(com::ToUtf8(c.table), 0) + ")";
    k.ClearTrace();
    ASSERT_EQ(k.BuildVar(c.variable), S_OK);
    const size_t firstLookups = support::Only(k.Trace(), {lookup}).size();
    const Json before = k.Describe(c.variable);

    ASSERT_TRUE(k.env().SetEnumDescription(c.table, c.number, c.text));
    k.ClearTrace();
    ASSERT_EQ(k.BuildVar(c.variable), S_OK);
    Json expected = before;
    const char* list = before["Type"].contains("EnumValues") ? "EnumValues" : "BitEnumValues";
    const char* key = before["Type"].contains("EnumValues") ? "Value" : "Mask";
    int changed = 0;
    for (Json& v : expected["Type"][list])
      if (v[key] == c.number) {
        v["Description"] = com::ToUtf8(c.text);
        ++changed;
      }
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(k.Describe(c.variable), expected);
    EXPECT_EQ(firstLookups, expected["Type"][list].size());
    EXPECT_EQ(support::Only(k.Trace(), {lookup}).size(), expected["Type"][list].size());
  }
}

}  // namespace
