// The code tables of transfer functions, materials, alarm selection, write
// protection, device profiles, unique device types, the makers' model codes
// and the protocol fields, and the device profile copied from its table.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using Lines = std::vector<std::string>;
using standin::Json;

std::string U8(const std::u16string& s) { return com::ToUtf8(s); }
std::string Quoted(const std::string& text) { return Json(text).dump(); }

std::vector<int> Codes(std::initializer_list<std::pair<int, int>> runs) {
  std::vector<int> out;
  for (auto [from, to] : runs)
    for (int c = from; c <= to; ++c) out.push_back(c);
  return out;
}

// The numbers of a built enumeration, in the order the type holds them.
std::vector<int> Numbers(const Json& var) {
  std::vector<int> out;
  for (const Json& v : var["Type"]["EnumValues"]) out.push_back(v["Value"].get<int>());
  return out;
}

// The row of a number, or null.
Json RowOf(const Json& var, int number) {
  for (const Json& v : var["Type"]["EnumValues"])
    if (v["Value"] == number) return v;
  return nullptr;
}

const char* kNotUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
const char* kSpecial = "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru";

// ---------------------------------------------------------------- shape

struct TableCase {
  std::u16string name;
  int largest;
  bool classFirst;
  bool emptyHelps;         // every row has the help ""
  std::vector<int> codes;  // in the order the builder adds them
};

std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) { return U8(info.param.name); }
void PrintTo(const TableCase& t, std::ostream* os) { *os << U8(t.name); }

const std::vector<int> kShared = {250, 251, 252, 253};

std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const TableCase kTables[] = {
    {u"transfer_function_code", 253, false, false, Then(Codes({{0, 5}, {231, 233}}), kShared)},
    {u"material_code", 253, false, false, Then(Codes({{0, 28}, {30, 37}, {234, 237}, {239, 239}}), kShared)},
    {u"alarm_selection_code", 253, false, false, Then({0, 1, 239}, kShared)},
    {u"write_protect_code", 253, false, false, Then({0, 1}, kShared)},
    {u"device_profile_codes", 144, true, true, {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144}},
    {u"unique_device_type_code", 254, false, true, {0, 253, 254}},
    {u"rosemount_model_code", 130, false, true,
     Then(Then(Codes({{1, 6}, {11, 21}}), {130}), Codes({{23, 39}}))},
    {u"rosemount_analytical_model_code", 81, false, true, {6, 7, 10, 11, 20, 21, 80, 81}},
    {u"kayray_model_code", 15, false, true, {8, 9, 15}},
    {u"micro_motion_model_code", 30, false, true, {7, 20, 21, 30}},
    {u"burst_mode_control_code", 253, false, true, Then({0, 1}, kShared)},
    {u"operating_mode_code", 253, false, true, Then({0}, kShared)},
    {u"analog_output_numbers_code", 4, false, false, {1, 2, 3, 4}},
    {u"write_device_variable_codes", 1, true, true, {0, 1}},
    {u"device_variable_family_codes", 250, true, true, Then(Codes({{4, 14}}), {250})},
    {u"device_variable_classification_codes", 96, true, true, Then({0}, Codes({{64, 96}}))},
};

class CodeTableShape : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

// Type code, size, largest value, the rows in order (and so their count, the
// first and last and the gaps), class 12 alone and nothing else; the largest
// value goes before the first row, and the blocks come in the table's order.
TEST_P(CodeTableShape, BuildsItsRowsAndClassAlone) {
  const TableCase& t = GetParam();
  com::Ptr<IVarAttrs> result;
  ASSERT_EQ(k_.BuildVar(t.name, &result), S_OK);
  EXPECT_EQ(result.get(), k_.Var(t.name).get());

  const Json var = k_.Describe(t.name);
  EXPECT_FALSE(var.contains("Label"));
  EXPECT_FALSE(var.contains("Help"));
  EXPECT_FALSE(var.contains("Handling"));
  EXPECT_FALSE(var.contains("ConstantUnit"));
  EXPECT_EQ(var["ClassFlags"], Json::array({12}));
  const Json& type = var["Type"];
  EXPECT_EQ(type["TypeCode"], 4);
  EXPECT_EQ(type["Size"], 1);
  EXPECT_EQ(type["LargestEnumValue"], t.largest);
  EXPECT_EQ(t.largest, *std::max_element(t.codes.begin(), t.codes.end()));
  EXPECT_EQ(Numbers(var), t.codes);
  for (const Json& v : type["EnumValues"]) {
    SCOPED_TRACE(v.dump());
    ASSERT_TRUE(v["Description"].is_string());
    EXPECT_FALSE(v["Description"].get<std::string>().empty());
    ASSERT_TRUE(v["Help"].is_string());
    if (t.emptyHelps) {
      EXPECT_EQ(v["Help"], "");
    }
  }

  const Lines trace = k_.Trace();
  auto at = [&](const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) - trace.begin();
  };
  const auto largest = at("IVarType.LargestEnumValue(I4& " + std::to_string(t.largest) + ")");
  const auto firstAdd = std::find_if(trace.begin(), trace.end(),
                                     [](const std::string& l) { return l.rfind("IVarType.AddEnumValue", 0) == 0; }) -
                        trace.begin();
  const auto classSet = at("IVarClassFlags.Flag(I4& 12, True)");
  const auto typeCode = at("IVarType.TypeCode(I4& 4)");
  ASSERT_LT(classSet, static_cast<long>(trace.size()));
  EXPECT_LT(largest, firstAdd);
  if (t.classFirst)
    EXPECT_LT(classSet, typeCode);
  else
    EXPECT_GT(classSet, static_cast<long>(trace.size()) - 3);  // the class block closes the build
  EXPECT_EQ(support::Only(trace, {"IVarAttrs.Handling", "IVarAttrs.Label", "IVarAttrs.Help"}), Lines{});
}

// A second build on the same object yields the same rows, texts and flags.
TEST_P(CodeTableShape, SecondBuildIsIdentical) {
  const TableCase& t = GetParam();
  ASSERT_EQ(k_.BuildVar(t.name), S_OK);
  const Json first = k_.Describe(t.name);
  ASSERT_EQ(k_.BuildVar(t.name), S_OK);
  EXPECT_EQ(k_.Describe(t.name), first);
}

INSTANTIATE_TEST_SUITE_P(CodeTables, CodeTableShape, ::testing::ValuesIn(kTables), CaseName);

// ---------------------------------------------------------------- rows

struct RowCase {
  std::u16string table;
  int number;
  std::string description;
  std::string help;
};

// The rows that stand out: sections missing in one text of a row but not
// the other, one-section and default-only texts, the shared rows, "?" kept.
const RowCase kRows[] = {
    {u"alarm_selection_code", 0, "Hi|fr|Haut|de|Hoch", "High|fr|Haut|de|Hoch|kt|hai"},
    {u"alarm_selection_code", 239, "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti",
     "Hold Last Output Value|fr|Conserver la derni?re valeur de sortie|de|Letzt.Wert Ausg.gehalt|kt|saigono "
     "syuturyokutiwo ho-rudo"},
    {u"alarm_selection_code", 253, kSpecial, ""},
    {u"transfer_function_code", 0, "Linear|fr|Lin?aire|de|Linear|kt|rinia", "Linear|fr|Lin?aire|kt|rinia"},
    {u"transfer_function_code", 2, "Sq root to 3rd powr|de|Rad:3. Potenz|kt|sukuwhearu-to 3zi kinnzi",
     "Square Root to the Third Power|fr|Racine carr?e ? la puissance 3|de|Radiziert zur dritten Potenz|kt|sukuwhea "
     "ru-to 3zi kinnzi"},
    {u"transfer_function_code", 5, "Square|fr|Carr?|de|Quadrat", "Square"},
    {u"transfer_function_code", 250, kNotUsed, ""},
    {u"write_protect_code", 0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected|fr|Non prot?g? en ?criture|de|Nicht schreibgesch.|kt|kakikomikinnsini naltuteimasenn"},
    {u"write_protect_code", 1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Prot?g? en ?criture|de|Schreibgesch?tzt|kt|kakikomikinnsi desu"},
    {u"write_protect_code", 251, "None|fr|N?ant|de|Kein|kt|nasi", ""},
    {u"write_protect_code", 252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", ""},
    {u"material_code", 0, "Carbon Steel|fr|Acier carbone|de|Stahl|kt|ka-bonn suti-ru",
     "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru"},
    {u"material_code", 10, "PTFE|de|PTFE|kt|.b.PTFE.e.", "PTFE(Teflon)|fr|PTFE(t?flon)|kt|.b.PTFE(.e.tehuronn)"},
    {u"material_code", 27, "FEP|de|FEP|kt|.b.FEP.e.",
     "Perfluoraethylenpropylene.|fr|Poly(?thyl?ne/propyl?ne) perfluor?.|de|Perfluor?thylenpropylen."},
    {u"material_code", 31, "4401|kt|4401",
     "4401- Material that may be referenced by Klinger compound No. C4401|fr|4401 Mat?riau pouvant ?tre r?f?renc? par "
     "Klinger compound No. C4401|de|4401 - Material, das durch Klinger compound No. C4401 referenziert werden "
     "darf|kt|4401- zaisitu, .b.Klinger compound No. C4401.e.wo sannsyousitekudasai"},
    {u"material_code", 234, "PTFE/Hastelloy",
     "Poly Tetra Fluoro Ethylene/Hastelloy- Type of O-Ring material, known as Turcon Variseal H."},
    {u"material_code", 236, "Hastelloy C/SST|fr|Hast-C276/inox|de|Hast-C276/Edelstahl", "Hastelloy C/Stainless Steel."},
    {u"material_code", 237, "gold plated SST|de|Vergoldeter Edelstahl", "Gold Plated Stainless Steel"},
    {u"material_code", 253, kSpecial, ""},
    {u"device_profile_codes", 3, "Hybrid:Process automation+discrete", ""},
    {u"device_profile_codes", 144, "WirelessHART enabled handheld/portable maintenance tool", ""},
    {u"unique_device_type_code", 0, "ASCII Term|fr|Term ASCII|kt|.b.ASCII Term.e.", ""},
    {u"unique_device_type_code", 253, kSpecial, ""},
    {u"unique_device_type_code", 254, "Expansion|fr|Expansion|de|Expansion|kt|kakutyou", ""},
    {u"rosemount_model_code", 16, "Vortex|fr|D?bitm?tre ? vortex|de|Vortex Durchflu?|kt|boruteltukusu", ""},
    {u"rosemount_model_code", 21, "3095FT|kt|3095.b.FT.e.", ""},
    {u"rosemount_model_code", 130, "3095MV|kt|3095.b.MV.e.", ""},
    {u"rosemount_model_code", 27, "3700", ""},
    {u"rosemount_model_code", 39, "2090 Smart", ""},
    {u"rosemount_analytical_model_code", 7, "2081 Cond|fr|2081 Conductivit?|de|2081 Leitf?higk.|kt|2081 doudennritu", ""},
    {u"rosemount_analytical_model_code", 81, "54eC", ""},
    {u"kayray_model_code", 8, "4050|kt|4050", ""},
    {u"kayray_model_code", 15, "3280 Steam qual|fr|3280 Qualit? vapeur|de|3280 Dampfqual.|kt|3280 .b.Steam qual.e.", ""},
    {u"micro_motion_model_code", 7, "9712 Mass flo|fr|9712 D?bit massique|de|9712 Masseflu?|kt|9712 masu huro-", ""},
    {u"micro_motion_model_code", 20, "9720", ""},
    {u"burst_mode_control_code", 0, "Off|fr|Arr?t|de|Aus|kt|.b.Off.e.", ""},
    {u"burst_mode_control_code", 250, kNotUsed, ""},
    {u"operating_mode_code", 0, "Normal|fr|Normal|kt|no-maru", ""},
    {u"write_device_variable_codes", 0, "Normal", ""},
    {u"write_device_variable_codes", 1, "Fixed value", ""},
    {u"analog_output_numbers_code", 4, "AO4|fr|Sortie ana 4|de|Analogausgang 4|kt|.b.AO4.e.",
     "Analog Output 4|fr|Sortie analogique 4|de|Analogausgang 4|kt|anarogusyuturyoku 4"},
    {u"device_variable_family_codes", 4, "Temperature", ""},
    {u"device_variable_family_codes", 250, kNotUsed, ""},
    {u"device_variable_classification_codes", 0, "Device variable not classified|de|Ger?tevariable nicht klassifiziert", ""},
    {u"device_variable_classification_codes", 66, "Volumetric flow|de|Volumenfluss", ""},
    {u"device_variable_classification_codes", 80, "Frequency|fr|Fr?quence|de|Frequenz", ""},
    {u"device_variable_classification_codes", 96, "Acceleration", ""},
};

TEST(CodeTableRows, HoldTheirTextsExactly) {
  support::Kernel k;
  k.RegisterVariables();
  std::map<std::u16string, Json> built;
  for (const RowCase& r : kRows) {
    SCOPED_TRACE(U8(r.table) + " " + std::to_string(r.number));
    if (!built.count(r.table)) {
      ASSERT_EQ(k.BuildVar(r.table), S_OK);
      built[r.table] = k.Describe(r.table);
    }
    const Json row = RowOf(built[r.table], r.number);
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["Description"], r.description);
    EXPECT_EQ(row["Help"], r.help);
  }
}

// Every material row keeps its default text; the sections and helps that
// this system writes itself follow the table's form: a help on every row but
// the shared ones, and no empty section.
TEST(CodeTableRows, MaterialRowsKeepTheirDefaultTexts) {
  const std::vector<std::pair<int, std::string>> defaults = {
      {0, "Carbon Steel"}, {1, "304 SST"}, {2, "316 SST"}, {3, "Hast-C"}, {4, "Monel"}, {5, "Tantalum"},
      {6, "Titanium"}, {7, "Pt-Ir"}, {8, "Alloy 20"}, {9, "Co-Cr-Ni"}, {10, "PTFE"}, {11, "Viton"},
      {12, "Buna-N"}, {13, "Ethyl-Prop"}, {14, "Urethane"}, {15, "Gold monel"}, {16, "Tefzel"}, {17, "Ryton"},
      {18, "Ceramic"}, {19, "316L SST"}, {20, "PVC"}, {21, "Nitrile Rubber"}, {22, "Kalrez"}, {23, "Inconel"},
      {24, "Kynar"}, {25, "Al"}, {26, "Nickel"}, {27, "FEP"}, {28, "316 SST Ti"}, {30, "Hast-C276"},
      {31, "4401"}, {32, "Thermotork"}, {33, "Grafoil"}, {34, "PTFE coated 316L SST"},
      {35, "Gold plated Hast C276"}, {36, "PTFE Glass"}, {37, "PTFE Graphite"}, {234, "PTFE/Hastelloy"},
      {235, "SST CF-8M"}, {236, "Hastelloy C/SST"}, {237, "gold plated SST"}, {239, "Monel-400"},
      {250, "Not used"}, {251, "None"}, {252, "Unknown"}, {253, "Spcl"}};
  support::Kernel k;
  k.RegisterVariables();
  ASSERT_EQ(k.BuildVar(u"material_code"), S_OK);
  const Json var = k.Describe(u"material_code");
  const Json& values = var["Type"]["EnumValues"];
  ASSERT_EQ(values.size(), defaults.size());
  for (size_t i = 0; i < defaults.size(); ++i) {
    SCOPED_TRACE(values[i].dump());
    EXPECT_EQ(values[i]["Value"], defaults[i].first);
    const std::string description = values[i]["Description"];
    const std::string help = values[i]["Help"];
    EXPECT_EQ(description.substr(0, description.find('|')), defaults[i].second);
    EXPECT_EQ(help.empty(), defaults[i].first >= 250);
    for (const std::string& text : {description, help}) {
      EXPECT_EQ(text.find("||"), std::string::npos);
      EXPECT_NE(text.empty() ? '\0' : text.back(), '|');
    }
  }
}

// ---------------------------------------------------------------- traces

Lines ClassBlock() {
  Lines out = {"IVarAttrs.ClassFlags()"};
  for (const auto& line : calls::ClassReset()) out.push_back(line);
  out.push_back("IVarAttrs.ClassFlags()");
  out.push_back("IVarClassFlags.Flag(I4& 12, True)");
  return out;
}

struct Row {
  int number;
  std::string description;
  std::string help;
};

Lines TypeBlock(int largest, const std::vector<Row>& rows) {
  Lines out = {"IVarAttrs.Type()", "IVarType.TypeCode(I4& 4)", "IVarAttrs.Type()", "IVarType.Size(I2& 1)",
               "IVarAttrs.Type()", "IVarType.LargestEnumValue(I4& " + std::to_string(largest) + ")"};
  for (const Row& r : rows) {
    const std::string n = std::to_string(r.number);
    for (std::string line : {std::string("new EnumValue"), "IEnumValue.Value(I4 " + n + ")",
                             "IEnumValue.Description(" + Quoted(r.description) + ")",
                             "IEnumValue.Help(" + Quoted(r.help) + ")", std::string("IVarAttrs.Type()"),
                             "IVarType.AddEnumValue(I4 " + n + ", <EnumValue>)"})
      out.push_back(line);
  }
  return out;
}

Lines Concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class CodeTableTrace : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

TEST_F(CodeTableTrace, TypeBlockThenClassBlock) {
  ASSERT_EQ(k_.BuildVar(u"write_protect_code"), S_OK);
  const std::vector<Row> rows = {
      {0, "No|fr|Non|de|Nein|kt|.b.No.e.",
       "Not Write Protected|fr|Non prot?g? en ?criture|de|Nicht schreibgesch.|kt|kakikomikinnsini naltuteimasenn"},
      {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
       "Write Protected|fr|Prot?g? en ?criture|de|Schreibgesch?tzt|kt|kakikomikinnsi desu"},
      {250, kNotUsed, ""},
      {251, "None|fr|N?ant|de|Kein|kt|nasi", ""},
      {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", ""},
      {253, kSpecial, ""}};
  EXPECT_EQ(k_.Trace(), Concat(TypeBlock(253, rows), ClassBlock()));
}

TEST_F(CodeTableTrace, ClassBlockThenTypeBlock) {
  ASSERT_EQ(k_.BuildVar(u"write_device_variable_codes"), S_OK);
  EXPECT_EQ(k_.Trace(), Concat(ClassBlock(), TypeBlock(1, {{0, "Normal", ""}, {1, "Fixed value", ""}})));
}

// A failing kernel call while the rows are added ends the build with its
// status; the rows added before it stay, and the class flags are those of the
// block that ran before (untouched when the type block comes first).
struct FailureCase {
  std::u16string table;
  int largest;
  std::vector<int> rowsLeft;
  Json classFlags;  // null: never touched
};

TEST_F(CodeTableTrace, FailureWhileAddingRowsKeepsWhatWasAdded) {
  const FailureCase cases[] = {
      {u"material_code", 253, {0, 1, 2, 3}, nullptr},
      {u"rosemount_model_code", 130, {1, 2, 3, 4}, nullptr},
      {u"device_variable_classification_codes", 96, {0, 64, 65, 66}, Json::array({12})},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(U8(c.table));
    support::Kernel k;
    k.RegisterVariables();
    k.ClearTrace();
    k.Rec().Inject({5, "IVarType.AddEnumValue", E_ABORT});
    com::Ptr<IVarAttrs> result;
    EXPECT_EQ(k.BuildVar(c.table, &result), E_ABORT);
    EXPECT_EQ(result.get(), nullptr);
    const Json var = k.Describe(c.table);
    EXPECT_EQ(var["Type"]["LargestEnumValue"], c.largest);
    EXPECT_EQ(Numbers(var), c.rowsLeft);
    EXPECT_EQ(var.contains("ClassFlags") ? var["ClassFlags"] : Json(nullptr), c.classFlags);
    k.Rec().ClearFaults();
  }
}

// ---------------------------------------------------------------- device profile

const int kProfiles[] = {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144};

class DeviceProfile : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    k_.ClearTrace();
  }
  support::Kernel k_;
};

// Label, empty help, class 8 alone, read alone, and the twelve numbers with
// the texts device_profile_codes holds, each with an empty help.
TEST_F(DeviceProfile, CopiesEveryTextFromTheProfileTable) {
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  const Json var = k_.Describe(u"device_profile_H7");
  EXPECT_EQ(var["Label"], "Device Profile");
  EXPECT_EQ(var["Help"], "");
  EXPECT_EQ(var["ClassFlags"], Json::array({8}));
  EXPECT_EQ(var["Handling"], (Json{{"Write", false}, {"Read", true}}));
  EXPECT_EQ(var["Type"]["TypeCode"], 4);
  EXPECT_EQ(var["Type"]["Size"], 1);
  EXPECT_EQ(var["Type"]["LargestEnumValue"], 144);

  const Json table = k_.Describe(u"device_profile_codes");
  ASSERT_EQ(var["Type"]["EnumValues"].size(), std::size(kProfiles));
  EXPECT_EQ(var["Type"]["EnumValues"], table["Type"]["EnumValues"]);
  EXPECT_EQ(RowOf(var, 3)["Description"], "Hybrid:Process automation+discrete");
  EXPECT_EQ(RowOf(var, 144)["Description"], "WirelessHART enabled handheld/portable maintenance tool");
}

// One lookup through the kernel per value, each from a new reference, in the
// order of the numbers, with the table built inside the first one.
TEST_F(DeviceProfile, LooksEachNumberUpThroughTheKernel) {
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  const Lines trace = k_.Trace();
  Lines expected;
  for (int n : kProfiles) {
    expected.push_back("IItemRef.Init(&\"device_profile_codes\", I4& 0)");
    expected.push_back("IKernel.GetVarAttrs(<ItemRef \"device_profile_codes\" 0>)");
    expected.push_back("IVarType.EnumValue(I4 " + std::to_string(n) + ")");
  }
  EXPECT_EQ(support::Only(trace, {"IItemRef.Init", "IKernel.GetVarAttrs", "IVarType.EnumValue"}), expected);
  const auto getFirst = std::find(trace.begin(), trace.end(), expected[1]);
  ASSERT_NE(getFirst, trace.end());
  EXPECT_EQ(*(getFirst + 1), ">> IDDDataModel.ComputeVarAttrs(\"device_profile_codes\")");

  // The outer build up to its values: label, help, class 8, read, type head.
  Lines head = {"IVarAttrs.Label(\"Device Profile\")", "IVarAttrs.Help(\"\")", "IVarAttrs.ClassFlags()"};
  for (const auto& line : calls::ClassReset()) head.push_back(line);
  head.push_back("IVarAttrs.ClassFlags()");
  head.push_back("IVarClassFlags.Flag(I4& 8, True)");
  for (const auto& line : calls::HandlingReset()) head.push_back(line);
  for (std::string line : {"IVarAttrs.Handling(I4& 1, True)", "IVarAttrs.Type()", "IVarType.TypeCode(I4& 4)",
                           "IVarAttrs.Type()", "IVarType.Size(I2& 1)", "IVarAttrs.Type()",
                           "IVarType.LargestEnumValue(I4& 144)", "new EnumValue", "IEnumValue.Value(I4 1)",
                           "new ItemRef"})
    head.push_back(line);
  ASSERT_GE(trace.size(), head.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(head.size())), head);
}

// The texts are those the table holds at the moment of the build.
TEST_F(DeviceProfile, ShowsTheTableTextOfTheMoment) {
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  ASSERT_TRUE(k_.env().SetEnumDescription(u"device_profile_codes", 132, u"Gateway|de|Gateway"));
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  EXPECT_EQ(RowOf(k_.Describe(u"device_profile_H7"), 132)["Description"], "Gateway|de|Gateway");
  EXPECT_EQ(RowOf(k_.Describe(u"device_profile_H7"), 131)["Description"], "WirelessHART Process automation+discrete");
}

// The table built inside the profile's build is the one a direct build gives.
TEST_F(DeviceProfile, NestedTableBuildEqualsDirectOne) {
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  support::Kernel direct;
  direct.RegisterVariables();
  ASSERT_EQ(direct.BuildVar(u"device_profile_codes"), S_OK);
  EXPECT_EQ(k_.Describe(u"device_profile_codes"), direct.Describe(u"device_profile_codes"));
}

// A failing fifth lookup ends the build with its status; values 1 to 4 stay.
TEST_F(DeviceProfile, FailingLookupKeepsTheValuesBefore) {
  k_.Rec().Inject({5, "IKernel.GetVarAttrs", E_OUTOFMEMORY});
  com::Ptr<IVarAttrs> result;
  EXPECT_EQ(k_.BuildVar(u"device_profile_H7", &result), E_OUTOFMEMORY);
  EXPECT_EQ(result.get(), nullptr);
  const Json var = k_.Describe(u"device_profile_H7");
  EXPECT_EQ(Numbers(var), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(var["Label"], "Device Profile");
  EXPECT_EQ(var["ClassFlags"], Json::array({8}));
}

// Lookups that find nothing (no object, or a foreign one) end the build with
// a failure instead of using the absent object.
TEST_F(DeviceProfile, LookupWithoutAnObjectFails) {
  for (standin::FaultMode mode : {standin::FaultMode::kNoObject, standin::FaultMode::kForeign}) {
    for (const char* member : {"IKernel.GetVarAttrs", "IVarAttrs.Item", "IItem.VarAttrs", "IVarType.EnumValue"}) {
      SCOPED_TRACE(std::string(member) + (mode == standin::FaultMode::kNoObject ? " none" : " foreign"));
      support::Kernel k;
      k.RegisterVariables();
      k.ClearTrace();
      k.Rec().Inject({2, member, S_OK, mode});
      EXPECT_TRUE(FAILED(k.BuildVar(u"device_profile_H7")));
      EXPECT_EQ(Numbers(k.Describe(u"device_profile_H7")), (std::vector<int>{1}));
      k.Rec().ClearFaults();
    }
  }
}

}  // namespace
