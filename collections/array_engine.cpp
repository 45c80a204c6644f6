// Replays value-array records as the kernel calls of the array template.
// Every call's status is checked at once; a failure ends the build with that
// status, and what was set before it stays set.
#include "collections/array_record.h"
#include "refs/list.h"
#include "shell/dispatch.h"

namespace palomet::arrays {
namespace {

using com::Bstr;
using com::Ptr;

constexpr refs::ListProperty<IArrayAttrs, IArrayElementList> kElements = {
    &kernel::CLSID_ArrayElementList, &IArrayAttrs::putref_Elements, &IArrayAttrs::get_Elements};

HRESULT AddElement(IKernel* Kernel, IComponentModel* ComponentModel, IArrayAttrs* array, const Element& e) {
  Ptr<IArrayElement> element;
  RETURN_IF_FAILED(kernel::Create(kernel::CLSID_ArrayElement, element));
  RETURN_IF_FAILED(element->put_Index(e.index));
  {
    Ptr<IItemRef> ref;
    RETURN_IF_FAILED(refs::MakeRef(Kernel, ComponentModel, e.target, &ref));
    // A path that did not resolve: the element goes on without a reference.
    if (ref) RETURN_IF_FAILED(element->putref_Reference(ref.get()));
  }
  Bstr text;
  RETURN_IF_FAILED(com::MakeText(e.description, &text));
  RETURN_IF_FAILED(element->put_Description(text.get()));
  RETURN_IF_FAILED(com::MakeText(u"", &text));
  RETURN_IF_FAILED(element->put_Help(text.get()));
  return refs::Append(array, kElements, element.get());
}

}  // namespace

HRESULT BuildArray(const Array& array, IKernel* Kernel, IComponentModel* ComponentModel, IArrayAttrs** Obj,
                   IArrayAttrs** result) {
  if (!result) return E_POINTER;
  *result = nullptr;
  if (!Obj || !*Obj) return E_POINTER;
  Ptr<IKernel> kernel(Kernel);
  Ptr<IComponentModel> model(ComponentModel);
  if (array.help) {
    Bstr help;
    RETURN_IF_FAILED(com::MakeText(array.help, &help));
    RETURN_IF_FAILED((*Obj)->put_Help(help.get()));
  }
  RETURN_IF_FAILED(refs::Install(*Obj, kElements));
  for (const Element& e : array.elements) RETURN_IF_FAILED(AddElement(kernel.get(), model.get(), *Obj, e));
  return ReturnObj(Obj, result);
}

}  // namespace palomet::arrays
