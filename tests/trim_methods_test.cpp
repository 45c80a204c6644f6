// The trim and self-test methods: the self test's outcomes, the run-time
// paths into the trimmed device variable with their reports, the reads of
// the trim selection, and a Single read from a double. Their main paths
// stand in method_main_paths_test.cpp, their edge cases in
// device_method_edge_cases_test.cpp, their attribute builders in
// method_attributes_test.cpp.
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "trim_fixture.h"

namespace {

using Lines = std::vector<std::string>;
using standin::Json;

// The two point prompts, an empty line between their sentences, are 128 and
// 134 characters: both fit the 135 of disp_string1.
TEST(TrimMethods, ThePointPromptsFitTheirCharArray) {
  runs::Runs r;
  trimfix::Prepare(r);
  // The script answers the trim's prompts in order with values and list choices; the readings 4
  // and 20 match the lower and upper trim points TrimValues gives device variable 0, so both point
  // prompts are reached.
  r.Script({"value 0", "value 4", "select 0", "value 20", "select 0", "select 1"});
  ASSERT_EQ(r.Run(u"device_variable_trim"), S_OK);
  std::vector<size_t> lengths;
  // Only Acknowledge calls whose second argument is an array are counted: those prompts pass
  // variable ids, as [128,129] in the last test, while the plain warnings pass 0 there.
  for (const Json& line : r.script().log)
    if (line["op"] == "Acknowledge" && line["args"][1].is_array())
      lengths.push_back(line["args"][0].get<std::string>().size());
  // Exactly two such prompts are expected, lower first, then upper; a third prompt or a longer
  // text fails the comparison.
  EXPECT_EQ(lengths, (std::vector<size_t>{128, 134}));
}

// Each body makes its char arrays in their order and sizes before it takes
// its builtins object: warning_message's is 126 beside a length of 125; the
// DAC-trim bodies' locals stand in different orders, their char arrays in
// the same.
TEST(TrimMethods, EachBodyStartsWithItsCharArrays) {
  // methods lists the bodies that share one layout; sizes gives their char array sizes in
  // declaration order, which calls::RunStart turns into the expected opening of the trace.
  struct Case {
    std::vector<std::string> methods;
    std::vector<int> sizes;
  };
  // runs::kDacTrimMethods shares one row because the DAC-trim bodies declare the same char arrays
  // in the same order.
  const Case cases[] = {
      {{"return_to_normal"}, {60}},
      {{"warning_message"}, {126}},
      {{"trim_warning"}, {90}},
      {runs::kDacTrimMethods, {3, 60, 60}},
      {{"device_variable_trim"}, {3, 135, 60}},
      {{"device_variable_trim_reset"}, {3, 100, 60}},
      {{"zero_trim"}, {3, 60, 60}},
      {{"Self_Test_Method"}, {3, 25}},
      {{"leave_fixed_current_mode"}, {3, 60}},
      {{"loop_test"}, {3, 60, 60}},
      {{"applied_rerange"}, {3, 60, 60}},
      {{"scaled_dac_trim"}, {3, 60, 60}},
  };
  for (const Case& c : cases)
    for (const std::string& method : c.methods) {
      SCOPED_TRACE(method);
      runs::Runs r;
      trimfix::Prepare(r);
      // The script aborts at the first Acknowledge, so each run stops soon after its opening; the
      // run still has to return S_OK.
      r.Script({"abort Acknowledge"});
      ASSERT_EQ(r.Run(fixture::U(method)), S_OK);
      const Lines start = calls::RunStart(method, c.sizes);
      const Lines trace = r.k.Trace();
      // The trace must be at least as long as the expected start before its prefix is cut, or the
      // iterator arithmetic below would run past its end.
      ASSERT_GE(trace.size(), start.size());
      // Only the prefix is compared, so what a body does after taking its builtins object can
      // change without failing this test.
      EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(start.size())), start);
    }
}

// ---- the self test: passed only when command 41 answered 0 and the last 48
// answered 0 or one of its warnings (8, 14); its errors (5, 6, 16) are shown

struct SelfTestCase {
  const char* name;
  // Each "rc" line sets a command's successive answers, e.g. "rc 48 32 32 32 0" gives three busy
  // answers then 0; an empty script lets every command answer 0, as the first case shows.
  Lines script;
  // The ops after the opening "About to perform self test" acknowledgement, which the test puts in
  // front of them.
  Lines expected;
  int reads;  // number_of_retries at the closing prompt, -1: none shown
};

// The poll of command 48 ends after five reads: the busy-every-time case scripts six answers of
// 32, yet only five GetMoreStatus calls appear and the count shows 5.
const SelfTestCase kSelfTests[] = {
    // The number of reads.
    {"41 and 48 answer 0: one read, passed", {}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 0)-",
         R"-(Acknowledge "Self test passed", 0)-",
     }, 1},
    {"48 busy three times, then 0: four reads, passed", {"rc 48 32 32 32 0"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 0)-",
         R"-(Acknowledge "Self test passed", 0)-",
     }, 4},
    {"48 busy every time: five reads, never a sixth, the stuck message", {"rc 48 32 32 32 32 32 32"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(PutMessage "Aborting test. Device may be stuck in self test", 0)-",
     }, 5},
    {"41 refused and 48 busy every time: the stuck message", {"rc 41 6", "rc 48 32 32 32 32 32"}, {
         R"-(Send 41 -> 6)-",
         R"-(DisplayResponseStatus 41, 6)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(PutMessage "Aborting test. Device may be stuck in self test", 0)-",
     }, 5},
    // The last answer of 48 after a 41 that answered 0: its warnings pass,
    // unshown; its errors are shown and do not pass.
    {"48 answers 8: passed, nothing shown", {"rc 48 8"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 8)-",
         R"-(Acknowledge "Self test passed", 0)-",
     }, 1},
    {"48 answers 14: passed, nothing shown", {"rc 48 14"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 14)-",
         R"-(Acknowledge "Self test passed", 0)-",
     }, 1},
    {"48 busy, then 8: two reads, passed", {"rc 48 32 8"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 8)-",
         R"-(Acknowledge "Self test passed", 0)-",
     }, 2},
    {"48 answers 5: its status shown, no pass", {"rc 48 5"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 5)-",
         R"-(DisplayResponseStatus 48, 5)-",
     }, -1},
    {"48 answers 6: its status shown, no pass", {"rc 48 6"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 6)-",
         R"-(DisplayResponseStatus 48, 6)-",
     }, -1},
    {"48 busy, then 16: the last code shown, no pass", {"rc 48 32 16"}, {
         R"-(Send 41 -> 0)-",
         R"-(GetMoreStatus -> 32)-",
         R"-(GetMoreStatus -> 16)-",
         R"-(DisplayResponseStatus 48, 16)-",
     }, -1},
    // Command 41 refused: shown when it came, the polling as usual, never a
    // pass; the last 48 shown only when it failed.
    {"41 refused, 48 answers 0: no pass", {"rc 41 16"}, {
         R"-(Send 41 -> 16)-",
         R"-(DisplayResponseStatus 41, 16)-",
         R"-(GetMoreStatus -> 0)-",
     }, -1},
    {"41 refused, 48 answers 8: no pass, the warning not shown", {"rc 41 16", "rc 48 8"}, {
         R"-(Send 41 -> 16)-",
         R"-(DisplayResponseStatus 41, 16)-",
         R"-(GetMoreStatus -> 8)-",
     }, -1},
    {"41 refused, 48 answers 14: no pass, the warning not shown", {"rc 41 6", "rc 48 14"}, {
         R"-(Send 41 -> 6)-",
         R"-(DisplayResponseStatus 41, 6)-",
         R"-(GetMoreStatus -> 14)-",
     }, -1},
    {"41 refused and 48 answers 6: both shown", {"rc 41 16", "rc 48 6"}, {
         R"-(Send 41 -> 16)-",
         R"-(DisplayResponseStatus 41, 16)-",
         R"-(GetMoreStatus -> 6)-",
         R"-(DisplayResponseStatus 48, 6)-",
     }, -1},
};

TEST(TrimMethods, SelfTestOutcomes) {
  for (const SelfTestCase& c : kSelfTests) {
    SCOPED_TRACE(c.name);
    runs::Runs r;
    r.Script(c.script);
    // The method returns S_OK whatever the device answers; a failed test shows only as a displayed
    // status or the stuck message.
    EXPECT_EQ(r.Run(u"Self_Test_Method"), S_OK);
    // r.Ops keeps only these five ops, so the body's other calls do not enter the comparison.
    EXPECT_EQ(r.Ops({"Send", "DisplayResponseStatus", "GetMoreStatus", "PutMessage", "Acknowledge"}),
              calls::Concat({{R"-(Acknowledge "About to perform self test", 0)-"}, c.expected}));
    // number_of_retries as the closing prompt's locals show it.
    int reads = -1;
    // Each GetMoreStatus resets reads to -1, so only locals shown after the last poll count; a
    // case that ends on a displayed status, with no closing prompt, keeps -1. For "rc 48 32 32 32
    // 0", four polls are followed by the passed prompt, whose locals show 4.
    for (const Json& line : r.script().log) {
      if (line["op"] == "GetMoreStatus") reads = -1;
      // The value of the first pair in the locals is the one taken as number_of_retries.
      if (line["op"] == "SetLocals") reads = line["args"][0][0][1];
    }
    EXPECT_EQ(reads, c.reads);
  }
}

// ---- the run-time paths into the trimmed device variable

std::string At(int line, int column, const std::string& message) {
  // Builds the text a path error gives at a line and column of the common-practice source, so each
  // expected report names the position of its site.
  return runs::PathReport(runs::kCommonPracticeSource, line, column, message);
}
// The three messages a path can give: a non-collection where a collection is needed, a member that
// is absent, and a non-variable where a Variable is needed.
const std::string kCollections = "reference must evaluate to collections";
const std::string kNothing = "reference evaluates to Nothing";
const std::string kVariable = "reference must evaluate to Variable";
// What leave_fixed_current_mode reports of the loop trim's path, as its abort
// method.
const std::string kLeaveCollections =
    R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL: 446, 63: reference must evaluate to collections)";
// These two name a fixed source path and differ only in column, 63 for the collection and 69 for
// the member; they are used as written, not built with At.
const std::string kLeaveNothing =
    R"(C:\\OSTREL_DTMv3\\import\\OSTREL_CMN7_2_rev1.DDL: 446, 69: reference evaluates to Nothing)";

// Device variable 0's collection without one member, or with that member
// naming another item.
std::vector<fixture::Member> Without(const char16_t* member, const fixture::Member* instead = nullptr) {
  // Keeps trimfix::Members(0) in order, dropping the named member or putting instead in its place;
  // if no member has that name, the list comes back whole.
  std::vector<fixture::Member> out;
  for (const fixture::Member& m : trimfix::Members(0))
    if (m.name != member) {
      out.push_back(m);
    } else if (instead) {
      out.push_back(*instead);
    }
  return out;
}

// What every site of a DAC-trim body reports, at the column of its
// collection or of its member.
struct SiteReports {
  // true places each site's report at the member's column, false at the collection's;
  // DacTrim(method)->Report takes it together with message.
  bool atMember;
  std::string message;
};

struct PathCase {
  const char* name;
  std::vector<std::string> methods;  // each run on a kernel of its own
  Lines script;
  // Runs after trimfix::Prepare, so it replaces the collection or array that Prepare filled.
  void (*setup)(runs::Runs&);
  std::vector<std::string> reports;  // after the sites' reports, if any
  // The filter passed to r.Ops; only these ops are compared with expected.
  Lines ops;
  Lines expected;
  // A DAC-trim body's reports, one per site as a run with one reading per
  // point reaches it.
  std::optional<SiteReports> sites = {};
};

// Each case breaks one link of the path from the trim code to device variable 0's members and
// checks both the reports and what the builtins then receive: a broken link yields !Nothing!,
// which reads as 0 or 0.0.
const PathCase kPathCases[] = {
    {"element 0 no collection: one report per site, in order", {"device_variable_trim"},
     {"value 0", "value 4", "select 0", "select 1"},
     [](runs::Runs& r) {
       // Element 0 names a Variable instead of a collection, so each site that indexes
       // transmitter_variables with code 0 gives a kCollections report, seven in all, in the order
       // the run reaches them.
       std::vector<fixture::Element> elements = {{0, u"Value_var0", kernel::kVariable}};
       fixture::FillArray(r.k, u"transmitter_variables", elements);
     },
     {At(3635, 52, kCollections), At(3636, 52, kCollections), At(3641, 57, kCollections),
      At(3668, 62, kCollections), At(3669, 60, kCollections), At(3670, 60, kCollections),
      At(3680, 75, kCollections)},
     {"VarId", "GetIntegerValue", "AssignInteger"},
     {
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
     }},
    {"no TRIM_POINT_SUPPORT: one report, the trim code what !Nothing! gives", {"device_variable_trim"},
     {"value 0", "value 4", "select 0", "select 1"},
     [](runs::Runs& r) { fixture::FillCollection(r.k, u"device_variable_0", Without(u"TRIM_POINT_SUPPORT")); },
     {At(3641, 97, kNothing)},
     {"VarId", "GetIntegerValue", "AssignInteger"},
     {
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(VarId "Value_var0" -> 128)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(VarId "Units_var0" -> 129)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 0)-",
     }},
    {"DIGITAL_UNITS no variable: reported at its member column", {"device_variable_trim"},
     {"value 0", "value 4", "select 0", "value 20", "select 0", "select 1"},
     [](runs::Runs& r) {
       // DIGITAL_UNITS stays but names device_variable_3, a collection, so the site that reads it
       // as a Variable reports at the member's column, 92, where the first case's report at that
       // same site stood at the collection's column, 52.
       const fixture::Member collection = {u"DIGITAL_UNITS", u"device_variable_3", kernel::kCollection};
       fixture::FillCollection(r.k, u"device_variable_0", Without(u"DIGITAL_UNITS", &collection));
     },
     {At(3636, 92, kVariable)},
     {"VarId"},
     {
         R"-(VarId "Value_var0" -> 128)-",
         R"-(VarId "!Nothing!" -> 0)-",
     }},
    {"no element for the code: nothing reported, !Nothing! to every builtin", {"device_variable_trim"},
     {"value 16", "value 4", "select 0", "select 1"},
     [](runs::Runs&) {},
     {},
     {"VarId", "GetIntegerValue", "GetDoubleValue", "GetDevVarValue"},
     {
         R"-(GetDevVarValue "Select fld dev var sensor to trim", 0, "device_variable_trim_code" -> 16)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(GetIntegerValue "!Nothing!" -> 0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(GetDoubleValue "!Nothing!" -> 0.0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(GetDoubleValue "!Nothing!" -> 0.0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(GetDoubleValue "!Nothing!" -> 0.0)-",
         R"-(GetIntegerValue "device_variable_trim_code" -> 16)-",
         R"-(GetDevVarValue "Enter meter value", 0, "!Nothing!" -> 4)-",
     }},
    {"reset, device variable 4: its own variables, nothing reported", {"device_variable_trim_reset"},
     {"value 4", "select 1"},
     [](runs::Runs&) {},
     {},
     {"GetDoubleValue", "VarId"},
     {
         R"-(GetDoubleValue "LowerTrimPoint_var4" -> 0.0)-",
         R"-(GetDoubleValue "UpperTrimPoint_var4" -> 0.0)-",
         R"-(VarId "Units_var4" -> 233)-",
     }},
    {"reset, no TRIM_POINT_UNITS: one report, the points read as usual", {"device_variable_trim_reset"},
     {"value 0", "select 1"},
     [](runs::Runs& r) { fixture::FillCollection(r.k, u"device_variable_0", Without(u"TRIM_POINT_UNITS")); },
     {At(3909, 88, kNothing)},
     {"GetDoubleValue", "VarId", "SelectFromList"},
     {
         R"-(GetDoubleValue "LowerTrimPoint_var0" -> 4.0)-",
         R"-(GetDoubleValue "UpperTrimPoint_var0" -> 20.0)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(SelectFromList "Current trimpoints: %{lower_trim_point} and %{upper_trim_point} %{0}.\r\n\r\nDo you want to reset them?", [0,0], "Yes;No" -> 1)-",
     }},
    {"reset, element 0 no collection: three reports, the question still asked", {"device_variable_trim_reset"},
     {"value 0", "select 1"},
     [](runs::Runs& r) {
       // The same broken element 0 as in the first case: both points read 0.0 and the units id is
       // 0, each with a report, yet the reset still reaches its question.
       std::vector<fixture::Element> elements = {{0, u"Value_var0", kernel::kVariable}};
       fixture::FillArray(r.k, u"transmitter_variables", elements);
     },
     {At(3903, 60, kCollections), At(3904, 60, kCollections), At(3909, 48, kCollections)},
     {"GetDoubleValue", "VarId", "SelectFromList"},
     {
         R"-(GetDoubleValue "!Nothing!" -> 0.0)-",
         R"-(GetDoubleValue "!Nothing!" -> 0.0)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(SelectFromList "Current trimpoints: %{lower_trim_point} and %{upper_trim_point} %{0}.\r\n\r\nDo you want to reset them?", [0,0], "Yes;No" -> 1)-",
     }},
    {"loop trim, dynamic_variables[1] no collection: each site reported as reached", runs::kDacTrimMethods,
     {"value 4.01", "select 0", "value 20", "select 0"},
     [](runs::Runs& r) {
       // Element 0 resolves to device_variable_0 but element 1 names a Variable, so each DAC-trim
       // site that reaches dynamic_variables[1] reports at its collection column, and
       // leave_fixed_current_mode, run as the abort method, adds its own report; the indented
       // AssignFloat of 0.0 is made inside it.
       std::vector<fixture::Element> elements = {{0, u"device_variable_0"}, {1, u"loop_current_var1", kernel::kVariable}};
       fixture::FillArray(r.k, u"dynamic_variables", elements);
     },
     {kLeaveCollections},
     {"AssignFloat", "VarId", "GetDevVarValue"},
     {
         R"-(AssignFloat "!Nothing!", 4.0)-",
         R"-(VarId "!Nothing!" -> 0)-",
         R"-(GetDevVarValue "Enter meter value", 0, "!Nothing!" -> 4.01)-",
         R"-(AssignFloat "!Nothing!", 4.0)-",
         R"-(AssignFloat "!Nothing!", 20.0)-",
         R"-(GetDevVarValue "Enter meter value", 0, "!Nothing!" -> 20)-",
         R"-(AssignFloat "!Nothing!", 20.0)-",
         R"-(  AssignFloat "!Nothing!", 0.0)-",
     },
     SiteReports{false, kCollections}},
    {"loop trim, no element 1: nothing reported", runs::kDacTrimMethods,
     {"value 4.01", "select 0", "value 20", "select 0"},
     [](runs::Runs& r) {
       // Only element 0 is filled, so element 1 is absent: the path yields !Nothing! without any
       // report, and the case sets no sites.
       std::vector<fixture::Element> elements = {{0, u"device_variable_0"}};
       fixture::FillArray(r.k, u"dynamic_variables", elements);
     },
     {},
     {"VarId"},
     {
         R"-(VarId "!Nothing!" -> 0)-",
     }},
    {"loop trim on device variable 2: no ANALOG_VALUE, reported as Nothing", runs::kDacTrimMethods,
     {"value 4.01", "select 0", "value 20", "select 0"},
     [](runs::Runs& r) { fixture::DynamicVariables(r.k, {0, 2, 2, 3}); },
     {kLeaveNothing},
     {"VarId"},
     {
         R"-(VarId "!Nothing!" -> 0)-",
     },
     SiteReports{true, kNothing}},
};

TEST(TrimMethods, PathsOnFixtures) {
  for (const PathCase& c : kPathCases)
    for (const std::string& method : c.methods) {
      SCOPED_TRACE(std::string(c.name) + ", " + method);
      runs::Runs r;
      trimfix::Prepare(r);
      // setup must come after Prepare, which would otherwise refill the collection or array the
      // case has broken.
      c.setup(r);
      r.Script(c.script);
      EXPECT_EQ(r.Run(fixture::U(method)), S_OK);
      std::vector<std::string> reports;
      // Runs only when the case has sites: one expected report per DAC-trim site,
      // runs::kDacTrimSites in all, at the method's own positions; the case's fixed reports are
      // appended after them.
      for (int site = 0; c.sites && site < runs::kDacTrimSites; ++site)
        reports.push_back(
            runs::DacTrim(method)->Report(runs::DacTrimSite(site), c.sites->atMember, c.sites->message));
      calls::Append(reports, c.reports);
      // The errors must match in content and in order, so an extra, missing or reordered report
      // fails.
      EXPECT_EQ(r.k.env().Errors(), reports);
      EXPECT_EQ(r.Ops(c.ops), c.expected);
    }
}

// Each site reads the trim selection once, right after the array was found
// and before its element is asked for; no array, no read.
TEST(TrimMethods, TheTrimSelectionIsReadOncePerSite) {
  // The three calls one site makes: it finds the array, reads the trim code, then asks for element
  // 0 with that code.
  const Lines site = {R"-(IKernel.GetArrayAttrs(<ItemRef "transmitter_variables" 8>))-",
                      R"-(IBuiltins.GetIntegerValue("device_variable_trim_code"))-",
                      R"-(IKernel.GetArrayElement(<ArrayAttrs "transmitter_variables">, VT_I2 0))-"};
  {
    runs::Runs r;
    trimfix::Prepare(r);
    r.Script({"value 0", "value 4", "select 0", "value 20", "select 0", "select 1"});
    ASSERT_EQ(r.Run(u"device_variable_trim"), S_OK);
    // Only the calls these filters select are kept, so the other kernel calls between sites do not
    // matter.
    const Lines reads = support::Only(
        r.k.Trace(), {"IKernel.GetArrayAttrs", "IBuiltins.GetIntegerValue(\"device_variable_trim_code\")",
                      "IKernel.GetArrayElement"});
    Lines expected;
    for (int n = 0; n < 13; ++n) calls::Append(expected, site);  // 3 identifiers and support, 5 lower, 5 upper
    EXPECT_EQ(reads, expected);
  }
  {
    runs::Runs r;
    trimfix::Prepare(r);
    std::vector<standin::Fault> noArray;
    // The first eight GetArrayAttrs calls find no object, so those sites stop before reading the
    // trim code; the run then reads no trim code at all, its one integer read goes to !Nothing!,
    // and nothing is reported.
    for (int n = 1; n <= 8; ++n) noArray.push_back({n, "IKernel.GetArrayAttrs", S_OK, standin::FaultMode::kNoObject});
    r.Script({"value 0", "value 4", "select 0", "select 1"});
    ASSERT_EQ(r.Run(u"device_variable_trim", VARIANT_FALSE, noArray), S_OK);
    EXPECT_EQ(r.Ops({"GetIntegerValue"}), Lines{R"-(GetIntegerValue "!Nothing!" -> 0)-"});
    EXPECT_EQ(r.k.env().Errors(), std::vector<std::string>{});
  }
}

// ---- a double read into a Single local

TEST(TrimMethods, ADoubleReadBecomesTheNearestSingle) {
  struct Case {
    double value;
    Json local;  // as the locals show it
  };
  // Each double is stored in LowerTrimPoint_var0 and read into a Single local: values beyond the
  // float range become infinities, 0x1.fffffefp127 lies below the halfway point and rounds down to
  // FLT_MAX, 1e-50 underflows to 0, and 4.000000001 rounds to 4.
  const Case cases[] = {
      {1e300, "Infinity"},
      {-1e300, "-Infinity"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {FLT_MAX, static_cast<double>(FLT_MAX)},
      {0x1.ffffffp127, "Infinity"},  // halfway to the next power: rounds to even, past the range
      {0x1.fffffefp127, static_cast<double>(FLT_MAX)},
      {1e-50, 0.0},
      {4.000000001, 4.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    runs::Runs r;
    trimfix::Prepare(r);
    // An R8 value replaces the Single that TrimValues set, so the read has to narrow a double.
    fixture::SetValue(r.k, u"LowerTrimPoint_var0", com::Variant::R8(c.value));
    r.Script({"value 0", "select 1"});
    ASSERT_EQ(r.Run(u"device_variable_trim_reset"), S_OK);
    Json shown;
    for (const Json& line : r.script().log)
      if (line["op"] == "SetLocals")
        for (const Json& pair : line["args"][0])
          if (pair[0] == "lower_trim_point") shown = pair[1];
    // Numbers are compared after both sides are narrowed to float, since the locals show the
    // Single widened to a double; infinities and NaN come as strings and are compared as text.
    if (shown.is_number()) {
      EXPECT_EQ(static_cast<float>(shown.get<double>()), static_cast<float>(c.local.get<double>()));
    } else {
      EXPECT_EQ(shown, c.local);
    }
  }
}

// ---- what the stand-in keeps of a value

// An integral value within 16 bits is kept as VT_I2, any other number as
// VT_R4, which a path reads as the index 0.
TEST(TrimMethods, TheStandinKeepsSmallIntegersAsIntegers) {
  struct Case {
    const char* entered;
    VARTYPE kept;
    int read;
  };
  // -32768, the lowest 16-bit value, still stays VT_I2; nan is kept as VT_R4 like 2.5, and so
  // reads as index 0.
  for (const Case& c : {Case{"7", VT_I2, 7}, Case{"-32768", VT_I2, -32768}, Case{"2.5", VT_R4, 0},
                        Case{"70000", VT_R4, 0}, Case{"nan", VT_R4, 0}}) {
    SCOPED_TRACE(c.entered);
    runs::Runs r;
    trimfix::Prepare(r);
    r.Script({std::string("value ") + c.entered, "select 1"});
    ASSERT_EQ(r.Run(u"device_variable_trim_reset"), S_OK);
    com::Variant v;
    // The kept type is read back from the variable itself, not from the log.
    ASSERT_EQ(r.k.Var(u"device_variable_trim_code")->get_Value(v.get()), S_OK);
    EXPECT_EQ((*v).vt, c.kept);
    // front() is the first read of the trim code, made right after the entered value was stored.
    EXPECT_EQ(r.Ops({"GetIntegerValue"}).front(),
              R"-(GetIntegerValue "device_variable_trim_code" -> )-" + std::to_string(c.read));
  }
  // AssignInteger keeps the support code as the device's commands read it.
  runs::Runs r;
  trimfix::Prepare(r);
  // The same answers as in the prompt test, taking the trim through both points.
  r.Script({"value 0", "value 4", "select 0", "value 20", "select 0", "select 1"});
  ASSERT_EQ(r.Run(u"device_variable_trim"), S_OK);
  com::Variant v;
  ASSERT_EQ(r.k.Var(u"TrimSupport_var0")->get_Value(v.get()), S_OK);
  EXPECT_EQ((*v).vt, VT_I2);
  // TrimValues set 3, so the 2 read back shows that the trim's own AssignInteger wrote the support
  // code and that it was kept as VT_I2.
  EXPECT_EQ((*v).iVal, 2);
}

// A failing abort method ends the run that called it with its status: the
// abort methods after it do not run.
TEST(TrimMethods, AFailingTrimWarningEndsTheTrim) {
  runs::Runs r;
  trimfix::Prepare(r);
  // The script would abort at the SelectFromList after the lower point, and the fault makes the
  // fifth Acknowledge of the run fail with E_FAIL.
  r.Script({"value 0", "value 4", "abort SelectFromList"});
  // The fifth acknowledgement is trim_warning's.
  EXPECT_EQ(r.Run(u"device_variable_trim", VARIANT_FALSE, {{5, "IBuiltins.Acknowledge", E_FAIL}}), E_FAIL);
  // The trim shows four acknowledgements, then AbortMethods lists trim_warning before
  // return_to_normal; the indented lines run inside trim_warning, whose failed Acknowledge
  // (0x80004005 is E_FAIL) ends the run, so return_to_normal never gets its builtins.
  EXPECT_EQ(r.Ops({"GetBuiltins", "Acknowledge", "AbortMethods"}),
            (Lines{
                R"-(GetBuiltins "device_variable_trim")-",
                R"-(Acknowledge "WARN-Loop should be removed from automatic control", 0)-",
                R"-(Acknowledge "WARN-This will affect sensor calibration", 0)-",
                R"-(Acknowledge "Connect reference meter to trim device variable", 0)-",
                R"-(Acknowledge "Apply input between %{trim_min} and %{trim_max}, previous trim = %{trim_point}.\r\n\r\nProcess value is %0 %1. Press OK when stable.", [128,129])-",
                R"-(AbortMethods -> ["trim_warning","return_to_normal"])-",
                R"-(  GetBuiltins "trim_warning")-",
                R"-(  Acknowledge "WARN-Only one of the trim values was performed. Your device may be in an unstable state.", 0 ! 0x80004005)-",
            }));
}

}  // namespace
