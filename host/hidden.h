// The elements and members a command line hides (--hide), checked against
// what the component registers and builds.
#pragma once

#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/session.h"

namespace host {

// What checking the hidden elements and members came to.
struct HiddenCheck {
  HRESULT hr = S_OK;   // the failing status of what `failed` names, else S_OK
  std::string failed;  // what failed: "registration", "building NAME", ...
  std::string wrong;   // what is wrong with the first --hide that names what is not there, else ""
};

// Checks that every hidden element names a registered array and every
// hidden member a registered collection, and that the array has that
// element, the collection that member, as a session of its own (on the
// session's module) builds them, so that the given session's calls, error
// report and held items stay as they are. Each array or collection named
// is built once, however many --hide name it.
HiddenCheck CheckHidden(const Session& session, const std::vector<Hidden>& hidden);

}  // namespace host
