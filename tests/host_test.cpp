// ddhost's session: the component loaded from its module file.
#include "host/session.h"
#include "support.h"

namespace {

TEST(Host, DumpHoldsEveryItemKindByKindAndTheErrorReport) {
  host::Module module;
  std::string error;
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  standin::Json dump;
  {
    host::Session session(module);
    ASSERT_EQ(session.Open(), S_OK);
    ASSERT_EQ(session.RegisterAll(), S_OK);
    standin::Rec().SetTracing(false);
    ASSERT_EQ(session.Dump(&dump), S_OK);
  }
  ASSERT_EQ(dump.size(), 2u);
  ASSERT_TRUE(dump["errors"].is_array());
  const auto& items = dump["items"];
  ASSERT_EQ(items.size(), 673u);
  EXPECT_EQ(items[0]["name"], "device_profile_H7");
  EXPECT_EQ(items[0]["kind"], "Variable");
  EXPECT_EQ(items[672]["name"], "device_variable_15");
  EXPECT_EQ(items[672]["kind"], "Collection");
  // Kinds in kind order; the refresh relation comes before the unit relations.
  EXPECT_EQ(items[496 + 46 + 69 + 1 + 13]["name"], "serial_num");
  EXPECT_EQ(items[496 + 46 + 69 + 1 + 13 + 1]["kind"], "UnitRelation");
  for (const auto& item : items)
    if (item["name"] == "device_status") {
      EXPECT_EQ(item["Label"], "Device status|de|Ger\xD0\xB4testatus");
    }
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  standin::Rec().Reset();
}

TEST(Host, KindNames) {
  EXPECT_EQ(host::ParseKind("UnitRelation"), kernel::kUnitRelation);
  EXPECT_EQ(host::ParseKind("9"), kernel::kCollection);
  EXPECT_EQ(host::ParseKind("variable"), -1);
}

}  // namespace
