// The in-process server's entry points: a class factory for each of the two
// classes, and whether the module may be unloaded.
#include "com/module_lock.h"
#include "com/object.h"
#include "shell/data_model.h"
#include "shell/identity.h"
#include "shell/kernel_information.h"

#ifdef _WIN32
#include <type_traits>
#define PALOMET_EXPORT extern "C"
#else
#define PALOMET_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace palomet {
namespace {

template <class T>
class ClassFactory final : public com::Object<ClassFactory<T>, IClassFactory> {
 public:
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) override {
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    return com::Boundary([&] {
      if (outer) return CLASS_E_NOAGGREGATION;
      auto object = T::Make();
      if (!object) return E_OUTOFMEMORY;
      return object->QueryInterface(riid, ppv);
    });
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    return com::Boundary([&] {
      lock ? com::LockModule() : com::UnlockModule();
      return S_OK;
    });
  }

 private:
  com::ModuleLock moduleLock_;
};

// A new factory as the interface asked for; none made is out of memory.
template <class Factory>
HRESULT HandOut(const com::Ptr<Factory>& factory, REFIID riid, void** ppv) {
  if (!factory) return E_OUTOFMEMORY;
  return factory->QueryInterface(riid, ppv);
}

}  // namespace
}  // namespace palomet

PALOMET_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  using namespace palomet;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  return com::Boundary([&] {
    if (clsid == CLSID_DDDataModel) return HandOut(ClassFactory<DDDataModel>::Make(), riid, ppv);
    if (clsid == CLSID_KernelInformation) return HandOut(ClassFactory<KernelInformation>::Make(), riid, ppv);
    return CLASS_E_CLASSNOTAVAILABLE;
  });
}

PALOMET_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
  return com::Boundary([] { return com::ModuleLocks() == 0 ? S_OK : S_FALSE; });
}

#ifdef _WIN32
// COM and the kernel's loader call the entry points through the platform's
// own function types. On 32-bit Windows these are stdcall: a definition in
// another convention would leave its arguments on the caller's stack.
static_assert(std::is_same_v<decltype(&DllGetClassObject), LPFNGETCLASSOBJECT>);
static_assert(std::is_same_v<decltype(&DllCanUnloadNow), LPFNCANUNLOADNOW>);
#endif
