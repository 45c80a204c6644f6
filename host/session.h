// A host session: the component loaded from its module file the way the
// kernel loads it (through its class factories), with a stand-in kernel.
#pragma once

#include <string>
#include <vector>

#include "kernel/interfaces.h"
#include "standin/standin.h"

namespace host {

// The loaded module and its entry points.
class Module {
 public:
  Module() = default;
  ~Module();
  Module(const Module&) = delete;
  Module& operator=(const Module&) = delete;

  // Loads the module file; an empty path means the component built beside
  // this program.
  bool Load(const std::string& path, std::string* error);
  HRESULT Create(const GUID& clsid, const IID& iid, void** object) const;
  HRESULT CanUnloadNow() const;
  const std::string& path() const { return path_; }

 private:
  void* handle_ = nullptr;
  HRESULT(STDMETHODCALLTYPE* getClassObject_)(REFCLSID, REFIID, void**) = nullptr;
  HRESULT(STDMETHODCALLTYPE* canUnloadNow_)() = nullptr;
  std::string path_;
  bool apartment_ = false;  // Windows: Load entered this thread into a COM apartment
};

// The default location of the component's module file.
std::string DefaultModulePath();

class Session {
 public:
  // The module must outlive the session.
  explicit Session(const Module& module) : module_(module) {}
  ~Session();

  HRESULT Open();
  // Calls all eight Init operations.
  HRESULT RegisterAll();
  // Builds one registered item on the object registration made.
  HRESULT Build(const standin::Environment::Registered& item);
  // The registered item of that name (of that kind, if kind >= 0).
  const standin::Environment::Registered* Find(const std::string& name, LONG kind) const;
  // Registered items, kind by kind in kind order, each kind in registration order.
  std::vector<standin::Environment::Registered> ItemsByKind() const;

  standin::Json Describe(const standin::Environment::Registered& item) const;
  // The texts of the error report so far, as a JSON array.
  standin::Json Errors() const;
  // The whole description: every item built once, and the error report.
  HRESULT Dump(standin::Json* out);

  const Module& module() const { return module_; }
  standin::Environment& env() { return env_; }
  IDDDataModel* model() const { return model_.get(); }
  IKernelInformation* info() const { return info_.get(); }

 private:
  const Module& module_;
  standin::Environment env_;
  com::Ptr<IDDDataModel> model_;
  com::Ptr<IKernelInformation> info_;
  mutable std::vector<standin::Environment::Registered> items_;
};

// The Init operation that registers a kind (the three relation kinds share
// one), called as the kernel calls it.
HRESULT Register(IDDDataModel* model, const standin::Environment& env, LONG kind);
// All eight Init operations, in kind order.
HRESULT RegisterAll(IDDDataModel* model, const standin::Environment& env);
// The Compute operation of a kind on an attribute object of that kind; obj
// receives what the caller's Obj holds afterwards, result the result.
HRESULT Compute(IDDDataModel* model, const standin::Environment& env, LONG kind, std::u16string_view name,
                IDispatch* attrs, com::Ptr<IUnknown>* obj = nullptr, com::Ptr<IUnknown>* result = nullptr);

// The generic item of a registered method, as the kernel hands it to a run.
HRESULT MethodItem(const standin::Environment& env, std::u16string_view name, com::Ptr<IItem>* item);
// Runs a method's body as the kernel does: ExecuteMethodBody with the
// method's registered item as Obj and InAbort false (all bits set when
// inAbort).
HRESULT Execute(IDDDataModel* model, const standin::Environment& env, std::u16string_view name, bool inAbort);

// Parses a kind name ("Variable", "UnitRelation", ...) or number; -1 if unknown.
LONG ParseKind(const std::string& text);

std::string Status(HRESULT hr);

}  // namespace host
