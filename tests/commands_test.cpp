// The universal commands: the kernel calls of each shape of item, the final
// state of every command, the reports of their reference paths, and kernel
// failures in the middle of a build.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::kInfo;
using calls::kInfoIndex;
using calls::Lines;
using standin::Json;

const std::string kSource = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_UNIV5_rev1.DDL)";
std::string Nothing(const std::string& position) {
  return kSource + ":" + position + ": reference evaluates to Nothing";
}
// Same shape as Nothing, for a path that does resolve but to something other than a variable, as
// when a collection member refers to a method.
std::string NotVariable(const std::string& position) {
  return kSource + ":" + position + ": reference must evaluate to variable";
}

// ------------------------------------------------------------ the texts

const std::string kNoSpecificError =
    "No specific error|fr|Pas d'erreur sp?cifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn";
// Each description is matched whole against the ResponseCodes the state reports, so every language
// section after the English one must stay exactly as written here.
const std::string kInvalidSelection =
    "Invalid selection|fr|Mauvaise s?lection|de|Ung?ltige Wahl|kt|mukouna senntakudesu";
const std::string kTooFewBytes =
    "Too few data bytes received|fr|Trop peu d'octets re?us|de|Zu wenig Datenbytes empfang|kt|tadasiku "
    "tuusinnsaremasenndesita";
const std::string kDeviceError =
    "Field device specific error|fr|Erreur sp?cifique instrument|de|Feldger?te-spez.Fehler|kt|fwi-rudodebaisu era-";
const std::string kWriteProtect =
    "In write protect mode|fr|En mode protection d'?criture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do";
const std::string kUpdateFail =
    "Update fail|fr|La mise ? jour a ?chou?|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita";
const std::string kAccessRestricted =
    "Access restricted|fr|Acc?s limit?|de|Zugriff eingeschr|kt|siyouseigennsareteimasu";

// The enumerators are response-code type numbers as the state reports them in each code's Type
// field; they are declared out of numeric order, so only the assigned number counts.
enum Type { kSuccess = 0, kDataEntryError = 3, kMiscWarning = 2, kModeError = 4, kMiscError = 6 };

using Code = calls::ResponseRow;

// Code lists shared by several commands, named by the codes they hold; the order of rows is the
// order expected in ResponseCodes.
const std::vector<Code> k0_6_16 = {
    {0, kSuccess, kNoSpecificError}, {6, kMiscError, kDeviceError}, {16, kModeError, kAccessRestricted}};
const std::vector<Code> k0_6_8_16 = {{0, kSuccess, kNoSpecificError},
                                     {6, kMiscError, kDeviceError},
                                     {8, kMiscWarning, kUpdateFail},
                                     {16, kModeError, kAccessRestricted}};
const std::vector<Code> k0_16 = {{0, kSuccess, kNoSpecificError}, {16, kModeError, kAccessRestricted}};
// The list the three write commands 17, 18 and 19 all end with.
const std::vector<Code> kWriteText = {{0, kSuccess, kNoSpecificError},
                                      {5, kMiscError, kTooFewBytes},
                                      {6, kMiscError, kDeviceError},
                                      {7, kModeError, kWriteProtect},
                                      {16, kModeError, kAccessRestricted}};

// ------------------------------------------------------------ helpers

// One data item in short: "name", "name&0xF8" for a mask, "+Info", "+Index",
// "-" for an empty reference, "#254" for a constant (with its type).
std::string Short(const Json& item) {
  // A Type of 0 marks a constant item; it is shown as "#" plus the JSON dump of Constant, so
  // Constant 254 gives "#254".
  if (item.value("Type", -1) == 0) {
    std::string s = "#" + item["Constant"].dump();
    // A reference, mask, info or index key on a constant is flagged with "!key", so any such stray
    // field makes the comparison fail instead of passing unseen.
    for (const char* key : {"Reference", "Mask", "Info", "Index"})
      if (item.contains(key)) s += "!" + std::string(key);
    return s;
  }
  // A null Reference, which an unresolved path leaves, shows as "-"; masks and qualifiers are
  // still appended after it, e.g. "-&0x0F".
  std::string s = item["Reference"].is_null() ? "-" : item["Reference"]["Name"].get<std::string>();
  // A reference of any kind but Variable gets "!kind", so an item resolved to a method or
  // collection never matches a plain name.
  if (!item["Reference"].is_null() && item["Reference"]["Kind"] != "Variable") s += "!kind";
  // Every non-constant item must carry a Mask key even when it is 0; a missing key appends
  // "!nomask".
  if (!item.contains("Mask")) s += "!nomask";
  const int mask = item.value("Mask", 0);
  // A zero mask prints nothing; any other is printed as two or more uppercase hex digits, e.g. 248
  // gives "&0xF8" and 7 gives "&0x07".
  if (mask != 0) {
    // Sixteen bytes hold "&0x", up to eight hex digits of an int and the terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "&0x%02X", mask);
    s += buf;
  }
  // Info is always appended before Index, matching the "+Info+Index" suffixes the expectations
  // use.
  if (item.value("Info", false)) s += "+Info";
  if (item.value("Index", false)) s += "+Index";
  // A Constant field on a variable item is flagged, so the two shapes cannot mix.
  if (item.contains("Constant")) s += "!Constant";
  return s;
}

// Keeps the order of the list, so expectations are compared position by position.
Lines ShortList(const Json& list) {
  Lines out;
  for (const Json& item : list) out.push_back(Short(item));
  return out;
}

// Joins the prefix, each name and the suffix at the same index; names past the end of suffixes get
// none, e.g. prefix "a_", names {"1","2"}, suffixes {"x"} give "a_1x" and "a_2".
Lines Prefixed(const std::string& prefix, const Lines& names, const Lines& suffixes = {}) {
  Lines out;
  for (size_t i = 0; i < names.size(); ++i) out.push_back(prefix + names[i] + (i < suffixes.size() ? suffixes[i] : ""));
  return out;
}

// The stand-in with every item registered and the index variables held as
// they are.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    k_.RegisterAll();
    // Marks device_variable_code_1 to device_variable_code_8 as held before any build; Select
    // gives values only to as many of them as it is passed.
    for (int n = 1; n <= 8; ++n) k_.env().SetHeld(fixture::U("device_variable_code_" + std::to_string(n)), 0, true);
  }

  // The arrays and collections of the device: dynamic_variables 0 to 3
  // mapped onto device variables 0 to 3, selectors 1 to 4 at 3, 7, 11, 15.
  void Device() {
    // Order matters: the collections must exist before dynamic_variables refers to them, and the
    // selectors pick elements by the values 3, 7, 11 and 15.
    fixture::DeviceVariables(k_);
    fixture::DynamicVariables(k_, {0, 1, 2, 3});
    Select({3, 7, 11, 15});
  }
  // Value i goes to device_variable_code_(i+1) as a two-byte integer; passing fewer than four
  // values leaves the later selectors as they were, and a value outside the short range is
  // narrowed by the cast.
  void Select(const std::vector<int>& values) {
    for (size_t i = 0; i < values.size(); ++i)
      fixture::SetValue(k_, fixture::U("device_variable_code_" + std::to_string(i + 1)),
                        com::Variant::I2(static_cast<SHORT>(values[i])));
  }

  // Builds a command; the texts it reported.
  Lines Build(const std::string& name, HRESULT expected = S_OK) {
    // The error list accumulates across builds, so its size is taken first and only the texts
    // added by this build are returned.
    const size_t before = k_.env().Errors().size();
    // A wrong HRESULT is recorded with the command name but does not stop the test; the texts are
    // still returned.
    EXPECT_EQ(k_.Build(fixture::U(name), kernel::kCommand), expected) << name;
    const auto errors = k_.env().Errors();
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  // Reads the command's current state as JSON, after a build or after a failed one.
  Json State(const std::string& name) { return k_.Describe(fixture::U(name), kernel::kCommand); }

  support::Kernel k_;
};

// ------------------------------------------------------------ final state

struct Expected {
  std::string name;
  int number;
  int operation;
  // Each pair holds the request and the reply in the short form Short gives, in the order the
  // state lists them.
  std::vector<std::pair<Lines, Lines>> transactions;  // request, reply
  // Compared in order against ResponseCodes, each with an empty Help.
  std::vector<Code> codes;
};

// The reply items of command 11 after manufacturer_id, with the two masked revision and signaling
// fields.
const Lines kIdentityReply = {"device_type",          "request_preambles", "universal_revision",
                              "transmitter_revision", "software_revision", "hardware_revision&0xF8",
                              "physical_signaling_code&0x07", "device_flags", "device_id"};

// The seven reply items of one selector of command 9: the selector with Info and Index, then four
// members of the selected device variable and three masked reads of its status, 0xC0, 0x30 and
// 0x0F. For example Group(2, 7) starts with "device_variable_code_2+Info+Index" and
// "Classification_var7".
Lines Group(int selector, int device) {
  const std::string k = std::to_string(device);
  return {"device_variable_code_" + std::to_string(selector) + "+Info+Index",
          "Classification_var" + k,
          "Units_var" + k,
          "Value_var" + k,
          "PDQ_var" + k + "&0xC0",
          "LS_var" + k + "&0x30",
          "Status_var" + k + "&0x0F"};
}

// The two items every reply here starts with, in this order.
const Lines kStatus = {"response_code", "device_status"};

// The final state of every universal command on the setup Device() makes: selectors at 3, 7, 11
// and 15 and dynamic_variables elements 0 to 3 on device variables 0 to 3.
std::vector<Expected> EveryCommand() {
  // read_pv has two transactions; in command 3 the last two items and in command 14 the second
  // item stay "-" because their paths find nothing on this device, which the path-report test
  // records as reports at those items.
  return {
      {"read_unique_identifier", 0, 0,
       {{{},
         Concat({kStatus,
                 {"#254", "device_type", "request_preambles", "universal_revision", "transmitter_revision",
                  "software_revision", "hardware_revision&0xF8", "physical_signaling_code&0x07", "device_flags",
                  "device_id", "response_preambles_H7", "max_num_device_variables_H7", "config_change_counter_H7",
                  "extended_fld_device_status_H7", "manufacturer_id", "private_label_distributor_H7",
                  "device_profile_H7"}})}},
       k0_6_16},
      {"read_pv", 1, 0,
       {{{}, Concat({kStatus, {"Units_var1", "Value_var1"}})}, {{}, Concat({kStatus, {"Units_var1", "PV_Value"}})}},
       k0_6_8_16},
      {"read_pv_current_and_percent_range", 2, 0,
       {{{}, Concat({kStatus, {"loop_current", "percentRange"}})}},
       k0_6_8_16},
      {"read_dynamic_variables_and_pv_current", 3, 0,
       {{{},
         Concat({kStatus,
                 {"loop_current_var1", "Units_var1", "Value_var1", "Units_var2", "Value_var2", "Units_var3",
                  "Value_var3", "-", "-"}})}},
       k0_6_8_16},
      {"write_polling_address", 6, 1,
       {{{"polling_address", "loop_current_mode"}, Concat({kStatus, {"polling_address", "loop_current_mode"}})}},
       {{0, kSuccess, kNoSpecificError},
        {2, kDataEntryError, kInvalidSelection},
        {5, kMiscError, kTooFewBytes},
        {6, kMiscError, kDeviceError},
        {7, kModeError, kWriteProtect},
        {16, kModeError, kAccessRestricted}}},
      {"read_loop_configuration", 7, 0,
       {{{}, Concat({kStatus, {"polling_address", "loop_current_mode"}})}},
       k0_16},
      {"read_dynamic_variable_classification", 8, 0,
       {{{},
         Concat({kStatus, {"Classification_var0", "Classification_var1", "Classification_var2",
                           "Classification_var3"}})}},
       k0_16},
      {"read_device_variables_and_status", 9, 0,
       {{Prefixed("device_variable_code_", {"1", "2", "3", "4"}, {"+Info+Index", "+Info+Index", "+Info+Index",
                                                                  "+Info+Index"}),
         Concat({kStatus, {"extended_fld_device_status"}, Group(1, 3), Group(2, 7), Group(3, 11), Group(4, 15)})}},
       {{0, kSuccess, kNoSpecificError},
        {2, kDataEntryError, kInvalidSelection},
        {5, kDataEntryError, kTooFewBytes},
        {6, kMiscError, kDeviceError},
        {8, kMiscWarning, kUpdateFail},
        {14, kMiscWarning, "Dynamic Variables Returned for Device Variables"},
        {16, kModeError, kAccessRestricted},
        {30, kMiscWarning, "Command Response Truncated"}}},
      {"read_unique_identifier_with_tag", 11, 2,
       {{{"tag"}, Concat({kStatus, {"#254", "manufacturer_id"}, kIdentityReply})}},
       {{0, kSuccess, kNoSpecificError},
        {5, kMiscError, kTooFewBytes},
        {6, kMiscError, kDeviceError},
        {16, kModeError, kAccessRestricted}}},
      {"read_message", 12, 0, {{{}, Concat({kStatus, {"message"}})}}, k0_6_16},
      {"read_tag_descriptor_date", 13, 0, {{{}, Concat({kStatus, {"tag", "descriptor", "date"}})}}, k0_6_16},
      {"read_pv_sensor_info", 14, 0,
       {{{}, Concat({kStatus, {"SerialNumber_var1", "-", "USL_var1", "LSL_var1", "MinimumSpan_var1"}})}},
       k0_6_16},
      {"read_pv_output_info", 15, 0,
       {{{},
         Concat({kStatus,
                 {"loop_alarm_code", "transfer_function", "Units_var1+Info", "upperRange_value", "lowerRange_value",
                  "DampingValue_var1", "write_protect", "#250", "loop_flags"}})}},
       k0_6_16},
      {"read_final_assembly_number", 16, 0, {{{}, Concat({kStatus, {"final_assembly_number"}})}}, k0_6_16},
      {"write_message", 17, 1, {{{"message"}, Concat({kStatus, {"message"}})}}, kWriteText},
      {"write_tag_descriptor_date", 18, 1,
       {{{"tag", "descriptor", "date"}, Concat({kStatus, {"tag", "descriptor", "date"}})}},
       kWriteText},
      {"write_final_assembly_number", 19, 1,
       {{{"final_assembly_number"}, Concat({kStatus, {"final_assembly_number"}})}},
       kWriteText},
      {"read_long_tag", 20, 0,
       {{{}, Concat({kStatus, {"longTag"}})}},
       {{0, kSuccess, kNoSpecificError}, {16, kModeError, kAccessRestricted}, {32, kModeError, "Busy"}}},
      {"write_long_tag", 22, 1,
       {{{"longTag"}, Concat({kStatus, {"longTag"}})}},
       {{0, kSuccess, kNoSpecificError},
        {5, kDataEntryError, kTooFewBytes},
        {6, kMiscError, kDeviceError},
        {7, kModeError, kWriteProtect},
        {16, kModeError, kAccessRestricted},
        {32, kModeError, "Busy"},
        {33, kModeError, "Delayed response initiated"},
        {34, kModeError, "Delayed response running"},
        {35, kModeError, "Delayed response dead"},
        {36, kModeError, "Delayed response conflict"}}},
  };
}

TEST_F(CommandTest, EveryCommandEndsWithItsNumberOperationItemsAndCodes) {
  Device();
  for (const Expected& e : EveryCommand()) {
    SCOPED_TRACE(e.name);
    // Reports are ignored here; only the state after the build is compared.
    Build(e.name);
    const Json state = State(e.name);
    EXPECT_EQ(state["Number"], e.number);
    EXPECT_EQ(state["Operation"], e.operation);
    // A wrong number of transactions stops the test, since indexing the expected transactions
    // would otherwise run past the state.
    ASSERT_EQ(state["Transactions"].size(), e.transactions.size());
    for (size_t t = 0; t < e.transactions.size(); ++t) {
      const Json& transaction = state["Transactions"][t];
      // Each transaction's Number must equal its position in the list.
      EXPECT_EQ(transaction["Number"], t);
      ASSERT_TRUE(transaction["Request"].is_array());  // installed also when it stays empty
      EXPECT_EQ(ShortList(transaction["Request"]), e.transactions[t].first);
      EXPECT_EQ(ShortList(transaction["Reply"]), e.transactions[t].second);
    }
    // The expected codes are rebuilt in the state's own JSON shape, with Help always empty, so the
    // whole list is compared at once.
    Json codes = Json::array();
    for (const Code& c : e.codes)
      codes.push_back({{"Code", c.code}, {"Type", c.type}, {"Description", c.description}, {"Help", ""}});
    EXPECT_EQ(state["ResponseCodes"], codes);
  }
}

TEST_F(CommandTest, WithEmptyArraysEveryPathIsReportedOnceAndKeepsItsPlace) {
  // Arrays without elements (as the stand-in holds them until their builders
  // fill them): the paths of commands 1, 3, 8, 9, 14 and 15 stay unresolved,
  // each reported once at its element position, in the order the items are
  // emitted.
  fixture::FillArray(k_, u"dynamic_variables", {});
  fixture::FillArray(k_, u"transmitter_variables", {});
  struct Case {
    std::string name;
    Lines reports;
  };
  // The last two commands carry no path, so they must report nothing even with empty arrays.
  const Case cases[] = {
      {"read_pv", {Nothing(" 793,116"), Nothing(" 793, 78"), Nothing(" 804, 78")}},
      {"read_dynamic_variables_and_pv_current",
       {Nothing(" 863, 96"), Nothing(" 863, 57"), Nothing(" 862, 94"), Nothing(" 862, 56"), Nothing(" 861, 94"),
        Nothing(" 861, 56"), Nothing(" 860, 94"), Nothing(" 860, 56"), Nothing(" 859, 56")}},
      {"read_dynamic_variable_classification",
       {Nothing("1003, 38"), Nothing("1002, 38"), Nothing("1001, 38"), Nothing("1000, 38")}},
      {"read_pv_sensor_info",
       {Nothing("1272, 64"), Nothing("1271,107"), Nothing("1271, 64"), Nothing("1270,109"), Nothing("1270, 64")}},
      {"read_pv_output_info", {Nothing("1341, 64"), Nothing("1340, 64")}},
      {"write_polling_address", {}},
      {"read_unique_identifier", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Build(c.name), c.reports);
  }
  // Command 9 gives four runs of six positions, each run descending and the runs from the fourth
  // selector's group down to the first, because the reply is emitted last item first.
  Lines nine;
  for (int line : {1116, 1115, 1114, 1113, 1112, 1111, 1108, 1107, 1106, 1105, 1104, 1103, 1100, 1099, 1098, 1097,
                   1096, 1095, 1092, 1091, 1090, 1089, 1088, 1087})
    nine.push_back(Nothing(std::to_string(line) + ", 59"));
  EXPECT_EQ(Build("read_device_variables_and_status"), nine);  // 24 texts, not 48
  const Json reply = State("read_device_variables_and_status")["Transactions"][0]["Reply"];
  // The reply keeps its size even when every path fails: 2 status items,
  // extended_fld_device_status and 4 groups of 7 make 31.
  ASSERT_EQ(reply.size(), 31u);
  // An unresolved item keeps its mask, shown after "-".
  EXPECT_EQ(Short(reply[30]), "-&0x0F");
  EXPECT_EQ(Short(reply[29]), "-&0x30");
  // Position 24 is the fourth group's selector: 3 leading items plus 3 groups of 7.
  EXPECT_EQ(Short(reply[24]), "device_variable_code_4+Info+Index");
  // Position 4 of command 15's reply is Units_var1+Info on the full device; unresolved, it keeps
  // its Info flag.
  EXPECT_EQ(ShortList(State("read_pv_output_info")["Transactions"][0]["Reply"])[4], "-+Info");
}

TEST_F(CommandTest, PathReportsFollowTheDeviceAtEveryBuild) {
  Device();
  struct Case {
    const char* what;
    std::function<void()> change;
    std::string command;
    Lines reports;
  };
  // The "no element 4" and "no SENSOR_UNITS member" cases need no change: dynamic_variables has
  // elements 0 to 3 only and the device variable lacks that member.
  const Case cases[] = {
      {"the device as it is", [] {}, "read_device_variables_and_status", {}},
      {"the device as it is", [] {}, "read_dynamic_variable_classification", {}},
      {"no element 4", [] {}, "read_dynamic_variables_and_pv_current", {Nothing(" 863, 96"), Nothing(" 863, 57")}},
      {"no SENSOR_UNITS member", [] {}, "read_pv_sensor_info", {Nothing("1270,109")}},
      {"the device as it is", [] {}, "read_pv_output_info", {}},
      {"selector 4 selects nothing", [this] { Select({3, 7, 11, 16}); }, "read_device_variables_and_status",
       {Nothing("1116, 59"), Nothing("1115, 59"), Nothing("1114, 59"), Nothing("1113, 59"), Nothing("1112, 59"),
        Nothing("1111, 59")}},
      {"two selectors on one device variable", [this] { Select({5, 5, 0, 0}); }, "read_device_variables_and_status",
       {}},
      {"PV on a device variable without RANGE_UNITS", [this] { fixture::DynamicVariables(k_, {0, 5, 2, 3}); },
       "read_pv_output_info", {Nothing("1340, 64")}},
      {"no element 1", [this] { fixture::DynamicVariables(k_, {0}); }, "read_pv_sensor_info",
       {Nothing("1272, 64"), Nothing("1271,107"), Nothing("1271, 64"), Nothing("1270,109"), Nothing("1270, 64")}},
      {"no element 1", [] {}, "read_pv_output_info", {Nothing("1341, 64"), Nothing("1340, 64")}},
      {"no element 1", [] {}, "read_pv", {Nothing(" 793,116"), Nothing(" 793, 78"), Nothing(" 804, 78")}},
      {"element 2 without CLASSIFICATION",
       [this] { fixture::FillCollection(k_, u"device_variable_2", {{u"DIGITAL_VALUE", u"Value_var2"}}); },
       "read_dynamic_variable_classification", {Nothing("1002, 54")}},
      {"element 3 a variable",
       [this] {
         // The array is replaced by three elements whose third refers to a variable, not a
         // collection, so member lookups through it find nothing; element 0 is gone, which gives
         // the report at the first element.
         fixture::FillArray(
             k_, u"transmitter_variables",
             {{1, u"device_variable_1"}, {2, u"device_variable_2"}, {3, u"Value_var3", kernel::kVariable}});
       },
       "read_dynamic_variable_classification", {Nothing("1003, 54"), Nothing("1002, 54"), Nothing("1000, 38")}},
      {"CLASSIFICATION a method",
       [this] {
         // The member now refers to a method, so this path reports NotVariable instead of Nothing.
         fixture::FillCollection(k_, u"device_variable_1", {{u"CLASSIFICATION", u"loop_test", kernel::kMethod}});
       },
       "read_dynamic_variable_classification",
       {Nothing("1003, 54"), Nothing("1002, 54"), NotVariable("1001, 54"), Nothing("1000, 38")}},
      {"element 0's CLASSIFICATION a method, the other elements as they are",
       [this] {
         // The device-variable collections are refilled first, undoing the earlier changes to
         // them, so only element 0's method stays wrong; the transmitter_variables array is still
         // as the earlier case left it.
         fixture::DeviceVariables(k_);
         fixture::FillCollection(k_, u"device_variable_0", {{u"CLASSIFICATION", u"loop_test", kernel::kMethod}});
       },
       "read_dynamic_variable_classification", {NotVariable("1000, 38")}},
  };
  // The change is applied before the build, since builds read the device each time.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.command);
    c.change();
    EXPECT_EQ(Build(c.command), c.reports);
  }
  // The selectors are read at every build, not kept from an earlier one.
  fixture::DeviceVariables(k_);
  Select({5, 5, 0, 0});
  Build("read_device_variables_and_status");
  const Lines reply = ShortList(State("read_device_variables_and_status")["Transactions"].back()["Reply"]);
  // Skipping response_code, device_status and extended_fld_device_status, the four groups follow
  // the selectors: two on device variable 5 and two on 0.
  EXPECT_EQ(Lines(reply.begin() + 3, reply.end()), Concat({Group(1, 5), Group(2, 5), Group(3, 0), Group(4, 0)}));
}

// None of 16, -1, 200 or 99 selects an element, so each group reports its six paths: 4 x 6 = 24,
// while the request, reply and code counts stay as on the full device.
TEST_F(CommandTest, AllFourSelectorsSelectingNothingGiveTwentyFourTexts) {
  Device();
  Select({16, -1, 200, 99});
  EXPECT_EQ(Build("read_device_variables_and_status").size(), 24u);
  const Json state = State("read_device_variables_and_status");
  EXPECT_EQ(state["Transactions"][0]["Request"].size(), 4u);
  EXPECT_EQ(state["Transactions"][0]["Reply"].size(), 31u);
  EXPECT_EQ(state["ResponseCodes"].size(), 8u);
}

// ------------------------------------------------------------ call traces

// A path item with a literal index into dynamic_variables and one member,
// resolved to a variable.
Lines DynamicItem(const std::string& member, const std::string& collection, const std::string& variable,
                  calls::Qualifiers qualifiers = calls::kPlain) {
  // The empty second argument means no index variable: the element is chosen by the literal
  // two-byte index 1.
  return calls::PathItem("Reply", calls::ResolvedPath("dynamic_variables", "", "VT_I2 1", collection, member),
                         variable, qualifiers);
}

// The trace of a plain reply item resolved to the named variable.
Lines Reply(const std::string& variable) { return calls::VariableItem("Reply", variable); }

TEST_F(CommandTest, PlainItemsConstantsAndMasksInTheirCallOrder) {
  // Drops the calls made by setup so the trace holds only this build's calls.
  k_.ClearTrace();
  Build("read_unique_identifier_with_tag");
  // The order is command head, transaction start, request items, the reply list, reply items from
  // last to first, the append of the transaction and then the codes.
  EXPECT_EQ(k_.Trace(),
            Concat({calls::CommandHead(11, 2), calls::TransactionStart(0), calls::VariableItem("Request", "tag"),
                    calls::ReplyList(), Reply("device_id"), Reply("device_flags"),
                    calls::MaskedItem("Reply", "physical_signaling_code", 0x07),
                    calls::MaskedItem("Reply", "hardware_revision", 0xF8), Reply("software_revision"),
                    Reply("transmitter_revision"), Reply("universal_revision"), Reply("request_preambles"),
                    Reply("device_type"), Reply("manufacturer_id"), calls::ConstantItem("Reply", 254),
                    Reply("device_status"), Reply("response_code"), calls::TransactionAppend(),
                    calls::ResponseCodes({{0, kSuccess, kNoSpecificError},
                                          {5, kMiscError, kTooFewBytes},
                                          {6, kMiscError, kDeviceError},
                                          {16, kModeError, kAccessRestricted}})}));
}

TEST_F(CommandTest, PathItemsAreResolvedBetweenTypeAndReferenceInTwoTransactions) {
  // Device() is needed here: read_pv resolves paths through dynamic_variables into
  // device_variable_1.
  Device();
  k_.ClearTrace();
  Build("read_pv");
  // In the second transaction PV_Value is a plain item, while units still go through the path;
  // every transaction is appended before the next one starts.
  EXPECT_EQ(k_.Trace(),
            Concat({calls::CommandHead(1, 0), calls::TransactionStart(0), calls::ReplyList(),
                    DynamicItem("DIGITAL_VALUE", "device_variable_1", "Value_var1"),
                    DynamicItem("DIGITAL_UNITS", "device_variable_1", "Units_var1"), Reply("device_status"),
                    Reply("response_code"), calls::TransactionAppend(), calls::TransactionStart(1),
                    calls::ReplyList(), Reply("PV_Value"), DynamicItem("DIGITAL_UNITS", "device_variable_1", "Units_var1"),
                    Reply("device_status"), Reply("response_code"), calls::TransactionAppend(),
                    calls::ResponseCodes({{0, kSuccess, kNoSpecificError},
                                          {6, kMiscError, kDeviceError},
                                          {8, kMiscWarning, kUpdateFail},
                                          {16, kModeError, kAccessRestricted}})}));
}

TEST_F(CommandTest, AQualifiedPathItemAndAnUnresolvedOne) {
  Device();
  fixture::DynamicVariables(k_, {0, 5, 2, 3});  // device variable 5 has no RANGE_UNITS
  k_.ClearTrace();
  Build("read_pv_output_info");
  const Lines trace = k_.Trace();
  // loop_flags, the constant, write_protect, then the DAMPING_VALUE path.
  const Lines unresolved = Concat({calls::ArrayLookup("dynamic_variables"),
                                   calls::ElementLookup("dynamic_variables", "VT_I2 1"),
                                   calls::MemberLookup("device_variable_5", "RANGE_UNITS"),
                                   calls::Report(Nothing("1340, 64"))});
  // Reply items from last to first; the unresolved RANGE_UNITS item keeps its Info qualifier and
  // gets no variable.
  const Lines expected = Concat({Reply("loop_flags"), calls::ConstantItem("Reply", 250), Reply("write_protect"),
                                 DynamicItem("DAMPING_VALUE", "device_variable_5", "DampingValue_var5"),
                                 Reply("lowerRange_value"), Reply("upperRange_value"),
                                 calls::PathItem("Reply", unresolved, "", kInfo)});
  const Lines head = Concat({calls::CommandHead(15, 0), calls::TransactionStart(0), calls::ReplyList()});
  // Guards the slices below against a trace shorter than the expected head and items.
  ASSERT_GE(trace.size(), head.size() + expected.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(head.size())), head);
  EXPECT_EQ(Lines(trace.begin() + static_cast<long>(head.size()),
                  trace.begin() + static_cast<long>(head.size() + expected.size())),
            expected);
}

TEST_F(CommandTest, IndexVariablePathsReadTheSelectorForEveryPath) {
  Device();
  k_.ClearTrace();
  Build("read_device_variables_and_status");
  // Taken once, since each call to Trace is compared in slices below.
  const Lines trace = k_.Trace();
  // The request, last to first, each an index variable with Info and Index;
  // then the first reply item: the DEVICE_FAMILY_STATUS path of group 4.
  const Lines expected = Concat(
      {calls::CommandHead(9, 0), calls::TransactionStart(0),
       calls::VariableItem("Request", "device_variable_code_4", kInfoIndex),
       calls::VariableItem("Request", "device_variable_code_3", kInfoIndex),
       calls::VariableItem("Request", "device_variable_code_2", kInfoIndex),
       calls::VariableItem("Request", "device_variable_code_1", kInfoIndex), calls::ReplyList(),
       calls::MaskedPathItem("Reply",
                             calls::ResolvedPath("transmitter_variables", "device_variable_code_4", "VT_I2 15",
                                                 "device_variable_15", "DEVICE_FAMILY_STATUS"),
                             "Status_var15", 0x0F)});
  // Only the beginning of the trace is compared; the rest is counted below.
  ASSERT_GE(trace.size(), expected.size());
  EXPECT_EQ(Lines(trace.begin(), trace.begin() + static_cast<long>(expected.size())), expected);
  // Each selector is read once per path: six times per build.
  EXPECT_EQ(support::Only(trace, {"IKernel.GetVarAttrs(" + calls::RefArg("device_variable_code_2", 0)}).size(), 6u);
  // 4 selectors times 6 paths gives 24 value reads.
  EXPECT_EQ(support::Only(trace, {"IVarAttrs.Value()"}).size(), 24u);
}

// ------------------------------------------------------------ failures

TEST(CommandFailure, AFailingCallEndsTheBuildAndKeepsWhatWasSet) {
  struct Case {
    const char* command;
    standin::Fault fault;
    HRESULT expected;
    Json state;  // what stays in the command object
  };
  // The state of a failing build holds what was set before the fault; an empty transaction list
  // marks that no transaction was appended.
  const Json noTransactions = Json::array();
  const Case cases[] = {
      {"read_message",
       {1, "ICmdAttrs.Operation", E_ABORT},
       E_ABORT,
       {{"Number", 12}, {"Transactions", noTransactions}}},
      {"read_message", {2, "new DataItem", E_OUTOFMEMORY}, E_OUTOFMEMORY,
       {{"Number", 12}, {"Operation", 0}, {"Transactions", noTransactions}}},
      {"read_message", {1, "ITransactionList.Add", E_ABORT}, E_ABORT,
       {{"Number", 12}, {"Operation", 0}, {"Transactions", noTransactions}}},
      {"read_message", {2, "IResponseCodeList.Add", E_ABORT}, E_ABORT,
       {{"Number", 12},
        {"Operation", 0},
        {"Transactions",
         {{{"Number", 0},
           {"Request", Json::array()},
           {"Reply",
            {{{"Type", 1}, {"Reference", {{"Name", "response_code"}, {"Kind", "Variable"}}}, {"Mask", 0}},
             {{"Type", 1}, {"Reference", {{"Name", "device_status"}, {"Kind", "Variable"}}}, {"Mask", 0}},
             {{"Type", 1}, {"Reference", {{"Name", "message"}, {"Kind", "Variable"}}}, {"Mask", 0}}}}}}},
        {"ResponseCodes", {{{"Code", 0}, {"Type", 0}, {"Description", kNoSpecificError}, {"Help", ""}}}}}},
      {"read_pv", {1, "IKernel.GetArrayElement", E_ABORT}, E_ABORT,
       {{"Number", 1}, {"Operation", 0}, {"Transactions", noTransactions}}},
      // The kernel answers no array: a failure, with no report.
      {"read_pv", {1, "IKernel.GetArrayAttrs", S_OK, standin::FaultMode::kNoObject}, E_POINTER,
       {{"Number", 1}, {"Operation", 0}, {"Transactions", noTransactions}}},
      {"read_device_variables_and_status", {1, "IKernel.GetVarAttrs", S_OK, standin::FaultMode::kNoObject}, E_POINTER,
       {{"Number", 9}, {"Operation", 0}, {"Transactions", noTransactions}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " " + std::string(c.fault.member));
    support::Kernel k;
    k.RegisterAll();
    fixture::DeviceVariables(k);
    fixture::DynamicVariables(k, {0, 1, 2, 3});
    k.ClearTrace();
    // The fault is injected after the trace is cleared and before the command is computed.
    k.Rec().Inject(c.fault);
    com::Ptr<ICmdAttrs> obj;
    ASSERT_EQ(k.Attrs(fixture::U(c.command), kernel::kCommand).query(obj), S_OK);
    com::Bstr name(fixture::U(c.command));
    com::Ptr<ICmdAttrs> result;
    // ComputeCmdAttrs is called directly, so both the HRESULT and the result pointer can be
    // checked.
    EXPECT_EQ(k.model()->ComputeCmdAttrs(k.env().kernel(), k.env().model(), name.addressof(), obj.addressof(),
                                         result.put()),
              c.expected);
    // No result object is handed out on failure.
    EXPECT_FALSE(result);
    EXPECT_EQ(k.Describe(fixture::U(c.command), kernel::kCommand), c.state);
    // Failures are returned, never recorded as report texts.
    EXPECT_EQ(k.env().Errors(), std::vector<std::string>{});
  }
}

// These thirteen commands have only plain items and constants, so their builds call neither the
// kernel nor the model.
TEST_F(CommandTest, CommandsWithoutPathsMakeNoCallOnTheKernelObjectOrTheModel) {
  Device();
  for (const char* name : {"read_unique_identifier", "read_pv_current_and_percent_range", "write_polling_address",
                           "read_loop_configuration", "read_unique_identifier_with_tag", "read_message",
                           "read_tag_descriptor_date", "read_final_assembly_number", "write_message",
                           "write_tag_descriptor_date", "write_final_assembly_number", "read_long_tag",
                           "write_long_tag"}) {
    SCOPED_TRACE(name);
    k_.ClearTrace();
    Build(name);
    // Any trace line starting with either interface name fails the check for that command.
    EXPECT_EQ(support::Only(k_.Trace(), {"IKernel.", "IComponentModel."}), Lines{});
  }
}

}  // namespace
