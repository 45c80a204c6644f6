// The call recorder of one stand-in kernel: every call made on its objects,
// in order, with failures injected into chosen calls.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "com/com.h"

namespace standin {

// How an injected fault answers.
enum class FaultMode {
  kStatus,   // the call returns the given failing status
  kNoObject, // a getter answers success with no object (a name getter: a null text)
  kForeign,  // a getter answers an object that has none of the kernel's interfaces
};

// Which call an injected fault hits.
struct Fault {
  int nth = 0;                // the nth recorded call overall (1-based), when member is empty
  std::string_view member;    // or the nth call of this member ("IItemList.Add", "new VarType"): a literal
  HRESULT status = E_FAIL;
  FaultMode mode = FaultMode::kStatus;
};

// The record of calls of one environment, shared by every stand-in object
// that environment made (and by the objects those made in turn).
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
  HRESULT Create(std::string_view cls);
  void Note(const std::string& line);  // a marker that is not a call

  // Forgets the trace, the counts and the faults, and traces again.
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
  HRESULT Check(std::string_view member, FaultMode* mode);

  std::vector<std::string> trace_;
  std::vector<Fault> faults_;
  bool memberFaults_ = false;
  std::map<std::string, int, std::less<>> perMember_;
  int calls_ = 0;
  int depth_ = 0;
  bool tracing_ = true;
};

}  // namespace standin
