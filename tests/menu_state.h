// A menu's final state in short, as the menu tests compare it: each entry as
// "Name Kind", with "/0", "/1" or "/01" for the qualifiers set on it, and "-"
// for an empty reference; and the texts a menu's path reports.
#pragma once

#include <string>
#include <vector>

#include "standin/standin.h"

namespace menustate {

inline std::string Short(const standin::Json& entry) {
  std::string s = entry["Reference"].is_null() ? "-"
                                                : entry["Reference"]["Name"].get<std::string>() + " " +
                                                      entry["Reference"]["Kind"].get<std::string>();
  if (entry.contains("Qualifier")) {
    s += "/";
    for (const standin::Json& q : entry["Qualifier"]) s += std::to_string(q.get<int>());
  }
  return s;
}

// The menus stand in the device's own DD file.
inline const std::string kSource = R"(C:\\OSTREL_DTMv3\\dd\\OSTREL_DTM_v1.ddl)";
inline const std::string kMenuKinds = "reference must evaluate to variables, menus, edit displays, or methods ";
inline std::string Nothing(const std::string& position) {
  return kSource + ":" + position + ": reference evaluates to Nothing";
}
inline std::string NotMenuKind(const std::string& position) { return kSource + ":" + position + ": " + kMenuKinds; }

inline std::vector<std::string> ShortList(const standin::Json& list) {
  std::vector<std::string> out;
  for (const standin::Json& entry : list) out.push_back(Short(entry));
  return out;
}

}  // namespace menustate
