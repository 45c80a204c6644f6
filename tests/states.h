// The vocabulary of expected final states: a variable's attributes as the
// stand-in kernel shows them (what was never put is absent), assembled from
// small pieces so that a table of variables reads like the description.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "standin/standin.h"

namespace states {

using standin::Json;

inline Json Handling(bool read, bool write) { return {{"Write", write}, {"Read", read}}; }
inline const Json kRead = Handling(true, false);
inline const Json kReadWrite = Handling(true, true);
inline const Json kWrite = Handling(false, true);

// A float's new type: the numeric defaults, then its own formats.
inline Json Float(const std::string& display, const std::string& edit = "%G") {
  return {{"TypeCode", 0}, {"ScalingFactor", 1}, {"DisplayFormat", display}, {"EditFormat", edit}, {"NumericFlag", 0}};
}
inline Json Unsigned(int size, double scale = 1, const std::string& display = "%G") {
  return {{"TypeCode", 3},      {"Size", size},    {"ScalingFactor", scale}, {"DisplayFormat", display},
          {"EditFormat", "%G"}, {"NumericFlag", 0}};
}
inline Json Entry(int value, const std::string& description, const std::string& help = "") {
  return {{"Value", value}, {"Description", description}, {"Help", help}};
}
inline Json Enumerated(int largest, const std::vector<Json>& values) {
  Json type = {{"TypeCode", 4}, {"Size", 1}, {"LargestEnumValue", largest}};
  if (!values.empty()) type["EnumValues"] = values;
  return type;
}
// A bit without reference or class flags of its own, with a status-class set
// of these classes and an empty output-class list.
inline Json StatusBit(int mask, const std::string& description, const std::vector<int>& classes) {
  return {{"Mask", mask},
          {"Description", description},
          {"Help", ""},
          {"Reference", nullptr},
          {"ClassFlags", nullptr},
          {"StatusClasses", {{"Flags", classes}, {"OutputClasses", Json::array()}}}};
}
inline Json BitEnumerated(int largest, const std::vector<Json>& bits) {
  return {{"TypeCode", 5}, {"Size", 1}, {"LargestBitMask", largest}, {"BitEnumValues", bits}};
}

// A variable's state; absent parts were never put.
struct Var {
  std::optional<std::string> label, help;
  std::vector<int> classes;
  std::optional<Json> handling;
  Json type;
  std::optional<std::string> unit;

  // In the order the kernel shows it.
  Json ToJson() const {
    Json j = Json::object();
    if (label) j["Label"] = *label;
    if (help) j["Help"] = *help;
    j["ClassFlags"] = classes;
    if (handling) j["Handling"] = *handling;
    j["Type"] = type;
    if (unit) j["ConstantUnit"] = *unit;
    return j;
  }
};

}  // namespace states
