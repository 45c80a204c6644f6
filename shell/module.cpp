#include "shell/module.h"

#include <atomic>
#include <string>

#include "com/utf.h"
#include "shell/icon_data.h"
#include "shell/version.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#include <climits>
#include <cstdlib>
#endif

namespace palomet {

namespace {

const char16_t kStringText[] = u"" PALOMET_STRING_TEXT;

const VersionBlock::Entry kVersionStrings[] = {
    {u"CompanyName", u"" PALOMET_COMPANY_NAME},
    {u"LegalCopyright", u"" PALOMET_LEGAL_NOTICE},
    {u"ProductName", u"" PALOMET_PRODUCT_NAME},
    {u"FileVersion", u"" PALOMET_FILE_VERSION_TEXT},
    {u"ProductVersion", u"" PALOMET_PRODUCT_VERSION_TEXT},
    {u"InternalName", u"" PALOMET_INTERNAL_NAME},
    {u"OriginalFilename", u"" PALOMET_ORIGINAL_FILENAME},
    {u"OLESelfRegister", u""},
};

const VersionBlock kVersion = {
    {PALOMET_FILEVERSION},
    {PALOMET_PRODUCTVERSION},
    PALOMET_FILEFLAGSMASK,
    PALOMET_FILEFLAGS,
    PALOMET_FILEOS,
    PALOMET_FILETYPE,
    PALOMET_FILESUBTYPE,
    kVersionStrings,
};

// Both icon groups show the same picture.
const Resource kResources[] = {
    {Resource::kIconGroup, PALOMET_ICON_MANUFACTURER, kIconImage, sizeof kIconImage},
    {Resource::kIconGroup, PALOMET_ICON_DEVICE, kIconImage, sizeof kIconImage},
    {Resource::kString, PALOMET_STRING_ID, kStringText, sizeof kStringText - sizeof(char16_t)},
    {Resource::kVersion, 1, &kVersion, sizeof kVersion},
};

std::span<const Resource> EmbeddedResources() { return kResources; }

ResourceSource g_source = &EmbeddedResources;
std::atomic<long> g_objects{0};

}  // namespace

std::span<const Resource> ModuleResources() { return kResources; }

ResourceSource SetResourceSource(ResourceSource source) {
  ResourceSource previous = g_source;
  g_source = source ? source : &EmbeddedResources;
  return previous;
}

const VersionBlock& ModuleVersion() { return kVersion; }

HRESULT LoadIconResource(int id, IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  for (const Resource& r : g_source())
    if (r.kind == Resource::kIconGroup && r.id == id) return com::CreateIconPicture(r.data, r.size, picture);
  return MAKE_HR(0x80070715u);  // the resource type is not in the module
}

HRESULT ComponentFolderPath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
#ifdef _WIN32
  return E_NOTIMPL;
#else
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ComponentFolderPath), &info) || !info.dli_fname) return E_FAIL;
  char resolved[PATH_MAX];
  std::string file = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
  const auto slash = file.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  return com::AllocText(com::FromUtf8(folder), path);
#endif
}

ModuleLock::ModuleLock() { ++g_objects; }
ModuleLock::~ModuleLock() { --g_objects; }
long ModuleLock::Count() { return g_objects.load(); }
void ModuleLock::Lock(bool lock) { lock ? ++g_objects : --g_objects; }

}  // namespace palomet
