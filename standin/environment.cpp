#include "standin/standin.h"

#include <span>

#include "standin/arrays.h"
#include "standin/builtins.h"
#include "standin/commands.h"
#include "standin/index_values.h"
#include "standin/items.h"
#include "standin/kernel.h"
#include "standin/menus.h"
#include "standin/variables.h"

namespace standin {

namespace {

// The kernel classes, file by file: a new node file adds its table here.
std::span<const std::span<const ClassInfo>> ClassTables() {
  // Built once. The order here is the order the factories are made in, and NewAttrs takes the
  // first factory whose CLSID matches.
  static const std::span<const ClassInfo> tables[] = {ItemClasses(), VariableClasses(), CommandClasses(),
                                                      ArrayClasses(), IndexValueClasses(), MenuClasses(),
                                                      BuiltinsClasses()};
  return tables;
}

// Makes the objects of one kernel class, recording into its environment's
// recorder.
class FactoryNode final : public com::Object<FactoryNode, IClassFactory> {
 public:
  // info_ refers to an entry of one of the static class tables.
  FactoryNode(const ClassInfo& info, const RecorderPtr& rec) : info_(info), rec_(rec) {}
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    // For the whole creation the call counts as made on the kernel's side.
    com::SideScope kernelSide(com::Side::kKernel);
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    // If the recorder's Create for this class name fails, that status is the answer and no object
    // is made.
    RETURN_IF_FAILED(rec_->Create(info_.name));
    com::Ptr<IUnknown> made = info_.create(rec_);
    // A creator that yields no object is reported as out of memory.
    if (!made) return E_OUTOFMEMORY;
    // The new object's QueryInterface decides the answer. If it does not support riid, the error
    // is returned and the object is released when made goes out of scope.
    return made->QueryInterface(riid, ppv);
  }
  // Locking is not tracked; every call succeeds.
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
  const GUID& clsid() const { return info_.clsid; }

 private:
  const ClassInfo& info_;
  RecorderPtr rec_;
};

}  // namespace

struct Environment::Impl {
  RecorderPtr rec = std::make_shared<Recorder>();
  com::Ptr<KernelNode> kernel;
  com::Ptr<ComponentModelNode> model;
  std::shared_ptr<Script> script = std::make_shared<Script>();
  std::vector<com::Ptr<FactoryNode>> factories;
  std::vector<DWORD> cookies;

  // Every attribute object of the registered items.
  template <class F>
  void ForEachRegistered(F f) const {
    // Entries of the item list that are not ItemNodes are skipped.
    for (auto& item : model->items_->items_)
      if (auto* n = dynamic_cast<ItemNode*>(NodeOf(item.get()))) f(*n);
  }
};

Environment::Environment() : impl_(std::make_unique<Impl>()) {
  const RecorderPtr& rec = impl_->rec;
  for (std::span<const ClassInfo> table : ClassTables())
    for (const ClassInfo& c : table) {
      auto factory = FactoryNode::Make(c, rec);
      DWORD cookie = 0;
      // A factory that could not be made is skipped, so its class cannot be created.
      if (!factory) continue;
      impl_->factories.push_back(factory);
      // Only cookies of successful registrations are kept, so revocation touches just those. A
      // factory whose registration failed is still kept and found by NewAttrs.
      if (SUCCEEDED(CoRegisterClassObject(c.clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie)))
        impl_->cookies.push_back(cookie);
    }
  impl_->model = ComponentModelNode::Make(rec);
  // The model and its error report share the environment's script, so AddError calls are written
  // to the same log as the builtin calls.
  impl_->model->script_ = impl_->script;
  impl_->model->errors_->script_ = impl_->script;
  impl_->kernel = KernelNode::Make(this, rec);
  impl_->kernel->model_ = com::Ptr<IComponentModel>(impl_->model.get());
  // Attach of the detached pointer moves the reference that Make returned instead of adding one.
  commands_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make(rec).detach());
  relations_ = com::Ptr<IItemRefList>::Attach(ItemRefListNode::Make(rec).detach());
}

Environment::~Environment() {
  // The kernel's links back to the environment, the data model and the component model are cleared
  // first, so a kernel object still held elsewhere does not reach them after this point.
  impl_->kernel->env_ = nullptr;
  impl_->kernel->dataModel_ = nullptr;
  impl_->kernel->model_ = nullptr;
  impl_->kernel = nullptr;
  impl_->model = nullptr;
  commands_ = nullptr;
  relations_ = nullptr;
  // Revoked before the factories are dropped, so the class table no longer hands them out.
  for (DWORD cookie : impl_->cookies) CoRevokeClassObject(cookie);
  impl_->factories.clear();
  // Objects still held elsewhere keep the recorder, but fail no more calls.
  impl_->rec->ClearFaults();
}

Script& Environment::script() const { return *impl_->script; }

IKernel* Environment::kernel() const { return impl_->kernel.get(); }
IComponentModel* Environment::model() const { return impl_->model.get(); }
Recorder& Environment::rec() const { return *impl_->rec; }

void Environment::Attach(IDDDataModel* dataModel) { impl_->kernel->dataModel_ = com::Ptr<IDDDataModel>(dataModel); }

// An item whose attribute object has no ItemRefNode is listed with an empty name and kind -1.
std::vector<Environment::Registered> Environment::Items() const {
  std::vector<Registered> out;
  impl_->ForEachRegistered([&](const ItemNode& n) {
    const ItemRefNode* r = RefNode(n.core_->ref_.get());
    out.push_back({r ? r->name_ : std::u16string(), r ? r->kind_ : -1, n.owner_});
  });
  return out;
}

com::Ptr<IDispatch> Environment::Find(std::u16string_view name, LONG kind) const {
  const ItemNode* n = impl_->model->items_->Lookup(name, kind);
  // Null when no registered item has this name and kind.
  return n ? n->owner_ : nullptr;
}

// Only a variable's held flag is cleared; the other kinds need SetHeld.
void Environment::MarkStale(std::u16string_view name) { SetHeld(name, kernel::kVariable, false); }

void Environment::MarkAllStale() {
  impl_->ForEachRegistered([](const ItemNode& n) { n.core_->built_ = false; });
}

// False when the variable is not found, its type is not a VarTypeNode, or no enum value with this
// number is an EnumValueNode. Only the first matching entry is changed.
bool Environment::SetEnumDescription(std::u16string_view variable, LONG value, std::u16string_view text) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(Find(variable, kernel::kVariable).get()));
  auto* t = v ? dynamic_cast<VarTypeNode*>(NodeOf(v->type_.get())) : nullptr;
  if (!t) return false;
  for (auto& e : t->values_)
    if (e.first == value)
      if (auto* ev = dynamic_cast<EnumValueNode*>(NodeOf(e.second.get()))) {
        ev->description_ = std::u16string(text);
        return true;
      }
  return false;
}

bool Environment::SetValue(std::u16string_view variable, const VARIANT& value) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(Find(variable, kernel::kVariable).get()));
  // Copies into the variable's kept value, replacing what it held; a failed copy answers false.
  return v && SUCCEEDED(VariantCopy(v->value_.get(), &value));
}

bool Environment::SetHeld(std::u16string_view name, LONG kind, bool held) {
  // Only variables, arrays, collections and methods carry the held flag; any other kind answers
  // false and changes nothing.
  if (kind != kernel::kVariable && kind != kernel::kArray && kind != kernel::kCollection && kind != kernel::kMethod)
    return false;
  auto* core = dynamic_cast<AttrsCore*>(NodeOf(Find(name, kind).get()));
  if (!core) return false;
  core->built_ = held;
  return true;
}

void Environment::HideElement(std::u16string_view array, long long index) {
  impl_->kernel->hiddenElements_.insert({std::u16string(array), index});
}

void Environment::HideMember(std::u16string_view collection, std::u16string_view member) {
  impl_->kernel->hiddenMembers_.insert({std::u16string(collection), std::u16string(member)});
}

std::vector<std::string> Environment::Errors() const {
  std::vector<std::string> out;
  for (auto& t : impl_->model->errors_->texts_) out.push_back(com::ToUtf8(t));
  return out;
}

com::Ptr<IDispatch> Environment::NewAttrs(LONG kind) const {
  // Indexed by item kind, in the same order as KindName's names: for example, kind 4 (Method)
  // makes a MethodAttrs.
  static const GUID* const kClsids[kernel::kItemKindCount] = {
      &kernel::CLSID_VarAttrs,         &kernel::CLSID_CmdAttrs,         &kernel::CLSID_MenuAttrs,
      &kernel::CLSID_EditDisplayAttrs, &kernel::CLSID_MethodAttrs,      &kernel::CLSID_RefreshSpecifier,
      &kernel::CLSID_UnitSpecifier,    &kernel::CLSID_WriteAsOneSpecifier, &kernel::CLSID_ArrayAttrs,
      &kernel::CLSID_CollectionAttrs};
  if (kind < 0 || kind >= kernel::kItemKindCount) return nullptr;
  for (const auto& factory : impl_->factories)
    if (factory->clsid() == *kClsids[kind]) {
      com::Ptr<IDispatch> out;
      // The object is made through the factory's CreateInstance, so its creation passes through
      // the recorder like one the component makes.
      if (FAILED(factory->CreateInstance(nullptr, IID_IDispatch, out.put_void()))) return nullptr;
      return out;
    }
  return nullptr;
}

const char* KindName(LONG kind) {
  static const char* const kNames[kernel::kItemKindCount] = {
      "Variable",        "Command",       "Menu",           "EditDisplay", "Method",
      "RefreshRelation", "UnitRelation",  "WriteAsOneRelation", "Array",   "Collection"};
  // A kind outside the table is written "?".
  return kind >= 0 && kind < kernel::kItemKindCount ? kNames[kind] : "?";
}

const IID& AttrsIid(LONG kind) {
  switch (kind) {
    case kernel::kVariable: return com::IidFor<IVarAttrs>();
    case kernel::kCommand: return com::IidFor<ICmdAttrs>();
    case kernel::kMenu: return com::IidFor<IMenuAttrs>();
    case kernel::kEditDisplay: return com::IidFor<IEditDisplayAttrs>();
    case kernel::kMethod: return com::IidFor<IMethodAttrs>();
    case kernel::kRefreshRelation: return com::IidFor<IRefreshSpecifier>();
    case kernel::kUnitRelation: return com::IidFor<IUnitSpecifier>();
    case kernel::kWriteAsOneRelation: return com::IidFor<IWriteAsOneSpecifier>();
    case kernel::kArray: return com::IidFor<IArrayAttrs>();
    // Any kind not listed above, including one out of range, gets the collection attribute IID.
    default: return com::IidFor<ICollectionAttrs>();
  }
}

std::optional<VarState> ReadVar(IUnknown* varAttrs) {
  auto* v = dynamic_cast<VarAttrsNode*>(NodeOf(varAttrs));
  // Nothing when the object is not a variable's attribute node.
  if (!v) return std::nullopt;
  VarState s;
  s.label = v->label_;
  s.help = v->help_;
  s.constantUnit = v->unit_;
  for (int i = 0; i < kernel::kVarClassCount; ++i) s.classFlags[i] = v->flags_->flags_[i];
  s.handling[0] = v->handling_[0];
  s.handling[1] = v->handling_[1];
  s.handlingTouched = v->handlingTouched_;
  return s;
}

}  // namespace standin
