#include <algorithm>

#include "com/utf.h"
#include "host/session.h"
#include "shell/identity.h"

namespace host {

Session::~Session() {
  items_.clear();
  model_ = nullptr;
  info_ = nullptr;
}

HRESULT Session::Open() {
  RETURN_IF_FAILED(module_.Create(palomet::CLSID_DDDataModel, com::IidFor<IDDDataModel>(), model_.put_void()));
  RETURN_IF_FAILED(
      module_.Create(palomet::CLSID_KernelInformation, com::IidFor<IKernelInformation>(), info_.put_void()));
  env_.Attach(model_.get());
  return S_OK;
}

HRESULT Session::RegisterAll() {
  IComponentModel* m = env_.model();
  IItemRefList* c = env_.commands();
  IItemRefList* r = env_.relations();
  RETURN_IF_FAILED(model_->InitVariables(m, c, r));
  RETURN_IF_FAILED(model_->InitCommands(m, c, r));
  RETURN_IF_FAILED(model_->InitMenus(m, c, r));
  RETURN_IF_FAILED(model_->InitEditDisplays(m, c, r));
  RETURN_IF_FAILED(model_->InitMethods(m, c, r));
  RETURN_IF_FAILED(model_->InitRelations(m, c, r));
  RETURN_IF_FAILED(model_->InitArrays(m, c, r));
  RETURN_IF_FAILED(model_->InitCollections(m, c, r));
  items_ = env_.Items();
  return S_OK;
}

namespace {
template <class Attr, class Op>
HRESULT Compute(IDispatch* attrs, Op op) {
  com::Ptr<Attr> obj;
  RETURN_IF_FAILED(com::Ptr<IDispatch>(attrs).query(obj));
  com::Ptr<Attr> result;
  return op(obj.addressof(), result.put());
}
}  // namespace

HRESULT Session::Build(const standin::Environment::Registered& item) {
  IKernel* k = env_.kernel();
  IComponentModel* m = env_.model();
  com::Bstr name(item.name);
  BSTR* n = name.addressof();
  IDDDataModel* dm = model_.get();
  IDispatch* a = item.attrs.get();
#define HOST_COMPUTE(Attr, Op) \
  Compute<Attr>(a, [&](Attr** obj, Attr** result) { return dm->Op(k, m, n, obj, result); })
  switch (item.kind) {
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

const standin::Environment::Registered* Session::Find(const std::string& name, LONG kind) const {
  const std::u16string wanted = com::FromUtf8(name);
  for (const auto& item : items_)
    if (item.name == wanted && (kind < 0 || item.kind == kind)) return &item;
  return nullptr;
}

std::vector<standin::Environment::Registered> Session::ItemsByKind() const {
  auto sorted = items_;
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
  for (const auto& item : ordered) RETURN_IF_FAILED(Build(item));
  for (const auto& item : ordered) items.push_back(Describe(item));
  standin::Json errors = standin::Json::array();
  for (const auto& e : env_.Errors()) errors.push_back(e);
  *out = standin::Json{{"items", items}, {"errors", errors}};
  return S_OK;
}

LONG ParseKind(const std::string& text) {
  for (LONG k = 0; k < kernel::kItemKindCount; ++k)
    if (text == standin::KindName(k) || text == std::to_string(k)) return k;
  return -1;
}

}  // namespace host
