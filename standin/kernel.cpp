/*
 * The kernel's answers to the component: the attribute objects of registered variables, arrays and
 * methods, and the generic items of array elements and collection members. Every lookup records
 * its call first, lets an injected fault mode answer no object (or a foreign one), and otherwise
 * finds the registered object through the environment by name and kind. An object not yet built is
 * built first: Build picks the compute call by the object's concrete class and runs it on the data
 * model, nested in the trace, and marks the object built only on success. The hidden sets suppress
 * single elements or members.
 */
#include "standin/kernel.h"

#include <cstdio>

#include "standin/arrays.h"
#include "standin/builtins.h"
#include "standin/standin.h"
#include "standin/variables.h"

namespace standin {

namespace {

// Whether the registered array or collection an attribute object stands for
// has that element or member hidden.
template <class Key>
bool Hidden(const std::set<std::pair<std::u16string, Key>>& hidden, const AttrsCore* owner, const Key& key) {
  if (hidden.empty()) return false;
  const ItemRefNode* r = RefNode(owner->ref_.get());
  return r && hidden.count({r->name_, key}) != 0;
}

}  // namespace

HRESULT KernelNode::GetVarAttrs(IItemRef** ref, IDispatch** attrs) {
  return GetHeld<VarAttrsNode, IVarAttrs>("IKernel.GetVarAttrs", kernel::kVariable, ref, attrs);
}

HRESULT KernelNode::GetArrayAttrs(IItemRef** ref, IDispatch** attrs) {
  return GetHeld<ArrayAttrsNode, IArrayAttrs>("IKernel.GetArrayAttrs", kernel::kArray, ref, attrs);
}

HRESULT KernelNode::GetArrayElement(IArrayAttrs** array, VARIANT* index, IDispatch** item) {
  STANDIN_GET("IKernel.GetArrayElement", (array ? AttrsArg(*array) : "null") + ", " + Var(index), item);
  // STANDIN_GET has already set *item to null, so every later return of S_OK without an assignment
  // answers no object.
  if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
  auto* a = dynamic_cast<ArrayAttrsNode*>(NodeOf(array ? *array : nullptr));
  const std::optional<long long> i = index ? IntegerOf(*index) : std::nullopt;
  // For example, an index of -1, or one IntegerOf finds no integer in, answers S_OK with no item.
  if (!a || !i || *i < 0 || Hidden(hiddenElements_, a, *i)) return S_OK;
  // The element's reference is resolved again through the environment in Handout, so an element
  // naming an unregistered item answers nothing.
  const ArrayElementNode* e = a->Element(*i);
  return e ? Handout(e->reference_.get(), item) : S_OK;
}

HRESULT KernelNode::GetCollectionMember(ICollectionAttrs** collection, VARIANT* name, IDispatch** item) {
  STANDIN_GET("IKernel.GetCollectionMember", (collection ? AttrsArg(*collection) : "null") + ", " + Var(name), item);
  if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, item);
  auto* c = dynamic_cast<CollectionAttrsNode*>(NodeOf(collection ? *collection : nullptr));
  // Only a VT_BSTR variant names a member; any other variant type answers no item.
  if (!c || !name || name->vt != VT_BSTR || Hidden(hiddenMembers_, c, std::u16string(com::View(name->bstrVal))))
    return S_OK;
  const CollectionMemberNode* m = c->Member(com::View(name->bstrVal));
  return m ? Handout(m->reference_.get(), item) : S_OK;
}

HRESULT KernelNode::GetMethodAttrs(IItemRef** ref, IDispatch** attrs) {
  return GetHeld<MethodAttrsNode, IMethodAttrs>("IKernel.GetMethodAttrs", kernel::kMethod, ref, attrs);
}

// The attribute object of the registered item of that kind a reference
// names, built first when it is not held yet; no object for an item of
// another kind or one that is not registered.
template <class Held, class Attr>
HRESULT KernelNode::GetHeld(const char* member, LONG kind, IItemRef** ref, IDispatch** attrs) {
  STANDIN_GET(member, ObjArg(ref), attrs);
  if (mode_ != FaultMode::kStatus) return Answer<IDispatch>(mode_, nullptr, attrs);
  // A null reference pointer fails only after the call was recorded and the fault mode checked.
  if (!ref) return E_POINTER;
  const ItemRefNode* r = RefNode(*ref);
  // A reference of another kind, such as a method reference given to GetVarAttrs, answers S_OK
  // with no object, as does a kernel whose environment is gone.
  if (!r || r->kind_ != kind || !env_) return S_OK;
  com::Ptr<IDispatch> found = env_->Find(r->name_, kind);
  auto* held = dynamic_cast<Held*>(NodeOf(found.get()));
  if (!held) return S_OK;
  // A failing compute call fails the whole getter, and nothing is handed out.
  if (!held->built_) RETURN_IF_FAILED(Build(held, r->name_));
  *attrs = com::AddRefed(static_cast<IDispatch*>(static_cast<Attr*>(held)));
  return S_OK;
}

// The generic item of the registered item a reference names; an array or
// collection is built first when it is not held yet. Nothing for an item
// that is not registered.
HRESULT KernelNode::Handout(IItemRef* ref, IDispatch** item) {
  const ItemRefNode* r = RefNode(ref);
  if (!r || !env_) return S_OK;
  com::Ptr<IDispatch> found = env_->Find(r->name_, r->kind_);
  auto* core = dynamic_cast<AttrsCore*>(NodeOf(found.get()));
  if (!core) return S_OK;
  // Only arrays and collections are built here; a variable or method item is handed out as it
  // stands.
  if (!core->built_ && (core->kind_ == kernel::kArray || core->kind_ == kernel::kCollection))
    RETURN_IF_FAILED(Build(core, r->name_));
  // LiveItem answers the object's one generic item, making it on first request; null means it
  // could not be made.
  com::Ptr<IDispatch> live = core->LiveItem(found.get());
  if (!live) return E_OUTOFMEMORY;
  *item = live.detach();
  return S_OK;
}

// Has the component build a held item, nested in the current call.
HRESULT KernelNode::Build(AttrsCore* held, const std::u16string& name) {
  // An AttrsCore of any other class, such as a generic attribute object, has no compute call and
  // fails with E_UNEXPECTED.
  if (auto* v = dynamic_cast<VarAttrsNode*>(held))
    return BuildHeld<IVarAttrs>(v, held, name, "ComputeVarAttrs", &IDDDataModel::ComputeVarAttrs);
  if (auto* a = dynamic_cast<ArrayAttrsNode*>(held))
    return BuildHeld<IArrayAttrs>(a, held, name, "ComputeArrayAttrs", &IDDDataModel::ComputeArrayAttrs);
  if (auto* c = dynamic_cast<CollectionAttrsNode*>(held))
    return BuildHeld<ICollectionAttrs>(c, held, name, "ComputeCollectionAttrs",
                                       &IDDDataModel::ComputeCollectionAttrs);
  if (auto* m = dynamic_cast<MethodAttrsNode*>(held))
    return BuildHeld<IMethodAttrs>(m, held, name, "ComputeMethodAttrs", &IDDDataModel::ComputeMethodAttrs);
  return E_UNEXPECTED;
}

template <class Attr>
HRESULT KernelNode::BuildHeld(Attr* obj, AttrsCore* held, const std::u16string& name, const char* operation,
                              HRESULT (STDMETHODCALLTYPE IDDDataModel::*compute)(IKernel*, IComponentModel*, BSTR*,
                                                                                 Attr**, Attr**)) {
  // Without a data model nothing is recorded and the build fails.
  if (!dataModel_) return E_UNEXPECTED;
  // The note, Enter and Leave bracket the compute call, so calls the component makes back into the
  // kernel meanwhile are recorded nested under it.
  rec().Note(">> IDDDataModel." + std::string(operation) + "(" + Json(U8(name)).dump() + ")");
  rec().Enter();
  com::Bstr n(name);
  // in holds an added reference to obj for the call's in-out argument.
  com::Ptr<Attr> in(obj);
  com::Ptr<Attr> result;
  const HRESULT hr = (dataModel_.get()->*compute)(this, model_.get(), n.addressof(), in.addressof(), result.put());
  rec().Leave();
  char buf[16];
  // The status is shown as eight hex digits, so S_OK is recorded as "<< 0x00000000".
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
  rec().Note("<< " + std::string(buf));
  // Only a successful build marks the object built, so a failed build is tried again on the next
  // request.
  if (SUCCEEDED(hr)) held->built_ = true;
  return hr;
}

}  // namespace standin
