// KernelInformation, the module's resources and the server entry points.
#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>

#include "host/session.h"
#include "shell/identity.h"
#include "shell/kernel_information.h"
#include "shell/module.h"
#include "support.h"

namespace {

com::Ptr<IKernelInformation> NewInfo() {
  return com::Ptr<IKernelInformation>::Attach(palomet::KernelInformation::Make().detach());
}

std::u16string Get(IKernelInformation* info, HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*)) {
  com::Bstr b;
  EXPECT_EQ((info->*get)(b.put()), S_OK);
  return std::u16string(b.view());
}

// Each getter whose answer is a fixed text is checked here. get_ServerPath is left out because its
// answer depends on where the module file lies, which ServerPathFollowsTheModuleFileAndNameStays
// checks.
TEST(KernelInformation, ConstantAnswers) {
  auto info = NewInfo();
  struct Case {
    HRESULT (STDMETHODCALLTYPE IKernelInformation::*get)(BSTR*);
    std::u16string_view expected;
  } const cases[] = {
      {&IKernelInformation::get_ManufacturerName, u"Ostrel"},
      {&IKernelInformation::get_DeviceName, u"Ostrel Palomet"},
      {&IKernelInformation::get_DeviceDescription, u"Flow()"},
      {&IKernelInformation::get_ExternalHelpFile, u""},
      {&IKernelInformation::get_ServerName, u"VIRIZAVURE.dll"},
      {&IKernelInformation::get_GetLocalVersion, u" 1.4.188.0"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(info.get(), c.get), c.expected);
}

// Ids 1 through 6 answer named entries and ids 7 and 12 answer the empty text. Ids 0, 13 and -1
// answer the null BSTR, and every one of these calls still returns S_OK.
TEST(KernelInformation, StandardAndExtendedMenuEntries) {
  auto info = NewInfo();
  struct Case {
    LONG id;
    const char16_t* name;  // null: the null text
  } const cases[] = {{1, u"upload_variables"},
                     {2, u"upload_variables"},
                     {3, u"root_menu"},
                     {4, u"__TESK__process_variables"},
                     {5, u"__TESK__process_variables"},
                     {6, u"__TESK__status_display"},
                     {7, u""},
                     {12, u""},
                     {0, nullptr},
                     {13, nullptr},
                     {-1, nullptr}};
  for (const auto& c : cases) {
    // What the caller's text held before is neither read nor freed.
    const com::Bstr held(u"held before");
    BSTR raw = held.get();
    EXPECT_EQ(info->get_StdMenuEntry(c.id, &raw), S_OK) << c.id;
    // Attach only a fresh answer: if the getter had left raw pointing at held's text, attaching it
    // as well would free that text twice.
    const com::Bstr b = com::Bstr::Attach(raw == held.get() ? nullptr : raw);
    // The out text is replaced for every id, including the ids whose answer is null, so the
    // caller's old pointer is never handed back.
    EXPECT_NE(raw, held.get()) << c.id;
    // Null and empty are different answers: ids 7 and 12 must give a real, empty BSTR, while ids
    // outside the range give no BSTR at all.
    EXPECT_EQ(raw == nullptr, c.name == nullptr) << c.id << ": the null text or a text";
    if (c.name) {
      EXPECT_EQ(b.view(), c.name) << c.id;
    }
  }
  // The extended menu has no entries: every index tried, including 99, answers the empty text with
  // S_OK.
  for (LONG index : {0, 1, 99}) {
    com::Bstr b;
    EXPECT_EQ(info->get_ExtMenuEntry(index, b.put()), S_OK);
    EXPECT_EQ(b.view(), u"");
  }
  // GetExtMenuDescription succeeds without writing any of its three outputs. app keeps 42 and both
  // texts keep their pointers, so the caller still owns and frees them.
  LONG app = 42;
  com::Bstr name(u"n"), description(u"d");
  BSTR n = name.get(), d = description.get();
  EXPECT_EQ(info->GetExtMenuDescription(0, &app, name.addressof(), description.addressof()), S_OK);
  EXPECT_EQ(app, 42);
  EXPECT_EQ(name.get(), n);
  EXPECT_EQ(description.get(), d);
}

// A null destination gives E_POINTER for every text getter, including get_ServerPath. The menu
// getter is checked at id 0, which is outside the answered range, and at ids 1 and 7, which are
// inside it.
TEST(KernelInformation, EveryAnswerRefusesNoPlaceToPutIt) {
  auto info = NewInfo();
  for (auto get : {&IKernelInformation::get_ManufacturerName, &IKernelInformation::get_DeviceName,
                   &IKernelInformation::get_DeviceDescription, &IKernelInformation::get_ExternalHelpFile,
                   &IKernelInformation::get_ServerPath, &IKernelInformation::get_ServerName,
                   &IKernelInformation::get_GetLocalVersion})
    EXPECT_EQ((info.get()->*get)(nullptr), E_POINTER);
  for (LONG id : {0, 1, 7})
    EXPECT_EQ(info->get_StdMenuEntry(id, nullptr), E_POINTER) << id;
  EXPECT_EQ(info->get_ExtMenuEntry(1, nullptr), E_POINTER);
  EXPECT_EQ(info->get_DeviceIcon(nullptr), E_POINTER);
  EXPECT_EQ(info->get_ManufacturerIcon(nullptr), E_POINTER);
}

// Each icon call makes a distinct picture object, yet all of them wrap one handle. The device and
// manufacturer pictures therefore show the same image.
TEST(KernelInformation, EveryIconCallMakesANewPictureOfTheSameIcon) {
  auto info = NewInfo();
  com::Ptr<IPictureDisp> a, b, m;
  ASSERT_EQ(info->get_DeviceIcon(a.put()), S_OK);
  ASSERT_EQ(info->get_DeviceIcon(b.put()), S_OK);
  ASSERT_EQ(info->get_ManufacturerIcon(m.put()), S_OK);
  EXPECT_NE(a.get(), b.get());
  // Compares pictures by the handle they wrap, read through IPicture, rather than by object
  // identity.
  auto bits = [](IPictureDisp* p) {
    com::Ptr<IPicture> picture;
    com::Ptr<IPictureDisp>(p).query(picture);
    const void* data = nullptr;
    picture->get_Handle(&data);
    return data;
  };
  EXPECT_EQ(bits(a.get()), bits(b.get()));
  EXPECT_EQ(bits(a.get()), bits(m.get()));
}

// A resource source that drops only the device icon group. The vector is static so the returned
// span outlives the call, and it is cleared each time so repeated calls do not pile up copies.
std::span<const palomet::Resource> WithoutDeviceIcon() {
  static std::vector<palomet::Resource> kept;
  kept.clear();
  for (const auto& r : palomet::ModuleResources())
    if (!(r.kind == palomet::Resource::kIconGroup && r.id == PALOMET_ICON_DEVICE)) kept.push_back(r);
  return kept;
}

TEST(KernelInformation, MissingIconGroupFailsWithNoPicture) {
  auto info = NewInfo();
  // The previous source is kept and restored at the end. EXPECT failures do not stop the test, so
  // the restore always runs and later tests see the real resources.
  const auto previous = palomet::SetResourceSource(&WithoutDeviceIcon);
  // A non-null starting value shows that the failure writes null into the caller's pointer rather
  // than leaving it as it was.
  IPictureDisp* picture = reinterpret_cast<IPictureDisp*>(0x1);
  EXPECT_TRUE(FAILED(info->get_DeviceIcon(&picture)));
  EXPECT_EQ(picture, nullptr);
  com::Ptr<IPictureDisp> manufacturer;
  // The manufacturer icon still loads, because only the device group was removed.
  EXPECT_EQ(info->get_ManufacturerIcon(manufacturer.put()), S_OK);
  palomet::SetResourceSource(previous);
}

// Every string resource must have id 1000. size counts bytes, so halving it gives the count of
// char16_t units.
TEST(Resources, StringAndVersionBlock) {
  bool icons[2] = {};
  for (const auto& r : palomet::ModuleResources()) {
    if (r.kind == palomet::Resource::kString) {
      EXPECT_EQ(r.id, 1000);
      EXPECT_EQ(std::u16string_view(static_cast<const char16_t*>(r.data), r.size / 2), u"ZORUREV");
    }
    // Icon group ids are used as offsets 0 and 1 from PALOMET_ICON_MANUFACTURER, and both slots
    // must be seen.
    if (r.kind == palomet::Resource::kIconGroup) icons[r.id - PALOMET_ICON_MANUFACTURER] = true;
  }
  EXPECT_TRUE(icons[0] && icons[1]);
  const auto& v = palomet::ModuleVersion();
  // The file version and the product version hold the same numbers in a different order, and the
  // test pins both orders.
  EXPECT_EQ(std::vector<int>(v.fileVersion, v.fileVersion + 4), (std::vector<int>{1, 4, 188, 0}));
  EXPECT_EQ(std::vector<int>(v.productVersion, v.productVersion + 4), (std::vector<int>{1, 4, 0, 188}));
  EXPECT_EQ(v.flagsMask, 0x3Fu);
  EXPECT_EQ(v.os, 4u);
  EXPECT_EQ(v.fileType, 2u);
  std::vector<std::pair<std::u16string, std::u16string>> strings;
  for (const auto& e : v.strings) strings.emplace_back(e.key, e.value);
  // The pairs are compared as a vector, so the order of the version strings matters as well as
  // their contents.
  EXPECT_EQ(strings, (std::vector<std::pair<std::u16string, std::u16string>>{
                         {u"CompanyName", u"Ostrel"},
                         {u"LegalCopyright", u" "},
                         {u"ProductName", u"Ostrel Palomet"},
                         {u"FileVersion", u"1.04.0188"},
                         {u"ProductVersion", u"1.4.188.0"},
                         {u"InternalName", u"VIRIZAVURE"},
                         {u"OriginalFilename", u"VIRIZAVURE.dll"},
                         {u"OLESelfRegister", u""},
                     }));
}

// The component as the kernel loads it: from its module file.
TEST(Server, ServerPathFollowsTheModuleFileAndNameStays) {
  namespace fs = std::filesystem;
  // A folder named after the process id keeps concurrent runs apart. The renamed copy shows that
  // ServerPath follows the file's location while ServerName stays the fixed text.
  const fs::path folder = fs::temp_directory_path() / ("palomet-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / "renamed.so";
  fs::copy_file(PALOMET_MODULE_PATH, copy, fs::copy_options::overwrite_existing);
  for (const fs::path& file : {fs::path(PALOMET_MODULE_PATH), copy}) {
    host::Module module;
    std::string error;
    ASSERT_TRUE(module.Load(file.string(), &error)) << error;
    com::Ptr<IKernelInformation> info;
    ASSERT_EQ(module.Create(palomet::CLSID_KernelInformation, com::IidFor<IKernelInformation>(), info.put_void()),
              S_OK);
    EXPECT_EQ(com::ToUtf8(Get(info.get(), &IKernelInformation::get_ServerPath)),
              fs::canonical(file).parent_path().string());
    EXPECT_EQ(Get(info.get(), &IKernelInformation::get_ServerName), u"VIRIZAVURE.dll");
  }
  fs::remove_all(folder);
}

// The module's own entry points, reached as the kernel reaches them.
class ServerEntries : public ::testing::Test {
 protected:
  // A freshly loaded module must report that it can unload, so each test starts with no live
  // objects. RTLD_LOCAL keeps its symbols out of the global namespace.
  void SetUp() override {
    handle_ = ::dlopen(PALOMET_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle_, nullptr) << ::dlerror();
    get_ = reinterpret_cast<GetClassObject>(::dlsym(handle_, "DllGetClassObject"));
    canUnload_ = reinterpret_cast<CanUnloadNow>(::dlsym(handle_, "DllCanUnloadNow"));
    ASSERT_TRUE(get_ && canUnload_);
    ASSERT_EQ(canUnload_(), S_OK);
  }
  void TearDown() override {
    if (handle_) ::dlclose(handle_);
  }

 public:
  // A failed lookup is recorded as a non-fatal failure and returns an empty Ptr, so callers check
  // the result before using it.
  com::Ptr<IClassFactory> Factory(const GUID& clsid) {
    com::Ptr<IClassFactory> factory;
    EXPECT_EQ(get_(clsid, IID_IClassFactory, factory.put_void()), S_OK);
    return factory;
  }

 protected:
  using GetClassObject = HRESULT(STDMETHODCALLTYPE*)(REFCLSID, REFIID, void**);
  using CanUnloadNow = HRESULT(STDMETHODCALLTYPE*)();
  void* handle_ = nullptr;
  GetClassObject get_ = nullptr;
  CanUnloadNow canUnload_ = nullptr;
};

// Trace: a live factory alone gives S_FALSE. Two locks outlive the factory that took them. Each
// unlock goes through a newly fetched factory, which shows locks are counted for the whole module.
// S_OK returns only once both locks are back and the last factory is gone.
TEST_F(ServerEntries, AServerLockKeepsTheModuleUntilItIsGivenBack) {
  for (const GUID& clsid : {palomet::CLSID_KernelInformation, palomet::CLSID_DDDataModel}) {
    com::Ptr<IClassFactory> factory = Factory(clsid);
    ASSERT_TRUE(factory);
    EXPECT_EQ(canUnload_(), S_FALSE) << "a factory is alive";
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    EXPECT_EQ(canUnload_(), S_FALSE) << "a factory and a lock";
    EXPECT_EQ(factory->LockServer(TRUE), S_OK);
    factory = nullptr;
    EXPECT_EQ(canUnload_(), S_FALSE) << "two locks";
    factory = Factory(clsid);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    factory = nullptr;
    EXPECT_EQ(canUnload_(), S_FALSE) << "one lock";
    factory = Factory(clsid);
    EXPECT_EQ(factory->LockServer(FALSE), S_OK);
    EXPECT_EQ(canUnload_(), S_FALSE) << "the factory";
    factory = nullptr;
    EXPECT_EQ(canUnload_(), S_OK) << "every lock given back";
  }
}

// Every object the module hands out holds it while it lives, each kind on
// its own: a class factory, an instance of each class, and what the
// instances hand out, which a kernel may keep past the object and the
// factory that made it. Unloading the module then would leave the object
// without its code.
TEST_F(ServerEntries, EachObjectTheModuleHandsOutKeepsItLoadedAlone) {
  // Makes the object, keeping only it in *made.
  using Make = HRESULT (*)(ServerEntries& server, com::Ptr<IUnknown>* made);
  struct Case {
    const char* what;
    Make make;
  };
  // A captureless static constexpr lambda, so the captureless lambdas in cases can call it and
  // still convert to the Make function pointer.
  static constexpr auto instance = [](ServerEntries& server, const GUID& clsid, com::Ptr<IUnknown>* made) {
    com::Ptr<IClassFactory> factory = server.Factory(clsid);
    return factory ? factory->CreateInstance(nullptr, IID_IUnknown, made->put_void()) : E_FAIL;
  };
  const Case cases[] = {
      {"the KernelInformation factory",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         return server.Factory(palomet::CLSID_KernelInformation).query(*made);
       }},
      {"the DDDataModel factory",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         return server.Factory(palomet::CLSID_DDDataModel).query(*made);
       }},
      {"a KernelInformation",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         return instance(server, palomet::CLSID_KernelInformation, made);
       }},
      {"a DDDataModel",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         return instance(server, palomet::CLSID_DDDataModel, made);
       }},
      {"the collection GetCompilerAttrs made",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         // The factory and the model are released when the lambda returns, leaving only the
         // collection to hold the module.
         com::Ptr<IUnknown> maker;
         RETURN_IF_FAILED(instance(server, palomet::CLSID_DDDataModel, &maker));
         com::Ptr<IDDDataModel> model;
         RETURN_IF_FAILED(maker.query(model));
         com::Ptr<IKeyedCollection> collection;
         RETURN_IF_FAILED(model->GetCompilerAttrs(collection.put()));
         return collection.query(*made);
       }},
      {"the manufacturer's icon",
       [](ServerEntries& server, com::Ptr<IUnknown>* made) {
         // As above, the KernelInformation is released on return and only the icon is left.
         com::Ptr<IUnknown> maker;
         RETURN_IF_FAILED(instance(server, palomet::CLSID_KernelInformation, &maker));
         com::Ptr<IKernelInformation> info;
         RETURN_IF_FAILED(maker.query(info));
         com::Ptr<IPictureDisp> icon;
         RETURN_IF_FAILED(info->get_ManufacturerIcon(icon.put()));
         return icon.query(*made);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    com::Ptr<IUnknown> made;
    ASSERT_EQ(c.make(*this, &made), S_OK);
    ASSERT_TRUE(made);
    // Nothing else made by the case is alive by now, so any hold on the module comes from this one
    // object.
    EXPECT_EQ(canUnload_(), S_FALSE) << "only the object is alive";
    made = nullptr;
    EXPECT_EQ(canUnload_(), S_OK) << "nothing is alive";
  }
}

TEST_F(ServerEntries, RefusalsLeaveTheCallersPointerEmpty) {
  static int held;  // stands for whatever the caller's pointer held before
  void* const before = &held;
  // A class id that is expected to be refused with CLASS_E_CLASSNOTAVAILABLE.
  const GUID unknown = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  void* object = before;
  EXPECT_EQ(get_(unknown, IID_IClassFactory, &object), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  object = before;
  // The class object answers IClassFactory but not the instance's interface, so asking for
  // IDDDataModel gives E_NOINTERFACE and writes null.
  EXPECT_EQ(get_(palomet::CLSID_DDDataModel, com::IidFor<IDDDataModel>(), &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(get_(palomet::CLSID_DDDataModel, IID_IClassFactory, nullptr), E_POINTER);

  for (const GUID& clsid : {palomet::CLSID_KernelInformation, palomet::CLSID_DDDataModel}) {
    com::Ptr<IClassFactory> factory = Factory(clsid);
    ASSERT_TRUE(factory);
    // No aggregation: an outer object is refused.
    object = before;
    // The factory itself is passed as the outer object, standing in for any non-null outer.
    EXPECT_EQ(factory->CreateInstance(factory.get(), IID_IUnknown, &object), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(object, nullptr);
    object = before;
    EXPECT_EQ(factory->CreateInstance(nullptr, unknown, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    factory = nullptr;
    // None of the refused calls may leave an object alive that would keep the module loaded.
    EXPECT_EQ(canUnload_(), S_OK) << "no object was left alive";
  }
}

// Goes through host::Module, as a host would, rather than through dlsym.
TEST(Server, FactoriesAndUnloading) {
  host::Module module;
  std::string error;
  ASSERT_TRUE(module.Load(PALOMET_MODULE_PATH, &error)) << error;
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  {
    com::Ptr<IDDDataModel> model;
    ASSERT_EQ(module.Create(palomet::CLSID_DDDataModel, com::IidFor<IDDDataModel>(), model.put_void()), S_OK);
    EXPECT_EQ(module.CanUnloadNow(), S_FALSE);
    // Both default interfaces are answered.
    com::Ptr<IDispatch> face;
    EXPECT_EQ(model->QueryInterface(palomet::IID__DDDataModel, face.put_void()), S_OK);
    com::Ptr<IKernelInformation> info;
    ASSERT_EQ(module.Create(palomet::CLSID_KernelInformation, com::IidFor<IKernelInformation>(), info.put_void()),
              S_OK);
    EXPECT_EQ(info->QueryInterface(palomet::IID__KernelInformation, face.put_void()), S_OK);
    // A KernelInformation answers only its own interfaces: asking it for IDDDataModel is refused.
    EXPECT_EQ(info->QueryInterface(com::IidFor<IDDDataModel>(), face.put_void()), E_NOINTERFACE);
  }
  // Both objects were released when the block ended, so the module can unload again.
  EXPECT_EQ(module.CanUnloadNow(), S_OK);
  com::Ptr<IUnknown> none;
  const GUID unknown = {0x1, 0x2, 0x3, {4, 5, 6, 7, 8, 9, 10, 11}};
  EXPECT_EQ(module.Create(unknown, IID_IUnknown, none.put_void()), CLASS_E_CLASSNOTAVAILABLE);
}

}  // namespace
