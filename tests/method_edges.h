// The edge cases of the method bodies: each case runs one or more bodies
// against what the user and the device answer, with values the kernel holds,
// and compares the log's lines of the ops it names. Where bodies share a
// procedure, one case runs over each of them and its lines say where their
// logs differ ({method}, {ids}: runs::ForMethod). The cases stand in two
// tables, by the methods they run: those on the loop current and the
// prompts, and those on the device variables. Every case runs twice, in the
// caller's floating-point environment as tests have it and with the
// exceptions some frame applications unmask unmasked, and gives its lines
// in both.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "calls.h"
#include "float_traps.h"
#include "trim_fixture.h"

namespace edges {

using Lines = std::vector<std::string>;

struct Preset {
  const char16_t* variable;
  SHORT value;
};

struct Edge {
  const char* name;
  std::vector<std::string> methods;  // the bodies it runs over, each on a kernel of its own
  Lines script;
  Lines ops;  // the log's lines of these ops
  Lines expected;
  VARIANT_BOOL inAbort = VARIANT_FALSE;
  std::vector<Preset> presets = {};  // values the kernel holds before the run
};

// Runs every case over each of its bodies, with the exceptions masked and
// unmasked.
inline void Run(std::span<const Edge> cases) {
  for (const Edge& e : cases) {
    for (const std::string& method : e.methods) {
      for (const bool unmasked : {false, true}) {
        SCOPED_TRACE(std::string(e.name) + " (" + method + (unmasked ? ", traps unmasked)" : ")"));
        std::optional<floattraps::Unmasked> traps;
        if (unmasked) traps.emplace();
        runs::Runs r;
        trimfix::Prepare(r);
        for (const Preset& p : e.presets) fixture::SetValue(r.k, p.variable, com::Variant::I2(p.value));
        r.Script(e.script);
        EXPECT_EQ(r.Run(fixture::U(method), e.inAbort), S_OK);
        EXPECT_EQ(r.Ops(e.ops), runs::ForMethod(method, e.expected));
      }
    }
  }
}

}  // namespace edges
