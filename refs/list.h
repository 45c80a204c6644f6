// The lists of the attribute objects (data items, response codes, array
// elements, collection members, menu entries, relation entries, ...) as one
// pattern: a builder makes a new list of the list's class and installs it in
// its owner, then adds every entry to the list as it fetches it back from the
// owner, at the end or in front.
//
//   constexpr refs::ListProperty<ICmdAttrs, IResponseCodeList> kCodes = {
//       &kernel::CLSID_ResponseCodeList, &ICmdAttrs::putref_ResponseCodes, &ICmdAttrs::get_ResponseCodes};
//   RETURN_IF_FAILED(refs::Install(obj, kCodes));
//   RETURN_IF_FAILED(refs::Append(obj, kCodes, code.get()));
#pragma once

#include "com/ptr.h"
#include "kernel/interfaces.h"

namespace palomet::refs {

// A list property of a kernel object: the class of a new list, and the
// property's put and get. A list the object has from its creation has no
// class and no put.
template <class Owner, class List>
struct ListProperty {
  const GUID* clsid = nullptr;
  HRESULT (STDMETHODCALLTYPE Owner::*put)(List*) = nullptr;
  HRESULT (STDMETHODCALLTYPE Owner::*get)(List**) = nullptr;
};

// Makes a new list of the property's class and puts it into the owner.
template <class Owner, class List>
HRESULT Install(Owner* owner, const ListProperty<Owner, List>& property) {
  RETURN_IF_NULL(owner);
  com::Ptr<List> list;
  RETURN_IF_FAILED(kernel::Create(*property.clsid, list));
  return (owner->*property.put)(list.get());
}

// The list as the owner holds it now; no list is E_POINTER.
template <class Owner, class List>
HRESULT Fetch(Owner* owner, const ListProperty<Owner, List>& property, com::Ptr<List>& list) {
  RETURN_IF_NULL(owner);
  RETURN_IF_FAILED((owner->*property.get)(list.put()));
  RETURN_IF_NULL(list);
  return S_OK;
}

// The kernel's lists take an entry as Add(x) (appends) or as
// Add(x, Before, After) (x in front when *Before is 1, appended for 0, 0),
// with x by pointer or by reference.
template <class List, class Elem>
HRESULT AddEntry(List* list, Elem* entry, LONG before) {
  LONG after = 0;
  if constexpr (requires { list->Add(&entry, &before, &after); })
    return list->Add(&entry, &before, &after);
  else if constexpr (requires { list->Add(entry, &before, &after); })
    return list->Add(entry, &before, &after);
  else if constexpr (requires { list->Add(&entry); })
    return before == 0 ? list->Add(&entry) : E_INVALIDARG;
  else
    return before == 0 ? list->Add(entry) : E_INVALIDARG;
}

// Fetches the list back from its owner and appends an entry.
template <class Owner, class List, class Elem>
HRESULT Append(Owner* owner, const ListProperty<Owner, List>& property, Elem* entry) {
  com::Ptr<List> list;
  RETURN_IF_FAILED(Fetch(owner, property, list));
  return AddEntry(list.get(), entry, 0);
}

// Fetches the list back from its owner and puts an entry in front, on the
// lists whose Add takes a place.
template <class Owner, class List, class Elem>
  requires requires(List* l, Elem* e, LONG* n) { l->Add(&e, n, n); } || requires(List* l, Elem* e, LONG* n) {
    l->Add(e, n, n);
  }
HRESULT Prepend(Owner* owner, const ListProperty<Owner, List>& property, Elem* entry) {
  com::Ptr<List> list;
  RETURN_IF_FAILED(Fetch(owner, property, list));
  return AddEntry(list.get(), entry, 1);
}

// Visits the entries of a list that answers Count and Item, in the list's
// order, each taken as Entry: fn(Entry*) for each. An entry that is no
// object, or not an Entry, fails.
template <class Entry, class List, class Fn>
HRESULT ForEach(List* list, Fn fn) {
  RETURN_IF_NULL(list);
  LONG count = 0;
  RETURN_IF_FAILED(list->get_Count(&count));
  for (LONG i = 0; i < count; ++i) {
    com::Ptr<IDispatch> answer;
    RETURN_IF_FAILED(list->get_Item(i, answer.put()));
    com::Ptr<Entry> entry;
    RETURN_IF_FAILED(com::Take(answer, entry));
    RETURN_IF_FAILED(fn(entry.get()));
  }
  return S_OK;
}

}  // namespace palomet::refs
