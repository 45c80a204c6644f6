/*
 * Stands in for the kernel's builtins object, which a script method gets from
 * ComponentModelNode::GetBuiltins. Every builtin call records a trace line and a JSON log line in
 * the shared Script, and may then fail through an injected fault, a spent call budget or a failed
 * sink, or be aborted by the user at a scripted call count. Answers the script needs, such as
 * entered values, list selections and command reply codes, come from queues in the Script and are
 * taken front first. Variables are read and written through the component model's item list. The
 * char-array local, number parsing and storage, and Script's log bookkeeping live here too.
 */
#include "standin/builtins.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "com/boundary.h"
#include "standin/variables.h"

namespace standin {
namespace {

// ---- values in the log

Json TextJson(BSTR s) { return com::ToUtf8(com::View(s)); }

class LocalCharArrayNode;

// The elements of a Long array.
Json ArrayJson(const SAFEARRAY* a) {
  Json j = Json::array();
  if (!a) return j;
  // Only the first dimension's element count is read, and the data is taken as LONGs; a null array
  // logs as [].
  const auto* data = static_cast<const LONG*>(a->pvData);
  for (ULONG i = 0; i < a->rgsabound[0].cElements; ++i) j.push_back(data[i]);
  return j;
}

// A value as the log shows it: numbers as numbers, texts as texts, a char
// array as its text, a Long array as its elements, through a reference.
Json ValueJson(const VARIANT* v);

// ---- char arrays

// A char-array local: its contents are a text, kept whole even when it is
// longer than the array; element i is the low byte of character i (0 past
// the text), for i from 0 to Size - 1.
class LocalCharArrayNode final : public com::Object<LocalCharArrayNode, ILocalCharArray>, public Node {
 public:
  explicit LocalCharArrayNode(const RecorderPtr& rec) : Node("LocalCharArray", rec) {}
  HRESULT STDMETHODCALLTYPE put_Size(LONG size) override {
    STANDIN_CALL("ILocalCharArray.Size", I4(size));
    // A negative size is refused and size_ keeps its old value; a size of 0 puts every Element
    // index out of range.
    if (size < 0) return E_INVALIDARG;
    size_ = size;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR* text) override {
    // Cleared before STANDIN_CALL, so any early return leaves a null text and not a stale pointer.
    if (!text) return E_POINTER;
    *text = nullptr;
    STANDIN_CALL("ILocalCharArray.get_Text", "");
    return com::AllocText(text_, text);
  }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR text) override {
    STANDIN_CALL("ILocalCharArray.Text", Text(text));
    text_ = std::u16string(com::View(text));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Element(LONG index, BYTE* value) override {
    if (!value) return E_POINTER;
    *value = 0;
    STANDIN_CALL("ILocalCharArray.Element", I4(index));
    // The index is checked against size_, not the text: with size 5 and a two-character text,
    // indexes 0 and 1 read the characters, 2 to 4 read 0, and 5 gives DISP_E_BADINDEX.
    if (index < 0 || index >= size_) return DISP_E_BADINDEX;
    // Only the low byte of each UTF-16 unit is kept: a unit of 0x0141 reads as 0x41.
    if (static_cast<size_t>(index) < text_.size()) *value = static_cast<BYTE>(text_[static_cast<size_t>(index)] & 0xFF);
    return S_OK;
  }
  Json ToJson() const override { return Json{{"Size", size_}, {"Text", U8(text_)}}; }

  // The bytes a command's reply leaves, from element 0.
  void Fill(std::initializer_list<BYTE> bytes) {
    // Replaces the whole text with one character per byte and leaves size_ as it is, so bytes at
    // or past size_ cannot be read through Element.
    text_.clear();
    for (BYTE b : bytes) text_.push_back(b);
  }

  LONG size_ = 0;
  std::u16string text_;
};

Json ValueJson(const VARIANT* v) {
  if (!v) return nullptr;
  const VARTYPE base = v->vt & ~VT_BYREF;
  const bool byRef = (v->vt & VT_BYREF) != 0;
  // A by-reference variant with a null pointer logs as null instead of being dereferenced.
  if (byRef && !v->byref) return nullptr;
  // Checked before the switch, because VT_ARRAY | VT_I4 is not one of its cases; arrays of other
  // types fall through to VarJson.
  if (base == (VT_ARRAY | VT_I4)) return ArrayJson(byRef ? *v->pparray : v->parray);
  switch (base) {
    case VT_R4: return SingleJson(byRef ? *v->pfltVal : v->fltVal);
    case VT_R8: return NumberJson(byRef ? *v->pdblVal : v->dblVal);
    case VT_I4: return byRef ? *v->plVal : v->lVal;
    case VT_I2: return byRef ? *v->piVal : v->iVal;
    case VT_UI1: return byRef ? *v->pbVal : v->bVal;
    case VT_BSTR: return TextJson(byRef ? *v->pbstrVal : v->bstrVal);
    case VT_BOOL: return (byRef ? *v->pboolVal : v->boolVal) != 0;
    case VT_DISPATCH: {
      IDispatch* d = byRef ? *v->ppdispVal : v->pdispVal;
      // A char-array local logs as its text rather than as an object reference.
      if (auto* chars = dynamic_cast<LocalCharArrayNode*>(NodeOf(d))) return U8(chars->text_);
      return Obj(d);
    }
    default: return VarJson(*v);
  }
}

// The args of a log line, each as its JSON value.
template <class... T>
Json Args(const T&... values) {
  Json args = Json::array();
  (args.push_back(Json(values)), ...);
  return args;
}

// The args of a log line, written into the trace line as well.
std::string Joined(const Json& args) {
  std::string s;
  // Each argument is its JSON dump, joined by ", ": the args [1, "a"] give 1, "a" with the quotes
  // kept.
  for (const Json& a : args) s += (s.empty() ? "" : ", ") + a.dump();
  return s;
}

// The section of a multi-language text for a language: the text of its
// "|xx|" section without the marker; the default section (before the first
// marker) when it has none.
std::u16string Localized(std::u16string_view text, const std::string& language) {
  // Only these three markers split a text; each is four characters long, which is why every search
  // and cut steps by 4.
  static constexpr std::u16string_view kMarkers[] = {u"|fr|", u"|de|", u"|kt|"};
  auto next = [&](size_t from) {
    size_t at = std::u16string_view::npos;
    // The earliest position of any marker at or after from, or npos when none follows.
    for (auto m : kMarkers) at = std::min(at, text.find(m, from));
    return at;
  };
  const size_t first = next(0);
  std::u16string_view fallback = text.substr(0, first);
  // "en" always gets the default section, even when the text has no markers at all.
  if (language == "en") return std::u16string(fallback);
  // A language with no section, or one that cannot be converted, builds a marker that never
  // matches, so the default section is returned.
  const std::u16string marker = u"|" + com::FromUtf8(language).value_or(u"") + u"|";
  for (size_t at = first; at != std::u16string_view::npos; at = next(at + 4))
    if (text.substr(at, 4) == marker) {
      const size_t end = next(at + 4);
      // For "Hi|fr|Salut|de|Hallo" and "fr": the match is at 2, the next marker at 11, so the
      // length is 11 - 2 - 4 = 5, giving "Salut"; for "de" no marker follows, so the npos length
      // takes "Hallo" to the end.
      return std::u16string(text.substr(at + 4, end == std::u16string_view::npos ? end : end - at - 4));
    }
  return std::u16string(fallback);
}

// ---- numbers in variables

// The 25 data bytes of the additional device status.
constexpr size_t kMoreStatusBytes = 25;

// True only for whole numbers in SHORT's range: 12.0 passes, 12.5 and 40000 fail, and NaN fails
// because it never equals its trunc.
bool Within16Bits(double d) { return d == std::trunc(d) && d >= -32768 && d <= 32767; }

// ---- the builtins object

class BuiltinsNode final : public com::Object<BuiltinsNode, IBuiltins, IBuiltins2>, public Node {
 public:
  BuiltinsNode(const RecorderPtr& rec, std::shared_ptr<Script> script, ComponentModelNode* model,
               std::u16string_view method)
      : Node("Builtins", rec), script_(std::move(script)), model_(model) {
    // The run number is this object's position in script_->runs when it is made; only run 0 starts
    // with the script's startAbortMethods, and later runs start empty.
    run_ = static_cast<int>(script_->runs.size());
    method_ = U8(std::u16string(method));
    // Pushed so that Script::Log stamps later lines with this run while it is the newest.
    script_->runs.push_back({run_, method_});
    if (run_ == 0) abortMethods_ = script_->startAbortMethods;
  }
  // Removes its own entry by number, so the runs list only holds builtins objects that are still
  // alive.
  ~BuiltinsNode() override {
    auto& runs = script_->runs;
    for (auto it = runs.begin(); it != runs.end(); ++it)
      if (it->number == run_) {
        runs.erase(it);
        break;
      }
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    // With refuseSecondFace set, a query for IBuiltins2 fails and clears *ppv, while every other
    // interface goes through the usual QueryInterface.
    if (riid == com::IidFor<IBuiltins2>() && script_->refuseSecondFace) {
      if (ppv) *ppv = nullptr;
      return E_NOINTERFACE;
    }
    return Object::QueryInterface(riid, ppv);
  }

  HRESULT STDMETHODCALLTYPE get_Aborted(VARIANT_BOOL* aborted) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!aborted) return E_POINTER;
    // Enter may set aborted_ itself when the user's abort is scripted at this very call, so that
    // Aborted call already reads true.
    RETURN_IF_FAILED(Enter("Aborted", Json::array()));
    *aborted = aborted_ ? VARIANT_TRUE : VARIANT_FALSE;
    Result(aborted_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_AbortMethods(IKeyedCollection** methods) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!methods) return E_POINTER;
    *methods = nullptr;
    RETURN_IF_FAILED(Enter("AbortMethods", Json::array()));
    com::Ptr<IKeyedCollection> list;
    // A fresh collection is built on each call; every name becomes an ItemRefNode of kind kMethod,
    // added with a missing key, before and after.
    RETURN_IF_FAILED(com::CreateKeyedCollection(list.put()));
    Json names = Json::array();
    for (const std::u16string& name : abortMethods_) {
      auto ref = ItemRefNode::Make(recorder());
      if (!ref) return E_OUTOFMEMORY;
      ref->name_ = name;
      ref->kind_ = kernel::kMethod;
      com::Variant item;
      item.get()->vt = VT_DISPATCH;
      item.get()->pdispVal = static_cast<IItemRef*>(ref.detach());
      com::Variant key = com::Variant::Missing(), before = com::Variant::Missing(), after = com::Variant::Missing();
      RETURN_IF_FAILED(list->Add(item.get(), key.get(), before.get(), after.get()));
      names.push_back(U8(name));
    }
    Result(names);
    *methods = list.detach();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetMaskAction(BYTE mask, LONG action) override {
    com::SideScope kernelSide(com::Side::kKernel);
    // The action calls are only recorded; their result is Enter's status alone.
    return Enter("SetMaskAction", Args(mask, action));
  }
  HRESULT STDMETHODCALLTYPE SetAction(LONG action) override {
    com::SideScope kernelSide(com::Side::kKernel);
    return Enter("SetAction", Args(action));
  }
  HRESULT STDMETHODCALLTYPE SetMaskAction2(BYTE mask, LONG action) override {
    com::SideScope kernelSide(com::Side::kKernel);
    return Enter("SetMaskAction2", Args(mask, action));
  }
  HRESULT STDMETHODCALLTYPE SetAction2(LONG action) override {
    com::SideScope kernelSide(com::Side::kKernel);
    return Enter("SetAction2", Args(action));
  }
  HRESULT STDMETHODCALLTYPE Acknowledge(BSTR prompt, VARIANT* ids, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    // A user abort is recorded in aborted_ but changes neither the result, which stays 0, nor the
    // status.
    bool aborts = false;
    return Enter("Acknowledge", Args(TextJson(prompt), ValueJson(ids)), &aborts);
  }
  HRESULT STDMETHODCALLTYPE AddAbortMethod(BSTR name, VARIANT_BOOL* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    RETURN_IF_FAILED(Enter("AddAbortMethod", Args(TextJson(name))));
    // A name already there is appended again, and RemoveAbortMethod takes out one copy per call.
    abortMethods_.push_back(std::u16string(com::View(name)));
    *result = VARIANT_TRUE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AssignFloat(BSTR name, FLOAT value, VARIANT_BOOL* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    RETURN_IF_FAILED(Enter("AssignFloat", Args(TextJson(name), SingleJson(value))));
    com::Variant v;
    v.get()->vt = VT_R4;
    // Stored as VT_R4 even when it is a whole number, unlike AssignInteger, which goes through
    // Stored and may keep an I2.
    v.get()->fltVal = value;
    *result = SetVariable(com::View(name), *v) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Delay(LONG seconds, BSTR prompt, VARIANT* ids) override {
    com::SideScope kernelSide(com::Side::kKernel);
    bool aborts = false;  // it does not wait
    return Enter("Delay", Args(seconds, TextJson(prompt), ValueJson(ids)), &aborts);
  }
  HRESULT STDMETHODCALLTYPE DisplayResponseStatus(LONG command, SHORT code) override {
    com::SideScope kernelSide(com::Side::kKernel);
    bool aborts = false;
    return Enter("DisplayResponseStatus", Args(command, code), &aborts);
  }
  HRESULT STDMETHODCALLTYPE GetDoubleValue(BSTR name, DOUBLE* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    RETURN_IF_FAILED(Enter("GetDoubleValue", Args(TextJson(name))));
    *result = NumberOf(com::View(name));
    Result(NumberJson(*result));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDevVarValue(BSTR prompt, VARIANT* ids, BSTR name, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("GetDevVarValue", Args(TextJson(prompt), ValueJson(ids), TextJson(name)), &aborts));
    // On an abort no entered value is taken, the variable is left alone and the result stays 0.
    if (aborts) return S_OK;  // no answer
    Number entered{};
    RETURN_IF_FAILED(NextValue(&entered));
    // Stored keeps whole numbers in 16 bits as I2 and the rest as R4: entering 7 stores I2 7,
    // while 7.5 or 70000 is stored as R4.
    com::Variant v = Stored(entered);
    SetVariable(com::View(name), *v);  // "!Nothing!" takes the answer and keeps nothing
    Result(ValueJson(v.get()));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLocalVarValue(BSTR prompt, VARIANT* ids, VARIANT* local, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("GetLocalVarValue", Args(TextJson(prompt), ValueJson(ids), ValueJson(local)), &aborts));
    // The local is checked only after Enter, so a bad argument is still logged and counted against
    // the budget; only a by-reference Single can take the answer.
    if (!local || local->vt != (VT_BYREF | VT_R4) || !local->pfltVal) return E_INVALIDARG;
    if (aborts) return S_OK;  // no answer
    Number entered{};
    RETURN_IF_FAILED(NextValue(&entered));
    *local->pfltVal = entered.single;
    Result(SingleJson(*local->pfltVal));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMoreStatus(ILocalCharArray** status, ILocalCharArray** more, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    // Both arrays are looked up before Enter but refused only after it, so the call is logged even
    // with bad arguments.
    auto* s = dynamic_cast<LocalCharArrayNode*>(NodeOf(status ? *status : nullptr));
    auto* m = dynamic_cast<LocalCharArrayNode*>(NodeOf(more ? *more : nullptr));
    RETURN_IF_FAILED(Enter("GetMoreStatus", Json::array(), &aborts));
    if (!s || !m) return E_INVALIDARG;
    // The reply code is taken from the queue for command 48, and is 0 when that queue is missing
    // or empty.
    const BYTE code = NextReply(48);
    // The status array gets the code followed by two zero bytes; the additional status gets
    // kMoreStatusBytes zero characters.
    s->Fill({code, 0, 0});
    m->text_.assign(kMoreStatusBytes, u'\0');
    Result(code);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AssignInteger(BSTR name, LONG value, VARIANT_BOOL* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    RETURN_IF_FAILED(Enter("AssignInteger", Args(TextJson(name), value)));
    const Number number{static_cast<double>(value), static_cast<float>(value)};
    *result = SetVariable(com::View(name), *Stored(number)) ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetIntegerValue(BSTR name, SHORT* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    RETURN_IF_FAILED(Enter("GetIntegerValue", Args(TextJson(name))));
    const double d = NumberOf(com::View(name));
    *result = Within16Bits(d) ? static_cast<SHORT>(d) : 0;  // another number, or none: 0
    Result(*result);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ProcessAbort() override {
    com::SideScope kernelSide(com::Side::kKernel);
    RETURN_IF_FAILED(Enter("ProcessAbort", Json::array()));
    // Set only once Enter has succeeded, so a failed call leaves the run as it was.
    aborted_ = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE PutMessage(BSTR message, VARIANT* ids) override {
    com::SideScope kernelSide(com::Side::kKernel);
    bool aborts = false;
    return Enter("PutMessage", Args(TextJson(message), ValueJson(ids)), &aborts);
  }
  HRESULT STDMETHODCALLTYPE RemoveAbortMethod(BSTR name, VARIANT_BOOL* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = VARIANT_FALSE;
    RETURN_IF_FAILED(Enter("RemoveAbortMethod", Args(TextJson(name))));
    // Only the first copy of a name is removed.
    auto it = std::find(abortMethods_.begin(), abortMethods_.end(), com::View(name));
    if (it != abortMethods_.end()) abortMethods_.erase(it);
    *result = VARIANT_TRUE;  // a method not there is no failure
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SelectFromList(BSTR prompt, VARIANT* ids, BSTR options, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("SelectFromList", Args(TextJson(prompt), ValueJson(ids), TextJson(options)), &aborts));
    // An abort answers -1 and takes nothing from the queue; otherwise the next selection is taken,
    // and an empty queue fails with kNoAnswerLeft written as the line's status.
    if (aborts) {
      *result = -1;
    } else {
      if (script_->selections.empty()) return Fail(kNoAnswerLeft);
      *result = script_->selections.front();
      script_->selections.pop_front();
    }
    Result(*result);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Send(LONG command, ILocalCharArray** status, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("Send", Args(command), &aborts));
    auto* s = dynamic_cast<LocalCharArrayNode*>(NodeOf(status ? *status : nullptr));
    // Goes through Fail, so the log line gets a status, unlike GetMoreStatus, which returns
    // E_INVALIDARG directly.
    if (!s) return Fail(E_INVALIDARG);
    const BYTE code = NextReply(command);
    s->Fill({code, 0, 0});
    Result(code);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SendCommand(LONG command, LONG* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("SendCommand", Args(command), &aborts));
    // The reply is taken from the queue, so the next Send for this command sees the one after it,
    // but the result stays 0.
    NextReply(command);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE VarId(BSTR name, SHORT* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = 0;
    bool aborts = false;
    RETURN_IF_FAILED(Enter("VarId", Args(TextJson(name)), &aborts));
    *result = static_cast<SHORT>(VariablePosition(com::View(name)));
    Result(*result);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LocalizeText(BSTR text, BSTR* result) override {
    com::SideScope kernelSide(com::Side::kKernel);
    if (!result) return E_POINTER;
    *result = nullptr;
    RETURN_IF_FAILED(Enter("LocalizeText", Args(TextJson(text))));
    // Uses the Script's language, so each builtins object of one script localizes alike.
    const std::u16string localized = Localized(com::View(text), script_->language);
    RETURN_IF_FAILED(com::AllocText(localized, result));
    Result(U8(localized));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetLocals(IKeyedCollection** locals) override {
    com::SideScope kernelSide(com::Side::kKernel);
    Json pairs = Json::array();
    // The locals are read before Enter so that the log line holds them; keys are 1-based, and a
    // failed get_Count leaves count at 0 and reads nothing.
    if (locals && *locals) {
      LONG count = 0;
      (*locals)->get_Count(&count);
      for (LONG i = 1; i <= count; ++i) {
        com::Bstr key;
        (*locals)->get_Key(i, key.put());
        com::Variant position = com::Variant::I4(i), value;
        (*locals)->Item(position.get(), value.get());
        pairs.push_back(Json::array({U8(std::u16string(key.view())), ValueJson(value.get())}));
      }
    }
    RETURN_IF_FAILED(Enter("SetLocals", Args(pairs)));
    // Null locals are refused only after the call has been logged.
    if (!locals || !*locals) return Fail(E_POINTER);
    return S_OK;
  }

 private:
  // Records a call: the trace line (an injected fault may fail it), the
  // budget, the log line and, for an interactive call, whether the user
  // aborts during it (then the run is aborted).
  HRESULT Enter(const char* op, Json args, bool* aborts = nullptr) {
    // Joined before args is moved into the log, which empties it.
    const std::string traced = Joined(args);
    // Log stamps the newest run, which may belong to another live builtins object, so the line is
    // stamped again with this object's run and method.
    logged_ = script_->Log(op, std::move(args));
    Json& line = *script_->Line(logged_);
    line["run"] = run_;
    line["method"] = method_;
    HRESULT hr = rec().Call((std::string("IBuiltins.") + op).c_str(), [&] { return traced; });
    // Only calls whose trace succeeds are counted, and a negative budget never fails: with a
    // budget of 2 and the count at 0, the third call gets kBudgetSpent.
    if (SUCCEEDED(hr) && ++script_->calls > script_->budget && script_->budget >= 0) hr = kBudgetSpent;
    if (SUCCEEDED(hr) && script_->sinkFailed) hr = kSinkFailed;
    if (FAILED(hr)) return Fail(hr);
    // Only calls that got past every failure above are counted toward the scripted abort numbers.
    if (script_->AbortsAt(op)) {  // the user aborts during this call
      aborted_ = true;
      if (aborts) *aborts = true;
    }
    return S_OK;
  }
  void Result(Json value) {
    // A line already flushed to the sink is gone from memory, so its result is dropped without
    // error.
    if (Json* line = script_->Line(logged_)) (*line)["result"] = std::move(value);
  }
  HRESULT Fail(HRESULT hr) {
    char buf[16];
    // The status is written as eight hex digits: E_INVALIDARG gives 0x80070057.
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    if (Json* line = script_->Line(logged_)) (*line)["status"] = buf;
    return hr;
  }

  HRESULT NextValue(Number* entered) {
    if (script_->values.empty()) return Fail(kNoAnswerLeft);
    *entered = script_->values.front();
    script_->values.pop_front();
    return S_OK;
  }
  BYTE NextReply(LONG command) {
    auto it = script_->replies.find(command);
    // A command with no queue, or an empty one, answers 0 without failing the call.
    if (it == script_->replies.end() || it->second.empty()) return 0;
    const BYTE code = it->second.front();
    it->second.pop_front();
    return code;
  }

  // The registered variables, in item-list order.
  template <class F>
  void ForEachVariable(F f) const {
    if (!model_) return;
    // Walks item to ItemNode, its owner to VarAttrsNode, and the owner's ref to an ItemRefNode of
    // kind kVariable; the callback returns false to stop at the first match.
    for (auto& item : model_->items_->items_)
      if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item.get())))
        if (auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(n->owner_.get())))
          if (const ItemRefNode* r = RefNode(v->ref_.get()); r && r->kind_ == kernel::kVariable)
            if (!f(*v, r->name_)) return;
  }
  // 1-based among the variables; 0 for a name no variable has.
  int VariablePosition(std::u16string_view name) const {
    int position = 0, found = 0;
    // With variables a, b and c in item order, "b" counts positions 1 and 2 and stops with found =
    // 2.
    ForEachVariable([&](VarAttrsNode&, const std::u16string& n) {
      ++position;
      if (n != name) return true;
      found = position;
      return false;
    });
    return found;
  }
  bool SetVariable(std::u16string_view name, const VARIANT& value) {
    bool set = false;
    ForEachVariable([&](VarAttrsNode& v, const std::u16string& n) {
      if (n != name) return true;
      // Only the first variable of that name is written; a failed VariantCopy answers false.
      set = SUCCEEDED(VariantCopy(v.value_.get(), &value));
      return false;
    });
    return set;
  }
  // The variable's current value as a number; 0 when unknown.
  double NumberOf(std::u16string_view name) const {
    double d = 0;
    ForEachVariable([&](VarAttrsNode& v, const std::u16string& n) {
      if (n != name) return true;
      const VARIANT& value = *v.value_;
      // Singles, Doubles and anything IntegerOf reads count; any other type stays 0.
      if (value.vt == VT_R4) d = value.fltVal;
      else if (value.vt == VT_R8) d = value.dblVal;
      else if (auto i = IntegerOf(value)) d = static_cast<double>(*i);
      return false;
    });
    return d;
  }

  std::shared_ptr<Script> script_;
  com::Ptr<ComponentModelNode> model_;
  int run_ = 0;
  std::string method_;
  bool aborted_ = false;
  std::vector<std::u16string> abortMethods_;
  // A number in Script's global line count, so it stays valid after earlier lines have been
  // flushed.
  size_t logged_ = 0;  // the number of the log line of the call under way
};

// The MethodAttrs class is made as its IMethodAttrs face through this wrapper.
com::Ptr<IUnknown> MakeMethodAttrs(const RecorderPtr& rec) { return MakeAs<MethodAttrsNode, IMethodAttrs>(rec); }

const ClassInfo kClasses[] = {
    {kernel::CLSID_LocalCharArray, "LocalCharArray", &MakeAs<LocalCharArrayNode, ILocalCharArray>},
    {kernel::CLSID_MethodAttrs, "MethodAttrs", &MakeMethodAttrs},
};

}  // namespace

// Accepts only "nan", "inf", "-inf", or an optional sign, digits with an optional point and
// digits, and an optional exponent: "+5", ".5" and "5." pass, while "e5", "1e" and " 5" do not.
std::optional<Number> ParseNumber(std::string_view text, bool* beyondSingle) {
  if (beyondSingle) *beyondSingle = false;
  if (text == "nan") return Number{std::nan(""), std::nanf("")};
  if (text == "inf" || text == "-inf") {
    const float f = text[0] == '-' ? -HUGE_VALF : HUGE_VALF;
    return Number{f, f};
  }
  size_t at = 0;
  auto sign = [&] {
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  };
  auto digits = [&] {
    const size_t from = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at - from;
  };
  sign();
  size_t mantissa = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa += digits();
  }
  // A mantissa needs at least one digit on either side of the point, so "." and "-" alone are
  // refused.
  if (mantissa == 0) return std::nullopt;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    sign();
    if (digits() == 0) return std::nullopt;
  }
  if (at != text.size()) return std::nullopt;
  const std::string written(text);
  const Number number{std::strtod(written.c_str(), nullptr), std::strtof(written.c_str(), nullptr)};
  // "1e39" fits a double but is past the largest Single, so it is refused with beyondSingle set,
  // not stored as infinity.
  if (std::isinf(number.single)) {  // a finite number past the largest Single
    if (beyondSingle) *beyondSingle = true;
    return std::nullopt;
  }
  return number;
}

com::Variant Stored(const Number& number) {
  // The same rule as GetIntegerValue's Within16Bits: whole numbers from -32768 to 32767 become I2,
  // everything else the Single form.
  if (Within16Bits(number.value)) return com::Variant::I2(static_cast<SHORT>(number.value));
  com::Variant v;
  v.get()->vt = VT_R4;
  v.get()->fltVal = number.single;
  return v;
}

size_t Script::Log(const char* op, Json args) {
  // With a sink, earlier lines are written out first, so only the newest line stays in memory for
  // Result and Fail to finish.
  if (sink) Flush();  // every line before this one is complete
  Json line = Json::object();
  line["run"] = runs.empty() ? 0 : runs.back().number;
  line["method"] = runs.empty() ? std::string() : runs.back().method;
  line["op"] = op;
  line["args"] = std::move(args);
  log.push_back(std::move(line));
  // The line's global number: with 10 lines written and the log empty after the flush, the new
  // line is number 10.
  return written + log.size() - 1;
}

// Null for a line already flushed or not yet logged.
Json* Script::Line(size_t n) { return n >= written && n - written < log.size() ? &log[n - written] : nullptr; }

void Script::Flush() {
  if (!sink) return;
  for (const Json& line : log)
    if (!sinkFailed && !sink(line)) sinkFailed = true;
  written += log.size();
  log.clear();
}

bool Script::AbortsAt(const std::string& op) {
  // Call numbers per operation are 1-based: listing 2 for "Delay" aborts during the second Delay
  // of the script.
  const int nth = ++callsOf[op];
  const auto calls = aborts.find(op);
  return calls != aborts.end() && calls->second.count(nth) != 0;
}

HRESULT ComponentModelNode::GetBuiltins(IItem** obj, BSTR* name, IDispatch** builtins) {
  STANDIN_GET("IComponentModel.GetBuiltins", ObjArg(obj) + ", " + TextRef(name), builtins);
  const std::u16string method(name ? com::View(*name) : std::u16string_view());
  // The run number is the one the new builtins object will take, since its constructor uses
  // runs.size() as well.
  Json& line = *script_->Line(script_->Log("GetBuiltins", Args(U8(method))));
  line["run"] = static_cast<int>(script_->runs.size());
  line["method"] = U8(method);
  // Unless mode_ is FaultMode::kStatus, Answer gives the reply with no object, and no builtins
  // object is made.
  if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, builtins);
  // Null obj or name is refused only after the call has been logged.
  if (!obj || !name) return E_POINTER;
  auto b = BuiltinsNode::Make(recorder(), script_, this, method);
  if (!b) return E_OUTOFMEMORY;
  *builtins = static_cast<IBuiltins*>(b.detach());
  return S_OK;
}

std::span<const ClassInfo> BuiltinsClasses() { return kClasses; }

}  // namespace standin
