/*
 * Checks every --hide in two passes, stopping at the first failure. First, each owner must be
 * found in the given session, with one lookup per name and kind. Then a separate probe session on
 * the same module registers everything and builds each named owner once, and the elements and
 * members it describes are kept per owner for the membership checks.
 */
#include "host/hidden.h"

#include <map>
#include <set>
#include <utility>

#include "host/diagnostics.h"

namespace host {
namespace {

bool IsElement(const Hidden& h) { return h.member.empty(); }

LONG KindOf(const Hidden& h) { return IsElement(h) ? kernel::kArray : kernel::kCollection; }

// The elements of an array or the members of a collection, as one build
// of it shows them.
struct Parts {
  std::set<long long> indices;
  std::set<std::string> members;
};

}  // namespace

HiddenCheck CheckHidden(const Session& session, const std::vector<Hidden>& hidden) {
  HiddenCheck check;
  // The owners first, each looked up once, in the order they are named.
  std::map<std::pair<std::string, LONG>, bool> registered;
  for (const Hidden& h : hidden) {
    const auto key = std::make_pair(h.owner, KindOf(h));
    auto at = registered.find(key);
    // On a miss, store whether the session finds the owner. The key's kind keeps an array and a
    // collection of the same name apart.
    if (at == registered.end()) at = registered.emplace(key, session.Find(h.owner, key.second) != nullptr).first;
    if (!at->second) {
      check.wrong = std::string("--hide names no registered ") + (IsElement(h) ? "array" : "collection") + ": " +
                    Quoted(h.owner);
      return check;
    }
  }
  if (hidden.empty()) return check;

  Session probe(session.module());
  if (FAILED(check.hr = probe.Open())) {
    check.failed = "creating the component's classes";
    return check;
  }
  // The probe's tracing is switched off before it registers or builds anything.
  probe.env().rec().SetTracing(false);
  if (FAILED(check.hr = probe.RegisterAll())) {
    check.failed = "registration";
    return check;
  }
  std::map<std::pair<std::string, LONG>, Parts> built;
  for (const Hidden& h : hidden) {
    const auto key = std::make_pair(h.owner, KindOf(h));
    auto at = built.find(key);
    if (at == built.end()) {
      const auto* owner = probe.Find(h.owner, key.second);
      if (!owner) {
        // The given session found this owner but the probe did not, so this is reported as a
        // failure with E_UNEXPECTED, not as a wrong --hide.
        check.hr = E_UNEXPECTED;
        check.failed = "registering " + h.owner;
        return check;
      }
      if (FAILED(check.hr = probe.Build(*owner))) {
        check.failed = "building " + h.owner;
        return check;
      }
      Parts parts;
      const standin::Json description = probe.Describe(*owner);
      // A missing Elements or Members list reads as empty. An element without Index is kept as -1,
      // and a member without Name as "".
      for (const auto& e : description.value("Elements", standin::Json::array()))
        parts.indices.insert(e.value("Index", -1LL));
      for (const auto& m : description.value("Members", standin::Json::array()))
        parts.members.insert(m.value("Name", ""));
      at = built.emplace(key, std::move(parts)).first;
    }
    const Parts& parts = at->second;
    if (IsElement(h) ? parts.indices.count(h.index) == 0 : parts.members.count(h.member) == 0) {
      check.wrong = std::string("--hide names no ") + (IsElement(h) ? "element" : "member") + " of " + h.owner +
                    ": " + (IsElement(h) ? std::to_string(h.index) : Quoted(h.member));
      return check;
    }
  }
  return check;
}

}  // namespace host
