#include <algorithm>
#include <optional>

#include "com/utf.h"
#include "host/session.h"
#include "shell/identity.h"

namespace host {

// Drops the item snapshot, then the data model, then the kernel information, all before env_ is
// destroyed after this body.
Session::~Session() {
  items_.clear();
  model_ = nullptr;
  info_ = nullptr;
}

// When either creation fails, nothing is attached, and a failure of the first returns before the
// second object is asked for.
HRESULT Session::Open() {
  RETURN_IF_FAILED(module_.Create(palomet::CLSID_DDDataModel, com::IidFor<IDDDataModel>(), model_.put_void()));
  RETURN_IF_FAILED(
      module_.Create(palomet::CLSID_KernelInformation, com::IidFor<IKernelInformation>(), info_.put_void()));
  env_.Attach(model_.get());
  return S_OK;
}

// An unknown kind answers E_INVALIDARG without calling the model, and a null model answers
// E_POINTER.
HRESULT Register(IDDDataModel* model, const standin::Environment& env, LONG kind) {
  if (!model) return E_POINTER;
  IComponentModel* m = env.model();
  IItemRefList* c = env.commands();
  IItemRefList* r = env.relations();
  switch (kind) {
    case kernel::kVariable: return model->InitVariables(m, c, r);
    case kernel::kCommand: return model->InitCommands(m, c, r);
    case kernel::kMenu: return model->InitMenus(m, c, r);
    case kernel::kEditDisplay: return model->InitEditDisplays(m, c, r);
    case kernel::kMethod: return model->InitMethods(m, c, r);
    case kernel::kRefreshRelation:
    case kernel::kUnitRelation:
    case kernel::kWriteAsOneRelation: return model->InitRelations(m, c, r);
    case kernel::kArray: return model->InitArrays(m, c, r);
    case kernel::kCollection: return model->InitCollections(m, c, r);
    default: return E_INVALIDARG;
  }
}

HRESULT RegisterAll(IDDDataModel* model, const standin::Environment& env) {
  // kRefreshRelation stands for all three relation kinds here, so InitRelations runs once. The
  // loop stops at the first failure, which leaves the later kinds unregistered.
  for (LONG kind : {kernel::kVariable, kernel::kCommand, kernel::kMenu, kernel::kEditDisplay, kernel::kMethod,
                    kernel::kRefreshRelation, kernel::kArray, kernel::kCollection})
    RETURN_IF_FAILED(Register(model, env, kind));
  return S_OK;
}

namespace {
// Asks the attribute object for the kind's interface and runs the operation.
template <class Attr>
HRESULT ComputeAs(IDDDataModel* model, const standin::Environment& env,
                  HRESULT (STDMETHODCALLTYPE IDDDataModel::*op)(IKernel*, IComponentModel*, BSTR*, Attr**, Attr**),
                  std::u16string_view name, IDispatch* attrs, com::Ptr<IUnknown>* objAfter,
                  com::Ptr<IUnknown>* resultOut) {
  com::Ptr<Attr> obj, result;
  RETURN_IF_FAILED(com::Ptr<IDispatch>(attrs).query(obj));
  com::Bstr n(name);
  // Obj goes in by address so the operation may replace it. Both outputs are filled even when hr
  // is a failure.
  const HRESULT hr = (model->*op)(env.kernel(), env.model(), n.addressof(), obj.addressof(), result.put());
  if (objAfter) *objAfter = com::Ptr<IUnknown>(obj.get());
  if (resultOut) *resultOut = com::Ptr<IUnknown>(result.get());
  return hr;
}
}  // namespace

HRESULT Compute(IDDDataModel* model, const standin::Environment& env, LONG kind, std::u16string_view name,
                IDispatch* attrs, com::Ptr<IUnknown>* obj, com::Ptr<IUnknown>* result) {
  if (!model || !attrs) return E_INVALIDARG;
#define HOST_COMPUTE(Attr, Op) ComputeAs<Attr>(model, env, &IDDDataModel::Op, name, attrs, obj, result)
  switch (kind) {
    case kernel::kVariable: return HOST_COMPUTE(IVarAttrs, ComputeVarAttrs);
    case kernel::kCommand: return HOST_COMPUTE(ICmdAttrs, ComputeCmdAttrs);
    case kernel::kMenu: return HOST_COMPUTE(IMenuAttrs, ComputeMenuAttrs);
    case kernel::kEditDisplay: return HOST_COMPUTE(IEditDisplayAttrs, ComputeEditDisplayAttrs);
    case kernel::kMethod: return HOST_COMPUTE(IMethodAttrs, ComputeMethodAttrs);
    case kernel::kRefreshRelation: return HOST_COMPUTE(IRefreshSpecifier, ComputeRefreshSpecifier);
    case kernel::kUnitRelation: return HOST_COMPUTE(IUnitSpecifier, ComputeUnitSpecifier);
    case kernel::kWriteAsOneRelation: return HOST_COMPUTE(IWriteAsOneSpecifier, ComputeWriteAsOneSpecifier);
    case kernel::kArray: return HOST_COMPUTE(IArrayAttrs, ComputeArrayAttrs);
    case kernel::kCollection: return HOST_COMPUTE(ICollectionAttrs, ComputeCollectionAttrs);
    default: return E_INVALIDARG;
  }
#undef HOST_COMPUTE
}

HRESULT MethodItem(const standin::Environment& env, std::u16string_view name, com::Ptr<IItem>* item) {
  com::Ptr<IMethodAttrs> attrs;
  // Goes from the registered attribute object to its generic item, the form that ExecuteMethodBody
  // takes, and returns the failure of any step as it is.
  RETURN_IF_FAILED(com::Take(env.Find(name, kernel::kMethod), attrs));
  com::Ptr<IDispatch> generic;
  RETURN_IF_FAILED(attrs->get_Item(generic.put()));
  return com::Take(generic, *item);
}

HRESULT Execute(IDDDataModel* model, const standin::Environment& env, std::u16string_view name, bool inAbort) {
  if (!model) return E_INVALIDARG;
  com::Ptr<IItem> item;
  RETURN_IF_FAILED(MethodItem(env, name, &item));
  com::Bstr n(name);
  VARIANT_BOOL flag = inAbort ? VARIANT_TRUE : VARIANT_FALSE;
  return model->ExecuteMethodBody(env.kernel(), env.model(), n.addressof(), item.addressof(), &flag);
}

HRESULT Session::RegisterAll() {
  RETURN_IF_FAILED(host::RegisterAll(model_.get(), env_));
  // The snapshot is replaced only after every Init has succeeded; a failure keeps the previous
  // one.
  items_ = env_.Items();
  return S_OK;
}

HRESULT Session::Build(const standin::Environment::Registered& item) {
  // Neither the Obj left after the call nor the result is kept.
  return Compute(model_.get(), env_, item.kind, item.name, item.attrs.get());
}

const standin::Environment::Registered* Session::Find(const std::string& name, LONG kind) const {
  const std::optional<std::u16string> wanted = com::FromUtf8(name);
  if (!wanted) return nullptr;  // no item's name
  for (const auto& item : items_)
    if (item.name == *wanted && (kind < 0 || item.kind == kind)) return &item;
  return nullptr;
}

std::vector<standin::Environment::Registered> Session::ItemsByKind() const {
  auto sorted = items_;
  // stable_sort keeps registration order inside a kind: Menu A, Variable B, Menu C sorts to B, A,
  // C.
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.kind < b.kind; });
  return sorted;
}

standin::Json Session::Describe(const standin::Environment::Registered& item) const {
  standin::Json j = {{"name", com::ToUtf8(item.name)}, {"kind", standin::KindName(item.kind)}};
  standin::Json attrs = standin::Describe(item.attrs.get());
  if (attrs.is_object())
    for (auto& [key, value] : attrs.items()) j[key] = value;
  return j;
}

HRESULT Session::Dump(standin::Json* out) {
  standin::Json items = standin::Json::array();
  const auto ordered = ItemsByKind();
  // All builds finish before any description, so each description sees every item built. The first
  // failed build returns and leaves *out untouched.
  for (const auto& item : ordered) RETURN_IF_FAILED(Build(item));
  for (const auto& item : ordered) items.push_back(Describe(item));
  *out = standin::Json{{"items", items}, {"errors", Errors()}};
  return S_OK;
}

standin::Json Session::Errors() const {
  standin::Json errors = standin::Json::array();
  for (const auto& e : env_.Errors()) errors.push_back(e);
  return errors;
}

LONG ParseKind(const std::string& text) {
  for (LONG k = 0; k < kernel::kItemKindCount; ++k)
    if (text == standin::KindName(k) || text == std::to_string(k)) return k;
  return -1;
}

}  // namespace host
