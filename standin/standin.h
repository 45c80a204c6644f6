// A stand-in for the device-type-manager kernel: the kernel object, the
// component model with its item list and error report, item references and
// the attribute objects of every kind, with real object state. It is the
// test oracle of the component: it records every call made on it, in order,
// can make any one of them fail, and counts the objects it has alive.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "kernel/interfaces.h"

namespace standin {

using Json = nlohmann::ordered_json;

// How an injected fault answers.
enum class FaultMode {
  kStatus,   // the call returns the given failing status
  kNoObject, // a getter answers success with no object
  kForeign,  // a getter answers an object that has none of the kernel's interfaces
};

// Which call an injected fault hits.
struct Fault {
  int nth = 0;          // the nth recorded call overall (1-based), when member is empty
  std::string member;   // or the nth call of this member ("IItemList.Add", "new VarType")
  HRESULT status = E_FAIL;
  FaultMode mode = FaultMode::kStatus;
};

// The record of calls, shared by every stand-in object of the process.
class Recorder {
 public:
  // Records one call (its arguments formatted only while tracing) and
  // answers the injected status, or S_OK; for a getter, mode tells how to
  // answer (kStatus: normally).
  template <class Args>
  HRESULT Get(const char* member, Args&& args, FaultMode* mode) {
    ++calls_;
    if (tracing_) {
      if constexpr (std::is_invocable_v<Args>)
        Line(std::string(member) + "(" + std::string(args()) + ")");
      else
        Line(std::string(member) + "(" + std::string(args) + ")");
    }
    return Check(member, mode);
  }
  template <class Args>
  HRESULT Call(const char* member, Args&& args) {
    FaultMode mode;
    return Get(member, std::forward<Args>(args), &mode);
  }
  // Records the creation of a kernel object of a class ("new VarType").
  HRESULT Create(const std::string& cls);
  void Note(const std::string& line);  // a marker that is not a call

  void Reset();
  void Inject(Fault fault);
  void ClearFaults();
  // Whether calls are written to the trace (they are always counted).
  void SetTracing(bool on) { tracing_ = on; }

  const std::vector<std::string>& trace() const { return trace_; }
  int calls() const { return calls_; }
  int depth() const { return depth_; }
  void Enter() { ++depth_; }
  void Leave() { --depth_; }

 private:
  void Line(std::string text);
  HRESULT Check(const char* member, FaultMode* mode);

  std::vector<std::string> trace_;
  std::vector<Fault> faults_;
  bool memberFaults_ = false;
  std::map<std::string, int, std::less<>> perMember_;
  int calls_ = 0;
  int depth_ = 0;
  bool tracing_ = true;
};

Recorder& Rec();

// Objects of the stand-in currently alive.
long LiveObjects();

// Formatting of call arguments in the trace.
std::string Text(BSTR s);
std::string TextRef(const BSTR* s);
std::string I2Ref(const SHORT* v);
std::string I4(LONG v);
std::string I4Ref(const LONG* v);
std::string Bool(VARIANT_BOOL v);
std::string Var(const VARIANT* v);
std::string Obj(IUnknown* o);

// The state every stand-in object can show.
class Node {
 public:
  explicit Node(const char* cls);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  const char* cls() const { return cls_; }
  virtual Json ToJson() const { return Json::object(); }

 private:
  const char* cls_;
};

// The stand-in node behind an interface pointer, if it is one.
Node* NodeOf(IUnknown* o);

// One stand-in kernel: registers the kernel classes for creation, and holds
// the kernel object, the component model and the two item-reference lists
// that the kernel hands to the component.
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
  void MarkAllStale();
  // Changes the description of one enumeration entry of a held variable.
  bool SetEnumDescription(std::u16string_view variable, LONG value, std::u16string_view text);
  // Sets the current value of a registered variable (IVarAttrs.Value);
  // VT_EMPTY makes it unknown again.
  bool SetValue(std::u16string_view variable, const VARIANT& value);
  // Marks a registered variable, array or collection as held (built: the
  // kernel does not ask the component for it again) or stale. Tests that
  // fill an array or collection themselves hold it.
  bool SetHeld(std::u16string_view name, LONG kind, bool held);

  std::vector<std::string> Errors() const;

  // Creates a new, empty attribute object of a kind, as registration would.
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
