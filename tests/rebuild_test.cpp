// A second build of an item on the same object ends as the first: nothing
// added twice or lost, no text changed. Commands are the exception: their
// second build appends its transactions again to the list the kernel holds
// and installs its response codes anew.
#include "path_fixture.h"

namespace {

using support::Json;

// What the second build of an item leaves, from what the first left.
Json AfterASecondBuild(const support::ItemName& item, const Json& first) {
  if (item.kind != kernel::kCommand) return first;
  Json second = first;
  for (const Json& t : first["Transactions"]) second["Transactions"].push_back(t);
  return second;
}

// Each item is built twice in a row on its registered object.
void BuildEveryItemTwice(support::Kernel& k) {
  const auto items = support::BuiltItems();
  ASSERT_EQ(items.size(), 673u);
  for (const auto& item : items) {
    const std::string what = com::ToUtf8(item.name);
    ASSERT_EQ(k.Build(item.name, item.kind), S_OK) << what;
    const Json first = k.Describe(item.name, item.kind);
    ASSERT_EQ(k.Build(item.name, item.kind), S_OK) << what;
    EXPECT_EQ(k.Describe(item.name, item.kind), AfterASecondBuild(item, first)) << what;
  }
}

// Where nothing was built before, every path into an array or a collection
// fails and is reported.
TEST(Rebuild, EveryItemBuiltTwiceEndsAsBuiltOnceWhereNothingElseWasBuilt) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  BuildEveryItemTwice(k);
}

// Over a device built once whole (its commands aside), with the dynamic variables on device
// variables 0 to 3, every path resolves.
TEST(Rebuild, EveryItemBuiltTwiceEndsAsBuiltOnceOverTheWholeDevice) {
  support::Kernel k;
  k.Rec().SetTracing(false);
  k.RegisterAll();
  fixture::Codes(k, {0, 1, 2, 3});
  // Commands are no path's target: they stay unbuilt, so that their first
  // build below is their first.
  for (const auto& item : support::BuiltItems())
    if (item.kind != kernel::kCommand) {
      ASSERT_EQ(k.Build(item.name, item.kind), S_OK);
    }
  BuildEveryItemTwice(k);
}

}  // namespace
