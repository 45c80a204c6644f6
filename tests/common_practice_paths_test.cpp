// The common-practice commands at work: the calls of the command frame on a
// command without data, a written request, paths with a literal index and
// with index variables, the two transactions of command 48 and the trim
// commands; what their paths do with whatever the kernel holds; null
// answers; and builds again.
#include <string>
#include <vector>

#include "common_practice_device.h"

namespace {

using namespace practice;

// ------------------------------------------------------------ call traces

TEST_F(CommonPracticeTest, ACommandWithoutDataInstallsAnEmptyRequestBeforeItsReply) {
  // Clearing the trace before each build leaves only this build's kernel calls in the trace, so
  // the expected sequence can begin at the command head.
  d_.k.ClearTrace();
  d_.Build("reset_configuration_change_flag");
  // A command without request data starts its transaction and makes the reply list directly, with
  // no request item between them. The reply holds only the status and the response code. The
  // transaction is appended before the response codes are installed, and those codes come last.
  EXPECT_EQ(d_.k.Trace(), Concat({calls::CommandHead(38, 2), calls::TransactionStart(0), calls::ReplyList(),
                                calls::VariableItem("Reply", "device_status"),
                                calls::VariableItem("Reply", "response_code"), calls::TransactionAppend(),
                                calls::ResponseCodes(k38)}));
}

TEST_F(CommonPracticeTest, AWrittenRequestIsBuiltBeforeTheReplyListIsMade) {
  d_.k.ClearTrace();
  d_.Build("write_number_of_response_preambles");
  // The request item comes between the transaction start and the reply list, so a written request
  // is complete before any reply item is made.
  EXPECT_EQ(d_.k.Trace(),
            Concat({calls::CommandHead(59, 1), calls::TransactionStart(0),
                    calls::VariableItem("Request", "response_preambles"), calls::ReplyList(),
                    calls::VariableItem("Reply", "response_preambles"), calls::VariableItem("Reply", "device_status"),
                    calls::VariableItem("Reply", "response_code"), calls::TransactionAppend(),
                    calls::ResponseCodes(k59)}));
}

TEST_F(CommonPracticeTest, ALiteralPathGoesAsTheIndexOneAndItsMemberAsText) {
  d_.k.ClearTrace();
  d_.Build("write_pv_damping_value");
  // The path has no index variable, so its second part is empty, and the index goes to the element
  // step as VT_I2 1. Element 1 of dynamic_variables is device_variable_0 here, so both the request
  // item and the reply item resolve to DampingValue_var0 through the same steps.
  const Lines damping =
      calls::ResolvedPath("dynamic_variables", "", "VT_I2 1", "device_variable_0", "DAMPING_VALUE");
  EXPECT_EQ(d_.k.Trace(), Concat({calls::CommandHead(34, 1), calls::TransactionStart(0),
                                calls::PathItem("Request", damping, "DampingValue_var0"), calls::ReplyList(),
                                calls::PathItem("Reply", damping, "DampingValue_var0"),
                                calls::VariableItem("Reply", "device_status"),
                                calls::VariableItem("Reply", "response_code"), calls::TransactionAppend(),
                                calls::ResponseCodes(k34)}));
}

TEST_F(CommonPracticeTest, EachIndexVariablePathReadsItsIndexAfresh) {
  d_.k.ClearTrace();
  d_.Build("read_transmitter_variables");
  Lines expected = Concat({calls::CommandHead(33, 0), calls::TransactionStart(0)});
  // Slot 0 of indices and devices is an unused placeholder, so slot n reads entry n directly. Each
  // index keeps the variant type the kernel holds: slot 2 reaches element 7 as VT_UI1 7, and slot
  // 3 reaches element 11 as VT_I4 11.
  const std::string indices[] = {"", "VT_I2 3", "VT_UI1 7", "VT_I4 11", "VT_I2 15"};
  const int devices[] = {0, 3, 7, 11, 15};
  // The request lists the four codes from slot 4 down to slot 1, each with the info and index
  // qualifiers.
  for (int slot = 4; slot >= 1; --slot)
    calls::Append(expected, calls::VariableItem("Request", "transmitter_variable_code_" + std::to_string(slot),
                                                kInfoIndex));
  calls::Append(expected, calls::ReplyList());
  // In the reply, each slot from 4 down to 1 adds its DIGITAL_VALUE and DIGITAL_UNITS path items
  // first and then its code variable. Each path item resolves the index through its own steps.
  for (int slot = 4; slot >= 1; --slot) {
    const std::string code = "transmitter_variable_code_" + std::to_string(slot);
    const std::string device = std::to_string(devices[slot]);
    for (const auto& [member, variable] : {std::pair{"DIGITAL_VALUE", "Value_var"}, {"DIGITAL_UNITS", "Units_var"}})
      calls::Append(expected, calls::PathItem("Reply",
                                              calls::ResolvedPath("transmitter_variables", code, indices[slot],
                                                                  "device_variable_" + device, member),
                                              variable + device));
    calls::Append(expected, calls::VariableItem("Reply", code));
  }
  calls::Append(expected, Concat({calls::VariableItem("Reply", "device_status"),
                                  calls::VariableItem("Reply", "response_code"), calls::TransactionAppend(),
                                  calls::ResponseCodes(k33)}));
  const Lines trace = d_.k.Trace();
  EXPECT_EQ(trace, expected);
  // Eight index reads are four slots times two paths, so no path reuses the index another path has
  // already read.
  EXPECT_EQ(support::Only(trace, {"IVarAttrs.Value()"}).size(), 8u);

  // When no code selects an element, the eight paths are reported in the
  // order they are built, one text each, and the element step is the last
  // step of each.
  for (int slot = 1; slot <= 4; ++slot)
    d_.Set(U("transmitter_variable_code_" + std::to_string(slot)), com::Variant::I2(16));
  d_.k.ClearTrace();
  EXPECT_EQ(d_.Build("read_transmitter_variables"),
            (Lines{Nothing(" 104, 76"), Nothing(" 103, 76"), Nothing(" 101, 76"), Nothing(" 100, 76"),
                   Nothing("  98, 76"), Nothing("  97, 76"), Nothing("  95, 76"), Nothing("  94, 76")}));
  // An unresolved path looks up the array, reads its index, asks for the element, and goes
  // straight to the report. No member step follows.
  const Lines unresolved = Concat({calls::ArrayLookup("transmitter_variables"),
                                   calls::IndexRead("transmitter_variable_code_4"),
                                   calls::ElementLookup("transmitter_variables", "VT_I2 16"),
                                   calls::Report(Nothing(" 104, 76"))});
  const Lines item = calls::PathItem("Reply", unresolved, "");
  const Lines again = d_.k.Trace();
  const auto at = std::search(again.begin(), again.end(), item.begin(), item.end());
  EXPECT_NE(at, again.end()) << "the DIGITAL_VALUE item of slot 4";
  // The trace has no collection or member calls at all, which shows that each of the eight paths
  // stopped at its element step.
  EXPECT_EQ(support::Only(again, {"IItem.CollectionAttrs", "IKernel.GetCollectionMember"}), Lines{});
}

TEST_F(CommonPracticeTest, TheAdditionalStatusHasTwoTransactionsAndItsConstantsGoByValue) {
  d_.k.ClearTrace();
  d_.Build("read_additional_device_status");
  // The data bytes last to first, as items of a list.
  auto bytes = [](const std::string& list, Qualifiers qualifiers) {
    Lines out;
    const std::vector<Json> items = StatusBytes(qualifiers);
    for (auto it = items.rbegin(); it != items.rend(); ++it)
      calls::Append(out, (*it)["Type"] == 0
                             ? calls::ConstantItem(list, 0)
                             : calls::VariableItem(list, (*it)["Reference"]["Name"].get<std::string>(), qualifiers));
    return out;
  };
  const Lines status =
      Concat({calls::VariableItem("Reply", "device_status"), calls::VariableItem("Reply", "response_code")});
  // Command 48 builds two transactions. Transaction 0 has no request and a reply of plain status
  // bytes. Transaction 1 sends the bytes as a request and receives them back, both with the info
  // qualifier. The status pair closes each reply, and the response codes come after both appends.
  EXPECT_EQ(d_.k.Trace(),
            Concat({calls::CommandHead(48, 0),
                    calls::TransactionStart(0), calls::ReplyList(), bytes("Reply", kPlain), status,
                    calls::TransactionAppend(),
                    calls::TransactionStart(1), bytes("Request", kInfo), calls::ReplyList(), bytes("Reply", kInfo),
                    status, calls::TransactionAppend(),
                    calls::ResponseCodes(k48)}));
}

TEST_F(CommonPracticeTest, TrimPointPathsFollowTheTrimSelection) {
  d_.k.ClearTrace();
  d_.Build("write_device_variable_trim_point");
  // Each trim path reads device_variable_trim_code, which the kernel holds as VT_UI1 9, and so
  // reaches device_variable_9. Only TRIM_POINT_SUPPORT carries the info qualifier.
  auto path = [](const std::string& list, const std::string& member, const std::string& variable,
                 Qualifiers qualifiers = kPlain) {
    return calls::PathItem(list,
                           calls::ResolvedPath("transmitter_variables", "device_variable_trim_code", "VT_UI1 9",
                                               "device_variable_9", member),
                           variable, qualifiers);
  };
  // The request and the reply list the same three path items in the same order, each followed by
  // the trim code with its info and index qualifiers.
  EXPECT_EQ(d_.k.Trace(),
            Concat({calls::CommandHead(82, 1), calls::TransactionStart(0),
                    path("Request", "DIGITAL_VALUE", "Value_var9"), path("Request", "TRIM_POINT_UNITS", "Units_var9"),
                    path("Request", "TRIM_POINT_SUPPORT", "TrimSupport_var9", kInfo),
                    calls::VariableItem("Request", "device_variable_trim_code", kInfoIndex), calls::ReplyList(),
                    path("Reply", "DIGITAL_VALUE", "Value_var9"), path("Reply", "TRIM_POINT_UNITS", "Units_var9"),
                    path("Reply", "TRIM_POINT_SUPPORT", "TrimSupport_var9", kInfo),
                    calls::VariableItem("Reply", "device_variable_trim_code", kInfoIndex),
                    calls::VariableItem("Reply", "device_status"), calls::VariableItem("Reply", "response_code"),
                    calls::TransactionAppend(), calls::ResponseCodes(k82)}));
}

// ------------------------------------------------------------ paths

// The final state of an item in the table of every item.
Json Described(const std::string& name) {
  // This is a linear search over the table of every item. A name that is not in the table yields a
  // null Json.
  for (const Final& f : EveryItem())
    if (f.name == name) return f.state;
  return nullptr;
}

// Each case applies its change to a fresh Device and then compares the reports, the request, the
// reply and the response codes. Request and Reply list items in reverse of build order. For the
// trim point, the build makes Value, Units, TrimSupport and then the trim code, and Request lists
// the trim code first and Value last. An unresolved path is listed as "-" at its own position, so
// the items around it do not shift.
TEST(CommonPracticePaths, WhatAPathMeetsIsReportedOnceAndItsItemKeepsItsPlace) {
  struct Case {
    const char* what;
    std::function<void(Device&)> change;
    std::string command;
    Lines reports;
    Lines request, reply;
  };
  const std::string tvc = "transmitter_variable_code+Info+Index";
  const std::string trim = "device_variable_trim_code+Info+Index";
  // The lambda returns a copy of the members of device_variable_n with the named member removed,
  // so only that one member step fails.
  auto without = [](int n, const std::u16string& member) {
    auto members = Members(n);
    std::erase_if(members, [&](const fixture::Member& m) { return m.name == member; });
    return members;
  };
  // Each case except the last expects one report for the request path and one for the reply path,
  // or one for each path of the command. The final case expects no report at all, because
  // resetting the trim builds no path into transmitter_variables.
  const Case cases[] = {
      {"the selection selects no element",
       [](Device& d) { d.Set(u"transmitter_variable_code", com::Variant::I2(16)); },
       "write_transmitter_variable_units",
       {Nothing("1425, 74"), Nothing("1431, 74")},
       {tvc, "-"},
       {"response_code", "device_status", tvc, "-"}},
      {"the element lacks the member",
       [&](Device& d) { fixture::FillCollection(d.k, u"device_variable_4", without(4, u"DAMPING_VALUE")); },
       "write_transmitter_variable_damping_value",
       {Nothing("1496, 74"), Nothing("1502, 74")},
       {tvc, "-"},
       {"response_code", "device_status", tvc, "-"}},
      {"the member is a menu",
       [](Device& d) {
         // Replacing TRIM_POINT_UNITS with a menu reference makes the member step meet something
         // that is not a variable. The result is a NotVariable report, and the Units position
         // stays as "-" between TrimSupport and Value.
         auto members = Members(9);
         for (auto& m : members)
           if (m.name == u"TRIM_POINT_UNITS") m = {u"TRIM_POINT_UNITS", u"root_menu", kernel::kMenu};
         fixture::FillCollection(d.k, u"device_variable_9", members);
       },
       "write_device_variable_trim_point",
       {NotVariable("2264, 62"), NotVariable("2272, 62")},
       {trim, "TrimSupport_var9+Info", "-", "Value_var9"},
       {"response_code", "device_status", trim, "TrimSupport_var9+Info", "-", "Value_var9"}},
      {"the element is a variable, not a collection",
       [](Device& d) {
         // Element 1 here is itself a variable. The path needs a collection at that step, so this
         // case is reported as Nothing, just like a missing element.
         fixture::FillArray(d.k, u"dynamic_variables", {{1, u"loop_current_var0", kernel::kVariable}});
       },
       "trim_pv_current_dac_zero",
       {Nothing(" 470, 48"), Nothing(" 475, 78")},
       {"-"},
       {"response_code", "device_status", "-"}},
      {"dynamic_variables has no element 1",
       [](Device& d) { fixture::FillArray(d.k, u"dynamic_variables", {{0, u"device_variable_0"}}); },
       "write_pv_transfer_function",
       {Nothing(" 536, 48"), Nothing(" 541, 78")},
       {"-"},
       {"response_code", "device_status", "-"}},
      {"element 1 has no ANALOG_VALUE",
       [](Device& d) { fixture::FillArray(d.k, u"dynamic_variables", {{1, u"device_variable_6"}}); },
       "enter_exit_fixed_pv_current_mode",
       {Nothing(" 331, 48"), Nothing(" 335, 78")},
       {"-"},
       {"response_code", "device_status", "-"}},
      {"DIGITAL_UNITS of element 1 is a method",
       [](Device& d) {
         fixture::FillCollection(d.k, u"device_variable_0", {{u"DIGITAL_UNITS", u"loop_test", kernel::kMethod}});
       },
       "write_pv_units",
       {NotVariable(" 440, 48"), NotVariable(" 445, 78")},
       {"-"},
       {"response_code", "device_status", "-"}},
      {"slot 2 selects nothing",
       [](Device& d) { d.Set(u"transmitter_variable_code_2", com::Variant::I2(-1)); },
       "read_transmitter_variables",
       {Nothing("  98, 76"), Nothing("  97, 76")},
       {"transmitter_variable_code_1+Info+Index", "transmitter_variable_code_2+Info+Index",
        "transmitter_variable_code_3+Info+Index", "transmitter_variable_code_4+Info+Index"},
       {"response_code", "device_status", "transmitter_variable_code_1", "Units_var3", "Value_var3",
        "transmitter_variable_code_2", "-", "-", "transmitter_variable_code_3", "Units_var11", "Value_var11",
        "transmitter_variable_code_4", "Units_var15", "Value_var15"}},
      {"the information of no device variable",
       [](Device& d) { d.Set(u"transmitter_variable_code", com::Variant::I2(16)); },
       "read_transmitter_variable_information",
       {Nothing("1471, 62"), Nothing("1470, 62"), Nothing("1469, 62"), Nothing("1468, 62"), Nothing("1467, 62"),
        Nothing("1466, 62"), Nothing("1465, 62"), Nothing("1464, 62"), Nothing("1463, 62")},
       {tvc},
       {"response_code", "device_status", tvc, "-", "-", "-", "-", "-", "-", "-", "-", "-"}},
      {"the primary variable selects nothing",
       [](Device& d) { d.Set(u"primary_variable_code", com::Variant::I2(16)); },
       "write_pv_range_values",
       {Nothing(" 161, 70"), Nothing(" 167, 70")},
       {"-+Info", "upperRange_value", "lowerRange_value"},
       {"response_code", "device_status", "-+Info", "upperRange_value", "lowerRange_value"}},
      {"the trim selects nothing",
       [](Device& d) { d.Set(u"device_variable_trim_code", com::Variant::I2(16)); },
       "write_device_variable_trim_point",
       {Nothing("2265, 62"), Nothing("2264, 62"), Nothing("2263, 62"), Nothing("2273, 62"), Nothing("2272, 62"),
        Nothing("2271, 62")},
       {trim, "-+Info", "-", "-"},
       {"response_code", "device_status", trim, "-+Info", "-", "-"}},
      {"the trim selects nothing for the trim point",
       [](Device& d) { d.Set(u"device_variable_trim_code", com::Variant::I2(16)); },
       "read_device_variable_trim_point",
       {Nothing("2207, 38"), Nothing("2206, 38"), Nothing("2205, 38")},
       {trim},
       {"response_code", "device_status", trim, "-", "-", "-"}},
      {"no minimum trim differential",
       [&](Device& d) {
         fixture::FillCollection(d.k, u"device_variable_9", without(9, u"MINIMUM_TRIM_DIFFERENTIAL"));
       },
       "read_device_variable_trim_guidelines",
       {Nothing("2241, 62")},
       {trim},
       {"response_code", "device_status", trim, "TrimSupport_var9", "Units_var9", "MinimumLTP_var9",
        "MaximumLTP_var9", "MinimumUTP_var9", "MaximumUTP_var9", "-"}},
      {"a trim reset whatever the kernel holds",
       [](Device& d) {
         // Both the out-of-range code and the empty array are set here, and neither produces a
         // report, because this command has no paths.
         d.Set(u"device_variable_trim_code", com::Variant::I2(16));
         fixture::FillArray(d.k, u"transmitter_variables", {});
       },
       "reset_device_variable_trim",
       {},
       {trim},
       {"response_code", "device_status", trim}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device d;
    c.change(d);
    EXPECT_EQ(d.Build(c.command), c.reports);
    EXPECT_EQ(d.Request(c.command), c.request);
    EXPECT_EQ(d.Reply(c.command), c.reply);
    // The response codes match the described final state in every case, so an unresolved path
    // never changes the codes.
    EXPECT_EQ(d.State(c.command)["ResponseCodes"], Described(c.command)["ResponseCodes"]);
  }
}

// The total is 51: 8 for read_transmitter_variables, 2 for each of the nine two-path commands
// (18), 9 for the information command, 7 for the trim guidelines, 3 for reading the trim point and
// 6 for writing it.
TEST(CommonPracticePaths, WithEmptyArraysEveryPathIsReportedAtItsOwnPositionInBuildOrder) {
  // Arrays without elements: every path of every command fails at its element
  // step, so each of the 51 positions reaches the report once, the last item
  // of a list first and the request before the reply.
  Device d;
  fixture::FillArray(d.k, u"dynamic_variables", {});
  fixture::FillArray(d.k, u"transmitter_variables", {});
  // line, line - 1, ..., down to last, all in one column.
  auto down = [](int line, int last, const std::string& column) {
    Lines texts;
    for (; line >= last; --line) texts.push_back(Nothing(std::to_string(line) + ", " + column));
    return texts;
  };
  struct Case {
    std::string command;
    Lines reports;
  };
  const Case cases[] = {
      {"read_transmitter_variables",
       {Nothing(" 104, 76"), Nothing(" 103, 76"), Nothing(" 101, 76"), Nothing(" 100, 76"), Nothing("  98, 76"),
        Nothing("  97, 76"), Nothing("  95, 76"), Nothing("  94, 76")}},
      {"write_pv_damping_value", {Nothing(" 129, 48"), Nothing(" 134, 78")}},
      {"write_pv_range_values", {Nothing(" 161, 70"), Nothing(" 167, 70")}},
      {"enter_exit_fixed_pv_current_mode", {Nothing(" 331, 48"), Nothing(" 335, 78")}},
      {"write_pv_units", {Nothing(" 440, 48"), Nothing(" 445, 78")}},
      {"trim_pv_current_dac_zero", {Nothing(" 470, 48"), Nothing(" 475, 78")}},
      {"trim_pv_current_dac_gain", {Nothing(" 503, 48"), Nothing(" 508, 78")}},
      {"write_pv_transfer_function", {Nothing(" 536, 48"), Nothing(" 541, 78")}},
      {"write_transmitter_variable_units", {Nothing("1425, 74"), Nothing("1431, 74")}},
      {"read_transmitter_variable_information", down(1471, 1463, "62")},
      {"write_transmitter_variable_damping_value", {Nothing("1496, 74"), Nothing("1502, 74")}},
      {"read_device_variable_trim_guidelines", down(2241, 2235, "62")},
      {"read_device_variable_trim_point", down(2207, 2205, "38")},
      {"write_device_variable_trim_point", Concat({down(2265, 2263, "62"), down(2273, 2271, "62")})},
  };
  // One Device serves all the cases, so each report list must come only from its own build, not
  // from what earlier builds left behind.
  size_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(d.Build(c.command), c.reports);
    total += c.reports.size();
  }
  EXPECT_EQ(total, 51u);
  // Commands without paths build with no report even when both arrays are empty.
  for (const std::string& command : kWithoutPaths) EXPECT_EQ(d.Build(command), Lines{}) << command;
}

TEST_F(CommonPracticeTest, TwoBuildsWithOtherSelectionsReferToOtherElements) {
  struct Case {
    std::u16string selector;
    std::string command;
    size_t position;  // of one path item in the reply
    std::string first, second;
  };
  // Each position counts from the start of the Reply listing. For read_transmitter_variables, the
  // listing runs: response_code, device_status, code_1, Units_var3, Value_var3, code_2,
  // Units_var7, Value_var7, code_3, Units_var11. Position 10 is therefore Value_var11, and it
  // becomes Value_var12 once code_3 is 12.
  const Case cases[] = {
      {u"transmitter_variable_code", "write_transmitter_variable_units", 3, "Units_var4", "Units_var12"},
      {u"transmitter_variable_code", "write_transmitter_variable_damping_value", 3, "DampingValue_var4",
       "DampingValue_var12"},
      {u"transmitter_variable_code", "read_transmitter_variable_information", 11, "UpdatePeriod_int_var4",
       "UpdatePeriod_int_var12"},
      {u"primary_variable_code", "write_pv_range_values", 2, "Units_var2+Info", "Units_var12+Info"},
      {u"transmitter_variable_code_3", "read_transmitter_variables", 10, "Value_var11", "Value_var12"},
      {u"device_variable_trim_code", "read_device_variable_trim_point", 4, "LowerTrimPoint_var9",
       "LowerTrimPoint_var12"},
      {u"device_variable_trim_code", "read_device_variable_trim_guidelines", 9, "MinimumTrimDiff_var9",
       "MinimumTrimDiff_var12"},
      {u"device_variable_trim_code", "write_device_variable_trim_point", 5, "Value_var9", "Value_var12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Device d;
    EXPECT_EQ(d.Build(c.command), Lines{});
    const Lines first = d.Reply(c.command);
    ASSERT_GT(first.size(), c.position);
    EXPECT_EQ(first[c.position], c.first);
    // The selector is set as a VT_I4 whatever type it held before, and it still selects element
    // 12, because the index goes to the element step as it stands.
    d.Set(c.selector, com::Variant::I4(12));
    EXPECT_EQ(d.Build(c.command), Lines{});
    const Lines second = d.Reply(c.command);
    // The same size after the second build shows that a new selection changes which element an
    // item names, not how many items the reply has.
    ASSERT_EQ(second.size(), first.size());
    EXPECT_EQ(second[c.position], c.second);
    // The named items stay as they were.
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(second[i], first[i]);
    EXPECT_EQ(d.State(c.command)["ResponseCodes"], Described(c.command)["ResponseCodes"]);
  }
}

TEST(CommonPracticePaths, AReportAnsweredWithAnotherSuccessStatusLetsTheBuildGoOn) {
  // S_FALSE is a success: the build goes on to its last response code.
  Device d;
  d.Set(u"transmitter_variable_code", com::Variant::I2(16));
  d.k.Rec().Inject({1, "IErrorReport.AddError", S_FALSE});
  EXPECT_EQ(d.Build("write_transmitter_variable_units"), (Lines{Nothing("1425, 74"), Nothing("1431, 74")}));
  const std::string tvc = "transmitter_variable_code+Info+Index";
  EXPECT_EQ(d.Request("write_transmitter_variable_units"), (Lines{tvc, "-"}));
  EXPECT_EQ(d.Reply("write_transmitter_variable_units"), (Lines{"response_code", "device_status", tvc, "-"}));
  EXPECT_EQ(d.State("write_transmitter_variable_units")["ResponseCodes"].size(), 7u);
}

TEST(CommonPracticePaths, TheLiteralIndexOneSelectsTheElementWhoseIndexIsOne) {
  // The six paths into dynamic_variables pass the index 1 as it stands; the
  // item is the member of whichever collection the kernel holds under 1.
  struct Case {
    std::string command;
    std::string member;
  };
  const Case cases[] = {
      {"write_pv_damping_value", "DAMPING_VALUE"},         {"write_pv_units", "DIGITAL_UNITS"},
      {"write_pv_transfer_function", "TRANSFER_FUNCTION"}, {"enter_exit_fixed_pv_current_mode", "ANALOG_VALUE"},
      {"trim_pv_current_dac_zero", "ANALOG_VALUE"},        {"trim_pv_current_dac_gain", "ANALOG_VALUE"},
  };
  const std::map<std::string, std::string> variables = {{"DAMPING_VALUE", "DampingValue_var"},
                                                        {"DIGITAL_UNITS", "Units_var"},
                                                        {"TRANSFER_FUNCTION", "transfer_function_var"},
                                                        {"ANALOG_VALUE", "loop_current_var"}};
  // The element under index 1 is swapped between device_variable_0 and device_variable_1. Each
  // item's suffix follows that swap, which shows that the literal 1 is passed to the kernel rather
  // than treated as a position in the array.
  for (int element1 : {0, 1}) {
    Device d;
    fixture::FillArray(d.k, u"dynamic_variables",
                       {{0, u"device_variable_14"}, {1, U("device_variable_" + std::to_string(element1))},
                        {2, u"device_variable_13"}});
    for (const Case& c : cases) {
      SCOPED_TRACE(c.command + " with element 1 device_variable_" + std::to_string(element1));
      d.k.ClearTrace();
      EXPECT_EQ(d.Build(c.command), Lines{});
      const std::string variable = variables.at(c.member) + std::to_string(element1);
      EXPECT_EQ(d.Request(c.command), Lines{variable});
      EXPECT_EQ(d.Reply(c.command), (Lines{"response_code", "device_status", variable}));
      // The element is asked for exactly twice per build, once for the request path and once for
      // the reply path, each time with VT_I2 1.
      EXPECT_EQ(support::Only(d.k.Trace(), {"IKernel.GetArrayElement"}),
                Lines(2, "IKernel.GetArrayElement(<ArrayAttrs \"dynamic_variables\">, VT_I2 1)"));
    }
  }
}

TEST(CommonPracticePaths, TheIndexGoesToTheElementStepWithTheKernelsTypeAndOddValuesSelectNothing) {
  struct Case {
    const char* what;
    com::Variant value;
    std::string shown;  // as the element step receives it
    bool selects;
  };
  // This lambda builds a VT_BSTR variant by hand, because the cases need a text index alongside
  // the numeric constructors.
  auto text = [](const char16_t* t) {
    com::Variant v;
    v.get()->vt = VT_BSTR;
    v.get()->bstrVal = SysAllocString(t);
    return v;
  };
  // A code of 4 in any integer type selects device_variable_4. Empty, negative, one-past-the-end,
  // fractional and text values all reach the element step unchanged and select nothing.
  const Case cases[] = {
      {"a byte", fixture::IntegerVariant(kVtUI1, 4), "VT_UI1 4", true},
      {"a long", com::Variant::I4(4), "VT_I4 4", true},
      {"a short", com::Variant::I2(4), "VT_I2 4", true},
      {"empty", com::Variant(), "VT_EMPTY", false},
      {"negative", com::Variant::I2(-4), "VT_I2 -4", false},
      {"one past the last element", com::Variant::I2(16), "VT_I2 16", false},
      {"a fraction", com::Variant::R8(1.5), "VT_R8 1.5", false},
      {"a text", text(u"4"), "VT_BSTR \"4\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Device d;
    d.Set(u"transmitter_variable_code", c.value);
    d.k.ClearTrace();
    const Lines reports = d.Build("write_transmitter_variable_units");
    // The kernel receives each value as given, in both the request and the reply lookups, whether
    // or not that value selects an element.
    EXPECT_EQ(support::Only(d.k.Trace(), {"IKernel.GetArrayElement"}),
              Lines(2, "IKernel.GetArrayElement(<ArrayAttrs \"transmitter_variables\">, " + c.shown + ")"));
    const std::string units = c.selects ? "Units_var4" : "-";
    EXPECT_EQ(reports, (c.selects ? Lines{} : Lines{Nothing("1425, 74"), Nothing("1431, 74")}));
    EXPECT_EQ(d.Request("write_transmitter_variable_units"), (Lines{"transmitter_variable_code+Info+Index", units}));
    EXPECT_EQ(d.Reply("write_transmitter_variable_units"),
              (Lines{"response_code", "device_status", "transmitter_variable_code+Info+Index", units}));
  }
}

// ------------------------------------------------------------ null answers

// A class factory that answers success without an object.
class EmptyFactory final : public com::Object<EmptyFactory, IClassFactory> {
 public:
  // CreateInstance reports success but hands back a null object, so a caller that creates an
  // object through this factory gets nothing while S_OK says it worked.
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

// Each case makes the first call to one member answer S_OK with no object. For the members in the
// first nine cases, a null answer is a failure: the build returns E_POINTER with no result and no
// new report. A null element, a null collection face or a null member instead ends the path, which
// is then reported as Nothing while the build succeeds.
TEST(CommonPracticeNulls, ANullAnswerFailsWithoutATextAndLeavesNothingAlive) {
  struct Case {
    std::string command;
    const char* member;
    HRESULT expected;
    Lines reports;
  };
  const Case cases[] = {
      {"write_number_of_response_preambles", "ITransaction.get_Request", E_POINTER, {}},
      {"write_number_of_response_preambles", "ITransaction.get_Reply", E_POINTER, {}},
      {"read_additional_device_status", "ICmdAttrs.Transactions", E_POINTER, {}},
      {"write_pv_alarm_code", "ICmdAttrs.get_ResponseCodes", E_POINTER, {}},
      {"write_pv_units", "IKernel.GetArrayAttrs", E_POINTER, {}},
      {"write_pv_units", "IArrayAttrs.Item", E_POINTER, {}},
      {"write_pv_units", "IItem.ArrayAttrs", E_POINTER, {}},
      {"write_transmitter_variable_units", "IKernel.GetVarAttrs", E_POINTER, {}},
      {"read_device_variable_trim_point", "IItem.ItemRef", E_POINTER, {}},
      // No element and no collection face are what the path meets, not failures.
      {"read_device_variable_trim_point", "IKernel.GetArrayElement", S_OK, {Nothing("2207, 38")}},
      {"read_device_variable_trim_point", "IItem.CollectionAttrs", S_OK, {Nothing("2207, 38")}},
      {"read_device_variable_trim_point", "IKernel.GetCollectionMember", S_OK, {Nothing("2207, 38")}},
  };
  // The live text count is taken once, so every case must return to this same count.
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.member);
    {
      Device d;
      d.k.ClearTrace();
      d.k.Rec().Inject({1, c.member, S_OK, standin::FaultMode::kNoObject});
      com::Ptr<IUnknown> obj, result;
      // Errors are counted from this point, so the comparison sees only the reports from this one
      // build.
      const size_t before = d.k.env().Errors().size();
      EXPECT_EQ(d.k.Build(U(c.command), kernel::kCommand, &obj, &result), c.expected);
      EXPECT_EQ(static_cast<bool>(result), c.expected == S_OK);
      const auto errors = d.k.env().Errors();
      EXPECT_EQ(Lines(errors.begin() + static_cast<long>(before), errors.end()), c.reports);
    }
    EXPECT_EQ(standin::LiveObjects(), 0);
    EXPECT_EQ(com::LiveTexts(), texts);
  }
}

TEST(CommonPracticeNulls, ANewObjectThatIsNoObjectFailsTheBuild) {
  // Each of the four object classes in turn is served by the empty factory. A creation that yields
  // no object must fail the build with E_POINTER.
  for (const GUID* clsid : {&kernel::CLSID_DataItem, &kernel::CLSID_ItemRef, &kernel::CLSID_ResponseCode,
                            &kernel::CLSID_Transaction}) {
    {
      Device d;
      auto factory = EmptyFactory::Make();
      DWORD cookie = 0;
      ASSERT_EQ(CoRegisterClassObject(*clsid, factory.get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie),
                S_OK);
      com::Ptr<IUnknown> obj, result;
      EXPECT_EQ(d.k.Build(u"write_number_of_response_preambles", kernel::kCommand, &obj, &result), E_POINTER);
      EXPECT_FALSE(result);
      // The class object is revoked inside the scope, so the next class and later tests create
      // objects normally again.
      EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    }
    EXPECT_EQ(standin::LiveObjects(), 0);
  }
}

TEST(CommonPracticeNulls, CommandsWithoutPathsNeedNeitherKernelNorModelAndPathsNeedTheKernel) {
  Device d;
  // The lambda calls ComputeCmdAttrs directly on a new command object, with whatever kernel and
  // model the caller passes, possibly null. It returns the HRESULT together with the state the
  // call left on that object.
  auto compute = [&](const std::string& name, IKernel* kernel, IComponentModel* model) {
    com::Ptr<ICmdAttrs> obj;
    EXPECT_EQ(d.k.env().NewAttrs(kernel::kCommand).query(obj), S_OK);
    com::Bstr n(U(name));
    com::Ptr<ICmdAttrs> result;
    const HRESULT hr = d.k.model()->ComputeCmdAttrs(kernel, model, n.addressof(), obj.addressof(), result.put());
    return std::make_pair(hr, standin::Describe(obj.get()));
  };
  for (const std::string& name : kWithoutPaths) {
    SCOPED_TRACE(name);
    d.k.ClearTrace();
    d.Build(name);
    // Commands without paths make no kernel or model call, so null for both must give the same
    // state as a normal build.
    EXPECT_EQ(support::Only(d.k.Trace(), {"IKernel.", "IComponentModel."}), Lines{});
    const auto [hr, state] = compute(name, nullptr, nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(state, d.State(name));
  }
  for (const std::string& name : kCommands) {
    if (std::find(kWithoutPaths.begin(), kWithoutPaths.end(), name) != kWithoutPaths.end()) continue;
    SCOPED_TRACE(name);
    const size_t before = d.k.env().Errors().size();
    // For any command with a path, a null kernel fails with E_POINTER before anything is reported.
    EXPECT_EQ(compute(name, nullptr, d.k.env().model()).first, E_POINTER);
    EXPECT_EQ(d.k.env().Errors().size(), before);
  }
  // No model where a path must be reported.
  d.Set(u"transmitter_variable_code", com::Variant::I2(16));
  EXPECT_EQ(compute("write_transmitter_variable_units", d.k.env().kernel(), nullptr).first, E_POINTER);
  // The alarm selection needs neither.
  com::Ptr<IVarAttrs> var;
  ASSERT_EQ(d.k.env().NewAttrs(kernel::kVariable).query(var), S_OK);
  com::Bstr n(u"alarm_select_code");
  com::Ptr<IVarAttrs> result;
  // The alarm selection variable is computed with both the kernel and the model set to null and
  // still matches its expected description.
  EXPECT_EQ(d.k.model()->ComputeVarAttrs(nullptr, nullptr, n.addressof(), var.addressof(), result.put()), S_OK);
  EXPECT_EQ(standin::Describe(var.get()), AlarmSelection(kAlarmHelp));
}

// ------------------------------------------------------------ builds again

TEST_F(CommonPracticeTest, ABuildOnAFreshObjectEndsAsTheFirstBuild) {
  // The fixture builds each command once. A build onto a newly made object must then end in the
  // same state that build left.
  for (const std::string& name : kCommands) {
    SCOPED_TRACE(name);
    d_.Build(name);
    const com::Ptr<IDispatch> fresh = d_.k.env().NewAttrs(kernel::kCommand);
    EXPECT_EQ(d_.k.BuildOn(fresh, U(name), kernel::kCommand), S_OK);
    EXPECT_EQ(standin::Describe(fresh.get()), d_.State(name));
  }
}

// The response code list is replaced on a second build: the new object differs from the first, but
// its content is equal. The transactions are only read and appended to, with one Add per described
// transaction, as two for command 48.
TEST_F(CommonPracticeTest, ASecondBuildInstallsNewCodesAndOnlyGetsAndAppendsToTheTransactions) {
  for (const std::string name : {"read_additional_device_status", "write_device_variable_trim_point"}) {
    SCOPED_TRACE(name);
    com::Ptr<ICmdAttrs> obj;
    ASSERT_EQ(d_.k.Attrs(U(name), kernel::kCommand).query(obj), S_OK);
    d_.Build(name);
    com::Ptr<IResponseCodeList> first;
    ASSERT_EQ(obj->get_ResponseCodes(first.put()), S_OK);
    const Json codes = d_.State(name)["ResponseCodes"];
    d_.k.ClearTrace();
    d_.Build(name);
    com::Ptr<IResponseCodeList> second;
    ASSERT_EQ(obj->get_ResponseCodes(second.put()), S_OK);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(d_.State(name)["ResponseCodes"], codes);
    const size_t transactions = Described(name)["Transactions"].size();
    Lines expected;
    for (size_t t = 0; t < transactions; ++t) calls::Append(expected, calls::TransactionAppend());
    EXPECT_EQ(support::Only(d_.k.Trace(), {"ICmdAttrs.Transactions", "ITransactionList."}), expected);
  }
}

TEST(CommonPracticeFailure, AFailureAtTheSecondAppendKeepsTheFirstTransaction) {
  Device d;
  // The second Add fails, so command 48's build stops after its first transaction is appended.
  d.k.Rec().Inject({2, "ITransactionList.Add", E_ABORT});
  com::Ptr<IUnknown> obj, result;
  EXPECT_EQ(d.k.Build(u"read_additional_device_status", kernel::kCommand, &obj, &result), E_ABORT);
  EXPECT_FALSE(result);
  const Json described = Described("read_additional_device_status");
  // The state holds only the first transaction and has no ResponseCodes, because the codes are
  // installed after all the appends.
  EXPECT_EQ(d.State("read_additional_device_status"),
            (Json{{"Number", 48}, {"Operation", 0}, {"Transactions", Json::array({described["Transactions"][0]})}}));
}

}  // namespace
