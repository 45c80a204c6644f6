// Fault injection: every kernel call a build or a registration makes is made
// to fail in turn. The operation must return exactly that status with an
// empty result, keep the caller's object, and leave nothing alive once
// everything is released.
#include "shell/catalogue.h"
#include "support.h"

namespace {

struct Target {
  std::u16string name;
  LONG kind;
};

// Every item whose builder is part of the component.
std::vector<Target> BuiltItems() {
  std::vector<Target> out;
  const auto& cat = palomet::TheCatalogue();
  auto add = [&](const auto& table, auto builder) {
    for (const auto& e : table)
      if (e.*builder) out.push_back({std::u16string(e.name), e.kind});
  };
  add(cat.variables, &palomet::AttrEntry<IVarAttrs>::build);
  add(cat.commands, &palomet::AttrEntry<ICmdAttrs>::build);
  add(cat.menus, &palomet::AttrEntry<IMenuAttrs>::build);
  add(cat.editDisplays, &palomet::AttrEntry<IEditDisplayAttrs>::build);
  add(cat.methods, &palomet::MethodEntry::build);
  for (const auto& e : cat.relations)
    if (e.refresh || e.unit || e.writeAsOne) out.push_back({std::u16string(e.name), e.kind});
  add(cat.arrays, &palomet::AttrEntry<IArrayAttrs>::build);
  add(cat.collections, &palomet::AttrEntry<ICollectionAttrs>::build);
  return out;
}

HRESULT Injected(int n) { return MAKE_HR(0x80AA0000u | static_cast<unsigned>(n)); }

void Quiet(support::Kernel& k) {
  k.Rec().Reset();
  k.Rec().SetTracing(false);
}

TEST(FaultSweep, EveryBuilderFailsCleanlyAtEveryCall) {
  const long texts = com::LiveTexts();
  for (const Target& t : BuiltItems()) {
    const std::string name = com::ToUtf8(t.name);
    {
      support::Kernel k;
      Quiet(k);
      k.RegisterAll();
      Quiet(k);
      ASSERT_EQ(k.Build(t.name, t.kind), S_OK) << name;
      const int calls = k.Rec().calls();
      for (int n = 1; n <= calls; ++n) {
        // The kernel forgets what it built, so every run makes the calls of the first.
        k.env().MarkAllStale();
        Quiet(k);
        k.Rec().Inject({n, "", Injected(n)});
        const com::Ptr<IDispatch> registered = k.Attrs(t.name, t.kind);
        com::Ptr<IUnknown> obj, result;
        ASSERT_EQ(k.Build(t.name, t.kind, &obj, &result), Injected(n)) << name << " call " << n;
        EXPECT_FALSE(result) << name << " call " << n;
        com::Ptr<IUnknown> same;
        registered.query(same);
        EXPECT_EQ(obj.get(), same.get()) << name << " call " << n;
        EXPECT_EQ(com::LiveTexts(), texts) << name << " call " << n;
      }
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << name;
  }
}

TEST(FaultSweep, RegistrationFailsCleanlyAtEveryCall) {
  const long texts = com::LiveTexts();
  for (LONG kind : {kernel::kVariable, kernel::kCommand, kernel::kMenu, kernel::kEditDisplay, kernel::kMethod,
                    kernel::kRefreshRelation, kernel::kArray, kernel::kCollection}) {
    int calls = 0;
    {
      support::Kernel k;
      Quiet(k);
      ASSERT_EQ(k.Register(kind), S_OK);
      calls = k.Rec().calls();
    }
    for (int n = 1; n <= calls; ++n) {
      {
        support::Kernel k;
        Quiet(k);
        k.Rec().Inject({n, "", Injected(n)});
        ASSERT_EQ(k.Register(kind), Injected(n)) << standin::KindName(kind) << " call " << n;
      }
      ASSERT_EQ(standin::LiveObjects(), 0) << standin::KindName(kind) << " call " << n;
      ASSERT_EQ(com::LiveTexts(), texts) << standin::KindName(kind) << " call " << n;
    }
  }
}

}  // namespace
