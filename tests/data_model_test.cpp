// DDDataModel's operations and the dispatch behind them.
#include <functional>

#include "shell/catalogue.h"
#include "shell/data_model.h"
#include "support.h"

namespace {

using support::Kernel;

struct Call {
  HRESULT hr;
  com::Ptr<IVarAttrs> obj;     // what the caller's Obj holds afterwards
  com::Ptr<IVarAttrs> result;
};

// ComputeVarAttrs (or ComputeVarType) with a name given as is.
Call Compute(Kernel& k, BSTR* name, IVarAttrs* obj, bool asType = false) {
  // Compute keeps its own reference to obj in c.obj and passes that slot's address, so the test
  // sees whether the operation replaced or cleared the caller's Obj; name is handed on exactly as
  // given, including a null pointer.
  Call c;
  c.obj = com::Ptr<IVarAttrs>(obj);
  // Both operations share one signature, so a member pointer picks between them and every other
  // argument stays the same.
  auto op = asType ? &IDDDataModel::ComputeVarType : &IDDDataModel::ComputeVarAttrs;
  c.hr = (k.model()->*op)(k.env().kernel(), k.env().model(), name, c.obj.addressof(), c.result.put());
  return c;
}

// Matching is exact: a different case, a trailing blank, the empty name or another item's name all
// count as no match, and the operation answers S_OK, leaves Obj alone and hands the same object
// back as the result.
TEST(DataModel, NamesThatMatchNoVariableComeBackUnchanged) {
  Kernel k;
  k.RegisterAll();
  const com::Ptr<IVarAttrs> obj = k.Var(u"device_status");
  for (std::u16string_view name : {std::u16string_view(u"read_pv"), std::u16string_view(u"Device_Status"),
                                   std::u16string_view(u"device_status "), std::u16string_view(u""),
                                   std::u16string_view(u"device_variable_0"), std::u16string_view(u"DEVICE_STATUS")}) {
    k.ClearTrace();
    com::Bstr n(name);
    const Call c = Compute(k, n.addressof(), obj.get());
    EXPECT_EQ(c.hr, S_OK);
    EXPECT_EQ(c.obj.get(), obj.get());
    EXPECT_EQ(c.result.get(), obj.get());
    // An empty trace shows that no kernel call was made and so no builder ran for these names.
    EXPECT_TRUE(k.Trace().empty()) << com::ToUtf8(name);  // no builder ran
    EXPECT_EQ(n.view(), name);                             // the name is only read
  }
  // A null name is the empty text.
  BSTR none = nullptr;
  // A null BSTR and a null name pointer both take the no-match path.
  const Call c = Compute(k, &none, obj.get());
  EXPECT_EQ(c.hr, S_OK);
  EXPECT_EQ(c.result.get(), obj.get());
  const Call d = Compute(k, nullptr, obj.get());
  EXPECT_EQ(d.hr, S_OK);
  EXPECT_EQ(d.result.get(), obj.get());
}

// With no match and a null Obj, the result is the null Obj passed through, so success comes with
// an empty result.
TEST(DataModel, NoMatchAndNoObjectIsAnEmptySuccess) {
  Kernel k;
  com::Bstr n(u"no_such_variable");
  const Call c = Compute(k, n.addressof(), nullptr);
  EXPECT_EQ(c.hr, S_OK);
  EXPECT_FALSE(c.result);
}

// A name that does match needs an object to build on: with a null Obj the call fails with
// E_POINTER, and both Obj and result stay empty.
TEST(DataModel, ABuilderOnNoObjectFails) {
  Kernel k;
  k.RegisterAll();
  com::Bstr n(u"device_status");
  const Call c = Compute(k, n.addressof(), nullptr);
  EXPECT_EQ(c.hr, E_POINTER);
  EXPECT_FALSE(c.result);
  EXPECT_FALSE(c.obj);
}

// The builder fills in the object it was handed and does not make a new one: result, Obj and the
// registered variable are all the same pointer, and its label is set afterwards.
TEST(DataModel, MatchingNameRunsItsBuilderOnceOnTheSameObject) {
  Kernel k;
  k.RegisterAll();
  const com::Ptr<IVarAttrs> obj = k.Var(u"device_status");
  k.ClearTrace();
  com::Bstr n(u"device_status");
  const Call c = Compute(k, n.addressof(), obj.get());
  ASSERT_EQ(c.hr, S_OK);
  EXPECT_EQ(c.obj.get(), obj.get());
  EXPECT_EQ(c.result.get(), obj.get());
  EXPECT_FALSE(k.Trace().empty());
  EXPECT_EQ(k.Describe(u"device_status")["Label"], "Device status|de|Ger\xD0\xB4testatus");
}

TEST(DataModel, ComputeVarTypeAnswersTheFullAttributeObject) {
  // Each kernel works while its classes are the latest registered, so each
  // records all of its own build.
  com::Bstr n(u"device_flags");
  Kernel a;
  a.RegisterAll();
  a.ClearTrace();
  // Each kernel's Var is looked up after its own ClearTrace, so a trace holds only what its one
  // Compute call did.
  const Call attrs = Compute(a, n.addressof(), a.Var(u"device_flags").get());
  Kernel b;
  b.RegisterAll();
  b.ClearTrace();
  const Call type = Compute(b, n.addressof(), b.Var(u"device_flags").get(), true);
  ASSERT_EQ(attrs.hr, S_OK);
  ASSERT_EQ(type.hr, S_OK);
  EXPECT_EQ(type.result.get(), b.Var(u"device_flags").get());
  EXPECT_EQ(a.Describe(u"device_flags"), b.Describe(u"device_flags"));
  EXPECT_FALSE(a.Trace().empty());
  // Identical traces show that ComputeVarType runs the same kernel calls as ComputeVarAttrs, and
  // the identical descriptions show it produces the same object state.
  EXPECT_EQ(a.Trace(), b.Trace());
}

TEST(DataModel, AFailingBuildKeepsObjAndAnswersNothingThenAllIsWellAgain) {
  Kernel k;
  k.RegisterAll();
  const com::Ptr<IVarAttrs> obj = k.Var(u"device_status");
  // The fault makes the build fail partway through, after the label has been written, so this
  // shows that a failure does not undo what was already set.
  k.Rec().Inject({3, "IVarClassFlags.Flag", MAKE_HR(0x80047777u)});
  com::Bstr n(u"device_status");
  const Call failed = Compute(k, n.addressof(), obj.get());
  EXPECT_EQ(failed.hr, MAKE_HR(0x80047777u));
  EXPECT_FALSE(failed.result);
  EXPECT_EQ(failed.obj.get(), obj.get());
  EXPECT_EQ(k.Describe(u"device_status")["Label"], "Device status|de|Ger\xD0\xB4testatus");  // set before
  k.Rec().ClearFaults();
  // Once the faults are cleared, the same object can be built again on the same kernel.
  const Call again = Compute(k, n.addressof(), obj.get());
  EXPECT_EQ(again.hr, S_OK);
  EXPECT_EQ(again.result.get(), obj.get());
}

// Two calls give two distinct objects, so each caller gets a fresh collection, and that collection
// starts with a Count of 0.
TEST(DataModel, CompilerAttributesAreANewEmptyCollectionEachTime) {
  Kernel k;
  com::Ptr<IKeyedCollection> a, b;
  ASSERT_EQ(k.model()->GetCompilerAttrs(a.put()), S_OK);
  ASSERT_EQ(k.model()->GetCompilerAttrs(b.put()), S_OK);
  EXPECT_NE(a.get(), b.get());
  LONG n = -1;
  a->get_Count(&n);
  EXPECT_EQ(n, 0);
}

TEST(DataModel, MethodBodiesAndValidity) {
  Kernel k;
  k.RegisterAll();
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  com::Ptr<IItem> item;
  // Whether the method name is unknown or registered, ExecuteMethodBody succeeds, leaves inAbort
  // false and makes no kernel call.
  for (std::u16string_view name : {std::u16string_view(u"no_such_method"), std::u16string_view(u"LOOP_TEST")}) {
    com::Bstr n(name);
    k.ClearTrace();
    EXPECT_EQ(k.model()->ExecuteMethodBody(k.env().kernel(), k.env().model(), n.addressof(), item.addressof(),
                                           &inAbort),
              S_OK);
    EXPECT_EQ(inAbort, VARIANT_FALSE);
    EXPECT_TRUE(k.Trace().empty());
  }
  // The validity operations answer true and touch neither Name nor Obj.
  com::Bstr n(u"device_status");
  BSTR before = n.get();
  com::Ptr<IVarAttrs> var = k.Var(u"device_status");
  IVarAttrs* obj = var.get();
  VARIANT_BOOL valid = VARIANT_FALSE;
  k.ClearTrace();
  // ComputeVarValidity is called with no kernel and no model, which shows that the answer of true
  // needs neither of them.
  EXPECT_EQ(k.model()->ComputeVarValidity(nullptr, nullptr, n.addressof(), &obj, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  EXPECT_EQ(n.get(), before);
  EXPECT_EQ(obj, var.get());
  IMethodAttrs* method = nullptr;
  valid = VARIANT_FALSE;
  EXPECT_EQ(k.model()->ComputeMethodValidity(nullptr, nullptr, n.addressof(), &method, &valid), S_OK);
  EXPECT_EQ(valid, VARIANT_TRUE);
  EXPECT_TRUE(k.Trace().empty());
}

// A null kernel is only checked where a builder reaches for it, so an item whose builder writes
// everything itself still builds.
TEST(DataModel, NoKernelFailsOnlyWhereABuilderUsesIt) {
  Kernel k;
  k.RegisterAll();
  auto build = [&](const std::u16string& name) {
    com::Ptr<IVarAttrs> obj = k.Var(name), result;
    com::Bstr n(name);
    return k.model()->ComputeVarAttrs(nullptr, k.env().model(), n.addressof(), obj.addressof(), result.put());
  };
  EXPECT_EQ(build(u"device_status"), S_OK);   // its bits are written in the builder
  EXPECT_EQ(build(u"device_flags"), E_POINTER);  // its bits are copied through the kernel
}

// Every Compute operation with what it is handed taken away or failing: what
// it answers, what the caller's result holds afterwards (a failure leaves it
// empty, whatever it held), and whether the caller's Obj is kept.
enum class Handed { kNoObj, kNoObjNoItem, kObjAtNoObject, kNoResult, kFailingBuild };

// Outcome reports the HRESULT, whether the caller's result slot ended up null, and whether the
// caller's Obj still points at what was handed in.
struct Outcome {
  HRESULT hr;
  bool resultEmpty;
  bool objKept;
};

using Attempt = std::function<Outcome(Kernel&, Handed)>;

// On binds one Compute operation to one registered item and returns an Attempt that makes a single
// call with the input chosen by Handed removed or failing; the item's attributes are queried for
// the operation's interface Attr first.
template <class Attr>
Attempt On(HRESULT (STDMETHODCALLTYPE IDDDataModel::*op)(IKernel*, IComponentModel*, BSTR*, Attr**, Attr**),
           const char16_t* name, LONG kind) {
  return [=](Kernel& k, Handed handed) {
    com::Ptr<Attr> registered;
    EXPECT_EQ(k.Attrs(name, kind).query(registered), S_OK);
    com::Ptr<Attr> obj = registered;
    com::Ptr<Attr> none;  // an Obj that points at no object
    static int held;  // stands for whatever the caller's result held before
    // Result starts at this sentinel address rather than at null, so a call that leaves its result
    // untouched shows up as not empty.
    Attr* const before = reinterpret_cast<Attr*>(&held);
    Attr* result = before;
    com::Bstr n(handed == Handed::kNoObjNoItem ? u"no_such_item" : name);
    k.ClearTrace();
    if (handed == Handed::kFailingBuild) k.Rec().Inject({1, {}, MAKE_HR(0x80047777u)});
    Attr** handedObj = obj.addressof();
    if (handed == Handed::kNoObj || handed == Handed::kNoObjNoItem) handedObj = nullptr;
    if (handed == Handed::kObjAtNoObject) handedObj = none.addressof();
    const HRESULT hr = (k.model()->*op)(k.env().kernel(), k.env().model(), n.addressof(), handedObj,
                                        handed == Handed::kNoResult ? nullptr : &result);
    // Only a value other than the sentinel is attached, so a real object the call handed back is
    // released, and the sentinel is never treated as a COM object.
    const com::Ptr<Attr> owned = com::Ptr<Attr>::Attach(result != before ? result : nullptr);
    // objKept requires both that obj still holds the registered object and that the null Obj slot
    // was not filled in.
    return Outcome{hr, result == nullptr, obj.get() == registered.get() && !none};
  };
}

struct Operation {
  const char* name;
  Attempt attempt;
};

// Each row pairs an operation with an item of the matching kind, which RegisterAll registers.
const Operation kOperations[] = {
    {"ComputeVarAttrs", On(&IDDDataModel::ComputeVarAttrs, u"device_status", kernel::kVariable)},
    {"ComputeVarType", On(&IDDDataModel::ComputeVarType, u"device_flags", kernel::kVariable)},
    {"ComputeCmdAttrs", On(&IDDDataModel::ComputeCmdAttrs, u"write_pv_alarm_code", kernel::kCommand)},
    {"ComputeMenuAttrs", On(&IDDDataModel::ComputeMenuAttrs, u"root_menu", kernel::kMenu)},
    {"ComputeEditDisplayAttrs",
     On(&IDDDataModel::ComputeEditDisplayAttrs, u"Rerange_Edit_Display", kernel::kEditDisplay)},
    {"ComputeMethodAttrs", On(&IDDDataModel::ComputeMethodAttrs, u"Self_Test_Method", kernel::kMethod)},
    {"ComputeRefreshSpecifier",
     On(&IDDDataModel::ComputeRefreshSpecifier, u"serial_num", kernel::kRefreshRelation)},
    {"ComputeUnitSpecifier", On(&IDDDataModel::ComputeUnitSpecifier, u"qvUnitRelation", kernel::kUnitRelation)},
    {"ComputeWriteAsOneSpecifier",
     On(&IDDDataModel::ComputeWriteAsOneSpecifier, u"range_w_as_one", kernel::kWriteAsOneRelation)},
    {"ComputeArrayAttrs", On(&IDDDataModel::ComputeArrayAttrs, u"dynamic_variables", kernel::kArray)},
    {"ComputeCollectionAttrs",
     On(&IDDDataModel::ComputeCollectionAttrs, u"device_variable_15", kernel::kCollection)},
};

// Every operation is tried with every case on one shared kernel, with faults cleared after each
// attempt so an injected failure cannot leak into the next.
TEST(DataModel, EveryComputeOperationFailsWithoutObjOrResultOrWithItsBuildAndLeavesTheResultEmpty) {
  Kernel k;
  k.RegisterAll();
  struct Case {
    const char* what;
    Handed handed;
    HRESULT hr;
    bool resultEmpty;
  } const cases[] = {
      {"no Obj", Handed::kNoObj, E_POINTER, true},
      {"no Obj and a name of no item", Handed::kNoObjNoItem, E_POINTER, true},
      {"an Obj at no object", Handed::kObjAtNoObject, E_POINTER, true},
      {"no result", Handed::kNoResult, E_POINTER, false},  // there is no result to look at
      {"a failing build", Handed::kFailingBuild, MAKE_HR(0x80047777u), true},
  };
  for (const Operation& op : kOperations)
    for (const Case& c : cases) {
      const Outcome o = op.attempt(k, c.handed);
      const std::string what = std::string(op.name) + ", " + c.what;
      EXPECT_EQ(o.hr, c.hr) << what;
      // This check only goes one way: where a case expects an empty result, the result must be
      // null; where it does not, nothing is required.
      EXPECT_TRUE(o.resultEmpty || !c.resultEmpty) << what;
      EXPECT_TRUE(o.objKept) << what;
      // Only the failing build gets as far as a kernel call.
      EXPECT_EQ(k.Trace().empty(), c.handed != Handed::kFailingBuild) << what;
      k.Rec().ClearFaults();
    }
}

// These operations reject a null out pointer with E_POINTER even when nothing is registered.
TEST(DataModel, TheOtherOperationsRefuseNoResult) {
  Kernel k;
  EXPECT_EQ(k.model()->GetCompilerAttrs(nullptr), E_POINTER);
  com::Bstr n(u"device_status");
  EXPECT_EQ(k.model()->ComputeVarValidity(nullptr, nullptr, n.addressof(), nullptr, nullptr), E_POINTER);
  EXPECT_EQ(k.model()->ComputeMethodValidity(nullptr, nullptr, n.addressof(), nullptr, nullptr), E_POINTER);
}

// The last name of each kind stands at the end of its dispatcher's chain: a
// request for it must reach its builder, which makes kernel calls and hands
// the caller's object back.
struct LastName {
  const char16_t* name;
  LONG kind;
};
// PrintTo makes gtest print a parameter by its item name instead of its raw bytes.
void PrintTo(const LastName& n, std::ostream* os) { *os << com::ToUtf8(n.name); }

class LastNames : public ::testing::TestWithParam<LastName> {};

// The prefix is empty, and each test is named after its item.
INSTANTIATE_TEST_SUITE_P(
    , LastNames,
    ::testing::Values(LastName{u"alarm_select_code", kernel::kVariable},
                      LastName{u"write_pv_alarm_code", kernel::kCommand}, LastName{u"upload_variables", kernel::kMenu},
                      LastName{u"Rerange_Edit_Display", kernel::kEditDisplay},
                      LastName{u"Self_Test_Method", kernel::kMethod}, LastName{u"serial_num", kernel::kRefreshRelation},
                      LastName{u"qvUnitRelation", kernel::kUnitRelation},
                      LastName{u"range_w_as_one", kernel::kWriteAsOneRelation},
                      LastName{u"dynamic_variables", kernel::kArray},
                      LastName{u"device_variable_15", kernel::kCollection}),
    [](const auto& info) { return com::ToUtf8(info.param.name); });

// Build hands back both the caller's object and the result; they must be the same non-null object,
// and the non-empty trace shows that a builder ran rather than the no-match path.
TEST_P(LastNames, AreReachedByTheirDispatcher) {
  const auto [name, kind] = GetParam();
  Kernel k;
  k.RegisterAll();
  k.ClearTrace();
  com::Ptr<IUnknown> obj, result;
  ASSERT_EQ(k.Build(name, kind, &obj, &result), S_OK);
  EXPECT_EQ(obj.get(), result.get());
  EXPECT_TRUE(obj);
  EXPECT_FALSE(k.Trace().empty()) << "no builder ran";
}

}  // namespace
