// The contract between the code tables and the builders that copy from
// them. Every built item is built on a stand-in kernel with every item
// registered, and every copy its calls show is collected: the copy chain, at
// any depth of nested builds, is the code table asked of the kernel by a new
// reference (`IKernel.GetVarAttrs(<ItemRef "table" 0>)`, with the table's own
// nested build, if any, in between), then at the same depth its item, its
// attributes, its type and the entry of a number (`IVarType.EnumValue(I4 n)`).
// The (code table, number) pairs so copied are exactly the rows listed in
// Copies() below, and each listed table, built, holds each listed number with
// the description written there. A reader whose table lacks its number
// fails its build (the kernel answers no entry), but it takes whatever text
// the table holds: a changed text would pass unnoticed into the variables
// that show it.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using standin::Json;

struct Lookup {
  int number;
  std::string description;
};

struct CopiedTable {
  std::u16string table;
  std::vector<Lookup> lookups;  // every number any reader copies, once
};

const char* kNotUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
const char* kNone = "None|fr|N?ant|de|Kein|kt|nasi";
const char* kUnknown = "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn";
const char* kSpecial = "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru";

// The makers that private_label_distributor shows, 1 to 74, 100, 229 and 250
// to 253. Most repeat their name as Latin-script text in a "|kt|" section;
// some have a transliterated one, some none at all.
std::vector<Lookup> DistributorLookups() {
  const std::map<int, std::string> names = {
      {1, "1111"}, {2, "Allen Bradley"}, {3, "Ametek"}, {4, "Analog Devices"}, {5, "Elsag Bailey"},
      {6, "Beckman"}, {7, "Bell Microsensor"}, {8, "Bourns"}, {9, "Bristol Babcock"}, {10, "Brooks Instrument"},
      {11, "Chessell"}, {12, "Combustion Engineering"}, {13, "Daniel Industries"}, {14, "Delta"},
      {15, "Dieterich Standard"}, {16, "Dohrmann"}, {17, "Ostrel"}, {18, "Elsag Bailey"}, {19, "Fisher Controls"},
      {20, "Foxboro"}, {21, "Fuji"}, {22, "Elsag Bailey"}, {23, "Honeywell"}, {24, "ITT Barton"},
      {25, "Kay Ray/Sensall"}, {26, "Kent"}, {27, "Leeds & Northrup"}, {28, "Leslie"}, {29, "M-System Co."},
      {30, "Measurex"}, {31, "Micro Motion"}, {32, "Moore Industries"}, {33, "Moore Products"},
      {34, "Ohkura Electric"}, {35, "Paine"}, {36, "Rochester Instrument Systems"}, {37, "Ronan"},
      {38, "Rosemount"}, {39, "Peek Measurement"}, {40, "Schlumberger"}, {41, "Sensall"}, {42, "Siemens"},
      {43, "Camille Bauer"}, {44, "Toshiba"}, {45, "Transmation"}, {46, "Rosemount Analytic"}, {47, "Valmet"},
      {48, "Valtek"}, {49, "Varec"}, {50, "Viatran"}, {51, "Weed"}, {52, "Westinghouse"}, {53, "Xomox"},
      {54, "Yamatake"}, {55, "Yokogawa"}, {56, "Nuovo Pignone"}, {57, "Promac"}, {58, "Exac Corporation"},
      {59, "KDG Mobrey"}, {60, "Arcom Control Systems"}, {61, "Princo"}, {62, "Smar"}, {63, "FOXBORO ECKARDT"},
      {64, "Measurement Technology"}, {65, "Applied System Technologies"}, {66, "Samson"},
      {67, "Sparling Instruments"}, {68, "Fireye"}, {69, "Krohne"}, {70, "Betz"}, {71, "Druck"}, {72, "SOR"},
      {73, "Elcon Instruments"}, {74, "EMCO"}, {100, "Oval"}, {229, "YRL"}};
  const std::map<int, std::string> transliterated = {
      {6, "beltukumann"},      {10, "burultukusu innsuturumennto"}, {19, "fwiltusya- konntoro-rusu"},
      {21, "huzidennki"},      {29, ".b.M-.e.sisutemu"},            {31, "maikuro mo-syonn"},
      {34, "ookuradennki"},    {38, "ro-zumaunnto"},                {42, "si-mennsu"},
      {44, "tousiba"},         {46, "ro-zumaunnto anarithikaru"},   {53, "zo-moltukusu"},
      {54, "yamatake hanewheru"}, {55, "yokogawadennki"},           {100, "o-baru"}};
  const std::set<int> nameAlone = {1, 5, 18, 22, 39, 63, 229};
  std::vector<Lookup> out;
  for (const auto& [code, name] : names) {
    if (nameAlone.count(code))
      out.push_back({code, name});
    else if (auto t = transliterated.find(code); t != transliterated.end())
      out.push_back({code, name + "|kt|" + t->second});
    else
      out.push_back({code, name + "|kt|.b." + name + ".e."});
  }
  for (Lookup shared : std::vector<Lookup>{{250, kNotUsed}, {251, kNone}, {252, kUnknown}, {253, kSpecial}})
    out.push_back(shared);
  return out;
}

// Every code table that a built builder copies from, with every number it
// copies (whichever builders copy it), and the description the table holds
// for it. A builder that lands with new copies adds its rows here; the test
// below names them.
const std::vector<CopiedTable>& Copies() {
  static const std::vector<CopiedTable> copies = {
      {u"device_profile_codes",  // device_profile_H7
       {{1, "Process automation device"},
        {2, "Discrete device"},
        {3, "Hybrid:Process automation+discrete"},
        {4, "I/O System"},
        {129, "WirelessHART Process automation device"},
        {130, "WirelessHART Discrete device"},
        {131, "WirelessHART Process automation+discrete"},
        {132, "WirelessHART Gateway"},
        {140, "WirelessHART Access point"},
        {141, "WirelessHART Process adapter"},
        {142, "WirelessHART Discrete adapter"},
        {144, "WirelessHART enabled handheld/portable maintenance tool"}}},
      {u"write_protect_code",  // write_protect
       {{0, "No|fr|Non|de|Nein|kt|.b.No.e."},
        {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e."},
        {250, kNotUsed},
        {251, kNone},
        {252, kUnknown},
        {253, kSpecial}}},
      {u"company_identification_code", DistributorLookups()},  // private_label_distributor
      {u"physical_signaling_codes",  // physical_signaling_code
       {{0, "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu"},
        {1, "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu"},
        {2, "RS-485|fr|RS 485|kt|.b.RS-485.e."}}},
      {u"flag_assignment",  // device_flags, bits 1, 2, 4
       {{1, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorenger?t|kt|marutisennsa- debaisu"},
        {2, "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung "
            "ben?t.|kt|komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto"},
        {4, "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu"}}},
      {u"loop_current_mode_codes", {{0, "Disabled"}, {1, "Enabled"}}},         // loop_current_mode
      {u"extended_device_status_codes",  // extended_fld_device_status and its HART 7 twin, bits
       {{1, "Maintenance required"}, {2, "Device variable alert"}, {4, "Critical Power Failure"}}},
      {u"standardized_status_0_codes",  // standardized_status_0, bits
       {{1, "Simulation active"},
        {2, "Non-Volatile memory failure"},
        {4, "Volatile memory error"},
        {8, "Watchdog reset executed"},
        {16, "Voltage conditions out of range"},
        {32, "Environmental conditions out of range"},
        {64, "Electronic failure"}}},
      {u"standardized_status_1_codes", {{1, "Reserved|fr|r?serv?|de|reserviert"}}},  // standardized_status_1
      {u"standardized_status_2_codes",                                            // standardized_status_2
       {{1, "Subdevice list changed"}, {2, "Duplicate master detected"}}},
      {u"standardized_status_3_codes",  // standardized_status_3, bits 1, 4, 8
       {{1, "Capacity Denied"}, {4, "Bandwidth allocation pending"}, {8, "Block transfer pending"}}},
      {u"analog_channel_saturated_codes",                         // analog_channel_saturated1
       {{1, "Secondary Analog Channel Saturated"},
        {2, "Tertiary Analog Channel Saturated"},
        {4, "Quaternary Analog Channel Saturated"},
        {8, "Quinary Analog Channel Saturated"}}},
      {u"analog_channel_fixed_codes",  // analog_channel_fixed1
       {{1, "Secondary Analog Channel Fixed"},
        {2, "Tertiary Analog Channel Fixed"},
        {4, "Quaternary Analog Channel Fixed"},
        {8, "Quinary Analog Channel Fixed"}}},
      {u"transfer_function_code",  // transfer_function, transfer_function_var0 and _var1
       {{0, "Linear|fr|Lin?aire|de|Linear|kt|rinia"}, {1, "Sq root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to"}}},
      {u"alarm_selection_code",  // loop_alarm_code
       {{0, "Hi|fr|Haut|de|Hoch"},
        {1, "Lo|fr|Bas|de|Tief"},
        {239, "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti"}}},
      {u"analog_channel_flags", {{1, "Analog Output Channel"}}},  // loop_flags, its one bit
      // The device-variable families.
      {u"device_variable_family_codes", {{250, kNotUsed}}},                                   // Family_varN
      {u"units_code",  // Units_varN of device variables 2 to 5, 8, 9 and 15
       {{7, "bar|kt|.b.bar.e."},
        {21, "m/s|de|m/s|kt|.b.m/s.e."},
        {32, "degC|fr|°C|de|°C|kt|.b.degC.e."},
        {75, "kg/h|de|kg/h|kt|.b.kg/h.e."},
        {250, kNotUsed}}},
      {u"device_variable_classification_codes",  // Classification_varN
       {{0, "Device variable not classified|de|Ger?tevariable nicht klassifiziert"},
        {64, "Temperature|fr|Temp?rature|de|Temperatur"},
        {65, "Pressure|fr|Pression|de|Druck"},
        {66, "Volumetric flow|de|Volumenfluss"},
        {67, "Velocity|fr|Vitesse|de|Geschwindigkeit"},
        {72, "Mass flow|de|Massenfluss"}}},
      {u"process_data_status", {{0, "Bad"}, {1, "Poor accuracy"}, {2, "Manual / Fixed"}, {3, "Good"}}},  // PDQ_varN
      {u"limit_status", {{0, "Not limited"}, {1, "Low limited"}, {2, "High limited"}, {3, "Constant"}}},  // LS_varN
      {u"device_family_status", {{8, "More device family status available"}}},  // Status_varN, its one bit
      {u"trim_point_codes",                                                      // TrimSupport_varN
       {{1, "Lower trim point supported"},
        {2, "Upper trim point supported"},
        {3, "Lower and Upper trim point supported"}}},
      {u"write_device_variable_codes", {{0, "Normal"}, {1, "Fixed value"}}},  // Simulated_varN
  };
  return copies;
}

std::string TableName(const ::testing::TestParamInfo<CopiedTable>& info) { return com::ToUtf8(info.param.table); }
void PrintTo(const CopiedTable& c, std::ostream* os) { *os << com::ToUtf8(c.table); }

class CopyContract : public ::testing::TestWithParam<CopiedTable> {};

TEST_P(CopyContract, TableHoldsEveryCopiedNumberWithItsText) {
  const CopiedTable& c = GetParam();
  support::Kernel k;
  k.RegisterVariables();
  ASSERT_TRUE(k.Var(c.table)) << "not registered";
  ASSERT_EQ(k.BuildVar(c.table), S_OK);
  const Json var = k.Describe(c.table);
  ASSERT_TRUE(var.contains("Type") && var["Type"].contains("EnumValues")) << "the table is not built: " << var.dump();

  std::map<int, Json> rows;
  for (const Json& v : var["Type"]["EnumValues"]) rows[v["Value"].get<int>()] = v;
  for (const Lookup& l : c.lookups) {
    SCOPED_TRACE("number " + std::to_string(l.number));
    auto row = rows.find(l.number);
    ASSERT_NE(row, rows.end()) << "missing";
    EXPECT_EQ(row->second["Description"], l.description);
  }
}

INSTANTIATE_TEST_SUITE_P(CodeTables, CopyContract, ::testing::ValuesIn(Copies()), TableName);

// (code table, number) -> the items whose builds copy it.
using Copied = std::map<std::pair<std::string, int>, std::set<std::string>>;

// The depth of a trace line (two blanks per nested build) and its call.
std::pair<size_t, std::string> Split(const std::string& line) {
  const size_t blanks = line.find_first_not_of(' ');
  return {blanks / 2, line.substr(blanks)};
}

// The copy chains of one item's trace, each credited to the item whose build
// makes it (the item itself, or one the kernel builds nested in it); answers
// how many it found.
size_t CollectCopies(const std::vector<std::string>& trace, const std::string& item, Copied& out) {
  size_t chains = 0;
  const std::string ask = "IKernel.GetVarAttrs(<ItemRef \"", asked = "\" 0>)", entry = "IVarType.EnumValue(I4 ";
  std::vector<std::string> builders = {item};  // by depth
  for (size_t i = 0; i < trace.size(); ++i) {
    const auto [depth, call] = Split(trace[i]);
    builders.resize(depth + 1);
    if (call.rfind(">> ", 0) == 0) {
      const size_t open = call.find('('), close = call.rfind(')');
      builders.push_back(Json::parse(call.substr(open + 1, close - open - 1)).get<std::string>());
      continue;
    }
    if (call.rfind(ask, 0) != 0 || call.size() < ask.size() + asked.size() ||
        call.compare(call.size() - asked.size(), asked.size(), asked) != 0)
      continue;
    const std::string table = call.substr(ask.size(), call.size() - ask.size() - asked.size());
    size_t j = i + 1;
    if (j < trace.size() && Split(trace[j]).first == depth && Split(trace[j]).second.rfind(">> ", 0) == 0) {
      // The table's nested build: skip to its end at this depth.
      for (++j; j < trace.size(); ++j) {
        const auto [d, c] = Split(trace[j]);
        if (d == depth && c.rfind("<< ", 0) == 0) break;
      }
      ++j;
    }
    bool chain = true;
    for (const char* link : {"IVarAttrs.Item()", "IItem.VarAttrs()", "IVarAttrs.Type()"}) {
      chain = chain && j < trace.size() && Split(trace[j]) == std::pair<size_t, std::string>{depth, link};
      ++j;
    }
    if (!chain || j >= trace.size()) continue;
    const auto [d, last] = Split(trace[j]);
    if (d != depth || last.rfind(entry, 0) != 0) continue;
    out[{table, std::stoi(last.substr(entry.size()))}].insert(builders[depth]);
    ++chains;
  }
  return chains;
}

std::string Joined(const std::set<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The listed rows are exactly what the built builders copy: a copied number
// missing from Copies(), or a row there that no built builder copies, fails
// with what to add or drop.
TEST(CopyContractTable, ListsExactlyWhatTheBuiltBuildersCopy) {
  support::Kernel k;
  k.RegisterAll();
  Copied copied;
  size_t chains = 0, lookups = 0;
  for (const support::ItemName& item : support::BuiltItems()) {
    k.ClearTrace();
    ASSERT_EQ(k.Build(item.name, item.kind), S_OK) << com::ToUtf8(item.name);
    const std::vector<std::string> trace = k.Trace();
    chains += CollectCopies(trace, com::ToUtf8(item.name), copied);
    for (const std::string& line : trace)
      if (Split(line).second.rfind("IVarType.EnumValue(", 0) == 0) ++lookups;
  }
  ASSERT_FALSE(copied.empty()) << "no copy chain found in any build";
  // Every entry any build looks up is the end of a chain read here.
  EXPECT_EQ(chains, lookups) << "an entry looked up outside the copy chain this test reads";

  std::set<std::pair<std::string, int>> listed;
  for (const CopiedTable& c : Copies())
    for (const Lookup& l : c.lookups)
      EXPECT_TRUE(listed.insert({com::ToUtf8(c.table), l.number}).second)
          << "Copies() lists number " << l.number << " of " << com::ToUtf8(c.table) << " twice";

  for (const auto& [key, builders] : copied) {
    const auto& [table, number] = key;
    if (listed.count(key)) continue;
    std::string text = "<the table has no such row>";
    for (const Json& v : k.Describe(com::FromUtf8(table).value())["Type"].value("EnumValues", Json::array()))
      if (v["Value"] == number) text = v["Description"].get<std::string>();
    ADD_FAILURE() << Joined(builders) << " copies number " << number << " from " << table
                  << ", which Copies() does not list: add {" << number << ", " << calls::Quoted(text)
                  << "} to the rows of " << table << " in Copies() (a new table gets an entry of its own; the text is"
                  << " the one the table holds now: check it against the DD)";
  }
  for (const auto& key : listed)
    if (!copied.count(key))
      ADD_FAILURE() << "Copies() lists number " << key.second << " of " << key.first
                    << ", which no built builder copies: drop the row (it comes back with the builder that copies it)";
}

}  // namespace
