#include "support.h"

#include "host/session.h"
#include "shell/catalogue.h"
#include "shell/data_model.h"

namespace support {

// The environment exists before the model is made, so the model can be attached to it at once.
Kernel::Kernel() : env_(std::make_unique<standin::Environment>()) {
  auto model = palomet::DDDataModel::Make();
  model_ = com::Ptr<IDDDataModel>(static_cast<IDDDataModel*>(model.get()));
  env_->Attach(model_.get());
}

// Releases the model while the environment it was attached to still exists, then the environment.
Kernel::~Kernel() {
  model_ = nullptr;
  env_.reset();
}

void Kernel::RegisterAll() { ASSERT_EQ(host::RegisterAll(model_.get(), *env_), S_OK); }

void Kernel::RegisterVariables() { ASSERT_EQ(Register(kernel::kVariable), S_OK); }

com::Ptr<IDispatch> Kernel::Attrs(const std::u16string& name, LONG kind) const { return env_->Find(name, kind); }

// Null when registration made no object for the name or the object does not answer IVarAttrs.
com::Ptr<IVarAttrs> Kernel::Var(const std::u16string& name) const {
  com::Ptr<IVarAttrs> v;
  if (auto a = Attrs(name)) a.query(v);
  return v;
}

// The name goes in as a BSTR and the registered object by address, so the call may replace it; the
// result is copied out only when asked for, and hr is returned whether or not the build succeeded.
HRESULT Kernel::BuildVar(const std::u16string& name, com::Ptr<IVarAttrs>* result) {
  com::Ptr<IVarAttrs> obj = Var(name);
  com::Bstr n(name);
  com::Ptr<IVarAttrs> r;
  const HRESULT hr = model_->ComputeVarAttrs(env_->kernel(), env_->model(), n.addressof(), obj.addressof(), r.put());
  if (result) *result = r;
  return hr;
}

HRESULT Kernel::Register(LONG kind) { return host::Register(model_.get(), *env_, kind); }

HRESULT Kernel::Build(const std::u16string& name, LONG kind, com::Ptr<IUnknown>* objAfter,
                      com::Ptr<IUnknown>* resultOut) {
  return BuildOn(Attrs(name, kind), name, kind, objAfter, resultOut);
}

// The given object need not be the registered one; a fresh unregistered object works too.
HRESULT Kernel::BuildOn(const com::Ptr<IDispatch>& attrs, const std::u16string& name, LONG kind,
                        com::Ptr<IUnknown>* objAfter, com::Ptr<IUnknown>* resultOut) {
  return host::Compute(model_.get(), *env_, kind, name, attrs.get(), objAfter, resultOut);
}

void Kernel::Hold(const std::u16string& name, LONG kind) {
  ASSERT_TRUE(env_->SetHeld(name, kind, true)) << com::ToUtf8(name);
  held_.emplace_back(name, kind);
}

// Held items would be stale like the rest after MarkAllStale, so each one Hold recorded is held
// again.
void Kernel::ForgetBuilds() {
  env_->MarkAllStale();
  for (const auto& [name, kind] : held_) env_->SetHeld(name, kind, true);
}

Json Kernel::Describe(const std::u16string& name, LONG kind) const {
  return standin::Describe(Attrs(name, kind).get());
}

// Keeps the trace's order; rfind(m, 0) == 0 is a starts-with test, and the break adds a line once
// even when several members match. An empty members list gives an empty result.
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

std::vector<ItemName> BuiltItems() {
  std::vector<ItemName> out;
  const auto& cat = palomet::TheCatalogue();
  // builder is a pointer to member; an entry counts only when that member is set.
  auto add = [&](const auto& table, auto builder) {
    for (const auto& e : table)
      if (e.*builder) out.push_back({std::u16string(e.name), e.kind});
  };
  add(cat.variables, &palomet::AttrEntry<IVarAttrs>::build);
  add(cat.commands, &palomet::AttrEntry<ICmdAttrs>::build);
  add(cat.menus, &palomet::AttrEntry<IMenuAttrs>::build);
  add(cat.editDisplays, &palomet::AttrEntry<IEditDisplayAttrs>::build);
  add(cat.methods, &palomet::MethodEntry::build);
  // Relations have no build member; one counts when any of its three builders is set.
  for (const auto& e : cat.relations)
    if (e.refresh || e.unit || e.writeAsOne) out.push_back({std::u16string(e.name), e.kind});
  add(cat.arrays, &palomet::AttrEntry<IArrayAttrs>::build);
  add(cat.collections, &palomet::AttrEntry<ICollectionAttrs>::build);
  return out;
}

}  // namespace support
