// The in-process server's entry points: a class factory for each of the two
// classes, and whether the module may be unloaded.
#include "com/object.h"
#include "shell/data_model.h"
#include "shell/identity.h"
#include "shell/kernel_information.h"
#include "shell/module.h"

#ifdef _WIN32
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
    if (outer) return CLASS_E_NOAGGREGATION;
    auto object = T::Make();
    if (!object) return E_OUTOFMEMORY;
    return object->QueryInterface(riid, ppv);
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
    ModuleLock::Lock(lock != FALSE);
    return S_OK;
  }

 private:
  ModuleLock moduleLock_;
};

}  // namespace
}  // namespace palomet

PALOMET_EXPORT HRESULT STDMETHODCALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** ppv) {
  using namespace palomet;
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (clsid == CLSID_DDDataModel) {
    auto factory = ClassFactory<DDDataModel>::Make();
    if (!factory) return E_OUTOFMEMORY;
    return factory->QueryInterface(riid, ppv);
  }
  if (clsid == CLSID_KernelInformation) {
    auto factory = ClassFactory<KernelInformation>::Make();
    if (!factory) return E_OUTOFMEMORY;
    return factory->QueryInterface(riid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

PALOMET_EXPORT HRESULT STDMETHODCALLTYPE DllCanUnloadNow() {
  return palomet::ModuleLock::Count() == 0 ? S_OK : S_FALSE;
}
