// The common-practice commands and alarm_select_code: the final state of
// every one, the counts of the DD, alarm_select_code's calls, the frame's
// invariants over every built command, and the fault sweep with paths that
// resolve. Their calls, paths, null answers and builds again stand in
// common_practice_paths_test.cpp.
#include <string>
#include <vector>

#include "common_practice_device.h"

namespace {

using namespace practice;

// Each item from EveryItem is built by name and kind; the build must report no lines, and the
// state read afterwards must equal the state stored with that item.
TEST_F(CommonPracticeTest, EveryItemEndsAsTheDDGivesIt) {
  for (const Final& f : EveryItem()) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(d_.Build(f.name, f.kind), Lines{});
    EXPECT_EQ(d_.State(f.name, f.kind), f.state);
  }
}

TEST_F(CommonPracticeTest, TheCountsOfTheDD) {
  // 226 data items, 51 of them paths, three constants; 198 response codes.
  size_t items = 0, constants = 0, codes = 0;
  // Each command is built before its state is read. Items are counted over both the Request and
  // Reply lists of every transaction, and a Type of 0 marks an item as a constant.
  for (const std::string& name : kCommands) {
    d_.Build(name);
    const Json state = d_.State(name);
    for (const Json& t : state["Transactions"])
      for (const char* list : {"Request", "Reply"})
        for (const Json& item : t[list]) {
          ++items;
          if (item["Type"] == 0) ++constants;
        }
    codes += state["ResponseCodes"].size();
  }
  EXPECT_EQ(items, 226u);
  EXPECT_EQ(constants, 3u);
  EXPECT_EQ(codes, 198u);
  // With no array elements every path is reported once: 51 texts.
  fixture::FillArray(d_.k, u"transmitter_variables", {});
  fixture::FillArray(d_.k, u"dynamic_variables", {});
  size_t reports = 0;
  // Build returns the lines it reports, so summing their sizes over kCommands counts the reports
  // once both arrays have been emptied.
  for (const std::string& name : kCommands) reports += d_.Build(name).size();
  EXPECT_EQ(reports, 51u);
}

// ------------------------------------------------------------ alarm selection

TEST(AlarmSelectCode, CallsInTheOrderTheDDGives) {
  // The expected trace concatenates the call records in one fixed order, so any reordering of the
  // label, class, help, handling or enumeration steps fails the comparison.
  const Lines expected = Concat({calls::Label("PV Alarm type"), calls::ClassStep({4}), calls::Help(kAlarmHelp),
                                 calls::HandlingStep(true, true), calls::EnumHead(1, 1),
                                 calls::EnumValue(0, "Hi|fr|Haut|de|Hoch"), calls::EnumValue(1, "Lo|fr|Bas|de|Tief")});
  // Each of the three names gets a fresh Kernel, and the trace is cleared after RegisterAll so
  // that only the calls made by BuildVar are compared.
  for (const char16_t* name : {u"alarm_select_code", u"alarm_select_code_var0", u"alarm_select_code_var1"}) {
    SCOPED_TRACE(com::ToUtf8(name));
    support::Kernel k;
    k.RegisterAll();
    k.ClearTrace();
    ASSERT_EQ(k.BuildVar(name), S_OK);
    EXPECT_EQ(k.Trace(), expected);
  }
}

TEST(AlarmSelectCode, TheTwinsOfDeviceVariablesZeroAndOneEndAsTheDDGivesThem) {
  // The help as the DD gives it with the analog-output properties of device
  // variables 0 and 1: one text.
  const std::string help =
    "Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects "
    "that the Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital "
    "Value representation may not be determinate.|fr|Type d'alarme de sortie analogique- D?finit la "
    "fa?on dont se comporte la sortie analogique quand l'instrument d?tecte qu'il n'est pas certain que "
    "la sortie analogique suive la variable d'instrument correspondante. NOTA- La repr?sentation "
    "num?rique peut ?tre ind?termin?e.|de|Analogausgang Alarmart- bestimmt das Verhalten des "
    "Analogausgangs, wenn das Feldger?t feststellt, da? der Analogausgang m?glicherweise nicht mehr in "
    "Uebereinstimmung mit der Variablen des Feldger?ts ist. ANMERKUNG- Der digitale Wert kann unbestimmt "
    "sein.|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
    "bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - .e.dezitaruti "
    "hyouziniha eikyousimasenn.";
  // Both variables share one kernel, so the second is built after the first has already been built
  // there. Each must still describe as AlarmSelection with the longer help text.
  support::Kernel k;
  k.RegisterAll();
  for (const char16_t* name : {u"alarm_select_code_var0", u"alarm_select_code_var1"}) {
    SCOPED_TRACE(com::ToUtf8(name));
    ASSERT_EQ(k.BuildVar(name), S_OK);
    EXPECT_EQ(k.Describe(name), AlarmSelection(help));
  }
}

TEST(AlarmSelectCode, EveryClassTrueEndsWithAnalogOutputAloneAgainAndAgain) {
  support::Kernel k;
  k.RegisterAll();
  com::Ptr<IVarClassFlags> flags;
  // Every class flag of alarm_select_code is set true, for indexes 0 to kVarClassCount-1. put_Flag
  // takes the index by pointer, so a local copy is passed instead of the loop counter.
  ASSERT_EQ(k.Var(u"alarm_select_code")->get_ClassFlags(flags.put()), S_OK);
  for (LONG i = 0; i < kernel::kVarClassCount; ++i) {
    LONG index = i;
    ASSERT_EQ(flags->put_Flag(&index, VARIANT_TRUE), S_OK);
  }
  // Building twice shows the result does not depend on an earlier build. With all class flags set,
  // both builds must describe as AlarmSelection with kAlarmHelp.
  for (int build = 0; build < 2; ++build) {
    ASSERT_EQ(k.BuildVar(u"alarm_select_code"), S_OK);
    EXPECT_EQ(k.Describe(u"alarm_select_code"), AlarmSelection(kAlarmHelp));
  }
}

// ------------------------------------------------------------ every command

TEST(Records, EveryBuiltCommandKeepsTheFramesInvariants) {
  Device d;
  // Tracing is switched off while every catalogue command is checked, and switched back on after
  // the loop.
  d.k.Rec().SetTracing(false);
  for (const auto& e : palomet::TheCatalogue().commands) {
    const std::string name = com::ToUtf8(std::u16string(e.name));
    SCOPED_TRACE(name);
    d.Build(name);
    const Json state = d.State(name);
    ASSERT_FALSE(state["Transactions"].empty());
    int number = 0;
    for (const Json& t : state["Transactions"]) {
      // Transaction numbers must run 0, 1, 2, … in the order the transactions appear.
      EXPECT_EQ(t["Number"], number++);
      ASSERT_TRUE(t["Request"].is_array());
      ASSERT_TRUE(t["Reply"].is_array());
      for (const char* list : {"Request", "Reply"})
        for (const Json& item : t[list]) {
          // A constant must hold exactly two keys. Any other item must carry a Mask, and may have
          // a true Index only together with a true Info; value() reads a missing key as false.
          if (item["Type"] == 0) {
            EXPECT_EQ(item.size(), 2u) << "a constant has its value alone";
          } else {
            EXPECT_TRUE(item.contains("Mask"));
            EXPECT_FALSE(item.value("Index", false) && !item.value("Info", false)) << "Index without Info";
          }
        }
      // Every reply begins with the response code and the device status.
      ASSERT_GE(t["Reply"].size(), 2u);
      EXPECT_EQ(Short(t["Reply"][0]), "response_code");
      EXPECT_EQ(Short(t["Reply"][1]), "device_status");
    }
    const Json& codes = state["ResponseCodes"];
    ASSERT_FALSE(codes.empty());
    // The first response code must be 0, of type kSuccess, with the description for "No specific
    // error". The strict less-than between neighbours means the codes ascend and none repeats.
    EXPECT_EQ(codes[0]["Code"], 0);
    EXPECT_EQ(codes[0]["Type"], kSuccess);
    EXPECT_EQ(codes[0]["Description"], kDescriptions.at("No specific error"));
    for (size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(codes[i]["Help"], "");
      if (i > 0) {
        EXPECT_LT(codes[i - 1]["Code"].get<int>(), codes[i]["Code"].get<int>()) << "ascending, each once";
      }
    }
  }
  d.k.Rec().SetTracing(true);
}

// ------------------------------------------------------------ fault sweep

HRESULT Injected(int n) { return MAKE_HR(0x80AB0000u | static_cast<unsigned>(n)); }

// Every call of every common-practice command fails in turn, on a device
// where its paths resolve, where one member is missing and where one member
// is not a variable, so that element, member and kind steps and the reports
// are swept as well.
TEST(FaultSweep, CommonPracticeCommandsFailCleanlyWithPathsThatResolveAndReport) {
  // The live text count is taken before any build, and every failed build must leave it unchanged.
  const long texts = com::LiveTexts();
  for (const std::string& name : kCommands) {
    {
      Device d;
      // device_variable_9 is refilled without DIGITAL_VALUE, and with TRIM_POINT_UNITS turned into
      // a menu named root_menu. Paths through it therefore meet a missing member and a member that
      // is not a variable.
      auto members = Members(9);
      std::erase_if(members, [](const fixture::Member& m) { return m.name == u"DIGITAL_VALUE"; });
      for (auto& m : members)
        if (m.name == u"TRIM_POINT_UNITS") m = {u"TRIM_POINT_UNITS", u"root_menu", kernel::kMenu};
      fixture::FillCollection(d.k, u"device_variable_9", members);
      d.Set(u"transmitter_variable_code_2", com::Variant::I2(16));
      d.k.Rec().Reset();
      d.k.Rec().SetTracing(false);
      ASSERT_EQ(d.k.Build(U(name), kernel::kCommand), S_OK) << name;
      // A clean build first counts the recorder's calls. Then, for each n from 1 to that count,
      // only call n fails with Injected(n); for example, n = 3 gives MAKE_HR(0x80AB0003).
      const int calls = d.k.Rec().calls();
      for (int n = 1; n <= calls; ++n) {
        d.k.Rec().Reset();
        d.k.Rec().SetTracing(false);
        d.k.Rec().Inject({n, "", Injected(n)});
        // The object registered for the command is fetched before the failing build. Afterwards,
        // obj must be that same object (compared through IUnknown) and result must stay null, so a
        // failure neither replaces the registration nor returns a result.
        const com::Ptr<IDispatch> registered = d.k.Attrs(U(name), kernel::kCommand);
        com::Ptr<IUnknown> obj, result;
        ASSERT_EQ(d.k.Build(U(name), kernel::kCommand, &obj, &result), Injected(n)) << name << " call " << n;
        EXPECT_FALSE(result) << name << " call " << n;
        com::Ptr<IUnknown> same;
        registered.query(same);
        EXPECT_EQ(obj.get(), same.get()) << name << " call " << n;
        EXPECT_EQ(com::LiveTexts(), texts) << name << " call " << n;
      }
    }
    // The inner block ends the Device's lifetime before this check, so LiveObjects counts only
    // objects still alive after all of this command's builds.
    EXPECT_EQ(standin::LiveObjects(), 0) << name;
  }
}
}  // namespace
