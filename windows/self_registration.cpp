// Self-registration of the in-process server: the two classes (in-process
// server = this module, apartment threading, their type library), the type
// library carried in the module as resource 1, and the default interfaces of
// the two classes, which the library describes. The kernel's interfaces that
// the classes implement are the kernel's to register and are left alone.
//
// DllRegisterServer writes a fixed list of registry values, taken from the
// module's path and from its own type library; DllUnregisterServer removes
// those values, and then every key of the list that is left empty, up to the
// class, library or interface key itself. Whatever else a key holds stays.
//
// HKCR\TypeLib is one key for 32-bit and 64-bit Windows (unlike CLSID and
// Interface, which each platform sees apart), and both DLLs may be
// registered on one machine: each writes its path under {lcid}\win32 or
// {lcid}\win64 of the one version key. So the version's own values (its
// name, FLAGS and HELPDIR) are removed, as the platform's UnRegisterTypeLib
// removes them, only with the last entry: when the version key holds no key
// but FLAGS and HELPDIR once this platform's entry is gone.
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "com/boundary.h"
#include "com/ptr.h"
#include "shell/identity.h"
#include "shell/module.h"

namespace palomet {
namespace {

// The classes the server serves.
const GUID* const kClasses[] = {&CLSID_KernelInformation, &CLSID_DDDataModel};

// The keys of a type library's version that belong to no platform or language.
constexpr wchar_t kFlagsKey[] = L"FLAGS";
constexpr wchar_t kHelpDirKey[] = L"HELPDIR";

// The standard marshaller of dual interfaces, which works from the type library.
constexpr GUID kTypeLibMarshaler = {0x00020424, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// One value that registration writes; an empty name is the key's default value.
struct Value {
  std::wstring key;
  std::wstring name;
  std::wstring data;
};

struct Plan {
  std::vector<Value> values;        // in the order registration writes them
  std::vector<std::wstring> roots;  // the keys registration owns
  std::wstring libraryVersion;      // the type library's version key, which both platforms share
  std::size_t versionValues = 0;    // the first values: the version's own, which both platforms share
};

std::wstring GuidText(const GUID& guid) {
  wchar_t text[40];
  return StringFromGUID2(guid, text, 40) ? std::wstring(text) : std::wstring();
}

std::wstring Hex(unsigned value) {
  wchar_t text[16];
  wsprintfW(text, L"%x", value);
  return text;
}

std::wstring Wide(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

HRESULT FromWin32(LONG status) { return HRESULT_FROM_WIN32(static_cast<unsigned long>(status)); }

// The name of a type-library entry.
HRESULT NameOf(ITypeInfo* info, std::wstring* name) {
  com::Bstr text;
  RETURN_IF_FAILED(info->GetDocumentation(MEMBERID_NIL, text.put(), nullptr, nullptr, nullptr));
  *name = Wide(text.get());
  return S_OK;
}

// The default interface of a class of the library: its identifier and name.
HRESULT DefaultInterface(ITypeInfo* coclass, GUID* iid, std::wstring* name) {
  TYPEATTR* attr = nullptr;
  RETURN_IF_FAILED(coclass->GetTypeAttr(&attr));
  const WORD count = attr->cImplTypes;
  coclass->ReleaseTypeAttr(attr);
  for (UINT i = 0; i < count; ++i) {
    INT flags = 0;
    RETURN_IF_FAILED(coclass->GetImplTypeFlags(i, &flags));
    if (!(flags & IMPLTYPEFLAG_FDEFAULT) || (flags & IMPLTYPEFLAG_FSOURCE)) continue;
    HREFTYPE ref = 0;
    RETURN_IF_FAILED(coclass->GetRefTypeOfImplType(i, &ref));
    com::Ptr<ITypeInfo> face;
    RETURN_IF_FAILED(coclass->GetRefTypeInfo(ref, face.put()));
    TYPEATTR* faceAttr = nullptr;
    RETURN_IF_FAILED(face->GetTypeAttr(&faceAttr));
    *iid = faceAttr->guid;
    face->ReleaseTypeAttr(faceAttr);
    return NameOf(face.get(), name);
  }
  return TYPE_E_ELEMENTNOTFOUND;
}

// Everything registration writes, from the module's path and its type library.
HRESULT MakePlan(Plan* plan) {
  com::Bstr file, folder;
  RETURN_IF_FAILED(ComponentFilePath(file.put()));
  RETURN_IF_FAILED(ComponentFolderPath(folder.put()));
  const std::wstring path = Wide(file.get());

  com::Ptr<ITypeLib> library;
  RETURN_IF_FAILED(LoadTypeLibEx(path.c_str(), REGKIND_NONE, library.put()));
  TLIBATTR* libAttr = nullptr;
  RETURN_IF_FAILED(library->GetLibAttr(&libAttr));
  const TLIBATTR lib = *libAttr;
  library->ReleaseTLibAttr(libAttr);
  com::Bstr libraryName;
  RETURN_IF_FAILED(library->GetDocumentation(-1, libraryName.put(), nullptr, nullptr, nullptr));

  const std::wstring libId = GuidText(lib.guid);
  const std::wstring version = Hex(lib.wMajorVerNum) + L"." + Hex(lib.wMinorVerNum);
  const std::wstring libKey = L"TypeLib\\" + libId;
  const std::wstring versionKey = libKey + L"\\" + version;
  const wchar_t* platform = lib.syskind == SYS_WIN64 ? L"win64" : L"win32";
  plan->roots.push_back(libKey);
  plan->libraryVersion = versionKey;
  plan->values.push_back({versionKey, L"", Wide(libraryName.get())});
  // The flags of the library itself (whether it was read from a file is none of them).
  const unsigned flags = lib.wLibFlags & (LIBFLAG_FRESTRICTED | LIBFLAG_FCONTROL | LIBFLAG_FHIDDEN);
  plan->values.push_back({versionKey + L"\\" + kFlagsKey, L"", std::to_wstring(flags)});
  plan->values.push_back({versionKey + L"\\" + kHelpDirKey, L"", Wide(folder.get())});
  plan->versionValues = plan->values.size();
  plan->values.push_back({versionKey + L"\\" + Hex(lib.lcid) + L"\\" + platform, L"", path});

  for (const GUID* clsid : kClasses) {
    com::Ptr<ITypeInfo> coclass;
    RETURN_IF_FAILED(library->GetTypeInfoOfGuid(*clsid, coclass.put()));
    std::wstring className;
    RETURN_IF_FAILED(NameOf(coclass.get(), &className));
    GUID iid;
    std::wstring interfaceName;
    RETURN_IF_FAILED(DefaultInterface(coclass.get(), &iid, &interfaceName));

    const std::wstring classKey = L"CLSID\\" + GuidText(*clsid);
    plan->roots.push_back(classKey);
    plan->values.push_back({classKey, L"", Wide(libraryName.get()) + L"." + className});
    plan->values.push_back({classKey + L"\\InprocServer32", L"", path});
    plan->values.push_back({classKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment"});
    plan->values.push_back({classKey + L"\\TypeLib", L"", libId});

    const std::wstring interfaceKey = L"Interface\\" + GuidText(iid);
    plan->roots.push_back(interfaceKey);
    plan->values.push_back({interfaceKey, L"", interfaceName});
    plan->values.push_back({interfaceKey + L"\\ProxyStubClsid", L"", GuidText(kTypeLibMarshaler)});
    plan->values.push_back({interfaceKey + L"\\ProxyStubClsid32", L"", GuidText(kTypeLibMarshaler)});
    plan->values.push_back({interfaceKey + L"\\TypeLib", L"", libId});
    plan->values.push_back({interfaceKey + L"\\TypeLib", L"Version", version});
  }
  return S_OK;
}

HRESULT Write(const Value& v) {
  HKEY key = nullptr;
  LONG status = RegCreateKeyExW(HKEY_CLASSES_ROOT, v.key.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                                nullptr, &key, nullptr);
  if (status != ERROR_SUCCESS) return FromWin32(status);
  status = RegSetValueExW(key, v.name.empty() ? nullptr : v.name.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(v.data.c_str()),
                          static_cast<DWORD>((v.data.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
  return status == ERROR_SUCCESS ? S_OK : FromWin32(status);
}

// Removes one written value; one that is not there is already removed.
HRESULT Erase(const Value& v) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, v.key.c_str(), 0, KEY_SET_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return S_OK;
  if (status != ERROR_SUCCESS) return FromWin32(status);
  status = RegDeleteValueW(key, v.name.empty() ? nullptr : v.name.c_str());
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : FromWin32(status);
}

// Removes a key that holds neither values nor keys.
HRESULT EraseIfEmpty(const std::wstring& path) {
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_QUERY_VALUE, &key);
  if (status == ERROR_FILE_NOT_FOUND) return S_OK;
  if (status != ERROR_SUCCESS) return FromWin32(status);
  DWORD subkeys = 0, values = 0;
  status = RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return FromWin32(status);
  if (subkeys || values) return S_OK;
  status = RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
  return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND ? S_OK : FromWin32(status);
}

// Whether a type library's version key holds the entry of another platform
// or language: any key but FLAGS and HELPDIR. A version that is not there
// holds none.
HRESULT HoldsOtherEntries(const std::wstring& version, bool* holds) {
  *holds = false;
  HKEY key = nullptr;
  LONG status = RegOpenKeyExW(HKEY_CLASSES_ROOT, version.c_str(), 0, KEY_ENUMERATE_SUB_KEYS, &key);
  if (status == ERROR_FILE_NOT_FOUND) return S_OK;
  if (status != ERROR_SUCCESS) return FromWin32(status);
  wchar_t name[256];  // the longest name a registry key can have, and its end
  for (DWORD i = 0;; ++i) {
    DWORD length = static_cast<DWORD>(std::size(name));
    status = RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status != ERROR_SUCCESS) break;
    if (lstrcmpiW(name, kFlagsKey) != 0 && lstrcmpiW(name, kHelpDirKey) != 0) {
      *holds = true;
      break;
    }
  }
  RegCloseKey(key);
  return status == ERROR_SUCCESS || status == ERROR_NO_MORE_ITEMS ? S_OK : FromWin32(status);
}

// Every key the plan writes to, with the keys between it and its root,
// deepest first.
std::vector<std::wstring> KeysDeepestFirst(const Plan& plan) {
  std::vector<std::wstring> keys;
  for (const Value& v : plan.values) {
    for (const std::wstring& root : plan.roots) {
      if (v.key.compare(0, root.size(), root) != 0 || (v.key.size() > root.size() && v.key[root.size()] != L'\\'))
        continue;
      for (std::wstring k = v.key; k.size() >= root.size(); k.erase(k.rfind(L'\\'))) {
        keys.push_back(k);
        if (k.size() == root.size()) break;
      }
    }
  }
  const auto depth = [](const std::wstring& k) { return std::count(k.begin(), k.end(), L'\\'); };
  std::sort(keys.begin(), keys.end(), [&](const std::wstring& a, const std::wstring& b) {
    return depth(a) != depth(b) ? depth(a) > depth(b) : a < b;
  });
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace
}  // namespace palomet

extern "C" HRESULT STDMETHODCALLTYPE DllRegisterServer() {
  return com::Boundary([] {
    palomet::Plan plan;
    RETURN_IF_FAILED(palomet::MakePlan(&plan));
    for (const palomet::Value& v : plan.values) RETURN_IF_FAILED(palomet::Write(v));
    return S_OK;
  });
}

// This platform's values first, then the keys they leave empty; the type
// library version's own values, and the keys they leave empty, only where
// no other platform's or language's entry is left beside them.
extern "C" HRESULT STDMETHODCALLTYPE DllUnregisterServer() {
  return com::Boundary([] {
    using namespace palomet;
    Plan plan;
    RETURN_IF_FAILED(MakePlan(&plan));
    const auto shared = plan.values.begin() + static_cast<std::ptrdiff_t>(plan.versionValues);
    for (auto v = plan.values.end(); v != shared;) RETURN_IF_FAILED(Erase(*--v));
    const std::vector<std::wstring> keys = KeysDeepestFirst(plan);
    for (const std::wstring& key : keys) RETURN_IF_FAILED(EraseIfEmpty(key));
    bool othersLeft = false;
    RETURN_IF_FAILED(HoldsOtherEntries(plan.libraryVersion, &othersLeft));
    if (othersLeft) return S_OK;
    for (auto v = shared; v != plan.values.begin();) RETURN_IF_FAILED(Erase(*--v));
    for (const std::wstring& key : keys) RETURN_IF_FAILED(EraseIfEmpty(key));
    return S_OK;
  });
}

// regsvr32 calls both through the platform's type of a STDAPI function
// without arguments (on 32-bit Windows, stdcall).
static_assert(std::is_same_v<decltype(&DllRegisterServer), HRESULT(STDAPICALLTYPE*)()>);
static_assert(std::is_same_v<decltype(&DllUnregisterServer), HRESULT(STDAPICALLTYPE*)()>);
