#include "shell/dispatch.h"

#include "shell/catalogue.h"

namespace palomet {
namespace {

// The requested name; a missing one is the empty text, which equals no item.
std::u16string_view Requested(BSTR* Name) { return Name ? com::View(*Name) : std::u16string_view(); }

// The first entry of the table whose kind and name are equal to the request.
// Equal means the same 16-bit code units: nothing is folded or trimmed.
template <class Entry>
const Entry* Lookup(std::span<const Entry> table, LONG kind, std::u16string_view name) {
  if (name.empty()) return nullptr;
  for (const Entry& e : table)
    if (e.kind == kind && e.name == name) return &e;
  return nullptr;
}

template <class Attr, class Entry>
HRESULT DispatchAttrs(std::span<const Entry> table, LONG kind, AttrBuilder<Attr> Entry::*builder, IKernel* Kernel,
                      IComponentModel* ComponentModel, BSTR* Name, Attr** Obj, Attr** result) {
  if (!result || !Obj) return E_POINTER;
  *result = nullptr;
  com::Ptr<IKernel> kernel(Kernel);
  com::Ptr<IComponentModel> model(ComponentModel);
  // The name as it was at entry: a builder cannot change what is compared.
  com::Bstr name(Requested(Name));
  if (!name.ok()) return E_OUTOFMEMORY;
  if (const Entry* e = Lookup(table, kind, name.view())) {
    if (AttrBuilder<Attr> build = e->*builder) {
      com::Ptr<Attr> built;
      RETURN_IF_FAILED(build(kernel.get(), model.get(), Obj, built.put()));
      com::Assign(Obj, built.get());
    }
  }
  *result = com::AddRefed(*Obj);
  return S_OK;
}

}  // namespace

#define PALOMET_DISPATCHER(Fn, Attr, table, kind, member)                                                      \
  HRESULT Fn(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, Attr** Obj, Attr** result) {        \
    return DispatchAttrs<Attr>(TheCatalogue().table, kernel::kind, member, Kernel, ComponentModel, Name, Obj, \
                               result);                                                                       \
  }

PALOMET_DISPATCHER(DispatchVarAttrs, IVarAttrs, variables, kVariable, &AttrEntry<IVarAttrs>::build)
PALOMET_DISPATCHER(DispatchCmdAttrs, ICmdAttrs, commands, kCommand, &AttrEntry<ICmdAttrs>::build)
PALOMET_DISPATCHER(DispatchMenuAttrs, IMenuAttrs, menus, kMenu, &AttrEntry<IMenuAttrs>::build)
PALOMET_DISPATCHER(DispatchEditDisplayAttrs, IEditDisplayAttrs, editDisplays, kEditDisplay,
                   &AttrEntry<IEditDisplayAttrs>::build)
PALOMET_DISPATCHER(DispatchMethodAttrs, IMethodAttrs, methods, kMethod, &MethodEntry::build)
PALOMET_DISPATCHER(DispatchRefreshSpecifier, IRefreshSpecifier, relations, kRefreshRelation,
                   &RelationEntry::refresh)
PALOMET_DISPATCHER(DispatchUnitSpecifier, IUnitSpecifier, relations, kUnitRelation, &RelationEntry::unit)
PALOMET_DISPATCHER(DispatchWriteAsOneSpecifier, IWriteAsOneSpecifier, relations, kWriteAsOneRelation,
                   &RelationEntry::writeAsOne)
PALOMET_DISPATCHER(DispatchArrayAttrs, IArrayAttrs, arrays, kArray, &AttrEntry<IArrayAttrs>::build)
PALOMET_DISPATCHER(DispatchCollectionAttrs, ICollectionAttrs, collections, kCollection,
                   &AttrEntry<ICollectionAttrs>::build)

HRESULT DispatchMethodBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,
                           VARIANT_BOOL* InAbort) {
  com::Ptr<IKernel> kernel(Kernel);
  com::Ptr<IComponentModel> model(ComponentModel);
  com::Bstr name(Requested(Name));
  if (!name.ok()) return E_OUTOFMEMORY;
  const MethodEntry* e = Lookup(TheCatalogue().methods, kernel::kMethod, name.view());
  if (!e || !e->body) return S_OK;
  // A body runs on its method's item: on no item it fails before any call
  // (it would hand the kernel no item and run on as if it had one).
  if (!Obj || !*Obj) return E_POINTER;
  // The body gets the caller's own variables.
  return e->body(kernel.get(), model.get(), Name, Obj, InAbort);
}

}  // namespace palomet
