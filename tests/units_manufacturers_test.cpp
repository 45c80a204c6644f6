// The form of the texts of the engineering units table and the manufacturer
// identification tables. (Their shapes and the rows that stand out are in
// code_tables_test.cpp.)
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

std::vector<long> Span(long first, long last) {
  std::vector<long> out;
  for (long c = first; c <= last; ++c) out.push_back(c);
  return out;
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
