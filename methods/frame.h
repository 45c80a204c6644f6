// The run frame of a method body. A body is ordinary code over constant
// tables: its locals (in publication order, with kind, size and start value),
// its texts (as their language sections) and its path sites. Each DD
// statement is one line on the frame, which makes the statement's kernel
// calls and answers S_OK to go on, kEnded when the run has ended on its abort
// path, or the failing status:
//
//   constexpr Local kLocals[] = {CharArray(u"status", 3), CharArray(u"disp_string1", 60), Long(u"slen1", 60)};
//   constexpr auto status = CharIn(kLocals, u"status");
//   ...
//   HRESULT Body(Frame& f) {
//     RUN(f.LocalizeInto(disp_string1, kNote));
//     RUN(f.Acknowledge(disp_string1, kNoIds));   // publishes, prompts, tests for an abort
//     RUN(f.Send(40, status));
//     bool busy = false;
//     RUN(f.CodeIs(status, {32}, &busy));         // status[0], read once per value
//     ...
//   }
//   HRESULT ExecuteMethod_x(...) { return RunBody(Kernel, ComponentModel, Name, Obj, InAbort, kLocals, Body); }
//
// The frame keeps the numbers in plain locals and each char array in its
// kernel object. It publishes all locals right before each prompting builtin
// and nowhere else, and tests for an abort right after each interactive or
// communicating builtin and nowhere else: the statements carry both rules.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "com/ptr.h"
#include "kernel/builtins.h"
#include "kernel/interfaces.h"
#include "refs/reference_path.h"

namespace palomet::methods {

// ---- statuses

// A success that ends the run: its abort path has run. Statements pass it
// on like a failure, and the body's entry answers success for it.
inline constexpr HRESULT kEnded = S_FALSE;

// Ends the body with a statement's status unless it says go on.
#define RUN(statement)                          \
  do {                                          \
    const HRESULT run_status_ = (statement);    \
    if (run_status_ != S_OK) return run_status_; \
  } while (0)

// An index of a Long array outside its bounds.
inline constexpr HRESULT kBadIndex = DISP_E_BADINDEX;

// ---- locals

enum class Kind : std::uint8_t { kCharArray, kLong, kSingle, kByte, kLongArray };

struct Local {
  std::u16string_view name;  // the DD name: the key of its publication
  Kind kind;
  LONG size = 0;     // char array: bytes; Long array: elements
  LONG initial = 0;  // Long: the value set once the builtins object is there
};

constexpr Local CharArray(std::u16string_view name, LONG bytes) { return {name, Kind::kCharArray, bytes}; }
constexpr Local Long(std::u16string_view name, LONG initial = 0) { return {name, Kind::kLong, 0, initial}; }
constexpr Local Single(std::u16string_view name) { return {name, Kind::kSingle}; }
constexpr Local Byte(std::u16string_view name) { return {name, Kind::kByte}; }
constexpr Local LongArray(std::u16string_view name, LONG elements) { return {name, Kind::kLongArray, elements}; }

// The most locals a body has.
inline constexpr std::size_t kMaxLocals = 24;

// A local of one kind, by its place in the body's table.
template <Kind K>
struct Var {
  std::uint8_t index;
};
using CharVar = Var<Kind::kCharArray>;
using LongVar = Var<Kind::kLong>;
using SingleVar = Var<Kind::kSingle>;
using ByteVar = Var<Kind::kByte>;
using LongArrayVar = Var<Kind::kLongArray>;

// The local of that name in a table; a name that is not there, or a local of
// another kind, does not compile.
template <Kind K, std::size_t N>
consteval Var<K> Find(const Local (&table)[N], std::u16string_view name) {
  static_assert(N <= kMaxLocals, "more locals than a frame holds");
  for (std::size_t i = 0; i < N; ++i)
    if (table[i].name == name) {
      if (table[i].kind != K) throw "a local of another kind";
      return Var<K>{static_cast<std::uint8_t>(i)};
    }
  throw "no local of that name";
}
template <std::size_t N>
consteval CharVar CharIn(const Local (&t)[N], std::u16string_view n) { return Find<Kind::kCharArray>(t, n); }
template <std::size_t N>
consteval LongVar LongIn(const Local (&t)[N], std::u16string_view n) { return Find<Kind::kLong>(t, n); }
template <std::size_t N>
consteval SingleVar SingleIn(const Local (&t)[N], std::u16string_view n) { return Find<Kind::kSingle>(t, n); }
template <std::size_t N>
consteval ByteVar ByteIn(const Local (&t)[N], std::u16string_view n) { return Find<Kind::kByte>(t, n); }
template <std::size_t N>
consteval LongArrayVar LongArrayIn(const Local (&t)[N], std::u16string_view n) {
  return Find<Kind::kLongArray>(t, n);
}

// ---- texts

// A multi-language text as its sections, the default first, then those
// opened by "|fr|", "|de|" and "|kt|"; a single-language text has one.
using Text = std::span<const std::u16string_view>;

// The text of a prompt: the contents of a char-array local, read right
// before the call, or a literal handed as it stands.
struct Prompt {
  constexpr Prompt(CharVar local) : local(local.index) {}  // NOLINT: a local is a prompt
  constexpr Prompt(const char16_t* text) : literal(text) {}  // NOLINT: so is a literal
  int local = -1;
  const char16_t* literal = nullptr;
};

// The ids argument of a prompt: a Long array of the body, or none (a VT_I2 0
// made afresh for the call).
struct Ids {
  constexpr Ids() = default;
  constexpr Ids(LongArrayVar array) : array(array.index) {}  // NOLINT: an array is an ids argument
  int array = -1;
};
inline constexpr Ids kNoIds{};

// The variable a builtin names: the one the latest ResolveVariableName found
// (kResolved), or one named as it stands.
struct Variable {
  const char16_t* literal = nullptr;
};
inline constexpr Variable kResolved{};
constexpr Variable Named(const char16_t* name) { return {name}; }

// ---- path sites

// One use of a DD reference path array[index].MEMBER in a body: evaluated
// anew each time its statement runs.
struct Site {
  const char16_t* file;  // the DD source path, as the reports carry it
  const char16_t* array;
  paths::Index index;  // a literal, or an index variable read through GetIntegerValue
  const char16_t* member;
  int line;
  int collectionColumn;  // reported when the element is not a collection
  int memberColumn;      // reported when the member is missing or not a variable
};

// The name a path gives when it leads to no variable.
inline constexpr std::u16string_view kNothing = u"!Nothing!";

// ---- the frame

class Frame {
 public:
  Frame(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj, VARIANT_BOOL* InAbort,
        std::span<const Local> locals);
  ~Frame();
  Frame(const Frame&) = delete;
  Frame& operator=(const Frame&) = delete;

  // The start of a run: the Long arrays, the char arrays created and sized
  // in table order, the builtins object (as IBuiltins, then IBuiltins2),
  // then the Long start values.
  HRESULT Start();

  // -- plain locals
  LONG& operator[](LongVar v) { return slots_[v.index].number; }
  float& operator[](SingleVar v) { return slots_[v.index].single; }
  BYTE& operator[](ByteVar v) { return slots_[v.index].byte; }
  // An element of a Long array; an index outside its bounds fails.
  HRESULT Element(LongArrayVar array, LONG index, LONG* value) const;
  HRESULT SetElement(LongArrayVar array, LONG index, LONG value);

  // -- the mask statements (no abort test)
  HRESULT SetMaskAction();
  HRESULT SetAction();
  HRESULT SetMaskAction2();
  HRESULT SetAction2();

  // -- texts into char arrays (no abort test)
  // LocalizeText of the joined sections, put into the local.
  HRESULT LocalizeInto(CharVar target, Text text);
  // A literal put into the local as it stands.
  HRESULT PutText(CharVar target, std::u16string_view literal);

  // -- prompts: PublishLocals, the texts read, the call, CheckAbort
  HRESULT Acknowledge(Prompt prompt, Ids ids);
  HRESULT Delay(LONG seconds, Prompt prompt, Ids ids);
  HRESULT PutMessage(Prompt message, Ids ids);
  // The chosen position goes to *choice once the abort test has passed.
  HRESULT SelectFromList(Prompt prompt, Ids ids, CharVar options, LONG* choice);
  HRESULT GetDevVarValue(Prompt prompt, Ids ids, Variable variable);
  HRESULT GetLocalVarValue(Prompt prompt, Ids ids, SingleVar local);

  // -- commands and other interactive builtins: the call, CheckAbort
  HRESULT Send(LONG command, CharVar status);
  HRESULT SendCommand(LONG command);
  HRESULT GetMoreStatus(CharVar status, CharVar moreStatus);
  // The response code (element 0 of status, read afresh) shown for a command.
  HRESULT DisplayResponseStatus(LONG command, CharVar status);
  HRESULT ProcessAbort();
  // The identifier goes to an element of a Long array once the abort test has
  // passed.
  HRESULT VarId(Variable variable, LongArrayVar ids, LONG element);

  // -- builtins with no abort test
  HRESULT AddAbortMethod(const char16_t* method);
  HRESULT RemoveAbortMethod(const char16_t* method);
  HRESULT AssignFloat(Variable variable, float value);
  HRESULT AssignInteger(Variable variable, LONG value);
  HRESULT GetIntegerValue(Variable variable, SHORT* value);
  // The value, rounded to the nearest Single, into the local.
  HRESULT GetDoubleValue(Variable variable, SingleVar local);

  // -- the response code
  // Whether element 0 of status equals any of the codes: element 0 is read
  // once for each code, every time (no short cut).
  HRESULT CodeIs(CharVar status, std::initializer_list<BYTE> codes, bool* any);

  // -- run-time reference paths
  // Walks the site's path through the kernel; the variable name it ends at,
  // or "!Nothing!", is the name kResolved stands for until the next one.
  HRESULT ResolveVariableName(const Site& site);

  // Whether the run is an abort method's (InAbort non-zero).
  bool inAbort() const { return *inAbort_ != 0; }

 private:
  struct Slot {
    LONG number = 0;
    float single = 0;
    BYTE byte = 0;
    SAFEARRAY* array = nullptr;  // owned
    com::Ptr<ILocalCharArray> chars;
  };

  // Tests for an abort: the abort path when the run is aborted and is not
  // an abort method's (then kEnded), S_OK otherwise.
  HRESULT CheckAbort();
  HRESULT RunAbortMethods();
  HRESULT PublishLocals();
  // The text of a prompt: the char array's contents, or the literal.
  HRESULT PromptText(Prompt prompt, com::Bstr* text);
  HRESULT MakeIds(Ids ids, com::Variant* out);
  HRESULT NameOf(Variable variable, com::Bstr* name) const;
  HRESULT Report(const Site& site, int column, std::u16string_view message);
  HRESULT Walk(const Site& site);

  com::Ptr<IKernel> kernel_;
  com::Ptr<IComponentModel> model_;
  BSTR* name_;
  IItem** obj_;
  VARIANT_BOOL* inAbort_;
  std::span<const Local> locals_;
  std::array<Slot, kMaxLocals> slots_;
  com::Ptr<IBuiltins> builtins_;
  com::Ptr<IBuiltins2> builtins2_;  // held for the run, never called
  com::Ptr<IKeyedCollection> published_;  // the latest publication
  com::Bstr resolved_;                    // the latest path's variable name
};

// The entry of every body: the frame started on the body's locals, then the
// body; kEnded is a success.
using BodyFn = HRESULT (*)(Frame& f);
HRESULT RunBody(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj, VARIANT_BOOL* InAbort,
                std::span<const Local> locals, BodyFn body);

}  // namespace palomet::methods

// Defines the body ExecuteMethod_<name> as the frame over its locals running
// a function `HRESULT Body(Frame&)`. Use inside namespace palomet.
#define PALOMET_METHOD_BODY(name, locals, body)                                                              \
  HRESULT ExecuteMethod_##name(IKernel* Kernel, IComponentModel* ComponentModel, BSTR* Name, IItem** Obj,    \
                               VARIANT_BOOL* InAbort) {                                                      \
    return ::palomet::methods::RunBody(Kernel, ComponentModel, Name, Obj, InAbort, locals, body);            \
  }
