// Registration: every item of the catalogue, with its kind, in order, and
// the reference lists the kernel hands in.
#include <set>

#include "shell/catalogue.h"
#include "support.h"

namespace {

using support::Kernel;
using Init = HRESULT (STDMETHODCALLTYPE IDDDataModel::*)(IComponentModel*, IItemRefList*, IItemRefList*);

// One row per registration procedure: the member-function pointer to call, a label for failure
// messages, and how many entries that procedure is expected to leave in the item list, the command
// list and the relation list.
struct KindCase {
  const char* what;
  Init init;
  size_t items;
  size_t commands;
  size_t relations;
};

// Rows follow catalogue order, and their item counts add up to 673 (496+46+69+1+13+22+10+16), the
// total the next test expects from RegisterAll. Relations register 22 items but list only 21, so
// one relation item is not put in the relation list.
const KindCase kKinds[] = {
    {"variables", &IDDDataModel::InitVariables, 496, 0, 0},
    {"commands", &IDDDataModel::InitCommands, 46, 46, 0},
    {"menus", &IDDDataModel::InitMenus, 69, 0, 0},
    {"edit displays", &IDDDataModel::InitEditDisplays, 1, 0, 0},
    {"methods", &IDDDataModel::InitMethods, 13, 0, 0},
    {"relations", &IDDDataModel::InitRelations, 22, 0, 21},
    {"arrays", &IDDDataModel::InitArrays, 10, 0, 0},
    {"collections", &IDDDataModel::InitCollections, 16, 0, 0},
};

// n starts at -1, so a get_Count that writes nothing shows up as -1 rather than as a believable
// count such as 0.
LONG Count(IItemRefList* list) {
  LONG n = -1;
  list->get_Count(&n);
  return n;
}

// Each case gets a fresh Kernel; reusing one would add up items across procedures, as the
// repeated-init test below shows.
TEST(Registration, EachKindAddsItsItemsAndTouchesOnlyItsList) {
  for (const auto& c : kKinds) {
    Kernel k;
    // All three lists are handed to every procedure, so the count checks that follow can show that
    // the unused lists stay empty.
    ASSERT_EQ((k.model()->*c.init)(k.env().model(), k.env().commands(), k.env().relations()), S_OK) << c.what;
    EXPECT_EQ(k.env().Items().size(), c.items) << c.what;
    EXPECT_EQ(Count(k.env().commands()), static_cast<LONG>(c.commands)) << c.what;
    EXPECT_EQ(Count(k.env().relations()), static_cast<LONG>(c.relations)) << c.what;
    // A list a procedure does not use is never called.
    const auto listCalls = support::Only(k.Trace(), {"IItemRefList."});
    // Each entry a procedure lists costs exactly one IItemRefList call. For commands that is 46
    // calls and 0 relations; for variables there are no such calls at all.
    EXPECT_EQ(listCalls.size(), c.commands + c.relations) << c.what;
  }
}

TEST(Registration, AllItemsInCatalogueOrderWithTheirKinds) {
  Kernel k;
  k.RegisterAll();
  const auto items = k.env().Items();
  // 673 is the sum of the item counts in kKinds.
  ASSERT_EQ(items.size(), 673u);
  std::vector<std::pair<std::u16string, LONG>> expected;
  // The expected sequence is concatenated table by table in the same order as kKinds, so any
  // reordering of registration fails at the first shifted index.
  const auto& cat = palomet::TheCatalogue();
  auto add = [&](const auto& table) {
    for (const auto& e : table) expected.emplace_back(std::u16string(e.name), e.kind);
  };
  add(cat.variables);
  add(cat.commands);
  add(cat.menus);
  add(cat.editDisplays);
  add(cat.methods);
  add(cat.relations);
  add(cat.arrays);
  add(cat.collections);
  ASSERT_EQ(expected.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].name, expected[i].first) << i;
    EXPECT_EQ(items[i].kind, expected[i].second) << i;
  }
  // Names are unique across kinds, also ignoring letter case.
  std::set<std::string> folded;
  for (const auto& item : items) {
    std::string s = com::ToUtf8(item.name);
    // std::tolower works byte by byte on the UTF-8 text, so under the default C locale only ASCII
    // letters are folded.
    for (auto& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(folded.insert(s).second) << s;
  }
}

TEST(Registration, CatalogueLandmarks) {
  const auto& cat = palomet::TheCatalogue();
  struct Case {
    // Positions are 1-based to match the catalogue listing, hence the subtraction below: 496 reads
    // index 495, the last variable.
    std::span<const palomet::AttrEntry<IVarAttrs>>::size_type position;  // 1-based
    std::u16string_view name;
  } const variables[] = {{1, u"device_profile_H7"}, {24, u"trim_point_codes"}, {55, u"device_status"},
                         {65, u"device_id"},         {128, u"Value_var0"},      {495, u"Simulated_var15"},
                         {496, u"alarm_select_code"}};
  for (const auto& c : variables) EXPECT_EQ(cat.variables[c.position - 1].name, c.name);
  EXPECT_EQ(cat.commands.back().name, u"write_pv_alarm_code");
  EXPECT_EQ(cat.menus.back().name, u"upload_variables");
  EXPECT_EQ(cat.methods.back().name, u"Self_Test_Method");
  EXPECT_EQ(cat.arrays.back().name, u"dynamic_variables");
  EXPECT_EQ(cat.collections.back().name, u"device_variable_15");

  Kernel k;
  k.RegisterAll();
  // Attrs answers null when no item is registered under that name with that exact kind, so the
  // same name can be present for one kind and absent for another.
  auto has = [&](const std::u16string& name, LONG kind) { return bool(k.Attrs(name, kind)); };
  for (int n : {0, 5, 14, 24}) EXPECT_TRUE(has(u"device_specific_status_" + com::FromUtf8(std::to_string(n)).value(), 0));
  // Status numbers 6 through 13 are a gap: these names must not be registered at all.
  for (int n = 6; n <= 13; ++n)
    EXPECT_FALSE(has(u"device_specific_status_" + com::FromUtf8(std::to_string(n)).value(), 0)) << n;
  for (int n = 0; n <= 15; ++n) {
    const std::u16string s = com::FromUtf8(std::to_string(n)).value();
    EXPECT_TRUE(has(u"menu_sensor_" + s + u"_info", kernel::kMenu));
    // Comparing with n <= 9 checks both directions at once: trim-point menus exist for sensors 0
    // to 9 and are absent for 10 to 15.
    EXPECT_EQ(has(u"menu_sensor_" + s + u"_trim_points", kernel::kMenu), n <= 9) << n;
    EXPECT_TRUE(has(u"device_variable_" + s, kernel::kCollection));
    EXPECT_TRUE(has(u"device_variable_" + s + u"_unit", kernel::kUnitRelation));
    // A collection name asked for under the unit-relation kind must not be found, because lookup
    // matches name and kind together.
    EXPECT_FALSE(has(u"device_variable_" + s, kernel::kUnitRelation));
  }
}

TEST(Registration, OneItemMakesExactlyTheseCalls) {
  Kernel k;
  ASSERT_EQ(k.model()->InitCommands(k.env().model(), k.env().commands(), k.env().relations()), S_OK);
  const auto trace = k.Trace();
  // The first eight calls belong to the first command: its attributes object, its reference, the
  // command-list Add, then the item-list Add. The reference goes into the command list before the
  // item goes into the item list.
  const std::vector<std::string> first(trace.begin(), trace.begin() + 8);
  EXPECT_EQ(first, (std::vector<std::string>{
                       "new CmdAttrs",
                       "new ItemRef",
                       "IItemRef.Init(&\"read_unique_identifier\", I4& 1)",
                       "IItemRefList.Add(<ItemRef \"read_unique_identifier\" 1>, I4& 0, I4& 0)",
                       "ICmdAttrs.ItemRef(<ItemRef \"read_unique_identifier\" 1>)",
                       "IComponentModel.ItemList()",
                       "ICmdAttrs.Item()",
                       "IItemList.Add(<Item <ItemRef \"read_unique_identifier\" 1>>)",
                   }));
  // 46 commands times 8 calls gives 368, so every command makes the same eight calls and nothing
  // else appears in the trace.
  EXPECT_EQ(trace.size(), 46u * 8);
}

TEST(Registration, CommandListHoldsTheVeryReferencesTheObjectsCarry) {
  Kernel k;
  ASSERT_EQ(k.model()->InitCommands(k.env().model(), k.env().commands(), k.env().relations()), S_OK);
  const auto items = k.env().Items();
  ASSERT_EQ(Count(k.env().commands()), 46);
  for (LONG i = 0; i < 46; ++i) {
    com::Ptr<IItemRef> listed;
    k.env().commands()->get_Item(i, listed.put());
    com::Ptr<IItem> item;
    // The stored attrs object does not answer IItem. The item is reached only through
    // ICmdAttrs::get_Item and then queried from the generic IDispatch.
    ASSERT_EQ(items[static_cast<size_t>(i)].attrs.query(item), E_NOINTERFACE);  // the attrs, not the item
    com::Ptr<IDispatch> generic;
    com::Ptr<ICmdAttrs> cmd;
    items[static_cast<size_t>(i)].attrs.query(cmd);
    cmd->get_Item(generic.put());
    generic.query(item);
    com::Ptr<IItemRef> carried;
    item->get_ItemRef(carried.put());
    // The two pointers are compared by address, so the list must hold the same reference object
    // the item carries, not an equal copy.
    EXPECT_EQ(listed.get(), carried.get()) << i;
  }
}

// The 16 device-variable unit relations come first (0 to 15), then serial_num at 16, through to
// qvUnitRelation at 20. The write-as-one relation is the 22nd item and is the one left out of the
// relation list.
TEST(Registration, RelationsInOneOrderWriteAsOneNotListed) {
  Kernel k;
  ASSERT_EQ(k.model()->InitRelations(k.env().model(), k.env().commands(), k.env().relations()), S_OK);
  std::vector<std::string> listed;
  for (LONG i = 0; i < Count(k.env().relations()); ++i) {
    com::Ptr<IItemRef> r;
    k.env().relations()->get_Item(i, r.put());
    com::Bstr name;
    r->get_Name(name.put());
    listed.push_back(com::ToUtf8(name.view()));
  }
  ASSERT_EQ(listed.size(), 21u);
  EXPECT_EQ(listed[0], "device_variable_0_unit");
  EXPECT_EQ(listed[15], "device_variable_15_unit");
  EXPECT_EQ(listed[16], "serial_num");
  EXPECT_EQ(listed[20], "qvUnitRelation");
  const auto items = k.env().Items();
  ASSERT_EQ(items.size(), 22u);
  EXPECT_EQ(items[16].kind, kernel::kRefreshRelation);
  EXPECT_EQ(items.back().name, u"range_w_as_one");
  EXPECT_EQ(items.back().kind, kernel::kWriteAsOneRelation);
}

// A second call does not replace the first: 13 methods twice gives 26 items, and each item has its
// own attrs object.
TEST(Registration, RepeatedInitRegistersAgainWithNewObjects) {
  Kernel k;
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(k.model()->InitMethods(k.env().model(), k.env().commands(), k.env().relations()), S_OK);
  const auto items = k.env().Items();
  ASSERT_EQ(items.size(), 26u);
  std::set<IDispatch*> distinct;
  for (const auto& item : items) distinct.insert(item.attrs.get());
  EXPECT_EQ(distinct.size(), 26u);
}

TEST(Registration, RefusedTenthCommandLeavesTheFirstNine) {
  Kernel k;
  // The 10th IItemList.Add call is made to fail with this code. The procedure returns that same
  // code, and no rollback is made.
  k.Rec().Inject({10, "IItemList.Add", MAKE_HR(0x80041234u)});
  EXPECT_EQ(k.model()->InitCommands(k.env().model(), k.env().commands(), k.env().relations()), MAKE_HR(0x80041234u));
  const auto items = k.env().Items();
  ASSERT_EQ(items.size(), 9u);
  EXPECT_EQ(items.back().name, u"read_device_variables_and_status");  // the ninth command
  // The tenth reference was already in the command list, because the list Add comes before the
  // item-list Add. So the command list holds 10 entries while the item list holds 9.
  ASSERT_EQ(Count(k.env().commands()), 10);
  com::Ptr<IItemRef> tenth;
  k.env().commands()->get_Item(9, tenth.put());
  com::Bstr name;
  tenth->get_Name(name.put());
  EXPECT_EQ(name.view(), u"read_message");
}

TEST(Registration, MissingObjectsFailInsteadOfCrashing) {
  Kernel k;
  auto* m = k.env().model();
  auto* c = k.env().commands();
  auto* r = k.env().relations();
  // A null component model is refused for every kind. A null list is refused only by the procedure
  // that writes to it.
  for (const auto& kind : kKinds) EXPECT_EQ((k.model()->*kind.init)(nullptr, c, r), E_POINTER) << kind.what;
  EXPECT_EQ(k.model()->InitCommands(m, nullptr, r), E_POINTER);
  EXPECT_EQ(k.model()->InitRelations(m, c, nullptr), E_POINTER);
  // The lists a procedure does not use may be missing.
  EXPECT_EQ(k.model()->InitVariables(m, nullptr, nullptr), S_OK);
  EXPECT_EQ(k.model()->InitMenus(m, nullptr, nullptr), S_OK);
  EXPECT_EQ(k.model()->InitCommands(m, c, nullptr), S_OK);
  EXPECT_EQ(k.model()->InitRelations(m, nullptr, r), S_OK);
  // A component model that answers no item list: a failure, not a crash.
  k.Rec().Inject({1, "IComponentModel.ItemList", S_OK, standin::FaultMode::kNoObject});
  EXPECT_EQ(k.model()->InitArrays(m, c, r), E_POINTER);
  // The earlier injection is dropped so that only the next fault is in play.
  k.Rec().ClearFaults();
  // An attribute object whose generic item is no item.
  k.Rec().Inject({1, "IArrayAttrs.Item", S_OK, standin::FaultMode::kForeign});
  // kForeign hands back an object that does not answer IItem, and registration returns the failed
  // query's E_NOINTERFACE.
  EXPECT_EQ(k.model()->InitArrays(m, c, r), E_NOINTERFACE);
}

}  // namespace
