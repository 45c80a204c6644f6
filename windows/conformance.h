// What the phases of the conformance program share: its output, one line a
// check and the counts of both kinds, and the phases that stand in files of
// their own.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "com/com.h"

namespace conformance {

inline int g_passed = 0;
inline int g_failed = 0;

inline std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

inline std::string Quoted(std::wstring_view text) { return "\"" + Utf8(text) + "\""; }

inline std::string Hex(unsigned long value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08lX", value);
  return text;
}

inline bool Check(bool ok, const std::string& what, const std::string& detail = {}) {
  if (ok) {
    ++g_passed;
    std::printf("ok   %s\n", what.c_str());
  } else {
    ++g_failed;
    std::printf("FAIL %s%s%s\n", what.c_str(), detail.empty() ? "" : ": ", detail.c_str());
  }
  std::fflush(stdout);
  return ok;
}

inline bool CheckHr(HRESULT hr, const std::string& what) { return Check(SUCCEEDED(hr), what, "status " + Hex(hr)); }

inline bool CheckText(std::wstring_view actual, std::wstring_view expected, const std::string& what) {
  return Check(actual == expected, what + " is " + Quoted(expected), "got " + Quoted(actual));
}

// The module file's version block (version_block.cpp).
void CheckVersion(const std::wstring& dll);

// Method bodies run by the stand-in kernel with NaN and infinities, with the
// floating-point exceptions masked and unmasked, and the component's own
// arithmetic in other rounding modes and with flush-to-zero or
// denormals-are-zero (unmasked_phase.cpp).
int UnmaskedPhase(const std::wstring& dll);

}  // namespace conformance
