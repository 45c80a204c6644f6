// The test fixture: a stand-in kernel with the component's data model
// attached, and helpers to register items, build them and read the calls
// they made.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "com/utf.h"
#include "kernel/interfaces.h"
#include "standin/standin.h"

namespace support {

using standin::Json;

// A fresh stand-in kernel with a new DDDataModel of the component attached.
class Kernel {
 public:
  Kernel();
  ~Kernel();

  standin::Environment& env() { return *env_; }
  IDDDataModel* model() const { return model_.get(); }

  // Registers every item of every kind (all eight Init operations).
  void RegisterAll();
  // Registers every variable (InitVariables) only.
  void RegisterVariables();

  // The attribute object registration made for an item.
  com::Ptr<IDispatch> Attrs(const std::u16string& name, LONG kind = kernel::kVariable) const;
  com::Ptr<IVarAttrs> Var(const std::u16string& name) const;

  // ComputeVarAttrs on the registered object of a variable; result and Obj
  // afterwards are handed back when asked for.
  HRESULT BuildVar(const std::u16string& name, com::Ptr<IVarAttrs>* result = nullptr);
  // The Compute operation of an item's kind on its registered object; obj
  // receives what the caller's Obj holds afterwards, result the result.
  HRESULT Build(const std::u16string& name, LONG kind, com::Ptr<IUnknown>* obj = nullptr,
                com::Ptr<IUnknown>* result = nullptr);
  // The same on a given attribute object of the kind.
  HRESULT BuildOn(const com::Ptr<IDispatch>& attrs, const std::u16string& name, LONG kind,
                  com::Ptr<IUnknown>* obj = nullptr, com::Ptr<IUnknown>* result = nullptr);
  // Calls the Init operation that registers a kind.
  HRESULT Register(LONG kind);

  // The state of an item's attribute object, as ddhost dump shows it.
  Json Describe(const std::u16string& name, LONG kind = kernel::kVariable) const;

  // Holds a registered variable, array, collection or method the test filled
  // itself (the kernel does not ask the component for it), and remembers it.
  void Hold(const std::u16string& name, LONG kind);
  // The kernel forgets what it built: every registered item is stale again,
  // but those Hold held.
  void ForgetBuilds();

  // The recorder of this kernel's calls.
  standin::Recorder& Rec() const { return env_->rec(); }
  // The recorded calls since the last ClearTrace.
  std::vector<std::string> Trace() const { return Rec().trace(); }
  void ClearTrace() { Rec().Reset(); }

 private:
  std::unique_ptr<standin::Environment> env_;
  com::Ptr<IDDDataModel> model_;
  std::vector<std::pair<std::u16string, LONG>> held_;
};

// The lines of a trace that begin with one of the given members (handy to
// look at one family of calls).
std::vector<std::string> Only(const std::vector<std::string>& trace, const std::vector<std::string>& members);

// An item by name and kind.
struct ItemName {
  std::u16string name;
  LONG kind;
};
// Every item whose builder is part of the component, kind by kind in
// catalogue order.
std::vector<ItemName> BuiltItems();

}  // namespace support
