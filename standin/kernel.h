// The kernel object: it hands the component the attribute objects of
// registered variables and arrays and the items of array elements and
// collection members, having the component build what it does not hold built.
#pragma once

#include <set>
#include <string>
#include <utility>

#include "standin/items.h"

namespace standin {

class Environment;

class KernelNode final : public com::Object<KernelNode, IKernel>, public Node {
 public:
  KernelNode(Environment* env, const RecorderPtr& rec) : Node("Kernel", rec), env_(env) {}
  HRESULT STDMETHODCALLTYPE GetVarAttrs(IItemRef** ref, IDispatch** attrs) override;
  HRESULT STDMETHODCALLTYPE GetArrayAttrs(IItemRef** ref, IDispatch** attrs) override;
  // The element whose index equals the given one: an integer of any width;
  // an empty, negative or non-integer index selects no element, nor does a
  // hidden one.
  HRESULT STDMETHODCALLTYPE GetArrayElement(IArrayAttrs** array, VARIANT* index, IDispatch** item) override;
  // The member of exactly that name (a text variant), unless it is hidden.
  HRESULT STDMETHODCALLTYPE GetCollectionMember(ICollectionAttrs** collection, VARIANT* name,
                                                IDispatch** item) override;
  HRESULT STDMETHODCALLTYPE GetMethodAttrs(IItemRef** ref, IDispatch** attrs) override;

  Environment* env_;  // null once the environment is gone
  com::Ptr<IDDDataModel> dataModel_;
  com::Ptr<IComponentModel> model_;
  // Hidden answers: (array, index) and (collection, member) the kernel
  // answers no item for.
  std::set<std::pair<std::u16string, long long>> hiddenElements_;
  std::set<std::pair<std::u16string, std::u16string>> hiddenMembers_;

 private:
  template <class Held, class Attr>
  HRESULT GetHeld(const char* member, LONG kind, IItemRef** ref, IDispatch** attrs);
  HRESULT Handout(IItemRef* ref, IDispatch** item);
  HRESULT Build(AttrsCore* held, const std::u16string& name);
  template <class Attr>
  HRESULT BuildHeld(Attr* obj, AttrsCore* held, const std::u16string& name, const char* operation,
                    HRESULT (STDMETHODCALLTYPE IDDDataModel::*compute)(IKernel*, IComponentModel*, BSTR*, Attr**,
                                                                       Attr**));
};

}  // namespace standin
