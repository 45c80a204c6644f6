// What the method bodies share beyond the frame: the source files and the
// forms of their reference paths, and the short statement sequences that
// several bodies write alike (a localised prompt, the abort notice, the error
// exit after a response code that ends a method).
#pragma once

#include "methods/frame.h"
#include "methods/texts.h"

namespace palomet::methods {

// ---- paths

// The DD source file of the loop methods' paths, as the reports carry it.
inline constexpr const char16_t* kLoopMethodsSource = uR"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL)";

// dynamic_variables[1].MEMBER at a line of that file.
constexpr Site DynamicVariable(const char16_t* member, int line, int collectionColumn, int memberColumn) {
  return {kLoopMethodsSource, u"dynamic_variables", paths::Literal(1), member, line, collectionColumn, memberColumn};
}
constexpr Site AnalogValue(int line, int collectionColumn, int memberColumn) {
  return DynamicVariable(u"ANALOG_VALUE", line, collectionColumn, memberColumn);
}

// The index variable that selects the device variable to trim.
inline constexpr const char16_t* kTrimCode = u"device_variable_trim_code";

// transmitter_variables[device_variable_trim_code].MEMBER at a line of the
// common practice DD.
constexpr Site TrimVariable(const char16_t* member, int line, int collectionColumn, int memberColumn) {
  return {paths::kCommonPracticeSource, u"transmitter_variables", paths::IndexVariable(kTrimCode), member, line,
          collectionColumn, memberColumn};
}

// dynamic_variables[1].ANALOG_VALUE at a line of the common practice DD.
constexpr Site LoopValue(int line, int collectionColumn, int memberColumn) {
  return {paths::kCommonPracticeSource, u"dynamic_variables", paths::Literal(1), u"ANALOG_VALUE", line,
          collectionColumn, memberColumn};
}

// ---- statement sequences

// The four mask statements in the order the trim bodies make them; the other
// bodies make them in orders of their own.
inline HRESULT MaskStatements(Frame& f) {
  RUN(f.SetMaskAction());
  RUN(f.SetAction());
  RUN(f.SetMaskAction2());
  return f.SetAction2();
}

// The text localised into the char array, then acknowledged from there with
// no ids.
inline HRESULT AcknowledgeText(Frame& f, CharVar prompt, Text text) {
  RUN(f.LocalizeInto(prompt, text));
  return f.Acknowledge(prompt, kNoIds);
}

// The abort notice for 2 seconds, then ProcessAbort: the run ends there
// unless it is an abort method's.
inline HRESULT AbortNotice(Frame& f, CharVar prompt) {
  RUN(f.LocalizeInto(prompt, texts::kAbortNotice));
  RUN(f.Delay(2, prompt, kNoIds));
  return f.ProcessAbort();
}

// The response code shown for the command, then the abort notice.
inline HRESULT ErrorExit(Frame& f, LONG command, CharVar status, CharVar prompt) {
  RUN(f.DisplayResponseStatus(command, status));
  return AbortNotice(f, prompt);
}

}  // namespace palomet::methods
