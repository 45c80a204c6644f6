// The conformance test of VIRIZAVURE.dll as a COM in-process server, run on
// Windows (here: under Wine) by windows/test.sh, one phase per call:
//
//   conformance module DLL        the module file: resources, version block,
//                                 type library, class objects and counts
//   conformance absent DLL        none of the registration is in the registry
//   conformance failing DLL       a registry failure during registration is
//                                 reported, and unregistration cleans up
//   conformance registered DLL    after regsvr32: the registry, and both
//                                 classes created by CoCreateInstance
//   conformance unregistered DLL  after regsvr32 /u: all of it is gone again,
//                                 and nothing that registration did not write
//   conformance shared DLL        with the DLLs of both platforms registered:
//                                 the one type-library key holds both entries
//   conformance kept DLL          after the other platform's DLL was
//                                 unregistered: this one's registration, its
//                                 type library's and its interfaces'
//                                 included, is whole
//   conformance unmasked DLL      method bodies run by the stand-in kernel
//                                 with NaN and infinities, in a process that
//                                 unmasks the invalid-operation, division-by-
//                                 zero and overflow exceptions (x87 and SSE):
//                                 the same logs as with them masked, and the
//                                 caller's control words left as they were;
//                                 the scaled trim's arithmetic and the
//                                 rounding of the kernel's numbers answering
//                                 alike in other rounding modes and with
//                                 flush-to-zero or denormals-are-zero
//
// Every check prints one line; the last line counts them. The exit status
// is 0 when every check passed. The output and the phases in files of their
// own are declared in conformance.h.
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "com/ptr.h"
#include "kernel/interfaces.h"
#include "shell/identity.h"
#include "windows/conformance.h"

namespace conformance {
namespace {

// ------------------------------------------------------------------ helpers

std::wstring Wide(BSTR text) { return std::wstring(text ? text : L"", SysStringLen(text)); }

// A GUID in braces is 38 characters plus the terminating null, so 40 always fits. StringFromGUID2
// returns 0 when the buffer is too small, and that case gives an empty string.
std::wstring GuidText(const GUID& guid) {
  wchar_t text[40];
  return StringFromGUID2(guid, text, 40) ? std::wstring(text) : std::wstring();
}

// The comparison is ordinal and ignores case (the TRUE argument), but it does nothing to
// separators: "C:\x" and "C:\x\" differ. For that reason the ServerPath checks test for a trailing
// separator on their own.
bool SamePath(std::wstring_view a, std::wstring_view b) {
  return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

// Keeps everything before the last backslash or slash: "C:\t\a.dll" gives "C:\t", and "C:\a.dll"
// gives "C:", the drive form the root copy in ModulePhase expects. With no separator, find_last_of
// gives npos and the whole text is kept.
std::wstring FolderOf(const std::wstring& file) { return file.substr(0, file.find_last_of(L"\\/")); }

// A relative argument becomes absolute against the current folder, so the registry values and
// GetModuleHandleW compare against the same absolute path. When GetFullPathNameW returns 0, the
// argument is used unchanged.
std::wstring FullPath(const std::wstring& file) {
  wchar_t full[MAX_PATH * 4];
  const DWORD n = GetFullPathNameW(file.c_str(), MAX_PATH * 4, full, nullptr);
  return n ? std::wstring(full, n) : file;
}

// The two classes, their interfaces, and the operations of each interface
// in function-table order.
struct ClassFacts {
  const wchar_t* name;
  GUID clsid;
  // The default interface's name and identifier, the component's own, which the type library marks
  // as default.
  const wchar_t* defaultName;
  GUID defaultIid;
  const wchar_t* interfaceName;
  // The kernel's interface, the one the class implements besides its default, whose operations are
  // listed below.
  GUID iid;
  // Each operation is paired with its invoke kind. Position i is checked against vtable slot 7 +
  // i, so reordering this list without reordering the type library fails CheckOperations.
  std::vector<std::pair<const wchar_t*, INVOKEKIND>> operations;
};

// Built once, on the first call, as a function-local static. KernelInformation has 12 operations
// and DDDataModel 23; those counts are what CheckOperations expects. GetLocalVersion is a property
// get despite its name, while GetExtMenuDescription is a plain function.
const std::vector<ClassFacts>& Classes() {
  static const std::vector<ClassFacts> classes = {
      {L"KernelInformation",
       palomet::CLSID_KernelInformation,
       L"_KernelInformation",
       palomet::IID__KernelInformation,
       L"IKernelInformation",
       com::IidFor<IKernelInformation>(),
       {{L"ManufacturerIcon", INVOKE_PROPERTYGET},
        {L"ManufacturerName", INVOKE_PROPERTYGET},
        {L"DeviceIcon", INVOKE_PROPERTYGET},
        {L"DeviceName", INVOKE_PROPERTYGET},
        {L"DeviceDescription", INVOKE_PROPERTYGET},
        {L"ExternalHelpFile", INVOKE_PROPERTYGET},
        {L"StdMenuEntry", INVOKE_PROPERTYGET},
        {L"ExtMenuEntry", INVOKE_PROPERTYGET},
        {L"GetExtMenuDescription", INVOKE_FUNC},
        {L"ServerPath", INVOKE_PROPERTYGET},
        {L"ServerName", INVOKE_PROPERTYGET},
        {L"GetLocalVersion", INVOKE_PROPERTYGET}}},
      {L"DDDataModel",
       palomet::CLSID_DDDataModel,
       L"_DDDataModel",
       palomet::IID__DDDataModel,
       L"IDDDataModel",
       com::IidFor<IDDDataModel>(),
       {{L"GetCompilerAttrs", INVOKE_FUNC},
        {L"InitVariables", INVOKE_FUNC},
        {L"InitCommands", INVOKE_FUNC},
        {L"InitCollections", INVOKE_FUNC},
        {L"InitMenus", INVOKE_FUNC},
        {L"InitEditDisplays", INVOKE_FUNC},
        {L"InitMethods", INVOKE_FUNC},
        {L"InitRelations", INVOKE_FUNC},
        {L"InitArrays", INVOKE_FUNC},
        {L"ComputeArrayAttrs", INVOKE_FUNC},
        {L"ComputeCmdAttrs", INVOKE_FUNC},
        {L"ComputeCollectionAttrs", INVOKE_FUNC},
        {L"ComputeEditDisplayAttrs", INVOKE_FUNC},
        {L"ComputeMenuAttrs", INVOKE_FUNC},
        {L"ComputeMethodAttrs", INVOKE_FUNC},
        {L"ComputeRefreshSpecifier", INVOKE_FUNC},
        {L"ComputeUnitSpecifier", INVOKE_FUNC},
        {L"ComputeVarAttrs", INVOKE_FUNC},
        {L"ComputeWriteAsOneSpecifier", INVOKE_FUNC},
        {L"ExecuteMethodBody", INVOKE_FUNC},
        {L"ComputeMethodValidity", INVOKE_FUNC},
        {L"ComputeVarType", INVOKE_FUNC},
        {L"ComputeVarValidity", INVOKE_FUNC}}},
  };
  return classes;
}

// A class object of the module, asked for directly (as the kernel's loader
// does) or through COM.
using GetClassObjectFn = HRESULT(STDMETHODCALLTYPE*)(REFCLSID, REFIID, void**);
using ServerFn = HRESULT(STDMETHODCALLTYPE*)();  // DllCanUnloadNow, DllRegisterServer, DllUnregisterServer

// GetProcAddress returns a FARPROC. Casting it through a plain void(*)() first avoids a direct
// cast between unrelated function types. A missing export gives null, which every caller tests
// before calling.
template <class Fn>
Fn Entry(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Reaches the class factory through the module's own export, with no registry and no
// CoCreateInstance, the way the kernel's loader does. A module without DllGetClassObject answers
// E_NOINTERFACE, and a failing DllGetClassObject returns its own status. The factory is released
// when this function returns, after CreateInstance with no outer object.
template <class T>
HRESULT CreateFrom(HMODULE module, const GUID& clsid, com::Ptr<T>& out) {
  auto get = Entry<GetClassObjectFn>(module, "DllGetClassObject");
  if (!get) return E_NOINTERFACE;
  com::Ptr<IClassFactory> factory;
  RETURN_IF_FAILED(get(clsid, IID_IClassFactory, factory.put_void()));
  return factory->CreateInstance(nullptr, com::IidFor<T>(), out.put_void());
}

// ---------------------------------------------------------------- identity

// The identity answers of KernelInformation; folder is where the module
// file lies.
void CheckIdentity(IKernelInformation* info, const std::wstring& folder, const std::string& how) {
  // A pointer to a getter member, so one loop can check every constant text answer.
  struct Constant {
    const char* name;
    HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*);
    const wchar_t* expected;
  };
  // Texts are compared exactly: the version answer's leading space is expected, and the help file
  // answer is the empty text.
  const Constant constants[] = {
      {"ManufacturerName", &IKernelInformation::get_ManufacturerName, L"Ostrel"},
      {"DeviceName", &IKernelInformation::get_DeviceName, L"Ostrel Palomet"},
      {"DeviceDescription", &IKernelInformation::get_DeviceDescription, L"Flow()"},
      {"ExternalHelpFile", &IKernelInformation::get_ExternalHelpFile, L""},
      {"ServerName", &IKernelInformation::get_ServerName, L"VIRIZAVURE.dll"},
      {"GetLocalVersion", &IKernelInformation::get_GetLocalVersion, L" 1.4.188.0"},
  };
  for (const Constant& c : constants) {
    com::Bstr text;
    // The text is compared only when the call succeeds, so a failing getter gives one failed line
    // rather than two.
    if (CheckHr((info->*c.get)(text.put()), how + c.name + " succeeds"))
      CheckText(Wide(text.get()), c.expected, how + c.name);
  }

  com::Bstr path;
  if (CheckHr(info->get_ServerPath(path.put()), how + "ServerPath succeeds")) {
    const std::wstring answer = Wide(path.get());
    // The expected folder comes from the file the module was actually loaded from, so a copy
    // elsewhere must answer its own folder.
    Check(SamePath(answer, folder), how + "ServerPath is the module's folder " + Quoted(folder),
          "got " + Quoted(answer));
    Check(!answer.empty() && answer.back() != L'\\' && answer.back() != L'/',
          how + "ServerPath has no trailing separator");
  }

  // Ids 1 to 6 give menu names, while 7 and 12 give the empty text. 0, 13 and −1 must give the
  // null BSTR, which is a separate answer. Wide maps null to empty, so the null cases test the
  // pointer itself.
  struct MenuCase {
    LONG id;
    const wchar_t* expected;  // null: the null text
  };
  const MenuCase menus[] = {{1, L"upload_variables"},
                            {2, L"upload_variables"},
                            {3, L"root_menu"},
                            {4, L"__TESK__process_variables"},
                            {5, L"__TESK__process_variables"},
                            {6, L"__TESK__status_display"},
                            {7, L""},
                            {12, L""},
                            {0, nullptr},
                            {13, nullptr},
                            {-1, nullptr}};
  for (const MenuCase& m : menus) {
    com::Bstr text;
    const std::string what = how + "StdMenuEntry(" + std::to_string(m.id) + ")";
    if (!CheckHr(info->get_StdMenuEntry(m.id, text.put()), what + " succeeds")) continue;
    if (m.expected)
      CheckText(Wide(text.get()), m.expected, what);
    else
      Check(text.get() == nullptr, what + " is the null text", "got " + Quoted(Wide(text.get())));
  }
  // Every extended menu index, inside or far outside any range, answers the empty text.
  for (LONG index : {0, 1, 99}) {
    com::Bstr text;
    const std::string what = how + "ExtMenuEntry(" + std::to_string(index) + ")";
    if (CheckHr(info->get_ExtMenuEntry(index, text.put()), what + " succeeds")) CheckText(Wide(text.get()), L"", what);
  }
  // The values 77, "name" and "description" are set beforehand. The check compares the BSTR
  // pointers as well as their texts, so freeing and reallocating the strings, even with equal
  // contents, counts as changing the arguments.
  LONG application = 77;
  com::Bstr name(L"name"), description(L"description");
  BSTR nameBefore = name.get(), descriptionBefore = description.get();
  CheckHr(info->GetExtMenuDescription(1, &application, name.addressof(), description.addressof()),
          how + "GetExtMenuDescription succeeds");
  Check(application == 77 && name.get() == nameBefore && description.get() == descriptionBefore &&
            Wide(name.get()) == L"name" && Wide(description.get()) == L"description",
        how + "GetExtMenuDescription leaves its arguments as they were");
}

// Two calls of each icon operation give four distinct pictures, each a new
// icon of 32 by 32 pixels.
void CheckIcons(IKernelInformation* info, const std::string& how) {
  // Every picture is kept alive until the end. A released picture could otherwise have its address
  // reused by the next one, and two calls would then look like the same object.
  std::vector<com::Ptr<IPictureDisp>> pictures;
  std::vector<OLE_HANDLE> handles;
  for (int round = 0; round < 2; ++round) {
    for (bool device : {false, true}) {
      const std::string what =
          how + (device ? "DeviceIcon" : "ManufacturerIcon") + " call " + std::to_string(round + 1);
      com::Ptr<IPictureDisp> picture;
      const HRESULT hr = device ? info->get_DeviceIcon(picture.put()) : info->get_ManufacturerIcon(picture.put());
      // Short-circuit: the picture check runs only after a successful call, and the rest runs only
      // when a picture came back.
      if (!CheckHr(hr, what + " succeeds") || !Check(bool(picture), what + " gives a picture")) continue;
      com::Ptr<IPicture> face;
      if (!CheckHr(picture.query(face), what + " has the IPicture face")) continue;
      SHORT type = 0;
      OLE_XSIZE_HIMETRIC width = 0;
      OLE_YSIZE_HIMETRIC height = 0;
      OLE_HANDLE handle = 0;
      face->get_Type(&type);
      face->get_Width(&width);
      face->get_Height(&height);
      face->get_Handle(&handle);
      Check(type == PICTYPE_ICON, what + " is an icon picture", "type " + std::to_string(type));
      // The picture's size is in HIMETRIC: 32 × 2540 / 96 = 846.67, which MulDiv rounds to 847.
      const long expected = MulDiv(32, 2540, 96);  // 32 pixels at 96 dots per inch, in 0.01 mm
      Check(width == expected && height == expected, what + " is 32 by 32 pixels",
            std::to_string(width) + " by " + std::to_string(height) + " (0.01 mm)");
      ICONINFO icon{};
      BITMAP bitmap{};
      // GetIconInfo hands back copies of the colour and mask bitmaps, which the caller must
      // delete. Both are deleted below whatever GetObjectW answered. The 32-bit OLE handle is
      // widened through UINT_PTR before it becomes an HICON.
      const bool read = handle && GetIconInfo(reinterpret_cast<HICON>(static_cast<UINT_PTR>(handle)), &icon) &&
                        icon.hbmColor && GetObjectW(icon.hbmColor, sizeof bitmap, &bitmap);
      if (icon.hbmColor) DeleteObject(icon.hbmColor);
      if (icon.hbmMask) DeleteObject(icon.hbmMask);
      Check(read && bitmap.bmWidth == 32 && bitmap.bmHeight == 32, what + " holds a 32 by 32 colour image");
      pictures.push_back(picture);
      handles.push_back(handle);
    }
  }
  // All four calls must have given a picture. Each of the six pairs is then compared by the
  // IUnknown pointer, which is an object's identity under COM's rules, and by the icon handle.
  bool distinct = pictures.size() == 4;
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) {
      com::Ptr<IUnknown> a, b;
      pictures[i].query(a);
      pictures[j].query(b);
      distinct = distinct && a.get() != b.get() && handles[i] != handles[j];
    }
  Check(distinct, how + "every icon call makes a new picture with its own icon");
}

// The data model answers through its function table.
void CheckDataModel(IDDDataModel* model, const std::string& how) {
  com::Ptr<IKeyedCollection> first, second;
  CheckHr(model->GetCompilerAttrs(first.put()), how + "GetCompilerAttrs succeeds");
  CheckHr(model->GetCompilerAttrs(second.put()), how + "GetCompilerAttrs succeeds again");
  // Starting at −1 means a missing collection or a failing get_Count fails the emptiness check.
  LONG count1 = -1, count2 = -1;
  if (first) first->get_Count(&count1);
  if (second) second->get_Count(&count2);
  Check(first && second && first.get() != second.get() && count1 == 0 && count2 == 0,
        how + "GetCompilerAttrs makes a new, empty collection on every call");

  com::Bstr name(L"read_pv");
  IVarAttrs* obj = nullptr;
  // result starts as a non-null value, so the check proves that the method wrote null rather than
  // left it alone.
  IVarAttrs* result = reinterpret_cast<IVarAttrs*>(1);
  Check(model->ComputeVarAttrs(nullptr, nullptr, name.addressof(), &obj, &result) == S_OK && result == nullptr &&
            obj == nullptr,
        how + "ComputeVarAttrs of a name no variable has, on no object, succeeds with no result");
  // InAbort starts as true and must still be true afterwards: an unknown method must not touch it.
  VARIANT_BOOL inAbort = VARIANT_TRUE;
  com::Bstr method(L"no_such_method");
  IItem* item = nullptr;
  Check(model->ExecuteMethodBody(nullptr, nullptr, method.addressof(), &item, &inAbort) == S_OK &&
            inAbort == VARIANT_TRUE,
        how + "ExecuteMethodBody of a name no method has succeeds and leaves InAbort");
}

// ------------------------------------------------------------ module phase

const BYTE* ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, DWORD* size) {
  // FindResourceExW matches the language exactly, so a resource present only in another language
  // counts as missing. *size is set before LoadResource is tested. The locked pointer stays valid
  // while the module is loaded and needs no freeing.
  HRSRC found = FindResourceExW(module, type, name, language);
  if (!found) return nullptr;
  HGLOBAL loaded = LoadResource(module, found);
  *size = SizeofResource(module, found);
  return loaded ? static_cast<const BYTE*>(LockResource(loaded)) : nullptr;
}

void CheckResources(HMODULE module) {
  const WORD english = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
  const WORD neutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
  std::vector<BYTE> images[2];
  for (int i = 0; i < 2; ++i) {
    const int id = i == 0 ? 100 : 101;
    const std::string what = "icon group " + std::to_string(id);
    DWORD size = 0;
    // An icon group starts with a 6-byte header of three WORDs (reserved, type 1 for icons, image
    // count). One 14-byte directory entry follows, with width and height in its first two bytes,
    // the bit count at offset 6 and the image's resource id at offset 12.
    const BYTE* group = ResourceBytes(module, RT_GROUP_ICON, MAKEINTRESOURCEW(id), english, &size);
    if (!Check(group && size >= 6 + 14, what + " is there, U.S. English")) continue;
    WORD header[3];
    std::memcpy(header, group, sizeof header);
    if (!Check(header[0] == 0 && header[1] == 1 && header[2] == 1, what + " has one image")) continue;
    const BYTE* entry = group + 6;
    WORD bitCount, imageId;
    std::memcpy(&bitCount, entry + 6, 2);
    std::memcpy(&imageId, entry + 12, 2);
    Check(entry[0] == 32 && entry[1] == 32 && bitCount == 32, what + " image is 32 by 32, 32 bits per pixel");
    DWORD imageSize = 0;
    const BYTE* image = ResourceBytes(module, RT_ICON, MAKEINTRESOURCEW(imageId), english, &imageSize);
    if (Check(image && imageSize >= sizeof(BITMAPINFOHEADER), what + " image is there")) {
      BITMAPINFOHEADER info;
      std::memcpy(&info, image, sizeof info);
      // The image's header holds twice the icon's height, 64, because the colour image and its
      // mask are stacked.
      Check(info.biWidth == 32 && info.biHeight == 64 && info.biBitCount == 32,
            what + " image holds 32 by 32 at 32 bits");
      images[i].assign(image, image + imageSize);
    }
  }
  // The two groups must hold byte-for-byte equal images; an empty first image fails this check
  // even when both are empty.
  Check(!images[0].empty() && images[0] == images[1], "both icon groups show the same picture");

  DWORD size = 0;
  // Strings are stored in blocks of 16, and block n holds ids (n − 1) × 16 to n × 16 − 1. Id 1000
  // is therefore in block 1000 / 16 + 1 = 63.
  Check(ResourceBytes(module, RT_STRING, MAKEINTRESOURCEW(1000 / 16 + 1), english, &size) != nullptr,
        "string 1000 is U.S. English");
  wchar_t text[64] = {};
  // LoadStringW returns the number of characters copied, or 0 when the string is missing; the
  // guard turns that into an empty text.
  const int n = LoadStringW(module, 1000, text, 64);
  CheckText(std::wstring(text, n > 0 ? n : 0), L"ZORUREV", "string 1000");
  Check(ResourceBytes(module, RT_VERSION, MAKEINTRESOURCEW(1), english, &size) != nullptr,
        "the version block is U.S. English");
  Check(ResourceBytes(module, L"TYPELIB", MAKEINTRESOURCEW(1), neutral, &size) != nullptr,
        "type library 1 is language-neutral");
}

// The functions of an interface's own function table, after IDispatch's.
void CheckOperations(ITypeInfo* dispatchSide, const ClassFacts& c) {
  // On a dual interface, GetRefTypeOfImplType(−1) leads from the dispatch description to the
  // function-table one. Failure there means the interface is not dual.
  const std::string name = Utf8(c.interfaceName);
  HREFTYPE ref = 0;
  com::Ptr<ITypeInfo> face;
  if (!CheckHr(dispatchSide->GetRefTypeOfImplType(-1, &ref), name + " is dual") ||
      !CheckHr(dispatchSide->GetRefTypeInfo(ref, face.put()), name + " has its function-table side"))
    return;
  TYPEATTR* attr = nullptr;
  if (FAILED(face->GetTypeAttr(&attr))) return;
  // The count and kind are copied out before ReleaseTypeAttr, after which attr must not be read.
  const WORD count = attr->cFuncs;
  const bool isInterface = attr->typekind == TKIND_INTERFACE;
  face->ReleaseTypeAttr(attr);
  Check(isInterface && count == c.operations.size(),
        name + " has " + std::to_string(c.operations.size()) + " operations of its own", std::to_string(count));
  bool inOrder = count == c.operations.size();
  std::string detail;
  for (UINT i = 0; i < count && i < c.operations.size(); ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(face->GetFuncDesc(i, &f))) {
      inOrder = false;
      continue;
    }
    com::Bstr fname;
    face->GetDocumentation(f->memid, fname.put(), nullptr, nullptr, nullptr);
    // oVft is a byte offset. IUnknown and IDispatch take the first 7 slots, so the first own
    // operation sits at 7 × 8 = 56 bytes on 64-bit and at 7 × 4 = 28 on 32-bit.
    const bool slot = f->oVft == static_cast<SHORT>((7 + i) * sizeof(void*));
    if (Wide(fname.get()) != c.operations[i].first || f->invkind != c.operations[i].second || !slot) {
      inOrder = false;
      // Each mismatch is recorded by its 1-based position and the name found there, for the
      // failure line.
      detail += std::to_string(i + 1) + ": " + Utf8(Wide(fname.get())) + " ";
    }
    // The icons are the standard OLE picture of the imported library.
    if (Wide(fname.get()) == L"ManufacturerIcon" && f->cParams == 1) {
      // The out parameter is a pointer to a pointer to the picture interface, so every pointer
      // level is stripped to reach the named type. An alias is then followed one level, in case
      // the library names the picture through a typedef.
      const TYPEDESC* t = &f->lprgelemdescParam[0].tdesc;
      while (t->vt == VT_PTR) t = t->lptdesc;
      com::Ptr<ITypeInfo> picture;
      TYPEATTR* pictureAttr = nullptr;
      const bool resolved = t->vt == VT_USERDEFINED && SUCCEEDED(face->GetRefTypeInfo(t->hreftype, picture.put())) &&
                            SUCCEEDED(picture->GetTypeAttr(&pictureAttr));
      bool isPicture = false;
      if (resolved) {
        isPicture = pictureAttr->guid == IID_IPictureDisp;
        if (!isPicture && pictureAttr->typekind == TKIND_ALIAS && pictureAttr->tdescAlias.vt == VT_USERDEFINED) {
          com::Ptr<ITypeInfo> aliased;
          TYPEATTR* aliasedAttr = nullptr;
          if (SUCCEEDED(picture->GetRefTypeInfo(pictureAttr->tdescAlias.hreftype, aliased.put())) &&
              SUCCEEDED(aliased->GetTypeAttr(&aliasedAttr))) {
            isPicture = aliasedAttr->guid == IID_IPictureDisp;
            aliased->ReleaseTypeAttr(aliasedAttr);
          }
        }
        picture->ReleaseTypeAttr(pictureAttr);
      }
      Check(isPicture, "ManufacturerIcon answers the standard OLE picture (IPictureDisp)");
    }
    face->ReleaseFuncDesc(f);
  }
  Check(inOrder, name + " operations are in function-table order", detail);
}

// REGKIND_NONE loads the library from the module without registering it, so the module phase
// leaves the registry as the absent phase expects it.
void CheckTypeLibrary(const std::wstring& dll) {
  com::Ptr<ITypeLib> library;
  if (!CheckHr(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, library.put()), "the type library loads from the module"))
    return;
  TLIBATTR* libAttr = nullptr;
  if (SUCCEEDED(library->GetLibAttr(&libAttr))) {
    Check(libAttr->guid == palomet::LIBID_VIRIZAVURE, "the library identifier is the component's",
          Utf8(GuidText(libAttr->guid)));
    Check(libAttr->lcid == 0, "the library is language-neutral");
    Check(libAttr->wMajorVerNum == 1 && libAttr->wMinorVerNum == 0, "the library version is 1.0");
    // The library must be built for the platform of this test, judged by pointer size.
    Check(libAttr->syskind == (sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32), "the library is for this platform");
    library->ReleaseTLibAttr(libAttr);
  }
  com::Bstr libraryName;
  library->GetDocumentation(-1, libraryName.put(), nullptr, nullptr, nullptr);
  CheckText(Wide(libraryName.get()), L"VIRIZAVURE", "the library name");

  for (const ClassFacts& c : Classes()) {
    const std::string name = Utf8(c.name);
    com::Ptr<ITypeInfo> coclass;
    if (!CheckHr(library->GetTypeInfoOfGuid(c.clsid, coclass.put()), "the library has class " + name)) continue;
    com::Bstr className;
    coclass->GetDocumentation(MEMBERID_NIL, className.put(), nullptr, nullptr, nullptr);
    CheckText(Wide(className.get()), c.name, "the class with " + name + "'s identifier");
    TYPEATTR* attr = nullptr;
    if (FAILED(coclass->GetTypeAttr(&attr))) continue;
    const WORD implemented = attr->cImplTypes;
    const bool isClass = attr->typekind == TKIND_COCLASS;
    coclass->ReleaseTypeAttr(attr);
    // Each class must implement exactly two interfaces; the loop below tells them apart by the
    // default flag.
    Check(isClass && implemented == 2, name + " is a class with two interfaces");
    bool sawDefault = false, sawInterface = false;
    for (UINT i = 0; i < implemented; ++i) {
      INT flags = 0;
      HREFTYPE ref = 0;
      com::Ptr<ITypeInfo> face;
      if (FAILED(coclass->GetImplTypeFlags(i, &flags)) || FAILED(coclass->GetRefTypeOfImplType(i, &ref)) ||
          FAILED(coclass->GetRefTypeInfo(ref, face.put())))
        continue;
      TYPEATTR* faceAttr = nullptr;
      if (FAILED(face->GetTypeAttr(&faceAttr))) continue;
      const GUID iid = faceAttr->guid;
      const bool dual = (faceAttr->wTypeFlags & TYPEFLAG_FDUAL) != 0;
      face->ReleaseTypeAttr(faceAttr);
      com::Bstr faceName;
      face->GetDocumentation(MEMBERID_NIL, faceName.put(), nullptr, nullptr, nullptr);
      if (flags & IMPLTYPEFLAG_FDEFAULT) {
        sawDefault = true;
        CheckText(Wide(faceName.get()), c.defaultName, name + "'s default interface");
        Check(iid == c.defaultIid && dual, Utf8(c.defaultName) + " is dual, with the component's identifier",
              Utf8(GuidText(iid)));
        HREFTYPE sideRef = 0;
        com::Ptr<ITypeInfo> side;
        TYPEATTR* sideAttr = nullptr;
        if (SUCCEEDED(face->GetRefTypeOfImplType(-1, &sideRef)) &&
            SUCCEEDED(face->GetRefTypeInfo(sideRef, side.put())) && SUCCEEDED(side->GetTypeAttr(&sideAttr))) {
          // The default interface's function-table side may have no functions of its own: all its
          // members are inherited.
          Check(sideAttr->cFuncs == 0, Utf8(c.defaultName) + " has no members of its own");
          side->ReleaseTypeAttr(sideAttr);
        } else {
          Check(false, Utf8(c.defaultName) + " has its function-table side");
        }
      } else {
        sawInterface = true;
        CheckText(Wide(faceName.get()), c.interfaceName, name + "'s other interface");
        Check(iid == c.iid && dual, Utf8(c.interfaceName) + " is dual, with the kernel's identifier",
              Utf8(GuidText(iid)));
        CheckOperations(face.get(), c);
      }
    }
    Check(sawDefault && sawInterface, name + " names its default interface and the kernel's");
  }
}

// The function table that the type library describes is the one the
// objects have: operations called through the library's slots answer as
// the same operations called directly.
void CheckSlots(const std::wstring& dll, IKernelInformation* info) {
  // The library is loaded again here, independently of CheckTypeLibrary. The description is
  // switched to the function-table side only when the interface proves dual; otherwise the one
  // found is used as it stands.
  com::Ptr<ITypeLib> library;
  com::Ptr<ITypeInfo> face;
  if (FAILED(LoadTypeLibEx(dll.c_str(), REGKIND_NONE, library.put())) ||
      FAILED(library->GetTypeInfoOfGuid(com::IidFor<IKernelInformation>(), face.put())))
    return;
  // For a dual interface this is the dispatch side; its function-table side holds the slots.
  HREFTYPE ref = 0;
  com::Ptr<ITypeInfo> side;
  if (SUCCEEDED(face->GetRefTypeOfImplType(-1, &ref)) && SUCCEEDED(face->GetRefTypeInfo(ref, side.put()))) face = side;
  TYPEATTR* attr = nullptr;
  if (FAILED(face->GetTypeAttr(&attr))) return;
  const WORD count = attr->cFuncs;
  face->ReleaseTypeAttr(attr);
  int compared = 0;
  bool same = true;
  std::string detail;
  for (UINT i = 0; i < count; ++i) {
    FUNCDESC* f = nullptr;
    if (FAILED(face->GetFuncDesc(i, &f))) continue;
    com::Bstr fname;
    face->GetDocumentation(f->memid, fname.put(), nullptr, nullptr, nullptr);
    const std::wstring n = Wide(fname.get());
    // Only the six text getters are compared. The icons, menu entries and any operation not in
    // this list are skipped, and so is any operation whose parameter count is not 1.
    HRESULT (STDMETHODCALLTYPE IKernelInformation::*direct)(BSTR*) = nullptr;
    if (n == L"ManufacturerName") direct = &IKernelInformation::get_ManufacturerName;
    if (n == L"DeviceName") direct = &IKernelInformation::get_DeviceName;
    if (n == L"DeviceDescription") direct = &IKernelInformation::get_DeviceDescription;
    if (n == L"ServerPath") direct = &IKernelInformation::get_ServerPath;
    if (n == L"ServerName") direct = &IKernelInformation::get_ServerName;
    if (n == L"GetLocalVersion") direct = &IKernelInformation::get_GetLocalVersion;
    if (direct && f->cParams == 1) {
      BSTR viaSlot = nullptr;
      VARIANTARG arg;
      VariantInit(&arg);
      arg.vt = VT_BYREF | VT_BSTR;
      arg.pbstrVal = &viaSlot;
      VARIANTARG* args[] = {&arg};
      VARTYPE types[] = {VT_BYREF | VT_BSTR};
      VARIANT status;
      VariantInit(&status);
      // The slot at the library's offset is called on the object directly with stdcall. The
      // argument is the BSTR out pointer, and the HRESULT comes back as a VT_ERROR in
      // status.scode.
      const HRESULT hr = DispCallFunc(info, f->oVft, CC_STDCALL, VT_ERROR, 1, types, args, &status);
      // Attaching the text means it is freed even when the comparison fails.
      com::Bstr slotText = com::Bstr::Attach(viaSlot);
      com::Bstr directText;
      (info->*direct)(directText.put());
      ++compared;
      if (FAILED(hr) || status.scode != S_OK || Wide(slotText.get()) != Wide(directText.get())) {
        same = false;
        detail += Utf8(n) + " ";
      }
    }
    face->ReleaseFuncDesc(f);
  }
  // The count must be exactly 6, so a library that lacks any of the six names fails here even when
  // every call that was compared agreed.
  Check(same && compared == 6, "IKernelInformation operations reached through the library's slots answer alike",
        detail + "(" + std::to_string(compared) + " compared)");
}

// Each kind of object the module hands out keeps it on its own: an
// instance of either class, and a collection that outlives the data model
// that made it. (A picture is OLE's own object on Windows.)
void CheckEachObjectKeepsTheModule(HMODULE module, ServerFn canUnload) {
  // Each maker returns only an IUnknown. In the third case the data model is released when the
  // lambda returns, leaving the collection as the only live object.
  const struct {
    const char* what;
    HRESULT (*make)(HMODULE module, com::Ptr<IUnknown>* made);
  } cases[] = {
      {"a KernelInformation",
       [](HMODULE module, com::Ptr<IUnknown>* made) {
         com::Ptr<IKernelInformation> info;
         RETURN_IF_FAILED(CreateFrom(module, palomet::CLSID_KernelInformation, info));
         return info.query(*made);
       }},
      {"a DDDataModel",
       [](HMODULE module, com::Ptr<IUnknown>* made) {
         com::Ptr<IDDDataModel> model;
         RETURN_IF_FAILED(CreateFrom(module, palomet::CLSID_DDDataModel, model));
         return model.query(*made);
       }},
      {"a collection GetCompilerAttrs made",
       [](HMODULE module, com::Ptr<IUnknown>* made) {
         com::Ptr<IDDDataModel> model;
         RETURN_IF_FAILED(CreateFrom(module, palomet::CLSID_DDDataModel, model));
         com::Ptr<IKeyedCollection> collection;
         RETURN_IF_FAILED(model->GetCompilerAttrs(collection.put()));
         return collection.query(*made);
       }},
  };
  for (const auto& c : cases) {
    com::Ptr<IUnknown> made;
    const HRESULT hr = c.make(module, &made);
    if (!CheckHr(hr, std::string(c.what) + " is made")) continue;
    Check(canUnload() == S_FALSE, std::string("DllCanUnloadNow: S_FALSE while only ") + c.what + " is alive");
    // Releasing the last reference is what must bring DllCanUnloadNow back to S_OK.
    made = nullptr;
    Check(canUnload() == S_OK, std::string("DllCanUnloadNow: S_OK once ") + c.what + " is released");
  }
}

// Loads the module by path with no registry involved. A return of 1 from this phase means a
// missing module or DllCanUnloadNow export; every other problem shows only in the failure count.
int ModulePhase(const std::wstring& dll) {
  HMODULE module = LoadLibraryW(dll.c_str());
  if (!Check(module != nullptr, "the module loads", "error " + std::to_string(GetLastError()))) return 1;
  wchar_t file[MAX_PATH * 4];
  // The folder is taken from the file the loader reports rather than from the argument.
  const DWORD n = GetModuleFileNameW(module, file, MAX_PATH * 4);
  const std::wstring loaded(file, n);

  CheckResources(module);
  CheckVersion(dll);
  CheckTypeLibrary(dll);

  auto canUnload = Entry<ServerFn>(module, "DllCanUnloadNow");
  Check(canUnload && Entry<GetClassObjectFn>(module, "DllGetClassObject") &&
            Entry<void (*)()>(module, "DllRegisterServer") && Entry<void (*)()>(module, "DllUnregisterServer"),
        "the module exports the four server entry points");
  // Without DllCanUnloadNow, none of the unload checks below can run.
  if (!canUnload) return 1;
  Check(canUnload() == S_OK, "DllCanUnloadNow: S_OK while nothing is alive");
  {
    com::Ptr<IKernelInformation> info;
    com::Ptr<IDDDataModel> model;
    CheckHr(CreateFrom(module, palomet::CLSID_KernelInformation, info), "KernelInformation from DllGetClassObject");
    CheckHr(CreateFrom(module, palomet::CLSID_DDDataModel, model), "DDDataModel from DllGetClassObject");
    Check(canUnload() == S_FALSE, "DllCanUnloadNow: S_FALSE while objects are alive");
    if (info) {
      CheckIdentity(info.get(), FolderOf(loaded), "");
      CheckIcons(info.get(), "");
      CheckSlots(dll, info.get());
    }
    if (model) CheckDataModel(model.get(), "");
  }
  Check(canUnload() == S_OK, "DllCanUnloadNow: S_OK once they are released");
  CheckEachObjectKeepsTheModule(module, canUnload);

  // A server lock keeps the module, and only until it is given back.
  auto get = Entry<GetClassObjectFn>(module, "DllGetClassObject");
  com::Ptr<IClassFactory> factory;
  // The factory alone keeps the module. The lock must then outlast the factory that took it, and
  // it is given back through a second, newly obtained factory, since the lock belongs to the
  // module rather than to one factory. If that second request fails, the lock stays and the S_OK
  // check fails.
  if (CheckHr(get(palomet::CLSID_KernelInformation, IID_IClassFactory, factory.put_void()), "a class factory")) {
    Check(canUnload() == S_FALSE, "DllCanUnloadNow: S_FALSE while a class factory is alive");
    factory->LockServer(TRUE);
    factory = nullptr;
    Check(canUnload() == S_FALSE, "DllCanUnloadNow: S_FALSE while the server is locked");
    get(palomet::CLSID_KernelInformation, IID_IClassFactory, factory.put_void());
    if (factory) factory->LockServer(FALSE);
    factory = nullptr;
    Check(canUnload() == S_OK, "DllCanUnloadNow: S_OK once the lock is given back");
  }
  com::Ptr<IUnknown> none;
  // The library identifier is a GUID of the module's own that names no class, so the module must
  // refuse it.
  Check(get(palomet::LIBID_VIRIZAVURE, IID_IClassFactory, none.put_void()) == CLASS_E_CLASSNOTAVAILABLE,
        "DllGetClassObject: CLASS_E_CLASSNOTAVAILABLE for a class the module does not serve");

  // The same component from another folder, under another file name, and
  // from a drive's root folder.
  const std::wstring drive = dll.substr(0, 2);
  // One copy goes into a folder whose name has a space, under another file name; the other goes
  // into the root of the same drive, where the expected folder is just the drive, e.g. "C:".
  // ServerPath must follow each copy, and ServerName must stay the same.
  const struct {
    std::wstring file;
    std::wstring folder;
  } copies[] = {{FolderOf(dll) + L"\\Another Folder\\renamed.dll", FolderOf(dll) + L"\\Another Folder"},
                {drive + L"\\palomet-root-copy.dll", drive}};
  for (const auto& copy : copies) {
    const std::string how = "from " + Utf8(copy.file) + ": ";
    // Failure is ignored: the folder may already exist, and a drive such as "C:" cannot be
    // created.
    CreateDirectoryW(copy.folder.c_str(), nullptr);
    // FALSE lets the copy overwrite a file left from an earlier run.
    if (!Check(CopyFileW(dll.c_str(), copy.file.c_str(), FALSE) != FALSE, how + "the copy is made")) continue;
    HMODULE other = LoadLibraryW(copy.file.c_str());
    // A different path loads as a separate module, so its HMODULE must differ from the first one.
    if (Check(other != nullptr && other != module, how + "the copy loads as a module of its own")) {
      {
        com::Ptr<IKernelInformation> info;
        if (CheckHr(CreateFrom(other, palomet::CLSID_KernelInformation, info), how + "KernelInformation")) {
          com::Bstr path, name;
          info->get_ServerPath(path.put());
          info->get_ServerName(name.put());
          Check(SamePath(Wide(path.get()), copy.folder), how + "ServerPath is " + Quoted(copy.folder),
                "got " + Quoted(Wide(path.get())));
          CheckText(Wide(name.get()), L"VIRIZAVURE.dll", how + "ServerName");
          com::Ptr<IPictureDisp> picture;
          CheckHr(info->get_DeviceIcon(picture.put()), how + "DeviceIcon");
        }
      }
      // The scope above has already released the object, so the copy is freed with nothing of it
      // still alive.
      FreeLibrary(other);
    }
    DeleteFileW(copy.file.c_str());
    // A folder of two characters is the drive itself, which is never removed.
    if (copy.folder.size() > 2) RemoveDirectoryW(copy.folder.c_str());
  }
  return 0;
}

// ---------------------------------------------------------- registry phases

bool KeyExists(const std::wstring& key) {
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  RegCloseKey(h);
  return true;
}

// A text value (an empty name: the default value); false when missing.
bool ReadText(const std::wstring& key, const wchar_t* name, std::wstring* text) {
  // Data is read in bytes: one wide character of the buffer is held back from the size, and
  // trailing nulls are stripped, since the stored value may or may not end with one. Values that
  // are not REG_SZ, or too long for the buffer, count as missing.
  wchar_t data[2048];
  DWORD size = sizeof data - sizeof(wchar_t);
  DWORD type = 0;
  HKEY h = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return false;
  const LONG status = RegQueryValueExW(h, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(h);
  if (status != ERROR_SUCCESS || type != REG_SZ) return false;
  text->assign(data, size / sizeof(wchar_t));
  while (!text->empty() && text->back() == L'\0') text->pop_back();
  return true;
}

// A missing value and a wrong value each give one failed line, with "missing" or the text found as
// the detail.
void CheckValue(const std::wstring& key, const wchar_t* name, const std::wstring& expected, bool isPath = false) {
  std::wstring text;
  const std::string what = "HKCR\\" + Utf8(key) + (name ? " " + Utf8(name) : "") + " is " + Quoted(expected);
  if (!Check(ReadText(key, name, &text), what, "missing")) return;
  Check(isPath ? SamePath(text, expected) : text == expected, what, "got " + Quoted(text));
}

// For example "CLSID\{...}", with the GUID in its braced text form.
std::wstring Key(const wchar_t* root, const GUID& guid) { return std::wstring(root) + L"\\" + GuidText(guid); }

// The keys of registration, and the kernel's interfaces, which registration
// leaves to the kernel.
std::vector<std::wstring> RegistrationKeys() {
  // Eight keys: the two classes, the library, the two default interfaces, and the kernel's three
  // interfaces, which registration must not write. AbsentPhase expects all eight to be missing.
  return {Key(L"CLSID", palomet::CLSID_KernelInformation), Key(L"CLSID", palomet::CLSID_DDDataModel),
          Key(L"TypeLib", palomet::LIBID_VIRIZAVURE),      Key(L"Interface", palomet::IID__KernelInformation),
          Key(L"Interface", palomet::IID__DDDataModel),    Key(L"Interface", com::IidFor<IKernelInformation>()),
          Key(L"Interface", com::IidFor<IDDDataModel>()),  Key(L"Interface", com::IidFor<IKernel>())};
}

int AbsentPhase() {
  for (const std::wstring& key : RegistrationKeys()) Check(!KeyExists(key), "HKCR\\" + Utf8(key) + " is absent");
  return 0;
}

// A registry failure during registration: the status comes back to the
// caller, and unregistration removes what was written up to the failure.
int FailingPhase(const std::wstring& dll) {
  // No key that is kept across restarts can be made under a volatile one.
  const std::wstring classKey = Key(L"CLSID", palomet::CLSID_KernelInformation);
  HKEY key = nullptr;
  // Registration must then fail with ERROR_CHILD_MUST_BE_VOLATILE as soon as it tries to make a
  // lasting key beneath this one.
  if (!Check(RegCreateKeyExW(HKEY_CLASSES_ROOT, classKey.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_WRITE, nullptr,
                             &key, nullptr) == ERROR_SUCCESS,
             "the KernelInformation class key is made volatile beforehand"))
    return 1;
  RegCloseKey(key);
  HMODULE module = LoadLibraryW(dll.c_str());
  auto registerServer = module ? Entry<ServerFn>(module, "DllRegisterServer") : nullptr;
  auto unregisterServer = module ? Entry<ServerFn>(module, "DllUnregisterServer") : nullptr;
  if (Check(registerServer && unregisterServer, "the module's registration entry points")) {
    const HRESULT hr = registerServer();
    Check(hr == HRESULT_FROM_WIN32(ERROR_CHILD_MUST_BE_VOLATILE), "DllRegisterServer returns the registry's failure",
          Hex(hr));
    CheckHr(unregisterServer(), "DllUnregisterServer after the failed registration succeeds");
  }
  if (module) FreeLibrary(module);
  // RegDeleteKeyW removes only a key with no subkeys. If unregistration left anything under the
  // class key, this deletion fails and AbsentPhase reports the key as still present.
  RegDeleteKeyW(HKEY_CLASSES_ROOT, classKey.c_str());
  return AbsentPhase();
}

// A key that something else than registration put under a class key.
const wchar_t kForeignKey[] = L"Implemented Categories\\{40FC6ED4-2438-11CF-A3DB-080036F12502}";

// The type library's version key, which both platforms share, and the entry
// of each platform under it.
std::wstring LibraryVersionKey() { return Key(L"TypeLib", palomet::LIBID_VIRIZAVURE) + L"\\1.0"; }
// For example TypeLib\{...}\1.0\0\win64, where 0 is the language-neutral locale.
std::wstring LibraryEntryKey(bool win64) { return LibraryVersionKey() + (win64 ? L"\\0\\win64" : L"\\0\\win32"); }
constexpr bool kWin64 = sizeof(void*) == 8;

// The type library as this platform registered it: the version's name and
// flags, its help folder (helpDir, or any where null: the platform that
// registered last wrote it), this platform's path, and the library loaded
// by its identifier.
void CheckLibrary(const std::wstring& dll, const std::wstring* helpDir) {
  const std::wstring version = LibraryVersionKey();
  CheckValue(version, nullptr, L"VIRIZAVURE");
  // This platform's entry must name the module given on the command line, compared
  // case-insensitively.
  CheckValue(LibraryEntryKey(kWin64), nullptr, dll, true);
  CheckValue(version + L"\\FLAGS", nullptr, L"0");
  if (helpDir) {
    CheckValue(version + L"\\HELPDIR", nullptr, *helpDir, true);
  } else {
    std::wstring text;
    Check(ReadText(version + L"\\HELPDIR", nullptr, &text) && !text.empty(),
          "HKCR\\" + Utf8(version) + "\\HELPDIR names a folder", "missing or empty");
  }

  com::Ptr<ITypeLib> registered;
  // Loads version 1.0, language-neutral, through the registry alone. Both classes must then be
  // found in it; info is reused for the second lookup.
  if (CheckHr(LoadRegTypeLib(palomet::LIBID_VIRIZAVURE, 1, 0, 0, registered.put()),
              "the registered type library loads by its identifier")) {
    com::Ptr<ITypeInfo> info;
    Check(SUCCEEDED(registered->GetTypeInfoOfGuid(palomet::CLSID_KernelInformation, info.put())) &&
              SUCCEEDED(registered->GetTypeInfoOfGuid(palomet::CLSID_DDDataModel, info.put())),
          "the registered type library names both classes");
  }
}

// Both the win32 and the win64 entries must exist side by side under the one version key.
int SharedPhase() {
  for (bool win64 : {false, true})
    Check(KeyExists(LibraryEntryKey(win64)), "HKCR\\" + Utf8(LibraryEntryKey(win64)) + " is there",
          "the platforms do not share the type library's key");
  return 0;
}

// The registered keys of a class's default interface: its name, the
// marshaller of dual interfaces and its type library.
void CheckInterfaceKeys(const ClassFacts& c) {
  const std::wstring face = Key(L"Interface", c.defaultIid);
  // The same marshaller is expected under both the ProxyStubClsid and the ProxyStubClsid32 keys.
  const std::wstring marshaler = L"{00020424-0000-0000-C000-000000000046}";
  CheckValue(face, nullptr, c.defaultName);
  CheckValue(face + L"\\ProxyStubClsid", nullptr, marshaler);
  CheckValue(face + L"\\ProxyStubClsid32", nullptr, marshaler);
  CheckValue(face + L"\\TypeLib", nullptr, GuidText(palomet::LIBID_VIRIZAVURE));
  CheckValue(face + L"\\TypeLib", L"Version", L"1.0");
}

int KeptPhase(const std::wstring& dll) {
  // The other platform's entry must be gone while everything this platform wrote remains; the help
  // folder is passed as null.
  Check(!KeyExists(LibraryEntryKey(!kWin64)), "the other platform's entry HKCR\\" + Utf8(LibraryEntryKey(!kWin64)) +
                                                  " is removed");
  CheckLibrary(dll, nullptr);
  for (const ClassFacts& c : Classes()) {
    CheckValue(Key(L"CLSID", c.clsid) + L"\\InprocServer32", nullptr, dll, true);
    CheckInterfaceKeys(c);
  }
  return 0;
}

// A collection the component made outlives the object that made it, as the
// kernel may keep one: COM, told to free unused libraries at once, keeps the
// module while the collection lives, and it answers and is released
// normally; once it is gone, COM unloads the module.
void CheckCollectionKeepsTheModule(const std::wstring& dll) {
  // Declared outside the block, so the collection outlives the data model released at the end of
  // the block.
  com::Ptr<IKeyedCollection> kept;
  {
    com::Ptr<IDDDataModel> model;
    if (!CheckHr(CoCreateInstance(palomet::CLSID_DDDataModel, nullptr, CLSCTX_INPROC_SERVER,
                                  com::IidFor<IDDDataModel>(), model.put_void()),
                 "CoCreateInstance(DDDataModel) for a collection") ||
        !CheckHr(model->GetCompilerAttrs(kept.put()), "GetCompilerAttrs gives a collection") || !kept)
      return;
  }
  VARIANT item, missing;
  VariantInit(&item);
  VariantInit(&missing);
  item.vt = VT_I4;
  item.lVal = 42;
  // The three optional arguments are passed as VT_ERROR with DISP_E_PARAMNOTFOUND, the Automation
  // form of an omitted argument.
  missing.vt = VT_ERROR;
  missing.scode = DISP_E_PARAMNOTFOUND;
  CheckHr(kept->Add(&item, &missing, &missing, &missing), "the kept collection takes an entry");

  // A delay of 0 makes COM free unused libraries at once, rather than after its usual wait.
  CoFreeUnusedLibrariesEx(0, 0);
  if (!Check(GetModuleHandleW(dll.c_str()) != nullptr,
             "COM keeps the module while only a collection it made is alive")) {
    // If the module is gone, releasing the pointer would call code that is no longer mapped, so
    // the reference is abandoned unreleased.
    kept.detach();  // its code is gone: nothing of it may be called
    return;
  }
  LONG count = 0;
  VARIANT position, value;
  VariantInit(&position);
  VariantInit(&value);
  position.vt = VT_I4;
  // Position 1 is the single entry added above.
  position.lVal = 1;
  Check(kept->get_Count(&count) == S_OK && count == 1, "the kept collection counts its entry");
  Check(kept->Item(&position, &value) == S_OK && value.vt == VT_I4 && value.lVal == 42,
        "the kept collection answers its entry");
  VariantClear(&value);
  kept = nullptr;
  CoFreeUnusedLibrariesEx(0, 0);
  Check(GetModuleHandleW(dll.c_str()) == nullptr, "COM unloads the module once the collection is released");
}

int RegisteredPhase(const std::wstring& dll) {
  const std::wstring folder = FolderOf(dll);
  const std::wstring libId = GuidText(palomet::LIBID_VIRIZAVURE);
  for (const ClassFacts& c : Classes()) {
    const std::wstring key = Key(L"CLSID", c.clsid);
    CheckValue(key, nullptr, std::wstring(L"VIRIZAVURE.") + c.name);
    CheckValue(key + L"\\InprocServer32", nullptr, dll, true);
    // Apartment matches the single-threaded apartment that wmain enters.
    CheckValue(key + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
    CheckValue(key + L"\\TypeLib", nullptr, libId);
    CheckInterfaceKeys(c);
    // Registration must not write the kernel's own interface.
    Check(!KeyExists(Key(L"Interface", c.iid)), "the kernel's " + Utf8(c.interfaceName) + " is left to the kernel");
  }
  // Right after this platform registered, the help folder must be the module's own folder.
  CheckLibrary(dll, &folder);

  {
    com::Ptr<IKernelInformation> info;
    com::Ptr<IDDDataModel> model;
    com::Ptr<IUnknown> unknown;
    CheckHr(CoCreateInstance(palomet::CLSID_KernelInformation, nullptr, CLSCTX_INPROC_SERVER,
                             com::IidFor<IKernelInformation>(), info.put_void()),
            "CoCreateInstance(KernelInformation, IKernelInformation)");
    CheckHr(CoCreateInstance(palomet::CLSID_KernelInformation, nullptr, CLSCTX_INPROC_SERVER,
                             palomet::IID__KernelInformation, unknown.put_void()),
            "CoCreateInstance(KernelInformation, _KernelInformation)");
    CheckHr(CoCreateInstance(palomet::CLSID_DDDataModel, nullptr, CLSCTX_INPROC_SERVER, com::IidFor<IDDDataModel>(),
                             model.put_void()),
            "CoCreateInstance(DDDataModel, IDDDataModel)");
    CheckHr(CoCreateInstance(palomet::CLSID_DDDataModel, nullptr, CLSCTX_INPROC_SERVER, palomet::IID__DDDataModel,
                             unknown.put_void()),
            "CoCreateInstance(DDDataModel, _DDDataModel)");
    CheckHr(
        CoCreateInstance(palomet::CLSID_DDDataModel, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, unknown.put_void()),
        "CoCreateInstance(DDDataModel, IDispatch)");
    unknown = nullptr;

    // COM loaded the module from the registered path.
    HMODULE module = GetModuleHandleW(dll.c_str());
    // GetModuleHandleW with the full path finds the module only if COM loaded it from exactly the
    // registered file.
    Check(module != nullptr, "COM loaded the registered module file");
    auto canUnload = module ? Entry<ServerFn>(module, "DllCanUnloadNow") : nullptr;
    if (canUnload) Check(canUnload() == S_FALSE, "DllCanUnloadNow: S_FALSE while COM's objects are alive");
    if (info) {
      CheckIdentity(info.get(), folder, "through COM: ");
      CheckIcons(info.get(), "through COM: ");
    }
    if (model) CheckDataModel(model.get(), "through COM: ");
    info = nullptr;
    model = nullptr;
    // Only possible when the module was found and exports DllCanUnloadNow; otherwise the unload
    // checks are skipped.
    if (canUnload) Check(canUnload() == S_OK, "DllCanUnloadNow: S_OK once COM's objects are released");
  }
  CheckCollectionKeepsTheModule(dll);

  // Something registration did not write, which unregistration must keep.
  HKEY foreign = nullptr;
  const std::wstring foreignKey = Key(L"CLSID", palomet::CLSID_KernelInformation) + L"\\" + kForeignKey;
  // The key is left in place on purpose: the unregistered phase, run after unregistration, checks
  // that it survived.
  Check(RegCreateKeyExW(HKEY_CLASSES_ROOT, foreignKey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &foreign, nullptr) ==
            ERROR_SUCCESS,
        "a key of someone else's is added under the KernelInformation class");
  if (foreign) RegCloseKey(foreign);
  return 0;
}

// After its checks, this phase removes the foreign key, its Implemented Categories parent and the
// class key, children first, because RegDeleteKeyW cannot remove a key that still has subkeys.
int UnregisteredPhase() {
  const std::wstring classKey = Key(L"CLSID", palomet::CLSID_KernelInformation);
  const std::wstring foreignKey = classKey + L"\\" + kForeignKey;
  std::wstring text;
  Check(KeyExists(foreignKey), "someone else's key under the class is kept");
  // ReadText fails both when the key is gone and when its default value is gone, so either counts
  // as removed.
  Check(!ReadText(classKey, nullptr, &text), "the class's name is removed beside it");
  Check(!KeyExists(classKey + L"\\InprocServer32") && !KeyExists(classKey + L"\\TypeLib"),
        "the class's server and library keys are removed beside it");
  RegDeleteKeyW(HKEY_CLASSES_ROOT, foreignKey.c_str());
  RegDeleteKeyW(HKEY_CLASSES_ROOT, (classKey + L"\\Implemented Categories").c_str());
  RegDeleteKeyW(HKEY_CLASSES_ROOT, classKey.c_str());
  return AbsentPhase();
}

// The phases, by the name the command line gives.
struct Phase {
  const wchar_t* name;
  int (*run)(const std::wstring& dll);
};
// The capture-free lambdas convert to plain function pointers and adapt the phases that ignore the
// module path.
const Phase kPhases[] = {
    {L"module", ModulePhase},
    {L"absent", [](const std::wstring&) { return AbsentPhase(); }},
    {L"failing", FailingPhase},
    {L"registered", RegisteredPhase},
    {L"unregistered", [](const std::wstring&) { return UnregisteredPhase(); }},
    {L"shared", [](const std::wstring&) { return SharedPhase(); }},
    {L"kept", KeptPhase},
    {L"unmasked", UnmaskedPhase},
};

}  // namespace
}  // namespace conformance

int wmain(int argc, wchar_t** argv) {
  using namespace conformance;
  const Phase* phase = nullptr;
  // Exactly two arguments are required, a phase name and a module path; names are matched
  // case-sensitively.
  for (const Phase& p : kPhases)
    if (argc == 3 && std::wcscmp(argv[1], p.name) == 0) phase = &p;
  if (!phase) {
    std::string names;
    // The usage line lists every phase name, joined with "|".
    for (const Phase& p : kPhases) names += (names.empty() ? "" : "|") + Utf8(p.name);
    std::fprintf(stderr, "usage: conformance %s DLL\n", names.c_str());
    return 2;
  }
  // Exit code 2 marks a usage or setup error, apart from the 1 of failed checks.
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    std::fprintf(stderr, "conformance: no COM apartment\n");
    return 2;
  }
  // The path is made absolute before any phase sees it.
  const int rc = phase->run(FullPath(argv[2]));
  CoUninitialize();
  std::printf("conformance %s: %d passed, %d failed\n", Utf8(phase->name).c_str(), g_passed, g_failed);
  // A phase's own nonzero code wins; otherwise any failed check gives 1, and 0 means every check
  // passed.
  return rc != 0 ? rc : g_failed ? 1 : 0;
}
