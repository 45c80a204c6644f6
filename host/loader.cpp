#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include "host/session.h"
#include "shell/identity.h"

#ifndef PALOMET_MODULE_NAME
#define PALOMET_MODULE_NAME "virizavure.so"
#endif

namespace host {

std::string DefaultModulePath() {
  char self[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return PALOMET_MODULE_NAME;
  std::string path(self, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/') + 1) + PALOMET_MODULE_NAME;
}

Module::~Module() {
  // Unload only when the component says nothing of it is alive.
  if (handle_ && CanUnloadNow() == S_OK) dlclose(handle_);
}

bool Module::Load(const std::string& path, std::string* error) {
  path_ = path.empty() ? DefaultModulePath() : path;
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    if (error) *error = dlerror();
    return false;
  }
  getClassObject_ = reinterpret_cast<decltype(getClassObject_)>(dlsym(handle_, "DllGetClassObject"));
  canUnloadNow_ = reinterpret_cast<decltype(canUnloadNow_)>(dlsym(handle_, "DllCanUnloadNow"));
  if (!getClassObject_ || !canUnloadNow_) {
    if (error) *error = "the module lacks the server entry points";
    return false;
  }
  return true;
}

HRESULT Module::Create(const GUID& clsid, const IID& iid, void** object) const {
  if (!object) return E_POINTER;
  *object = nullptr;
  if (!getClassObject_) return E_UNEXPECTED;
  com::Ptr<IClassFactory> factory;
  RETURN_IF_FAILED(getClassObject_(clsid, IID_IClassFactory, factory.put_void()));
  return factory->CreateInstance(nullptr, iid, object);
}

HRESULT Module::CanUnloadNow() const { return canUnloadNow_ ? canUnloadNow_() : S_OK; }

std::string Status(HRESULT hr) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
  return buf;
}

}  // namespace host
