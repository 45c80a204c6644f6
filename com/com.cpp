// The platform layer for systems without COM: texts, variants, vectors and
// the class table behind CoCreateInstance. On Windows only the parts that
// the platform does not offer are compiled.
#include "com/com.h"

#include "com/boundary.h"
#include "com/module_lock.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include "com/keyed_collection.h"
#include "com/object.h"

namespace com {
namespace {
// Allocation-fault state is kept per thread, so one test thread's fault plan neither counts nor
// fails allocations made on another thread.
thread_local Side t_side = Side::kKernel;
thread_local long t_counted = 0;
thread_local long t_failAt = 0;
// Incremented and decremented by LockModule and UnlockModule; it is atomic because those calls may
// come from any thread.
std::atomic<long> g_moduleLocks{0};
}  // namespace

void LockModule() { ++g_moduleLocks; }
void UnlockModule() { --g_moduleLocks; }
long ModuleLocks() { return g_moduleLocks.load(); }

Side CurrentSide() { return t_side; }
void SetSide(Side side) { t_side = side; }

void FailAllocation(long nth) {
  t_failAt = nth;
  t_counted = 0;
}

long CountedAllocations() { return t_counted; }

// Kernel-side allocations are neither counted nor failed. Example: after FailAllocation(2), the
// first component-side allocation counts 1 and succeeds, the second counts 2 and fails, and the
// third counts 3 and succeeds again, so exactly one allocation fails.
bool AllocationFails() {
  if (t_side != Side::kComponent) return false;
  return ++t_counted == t_failAt;
}
}  // namespace com

#ifndef _WIN32

extern "C" {
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IDispatch = {0x00020400, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IClassFactory = {0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IPictureDisp = {0x7BF80981, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
const IID IID_IPicture = {0x7BF80980, 0xBF32, 0x101A, {0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB}};
}

namespace {
std::atomic<long> g_liveTexts{0};

// A text is laid out as on Windows: a 32-bit byte count, the code units, a
// terminating zero; the text pointer addresses the first code unit.
BSTR AllocText(const OLECHAR* src, UINT length) {
  // The fault check comes before malloc, so an injected failure leaves nothing to free and behaves
  // exactly like a real out-of-memory result.
  if (com::AllocationFails()) return nullptr;
  // For length 3 this is 4 + 4 × 2 = 12 bytes: the count, three code units and the terminating
  // zero.
  auto* raw = static_cast<unsigned char*>(std::malloc(sizeof(std::uint32_t) + (length + 1u) * sizeof(OLECHAR)));
  if (!raw) return nullptr;
  // The prefix holds the byte count, not the unit count, so length 3 stores 6.
  const std::uint32_t bytes = length * sizeof(OLECHAR);
  std::memcpy(raw, &bytes, sizeof bytes);
  auto* text = reinterpret_cast<OLECHAR*>(raw + sizeof(std::uint32_t));
  // A null source yields a text of the requested length filled with zero units.
  if (src)
    std::memcpy(text, src, length * sizeof(OLECHAR));
  else
    std::memset(text, 0, length * sizeof(OLECHAR));
  text[length] = 0;
  ++g_liveTexts;
  return text;
}
}  // namespace

extern "C" {

BSTR SysAllocString(const OLECHAR* text) {
  // The length is the number of units before the first zero; a null source gives a null text
  // rather than an empty one.
  if (!text) return nullptr;
  UINT n = 0;
  while (text[n]) ++n;
  return AllocText(text, n);
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) { return AllocText(text, length); }

void SysFreeString(BSTR text) {
  if (!text) return;
  --g_liveTexts;
  // Steps back over the length prefix to reach the start of the block that malloc returned.
  std::free(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}

UINT SysStringLen(BSTR text) {
  if (!text) return 0;
  std::uint32_t bytes;
  std::memcpy(&bytes, reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t), sizeof bytes);
  // The length comes from the prefix, so zero units inside the text are counted. Six stored bytes
  // give 3.
  return bytes / sizeof(OLECHAR);
}

void VariantInit(VARIANT* v) {
  std::memset(v, 0, sizeof *v);
  v->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* v) {
  if (!v) return E_INVALIDARG;
  // A by-reference variant owns nothing it points to, so only its tag is reset. Otherwise the
  // variant's text, interface reference or array is released.
  if (!(v->vt & VT_BYREF)) {
    if (v->vt == VT_BSTR) {
      SysFreeString(v->bstrVal);
    } else if (v->vt == VT_DISPATCH || v->vt == VT_UNKNOWN) {
      if (v->punkVal) v->punkVal->Release();
    } else if (v->vt & VT_ARRAY) {
      SafeArrayDestroy(v->parray);
    }
  }
  // Whatever the type, the variant ends up empty and zeroed, so clearing it twice is harmless.
  VariantInit(v);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* dest, const VARIANT* src) {
  if (!dest || !src) return E_INVALIDARG;
  // Without this check, clearing dest would free the very contents that src still holds.
  if (dest == src) return S_OK;
  // The copy is built in full before dest is touched, so a failed allocation leaves dest as it
  // was. A by-reference variant keeps its pointer.
  VARIANT copy = *src;
  if (!(src->vt & VT_BYREF)) {
    if (src->vt == VT_BSTR && src->bstrVal) {
      copy.bstrVal = SysAllocStringLen(src->bstrVal, SysStringLen(src->bstrVal));
      if (!copy.bstrVal) return E_OUTOFMEMORY;
    } else if ((src->vt == VT_DISPATCH || src->vt == VT_UNKNOWN) && src->punkVal) {
      src->punkVal->AddRef();
    } else if (src->vt & VT_ARRAY) {
      const HRESULT hr = SafeArrayCopy(src->parray, &copy.parray);
      if (FAILED(hr)) return hr;
    }
  }
  // Dest's old contents are released only after everything the copy needs has been obtained.
  VariantClear(dest);
  *dest = copy;
  return S_OK;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lowerBound, ULONG count) {
  // Only 32-bit integer vectors exist here; any other element type gets no array.
  if (vt != VT_I4) return nullptr;
  auto* a = static_cast<SAFEARRAY*>(std::calloc(1, sizeof(SAFEARRAY)));
  if (!a) return nullptr;
  // Even an empty vector gets one zeroed element, so a null data pointer always means the
  // allocation failed.
  a->pvData = std::calloc(count ? count : 1, sizeof(LONG));
  if (!a->pvData) {
    std::free(a);
    return nullptr;
  }
  a->cDims = 1;
  a->cbElements = sizeof(LONG);
  a->rgsabound[0] = {count, lowerBound};
  return a;
}

HRESULT SafeArrayDestroy(SAFEARRAY* array) {
  if (!array) return S_OK;
  std::free(array->pvData);
  std::free(array);
  return S_OK;
}

HRESULT SafeArrayGetLBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound;
  return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* array, UINT dim, LONG* bound) {
  if (!array || !bound) return E_INVALIDARG;
  if (dim != 1) return DISP_E_BADINDEX;
  *bound = array->rgsabound[0].lLbound + static_cast<LONG>(array->rgsabound[0].cElements) - 1;
  return S_OK;
}

static LONG* Element(SAFEARRAY* array, const LONG* index) {
  if (!array || !index) return nullptr;
  // The subtraction is done in 64 bits so that extreme indices and bounds cannot overflow.
  // Example: with lower bound 1 and 3 elements, index 1 maps to slot 0, and index 4 maps to offset
  // 3, which gives null.
  const long long offset = static_cast<long long>(*index) - array->rgsabound[0].lLbound;
  if (offset < 0 || offset >= static_cast<long long>(array->rgsabound[0].cElements)) return nullptr;
  return static_cast<LONG*>(array->pvData) + offset;
}

HRESULT SafeArrayPutElement(SAFEARRAY* array, LONG* index, void* value) {
  LONG* slot = Element(array, index);
  // A missing value pointer is reported with the same status as an index out of range.
  if (!slot || !value) return DISP_E_BADINDEX;
  *slot = *static_cast<LONG*>(value);
  return S_OK;
}

HRESULT SafeArrayGetElement(SAFEARRAY* array, LONG* index, void* value) {
  LONG* slot = Element(array, index);
  if (!slot || !value) return DISP_E_BADINDEX;
  *static_cast<LONG*>(value) = *slot;
  return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* array, SAFEARRAY** copy) {
  if (!copy) return E_INVALIDARG;
  *copy = nullptr;
  // A null source is not an error: the copy is null too.
  if (!array) return S_OK;
  SAFEARRAY* a = SafeArrayCreateVector(VT_I4, array->rgsabound[0].lLbound, array->rgsabound[0].cElements);
  if (!a) return E_OUTOFMEMORY;
  std::memcpy(a->pvData, array->pvData, array->rgsabound[0].cElements * sizeof(LONG));
  *copy = a;
  return S_OK;
}

// The class table that CoCreateInstance consults: whoever hosts the classes
// (the loaded kernel) enters their factories here.
namespace {
struct ClassEntry {
  CLSID clsid;
  IUnknown* factory;
  // Starts at 1 and is handed out under g_classesLock, so each registration gets its own cookie
  // even when the same class is registered twice.
  DWORD cookie;
};
std::mutex g_classesLock;
std::vector<ClassEntry> g_classes;
DWORD g_nextCookie = 1;
}  // namespace

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD, DWORD, DWORD* cookie) {
  if (!factory || !cookie) return E_INVALIDARG;
  std::lock_guard<std::mutex> lock(g_classesLock);
  // The table keeps its own reference to the factory until CoRevokeClassObject drops it. The
  // context and flags arguments are ignored.
  factory->AddRef();
  *cookie = g_nextCookie++;
  g_classes.push_back({clsid, factory, *cookie});
  return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
  IUnknown* factory = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_classesLock);
    for (auto it = g_classes.begin(); it != g_classes.end(); ++it) {
      if (it->cookie == cookie) {
        factory = it->factory;
        g_classes.erase(it);
        break;
      }
    }
  }
  // An unknown cookie, or one already revoked, finds no entry.
  if (!factory) return E_INVALIDARG;
  // Released outside the lock, so any code the release runs can use the table again without
  // blocking on the non-recursive mutex.
  factory->Release();
  return S_OK;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD, REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  // Aggregation is refused before any lookup is made.
  if (outer) return CLASS_E_NOAGGREGATION;
  IClassFactory* factory = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_classesLock);
    // The most recent registration of a class wins.
    for (auto it = g_classes.rbegin(); it != g_classes.rend(); ++it) {
      if (it->clsid == clsid) {
        // QueryInterface gives this call its own reference while the lock is held. The factory
        // therefore stays alive even if its registration is revoked before CreateInstance runs.
        if (FAILED(it->factory->QueryInterface(IID_IClassFactory, reinterpret_cast<void**>(&factory))))
          factory = nullptr;
        break;
      }
    }
  }
  // An unregistered class and a registered object that is not a class factory get the same status.
  if (!factory) return REGDB_E_CLASSNOTREG;
  const HRESULT hr = factory->CreateInstance(nullptr, riid, ppv);
  factory->Release();
  return hr;
}

}  // extern "C"

namespace com {

long LiveTexts() { return g_liveTexts.load(); }

namespace {
class Picture final : public Object<Picture, IPictureDisp, IPicture> {
 public:
  explicit Picture(const void* bits) : bits_(bits) {}
  HRESULT STDMETHODCALLTYPE get_Type(SHORT* type) override {
    if (!type) return E_POINTER;
    *type = 3;  // an icon
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Handle(const void** bits) override {
    if (!bits) return E_POINTER;
    *bits = bits_;
    return S_OK;
  }

 private:
  // Only the pointer is kept; the bytes are never copied.
  const void* bits_;  // the module's own icon image
  ModuleLock moduleLock_;
};
}  // namespace

HRESULT CreateIconPicture(const void* bits, std::size_t size, IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  // The size is only checked to be nonzero; the picture does not keep it.
  if (!bits || size == 0) return E_INVALIDARG;
  auto p = Picture::Make(bits);
  if (!p) return E_OUTOFMEMORY;
  *picture = static_cast<IPictureDisp*>(p.detach());
  return S_OK;
}

}  // namespace com

#else
namespace com {
// On Windows texts come from the platform and are not counted, so the count is always zero.
long LiveTexts() { return 0; }
}  // namespace com
#endif  // _WIN32
