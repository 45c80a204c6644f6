// The kernel's builtins of one method run, as the method bodies see them:
// the builtins object (IBuiltins, with its second face IBuiltins2) and the
// char-array locals that the kernel holds for a body (ILocalCharArray, class
// LocalCharArray). Members appear in function-table order.
#pragma once

#include "com/keyed_collection.h"
#include "kernel/interfaces.h"

namespace kernel {
// What the kernel does on its own with a command's response code and status
// bytes; the bodies set Ignore everywhere and read the codes themselves.
enum MaskAction : LONG { kMaskActionIgnore = 0 };
}  // namespace kernel

// One char-array local of a method body.
struct ILocalCharArray : IDispatch {
  KMETHOD put_Size(LONG Size) = 0;  // in bytes, once
  KMETHOD get_Text(BSTR* text) = 0;
  KMETHOD put_Text(BSTR Text) = 0;
  KMETHOD get_Element(LONG Index, BYTE* value) = 0;  // 0-based

 protected:
  ~ILocalCharArray() = default;
};

// The builtin library of one run. "ids" is a variant by reference: a
// VT_BYREF | VT_ARRAY | VT_I4 one referring to a Long array of the body,
// whose elements are VarId results named in the prompt as %0, %{1} ..., or a
// VT_I2 0 where the prompt names no variable.
struct IBuiltins : IDispatch {
  KMETHOD get_Aborted(VARIANT_BOOL* aborted) = 0;
  // A new collection of the run's abort methods, one item reference
  // (VT_DISPATCH) per method, in the order of adding.
  KMETHOD get_AbortMethods(IKeyedCollection** methods) = 0;
  KMETHOD SetMaskAction(BYTE Mask, LONG Action) = 0;
  KMETHOD SetAction(LONG Action) = 0;
  KMETHOD SetMaskAction2(BYTE Mask, LONG Action) = 0;
  KMETHOD SetAction2(LONG Action) = 0;
  KMETHOD Acknowledge(BSTR Prompt, VARIANT* Ids, LONG* result) = 0;
  KMETHOD AddAbortMethod(BSTR Name, VARIANT_BOOL* result) = 0;
  KMETHOD AssignFloat(BSTR Name, FLOAT Value, VARIANT_BOOL* result) = 0;
  KMETHOD Delay(LONG Seconds, BSTR Prompt, VARIANT* Ids) = 0;
  KMETHOD DisplayResponseStatus(LONG Command, SHORT Code) = 0;
  KMETHOD GetDoubleValue(BSTR Name, DOUBLE* result) = 0;
  KMETHOD GetDevVarValue(BSTR Prompt, VARIANT* Ids, BSTR Name, LONG* result) = 0;
  // Local: VT_BYREF | VT_R4, referring to the Single local the user edits.
  KMETHOD GetLocalVarValue(BSTR Prompt, VARIANT* Ids, VARIANT* Local, LONG* result) = 0;
  KMETHOD GetMoreStatus(ILocalCharArray** Status, ILocalCharArray** MoreStatus, LONG* result) = 0;
  KMETHOD AssignInteger(BSTR Name, LONG Value, VARIANT_BOOL* result) = 0;
  KMETHOD GetIntegerValue(BSTR Name, SHORT* result) = 0;
  KMETHOD ProcessAbort() = 0;
  KMETHOD PutMessage(BSTR Message, VARIANT* Ids) = 0;
  KMETHOD RemoveAbortMethod(BSTR Name, VARIANT_BOOL* result) = 0;
  // Options: entries separated by ";"; the result is the 0-based position
  // of the one chosen.
  KMETHOD SelectFromList(BSTR Prompt, VARIANT* Ids, BSTR Options, LONG* result) = 0;
  // Element 0 of *Status holds the command's response code afterwards.
  KMETHOD Send(LONG Command, ILocalCharArray** Status, LONG* result) = 0;
  KMETHOD SendCommand(LONG Command, LONG* result) = 0;
  KMETHOD VarId(BSTR Name, SHORT* result) = 0;
  KMETHOD LocalizeText(BSTR Text, BSTR* result) = 0;
  KMETHOD SetLocals(IKeyedCollection** Locals) = 0;

 protected:
  ~IBuiltins() = default;
};

// The builtins object's second face; the bodies only require that it answers.
struct IBuiltins2 : IDispatch {
 protected:
  ~IBuiltins2() = default;
};

COM_DECLARE_IID(ILocalCharArray, 0x4b1d0a07, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x07, 0x01);
COM_DECLARE_IID(IBuiltins, 0x4b1d0a07, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x07, 0x02);
COM_DECLARE_IID(IBuiltins2, 0x4b1d0a07, 0x7c3e, 0x4e21, 0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0a, 0x07, 0x03);

namespace kernel {
inline constexpr GUID CLSID_LocalCharArray = {
    0x4b1d0c07, 0x7c3e, 0x4e21, {0x8a, 0x10, 0x3f, 0x52, 0x61, 0x0c, 0x07, 0x01}};
}  // namespace kernel
