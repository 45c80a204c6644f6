// The texts of the engineering units table and the manufacturer
// identification tables. (Their shapes are in code_tables_test.cpp.)
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support.h"

namespace {

using standin::Json;

// Builds one variable on a fresh registration and hands back its state.
Json Built(support::Kernel& k, const std::u16string& name) {
  k.RegisterVariables();
  com::Ptr<IVarAttrs> result;
  EXPECT_EQ(k.BuildVar(name, &result), S_OK);
  EXPECT_EQ(result.get(), k.Var(name).get());
  return k.Describe(name);
}

const Json* Row(const Json& state, long code) {
  for (const auto& e : state["Type"]["EnumValues"])
    if (e["Value"].get<long>() == code) return &e;
  return nullptr;
}

std::vector<long> Span(long first, long last) {
  std::vector<long> out;
  for (long c = first; c <= last; ++c) out.push_back(c);
  return out;
}

// ---- rows that others rely on or that are easy to get wrong

struct RowCase {
  std::u16string table;
  long code;
  std::string description;
  std::string help;
};

TEST(UnitsAndManufacturers, RowTexts) {
  const std::string notUsed = "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai";
  const std::string special = "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru";
  const RowCase cases[] = {
      // the codes the unit variables copy
      {u"units_code", 7, "bar|kt|.b.bar.e.", "Bars|fr|Bars|de|Bar|kt|ba-ru"},
      {u"units_code", 21, "m/s|de|m/s|kt|.b.m/s.e.",
       "Meters Per Second|fr|M?tres par seconde|de|Meter pro Sekunde|kt|me-ta- pa- sekanndo"},
      {u"units_code", 32, "degC|fr|°C|de|°C|kt|.b.degC.e.",
       "Degrees Celsius|fr|Degr?s Celsius|de|Grad Celsius|kt|serusiusu do"},
      {u"units_code", 75, "kg/h|de|kg/h|kt|.b.kg/h.e.",
       "Kilograms Per Hour|fr|Kilogrammes par heure|de|Kilogramm pro Stunde|kt|kiroguramu pa- awa-"},
      {u"units_code", 250, notUsed, ""},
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
      {u"units_code", 253, special, ""},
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
      {u"company_identification_code", 253, special, ""},
      {u"company_identification_code_H7", 24937, "YRL", ""},
  };
  std::map<std::u16string, Json> built;
  for (const auto& c : cases) {
    SCOPED_TRACE(com::ToUtf8(c.table) + " " + std::to_string(c.code));
    if (!built.count(c.table)) {
      support::Kernel k;
      built[c.table] = Built(k, c.table);
    }
    const Json* row = Row(built[c.table], c.code);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ((*row)["Description"], c.description);
    EXPECT_EQ((*row)["Help"], c.help);
  }
}

// ---- the form of the texts

// Markers at most once each and in the order fr, de, kt, no empty section,
// and ".b." ... ".e." pairs, unnested and closed, in the kt section only.
::testing::AssertionResult WellFormed(const std::string& text) {
  if (text.empty()) return ::testing::AssertionSuccess();
  size_t from = 0;
  std::vector<size_t> at;
  for (const char* m : {"|fr|", "|de|", "|kt|"}) {
    const size_t p = text.find(m);
    if (p == std::string::npos) continue;
    if (p < from || text.find(m, p + 1) != std::string::npos)
      return ::testing::AssertionFailure() << "marker " << m << " out of place in " << text;
    at.push_back(p);
    from = p + 4;
  }
  at.push_back(text.size());
  for (size_t i = 0; i + 1 < at.size(); ++i)
    if (at[i + 1] - at[i] <= 4) return ::testing::AssertionFailure() << "empty section in " << text;
  if (!at.empty() && at.front() == 0) return ::testing::AssertionFailure() << "empty default text in " << text;
  const size_t kt = text.find("|kt|");
  const std::string before = text.substr(0, kt), inside = kt == std::string::npos ? "" : text.substr(kt);
  if (before.find(".b.") != std::string::npos || before.find(".e.") != std::string::npos)
    return ::testing::AssertionFailure() << "brackets outside the kt section in " << text;
  bool open = false;
  for (size_t p = 0; p + 2 < inside.size(); ++p) {
    if (inside.compare(p, 3, ".b.") == 0) {
      if (open) return ::testing::AssertionFailure() << "nested .b. in " << text;
      open = true;
      p += 2;
    } else if (inside.compare(p, 3, ".e.") == 0 && open) {
      open = false;
      p += 2;
    }
  }
  if (open) return ::testing::AssertionFailure() << "open .b. in " << text;
  return ::testing::AssertionSuccess();
}

bool Has(const std::string& text, const char* marker) { return text.find(marker) != std::string::npos; }

TEST(UnitsAndManufacturers, EveryTextIsWellFormed) {
  for (const std::u16string table :
       {u"units_code", u"company_identification_code", u"company_identification_code_H7"}) {
    SCOPED_TRACE(com::ToUtf8(table));
    support::Kernel k;
    const Json s = Built(k, table);
    for (const auto& e : s["Type"]["EnumValues"]) {
      EXPECT_TRUE(WellFormed(e["Description"].get<std::string>())) << e["Value"];
      EXPECT_TRUE(WellFormed(e["Help"].get<std::string>())) << e["Value"];
    }
  }
}

TEST(UnitsCode, SectionsOfDescriptionsAndHelps) {
  support::Kernel k;
  const Json s = Built(k, u"units_code");
  const std::set<long> oneSection = {68, 69, 114, 115, 116, 143, 144};
  const std::set<long> noKt = {68, 69, 114, 115, 116, 117, 118, 119, 143, 144};
  const std::set<long> emptyHelp = {151, 250, 251, 252, 253};
  // The helps quoted in full that leave out a section; every other help has
  // the English name and all three language sections.
  const std::set<long> partialHelp = {38, 68, 69, 114, 115, 116, 117, 118, 119, 125, 143, 144, 163, 165};
  for (const auto& e : s["Type"]["EnumValues"]) {
    const long code = e["Value"].get<long>();
    const std::string d = e["Description"].get<std::string>(), h = e["Help"].get<std::string>();
    SCOPED_TRACE(code);
    EXPECT_EQ(!Has(d, "|"), oneSection.count(code) == 1) << d;
    EXPECT_EQ(!Has(d, "|kt|"), noKt.count(code) == 1) << d;
    EXPECT_EQ(h.empty(), emptyHelp.count(code) == 1) << h;
    if (!h.empty() && !partialHelp.count(code)) {
      EXPECT_TRUE(Has(h, "|fr|") && Has(h, "|de|") && Has(h, "|kt|")) << h;
    }
  }
}

// ---- the kinds of description

TEST(CompanyIdentificationCode, KindsOfDescription) {
  support::Kernel k;
  const Json s = Built(k, u"company_identification_code");
  std::vector<long> plain;
  int repeated = 0, transliterated = 0, allFour = 0;
  for (const auto& e : s["Type"]["EnumValues"]) {
    const std::string d = e["Description"].get<std::string>();
    const size_t kt = d.find("|kt|");
    if (!Has(d, "|")) {
      plain.push_back(e["Value"].get<long>());
    } else if (Has(d, "|fr|")) {
      ++allFour;
    } else if (kt != std::string::npos && d.substr(kt) == "|kt|.b." + d.substr(0, kt) + ".e.") {
      ++repeated;
    } else {
      ++transliterated;
    }
  }
  std::vector<long> expectedPlain = {1, 5, 18, 22, 39, 63, 79, 87};
  for (long c : Span(90, 99)) expectedPlain.push_back(c);
  for (long c : Span(101, 113)) expectedPlain.push_back(c);
  expectedPlain.push_back(229);
  EXPECT_EQ(plain, expectedPlain);
  EXPECT_EQ(repeated, 67);
  EXPECT_EQ(transliterated, 15);
  EXPECT_EQ(allFour, 4);
}

}  // namespace
