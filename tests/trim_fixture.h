// Method runs of the trim methods: the device-variable collections with the
// members the trims name as well, and device variable 0 holding trim values
// that support both points.
#pragma once

#include <string>
#include <vector>

#include "method_runs.h"

namespace trimfix {

// The members of device variable n with its trim members.
inline std::vector<fixture::Member> Members(int n) {
  std::vector<fixture::Member> members = fixture::DeviceVariableMembers(n);
  const std::string k = std::to_string(n);
  const std::pair<const char16_t*, const char*> trim[] = {
      {u"TRIM_POINT_SUPPORT", "TrimSupport_var"},         {u"TRIM_POINT_UNITS", "Units_var"},
      {u"LOWER_TRIM_POINT", "LowerTrimPoint_var"},         {u"UPPER_TRIM_POINT", "UpperTrimPoint_var"},
      {u"MINIMUM_LOWER_TRIM_POINT", "MinimumLTP_var"},     {u"MAXIMUM_LOWER_TRIM_POINT", "MaximumLTP_var"},
      {u"MINIMUM_UPPER_TRIM_POINT", "MinimumUTP_var"},     {u"MAXIMUM_UPPER_TRIM_POINT", "MaximumUTP_var"},
  };
  for (const auto& [member, variable] : trim) members.push_back({member, fixture::U(variable + k)});
  return members;
}

inline com::Variant Single(float f) {
  com::Variant v;
  v.get()->vt = VT_R4;
  v.get()->fltVal = f;
  return v;
}

// Device variable 0 supports both trim points, its lower one 4 (3.5 to 4.5),
// its upper one 20 (19.5 to 20.5).
inline void TrimValues(runs::Runs& r) {
  fixture::SetValue(r.k, u"TrimSupport_var0", com::Variant::I2(3));
  fixture::SetValue(r.k, u"LowerTrimPoint_var0", Single(4.0f));
  fixture::SetValue(r.k, u"MinimumLTP_var0", Single(3.5f));
  fixture::SetValue(r.k, u"MaximumLTP_var0", Single(4.5f));
  fixture::SetValue(r.k, u"UpperTrimPoint_var0", Single(20.0f));
  fixture::SetValue(r.k, u"MinimumUTP_var0", Single(19.5f));
  fixture::SetValue(r.k, u"MaximumUTP_var0", Single(20.5f));
  r.k.ClearTrace();
}

// Every collection with its trim members, and the trim values of device
// variable 0.
inline void Prepare(runs::Runs& r) {
  for (int n = 0; n < 16; ++n) fixture::FillCollection(r.k, fixture::U("device_variable_" + std::to_string(n)), Members(n));
  TrimValues(r);
}

}  // namespace trimfix
