#include "shell/module.h"

#include <optional>
#include <string>

#include "com/utf.h"
#include "shell/icon_data.h"
#include "shell/version.h"

#ifndef _WIN32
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

}  // namespace

std::span<const Resource> ModuleResources() { return kResources; }

ResourceSource SetResourceSource(ResourceSource source) {
  ResourceSource previous = g_source;
  g_source = source ? source : &EmbeddedResources;
  return previous;
}

const VersionBlock& ModuleVersion() { return kVersion; }

#ifdef _WIN32

namespace {

// An object of this module: its address names the module that holds the
// component's code (the component's DLL, not the host's program file).
const char kModuleAnchor = 0;

HMODULE ThisModule() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&kModuleAnchor), &module);
  return module;
}

HRESULT LastError() {
  const DWORD error = GetLastError();
  return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

HRESULT ModuleFileName(std::wstring* file) {
  HMODULE module = ThisModule();
  if (!module) return LastError();
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return LastError();
    if (n < buffer.size()) {
      buffer.resize(n);
      *file = std::move(buffer);
      return S_OK;
    }
    if (buffer.size() >= 32768) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
    buffer.resize(buffer.size() * 2);  // the name was cut: try again with more room
  }
}

HRESULT AllocWide(std::wstring_view text, BSTR* out) {
  *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace

// A new OLE picture of the icon group, made from the module's own resource
// at its stored size; the picture owns the icon handle.
HRESULT LoadIconResource(int id, IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  HMODULE module = ThisModule();
  if (!module) return LastError();
  HANDLE icon = LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, 0, 0, LR_DEFAULTCOLOR);
  if (!icon) return LastError();
  PICTDESC desc{};
  desc.cbSizeofstruct = sizeof desc;
  desc.picType = PICTYPE_ICON;
  desc.icon.hicon = static_cast<HICON>(icon);
  const HRESULT hr = OleCreatePictureIndirect(&desc, IID_IPictureDisp, TRUE, reinterpret_cast<void**>(picture));
  if (FAILED(hr)) {
    *picture = nullptr;
    DestroyIcon(static_cast<HICON>(icon));
  }
  return hr;
}

HRESULT ComponentFilePath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
  std::wstring file;
  RETURN_IF_FAILED(ModuleFileName(&file));
  return AllocWide(file, path);
}

// A module in a drive's root folder answers the drive ("C:").
HRESULT ComponentFolderPath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
  std::wstring file;
  RETURN_IF_FAILED(ModuleFileName(&file));
  const auto separator = file.find_last_of(L"\\/");
  if (separator == std::wstring::npos) return AllocWide(L".", path);
  return AllocWide(std::wstring_view(file).substr(0, separator), path);
}

#else

HRESULT LoadIconResource(int id, IPictureDisp** picture) {
  if (!picture) return E_POINTER;
  *picture = nullptr;
  for (const Resource& r : g_source())
    if (r.kind == Resource::kIconGroup && r.id == id) return com::CreateIconPicture(r.data, r.size, picture);
  return MAKE_HR(0x80070715u);  // the resource type is not in the module
}

namespace {

HRESULT ModuleFileName(std::string* file) {
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void*>(&ComponentFolderPath), &info) || !info.dli_fname) return E_FAIL;
  char resolved[PATH_MAX];
  *file = realpath(info.dli_fname, resolved) ? resolved : info.dli_fname;
  return S_OK;
}

// A file path as a text. The system's paths are bytes; one that is no
// well-formed UTF-8 has no text, which is told rather than guessed at.
HRESULT PathText(const std::string& file, BSTR* path) {
  const std::optional<std::u16string> text = com::FromUtf8(file);
  if (!text) return MAKE_HR(0x80070459u);  // no Unicode translation
  return com::AllocText(*text, path);
}

}  // namespace

HRESULT ComponentFilePath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
  std::string file;
  RETURN_IF_FAILED(ModuleFileName(&file));
  return PathText(file, path);
}

HRESULT ComponentFolderPath(BSTR* path) {
  if (!path) return E_POINTER;
  *path = nullptr;
  std::string file;
  RETURN_IF_FAILED(ModuleFileName(&file));
  const auto slash = file.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
  return PathText(folder, path);
}

#endif  // _WIN32

}  // namespace palomet
