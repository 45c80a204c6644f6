// The stand-in's side of a method run: char arrays that keep a whole text,
// the builtins object with its abort list, its language, its variables and
// its script, as the method bodies rely on them.
#include "kernel/builtins.h"
#include "method_runs.h"

namespace {

using runs::Runs;
using standin::Json;

com::Ptr<IBuiltins> NewBuiltins(Runs& r, const std::u16string& method = u"loop_test") {
  com::Ptr<IItem> item;
  EXPECT_EQ(host::MethodItem(r.k.env(), method, &item), S_OK);
  com::Bstr name(method);
  com::Ptr<IDispatch> answer;
  EXPECT_EQ(r.k.env().model()->GetBuiltins(item.addressof(), name.addressof(), answer.put()), S_OK);
  com::Ptr<IBuiltins> builtins;
  EXPECT_EQ(com::Take(answer, builtins), S_OK);
  return builtins;
}

std::vector<std::string> Names(IBuiltins* b) {
  com::Ptr<IKeyedCollection> list;
  EXPECT_EQ(b->get_AbortMethods(list.put()), S_OK);
  std::vector<std::string> out;
  LONG count = 0;
  list->get_Count(&count);
  for (LONG i = 1; i <= count; ++i) {
    com::Variant at = com::Variant::I4(i), entry;
    list->Item(at.get(), entry.get());
    com::Ptr<IItemRef> ref;
    EXPECT_EQ(com::Take(com::Ptr<IUnknown>((*entry).punkVal), ref), S_OK);
    com::Bstr name;
    ref->get_Name(name.put());
    out.push_back(com::ToUtf8(name.view()));
  }
  return out;
}

HRESULT Call(HRESULT (STDMETHODCALLTYPE IBuiltins::*op)(BSTR, VARIANT_BOOL*), IBuiltins* b, const char16_t* name) {
  com::Bstr n(std::u16string_view{name});
  VARIANT_BOOL result = VARIANT_FALSE;
  return (b->*op)(n.get(), &result);
}

TEST(StandinBuiltins, ACharArrayKeepsItsWholeTextAndBoundsItsElements) {
  Runs r;
  com::Ptr<ILocalCharArray> chars;
  ASSERT_EQ(kernel::Create(kernel::CLSID_LocalCharArray, chars), S_OK);
  ASSERT_EQ(chars->put_Size(3), S_OK);
  com::Bstr text(u"abcdef");
  ASSERT_EQ(chars->put_Text(text.get()), S_OK);
  com::Bstr back;
  ASSERT_EQ(chars->get_Text(back.put()), S_OK);
  EXPECT_EQ(back.view(), u"abcdef");
  BYTE b = 0;
  EXPECT_EQ(chars->get_Element(2, &b), S_OK);
  EXPECT_EQ(b, 'c');
  EXPECT_EQ(chars->get_Element(3, &b), DISP_E_BADINDEX);
  EXPECT_EQ(chars->get_Element(-1, &b), DISP_E_BADINDEX);
}

TEST(StandinBuiltins, LocalizeTextGivesTheLanguagesSectionElseTheDefault) {
  struct Case {
    const char* language;
    const char16_t* expected;
  };
  for (const Case& c : {Case{"en", u"A"}, Case{"fr", u"B"}, Case{"de", u"A"}, Case{"kt", u".b.C.e."}}) {
    Runs r;
    r.script().language = c.language;
    auto b = NewBuiltins(r);
    com::Bstr text(u"A|fr|B|kt|.b.C.e."), out;
    ASSERT_EQ(b->LocalizeText(text.get(), out.put()), S_OK);
    EXPECT_EQ(out.view(), c.expected) << c.language;
  }
}

TEST(StandinBuiltins, TheAbortListKeepsTheOrderOfAdding) {
  Runs r;
  auto b = NewBuiltins(r);
  ASSERT_EQ(Call(&IBuiltins::AddAbortMethod, b.get(), u"A"), S_OK);
  ASSERT_EQ(Call(&IBuiltins::RemoveAbortMethod, b.get(), u"A"), S_OK);
  ASSERT_EQ(Call(&IBuiltins::AddAbortMethod, b.get(), u"B"), S_OK);
  EXPECT_EQ(Names(b.get()), (std::vector<std::string>{"B"}));
  com::Ptr<IKeyedCollection> snapshot;
  ASSERT_EQ(b->get_AbortMethods(snapshot.put()), S_OK);
  ASSERT_EQ(Call(&IBuiltins::AddAbortMethod, b.get(), u"A"), S_OK);
  EXPECT_EQ(Names(b.get()), (std::vector<std::string>{"B", "A"}));
  LONG count = 0;
  snapshot->get_Count(&count);
  EXPECT_EQ(count, 1);  // a snapshot
  com::Bstr absent(u"C");
  VARIANT_BOOL result = VARIANT_FALSE;
  EXPECT_EQ(b->RemoveAbortMethod(absent.get(), &result), S_OK);  // a name not there is no failure
  // Each builtins object has its own list and flag.
  auto other = NewBuiltins(r);
  EXPECT_EQ(Names(other.get()), std::vector<std::string>{});
  ASSERT_EQ(b->ProcessAbort(), S_OK);
  VARIANT_BOOL aborted = VARIANT_FALSE;
  ASSERT_EQ(other->get_Aborted(&aborted), S_OK);
  EXPECT_EQ(aborted, VARIANT_FALSE);
  ASSERT_EQ(b->get_Aborted(&aborted), S_OK);
  EXPECT_NE(aborted, VARIANT_FALSE);
}

TEST(StandinBuiltins, VariablesByName) {
  Runs r;
  auto b = NewBuiltins(r);
  com::Bstr current(u"loop_current_var1"), nothing(u"!Nothing!");
  SHORT id = -1;
  ASSERT_EQ(b->VarId(current.get(), &id), S_OK);
  EXPECT_EQ(id, r.VarPos(u"loop_current_var1"));
  ASSERT_EQ(b->VarId(nothing.get(), &id), S_OK);
  EXPECT_EQ(id, 0);
  VARIANT_BOOL result = VARIANT_FALSE;
  ASSERT_EQ(b->AssignFloat(current.get(), 12.5f, &result), S_OK);
  EXPECT_NE(result, VARIANT_FALSE);
  EXPECT_EQ(r.k.Describe(u"loop_current_var1")["Value"], 12.5);
  DOUBLE d = 0;
  ASSERT_EQ(b->GetDoubleValue(current.get(), &d), S_OK);
  EXPECT_EQ(d, 12.5);
  ASSERT_EQ(b->AssignInteger(current.get(), 7, &result), S_OK);
  SHORT i = 0;
  ASSERT_EQ(b->GetIntegerValue(current.get(), &i), S_OK);
  EXPECT_EQ(i, 7);
  ASSERT_EQ(b->AssignFloat(nothing.get(), 1.0f, &result), S_OK);  // no such variable: nothing set
  EXPECT_EQ(result, VARIANT_FALSE);
}

TEST(StandinBuiltins, TheScriptAnswersAbortsAndRunsOut) {
  Runs r;
  r.Script({"select 4", "abort Acknowledge 2"});
  auto first = NewBuiltins(r);
  auto second = NewBuiltins(r);
  com::Bstr text(u"t");
  com::Variant ids = com::Variant::I2(0);
  LONG result = 0;
  // The abort is counted over all builtins objects: the second Acknowledge
  // is the one, on the second object.
  ASSERT_EQ(first->Acknowledge(text.get(), ids.get(), &result), S_OK);
  ASSERT_EQ(second->Acknowledge(text.get(), ids.get(), &result), S_OK);
  VARIANT_BOOL aborted = VARIANT_FALSE;
  first->get_Aborted(&aborted);
  EXPECT_EQ(aborted, VARIANT_FALSE);
  second->get_Aborted(&aborted);
  EXPECT_NE(aborted, VARIANT_FALSE);
  ASSERT_EQ(first->SelectFromList(text.get(), ids.get(), text.get(), &result), S_OK);
  EXPECT_EQ(result, 4);
  EXPECT_EQ(first->SelectFromList(text.get(), ids.get(), text.get(), &result), standin::kNoAnswerLeft);
  EXPECT_EQ(r.Log().back(), "SelectFromList \"t\", 0, \"t\" ! 0x80070103");
  // A call budget: the builtins fail once it is spent.
  r.script().budget = r.script().calls + 1;
  EXPECT_EQ(first->ProcessAbort(), S_OK);
  EXPECT_EQ(first->ProcessAbort(), standin::kBudgetSpent);
}

// With a sink, each log line is handed over once, complete (with its result
// or status), when the next begins or at Flush; the log then holds only the
// line under way. The lines are those a run without a sink keeps.
TEST(StandinBuiltins, ASinkTakesEachLogLineOnceItIsComplete) {
  const std::vector<std::string> script = {"abort Acknowledge 2", "select 1", "rc 40 0", "select 6"};
  Runs kept;
  kept.Script(script);
  ASSERT_EQ(kept.Run(u"loop_test"), S_OK);

  Runs streamed;
  streamed.Script(script);
  std::vector<Json> handed;
  size_t mostKept = 0;
  streamed.script().sink = [&](const Json& line) {
    handed.push_back(line);
    mostKept = std::max(mostKept, streamed.script().log.size());
    return true;
  };
  ASSERT_EQ(streamed.Run(u"loop_test"), S_OK);
  EXPECT_EQ(streamed.script().log.size(), 1u);  // the last call's, until Flush
  streamed.script().Flush();
  EXPECT_EQ(streamed.script().log.size(), 0u);
  EXPECT_EQ(handed, kept.script().log);
  EXPECT_EQ(streamed.script().written, handed.size());
  EXPECT_EQ(mostKept, 1u);
  streamed.script().Flush();  // nothing more
  EXPECT_EQ(handed.size(), kept.script().log.size());
}

// A sink that cannot take a line ends the run: the builtin call under way
// as it refuses fails with kSinkFailed, the run ends with it, and no line
// is handed over after the one refused.
TEST(StandinBuiltins, ASinkThatCannotTakeALineEndsTheRun) {
  const std::vector<std::string> script = {"select 1", "rc 40 0", "select 6"};
  for (size_t refused : {0u, 3u}) {
    SCOPED_TRACE(refused);
    Runs streamed;
    streamed.Script(script);
    size_t offered = 0;
    streamed.script().sink = [&](const Json&) { return offered++ != refused; };
    EXPECT_EQ(streamed.Run(u"loop_test"), standin::kSinkFailed);
    EXPECT_EQ(offered, refused + 1);
    streamed.script().Flush();
    EXPECT_EQ(offered, refused + 1);
    // The call that found the sink failed is the last, and it failed.
    EXPECT_EQ(streamed.script().written, refused + 2);
  }
}

}  // namespace
