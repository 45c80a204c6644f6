/*
 * Runs a method body over a frame of locals and kernel calls. RunBody checks its pointers, builds
 * the Frame and calls Start, which sizes the Long arrays and char arrays, fetches the builtins
 * object and sets Long start values; then the body calls statements in order. Prompting statements
 * first publish every local as a keyed collection of by-reference variants into the frame's slots,
 * and interactive statements end with CheckAbort. When an abort is seen outside an abort method's
 * own run, the abort methods run and kEnded travels back to RunBody, which answers it as success.
 * ResolveVariableName stores a path's variable name in resolved_, which NameOf hands to builtins
 * for kResolved.
 */
#include "methods/frame.h"

#include "com/float_scope.h"
#include "methods/scaling.h"
#include "shell/dispatch.h"

namespace palomet::methods {

using com::Bstr;
using com::Ptr;
using com::Take;
using com::Variant;

namespace {

// The sections of a text joined in their stored order.
HRESULT Join(Text text, Bstr* out) {
  // Sections are appended with no separator, and each non-default section keeps its opening
  // marker, so {u"A", u"|fr|B"} joins to u"A|fr|B".
  std::u16string joined;
  for (std::u16string_view section : text) joined += section;
  *out = Bstr(std::u16string_view(joined));
  // A Bstr that is not ok after construction is answered as E_OUTOFMEMORY, here and in MakeBstr.
  return out->ok() ? S_OK : E_OUTOFMEMORY;
}

HRESULT MakeBstr(std::u16string_view text, Bstr* out) {
  *out = Bstr(text);
  return out->ok() ? S_OK : E_OUTOFMEMORY;
}

// A by-reference variant that refers to a value of the frame.
Variant ByRef(VARTYPE vt, void* target) {
  // The variant only points at target, so the slot it names must outlive every use of the variant.
  Variant v;
  v.get()->vt = static_cast<VARTYPE>(VT_BYREF | vt);
  v.get()->byref = target;
  return v;
}

}  // namespace

// The constructor only stores its arguments, and the locals span keeps referring to the caller's
// table; no kernel call happens until Start.
Frame::Frame(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj, VARIANT_BOOL* InAbort,
             std::span<const Local> locals)
    : kernel_(Kernel), model_(ComponentModel), name_(Name), obj_(Obj), inAbort_(InAbort), locals_(locals) {}

Frame::~Frame() {
  // Only the SAFEARRAYs are destroyed here; the other slot members go with their own destructors.
  for (Slot& s : slots_)
    if (s.array) SafeArrayDestroy(s.array);
}

HRESULT Frame::Start() {
  RETURN_IF_NULL(model_);  // the kernel object is needed by paths and the abort path only
  // A table longer than the fixed slot array fails here at run time; the Find helpers reject it at
  // compile time only for tables they are used on.
  if (locals_.size() > slots_.size()) return E_UNEXPECTED;
  for (std::size_t i = 0; i < locals_.size(); ++i)
    if (locals_[i].kind == Kind::kLongArray) {
      // Each Long array is a zero-based VT_I4 vector of the table's size, e.g. size 1 gives one
      // element at index 0.
      slots_[i].array = SafeArrayCreateVector(VT_I4, 0, static_cast<ULONG>(locals_[i].size));
      if (!slots_[i].array) return E_OUTOFMEMORY;
    }
  for (std::size_t i = 0; i < locals_.size(); ++i)
    if (locals_[i].kind == Kind::kCharArray) {
      // Char arrays are created after all Long arrays, in table order, and each is sized to its
      // byte count before the builtins object is fetched.
      RETURN_IF_FAILED(kernel::Create(kernel::CLSID_LocalCharArray, slots_[i].chars));
      RETURN_IF_NULL(slots_[i].chars);
      RETURN_IF_FAILED(slots_[i].chars->put_Size(locals_[i].size));
    }
  Ptr<IDispatch> answer;
  // The builtins object is asked for this method's item and name; Start fails unless it also
  // answers IBuiltins2.
  RETURN_IF_FAILED(model_->GetBuiltins(obj_, name_, answer.put()));
  RETURN_IF_FAILED(Take(answer, builtins_));
  RETURN_IF_FAILED(builtins_.query(builtins2_));
  for (std::size_t i = 0; i < locals_.size(); ++i)
    if (locals_[i].kind == Kind::kLong && locals_[i].initial != 0) slots_[i].number = locals_[i].initial;
  return S_OK;
}

// ---- plain locals

HRESULT Frame::Element(LongArrayVar array, LONG index, LONG* value) const {
  SAFEARRAY* a = slots_[array.index].array;
  // Bounds come from the table size, not from the SAFEARRAY: with size 1 only index 0 passes, and
  // -1 or 1 give kBadIndex without touching the array.
  if (!a || index < 0 || index >= locals_[array.index].size) return kBadIndex;
  return SafeArrayGetElement(a, &index, value);
}

HRESULT Frame::SetElement(LongArrayVar array, LONG index, LONG value) {
  SAFEARRAY* a = slots_[array.index].array;
  if (!a || index < 0 || index >= locals_[array.index].size) return kBadIndex;
  return SafeArrayPutElement(a, &index, &value);
}

// ---- masks

HRESULT Frame::SetMaskAction() {
  // Each mask statement fixes its arguments (0xFF with kMaskActionIgnore, or kMaskActionIgnore
  // alone), so a body cannot choose others.
  RETURN_IF_FAILED(builtins_->SetMaskAction(0xFF, kernel::kMaskActionIgnore));
  return S_OK;
}
HRESULT Frame::SetAction() {
  RETURN_IF_FAILED(builtins_->SetAction(kernel::kMaskActionIgnore));
  return S_OK;
}
HRESULT Frame::SetMaskAction2() {
  RETURN_IF_FAILED(builtins_->SetMaskAction2(0xFF, kernel::kMaskActionIgnore));
  return S_OK;
}
HRESULT Frame::SetAction2() {
  RETURN_IF_FAILED(builtins_->SetAction2(kernel::kMaskActionIgnore));
  return S_OK;
}

// ---- texts

HRESULT Frame::LocalizeInto(CharVar target, Text text) {
  Bstr joined, localized;
  RETURN_IF_FAILED(Join(text, &joined));
  // Only LocalizeText's answer is stored into the local's kernel object, never the joined sections
  // themselves.
  RETURN_IF_FAILED(builtins_->LocalizeText(joined.get(), localized.put()));
  RETURN_IF_FAILED(slots_[target.index].chars->put_Text(localized.get()));
  return S_OK;
}

HRESULT Frame::PutText(CharVar target, std::u16string_view literal) {
  Bstr text;
  RETURN_IF_FAILED(MakeBstr(literal, &text));
  RETURN_IF_FAILED(slots_[target.index].chars->put_Text(text.get()));
  return S_OK;
}

HRESULT Frame::PromptText(Prompt prompt, Bstr* text) {
  // A non-null literal wins; otherwise the char array is read at call time, so the latest put_Text
  // is what the prompt shows.
  if (prompt.literal) return MakeBstr(prompt.literal, text);
  RETURN_IF_FAILED(slots_[prompt.local].chars->get_Text(text->put()));
  return S_OK;
}

HRESULT Frame::MakeIds(Ids ids, Variant* out) {
  // A negative index is kNoIds, so the builtin gets a fresh VT_I2 0 in place of an array.
  if (ids.array < 0) {
    *out = Variant::I2(0);
    return S_OK;
  }
  *out = ByRef(VT_ARRAY | VT_I4, &slots_[ids.array].array);
  return S_OK;
}

HRESULT Frame::NameOf(Variable variable, Bstr* name) const {
  // A literal is used as it stands; kResolved takes resolved_, or "!Nothing!" when resolved_ holds
  // no string.
  if (variable.literal) return MakeBstr(variable.literal, name);
  return MakeBstr(resolved_.ok() ? resolved_.view() : kNothing, name);
}

// ---- publication and the abort test

HRESULT Frame::PublishLocals() {
  Ptr<IKeyedCollection> collection;
  // A new collection is built on every call, keyed by each local's DD name in table order, with
  // each item a by-reference variant into the frame's slot.
  RETURN_IF_FAILED(com::CreateKeyedCollection(collection.put()));
  RETURN_IF_NULL(collection);
  for (std::size_t i = 0; i < locals_.size(); ++i) {
    Slot& s = slots_[i];
    IDispatch* chars = s.chars.get();  // borrowed for the Add, which keeps its own reference
    Variant item;
    switch (locals_[i].kind) {
      case Kind::kCharArray: item = ByRef(VT_DISPATCH, &chars); break;
      case Kind::kLong: item = ByRef(VT_I4, &s.number); break;
      case Kind::kSingle: item = ByRef(VT_R4, &s.single); break;
      case Kind::kByte: item = ByRef(VT_UI1, &s.byte); break;
      case Kind::kLongArray: item = ByRef(VT_ARRAY | VT_I4, &s.array); break;
    }
    Variant key;
    key.get()->vt = VT_BSTR;
    // The detached BSTR is handed to the key variant; a failed allocation ends publication before
    // Add.
    key.get()->bstrVal = Bstr(locals_[i].name).detach();
    if (!key.get()->bstrVal) return E_OUTOFMEMORY;
    // Both position arguments are missing variants, so no placement next to another item is asked
    // for.
    Variant before = Variant::Missing(), after = Variant::Missing();
    RETURN_IF_FAILED(collection->Add(item.get(), key.get(), before.get(), after.get()));
  }
  // published_ is replaced only once every Add has succeeded, so a failure on any local leaves the
  // previous publication in place.
  published_ = collection;  // the previous publication goes
  RETURN_IF_FAILED(builtins_->SetLocals(published_.addressof()));
  return S_OK;
}

HRESULT Frame::CheckAbort() {
  VARIANT_BOOL aborted = VARIANT_FALSE;
  RETURN_IF_FAILED(builtins_->get_Aborted(&aborted));
  // An abort is acted on only outside an abort method's run; inside one (inAbort non-zero) the run
  // goes on with S_OK.
  if (aborted == 0 || *inAbort_ != 0) return S_OK;
  // A failing abort path returns its failure; a successful one still ends the run with kEnded.
  RETURN_IF_FAILED(RunAbortMethods());
  return kEnded;
}

namespace {

// The abort methods as the builtins object lists them now, each taken as an
// item reference.
template <class Each>
HRESULT ForEachAbortMethod(IBuiltins* builtins, Each each) {
  Ptr<IKeyedCollection> methods;
  RETURN_IF_FAILED(builtins->get_AbortMethods(methods.put()));
  RETURN_IF_NULL(methods);
  LONG count = 0;
  RETURN_IF_FAILED(methods->get_Count(&count));
  // Positions are one-based: a count of 3 asks for items 1, 2 and 3, and a count of 0 runs
  // nothing.
  for (LONG i = 1; i <= count; ++i) {
    Variant position = Variant::I4(i), entry;
    RETURN_IF_FAILED(methods->Item(position.get(), entry.get()));
    // An entry that is not an object fails the whole walk, and methods already visited are not
    // undone.
    if ((*entry).vt != VT_DISPATCH && (*entry).vt != VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    Ptr<IUnknown> object((*entry).punkVal);
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(Take(object, ref));
    // A failing callback stops the walk before the later methods.
    RETURN_IF_FAILED(each(ref));
  }
  return S_OK;
}

}  // namespace

HRESULT Frame::RunAbortMethods() {
  // The first pass runs each abort method's body by name with its own inAbort of VARIANT_TRUE, so
  // CheckAbort inside those runs never starts another abort path; the second pass then asks the
  // kernel for each method's attributes.
  RETURN_IF_NULL(kernel_);
  RETURN_IF_FAILED(ForEachAbortMethod(builtins_.get(), [&](Ptr<IItemRef>& ref) {
    Ptr<IItemList> items;
    RETURN_IF_FAILED(model_->get_ItemList(items.put()));
    RETURN_IF_NULL(items);
    Ptr<IDispatch> answer;
    // The method is looked up in the model's item list by its reference; missing method attributes
    // fail the pass before the method runs.
    RETURN_IF_FAILED(items->Find(ref.addressof(), answer.put()));
    Ptr<IItem> item;
    RETURN_IF_FAILED(Take(answer, item));
    RETURN_IF_FAILED(item->get_MethodAttrs(answer.put()));
    Ptr<IMethodAttrs> attrs;  // taken, not used
    RETURN_IF_FAILED(Take(answer, attrs));
    Bstr name;
    RETURN_IF_FAILED(ref->get_Name(name.put()));
    VARIANT_BOOL inAbort = VARIANT_TRUE;
    // The nested run shares this frame's Obj; a failure ends the pass, while any success moves on
    // to the next method.
    return DispatchMethodBody(kernel_.get(), model_.get(), name.addressof(), obj_, &inAbort);
  }));
  return ForEachAbortMethod(builtins_.get(), [&](Ptr<IItemRef>& ref) {
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(kernel_->GetMethodAttrs(ref.addressof(), answer.put()));
    Ptr<IMethodAttrs> attrs;  // taken, not used
    return Take(answer, attrs);
  });
}

// ---- prompts

HRESULT Frame::Acknowledge(Prompt prompt, Ids ids) {
  // The builtin's result is dropped, so only CheckAbort decides what the statement answers.
  RETURN_IF_FAILED(PublishLocals());
  Bstr text;
  RETURN_IF_FAILED(PromptText(prompt, &text));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->Acknowledge(text.get(), idsArg.get(), &result));
  return CheckAbort();
}

HRESULT Frame::Delay(LONG seconds, Prompt prompt, Ids ids) {
  RETURN_IF_FAILED(PublishLocals());
  Bstr text;
  RETURN_IF_FAILED(PromptText(prompt, &text));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  RETURN_IF_FAILED(builtins_->Delay(seconds, text.get(), idsArg.get()));
  return CheckAbort();
}

HRESULT Frame::PutMessage(Prompt message, Ids ids) {
  RETURN_IF_FAILED(PublishLocals());
  Bstr text;
  RETURN_IF_FAILED(PromptText(message, &text));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  RETURN_IF_FAILED(builtins_->PutMessage(text.get(), idsArg.get()));
  return CheckAbort();
}

HRESULT Frame::SelectFromList(Prompt prompt, Ids ids, CharVar options, LONG* choice) {
  RETURN_IF_NULL(choice);
  RETURN_IF_FAILED(PublishLocals());
  Bstr text, list;
  RETURN_IF_FAILED(PromptText(prompt, &text));
  RETURN_IF_FAILED(PromptText(options, &list));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->SelectFromList(text.get(), idsArg.get(), list.get(), &result));
  // RUN stops on kEnded as well as on failure, so *choice is written only when the run goes on.
  RUN(CheckAbort());
  *choice = result;
  return S_OK;
}

HRESULT Frame::GetDevVarValue(Prompt prompt, Ids ids, Variable variable) {
  Bstr name;
  // The name is taken before publication, so kResolved gives the latest ResolveVariableName's
  // result.
  RETURN_IF_FAILED(NameOf(variable, &name));
  RETURN_IF_FAILED(PublishLocals());
  Bstr text;
  RETURN_IF_FAILED(PromptText(prompt, &text));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->GetDevVarValue(text.get(), idsArg.get(), name.get(), &result));
  return CheckAbort();
}

HRESULT Frame::GetLocalVarValue(Prompt prompt, Ids ids, SingleVar local) {
  RETURN_IF_FAILED(PublishLocals());
  Bstr text;
  RETURN_IF_FAILED(PromptText(prompt, &text));
  Variant idsArg;
  RETURN_IF_FAILED(MakeIds(ids, &idsArg));
  // The builtin gets a reference to the Single slot, so any value it writes lands in the local.
  Variant target = ByRef(VT_R4, &slots_[local.index].single);
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->GetLocalVarValue(text.get(), idsArg.get(), target.get(), &result));
  return CheckAbort();
}

// ---- commands and other interactive builtins

HRESULT Frame::Send(LONG command, CharVar status) {
  LONG result = 0;
  // The status local's object is passed by address, and its reply bytes are what CodeIs and
  // DisplayResponseStatus read afterwards.
  RETURN_IF_FAILED(builtins_->Send(command, slots_[status.index].chars.addressof(), &result));
  return CheckAbort();
}

HRESULT Frame::SendCommand(LONG command) {
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->SendCommand(command, &result));
  return CheckAbort();
}

HRESULT Frame::GetMoreStatus(CharVar status, CharVar moreStatus) {
  LONG result = 0;
  RETURN_IF_FAILED(builtins_->GetMoreStatus(slots_[status.index].chars.addressof(),
                                            slots_[moreStatus.index].chars.addressof(), &result));
  return CheckAbort();
}

HRESULT Frame::DisplayResponseStatus(LONG command, CharVar status) {
  BYTE code = 0;
  // Only element 0 is shown, widened to SHORT, e.g. a byte of 32 is passed as 32.
  RETURN_IF_FAILED(slots_[status.index].chars->get_Element(0, &code));
  RETURN_IF_FAILED(builtins_->DisplayResponseStatus(command, static_cast<SHORT>(code)));
  return CheckAbort();
}

HRESULT Frame::ProcessAbort() {
  RETURN_IF_FAILED(builtins_->ProcessAbort());
  return CheckAbort();
}

HRESULT Frame::VarId(Variable variable, LongArrayVar ids, LONG element) {
  Bstr name;
  RETURN_IF_FAILED(NameOf(variable, &name));
  SHORT id = 0;
  RETURN_IF_FAILED(builtins_->VarId(name.get(), &id));
  // The id is stored only after the abort test; an element outside the array's bounds gives
  // kBadIndex after the builtin has already run.
  RUN(CheckAbort());
  return SetElement(ids, element, id);
}

// ---- builtins with no abort test

HRESULT Frame::AddAbortMethod(const char16_t* method) {
  Bstr name;
  RETURN_IF_FAILED(MakeBstr(method, &name));
  VARIANT_BOOL result = VARIANT_FALSE;
  // The builtin's VARIANT_BOOL answer is not looked at, here and in the assign builtins: only a
  // failing status ends the statement.
  RETURN_IF_FAILED(builtins_->AddAbortMethod(name.get(), &result));
  return S_OK;
}

HRESULT Frame::RemoveAbortMethod(const char16_t* method) {
  Bstr name;
  RETURN_IF_FAILED(MakeBstr(method, &name));
  VARIANT_BOOL result = VARIANT_FALSE;
  RETURN_IF_FAILED(builtins_->RemoveAbortMethod(name.get(), &result));
  return S_OK;
}

HRESULT Frame::AssignFloat(Variable variable, float value) {
  Bstr name;
  RETURN_IF_FAILED(NameOf(variable, &name));
  VARIANT_BOOL result = VARIANT_FALSE;
  RETURN_IF_FAILED(builtins_->AssignFloat(name.get(), value, &result));
  return S_OK;
}

HRESULT Frame::AssignInteger(Variable variable, LONG value) {
  Bstr name;
  RETURN_IF_FAILED(NameOf(variable, &name));
  VARIANT_BOOL result = VARIANT_FALSE;
  RETURN_IF_FAILED(builtins_->AssignInteger(name.get(), value, &result));
  return S_OK;
}

HRESULT Frame::GetIntegerValue(Variable variable, SHORT* value) {
  RETURN_IF_NULL(value);
  Bstr name;
  RETURN_IF_FAILED(NameOf(variable, &name));
  SHORT result = 0;
  RETURN_IF_FAILED(builtins_->GetIntegerValue(name.get(), &result));
  *value = result;
  return S_OK;
}

HRESULT Frame::GetDoubleValue(Variable variable, SingleVar local) {
  Bstr name;
  RETURN_IF_FAILED(NameOf(variable, &name));
  DOUBLE result = 0;
  RETURN_IF_FAILED(builtins_->GetDoubleValue(name.get(), &result));
  com::FloatScope scope;  // the kernel's answer may be any NaN or an infinity
  // The double is narrowed to the nearest float, e.g. 0.1 is stored as 0.100000001490116.
  slots_[local.index].single = RoundToSingle(result);
  return S_OK;
}

// ---- the response code

HRESULT Frame::CodeIs(CharVar status, std::initializer_list<BYTE> codes, bool* any) {
  RETURN_IF_NULL(any);
  bool hit = false;
  for (BYTE code : codes) {
    BYTE read = 0;
    RETURN_IF_FAILED(slots_[status.index].chars->get_Element(0, &read));
    // hit accumulates with ||, so codes {0, 32} with element 0 equal to 32 give true; an empty
    // list gives false without a read.
    hit = hit || read == code;
  }
  *any = hit;
  return S_OK;
}

// ---- run-time reference paths

HRESULT Frame::Report(const Site& site, int column, std::u16string_view message) {
  Ptr<IErrorReport> report;
  RETURN_IF_FAILED(model_->get_ErrorReport(report.put()));
  RETURN_IF_NULL(report);
  // The message carries the site's file and line with the given column, formatted by
  // paths::ErrorText.
  Bstr text(paths::ErrorText(site.file, {site.line, column}, message));
  if (!text.ok()) return E_OUTOFMEMORY;
  // Any success goes on: S_FALSE from the kernel is not the frame's kEnded.
  RETURN_IF_FAILED(report->AddError(text.addressof()));
  // Report answers S_OK, so the statement goes on with resolved_ still "!Nothing!".
  return S_OK;
}

HRESULT Frame::ResolveVariableName(const Site& site) {
  // resolved_ is reset first, so a walk that stops early, reported or not, never leaves the
  // previous path's name behind.
  RETURN_IF_FAILED(MakeBstr(kNothing, &resolved_));
  return Walk(site);
}

// Leaves resolved_ at "!Nothing!" at the first step that leads nowhere.
HRESULT Frame::Walk(const Site& site) {
  RETURN_IF_NULL(kernel_);
  Ptr<IItemRef> arrayRef;
  RETURN_IF_FAILED(kernel::NewItemRef(site.array, kernel::kArray, arrayRef));
  Ptr<IDispatch> answer;
  RETURN_IF_FAILED(kernel_->GetArrayAttrs(arrayRef.addressof(), answer.put()));
  // A null answer with a success status means the array is absent, and the walk ends quietly.
  if (!answer) return S_OK;  // no such array: not reported
  Ptr<IArrayAttrs> array;
  RETURN_IF_FAILED(answer.query(array));

  // A literal index is used unless the site names an index variable, whose current value is read
  // through GetIntegerValue with no abort test; a variable holding 2 gives a VT_I2 2.
  Variant index = Variant::I2(site.index.literal);
  if (site.index.variable) {
    SHORT value = 0;
    RETURN_IF_FAILED(GetIntegerValue(Named(site.index.variable), &value));
    index = Variant::I2(value);
  }
  RETURN_IF_FAILED(kernel_->GetArrayElement(array.addressof(), index.get(), answer.put()));
  if (!answer) return S_OK;  // no such element: not reported
  Ptr<IItem> element;
  RETURN_IF_FAILED(answer.query(element));

  auto kindOf = [](IItem* item, LONG* kind) -> HRESULT {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(item->get_ItemRef(ref.put()));
    RETURN_IF_NULL(ref);
    return ref->get_Kind(kind);
  };
  LONG kind = -1;
  RETURN_IF_FAILED(kindOf(element.get(), &kind));
  // The element must be a collection; the member is checked against kVariable only after its
  // lookup.
  if (kind != kernel::kCollection)
    return Report(site, site.collectionColumn, u"reference must evaluate to collections");
  RETURN_IF_FAILED(element->get_CollectionAttrs(answer.put()));
  if (!answer) return S_OK;  // no collection object: nothing to hand on, not reported
  Ptr<ICollectionAttrs> collection;
  RETURN_IF_FAILED(answer.query(collection));

  Variant member;
  member.get()->vt = VT_BSTR;
  // The member name goes as a BSTR variant, and a failed allocation ends the walk with
  // E_OUTOFMEMORY.
  member.get()->bstrVal = Bstr(std::u16string_view(site.member)).detach();
  if (!member.get()->bstrVal) return E_OUTOFMEMORY;
  RETURN_IF_FAILED(kernel_->GetCollectionMember(collection.addressof(), member.get(), answer.put()));
  if (!answer) return Report(site, site.memberColumn, u"reference evaluates to Nothing");
  Ptr<IItem> variable;
  RETURN_IF_FAILED(answer.query(variable));
  RETURN_IF_FAILED(kindOf(variable.get(), &kind));
  if (kind != kernel::kVariable) return Report(site, site.memberColumn, u"reference must evaluate to Variable");

  Ptr<IItemRef> ref;
  RETURN_IF_FAILED(variable->get_ItemRef(ref.put()));
  RETURN_IF_NULL(ref);
  Bstr name;
  RETURN_IF_FAILED(ref->get_Name(name.put()));
  resolved_ = std::move(name);
  if (!resolved_.ok()) return MakeBstr(u"", &resolved_);  // a null name is the empty text
  return S_OK;
}

// ---- the entry

HRESULT RunBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj, VARIANT_BOOL* InAbort,
                std::span<const Local> locals, BodyFn body) {
  // Only these three pointers are checked here; a null ComponentModel fails in Start, and a null
  // Kernel fails only where a path or an abort path needs it.
  if (!Name || !Obj || !InAbort) return E_POINTER;
  Frame frame(Kernel, ComponentModel, Name, Obj, InAbort, locals);
  RETURN_IF_FAILED(frame.Start());
  const HRESULT hr = body(frame);
  // An ended run is answered as success, while any other status, from Start or the body, is
  // returned unchanged.
  return hr == kEnded ? S_OK : hr;
}

}  // namespace palomet::methods
