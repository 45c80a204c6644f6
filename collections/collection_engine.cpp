// Replays collection records as the kernel calls of the collection template.
// Every call's status is checked at once; a failure ends the build with that
// status, and what was set before it stays set.
#include <string>

#include "collections/collection_record.h"
#include "refs/list.h"
#include "shell/dispatch.h"

namespace palomet::collections {
namespace {

using com::Bstr;
using com::Ptr;

constexpr refs::ListProperty<ICollectionAttrs, ICollectionMemberList> kMembers = {
    &kernel::CLSID_CollectionMemberList, &ICollectionAttrs::putref_Members, &ICollectionAttrs::get_Members};

// The name of the variable a member names in the collection of one device variable.
std::u16string VariableName(const char16_t* stem, int deviceVariable) {
  std::u16string name(stem);
  name += u"_var";
  for (char c : std::to_string(deviceVariable)) name += static_cast<char16_t>(c);
  return name;
}

HRESULT AddMember(ICollectionAttrs* collection, const Member& m, int deviceVariable) {
  Ptr<ICollectionMember> member;
  RETURN_IF_FAILED(kernel::Create(kernel::CLSID_CollectionMember, member));
  Bstr text;
  RETURN_IF_FAILED(com::MakeText(m.name, &text));
  RETURN_IF_FAILED(member->put_Name(text.get()));
  {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(kernel::NewItemRef(VariableName(m.stem, deviceVariable), kernel::kVariable, ref));
    RETURN_IF_FAILED(member->putref_Reference(ref.get()));
  }
  RETURN_IF_FAILED(com::MakeText(m.description, &text));
  RETURN_IF_FAILED(member->put_Description(text.get()));
  RETURN_IF_FAILED(com::MakeText(m.help, &text));
  RETURN_IF_FAILED(member->put_Help(text.get()));
  return refs::Append(collection, kMembers, member.get());
}

}  // namespace

HRESULT BuildCollection(const Collection& collection, ICollectionAttrs** Obj, ICollectionAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Bstr label;
  RETURN_IF_FAILED(com::MakeText(collection.label, &label));
  RETURN_IF_FAILED((*Obj)->put_Label(label.get()));
  RETURN_IF_FAILED(refs::Install(*Obj, kMembers));
  for (const Member* m : collection.members) {
    RETURN_IF_NULL(m);
    RETURN_IF_FAILED(AddMember(*Obj, *m, collection.deviceVariable));
  }
  return ReturnObj(Obj, result);
}

}  // namespace palomet::collections
