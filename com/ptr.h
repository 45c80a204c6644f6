// RAII for every COM resource: interface pointers, texts and variants, plus
// the one-line status propagation used throughout the component.
#pragma once

#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "com/com.h"

// Ends the enclosing function with the status of a failing expression.
#define RETURN_IF_FAILED(expr)                 \
  do {                                         \
    const HRESULT hr_checked_ = (expr);        \
    if (FAILED(hr_checked_)) return hr_checked_; \
  } while (0)

// Ends the enclosing function with E_POINTER when an object is missing.
#define RETURN_IF_NULL(ptr)            \
  do {                                 \
    if (!(ptr)) return E_POINTER;      \
  } while (0)

namespace com {

// The interface identifier of an interface type; each interface header
// specialises it.
template <class T>
struct IidOf;

#define COM_DECLARE_IID(Interface, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7)        \
  template <>                                                                          \
  struct com::IidOf<Interface> {                                                       \
    static constexpr GUID value = {d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}};      \
  }

}  // namespace com

COM_DECLARE_IID(IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
COM_DECLARE_IID(IDispatch, 0x00020400, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
COM_DECLARE_IID(IClassFactory, 0x00000001, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
COM_DECLARE_IID(IPictureDisp, 0x7BF80981, 0xBF32, 0x101A, 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB);
COM_DECLARE_IID(IPicture, 0x7BF80980, 0xBF32, 0x101A, 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB);

namespace com {

template <class T>
inline const IID& IidFor() {
  static const IID iid = IidOf<T>::value;
  return iid;
}

template <class T>
class Ptr {
 public:
  Ptr() = default;
  Ptr(std::nullptr_t) {}
  // Takes a new reference to p.
  explicit Ptr(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  Ptr(const Ptr& o) : Ptr(o.p_) {}
  Ptr(Ptr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~Ptr() { reset(); }
  Ptr& operator=(const Ptr& o) {
    Ptr(o).swap(*this);
    return *this;
  }
  Ptr& operator=(Ptr&& o) noexcept {
    Ptr(std::move(o)).swap(*this);
    return *this;
  }
  Ptr& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  // Adopts a reference the caller already owns.
  static Ptr Attach(T* p) {
    Ptr r;
    r.p_ = p;
    return r;
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  // Address for an out parameter; drops what is held first.
  T** put() {
    reset();
    return &p_;
  }
  void** put_void() { return reinterpret_cast<void**>(put()); }
  // Address for an in/out parameter; keeps what is held.
  T** addressof() { return &p_; }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  T* detach() { return std::exchange(p_, nullptr); }
  void swap(Ptr& o) noexcept { std::swap(p_, o.p_); }

  // Hands a new reference to an out parameter.
  HRESULT copy_to(T** out) const {
    if (!out) return E_POINTER;
    *out = p_;
    if (p_) p_->AddRef();
    return S_OK;
  }

  // Asks for another interface; a missing object is E_POINTER.
  template <class U>
  HRESULT query(Ptr<U>& out) const {
    if (!p_) return E_POINTER;
    return p_->QueryInterface(IidFor<U>(), out.put_void());
  }

 private:
  T* p_ = nullptr;
};

// Takes an object a call answered as the interface the caller needs; no
// object is E_POINTER, one without that interface its own answer.
template <class T, class U>
HRESULT Take(const Ptr<U>& answer, Ptr<T>& out) {
  RETURN_IF_NULL(answer);
  return answer.query(out);
}

template <class T>
bool operator==(const Ptr<T>& a, const Ptr<T>& b) {
  return a.get() == b.get();
}

// Adds a reference to p for a caller (a by-reference argument or a result).
template <class T>
inline T* AddRefed(T* p) {
  if (p) p->AddRef();
  return p;
}

// Replaces the object held by an in/out interface argument.
template <class T>
inline void Assign(T** slot, T* value) {
  if (value) value->AddRef();
  if (T* old = std::exchange(*slot, value)) old->Release();
}

// An owned counted text.
class Bstr {
 public:
  Bstr() = default;
  explicit Bstr(const OLECHAR* s) : s_(s ? SysAllocString(s) : nullptr) {}
  explicit Bstr(std::u16string_view s)
      : s_(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(s.data()), static_cast<UINT>(s.size()))) {}
  Bstr(const Bstr& o) : s_(o.s_ ? SysAllocStringLen(o.s_, SysStringLen(o.s_)) : nullptr) {}
  Bstr(Bstr&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
  ~Bstr() { reset(); }
  Bstr& operator=(Bstr o) noexcept {
    std::swap(s_, o.s_);
    return *this;
  }

  static Bstr Attach(BSTR s) {
    Bstr r;
    r.s_ = s;
    return r;
  }

  // Whether allocation succeeded for a non-null source.
  bool ok() const { return s_ != nullptr; }
  BSTR get() const { return s_; }
  BSTR* put() {
    reset();
    return &s_;
  }
  BSTR* addressof() { return &s_; }
  BSTR detach() { return std::exchange(s_, nullptr); }
  void reset() {
    if (BSTR s = std::exchange(s_, nullptr)) SysFreeString(s);
  }
  UINT size() const { return SysStringLen(s_); }
  std::u16string_view view() const {
    return s_ ? std::u16string_view(reinterpret_cast<const char16_t*>(s_), SysStringLen(s_))
              : std::u16string_view();
  }

 private:
  BSTR s_ = nullptr;
};

// Allocates a copy of a text for an out parameter; fails only when memory does.
inline HRESULT AllocText(std::u16string_view text, BSTR* out) {
  if (!out) return E_POINTER;
  *out = SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

// A counted copy of a text constant (none is the empty text).
inline HRESULT MakeText(const char16_t* text, Bstr* out) {
  *out = Bstr(std::u16string_view(text ? text : u""));
  return out->ok() ? S_OK : E_OUTOFMEMORY;
}

// The 16-bit code units of a counted text; a null text is the empty text.
inline std::u16string_view View(BSTR s) {
  return s ? std::u16string_view(reinterpret_cast<const char16_t*>(s), SysStringLen(s)) : std::u16string_view();
}

// An owned variant.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&v_); }
  static Variant I2(SHORT value) {
    Variant r;
    r.v_.vt = VT_I2;
    r.v_.iVal = value;
    return r;
  }
  static Variant I4(LONG value) {
    Variant r;
    r.v_.vt = VT_I4;
    r.v_.lVal = value;
    return r;
  }
  static Variant R8(double value) {
    Variant r;
    r.v_.vt = VT_R8;
    r.v_.dblVal = value;
    return r;
  }
  static Variant Missing() {
    Variant r;
    r.v_.vt = VT_ERROR;
    r.v_.scode = DISP_E_PARAMNOTFOUND;
    return r;
  }
  Variant(Variant&& o) noexcept : v_(o.v_) { VariantInit(&o.v_); }
  Variant& operator=(Variant&& o) noexcept {
    if (this != &o) {
      VariantClear(&v_);
      v_ = o.v_;
      VariantInit(&o.v_);
    }
    return *this;
  }
  VARIANT* get() { return &v_; }
  const VARIANT& operator*() const { return v_; }

 private:
  VARIANT v_;
};

}  // namespace com
