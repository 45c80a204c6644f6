// The class and handling flag resets.
#include "shell/flags.h"
#include "calls.h"
#include "support.h"

namespace {

// A variable whose class flags, every index from 0 below kVarClassCount, and both handling entries
// (0 and 1) are set true, so a reset has something to clear in each place.
struct Var {
  support::Kernel k;
  com::Ptr<IVarAttrs> obj;
  com::Ptr<IVarClassFlags> flags;
  Var() {
    k.env().NewAttrs(kernel::kVariable).query(obj);
    obj->get_ClassFlags(flags.put());
    for (LONG i = 0; i < kernel::kVarClassCount; ++i) flags->put_Flag(&i, VARIANT_TRUE);
    LONG w = 0, r = 1;
    obj->put_Handling(&w, VARIANT_TRUE);
    obj->put_Handling(&r, VARIANT_TRUE);
    // Clearing the trace after setup leaves Trace() holding only the calls a reset makes.
    k.ClearTrace();
  }
};

TEST(Flags, ClassResetClearsAllThirteenInAscendingOrder) {
  Var v;
  ASSERT_EQ(palomet::ClearClassFlags(v.flags.addressof()), S_OK);
  EXPECT_EQ(v.k.Trace(), calls::ClassReset());
  const auto state = standin::ReadVar(v.obj.get());
  for (bool f : state->classFlags) EXPECT_FALSE(f);
  // The class reset leaves handling untouched.
  EXPECT_TRUE(state->handling[0] && state->handling[1]);
}

TEST(Flags, HandlingResetClearsWriteThenRead) {
  Var v;
  ASSERT_EQ(palomet::ClearHandlingFlags(v.obj.addressof()), S_OK);
  EXPECT_EQ(v.k.Trace(), calls::HandlingReset());
  const auto state = standin::ReadVar(v.obj.get());
  EXPECT_FALSE(state->handling[0] || state->handling[1]);
}

TEST(Flags, AFailingFlagStopsTheReset) {
  Var v;
  // The fifth Flag call fails: flags 0 to 3 are already cleared, flag 4 keeps true, and no later
  // flag is tried, which makes the trace five calls long.
  v.k.Rec().Inject({5, "IVarClassFlags.Flag", MAKE_HR(0x80045555u)});
  EXPECT_EQ(palomet::ClearClassFlags(v.flags.addressof()), MAKE_HR(0x80045555u));
  EXPECT_EQ(v.k.Trace().size(), 5u);
  const auto state = standin::ReadVar(v.obj.get());
  for (int i = 0; i < kernel::kVarClassCount; ++i) EXPECT_EQ(state->classFlags[i], i >= 4) << i;

  Var w;
  // Failing the first Handling call (entry 0) stops the reset before entry 1.
  w.k.Rec().Inject({1, "IVarAttrs.Handling", MAKE_HR(0x80045556u)});
  EXPECT_EQ(palomet::ClearHandlingFlags(w.obj.addressof()), MAKE_HR(0x80045556u));
  EXPECT_EQ(w.k.Trace().size(), 1u);
}

TEST(Flags, NothingToResetIsAFailure) {
  IVarClassFlags* noFlags = nullptr;
  IVarAttrs* noObj = nullptr;
  // Either a null pointer held or a null holder gives E_POINTER.
  EXPECT_EQ(palomet::ClearClassFlags(&noFlags), E_POINTER);
  EXPECT_EQ(palomet::ClearClassFlags(nullptr), E_POINTER);
  EXPECT_EQ(palomet::ClearHandlingFlags(&noObj), E_POINTER);
}

}  // namespace
