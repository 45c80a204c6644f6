// The run frame that every method body follows: the start of a run and its
// abort path as kernel calls, its edge cases, the run-time reference paths
// with their exact report texts, and the faults mended in the bodies (the
// attribute builders stand in method_attributes_test.cpp).
#include <functional>
#include <map>

#include "calls.h"
#include "method_runs.h"
#include "methods/frame.h"
#include "methods/scaling.h"

namespace {

using calls::Concat;
using calls::Lines;
using runs::Runs;
using support::Only;

constexpr const char16_t* kLeave = u"leave_fixed_current_mode";

// ---- a component model in between

// The abort-method entry a builtins object in between answers in place of
// an item reference of the stand-in's list.
using Entry = com::Variant (*)(IDispatch* ref);

// The stand-in's builtins object, each call handed on; with an Entry, its
// abort-method lists hold that entry in place of each reference.
class BuiltinsBetween final : public com::Object<BuiltinsBetween, IBuiltins, IBuiltins2> {
 public:
  BuiltinsBetween(com::Ptr<IBuiltins> real, Entry entry) : real_(std::move(real)), entry_(entry) {}

  HRESULT STDMETHODCALLTYPE get_AbortMethods(IKeyedCollection** methods) override {
    com::SideScope kernelSide(com::Side::kKernel);
    com::Ptr<IKeyedCollection> real, list;
    RETURN_IF_FAILED(real_->get_AbortMethods(real.put()));
    if (!entry_ || !real) {
      *methods = real.detach();
      return S_OK;
    }
    RETURN_IF_FAILED(com::CreateKeyedCollection(list.put()));
    LONG count = 0;
    RETURN_IF_FAILED(real->get_Count(&count));
    for (LONG i = 1; i <= count; ++i) {
      com::Variant position = com::Variant::I4(i), ref;
      RETURN_IF_FAILED(real->Item(position.get(), ref.get()));
      com::Variant entry = entry_((*ref).pdispVal);
      com::Variant key = com::Variant::Missing(), before = com::Variant::Missing(), after = com::Variant::Missing();
      RETURN_IF_FAILED(list->Add(entry.get(), key.get(), before.get(), after.get()));
    }
    *methods = list.detach();
    return S_OK;
  }

#define PALOMET_HAND_ON(member, params, args) \
  HRESULT STDMETHODCALLTYPE member params override { return real_->member args; }
  PALOMET_HAND_ON(get_Aborted, (VARIANT_BOOL* a), (a))
  PALOMET_HAND_ON(SetMaskAction, (BYTE m, LONG a), (m, a))
  PALOMET_HAND_ON(SetAction, (LONG a), (a))
  PALOMET_HAND_ON(SetMaskAction2, (BYTE m, LONG a), (m, a))
  PALOMET_HAND_ON(SetAction2, (LONG a), (a))
  PALOMET_HAND_ON(Acknowledge, (BSTR p, VARIANT* i, LONG* r), (p, i, r))
  PALOMET_HAND_ON(AddAbortMethod, (BSTR n, VARIANT_BOOL* r), (n, r))
  PALOMET_HAND_ON(AssignFloat, (BSTR n, FLOAT v, VARIANT_BOOL* r), (n, v, r))
  PALOMET_HAND_ON(Delay, (LONG s, BSTR p, VARIANT* i), (s, p, i))
  PALOMET_HAND_ON(DisplayResponseStatus, (LONG c, SHORT code), (c, code))
  PALOMET_HAND_ON(GetDoubleValue, (BSTR n, DOUBLE* r), (n, r))
  PALOMET_HAND_ON(GetDevVarValue, (BSTR p, VARIANT* i, BSTR n, LONG* r), (p, i, n, r))
  PALOMET_HAND_ON(GetLocalVarValue, (BSTR p, VARIANT* i, VARIANT* l, LONG* r), (p, i, l, r))
  PALOMET_HAND_ON(GetMoreStatus, (ILocalCharArray** s, ILocalCharArray** m, LONG* r), (s, m, r))
  PALOMET_HAND_ON(AssignInteger, (BSTR n, LONG v, VARIANT_BOOL* r), (n, v, r))
  PALOMET_HAND_ON(GetIntegerValue, (BSTR n, SHORT* r), (n, r))
  PALOMET_HAND_ON(ProcessAbort, (), ())
  PALOMET_HAND_ON(PutMessage, (BSTR m, VARIANT* i), (m, i))
  PALOMET_HAND_ON(RemoveAbortMethod, (BSTR n, VARIANT_BOOL* r), (n, r))
  PALOMET_HAND_ON(SelectFromList, (BSTR p, VARIANT* i, BSTR o, LONG* r), (p, i, o, r))
  PALOMET_HAND_ON(Send, (LONG c, ILocalCharArray** s, LONG* r), (c, s, r))
  PALOMET_HAND_ON(SendCommand, (LONG c, LONG* r), (c, r))
  PALOMET_HAND_ON(VarId, (BSTR n, SHORT* r), (n, r))
  PALOMET_HAND_ON(LocalizeText, (BSTR t, BSTR* r), (t, r))
  PALOMET_HAND_ON(SetLocals, (IKeyedCollection** l), (l))
#undef PALOMET_HAND_ON

 private:
  com::Ptr<IBuiltins> real_;
  Entry entry_;
};

// The stand-in's component model, each call handed on: it notes the Obj of
// every GetBuiltins and hands the builtins objects out in between.
class ModelBetween final : public com::Object<ModelBetween, IComponentModel> {
 public:
  ModelBetween(IComponentModel* real, Entry entry) : real_(real), entry_(entry) {}

  HRESULT STDMETHODCALLTYPE get_ItemList(IItemList** list) override { return real_->get_ItemList(list); }
  HRESULT STDMETHODCALLTYPE get_ErrorReport(IErrorReport** report) override {
    return real_->get_ErrorReport(report);
  }
  HRESULT STDMETHODCALLTYPE GetBuiltins(IItem** obj, BSTR* name, IDispatch** builtins) override {
    com::SideScope kernelSide(com::Side::kKernel);
    objs.push_back(obj ? *obj : nullptr);
    com::Ptr<IDispatch> answer;
    com::Ptr<IBuiltins> real;
    RETURN_IF_FAILED(real_->GetBuiltins(obj, name, answer.put()));
    RETURN_IF_FAILED(com::Take(answer, real));
    auto between = BuiltinsBetween::Make(std::move(real), entry_);
    if (!between) return E_OUTOFMEMORY;
    *builtins = static_cast<IBuiltins*>(between.detach());
    return S_OK;
  }

  std::vector<IItem*> objs;  // compared only, never called

 private:
  com::Ptr<IComponentModel> real_;
  Entry entry_;
};

// Runs a method as Runs::Run does, with a component model of the test's own;
// *item is the Obj the run starts with.
HRESULT RunWithModel(Runs& r, IComponentModel* model, const std::u16string& method, com::Ptr<IItem>* item) {
  EXPECT_EQ(host::MethodItem(r.k.env(), method, item), S_OK);
  r.k.ClearTrace();
  com::Bstr name(method);
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  return r.k.model()->ExecuteMethodBody(r.k.env().kernel(), model, name.addressof(), item->addressof(), &inAbort);
}

// ---- the kernel calls of a run

TEST(MethodFrame, TraceOfTheStartAndOfTheAbortPath) {
  // leave_fixed_current_mode by name, with two abort methods seeded and the
  // user aborting during its first delay: the abort path runs the first (a
  // nested run of the same body, in which the user does not abort), then the
  // second, then asks for the attributes of both.
  Runs r;
  r.Script({"abort Delay"});
  r.script().startAbortMethods = {kLeave, u"return_to_normal"};
  ASSERT_EQ(r.Run(kLeave), S_OK);
  const Lines localizeReturning = {
      "IBuiltins.LocalizeText(\"Returning fld dev to original output|fr|R?tablissement signal de sortie "
      "originel|de|Feldger?t zur?ck zu Original Ausgang|kt|fwi-rudodebaisuwo motono syuturyokuni modosimasu\")",
      "ILocalCharArray.Text(\"Returning fld dev to original output\")",
      "IBuiltins.SetLocals([[\"status\",\"\"],[\"var_id\",[0]],[\"disp_string1\",\"Returning fld dev to original "
      "output\"],[\"slen1\",60]])",
      "ILocalCharArray.get_Text()",
      "IBuiltins.Delay(3, \"Returning fld dev to original output\", 0)",
      "IBuiltins.Aborted()",
  };
  const Lines start = Concat({
      calls::RunStart("leave_fixed_current_mode", {3, 60}),
      calls::RunPath("dynamic_variables", "device_variable_1", "ANALOG_VALUE"),
      {"IBuiltins.AssignFloat(\"loop_current_var1\", 0.0)", "IBuiltins.SetAction(0)", "IBuiltins.SetAction2(0)",
       "IBuiltins.SetMaskAction(255, 0)", "IBuiltins.SetMaskAction2(255, 0)"},
      localizeReturning,
  });
  const Lines nested = Concat({
      start,
      {"IBuiltins.Send(40)", "IBuiltins.Aborted()", "ILocalCharArray.Element(I4 0)", "ILocalCharArray.Element(I4 0)",
       "IBuiltins.LocalizeText(\"NOTE-Loop may be returned to automatic control|fr|NOTA- La boucle peut ?tre "
       "remise en mode automatique|de|HINWEIS- Autom. Steuerg ev. wieder einschalten|kt|.b.NOTE - .e.ru-puwo "
       "o-tokonntoro-runi modositekudasai\")",
       "ILocalCharArray.Text(\"NOTE-Loop may be returned to automatic control\")",
       "IBuiltins.SetLocals([[\"status\",\"\\u0000\\u0000\\u0000\"],[\"var_id\",[0]],[\"disp_string1\",\"NOTE-Loop "
       "may be returned to automatic control\"],[\"slen1\",60]])",
       "ILocalCharArray.get_Text()",
       "IBuiltins.Acknowledge(\"NOTE-Loop may be returned to automatic control\", 0)", "IBuiltins.Aborted()"},
  });
  const Lines expected = Concat({
      start,
      {"IBuiltins.AbortMethods()"},
      calls::AbortMethodRun("leave_fixed_current_mode", nested),
      calls::AbortMethodRun(
          "return_to_normal",
          Concat({calls::RunStart("return_to_normal", {60}),
                  {"IBuiltins.LocalizeText(\"NOTE-Loop may be returned to automatic control|fr|NOTA- La boucle peut "
                   "?tre remise en mode automatique|de|HINWEIS- Autom. Steuerg ev. wieder einschalten|kt|.b.NOTE - "
                   ".e.ru-puwo o-tokonntoro-runi modositekudasai\")",
                   "ILocalCharArray.Text(\"NOTE-Loop may be returned to automatic control\")",
                   "IBuiltins.SetLocals([[\"disp_string1\",\"NOTE-Loop may be returned to automatic control\"],"
                   "[\"slen1\",60]])",
                   "ILocalCharArray.get_Text()",
                   "IBuiltins.Acknowledge(\"NOTE-Loop may be returned to automatic control\", 0)",
                   "IBuiltins.Aborted()"}})),
      {"IBuiltins.AbortMethods()", "IKernel.GetMethodAttrs(" + calls::RefArg("leave_fixed_current_mode", 4) + ")"},
      calls::Nested("ComputeMethodAttrs", "leave_fixed_current_mode",
                    Concat({calls::MethodLabel("Leaving fixed crnt mode|fr|Stie mde courant cst|de|Ende "
                                               "Fest-Stromausgang|kt|kotei dennryuumo-dowo owarimasu"),
                            calls::MethodHelp(
                                "Leaving Fixed Current Mode- Takes the Analog Output out of a mode where the output "
                                "was a constant value, and returns the output to a mode where the output the tracks "
                                "the input.|fr|Sortie du mode courant constant- Fait sortir la sortie analogique "
                                "s?lectionn?e du mode courant constant pour la ramener dans un mode o? elle suit les "
                                "variations du signal d'entr?e.|de|Fest-Stromausgang beenden- Der analoge Ausgang "
                                "war auf einen bestimmten Ausgangswert fest eingestellt. Es erfolgt die R?ckkehr zu "
                                "der Betriebsart, bei der der Ausgang wieder dem Eingangswert folgt.")})),
      {"IKernel.GetMethodAttrs(" + calls::RefArg("return_to_normal", 4) + ")"},
      calls::Nested("ComputeMethodAttrs", "return_to_normal",
                    calls::MethodLabel("Aborting return to normal|fr|Abandon retour norm|de|Abbruch R?ckk. zu "
                                       "normal|kt|no-marumo-doni modosimasu")),
  });
  EXPECT_EQ(r.k.Trace(), expected);
}

// ---- the edge cases of the frame

TEST(MethodFrame, AbortedWithNoAbortMethodReadsTheListTwiceAndSucceeds) {
  Runs r;
  r.Script({"abort Acknowledge"});
  ASSERT_EQ(r.Run(u"loop_test"), S_OK);
  EXPECT_EQ(r.Ops({"AbortMethods", "AddAbortMethod"}), (Lines{"AbortMethods -> []", "AbortMethods -> []"}));
  EXPECT_EQ(Only(r.k.Trace(), {"IItemList.Find", "IKernel.GetMethodAttrs", "IComponentModel.ItemList"}), Lines{});
}

TEST(MethodFrame, AbortMethodsRunInTheirOrderWithTheCallersObj) {
  // A then B, each fetched afresh; A runs with InAbort set (its own checks do
  // not end it) and the same Obj; the second pass asks for A, then B.
  Runs r;
  r.Script({"abort Acknowledge"});
  r.script().startAbortMethods = {kLeave, u"return_to_normal"};
  auto model = ModelBetween::Make(r.k.env().model(), nullptr);
  ASSERT_TRUE(model);
  com::Ptr<IItem> item;
  ASSERT_EQ(RunWithModel(r, model.get(), u"applied_rerange", &item), S_OK);
  EXPECT_EQ(Only(r.k.Trace(), {"IComponentModel.ItemList", "IItemList.Find", "IComponentModel.GetBuiltins",
                               "IKernel.GetMethodAttrs", "IBuiltins.AbortMethods"}),
            (Lines{
                "IComponentModel.GetBuiltins(<Item>, &\"applied_rerange\")",
                "IBuiltins.AbortMethods()",
                "IComponentModel.ItemList()",
                "IItemList.Find(<ItemRef \"leave_fixed_current_mode\" 4>)",
                "IComponentModel.GetBuiltins(<Item>, &\"leave_fixed_current_mode\")",
                "IComponentModel.ItemList()",
                "IItemList.Find(<ItemRef \"return_to_normal\" 4>)",
                "IComponentModel.GetBuiltins(<Item>, &\"return_to_normal\")",
                "IBuiltins.AbortMethods()",
                "IKernel.GetMethodAttrs(<ItemRef \"leave_fixed_current_mode\" 4>)",
                "IKernel.GetMethodAttrs(<ItemRef \"return_to_normal\" 4>)",
            }));
  // Both abort methods got the item the kernel started the run with, not
  // their own.
  EXPECT_EQ(model->objs, std::vector<IItem*>(3, item.get()));
}

TEST(MethodFrame, AFailureInsideAnAbortMethodEndsTheCaller) {
  Runs r;
  r.Script({"abort Acknowledge"});
  r.script().startAbortMethods = {kLeave, u"return_to_normal"};
  const HRESULT failure = static_cast<HRESULT>(0x80AB0001u);
  ASSERT_EQ(r.Run(u"applied_rerange", VARIANT_FALSE, {{1, "IBuiltins.Send", failure}}), failure);
  // B is not run and the second pass is not made.
  EXPECT_EQ(Only(r.k.Trace(), {"IItemList.Find", "IKernel.GetMethodAttrs"}),
            (Lines{"IItemList.Find(<ItemRef \"leave_fixed_current_mode\" 4>)"}));
  EXPECT_EQ(r.Ops({"AbortMethods", "Send"}),
            (Lines{"AbortMethods -> [\"leave_fixed_current_mode\",\"return_to_normal\"]", "  Send 40 ! 0x80AB0001"}));
}

TEST(MethodFrame, AbortMethodEntriesThatAreNoItemReference) {
  // The kernel's list holds its entries in another form: an entry that is no
  // object ends the run on the first pass, before any abort method is looked
  // up; a reference held as VT_UNKNOWN runs like one held as VT_DISPATCH.
  struct Case {
    const char* name;
    Entry entry;
    HRESULT status;
    Lines log;  // GetBuiltins and AbortMethods
  };
  const std::string listed = "AbortMethods -> [\"leave_fixed_current_mode\"]";
  const Case cases[] = {
      {"a number", [](IDispatch*) { return com::Variant::I4(1); }, DISP_E_TYPEMISMATCH,
       {"GetBuiltins \"loop_test\"", listed}},
      {"a null object",
       [](IDispatch*) {
         com::Variant v;
         v.get()->vt = VT_DISPATCH;
         v.get()->pdispVal = nullptr;
         return v;
       },
       E_POINTER, {"GetBuiltins \"loop_test\"", listed}},
      {"the reference as VT_UNKNOWN",
       [](IDispatch* ref) {
         com::Variant v;
         v.get()->vt = VT_UNKNOWN;
         v.get()->punkVal = com::AddRefed<IUnknown>(ref);
         return v;
       },
       S_OK, {"GetBuiltins \"loop_test\"", listed, "  GetBuiltins \"leave_fixed_current_mode\"", listed}},
  };
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    {
      Runs r;
      r.Script({"abort Acknowledge"});
      r.script().startAbortMethods = {kLeave};
      auto model = ModelBetween::Make(r.k.env().model(), c.entry);
      ASSERT_TRUE(model);
      com::Ptr<IItem> item;
      EXPECT_EQ(RunWithModel(r, model.get(), u"loop_test", &item), c.status) << c.name;
      EXPECT_EQ(r.Ops({"GetBuiltins", "AbortMethods"}), c.log) << c.name;
      if (c.status != S_OK) {
        EXPECT_EQ(r.Log().back(), listed) << c.name;  // nothing after the list
      }
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << c.name;
    EXPECT_EQ(com::LiveTexts(), texts) << c.name;
  }
}

TEST(MethodFrame, AFailingCallEndsTheRunAtOnceAndReleasesEverything) {
  const long texts = com::LiveTexts();
  {
    Runs r;
    r.Script({"select 1", "select 6"});
    const HRESULT failure = static_cast<HRESULT>(0x80AB0002u);
    ASSERT_EQ(r.Run(u"loop_test", VARIANT_FALSE, {{1, "IBuiltins.Send", failure}}), failure);
    const Lines log = r.Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "Send 40 ! 0x80AB0002");  // no abort test, no abort method after it
  }
  EXPECT_EQ(standin::LiveObjects(), 0);
  EXPECT_EQ(com::LiveTexts(), texts);
}

TEST(MethodFrame, RefusedObjectsFail) {
  struct Case {
    const char* name;
    standin::Fault fault;
    HRESULT status;
  };
  const Case cases[] = {
      {"no builtins object", {1, "IComponentModel.GetBuiltins", S_OK, standin::FaultMode::kNoObject}, E_POINTER},
      {"a builtins object of no interface", {1, "IComponentModel.GetBuiltins", S_OK, standin::FaultMode::kForeign},
       E_NOINTERFACE},
      {"no item for an abort method", {1, "IItemList.Find", S_OK, standin::FaultMode::kNoObject}, E_POINTER},
      {"an item of no interface", {1, "IItemList.Find", S_OK, standin::FaultMode::kForeign}, E_NOINTERFACE},
      {"no method attributes", {1, "IItem.MethodAttrs", S_OK, standin::FaultMode::kNoObject}, E_POINTER},
      {"no attributes on the second pass", {1, "IKernel.GetMethodAttrs", S_OK, standin::FaultMode::kNoObject},
       E_POINTER},
  };
  for (const Case& c : cases) {
    Runs r;
    r.Script({"select 6"});
    EXPECT_EQ(r.Run(u"loop_test", VARIANT_FALSE, {c.fault}), c.status) << c.name;
  }
}

TEST(MethodFrame, ABuiltinsObjectWithoutItsSecondFaceFails) {
  Runs r;
  r.script().refuseSecondFace = true;
  EXPECT_EQ(r.Run(kLeave), E_NOINTERFACE);
  EXPECT_EQ(r.Log(), (Lines{"GetBuiltins \"leave_fixed_current_mode\""}));
  EXPECT_EQ(Only(r.k.Trace(), {"IBuiltins."}), Lines{});
}

TEST(MethodFrame, AnyInAbortOtherThanZeroIsTrue) {
  // The user aborts during the first delay: only InAbort 0 takes the abort
  // path; one bit set, or any other, lets the run go on to its note.
  struct Case {
    VARIANT_BOOL inAbort;
    Lines expected;
  };
  const Lines onToTheNote = {"Send 40 -> 0", "Acknowledge \"NOTE-Loop may be returned to automatic control\", 0"};
  const Case cases[] = {
      {0, {"AbortMethods -> []", "AbortMethods -> []"}},
      {1, onToTheNote},
      {static_cast<VARIANT_BOOL>(0x0100), onToTheNote},
      {static_cast<VARIANT_BOOL>(0x8000), onToTheNote},
      {VARIANT_TRUE, onToTheNote},
  };
  for (const Case& c : cases) {
    Runs r;
    r.Script({"abort Delay"});
    ASSERT_EQ(r.Run(kLeave, c.inAbort), S_OK) << c.inAbort;
    EXPECT_EQ(r.Ops({"AbortMethods", "Send", "Acknowledge"}), c.expected) << c.inAbort;
  }
}

TEST(MethodFrame, AMissingArgumentFailsBeforeAnyKernelCall) {
  enum class Obj { kNone, kAtNoObject, kItem };
  struct Case {
    const char* name;
    bool model;
    Obj obj;
    bool inAbort;
  };
  const Case cases[] = {
      {"no ComponentModel", false, Obj::kItem, true},
      {"no Obj", true, Obj::kNone, true},
      {"an Obj at no object", true, Obj::kAtNoObject, true},
      {"no InAbort", true, Obj::kItem, false},
  };
  for (const Case& c : cases) {
    Runs r;
    com::Ptr<IItem> item, none;
    ASSERT_EQ(host::MethodItem(r.k.env(), kLeave, &item), S_OK);
    r.k.ClearTrace();
    com::Bstr name(kLeave);
    VARIANT_BOOL inAbort = VARIANT_FALSE;
    IItem** obj = c.obj == Obj::kItem ? item.addressof() : c.obj == Obj::kAtNoObject ? none.addressof() : nullptr;
    EXPECT_EQ(r.k.model()->ExecuteMethodBody(r.k.env().kernel(), c.model ? r.k.env().model() : nullptr,
                                             name.addressof(), obj, c.inAbort ? &inAbort : nullptr),
              E_POINTER)
        << c.name;
    EXPECT_EQ(r.k.Trace(), Lines{}) << c.name;
  }
}

TEST(MethodFrame, EachPromptPublishesAllLocalsAnew) {
  Runs r;
  r.Script({"select 0", "select 2", "select 2"});
  ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
  const Lines published = r.Ops({"SetLocals"});
  const Lines prompts = r.Ops({"Acknowledge", "SelectFromList"});
  ASSERT_EQ(published.size(), prompts.size());
  // Two prompts in a row, each with its own publication: the same keys in
  // the same order; rc shows 2 after "Leave as found" (the range-point
  // selection does not touch it).
  EXPECT_EQ(published[3],
            "SetLocals rc=0 varid=[156,157,0] status=\"\" disp_string1=\"Current applied process value: %{0} %{1}\" "
            "disp_string2=\"Set as 4mA value;Read new value;Leave as found\" slen1=60 slen2=60");
  EXPECT_EQ(published[4],
            "SetLocals rc=2 varid=[156,157,0] status=\"\" disp_string1=\"Set the:\" disp_string2=\"4mA;20mA;Exit\" "
            "slen1=60 slen2=60");
}

TEST(MethodFrame, ARunAfterAnotherStartsAfresh) {
  Runs r;
  r.Script({"select 0", "select 2", "select 2"});
  ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
  r.script().log.clear();
  r.Script({"select 2"});
  ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
  // New char arrays and a new builtins object, whose aborted flag is clear
  // (and those of return_to_normal, which its end runs); the locals are zero
  // again.
  EXPECT_EQ(Only(r.k.Trace(), {"new LocalCharArray", "IComponentModel.GetBuiltins"}).size(), 6u);
  const Lines log = r.Log();
  ASSERT_GE(log.size(), 9u);
  EXPECT_EQ(log[6],
            "SetLocals rc=0 varid=[0,0,0] status=\"\" disp_string1=\"WARN-Loop should be removed from automatic "
            "control\" disp_string2=\"\" slen1=60 slen2=60");
  EXPECT_EQ(log[8], "Aborted -> false");
}

TEST(MethodFrame, TheResponseCodeIsReadForEveryComparisonAndArgument) {
  // loop_test, code 9 before a success: none of 0, 3, 4 (three reads), the
  // display (one), the notice; 0? (one); then 0? (one), the display (one),
  // 3 or 4? (two), the notice.
  Runs r;
  r.Script({"select 0", "rc 40 9"});
  ASSERT_EQ(r.Run(u"loop_test"), S_OK);
  EXPECT_EQ(Only(r.k.Trace(), {"IBuiltins.Send", "ILocalCharArray.Element", "IBuiltins.DisplayResponseStatus",
                               "IBuiltins.Delay"}),
            (Lines{"IBuiltins.Send(40)", "ILocalCharArray.Element(I4 0)", "ILocalCharArray.Element(I4 0)",
                   "ILocalCharArray.Element(I4 0)", "ILocalCharArray.Element(I4 0)",
                   "IBuiltins.DisplayResponseStatus(40, 9)",
                   "IBuiltins.Delay(2, \"Aborting method due to last error\", 0)"}));
}

TEST(MethodFrame, ALongArrayIndexOutOfBoundsFails) {
  support::Kernel k;
  k.RegisterAll();
  using namespace palomet::methods;
  static constexpr Local kLocals[] = {LongArray(u"ids", 2), Long(u"slen1", 7)};
  constexpr auto ids = LongArrayIn(kLocals, u"ids");
  constexpr auto slen1 = LongIn(kLocals, u"slen1");
  com::Ptr<IItem> item;
  ASSERT_EQ(host::MethodItem(k.env(), kLeave, &item), S_OK);
  com::Bstr name(kLeave);
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  Frame f(k.env().kernel(), k.env().model(), name.addressof(), item.addressof(), &inAbort, kLocals);
  ASSERT_EQ(f.Start(), S_OK);
  EXPECT_EQ(f[slen1], 7);
  EXPECT_EQ(f.SetElement(ids, 1, 5), S_OK);
  LONG value = 0;
  EXPECT_EQ(f.Element(ids, 1, &value), S_OK);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(f.SetElement(ids, 2, 5), DISP_E_BADINDEX);
  EXPECT_EQ(f.SetElement(ids, -1, 5), DISP_E_BADINDEX);
  EXPECT_EQ(f.Element(ids, 2, &value), DISP_E_BADINDEX);
}

// ---- run-time reference paths

std::string Report(int line, int column, const std::string& message) {
  return runs::PathReport(runs::kLoopMethodsSource, line, column, message);
}
const std::string kNothing = "reference evaluates to Nothing";
const std::string kNotVariable = "reference must evaluate to Variable";
const std::string kNotCollection = "reference must evaluate to collections";

TEST(MethodPaths, OutcomesOfLeaveFixedCurrentModesPath) {
  struct Case {
    const char* name;
    std::function<void(Runs&)> setup;
    std::vector<standin::Fault> faults;
    std::string assigned;
    Lines errors;
  };
  const Case cases[] = {
      {"a variable", [](Runs&) {}, {}, "loop_current_var1", {}},
      {"no array", [](Runs&) {}, {{1, "IKernel.GetArrayAttrs", S_OK, standin::FaultMode::kNoObject}}, "!Nothing!", {}},
      {"no element 1", [](Runs& r) { fixture::FillArray(r.k, u"dynamic_variables", {{0, u"device_variable_0"}}); },
       {}, "!Nothing!", {}},
      {"element 1 a variable",
       [](Runs& r) {
         fixture::FillArray(r.k, u"dynamic_variables", {{1, u"Value_var0", kernel::kVariable}});
       },
       {}, "!Nothing!", {Report(446, 63, kNotCollection)}},
      {"element 1 with no collection object",
       [](Runs&) {}, {{1, "IItem.CollectionAttrs", S_OK, standin::FaultMode::kNoObject}}, "!Nothing!", {}},
      {"no ANALOG_VALUE member",
       [](Runs& r) { fixture::DynamicVariables(r.k, {0, 2, 2, 3}); }, {}, "!Nothing!", {Report(446, 69, kNothing)}},
      {"ANALOG_VALUE a collection",
       [](Runs& r) {
         fixture::FillCollection(r.k, u"device_variable_1",
                                 {{u"ANALOG_VALUE", u"device_variable_0", kernel::kCollection}});
       },
       {}, "!Nothing!", {Report(446, 69, kNotVariable)}},
      {"ANALOG_VALUE an array",
       [](Runs& r) {
         fixture::FillCollection(r.k, u"device_variable_1",
                                 {{u"ANALOG_VALUE", u"dynamic_variables", kernel::kArray}});
       },
       {}, "!Nothing!", {Report(446, 69, kNotVariable)}},
      {"a variable whose name is a null text", [](Runs&) {},
       {{1, "IItemRef.Name", S_OK, standin::FaultMode::kNoObject}}, "", {}},
  };
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    {
      Runs r;
      c.setup(r);
      ASSERT_EQ(r.Run(kLeave, VARIANT_FALSE, c.faults), S_OK) << c.name;
      const Lines assigned = r.Ops({"AssignFloat"});
      ASSERT_FALSE(assigned.empty()) << c.name;
      EXPECT_EQ(assigned[0], "AssignFloat \"" + c.assigned + "\", 0.0") << c.name;
      EXPECT_EQ(r.k.env().Errors(), c.errors) << c.name;
      EXPECT_EQ(r.Ops({"AddError"}).size(), c.errors.size()) << c.name;  // logged as they are added
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << c.name;
    EXPECT_EQ(com::LiveTexts(), texts) << c.name;
  }
  EXPECT_EQ(Report(446, 69, kNothing),
            R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL: 446, 69: reference evaluates to Nothing)");
  EXPECT_EQ(Report(63, 79, kNotCollection),
            R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL:  63, 79: reference must evaluate to collections)");
  EXPECT_EQ(Report(180, 101, kNothing),
            R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL: 180,101: reference evaluates to Nothing)");
}

TEST(MethodPaths, EveryMainPathReportsEachAnalogValueUseWhenTheSecondaryVariableHasNone) {
  // dynamic_variables[1] is device variable 2, which has no ANALOG_VALUE:
  // each use reports once per evaluation and hands "!Nothing!" on; the
  // digital value and units still resolve.
  using enum runs::DacTrimSite;
  struct Case {
    std::vector<std::string> methods;  // each run on a kernel of its own
    Lines script;
    std::vector<int> lines;  // the uses, in order of evaluation (446: the abort method's)
    // A DAC-trim body's own uses, in order of evaluation, before those of
    // lines.
    std::vector<runs::DacTrimSite> sites = {};
  };
  const Case cases[] = {
      {{com::ToUtf8(kLeave)}, {}, {446}},
      {{"applied_rerange"}, {"select 2"}, {}},
      {{"loop_test"}, {"select 1", "select 6"}, {67, 118, 446}},
      {runs::kDacTrimMethods,
       {"value 4", "select 1", "value 4", "select 0", "value 20", "select 0"},
       {446},
       {kBeforeFixing4mA, kIdentifier, kMeterEntry4mA, kAfterTrim4mA, kMeterEntry4mA, kAfterTrim4mA,
        kBeforeFixing20mA, kMeterEntry20mA, kAfterTrim20mA}},
      {{"scaled_dac_trim"}, {"select 0", "value 4", "select 0", "value 20", "select 0"}, {298, 314, 335, 348, 446}},
  };
  const std::map<int, int> memberColumn = {{446, 69}, {67, 85},  {118, 90}, {298, 69},
                                           {314, 77}, {335, 69}, {348, 77}};
  for (const Case& c : cases)
    for (const std::string& method : c.methods) {
      Runs r(2);
      r.Script(c.script);
      ASSERT_EQ(r.Run(fixture::U(method)), S_OK) << method;
      Lines expected;
      for (runs::DacTrimSite site : c.sites) expected.push_back(runs::DacTrim(method)->Report(site, true, kNothing));
      for (int line : c.lines) expected.push_back(Report(line, memberColumn.at(line), kNothing));
      EXPECT_EQ(r.k.env().Errors(), expected) << method;
      for (const auto& line : r.Ops({"AssignFloat", "GetDevVarValue"}))
        EXPECT_NE(line.find("!Nothing!"), std::string::npos) << method << ": " << line;
    }
}

TEST(MethodPaths, TheDescriptionsOwnArraysLeadToTheLoopCurrentOfDeviceVariablesZeroAndOne) {
  struct Case {
    int secondary;
    std::string assigned;
  };
  for (const Case& c : {Case{1, "loop_current_var1"}, Case{0, "loop_current_var0"}, Case{4, "!Nothing!"}}) {
    Runs r(Runs::RealArrays{0, c.secondary});
    r.Script({"select 2"});
    ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
    ASSERT_EQ(r.Run(kLeave), S_OK);
    EXPECT_EQ(r.Ops({"AssignFloat"}), (Lines{"AssignFloat \"" + c.assigned + "\", 0.0"})) << c.secondary;
    if (c.secondary > 1) continue;  // (device variable 4's collection is another family's)
    const std::string k = std::to_string(c.secondary);
    const std::string value = std::to_string(r.VarPos(u"Value_var" + fixture::U(k)));
    const std::string units = std::to_string(r.VarPos(u"Units_var" + fixture::U(k)));
    EXPECT_EQ(r.Ops({"VarId"}), (Lines{"VarId \"Value_var" + k + "\" -> " + value,
                                       "VarId \"Units_var" + k + "\" -> " + units}))
        << c.secondary;
  }
}

TEST(MethodPaths, ACollectionWithoutDigitalUnitsReportsOnce) {
  Runs r;
  auto members = fixture::DeviceVariableMembers(1);
  std::erase_if(members, [](const fixture::Member& m) { return m.name == u"DIGITAL_UNITS"; });
  fixture::FillCollection(r.k, u"device_variable_1", members);
  r.Script({"select 2"});
  ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
  EXPECT_EQ(r.k.env().Errors(), (Lines{Report(496, 72, kNothing)}));
  EXPECT_EQ(r.Ops({"VarId"}), (Lines{"VarId \"Value_var1\" -> 156", "VarId \"!Nothing!\" -> 0"}));
  EXPECT_EQ(r.Ops({"SelectFromList"}), (Lines{"SelectFromList \"Set the:\", 0, \"4mA;20mA;Exit\" -> 2"}));
}

TEST(MethodPaths, AReportAnsweredWithAnotherSuccessStatusLetsTheRunGoOn) {
  // The kernel adds the text and answers S_FALSE: a success like S_OK, so the
  // statement takes "!Nothing!" and the body goes on to its end.
  Runs r;
  fixture::DynamicVariables(r.k, {0, 2, 2, 3});  // device variable 2 has no ANALOG_VALUE
  ASSERT_EQ(r.Run(kLeave, VARIANT_FALSE, {{1, "IErrorReport.AddError", S_FALSE}}), S_OK);
  EXPECT_EQ(r.k.env().Errors(), (Lines{Report(446, 69, kNothing)}));
  EXPECT_EQ(r.Ops({"AssignFloat", "Send", "Acknowledge"}),
            (Lines{"AssignFloat \"!Nothing!\", 0.0", "Send 40 -> 0",
                   "Acknowledge \"NOTE-Loop may be returned to automatic control\", 0"}));
}

TEST(MethodPaths, AReportTheKernelRefusesEndsTheRun) {
  // Device variable 2 has no ANALOG_VALUE: the report of the first path
  // fails, and the run ends there with its status, before the assignment.
  struct Case {
    const char* name;
    standin::Fault fault;
    HRESULT status;
    std::string last;  // the last kernel call of the run
  };
  const HRESULT failure = static_cast<HRESULT>(0x80AB0004u);
  const Case cases[] = {
      {"the text refused", {1, "IErrorReport.AddError", failure}, failure, "IErrorReport.AddError"},
      {"no error report", {1, "IComponentModel.ErrorReport", failure}, failure, "IComponentModel.ErrorReport"},
      {"a null error report", {1, "IComponentModel.ErrorReport", S_OK, standin::FaultMode::kNoObject}, E_POINTER,
       "IComponentModel.ErrorReport"},
  };
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    {
      Runs r;
      fixture::DynamicVariables(r.k, {0, 2, 2, 3});
      EXPECT_EQ(r.Run(kLeave, VARIANT_FALSE, {c.fault}), c.status) << c.name;
      EXPECT_EQ(r.Log(), Lines{"GetBuiltins \"leave_fixed_current_mode\""}) << c.name;
      EXPECT_EQ(r.k.env().Errors(), Lines{}) << c.name;
      const Lines trace = r.k.Trace();
      ASSERT_FALSE(trace.empty()) << c.name;
      EXPECT_TRUE(trace.back().starts_with(c.last + "(")) << c.name << ": " << trace.back();
    }
    EXPECT_EQ(standin::LiveObjects(), 0) << c.name;
    EXPECT_EQ(com::LiveTexts(), texts) << c.name;
  }
}

// ---- the faults mended

TEST(MendedFaults, LeaveFixedCurrentModeAsAnAbortMethodGivesUpAfterTenRefusals) {
  const HRESULT kTimeout = static_cast<HRESULT>(0x800705B4u);
  {
    // Run as an abort method with a device that never answers 0: ten
    // attempts, each shown and tested, then the run fails, without the note.
    Runs r;
    r.Script({"rc 40 9 9 9 9 9 9 9 9 9 9 9 9"});
    EXPECT_EQ(r.Run(kLeave, VARIANT_TRUE), kTimeout);
    EXPECT_EQ(r.Ops({"Send"}).size(), 10u);
    EXPECT_EQ(r.Ops({"DisplayResponseStatus"}).size(), 10u);
    EXPECT_EQ(r.Ops({"Acknowledge"}), Lines{});
    EXPECT_EQ(r.Log().back(), "Aborted -> false");
  }
  {
    // The run that called it fails too, so the kernel learns of it.
    Runs r;
    r.Script({"select 1", "rc 40 0 9 9 9 9 9 9 9 9 9 9", "select 6"});
    EXPECT_EQ(r.Run(u"loop_test"), kTimeout);
    EXPECT_EQ(r.Ops({"AbortMethods"}), (Lines{"AbortMethods -> [\"leave_fixed_current_mode\"]"}));
  }
  {
    // By name it keeps trying: the user aborts.
    Runs r;
    r.Script({"rc 40 9 9 9 9 9 9 9 9 9 9 9 9"});
    EXPECT_EQ(r.Run(kLeave), S_OK);
    EXPECT_EQ(r.Ops({"Send"}).size(), 13u);
    EXPECT_EQ(r.Ops({"Acknowledge"}).size(), 1u);
  }
}

TEST(MendedFaults, TextsLongerThanTheirCharArrayStayWhole) {
  // The char arrays hold 60 bytes; the options and the question below are
  // longer, and reach the prompts whole.
  {
    Runs r;
    r.script().language = "kt";
    r.Script({"select 0", "select 2", "select 1", "select 2", "select 2"});
    ASSERT_EQ(r.Run(u"applied_rerange"), S_OK);
    const std::string options4 =
        "4.b.mA.e.no ataitosite seltutosimasu;nyuuryokuwo yarinaosimasu;yomitoriwo tyuusisimasu";
    const std::string options20 =
        "20.b.mA.e.no ataitosite seltutosimasu;nyuuryokuwo yarinaosimasu;yomitoriwo tyuusisimasu";
    const Lines selections = r.Ops({"SelectFromList"});
    ASSERT_EQ(selections.size(), 5u);
    EXPECT_EQ(selections[1], "SelectFromList \"gennzaino purosesu nyuuryokuti: %{0} %{1}\", [156,157,0], \"" +
                                 options4 + "\" -> 2");
    EXPECT_EQ(selections[3], "SelectFromList \"gennzaino purosesu nyuuryokuti: %{0} %{1}\", [156,157,0], \"" +
                                 options20 + "\" -> 2");
  }
  {
    Runs r;
    r.script().language = "kt";
    r.Script({"value 4", "select 0", "value 20", "select 0"});
    ASSERT_EQ(r.Run(u"dac_trim"), S_OK);
    const std::string question =
        "fwi-rudodebaisuno syuturyoku %0 .b.mA.e.to dennryuukeino hyouziha altuteimasuka?";
    const Lines selections = r.Ops({"SelectFromList"});
    ASSERT_FALSE(selections.empty());
    EXPECT_EQ(selections[0], "SelectFromList \"" + question + "\", [178,0], \".b.Yes;No.e.\" -> 0");
  }
}

TEST(MendedFaults, ScaledTrimFloatingPointFaultsFailTheRunWithoutAbortMethod) {
  struct Case {
    const char* name;
    Lines script;
    HRESULT status;
    std::string last;  // the last value entered
  };
  const Case cases[] = {
      {"infinite equal scale: inf - inf", {"select 1", "value inf", "value inf"}, palomet::methods::kFloatInvalid,
       "GetLocalVarValue \"Set scale- Hi output value\", 0, 20.0 -> \"Infinity\""},
      {"an infinite scale times an infinite reading",
       {"select 1", "value 0", "value inf", "select 0", "value inf"}, palomet::methods::kFloatInvalid,
       "GetLocalVarValue \"Enter meter value\", 0, 0.0 -> \"Infinity\""},
  };
  for (const Case& c : cases) {
    Runs r;
    r.Script(c.script);
    EXPECT_EQ(r.Run(u"scaled_dac_trim"), c.status) << c.name;
    const Lines log = r.Log();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], c.last) << c.name;  // its abort test, then nothing
    EXPECT_EQ(log.back(), "Aborted -> false") << c.name;
    EXPECT_EQ(r.Ops({"AbortMethods", "ProcessAbort"}), Lines{}) << c.name;
  }
}

TEST(MendedFaults, ScaledTrimEntriesThatAreNotFinite) {
  {
    // A NaN span counts as zero: the message, and both values again.
    Runs r;
    r.Script({"select 1", "value nan", "value 20", "value 4", "value 20", "select 0", "value 4", "select 0",
              "value 20", "select 0"});
    ASSERT_EQ(r.Run(u"scaled_dac_trim"), S_OK);
    EXPECT_EQ(r.Ops({"Acknowledge"})[1], "Acknowledge \"high - low = 0 is invalid\", 0");
    EXPECT_EQ(r.Ops({"GetLocalVarValue"}).size(), 6u);
  }
  {
    // An infinite reading converts to an infinity, which is assigned.
    Runs r;
    r.Script({"select 0", "value inf", "select 0", "value -inf", "select 0"});
    ASSERT_EQ(r.Run(u"scaled_dac_trim"), S_OK);
    const Lines assigned = r.Ops({"AssignFloat"});
    EXPECT_EQ(assigned[1], "AssignFloat \"loop_current_var1\", \"Infinity\"");
    EXPECT_EQ(assigned[3], "AssignFloat \"loop_current_var1\", \"-Infinity\"");
  }
}

}  // namespace
