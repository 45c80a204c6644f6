#ifdef _WIN32
#include <string>

#include "com/utf.h"
#else
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#endif
#include <cstdio>

#include "host/session.h"
#include "shell/identity.h"

#ifndef PALOMET_MODULE_NAME
#define PALOMET_MODULE_NAME "virizavure.so"
#endif

namespace host {

#ifdef _WIN32

// The component is loaded the way COM loads an in-process server, into a
// single-threaded apartment of this thread, which the stand-in kernel's
// classes are registered with too.
namespace {
template <class Fn>
Fn Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
}  // namespace

std::string DefaultModulePath() {
  std::wstring self(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size()));
    if (n == 0) return PALOMET_MODULE_NAME;
    if (n < self.size()) {
      self.resize(n);
      break;
    }
    self.resize(self.size() * 2);
  }
  const std::string path =
      com::ToUtf8(std::u16string_view(reinterpret_cast<const char16_t*>(self.data()), self.size()));
  return path.substr(0, path.find_last_of("\\/") + 1) + PALOMET_MODULE_NAME;
}

Module::~Module() {
  // Unload only when the component says nothing of it is alive.
  if (handle_ && CanUnloadNow() == S_OK) FreeLibrary(static_cast<HMODULE>(handle_));
  if (apartment_) CoUninitialize();
}

bool Module::Load(const std::string& path, std::string* error) {
  path_ = path.empty() ? DefaultModulePath() : path;
  if (!apartment_) {
    const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (FAILED(hr)) {
      if (error) *error = "no COM apartment: " + Status(hr);
      return false;
    }
    apartment_ = true;
  }
  const std::u16string file = com::FromUtf8(path_);
  HMODULE module = LoadLibraryW(reinterpret_cast<const wchar_t*>(file.c_str()));
  if (!module) {
    if (error) *error = "error " + std::to_string(GetLastError());
    return false;
  }
  handle_ = module;
  getClassObject_ = Entry<decltype(getClassObject_)>(module, "DllGetClassObject");
  canUnloadNow_ = Entry<decltype(canUnloadNow_)>(module, "DllCanUnloadNow");
  if (!getClassObject_ || !canUnloadNow_) {
    if (error) *error = "the module lacks the server entry points";
    return false;
  }
  return true;
}

#else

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

#endif  // _WIN32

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
