// A stand-in for the device-type-manager kernel: the kernel object, the
// component model with its item list and error report, item references and
// the attribute objects of every kind, with real object state. It is the
// test oracle of the component: each environment records every call made on
// its objects, in order, can make any one of them fail, and the stand-in
// counts the objects it has alive.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/interfaces.h"
#include "standin/format.h"
#include "standin/recorder.h"

namespace standin {

struct Script;  // builtins.h

// Objects of the stand-in currently alive, in every environment.
long LiveObjects();

// One stand-in kernel: registers the kernel classes for creation, and holds
// the kernel object, the component model, the two item-reference lists that
// the kernel hands to the component, and the recorder of the calls made on
// all of these and on every object its classes make.
//
// The kernel classes are registered with CoRegisterClassObject, and the most
// recent registration of a class answers CoCreateInstance: while two
// environments are alive, the component's creations go to the one made last
// (the earlier one answers again once that is gone). Have the component work
// with one environment at a time (make the other one after, or before and
// leave it idle); calls on an environment's own objects always go to its own
// recorder.
class Environment {
 public:
  Environment();
  ~Environment();
  Environment(const Environment&) = delete;
  Environment& operator=(const Environment&) = delete;

  IKernel* kernel() const;
  IComponentModel* model() const;
  IItemRefList* commands() const { return commands_.get(); }
  IItemRefList* relations() const { return relations_.get(); }

  // The calls made on this environment's objects: the trace, the counts and
  // the injected faults.
  Recorder& rec() const;

  // The user and device of method runs, and their log (standin/builtins.h).
  Script& script() const;

  // The component's data model, which GetVarAttrs uses for its nested builds.
  void Attach(IDDDataModel* dataModel);

  // Registered items (item list order) and their attribute objects.
  struct Registered {
    std::u16string name;
    LONG kind;
    com::Ptr<IDispatch> attrs;  // the kind's attribute object
  };
  std::vector<Registered> Items() const;
  // The first registered item of that name and kind, or null.
  com::Ptr<IDispatch> Find(std::u16string_view name, LONG kind) const;

  // Marks a variable stale, so that the next GetVarAttrs builds it again.
  void MarkStale(std::u16string_view name);
  // Marks every registered item stale: the kernel builds each variable,
  // array and collection again when next asked for it.
  void MarkAllStale();
  // Changes the description of one enumeration entry of a held variable.
  bool SetEnumDescription(std::u16string_view variable, LONG value, std::u16string_view text);
  // Sets the current value of a registered variable (IVarAttrs.Value);
  // VT_EMPTY makes it unknown again.
  bool SetValue(std::u16string_view variable, const VARIANT& value);
  // Marks a registered variable, array, collection or method as held (built: the
  // kernel does not ask the component for it again) or stale. Tests that
  // fill an array or collection themselves hold it.
  bool SetHeld(std::u16string_view name, LONG kind, bool held);

  // Hidden answers: from now on the kernel answers no item for element
  // index of the registered array (GetArrayElement) or for that member of the
  // registered collection (GetCollectionMember), as if it were not there; the
  // array or collection itself keeps it.
  void HideElement(std::u16string_view array, long long index);
  void HideMember(std::u16string_view collection, std::u16string_view member);

  std::vector<std::string> Errors() const;

  // Creates a new, empty attribute object of a kind through this
  // environment's own factory, as registration would.
  com::Ptr<IDispatch> NewAttrs(LONG kind) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  com::Ptr<IItemRefList> commands_;
  com::Ptr<IItemRefList> relations_;
};

// The name of an item kind ("Variable", "UnitRelation", ...).
const char* KindName(LONG kind);

// The interface identifier of each kind's attribute object.
const IID& AttrsIid(LONG kind);

// Typed views used by tests.
struct VarState {
  std::optional<std::u16string> label, help, constantUnit;
  bool classFlags[kernel::kVarClassCount] = {};
  bool handling[2] = {};
  bool handlingTouched = false;
};
std::optional<VarState> ReadVar(IUnknown* varAttrs);
// The JSON form of any stand-in object (null for anything else).
Json Describe(IUnknown* o);

}  // namespace standin
