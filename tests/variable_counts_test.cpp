// The variable attributes of the whole description, counted over a full
// build: how many variables carry a label, a help, each set of classes, each
// handling, each type code and size, each format, scaling factor and limit of
// their own, and each constant unit. Device variables 2 to 15 are counted on
// their own as well, their share of the whole.
#include <cctype>
#include <map>
#include <string>

#include "path_fixture.h"
#include "shell/catalogue.h"

namespace {

using standin::Json;
using Counts = std::map<std::string, int>;

// Adds one variable's attributes to counts under readable keys; std::map creates a key at zero on
// first use, so a key appears only if some variable hit it, and the expected maps list no zero
// counts.
void Count(const Json& var, Counts& counts) {
  if (var.contains("Label")) ++counts["label"];
  if (var.contains("Help")) {
    ++counts["help"];
    // An empty help is counted twice: under "help" and under "help \"\"".
    if (var["Help"] == "") ++counts["help \"\""];
  }
  // Class flags are keyed by their JSON dump, e.g. a variable with flags 8, 9 and 10 counts under
  // "classes [8,9,10]".
  ++counts["classes " + var["ClassFlags"].dump()];
  // Four handling cases: key absent counts as none; present with both flags false counts as
  // cleared; e.g. Read true, Write false counts under "handling Read".
  if (!var.contains("Handling")) {
    ++counts["handling none"];
  } else {
    const bool read = var["Handling"]["Read"], write = var["Handling"]["Write"];
    ++counts[read && write ? "handling Read+Write"
             : read        ? "handling Read"
             : write       ? "handling Write"
                           : "handling cleared"];
  }
  const Json& type = var["Type"];
  // The type code is always counted; the size is counted under its code, e.g. a type 4 of size 1
  // adds to "type 4" and to "type 4 size 1".
  const std::string code = "type " + type["TypeCode"].dump();
  ++counts[code];
  if (type.contains("Size")) ++counts[code + " size " + type["Size"].dump()];
  // Formats and scaling are counted only when they differ from the defaults "%G" and 1, so these
  // keys count the variables with a value of their own.
  if (type.contains("DisplayFormat") && type["DisplayFormat"] != "%G")
    ++counts["display " + type["DisplayFormat"].get<std::string>()];
  if (type.contains("EditFormat") && type["EditFormat"] != "%G")
    ++counts["edit " + type["EditFormat"].get<std::string>()];
  // The factor is keyed by its JSON dump, so 3.125E-05 appears as "scaling 3.125e-05".
  if (type.contains("ScalingFactor") && type["ScalingFactor"] != 1) ++counts["scaling " + type["ScalingFactor"].dump()];
  if (type.contains("MinValue")) ++counts["minimum"];
  if (type.contains("MaxValue")) ++counts["maximum"];
  // The unit is keyed by its full text, markers included, so "s" and "s|kt|.b.s.e." are separate
  // keys.
  if (var.contains("ConstantUnit")) ++counts["unit " + var["ConstantUnit"].get<std::string>()];
}

// A variable of device variables 2 to 15: its name ends in "_var" and the
// family's number.
bool OfFamiliesTwoToFifteen(const std::string& name) {
  // rfind takes the last "_var", so the number is read after it; e.g. "Value_var12" gives "12",
  // while a name ending in "_var" has no number and fails.
  const size_t var = name.rfind("_var");
  if (var == std::string::npos || var + 4 == name.size()) return false;
  const std::string number = name.substr(var + 4);
  // Any non-digit after "_var" rejects the name, e.g. "_variable" leaves "iable".
  for (char c : number)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  const int n = std::stoi(number);
  // Device variables 0 and 1 fail this range, e.g. "UpdatePeriod_int_var0" gives 0 and
  // "transfer_function_var1" gives 1.
  return n >= 2 && n <= 15;
}

// Builds every variable the catalogue lists on one kernel and tallies all of them, and the family
// variables separately, against fixed totals.
TEST(VariableCounts, TheWholeDescriptionCountsAsTheTemplateSays) {
  support::Kernel k;
  // Tracing is off since only the final states are read, not the calls that produced them.
  k.Rec().SetTracing(false);
  k.RegisterAll();
  Counts all, families;
  for (const auto& entry : palomet::TheCatalogue().variables) {
    const std::u16string name(entry.name);
    // ASSERT stops the test at the first variable that fails to build, naming it.
    ASSERT_EQ(k.BuildVar(name), S_OK) << com::ToUtf8(name);
    const Json var = k.Describe(name);
    Count(var, all);
    if (OfFamiliesTwoToFifteen(com::ToUtf8(name))) Count(var, families);
  }

  // Device variables 2 to 15: 312 variables.
  EXPECT_EQ(families, (Counts{
                          {"label", 246},         {"help", 100},
                          {"help \"\"", 14},      {"classes [9]", 56},
                          {"classes [8]", 252},   {"classes [2]", 4},
                          {"handling Read", 270}, {"handling Read+Write", 24},
                          {"handling Write", 14}, {"handling none", 4},
                          {"type 0", 172},        {"type 3", 28},
                          {"type 3 size 3", 14},  {"type 3 size 4", 14},
                          {"type 4", 98},         {"type 4 size 1", 98},
                          {"type 5", 14},         {"type 5 size 1", 14},
                          {"display .3f", 172},   {"display 7d", 14},
                          {"edit 8.3f", 18},      {"scaling 3.125e-05", 14},
                          {"unit s", 14},         {"unit s|kt|.b.s.e.", 14},
                      }));

  // Each group covers every variable once: handling 369 + 33 + 17 + 77 = 496, and the class sets
  // and the type codes also add up to 496.
  EXPECT_EQ(all, (Counts{
                     {"label", 376},
                     {"help", 205},
                     {"help \"\"", 21},
                     {"classes [8]", 302},
                     {"classes [9]", 68},
                     {"classes [12]", 51},
                     {"classes [8,9,10]", 25},  // 8, 10, 9 on 23; 8, 9, 10 on 2
                     {"classes [7]", 15},
                     {"classes [2]", 13},
                     {"classes [7,9,10]", 8},
                     {"classes [4]", 6},
                     {"classes [4,9]", 3},
                     {"classes [2,9]", 3},
                     {"classes [8,9]", 1},
                     {"classes [10,12]", 1},
                     {"handling Read", 369},
                     {"handling Read+Write", 33},
                     {"handling Write", 17},
                     {"handling none", 77},
                     {"type 0", 212},
                     {"type 3", 44},
                     {"type 3 size 1", 9},
                     {"type 3 size 2", 1},
                     {"type 3 size 3", 18},
                     {"type 3 size 4", 16},
                     {"type 4", 166},
                     {"type 4 size 1", 161},
                     {"type 4 size 2", 5},
                     {"type 5", 51},
                     {"type 5 size 1", 51},
                     {"type 6", 18},
                     {"type 6 size 1", 18},
                     {"type 7", 1},
                     {"type 7 size 32", 1},
                     {"type 8", 3},
                     {"type 8 size 8", 1},
                     {"type 8 size 16", 1},
                     {"type 8 size 32", 1},
                     {"type 11", 1},
                     {"type 11 size 3", 1},
                     {"display .3f", 209},
                     {"display 5.2f", 3},
                     {"display 7d", 16},
                     {"edit 8.3f", 26},
                     {"edit 8u", 1},
                     {"scaling 3.125e-05", 16},
                     {"minimum", 2},
                     {"maximum", 7},
                     {"unit s", 16},
                     {"unit s|kt|.b.s.e.", 16},
                     {"unit mA|kt|.b.mA.e.", 3},
                     {"unit %|kt|%", 3},
                 }));
}

}  // namespace
