#ifdef _WIN32
#include <optional>
#include <string>

#include "com/utf.h"
#else
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#endif
#include <algorithm>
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
  const std::optional<std::u16string> file = com::FromUtf8(path_);
  if (!file) {
    if (error) *error = "the path is no well-formed UTF-8";
    return false;
  }
  // A path is a file's path, made whole before it is loaded: the loader
  // would search its folders for a relative one, a bare name above all.
  std::wstring full(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetFullPathNameW(reinterpret_cast<const wchar_t*>(file->c_str()), static_cast<DWORD>(full.size()),
                                     full.data(), nullptr);
    if (n == 0) {
      if (error) *error = "error " + std::to_string(GetLastError());
      return false;
    }
    if (n < full.size()) {
      full.resize(n);
      break;
    }
    full.resize(n);
  }
  HMODULE module = LoadLibraryW(full.c_str());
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

namespace {

// Reads size bytes at offset; false when the file does not hold them all.
bool ReadAt(int fd, std::uint64_t offset, void* into, size_t size) {
  auto* at = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t n = pread(fd, at, size, static_cast<off_t>(offset));
    if (n <= 0) return false;
    at += n, offset += static_cast<std::uint64_t>(n), size -= static_cast<size_t>(n);
  }
  return true;
}

// What is wrong with a module file that its own headers say holds more than
// it does, or "". The system loader maps every segment from the file and
// takes a segment cut short as a fault when it is first touched, ending the
// program; such a file is told here before it is loaded. A file that is no
// module of this machine's kind is left to the loader, which reads its
// headers without mapping them and tells what it finds.
std::string Damage(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return "";  // the loader tells why
  struct stat file {};
  ElfW(Ehdr) header{};
  std::string damage;
  if (fstat(fd, &file) == 0 && S_ISREG(file.st_mode) && ReadAt(fd, 0, &header, sizeof header) &&
      std::equal(header.e_ident, header.e_ident + SELFMAG, ELFMAG) && header.e_phentsize == sizeof(ElfW(Phdr))) {
    const auto size = static_cast<std::uint64_t>(file.st_size);
    const std::uint64_t table = std::uint64_t{header.e_phnum} * sizeof(ElfW(Phdr));
    if (header.e_phoff > size || table > size - header.e_phoff) {
      damage = "the module is damaged: its segment table ends past the end of the file";
    } else {
      for (unsigned i = 0; i < header.e_phnum && damage.empty(); ++i) {
        ElfW(Phdr) segment{};
        if (!ReadAt(fd, header.e_phoff + i * sizeof segment, &segment, sizeof segment)) {
          damage = "the module cannot be read";
        } else if (segment.p_offset > size || segment.p_filesz > size - segment.p_offset) {
          damage = "the module is damaged: its segment " + std::to_string(i) + " ends at byte " +
                   std::to_string(std::uint64_t{segment.p_offset} + segment.p_filesz) + ", past the end of the file (" +
                   std::to_string(size) + " bytes)";
        }
      }
    }
  }
  close(fd);
  return damage;
}

}  // namespace

bool Module::Load(const std::string& path, std::string* error) {
  // A path is a file's path: a name without a slash is the file of that
  // name in the working folder, never one the loader would search for.
  path_ = path.empty() ? DefaultModulePath() : path.find('/') == std::string::npos ? "./" + path : path;
  if (std::string damage = Damage(path_); !damage.empty()) {
    if (error) *error = std::move(damage);
    return false;
  }
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    // The loader's text names the file first, which the caller names itself.
    std::string said = dlerror();
    if (said.rfind(path_ + ": ", 0) == 0) said.erase(0, path_.size() + 2);
    if (error) *error = std::move(said);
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
