#include "support.h"

#include "shell/data_model.h"

namespace support {

Kernel::Kernel() : env_(std::make_unique<standin::Environment>()) {
  auto model = palomet::DDDataModel::Make();
  model_ = com::Ptr<IDDDataModel>(static_cast<IDDDataModel*>(model.get()));
  env_->Attach(model_.get());
}

Kernel::~Kernel() {
  model_ = nullptr;
  env_.reset();
}

void Kernel::RegisterAll() {
  auto* m = env_->model();
  auto* c = env_->commands();
  auto* r = env_->relations();
  ASSERT_EQ(model_->InitVariables(m, c, r), S_OK);
  ASSERT_EQ(model_->InitCommands(m, c, r), S_OK);
  ASSERT_EQ(model_->InitMenus(m, c, r), S_OK);
  ASSERT_EQ(model_->InitEditDisplays(m, c, r), S_OK);
  ASSERT_EQ(model_->InitMethods(m, c, r), S_OK);
  ASSERT_EQ(model_->InitRelations(m, c, r), S_OK);
  ASSERT_EQ(model_->InitArrays(m, c, r), S_OK);
  ASSERT_EQ(model_->InitCollections(m, c, r), S_OK);
}

void Kernel::RegisterVariables() {
  ASSERT_EQ(model_->InitVariables(env_->model(), env_->commands(), env_->relations()), S_OK);
}

com::Ptr<IDispatch> Kernel::Attrs(const std::u16string& name, LONG kind) const { return env_->Find(name, kind); }

com::Ptr<IVarAttrs> Kernel::Var(const std::u16string& name) const {
  com::Ptr<IVarAttrs> v;
  if (auto a = Attrs(name)) a.query(v);
  return v;
}

HRESULT Kernel::BuildVar(const std::u16string& name, com::Ptr<IVarAttrs>* result) {
  com::Ptr<IVarAttrs> obj = Var(name);
  com::Bstr n(name);
  com::Ptr<IVarAttrs> r;
  const HRESULT hr = model_->ComputeVarAttrs(env_->kernel(), env_->model(), n.addressof(), obj.addressof(), r.put());
  if (result) *result = r;
  return hr;
}

HRESULT Kernel::Register(LONG kind) {
  auto* m = env_->model();
  auto* c = env_->commands();
  auto* r = env_->relations();
  switch (kind) {
    case kernel::kVariable: return model_->InitVariables(m, c, r);
    case kernel::kCommand: return model_->InitCommands(m, c, r);
    case kernel::kMenu: return model_->InitMenus(m, c, r);
    case kernel::kEditDisplay: return model_->InitEditDisplays(m, c, r);
    case kernel::kMethod: return model_->InitMethods(m, c, r);
    case kernel::kRefreshRelation:
    case kernel::kUnitRelation:
    case kernel::kWriteAsOneRelation: return model_->InitRelations(m, c, r);
    case kernel::kArray: return model_->InitArrays(m, c, r);
    case kernel::kCollection: return model_->InitCollections(m, c, r);
    default: return E_INVALIDARG;
  }
}

HRESULT Kernel::Build(const std::u16string& name, LONG kind, com::Ptr<IUnknown>* objAfter,
                      com::Ptr<IUnknown>* resultOut) {
  return BuildOn(Attrs(name, kind), name, kind, objAfter, resultOut);
}

HRESULT Kernel::BuildOn(const com::Ptr<IDispatch>& attrs, const std::u16string& name, LONG kind,
                        com::Ptr<IUnknown>* objAfter, com::Ptr<IUnknown>* resultOut) {
  if (!attrs) return E_INVALIDARG;
  com::Bstr n(name);
  IKernel* k = env_->kernel();
  IComponentModel* m = env_->model();
  auto run = [&](auto* typed, auto op) {
    using Attr = std::remove_pointer_t<decltype(typed)>;
    com::Ptr<Attr> obj, result;
    HRESULT hr = attrs.query(obj);
    if (FAILED(hr)) return hr;
    hr = (model_.get()->*op)(k, m, n.addressof(), obj.addressof(), result.put());
    if (objAfter) *objAfter = com::Ptr<IUnknown>(obj.get());
    if (resultOut) *resultOut = com::Ptr<IUnknown>(result.get());
    return hr;
  };
  switch (kind) {
    case kernel::kVariable: return run(static_cast<IVarAttrs*>(nullptr), &IDDDataModel::ComputeVarAttrs);
    case kernel::kCommand: return run(static_cast<ICmdAttrs*>(nullptr), &IDDDataModel::ComputeCmdAttrs);
    case kernel::kMenu: return run(static_cast<IMenuAttrs*>(nullptr), &IDDDataModel::ComputeMenuAttrs);
    case kernel::kEditDisplay:
      return run(static_cast<IEditDisplayAttrs*>(nullptr), &IDDDataModel::ComputeEditDisplayAttrs);
    case kernel::kMethod: return run(static_cast<IMethodAttrs*>(nullptr), &IDDDataModel::ComputeMethodAttrs);
    case kernel::kRefreshRelation:
      return run(static_cast<IRefreshSpecifier*>(nullptr), &IDDDataModel::ComputeRefreshSpecifier);
    case kernel::kUnitRelation:
      return run(static_cast<IUnitSpecifier*>(nullptr), &IDDDataModel::ComputeUnitSpecifier);
    case kernel::kWriteAsOneRelation:
      return run(static_cast<IWriteAsOneSpecifier*>(nullptr), &IDDDataModel::ComputeWriteAsOneSpecifier);
    case kernel::kArray: return run(static_cast<IArrayAttrs*>(nullptr), &IDDDataModel::ComputeArrayAttrs);
    case kernel::kCollection:
      return run(static_cast<ICollectionAttrs*>(nullptr), &IDDDataModel::ComputeCollectionAttrs);
    default: return E_INVALIDARG;
  }
}

Json Kernel::Describe(const std::u16string& name, LONG kind) const {
  return standin::Describe(Attrs(name, kind).get());
}

std::vector<std::string> Only(const std::vector<std::string>& trace, const std::vector<std::string>& members) {
  std::vector<std::string> out;
  for (const auto& line : trace)
    for (const auto& m : members)
      if (line.rfind(m, 0) == 0) {
        out.push_back(line);
        break;
      }
  return out;
}

std::vector<std::string> ClassReset() {
  std::vector<std::string> out;
  for (int i = 0; i < kernel::kVarClassCount; ++i)
    out.push_back("IVarClassFlags.Flag(I4& " + std::to_string(i) + ", False)");
  return out;
}

std::vector<std::string> HandlingReset() {
  return {"IVarAttrs.Handling(I4& 0, False)", "IVarAttrs.Handling(I4& 1, False)"};
}

}  // namespace support
