#include "refs/reference_path.h"

namespace palomet::paths {
namespace {

using com::Bstr;
using com::Ptr;
using com::Take;
using kernel::NewItemRef;

// A number right-aligned with blanks in a field of that width (wider numbers
// stand whole).
std::u16string RightAligned(int number, size_t width) {
  std::u16string digits;
  for (char c : std::to_string(number)) digits += static_cast<char16_t>(c);
  if (digits.size() < width) digits.insert(0, width - digits.size(), u' ');
  return digits;
}

HRESULT Report(IComponentModel* ComponentModel, const Profile& profile, Position at, std::u16string_view message) {
  RETURN_IF_NULL(ComponentModel);
  Ptr<IErrorReport> report;
  RETURN_IF_FAILED(ComponentModel->get_ErrorReport(report.put()));
  RETURN_IF_NULL(report);
  Bstr text(ErrorText(profile.sourceFile, at, message));
  if (!text.ok()) return E_OUTOFMEMORY;
  return report->AddError(text.addressof());
}

// Takes an element's collection face as it was answered: whatever it is goes
// on to the member look-up, which answers nothing for no object.
template <class T>
void Pass(const Ptr<IDispatch>& answer, Ptr<T>& out) {
  if (answer && FAILED(answer.query(out))) out = nullptr;
}

}  // namespace

std::u16string ErrorText(std::u16string_view sourceFile, Position at, std::u16string_view message) {
  std::u16string text(sourceFile);
  text += u':';
  text += RightAligned(at.line, 4);
  text += u',';
  text += RightAligned(at.column, 3);
  text += u": ";
  text += message;
  return text;
}

HRESULT ResolveReferencePath(IKernel* Kernel, IComponentModel* ComponentModel, const ReferencePath& path,
                             com::Ptr<IItemRef>* result, com::Ptr<IItem>* endItem) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (endItem) *endItem = nullptr;
  RETURN_IF_NULL(Kernel);
  RETURN_IF_NULL(path.profile);
  const Profile& profile = *path.profile;

  // The array and its generic item.
  Ptr<IItem> arrayItem;
  {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(NewItemRef(path.array, kernel::kArray, ref));
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(Kernel->GetArrayAttrs(ref.addressof(), answer.put()));
    Ptr<IArrayAttrs> array;
    RETURN_IF_FAILED(Take(answer, array));
    RETURN_IF_FAILED(array->get_Item(answer.put()));
    RETURN_IF_FAILED(Take(answer, arrayItem));
  }

  // The index: the literal, or the index variable's value as the kernel holds it.
  com::Variant index = path.index.variable ? com::Variant() : com::Variant::I2(path.index.literal);
  if (path.index.variable) {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(NewItemRef(path.index.variable, kernel::kVariable, ref));
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(Kernel->GetVarAttrs(ref.addressof(), answer.put()));
    Ptr<IVarAttrs> variable;
    RETURN_IF_FAILED(Take(answer, variable));
    RETURN_IF_FAILED(variable->get_Value(index.get()));
  }

  // The element.
  Ptr<IItem> current;
  {
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(arrayItem->get_ArrayAttrs(answer.put()));
    Ptr<IArrayAttrs> array;
    RETURN_IF_FAILED(Take(answer, array));
    RETURN_IF_FAILED(Kernel->GetArrayElement(array.addressof(), index.get(), answer.put()));
    if (!answer) return Report(ComponentModel, profile, path.element, u"reference evaluates to Nothing");
    RETURN_IF_FAILED(Take(answer, current));
  }

  // The members; the element's kind is not tested first.
  for (const char16_t* member : path.members) {
    if (!member) break;
    Ptr<IDispatch> answer;
    RETURN_IF_FAILED(current->get_CollectionAttrs(answer.put()));
    Ptr<ICollectionAttrs> collection;
    Pass(answer, collection);
    com::Variant name;
    name.get()->vt = VT_BSTR;
    name.get()->bstrVal = Bstr(std::u16string_view(member)).detach();
    if (!name.get()->bstrVal) return E_OUTOFMEMORY;
    RETURN_IF_FAILED(Kernel->GetCollectionMember(collection.addressof(), name.get(), answer.put()));
    if (!answer) return Report(ComponentModel, profile, path.member, u"reference evaluates to Nothing");
    RETURN_IF_FAILED(Take(answer, current));
  }

  Ptr<IItemRef> ref;
  RETURN_IF_FAILED(current->get_ItemRef(ref.put()));
  RETURN_IF_NULL(ref);
  // One read of the kind per accepted kind, in kind order, all before the
  // test: accepted when the read made for a kind gives that kind.
  if (profile.acceptedKinds != 0) {
    bool accepted = false;
    for (LONG k = 0; k < 32; ++k) {
      if ((profile.acceptedKinds & (1u << k)) == 0) continue;
      LONG kind = -1;
      RETURN_IF_FAILED(ref->get_Kind(&kind));
      if (kind == k) accepted = true;
    }
    if (!accepted) return Report(ComponentModel, profile, path.member, profile.kindMessage);
  }
  *result = std::move(ref);
  if (endItem) *endItem = std::move(current);
  return S_OK;
}

}  // namespace palomet::paths
