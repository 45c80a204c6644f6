// The texts of the bodies in the user's languages (the main paths stand in
// method_main_paths_test.cpp, the edge cases in method_edges.h's two tables).
#include "calls.h"
#include "method_runs.h"
#include "trim_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Texts the DD keeps in one language read the same in every language of the
// user, beside localised ones: the loop test's options, the trim reset's
// question, the self test's texts, the device-variable trim's connect text.
TEST(MethodBody, OneLanguageTextsInEveryLanguage) {
  struct Case {
    const char* language;
    const char16_t* method;
    Lines script;
    Lines ops;
    std::function<Lines(runs::Runs&)> expected;
  };
  const Case cases[] = {
      {"fr", u"loop_test", {"select 6"}, {"SelectFromList"},
       [](runs::Runs&) {
         return Lines{R"-(SelectFromList "Choisir le niveau de sortie analogique", 0, "4mA;8mA;12mA;16mA;20mA;Other;End" -> 6)-"};
       }},
      {"kt", u"loop_test", {"select 6"}, {"SelectFromList"},
       [](runs::Runs&) {
         return Lines{R"-(SelectFromList "anarogusyuturyoku reberuwo senntakusitekudasai", 0, "4mA;8mA;12mA;16mA;20mA;Other;End" -> 6)-"};
       }},
      {"de", u"device_variable_trim_reset", {"value 0", "select 1"}, {"SelectFromList"},
       [](runs::Runs& r) {
         return Lines{"SelectFromList \"Current trimpoints: %{lower_trim_point} and %{upper_trim_point} %{0}.\\r\\n\\r\\n"
                      "Do you want to reset them?\", [" +
                      std::to_string(r.VarPos(u"Units_var0")) + ",0], \"Ja;Nein\" -> 1"};
       }},
      {"kt", u"Self_Test_Method", {}, {"Acknowledge", "Delay"},
       [](runs::Runs&) {
         return Lines{R"-(Acknowledge "About to perform self test", 0)-", R"-(Delay 15, "Performing self test", 0)-",
                      R"-(Acknowledge "Self test passed", 0)-"};
       }},
      {"fr", u"device_variable_trim", {"abort Acknowledge 3"}, {"Acknowledge"},
       [](runs::Runs&) {
         return Lines{R"-(Acknowledge "ATTENTION- Sortir la boucle du mode automatique", 0)-",
                      R"-(Acknowledge "ATTENTION- Cela va affecter l'?talonnage du capteur", 0)-",
                      R"-(Acknowledge "Connect reference meter to trim device variable", 0)-",
                      R"-(  Acknowledge "NOTA- La boucle peut ?tre remise en mode automatique", 0)-"};
       }},
  };
  for (const Case& c : cases) {
    runs::Runs r;
    trimfix::Prepare(r);
    r.script().language = c.language;
    r.Script(c.script);
    EXPECT_EQ(r.Run(c.method), S_OK) << c.language << " " << com::ToUtf8(c.method);
    EXPECT_EQ(r.Ops(c.ops), c.expected(r)) << c.language << " " << com::ToUtf8(c.method);
  }
}

}  // namespace
