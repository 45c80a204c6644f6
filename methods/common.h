// What the range, loop-test and DAC-trim bodies share: the source file of
// their reference paths, the form of those paths, and the error exit after
// a response code that ends a method.
#pragma once

#include "methods/frame.h"
#include "methods/texts.h"

namespace palomet::methods {

// The DD source file of the loop methods' paths, as the reports carry it.
inline constexpr const char16_t* kLoopMethodsSource = uR"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL)";

// dynamic_variables[1].MEMBER at a line of that file.
constexpr Site DynamicVariable(const char16_t* member, int line, int collectionColumn, int memberColumn) {
  return {kLoopMethodsSource, u"dynamic_variables", paths::Literal(1), member, line, collectionColumn, memberColumn};
}
constexpr Site AnalogValue(int line, int collectionColumn, int memberColumn) {
  return DynamicVariable(u"ANALOG_VALUE", line, collectionColumn, memberColumn);
}

// The response code shown for the command, the abort notice for 2 seconds,
// then ProcessAbort: the run ends there unless it is an abort method's.
inline HRESULT ErrorExit(Frame& f, LONG command, CharVar status, CharVar prompt) {
  RUN(f.DisplayResponseStatus(command, status));
  RUN(f.LocalizeInto(prompt, texts::kAbortNotice));
  RUN(f.Delay(2, prompt, kNoIds));
  return f.ProcessAbort();
}

}  // namespace palomet::methods
