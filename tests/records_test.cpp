// Invariants every variable record must keep, checked on what each built
// variable hands the kernel: a record that gets them wrong fails here.
#include <algorithm>
#include <set>

#include "shell/catalogue.h"
#include "support.h"

namespace {

TEST(Records, EveryBuiltVariableKeepsTheTemplatesInvariants) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  for (const auto& e : palomet::TheCatalogue().variables) {
    const std::u16string name(e.name);
    const std::string what = com::ToUtf8(name);
    ASSERT_EQ(k.BuildVar(name), S_OK) << what;
    const support::Json v = k.Describe(name);
    // Every variable sets at least one class and has a type.
    ASSERT_TRUE(v.contains("ClassFlags")) << what;
    EXPECT_FALSE(v["ClassFlags"].empty()) << what;
    ASSERT_TRUE(v.contains("Type")) << what;
    const support::Json& t = v["Type"];
    const int code = t["TypeCode"];
    EXPECT_EQ(t.contains("Size"), code != kernel::kFloat) << what;
    if (code == kernel::kEnumerated) {
      ASSERT_FALSE(t["EnumValues"].empty()) << what;
      std::set<int> numbers;
      for (const auto& value : t["EnumValues"]) numbers.insert(value["Value"].get<int>());
      EXPECT_EQ(numbers.size(), t["EnumValues"].size()) << what << ": a number twice";
      EXPECT_EQ(t["LargestEnumValue"], *numbers.rbegin()) << what << ": the largest is the maximum";
    }
    if (code == kernel::kBitEnumerated) {
      ASSERT_FALSE(t["BitEnumValues"].empty()) << what;
      int largest = 0;
      for (const auto& bit : t["BitEnumValues"]) {
        const int mask = bit["Mask"];
        EXPECT_TRUE(mask > 0 && (mask & (mask - 1)) == 0) << what << ": one bit per mask";
        EXPECT_EQ(bit["Help"], "") << what;
        largest = std::max(largest, mask);
      }
      EXPECT_EQ(t["LargestBitMask"], largest) << what << ": the largest is the highest bit, not the OR";
    }
    // A code table carries class 12 alone and no label, help or handling.
    if (v["ClassFlags"] == support::Json{12} && code == kernel::kEnumerated) {
      EXPECT_FALSE(v.contains("Label") || v.contains("Help") || v.contains("Handling")) << what;
    }
  }
}

}  // namespace
