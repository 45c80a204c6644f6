// The implementation base of every COM object of this code base: reference
// counting, interface queries over the listed interfaces, and the four
// dispatch slots (which answer E_NOTIMPL: every caller here binds early,
// through the function tables).
#pragma once

#include <new>
#include <tuple>
#include <type_traits>

#include "com/boundary.h"
#include "com/ptr.h"

namespace com {

template <class Derived, class... Interfaces>
class Object : public Interfaces... {
  using First = std::tuple_element_t<0, std::tuple<Interfaces...>>;

 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Creates an instance holding one reference for the caller.
  template <class... Args>
  static Ptr<Derived> Make(Args&&... args) {
    if (AllocationFails()) return nullptr;
    return Ptr<Derived>::Attach(new (std::nothrow) Derived(std::forward<Args>(args)...));
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    if (riid == IID_IUnknown) {
      *ppv = static_cast<IUnknown*>(static_cast<First*>(this));
    } else if (riid == IID_IDispatch && std::is_base_of_v<IDispatch, First>) {
      *ppv = DispatchFace();
    } else if (!((riid == IidFor<Interfaces>() ? (*ppv = static_cast<Interfaces*>(this), true) : false) || ...)) {
      *ppv = static_cast<Derived*>(this)->QueryExtra(riid);
      if (!*ppv) return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  // Late binding is not offered.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) {
    if (count) *count = 0;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
    return E_NOTIMPL;
  }

  // Interfaces beyond the listed ones (none by default).
  void* QueryExtra(REFIID) { return nullptr; }

 protected:
  virtual ~Object() = default;

 private:
  void* DispatchFace() {
    if constexpr (std::is_base_of_v<IDispatch, First>)
      return static_cast<IDispatch*>(static_cast<First*>(this));
    else
      return nullptr;
  }

  ULONG refs_ = 1;
};

}  // namespace com
