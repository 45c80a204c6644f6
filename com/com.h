// The portable COM core: status codes, identifiers, IUnknown/IDispatch,
// counted UTF-16 texts, variants, a vector of 32-bit integers and object
// creation by class identifier.
//
// On Windows every name here is the platform's own (from <windows.h> and
// <oleauto.h>); elsewhere this header supplies a small, layout-compatible
// stand-in so that the component builds and runs unchanged.
#pragma once

#include <cstddef>

#ifdef _WIN32
// Only what COM and the module services need, and no min/max macros.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <ole2.h>
#include <oleauto.h>
#include <olectl.h>
#define COM_CORE_API
// mingw-w64 declares the source of VariantCopy without const; the
// platform's own declaration, which the code here follows, has it.
inline HRESULT VariantCopy(VARIANTARG* dest, const VARIANTARG* src) {
  return VariantCopy(dest, const_cast<VARIANTARG*>(src));
}
#else

#include <cstddef>
#include <cstdint>

#define COM_CORE_API __attribute__((visibility("default")))
#define STDMETHODCALLTYPE
#define STDAPI extern "C" COM_CORE_API HRESULT

using HRESULT = std::int32_t;
using SCODE = std::int32_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = unsigned int;
using BOOL = int;
using BYTE = std::uint8_t;
using FLOAT = float;
using DOUBLE = double;
using LCID = DWORD;
using DISPID = LONG;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;
using VARIANT_BOOL = SHORT;
using VARTYPE = USHORT;

#define OLESTR(s) u##s
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
#define TRUE 1
#define FALSE 0

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)
#define MAKE_HR(v) ((HRESULT)(std::uint32_t)(v))
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL MAKE_HR(0x80004001u)
#define E_NOINTERFACE MAKE_HR(0x80004002u)
#define E_POINTER MAKE_HR(0x80004003u)
#define E_ABORT MAKE_HR(0x80004004u)
#define E_FAIL MAKE_HR(0x80004005u)
#define E_UNEXPECTED MAKE_HR(0x8000FFFFu)
#define E_OUTOFMEMORY MAKE_HR(0x8007000Eu)
#define E_INVALIDARG MAKE_HR(0x80070057u)
#define CLASS_E_NOAGGREGATION MAKE_HR(0x80040110u)
#define CLASS_E_CLASSNOTAVAILABLE MAKE_HR(0x80040111u)
#define REGDB_E_CLASSNOTREG MAKE_HR(0x80040154u)
#define DISP_E_PARAMNOTFOUND MAKE_HR(0x80020004u)
#define DISP_E_TYPEMISMATCH MAKE_HR(0x80020005u)
#define DISP_E_OVERFLOW MAKE_HR(0x8002000Au)
#define DISP_E_BADINDEX MAKE_HR(0x8002000Bu)
#define CLSCTX_INPROC_SERVER 0x1
#define REGCLS_MULTIPLEUSE 1

struct GUID {
  std::uint32_t Data1;
  std::uint16_t Data2;
  std::uint16_t Data3;
  std::uint8_t Data4[8];
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
using REFGUID = const GUID&;

inline bool operator==(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i]) return false;
  return true;
}
inline bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
#define IsEqualGUID(a, b) ((a) == (b))
#define IsEqualIID(a, b) ((a) == (b))

// Opaque on this platform: the dispatch slots below only answer E_NOTIMPL.
struct ITypeInfo;
struct DISPPARAMS;
struct EXCEPINFO;

struct IUnknown {
  virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
  virtual ULONG STDMETHODCALLTYPE Release() = 0;

 protected:
  ~IUnknown() = default;
};

struct IDispatch : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                  DISPID* ids) = 0;
  virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                           struct tagVARIANT* result, EXCEPINFO* excep, UINT* argErr) = 0;

 protected:
  ~IDispatch() = default;
};

struct IClassFactory : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
  virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;

 protected:
  ~IClassFactory() = default;
};

// The picture object handed out for icons. On Windows this is the OLE
// automation picture; here it is a dispatch object whose IPicture face
// reports the icon it was made from.
struct IPictureDisp : IDispatch {
 protected:
  ~IPictureDisp() = default;
};
struct IPicture : IUnknown {
  // PICTYPE_ICON (3) for every picture made here.
  virtual HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) = 0;
  // The icon image the picture was made from (the bytes of one icon-group image).
  virtual HRESULT STDMETHODCALLTYPE get_Handle(const void** bits) = 0;

 protected:
  ~IPicture() = default;
};

// Variant types used by the component.
enum VARENUM : VARTYPE {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_UI1 = 17,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

struct SAFEARRAY;

typedef struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    SHORT iVal;
    BYTE bVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    BSTR bstrVal;
    IUnknown* punkVal;
    IDispatch* pdispVal;
    SAFEARRAY* parray;
    SHORT* piVal;
    BYTE* pbVal;
    LONG* plVal;
    FLOAT* pfltVal;
    DOUBLE* pdblVal;
    VARIANT_BOOL* pboolVal;
    BSTR* pbstrVal;
    IUnknown** ppunkVal;
    IDispatch** ppdispVal;
    SAFEARRAY** pparray;
    struct tagVARIANT* pvarVal;
    void* byref;
    struct {
      void* pvRecord;
      void* pRecInfo;
    } record;  // keeps the union 16 bytes wide on 64-bit targets, as on Windows
  };
} VARIANT;
using VARIANTARG = VARIANT;

// One-dimensional vectors are all the component needs.
struct SAFEARRAYBOUND {
  ULONG cElements;
  LONG lLbound;
};
struct SAFEARRAY {
  USHORT cDims;
  USHORT fFeatures;
  ULONG cbElements;
  ULONG cLocks;
  void* pvData;
  SAFEARRAYBOUND rgsabound[1];
};

extern "C" {
COM_CORE_API BSTR SysAllocString(const OLECHAR* text);
COM_CORE_API BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
COM_CORE_API void SysFreeString(BSTR text);
COM_CORE_API UINT SysStringLen(BSTR text);

COM_CORE_API void VariantInit(VARIANT* v);
COM_CORE_API HRESULT VariantClear(VARIANT* v);
COM_CORE_API HRESULT VariantCopy(VARIANT* dest, const VARIANT* src);

COM_CORE_API SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count);
COM_CORE_API HRESULT SafeArrayDestroy(SAFEARRAY* array);
COM_CORE_API HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound);
COM_CORE_API HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound);
COM_CORE_API HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value);
COM_CORE_API HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value);
COM_CORE_API HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy);

COM_CORE_API HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
COM_CORE_API HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD context, DWORD flags,
                                           DWORD* cookie);
COM_CORE_API HRESULT CoRevokeClassObject(DWORD cookie);
}

extern "C" COM_CORE_API const IID IID_IUnknown;
extern "C" COM_CORE_API const IID IID_IDispatch;
extern "C" COM_CORE_API const IID IID_IClassFactory;
extern "C" COM_CORE_API const IID IID_IPictureDisp;
extern "C" COM_CORE_API const IID IID_IPicture;

#endif  // _WIN32

namespace com {

// Texts and pictures still alive in this process (diagnostics for tests; on
// Windows texts are the platform's and are not counted).
COM_CORE_API long LiveTexts();

// Makes a new picture object from one icon image (its bytes stay owned by the
// caller and must outlive the picture).
COM_CORE_API HRESULT CreateIconPicture(const void* bits, std::size_t size, IPictureDisp** picture);

}  // namespace com
