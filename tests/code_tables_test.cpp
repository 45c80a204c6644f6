// The code tables: the shape of every one (its rows in order, class 12 alone,
// its calls), the texts of the rows that stand out among transfer functions,
// materials, alarm selection, write protection, device profiles, unique device
// types, the makers' model codes and the protocol fields, and the device
// profile copied from its table.
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calls.h"
#include "shell/catalogue.h"
#include "support.h"

namespace {

using calls::Lines;
using standin::Json;

// Converts a UTF-16 name to UTF-8 through com::ToUtf8, so table names can serve as test names,
// failure messages and scoped traces.
std::string U8(const std::u16string& s) { return com::ToUtf8(s); }

// The codes of runs from..to, run after run.
std::vector<int> Codes(std::initializer_list<std::pair<int, int>> runs) {
  // Each run is inclusive at both ends and the runs are kept in the order given, not sorted, so
  // the list matches the builder's order; for example {{0, 5}, {231, 233}} gives 0 to 5 and then
  // 231, 232, 233, nine codes in all. A run whose from exceeds its to adds nothing.
  std::vector<int> out;
  for (auto [from, to] : runs)
    for (int c = from; c <= to; ++c) out.push_back(c);
  return out;
}

// The numbers of a built enumeration, in the order the type holds them.
std::vector<int> Numbers(const Json& var) {
  std::vector<int> out;
  // Reads each row's "Value" as an int without reordering, so comparing this list with a
  // TableCase's codes checks the order of the rows as well as which rows there are.
  for (const Json& v : var["Type"]["EnumValues"]) out.push_back(v["Value"].get<int>());
  return out;
}

// The row of a number, or null.
Json RowOf(const Json& var, int number) {
  // A linear scan that returns a copy of the first row whose "Value" equals the number. When no
  // row matches it returns a null Json, which is why callers check is_object before reading
  // fields.
  for (const Json& v : var["Type"]["EnumValues"])
    if (v["Value"] == number) return v;
  // The null Json is neither an object nor a string, so an ASSERT_TRUE(row.is_object()) fails
  // cleanly instead of reading fields of a missing row.
  return nullptr;
}

// Shared by the write-protect rows, the row cases and the shape table, so one text is pinned in
// one place; kSpecial below works the same way.
const char* kNotUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
const char* kSpecial = "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru";

// ---------------------------------------------------------------- shape

std::vector<int> Then(std::vector<int> a, const std::vector<int>& b) {
  // The first vector is taken by value, so the caller's list is left untouched and calls can nest,
  // as Then(Then(a, b), c) does to build three-part code lists.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The four codes that close many tables, always added after the table's own rows; only tables
// built with Then(..., kShared) end with them.
const std::vector<int> kShared = {250, 251, 252, 253};

// The engineering units, by kind of unit, in the order the builder adds them.
const std::vector<int> kUnits = Codes(
    {{32, 35},   {1, 14},    {237, 239}, {15, 19},   {22, 31},   {121, 123}, {130, 138}, {235, 235}, {20, 21},
     {114, 116}, {120, 120}, {40, 43},   {46, 46},   {110, 113}, {124, 124}, {166, 168}, {236, 236}, {44, 45},
     {47, 53},   {60, 65},   {125, 125}, {70, 88},   {90, 100},  {102, 104}, {54, 55},   {36, 36},   {58, 58},
     {39, 39},   {37, 37},   {163, 163}, {69, 69},   {89, 89},   {126, 126}, {128, 128}, {164, 165}, {162, 162},
     {127, 127}, {129, 129}, {140, 142}, {117, 119}, {38, 38},   {56, 57},   {59, 59},   {66, 68},   {101, 101},
     {105, 109}, {139, 139}, {143, 144}, {150, 153}, {160, 160}, {250, 253}});

// Tables whose calls are written out here with the texts the DD gives them.
const std::vector<calls::ValueRow> kWriteProtectRows = {
    {0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected|fr|Non prot?g? en ?criture|de|Nicht schreibgesch.|kt|kakikomikinnsini naltuteimasenn"},
    {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Prot?g? en ?criture|de|Schreibgesch?tzt|kt|kakikomikinnsi desu"},
    {250, kNotUsed, ""},
    {251, "None|fr|N?ant|de|Kein|kt|nasi", ""},
    {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", ""},
    {253, kSpecial, ""}};
// Rows written out in full: the shape test builds its expected trace from these texts instead of
// from what the build stored, so these exact strings are checked. Row 2's description is two
// adjacent literals that the compiler joins into one string.
const std::vector<calls::ValueRow> kFlagAssignmentRows = {
    {1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorenger?t|kt|marutisennsa- debaisu",
     "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldger?t"
     "|kt|marutisennsa- fwi-rudodebaisu"},
    {2,
     "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung "
     "ben?t.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto",
     ""},
    {4, "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu", ""}};

// One parameter of the shape test, describing a single code table as the builder is expected to
// make it.
struct TableCase {
  std::u16string name;
  // The type size the build must report; every table is 1 except company_identification_code_H7,
  // which is 2.
  int size;
  // Must equal the largest code in the list, which the test asserts before building, so a row
  // added above it must raise this too.
  int largest;
  // Passed to CodeTableBuild, which puts the class step before the enumeration when true and after
  // it when false.
  bool classFirst;
  // When true, every built row's help must be exactly "", and a non-empty help fails the test.
  bool emptyHelps;         // every row has the help ""
  std::vector<int> codes;  // in the order the builder adds them
  // When empty, the expected trace is made from the rows read back from the build, so only their
  // order and the calls are checked; when given, these texts replace them and the strings are
  // checked too.
  std::vector<calls::ValueRow> texts = {};  // the rows in full, where written out here
};

// Gives each instantiated case the table's name as its suffix; the names listed use only letters,
// digits and underscores, as gtest needs for a test name.
std::string CaseName(const ::testing::TestParamInfo<TableCase>& info) { return U8(info.param.name); }
// Lets gtest print a failing parameter as its table name rather than as raw bytes.
void PrintTo(const TableCase& t, std::ostream* os) { *os << U8(t.name); }

// One row per code table. For example, transfer_function_code lists 0 to 5, 231 to 233 and the
// four shared codes, thirteen rows with a largest of 253; device_profile_codes has no shared
// codes, so its largest is 144.
const TableCase kTables[] = {
    {u"transfer_function_code", 1, 253, false, false, Then(Codes({{0, 5}, {231, 233}}), kShared)},
    {u"material_code", 1, 253, false, false, Then(Codes({{0, 28}, {30, 37}, {234, 237}, {239, 239}}), kShared)},
    {u"alarm_selection_code", 1, 253, false, false, Then({0, 1, 239}, kShared)},
    {u"write_protect_code", 1, 253, false, false, Then({0, 1}, kShared), kWriteProtectRows},
    {u"device_profile_codes", 1, 144, true, true, {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144}},
    {u"unique_device_type_code", 1, 254, false, true, {0, 253, 254}},
    {u"rosemount_model_code", 1, 130, false, true, Then(Then(Codes({{1, 6}, {11, 21}}), {130}), Codes({{23, 39}}))},
    {u"rosemount_analytical_model_code", 1, 81, false, true, {6, 7, 10, 11, 20, 21, 80, 81}},
    {u"kayray_model_code", 1, 15, false, true, {8, 9, 15}},
    {u"micro_motion_model_code", 1, 30, false, true, {7, 20, 21, 30}},
    {u"burst_mode_control_code", 1, 253, false, true, Then({0, 1}, kShared)},
    {u"operating_mode_code", 1, 253, false, true, Then({0}, kShared)},
    {u"analog_output_numbers_code", 1, 4, false, false, {1, 2, 3, 4}},
    {u"write_device_variable_codes", 1, 1, true, true, {0, 1}, {{0, "Normal", ""}, {1, "Fixed value", ""}}},
    {u"device_variable_family_codes", 1, 250, true, true, Then(Codes({{4, 14}}), {250})},
    {u"device_variable_classification_codes", 1, 96, true, true, Then({0}, Codes({{64, 96}}))},
    {u"trim_point_codes", 1, 3, true, false, {0, 1, 2, 3}},
    {u"capture_mode_codes", 1, 2, true, false, {0, 1, 2}},
    {u"physical_layer_type_codes", 1, 1, true, false, {0, 1}},
    {u"lock_device_status_codes", 1, 16, true, false, {1, 2, 4, 8, 16}},
    {u"process_data_status", 1, 3, true, false, {0, 1, 2, 3}},
    {u"limit_status", 1, 3, true, false, {0, 1, 2, 3}},
    {u"device_family_status", 1, 8, true, false, {8}},
    {u"extended_device_status_codes", 1, 4, true, false, {1, 2, 4}},
    {u"standardized_status_0_codes", 1, 64, true, false, {1, 2, 4, 8, 16, 32, 64}},
    {u"standardized_status_1_codes", 1, 1, true, false, {1}, {{1, "Reserved|fr|r?serv?|de|reserviert", ""}}},
    {u"standardized_status_2_codes", 1, 2, true, false, {1, 2}},
    {u"standardized_status_3_codes", 1, 8, true, false, {1, 4, 8}},
    {u"analog_channel_flags", 1, 1, true, false, {0, 1}},
    {u"analog_channel_saturated_codes", 1, 8, true, false, {1, 2, 4, 8}},
    {u"analog_channel_fixed_codes", 1, 8, true, false, {1, 2, 4, 8}},
    {u"physical_signaling_codes", 1, 6, false, false, {0, 1, 2, 3, 6}},
    {u"flag_assignment", 1, 4, false, false, {1, 2, 4}, kFlagAssignmentRows},
    {u"loop_current_mode_codes", 1, 1, true, false, {0, 1}},
    {u"units_code", 1, 253, false, false, kUnits},
    {u"company_identification_code", 1, 253, false, false, Then(Then(Codes({{1, 113}}), {229}), kShared)},
    {u"company_identification_code_H7", 2, 24937, false, true, {24937}, {{24937, "YRL", ""}}},
};

// Builds one table per case in a fresh kernel that has only its variables registered.
class CodeTableShape : public ::testing::TestWithParam<TableCase> {
 protected:
  void SetUp() override {
    k_.RegisterVariables();
    // Clears the trace after registration, so the trace compared at the end starts with the build
    // itself.
    k_.ClearTrace();
  }
  // Each test gets its own kernel, so a table built by one case is never already held when the
  // next case builds.
  support::Kernel k_;
};

// Type code, size, largest value, the rows in order (and so their count, the
// first and last and the gaps), class 12 alone and nothing else; the calls
// are the class step and the enumeration in the table's order and nothing
// else (the largest value before the first row, no text, handling, unit or
// lookup), with the texts the DD gives where the row writes them out.
TEST_P(CodeTableShape, BuildsItsRowsAndClassAlone) {
  // The checks run in order: the case's own consistency, then the build, then the stored
  // description, then the trace.
  const TableCase& t = GetParam();
  // A code listed twice makes the set smaller than the list; the assert stops the case before the
  // build, because the row comparison would be meaningless.
  ASSERT_EQ(std::set<int>(t.codes.begin(), t.codes.end()).size(), t.codes.size()) << "a code listed twice";
  EXPECT_EQ(t.largest, *std::max_element(t.codes.begin(), t.codes.end()));
  com::Ptr<IVarAttrs> result;
  // BuildVar returns the built object through the out pointer, and the next line requires it to be
  // the same object the kernel holds under that name afterwards.
  ASSERT_EQ(k_.BuildVar(t.name, &result), S_OK);
  EXPECT_EQ(result.get(), k_.Var(t.name).get());

  const Json var = k_.Describe(t.name);
  // A code table carries no label, help, handling or constant unit, so the description must not
  // contain those keys at all, not even as empty values.
  EXPECT_FALSE(var.contains("Label"));
  EXPECT_FALSE(var.contains("Help"));
  EXPECT_FALSE(var.contains("Handling"));
  EXPECT_FALSE(var.contains("ConstantUnit"));
  // The class list must be exactly [12]; any other class alongside it fails.
  EXPECT_EQ(var["ClassFlags"], Json::array({12}));
  const Json& type = var["Type"];
  // Type code 4 together with class 12 alone is the form the coverage test below uses to recognise
  // a code table.
  EXPECT_EQ(type["TypeCode"], 4);
  EXPECT_EQ(type["Size"], t.size);
  EXPECT_EQ(type["LargestEnumValue"], t.largest);
  // Checks the count, the first and last codes and the gaps all at once, since Numbers keeps the
  // built order.
  EXPECT_EQ(Numbers(var), t.codes);
  std::vector<calls::ValueRow> rows;
  // Collects the built rows as ValueRows so they can feed the expected trace when the case writes
  // out no texts.
  for (const Json& v : type["EnumValues"]) {
    SCOPED_TRACE(v.dump());
    ASSERT_TRUE(v["Description"].is_string());
    // An empty description fails here; helps may be empty unless the case says otherwise.
    EXPECT_FALSE(v["Description"].get<std::string>().empty());
    ASSERT_TRUE(v["Help"].is_string());
    if (t.emptyHelps) {
      EXPECT_EQ(v["Help"], "");
    }
    rows.push_back({v["Value"].get<int>(), v["Description"].get<std::string>(), v["Help"].get<std::string>()});
  }
  // The trace must be exactly the class step plus the enumeration as CodeTableBuild lays them out
  // for this table; any extra call, such as a label or a lookup, makes the lists differ.
  EXPECT_EQ(k_.Trace(), calls::CodeTableBuild(t.classFirst, t.size, t.largest,
                                              calls::EnumValues(t.texts.empty() ? rows : t.texts)));
}

// Instantiates one test per row of kTables, each named by CaseName.
INSTANTIATE_TEST_SUITE_P(CodeTables, CodeTableShape, ::testing::ValuesIn(kTables), CaseName);

// Every built variable with the form of a code table (an enumeration with
// class 12 alone) is a row of the shape table.
TEST(CodeTableShapes, CoverEveryBuiltCodeTable) {
  // The coverage check runs one way: a built code table missing from kTables fails here, while a
  // row in kTables is checked by the shape test.
  std::set<std::u16string> listed;
  for (const TableCase& t : kTables) listed.insert(t.name);
  support::Kernel k;
  // Tracing is turned off because only the built descriptions matter here.
  k.Rec().SetTracing(false);
  // Registers everything, not only the variables, so that every catalogue entry can be built.
  k.RegisterAll();
  for (const auto& e : palomet::TheCatalogue().variables) {
    const std::u16string name(e.name);
    // Every catalogue variable must build; a failure stops the test and names the variable.
    ASSERT_EQ(k.BuildVar(name), S_OK) << U8(name);
    const Json var = k.Describe(name);
    // Comparing with Json::array({12}) means a variable that holds class 12 together with other
    // classes is not counted as a code table.
    if (var["ClassFlags"] == Json::array({12}) && var["Type"]["TypeCode"] == 4) {
      EXPECT_TRUE(listed.count(name)) << U8(name) << " is a code table: give it a row in kTables";
    }
  }
}

// ---------------------------------------------------------------- rows

struct RowCase {
  std::u16string table;
  int number;
  std::string description;
  std::optional<std::string> help;  // none: not pinned here
};

// The rows that stand out: sections missing in one text of a row but not
// the other, one-section and default-only texts, the shared rows, "?" kept;
// and the descriptions of rows that variables copy.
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
    {u"physical_signaling_codes", 6, kSpecial, ""},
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
    // units and makers
    // the codes the unit variables copy
    {u"units_code", 7, "bar|kt|.b.bar.e.", "Bars|fr|Bars|de|Bar|kt|ba-ru"},
    {u"units_code", 21, "m/s|de|m/s|kt|.b.m/s.e.",
     "Meters Per Second|fr|M?tres par seconde|de|Meter pro Sekunde|kt|me-ta- pa- sekonndo"},
    {u"units_code", 32, "degC|fr|°C|de|°C|kt|.b.degC.e.",
     "Degrees Celsius|fr|Degr?s Celsius|de|Grad Celsius|kt|serusiusu do"},
    {u"units_code", 75, "kg/h|de|kg/h|kt|.b.kg/h.e.",
     "Kilograms Per Hour|fr|Kilogrammes par heure|de|Kilogramm p.Stunde|kt|kiroguramu pa- awa-"},
    {u"units_code", 250, kNotUsed, ""},
    // a digit zero in the French symbol; the lone "?" of a one-letter word
    {u"units_code", 1, "inH2O|fr|inH20|kt|.b.inH2O.e.",
     "Inches Of Water At 68 Degrees Fahrenheit|fr|Pouces d'eau ? 20°C (68°F)|de|Zoll Wassers?ule bei 20°C (68°F)"
     "|kt|innti suityuu (.b.at 68 deg .e.fwa-rennhaito)"},
    {u"units_code", 238, "inH2O @4DegC|fr|inH20 (4°C)|de|inH2O (4°C)|kt|.b.inH2O @4DegC.e.",
     "Inches Of Water At 4 Degrees Celsius|fr|Pouces d'eau ? 4°C (39,2°F)|de|Zoll Wassers?ule bei 4°C (39,2°F)"
     "|kt|innti suityuu (.b.at 4 deg .e.serusiusu)"},
    {u"units_code", 239, "mmH2O @4DegC|fr|mmH20 (4°C)|de|mmH2O (4°C)|kt|.b.mmH2O @4DegC.e.",
     "Millimeters Of Water At 4 Degrees Celsius|fr|Millim?tres d'eau ? 4°C (39,2°F)"
     "|de|Millimeter Wassers?ule bei 4°C (39,2°F)|kt|mirime-ta- suityuu (.b.at 4 deg .e.serusiusu)"},
    {u"units_code", 13, "torr|de|Torr|kt|.b.torr.e.",
     "Torr @ 0 Degrees Celsius|fr|torrs ? 0°C|de|Torr bei 0°C|kt|to-ru .b.at 0 deg .e.serusiusu"},
    {u"units_code", 15, "Cuft/min|fr|ft3/min|de|ft3/min|kt|.b.ft3/min.e.",
     "Cubic Feet Per Minute|fr|Pieds cubes par minute|de|Kubikfu? pro Minute|kt|kyu-biltuku fwi-to pa- miniltutu"},
    // one section only, or no kt section
    {u"units_code", 68, "N", "Newton- Unit of force."},
    {u"units_code", 144, "rad", "Radian- Unit of angular measurement."},
    {u"units_code", 117, "deg/s|fr|Degr?s/s|de|Grad/s",
     "Degrees per Second- Unit for angular frequency.|fr|Degr?s par seconde : unit? de fr?quence angulaire."
     "|de|Grad pro Sekunde: Einheit f?r Winkelfrequenz."},
    // "µ", "°" and "?" pass unchanged
    {u"units_code", 56, "uMho|fr|µS|de|uS|kt|.b.uMho.e.",
     "Micromhos|fr|Microsiemens|de|Mikrosiemens|kt|maikuro mo-"},
    {u"units_code", 102, "degBaum hv|fr|°Baum? lrd|kt|.b.degBaum hv.e.",
     "Degrees Baume Heavy|fr|Degr?s Baum? liquides lourds|de|Grad Baum? schwer|kt|bo-me do zyuueki"},
    {u"units_code", 66, "mS/cm|kt|.b.mS/cm.e.",
     "milli siemens per centimeter|fr|Millisiemens par centim?tre|de|Millisiemens pro Zentimeter"
     "|kt|mirizi-mennsu pa- senntime-ta-"},
    {u"units_code", 151, "ft.in16|fr|ft.en16|kt|.b.ft.in16.e.", ""},
    {u"units_code", 253, kSpecial, ""},
    // the distributor's codes
    {u"company_identification_code", 1, "1111", ""},
    {u"company_identification_code", 6, "Beckman|kt|beltukumann", ""},
    {u"company_identification_code", 17, "Ostrel|kt|.b.Ostrel.e.", ""},
    {u"company_identification_code", 29, "M-System Co.|kt|.b.M-.e.sisutemu", ""},
    {u"company_identification_code", 5, "Elsag Bailey", ""},
    {u"company_identification_code", 18, "Elsag Bailey", ""},
    {u"company_identification_code", 22, "Elsag Bailey", ""},
    {u"company_identification_code", 27, "Leeds & Northrup|kt|.b.Leeds & Northrup.e.", ""},
    {u"company_identification_code", 63, "FOXBORO ECKARDT", ""},
    {u"company_identification_code", 100, "Oval|kt|o-baru", ""},
    {u"company_identification_code", 105, "rittmeyer instrumentation", ""},
    {u"company_identification_code", 108, "Bopp&Reuther Heinrichs", ""},
    {u"company_identification_code", 229, "YRL", ""},
    {u"company_identification_code", 251, "None|fr|N?ant|de|Kein|kt|nasi", ""},
    {u"company_identification_code", 253, kSpecial, ""},
    {u"company_identification_code_H7", 24937, "YRL", ""},
    // copied by the variables built on these tables
    {u"transfer_function_code", 1, "Sq root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to", std::nullopt},
    {u"alarm_selection_code", 1, "Lo|fr|Bas|de|Tief", std::nullopt},
    {u"device_variable_classification_codes", 64, "Temperature|fr|Temp?rature|de|Temperatur", std::nullopt},
    {u"device_variable_classification_codes", 65, "Pressure|fr|Pression|de|Druck", std::nullopt},
    {u"device_variable_classification_codes", 67, "Velocity|fr|Vitesse|de|Geschwindigkeit", std::nullopt},
    {u"device_variable_classification_codes", 72, "Mass flow|de|Massenfluss", std::nullopt},
    {u"trim_point_codes", 1, "Lower trim point supported", std::nullopt},
    {u"trim_point_codes", 2, "Upper trim point supported", std::nullopt},
    {u"trim_point_codes", 3, "Lower and Upper trim point supported", std::nullopt},
    {u"process_data_status", 0, "Bad", std::nullopt},
    {u"process_data_status", 1, "Poor accuracy", std::nullopt},
    {u"process_data_status", 2, "Manual / Fixed", std::nullopt},
    {u"process_data_status", 3, "Good", std::nullopt},
    {u"limit_status", 0, "Not limited", std::nullopt},
    {u"limit_status", 1, "Low limited", std::nullopt},
    {u"limit_status", 2, "High limited", std::nullopt},
    {u"limit_status", 3, "Constant", std::nullopt},
    {u"device_family_status", 8, "More device family status available", std::nullopt},
    {u"analog_channel_flags", 1, "Analog Output Channel", std::nullopt},
};

// Checks each row case against the built table's row with that number.
TEST(CodeTableRows, HoldTheirTextsExactly) {
  support::Kernel k;
  k.RegisterVariables();
  // Caches each table's description by name, so a table is built and described only once, however
  // many row cases name it.
  std::map<std::u16string, Json> built;
  for (const RowCase& r : kRows) {
    SCOPED_TRACE(U8(r.table) + " " + std::to_string(r.number));
    if (!built.count(r.table)) {
      ASSERT_EQ(k.BuildVar(r.table), S_OK);
      built[r.table] = k.Describe(r.table);
    }
    // The row is found by number, not by position, so row cases may be listed in any order.
    const Json row = RowOf(built[r.table], r.number);
    // A number missing from the table fails here instead of comparing fields of null.
    ASSERT_TRUE(row.is_object());
    EXPECT_EQ(row["Description"], r.description);
    // A help of nullopt leaves the help unchecked; only the description is pinned for those rows.
    if (r.help) {
      EXPECT_EQ(row["Help"], *r.help);
    }
  }
}

// Every material row keeps its default text; the sections and helps that
// this system writes itself follow the table's form: a help on every row but
// the shared ones, and no empty section.
TEST(CodeTableRows, MaterialRowsKeepTheirDefaultTexts) {
  // The default text of every material row, in the order the build holds them; the comparison goes
  // index by index, so both the order and the count are checked.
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
  // The sizes must match first, so the indexed loop below never reads past either list.
  ASSERT_EQ(values.size(), defaults.size());
  for (size_t i = 0; i < defaults.size(); ++i) {
    SCOPED_TRACE(values[i].dump());
    EXPECT_EQ(values[i]["Value"], defaults[i].first);
    const std::string description = values[i]["Description"];
    const std::string help = values[i]["Help"];
    // Takes the text before the first '|'. When there is no '|', find returns npos and substr
    // keeps the whole string, so a text with one section is compared whole; for example
    // "PTFE/Hastelloy" has no '|' and is compared in full.
    EXPECT_EQ(description.substr(0, description.find('|')), defaults[i].second);
    // The help must be empty exactly for the shared rows, 250 and above, and non-empty for every
    // other row.
    EXPECT_EQ(help.empty(), defaults[i].first >= 250);
    for (const std::string& text : {description, help}) {
      // No empty section between two separators.
      EXPECT_EQ(text.find("||"), std::string::npos);
      // No trailing separator; an empty help is mapped to '\0' so that back() is never called on
      // an empty string.
      EXPECT_NE(text.empty() ? '\0' : text.back(), '|');
    }
  }
}

// ---------------------------------------------------------------- device profile

const int kProfiles[] = {1, 2, 3, 4, 129, 130, 131, 132, 140, 141, 142, 144};

// Builds device_profile_H7 in a kernel with only its variables registered and the trace cleared,
// the same setup the shape fixture uses.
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
  // Builds the profile variable alone; its table is never built directly in this kernel.
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  const Json var = k_.Describe(u"device_profile_H7");
  EXPECT_EQ(var["Label"], "Device Profile");
  EXPECT_EQ(var["Help"], "");
  EXPECT_EQ(var["ClassFlags"], Json::array({8}));
  // The handling must be read only, with both flags present: Write false and Read true.
  EXPECT_EQ(var["Handling"], (Json{{"Write", false}, {"Read", true}}));
  EXPECT_EQ(var["Type"]["TypeCode"], 4);
  EXPECT_EQ(var["Type"]["Size"], 1);
  EXPECT_EQ(var["Type"]["LargestEnumValue"], 144);

  // Describing the table needs no BuildVar of its own here, because the profile's build leaves
  // device_profile_codes built in the same kernel.
  const Json table = k_.Describe(u"device_profile_codes");
  ASSERT_EQ(var["Type"]["EnumValues"].size(), std::size(kProfiles));
  // The whole value lists must be equal, including their order and the empty helps, so every text
  // is the table's own.
  EXPECT_EQ(var["Type"]["EnumValues"], table["Type"]["EnumValues"]);
  EXPECT_EQ(RowOf(var, 3)["Description"], "Hybrid:Process automation+discrete");
  EXPECT_EQ(RowOf(var, 144)["Description"], "WirelessHART enabled handheld/portable maintenance tool");
}

// Label, empty help, class 8, read, the type head, then each value with its
// description copied through the kernel from a new reference, in the order of
// the numbers, with the table built inside the first lookup.
TEST_F(DeviceProfile, LooksEachNumberUpThroughTheKernel) {
  // The expected rows come from the table as built in the same kernel, so the trace check follows
  // the table's texts and does not restate them.
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  const Json table = k_.Describe(u"device_profile_codes");
  std::vector<calls::ValueRow> rows;
  for (const Json& v : table["Type"]["EnumValues"])
    rows.push_back({v["Value"].get<int>(), v["Description"].get<std::string>(), v["Help"].get<std::string>()});
  ASSERT_EQ(rows.size(), std::size(kProfiles));
  // The head of the trace: label, empty help, class 8, read only, then the enumeration head with
  // size 1 and largest 144.
  Lines expected = calls::Concat({calls::Label("Device Profile"), calls::Help(""), calls::ClassStep({8}),
                                  calls::HandlingStep(true, false), calls::EnumHead(1, 144)});
  // Each number adds an enumeration value with an empty help and a copy of its description from
  // device_profile_codes. Only the first number, 1, carries the table's whole build inside its
  // copy, since the kernel builds the table on the first lookup and holds it afterwards. That
  // nested build uses classFirst true, size 1 and largest 144, the same as the table's row in
  // kTables. Comparing each number with kProfiles[0] assumes the table's first row is 1.
  for (const calls::ValueRow& r : rows)
    calls::Append(expected, calls::EnumValue(r.number, r.description, "",
                                             calls::Copy("device_profile_codes", r.number,
                                                         r.number == kProfiles[0]
                                                             ? calls::CodeTableBuild(true, 1, 144, calls::EnumValues(rows))
                                                             : Lines{})));
  // The trace must match exactly, so an extra lookup or a second nested build of the table fails
  // the test.
  EXPECT_EQ(k_.Trace(), expected);
}

// The table built inside the profile's build is the one a direct build gives.
TEST_F(DeviceProfile, NestedTableBuildEqualsDirectOne) {
  // Compares the table built inside the profile's build with one built by itself in a separate
  // kernel that has only its variables registered.
  ASSERT_EQ(k_.BuildVar(u"device_profile_H7"), S_OK);
  support::Kernel direct;
  direct.RegisterVariables();
  ASSERT_EQ(direct.BuildVar(u"device_profile_codes"), S_OK);
  // Equal descriptions show that building the table nested does not change its rows, type or
  // flags.
  EXPECT_EQ(k_.Describe(u"device_profile_codes"), direct.Describe(u"device_profile_codes"));
}

}  // namespace
