// The common-practice commands and alarm_select_code: the calls of the
// command frame on a command without data, a written request, paths with a
// literal index and with index variables, the two transactions of command 48
// and the trim commands; the final state of every one; what their paths do
// with whatever the kernel holds; null answers; builds again; and the fault
// sweep with paths that resolve.
#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calls.h"
#include "com/object.h"
#include "path_fixture.h"
#include "shell/catalogue.h"

namespace {

using calls::Concat;
using calls::kInfo;
using calls::kInfoIndex;
using calls::kPlain;
using calls::Lines;
using calls::Qualifiers;
using fixture::U;
using standin::Json;

constexpr VARTYPE kVtUI1 = 17;  // a byte, as the kernel may hold an index variable

const std::string kSource = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_COMMON7_rev1.DDL)";
std::string Nothing(const std::string& at) { return kSource + ":" + at + ": reference evaluates to Nothing"; }
std::string NotVariable(const std::string& at) { return kSource + ":" + at + ": reference must evaluate to variable"; }

// ------------------------------------------------------------ response codes

// The descriptions of the common-practice codes, by their English section.
const std::map<std::string, std::string> kDescriptions = {
    {"Access restricted",
     "Access restricted|fr|Acc?s limit?|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"},
    {"Applied process too high",
     "Applied process too high|fr|Entr?e appliqu?e trop haute|de|Anwendungsproze? zu hoch"
     "|kt|nyuuryokutiga takasugimasu"},
    {"Applied process too low",
     "Applied process too low|fr|Entr?e appliqu?e trop basse|de|Anwendungsproze? z.tief"
     "|kt|nyuuryokutiga hikusugimasu"},
    {"Field device specific error",
     "Field device specific error|fr|Erreur sp?cifique instrument|de|Feldger?te-spez.Fehler"
     "|kt|fwi-rudodebaisu era-"},
    {"In multidrop mode",
     "In multidrop mode|fr|En mode multipoint|de|Multikommunikat.|kt|marutidoroltupu mo-doni naltuteimasu"},
    {"In write protect mode",
     "In write protect mode|fr|En mode protection d'?criture|de|Schreibschutz aktiv"
     "|kt|kakikomikinnsi mo-do"},
    {"Invalid field device variable code",
     "Invalid field device variable code|fr|Mauvais code variable d'instrument"
     "|de|Ung?lt.Code:Feldger?te Variable|kt|mukouna fwi-rudodebaisuno koumokuko-dodesu"},
    {"Invalid selection",
     "Invalid selection|fr|Mauvaise s?lection|de|Ung?ltige Wahl|kt|mukouna senntakudesu"},
    {"Invalid unit",
     "Invalid unit|fr|Mauvaise unit?|de|Ung?lt.phys.Einh|kt|mukouna tannidesu"},
    {"Lower range value and upper range value out of limits",
     "Lower range value and upper range value out of limits|fr|Valeurs haute et basse ?ch hors limites"
     "|de|Me?anfang und -ende au?erhalb Me?grenzen"
     "|kt|.b.Lower .e.rennzino ataito .b.Upper .e.rennzino ataiga rimiltutowo koeteimasu"},
    {"Lower range value too high",
     "Lower range value too high|fr|Val basse ?ch trop haute|de|Me?anfang zu hoch"
     "|kt|.b.Lower .e.rennzino ataiga takasugimasu"},
    {"Lower range value too low",
     "Lower range value too low|fr|Val basse ?ch trop basse|de|Me?anfang zu niedrig"
     "|kt|.b.Lower .e.rennzino ataiga hikusugimasu"},
    {"New lower range value pushed upper range value over upper sensor limit",
     "New lower range value pushed upper range value over upper sensor limit"
     "|fr|La nouv valeur basse ?ch repousse la valeur haute ?ch au-del? du maxi de gamme"
     "|de|Neuer Me?anfang hat Me?ende ?ber die obere Me?bereichsgrenze geschoben"
     "|kt|atarasii .b.Lower .e.rennzino atainiyori .b.Upper .e.rennzino ataiga sennsa-rimiltutowo koemasita"},
    {"No specific error",
     "No specific error|fr|Pas d'erreur sp?cifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn"},
    {"Not in fixed current mode",
     "Not in fixed current mode|fr|Pas en mode courant constant|de|Stromausg.ni.auf Festwert"
     "|kt|kotei dennryuumo-doni naltuteimasenn"},
    {"Set to nearest possible value",
     "Set to nearest possible value|fr|Prend la plus proche val possible|de|Auf n?chstm?gl.Wert gesetzt"
     "|kt|tikai ataini seltutosimasu"},
    {"Span too small",
     "Span too small|fr|Etendue de mesure r?gl?e trop petite|de|Me?sp.zu klein|kt|supannwo hirogetekudasai"},
    {"Too few data bytes received",
     "Too few data bytes received|fr|Trop peu d'octets re?us|de|Zu wenig Datenbytes empfang"
     "|kt|tadasiku tuusinnsaremasenndesita"},
    {"Update fail",
     "Update fail|fr|La mise ? jour a ?chou?|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita"},
    {"Update In progress",
     "Update In progress|fr|Mise ? jour en cours|de|Aktualis.in Arbeit|kt|altupude-to ziltukoutyuudesu"},
    {"Upper range value too high",
     "Upper range value too high|fr|Valeur haute ?ch trop haute|de|Me?ende zu hoch"
     "|kt|.b.Upper .e.rennzino ataiga takasugimasu"},
    {"Upper range value too low",
     "Upper range value too low|fr|Valeur haute ?ch trop basse|de|Me?ende zu niedrig"
     "|kt|.b.Upper .e.rennzino ataiga hikusugimasu"},
    {"Value was too high",
     "Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"},
    {"Value was too low",
     "Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"},
    {"Busy", "Busy"},
    {"Computational error, values unchanged", "Computational error, values unchanged"},
    {"Delayed response conflict", "Delayed response conflict"},
    {"Delayed response dead", "Delayed response dead"},
    {"Delayed response initiated", "Delayed response initiated"},
    {"Delayed response running", "Delayed response running"},
    {"Device variable not allowed", "Device variable not allowed"},
    {"Excess correction attempted", "Excess correction attempted"},
    {"Status bytes mismatch", "Status bytes mismatch"},
};

enum Type {
  kSuccess = 0,
  kDataEntryWarning = 1,
  kMiscWarning = 2,
  kDataEntryError = 3,
  kModeError = 4,
  kProcessError = 5,
  kMiscError = 6,
};

using Codes = std::vector<calls::ResponseRow>;
calls::ResponseRow R(int code, int type, const std::string& key) {
  const auto it = kDescriptions.find(key);
  return {code, type, it == kDescriptions.end() ? "no description " + key : it->second};
}

const calls::ResponseRow kOk = R(0, kSuccess, "No specific error");
const calls::ResponseRow kDeviceError = R(6, kMiscError, "Field device specific error");
const calls::ResponseRow kWriteProtect = R(7, kModeError, "In write protect mode");
const calls::ResponseRow kRestricted = R(16, kModeError, "Access restricted");
const Codes kDelayed = {R(32, kModeError, "Busy"), R(33, kModeError, "Delayed response initiated"),
                        R(34, kModeError, "Delayed response running"), R(35, kModeError, "Delayed response dead"),
                        R(36, kModeError, "Delayed response conflict")};
Codes Then(Codes codes, const Codes& more) {
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

const Codes k38 = {kOk, kDeviceError, kWriteProtect, kRestricted};
const Codes k41 = {kOk, kDeviceError, kRestricted};
const Codes k59 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
const Codes k34 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(8, kDataEntryWarning, "Set to nearest possible value"),
                   kRestricted};
const Codes k35 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(9, kDataEntryError, "Lower range value too high"),
                   R(10, kDataEntryError, "Lower range value too low"),
                   R(11, kDataEntryError, "Upper range value too high"),
                   R(12, kDataEntryError, "Upper range value too low"),
                   R(13, kDataEntryError, "Lower range value and upper range value out of limits"),
                   R(14, kDataEntryWarning, "Span too small"),
                   kRestricted};
const Codes k36 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   R(14, kDataEntryWarning, "Span too small"),
                   kRestricted};
const Codes k37 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   R(14, kDataEntryWarning, "New lower range value pushed upper range value over upper sensor limit"),
                   kRestricted};
const Codes k43 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   kRestricted};
const Codes k44 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
const Codes k100 = Then({kOk,
                         R(2, kDataEntryError, "Invalid selection"),
                         R(5, kDataEntryError, "Too few data bytes received"),
                         kWriteProtect,
                         kRestricted},
                        kDelayed);
const Codes k40 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(11, kModeError, "In multidrop mode"),
                   kRestricted};
const Codes k45 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(9, kModeError, "Not in fixed current mode"),
                   R(11, kModeError, "In multidrop mode"),
                   kRestricted};
const Codes k48 = {kOk,
                   R(5, kDataEntryError, "Too few data bytes received"),
                   kDeviceError,
                   R(8, kMiscWarning, "Update In progress"),
                   R(14, kMiscWarning, "Status bytes mismatch"),
                   kRestricted};
const Codes k33 = {kOk,
                   R(2, kMiscError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   R(8, kMiscWarning, "Update fail"),
                   kRestricted};
const Codes k54 = {kOk,
                   R(2, kMiscError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kRestricted};
const Codes k51 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
const Codes k52 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   kRestricted};
const Codes k53 = {kOk,
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(11, kDataEntryError, "Invalid field device variable code"),
                   R(12, kDataEntryError, "Invalid unit"),
                   kRestricted};
const Codes k55 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(8, kDataEntryWarning, "Set to nearest possible value"),
                   kRestricted};
const Codes k80 = {kOk,
                   R(5, kDataEntryError, "Too few data bytes received"),
                   R(17, kDataEntryError, "Invalid field device variable code"),
                   R(19, kDataEntryError, "Device variable not allowed"),
                   R(32, kModeError, "Busy")};
const Codes k82 = Then({kOk,
                        R(2, kDataEntryError, "Invalid selection"),
                        R(3, kDataEntryError, "Value was too high"),
                        R(4, kDataEntryError, "Value was too low"),
                        R(5, kDataEntryError, "Too few data bytes received"),
                        kDeviceError,
                        kWriteProtect,
                        R(9, kProcessError, "Applied process too high"),
                        R(10, kProcessError, "Applied process too low"),
                        R(11, kMiscError, "Excess correction attempted"),
                        R(13, kMiscError, "Computational error, values unchanged"),
                        R(14, kDataEntryWarning, "Span too small"),
                        kRestricted,
                        R(17, kDataEntryError, "Invalid field device variable code"),
                        R(18, kDataEntryError, "Invalid unit"),
                        R(19, kDataEntryError, "Device variable not allowed")},
                       kDelayed);
const Codes k83 = Then({kOk,
                        R(2, kDataEntryError, "Invalid selection"),
                        R(5, kDataEntryError, "Too few data bytes received"),
                        kWriteProtect,
                        kRestricted,
                        R(17, kDataEntryError, "Invalid field device variable code"),
                        R(19, kDataEntryError, "Device variable not allowed")},
                       kDelayed);

// ------------------------------------------------------------ alarm selection

// The help of the alarm selection as the DD stores it: five pieces.
const std::string kAlarmHelp =
    "Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects "
    "that the Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital "
    "Value representation may not be determinate."
    "|fr|Type d'alarme de sortie analogique- D?finit la fa?on dont se comporte la sortie analogique "
    "quand l'instrument d?tecte qu'il n'est pas certain que la sortie analogique suive la variable "
    "d'instrument correspondante. NOTA- La repr?sentation num?rique peut"
    " ?tre ind?termin?e."
    "|de|Analogausgang Alarmart- bestimmt das Verhalten des Analogausgangs, wenn das Feldger?t "
    "feststellt, da? der Analogausgang m?glicherweise nicht mehr in Uebereinstimmung mit der Variablen "
    "des Feldger?ts ist. ANMERKUNG- Der digitale Wert kann unbestimmt sein."
    "|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
    "bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - .e.dezitaruti "
    "hyouziniha eikyousimasenn.";

// ------------------------------------------------------------ the device here

// Index variables that the paths read: held by the kernel, with a value.
const std::vector<std::u16string> kIndexVariables = {
    u"transmitter_variable_code_1", u"transmitter_variable_code_2", u"transmitter_variable_code_3",
    u"transmitter_variable_code_4", u"transmitter_variable_code",   u"primary_variable_code",
    u"device_variable_trim_code"};

// The members of device variable n here: those of the command paths that
// the shared fixture gives, and the family, update period, transfer
// function (device variables 0 and 1) and trim points.
std::vector<fixture::Member> Members(int n) {
  std::vector<fixture::Member> members = fixture::DeviceVariableMembers(n);
  const std::string k = std::to_string(n);
  const std::pair<const char*, const char*> more[] = {
      {"DEVICE_FAMILY", "Family_var"},
      {"UPDATE_TIME_PERIOD", "UpdatePeriod_int_var"},
      {"TRIM_POINT_UNITS", "Units_var"},
      {"LOWER_TRIM_POINT", "LowerTrimPoint_var"},
      {"UPPER_TRIM_POINT", "UpperTrimPoint_var"},
      {"TRIM_POINT_SUPPORT", "TrimSupport_var"},
      {"MINIMUM_LOWER_TRIM_POINT", "MinimumLTP_var"},
      {"MAXIMUM_LOWER_TRIM_POINT", "MaximumLTP_var"},
      {"MINIMUM_UPPER_TRIM_POINT", "MinimumUTP_var"},
      {"MAXIMUM_UPPER_TRIM_POINT", "MaximumUTP_var"},
      {"MINIMUM_TRIM_DIFFERENTIAL", "MinimumTrimDiff_var"},
  };
  for (const auto& [member, variable] : more) members.push_back({U(member), U(variable + k)});
  if (n <= 1) members.push_back({u"TRANSFER_FUNCTION", U("transfer_function_var" + k)});
  return members;
}

void SetValue(support::Kernel& k, const std::u16string& variable, const com::Variant& value) {
  fixture::SetValue(k, variable, value);
}

// The sixteen device-variable collections; transmitter_variables with
// element n referring to device_variable_n; dynamic_variables with elements
// 0 to 3 referring to device variables 2, 0, 3 and 5; the index variables
// held with values of the kernel's integer types.
void FillDevice(support::Kernel& k) {
  std::vector<fixture::Element> elements;
  for (int n = 0; n < 16; ++n) {
    const std::u16string collection = U("device_variable_" + std::to_string(n));
    fixture::FillCollection(k, collection, Members(n));
    elements.push_back({static_cast<SHORT>(n), collection});
  }
  fixture::FillArray(k, u"transmitter_variables", elements);
  fixture::FillArray(k, u"dynamic_variables",
                     {{0, u"device_variable_2"}, {1, u"device_variable_0"}, {2, u"device_variable_3"},
                      {3, u"device_variable_5"}});
  for (const auto& v : kIndexVariables) k.env().SetHeld(v, kernel::kVariable, true);
  SetValue(k, u"transmitter_variable_code_1", com::Variant::I2(3));
  SetValue(k, u"transmitter_variable_code_2", fixture::IntegerVariant(kVtUI1, 7));
  SetValue(k, u"transmitter_variable_code_3", com::Variant::I4(11));
  SetValue(k, u"transmitter_variable_code_4", com::Variant::I2(15));
  SetValue(k, u"transmitter_variable_code", fixture::IntegerVariant(kVtUI1, 4));
  SetValue(k, u"primary_variable_code", com::Variant::I2(2));
  SetValue(k, u"device_variable_trim_code", fixture::IntegerVariant(kVtUI1, 9));
}

// The 27 commands, in catalogue order.
const std::vector<std::string> kCommands = {
    "read_additional_device_status",
    "read_transmitter_variables",
    "write_pv_damping_value",
    "write_pv_range_values",
    "set_pv_upper_range_value",
    "set_pv_lower_range_value",
    "reset_configuration_change_flag",
    "enter_exit_fixed_pv_current_mode",
    "perform_transmitter_self_test",
    "perform_master_reset",
    "set_pv_zero",
    "write_pv_units",
    "trim_pv_current_dac_zero",
    "trim_pv_current_dac_gain",
    "write_pv_transfer_function",
    "read_transmitter_variable_assignments",
    "write_transmitter_variable_assignments",
    "set_transmitter_variable_zero",
    "write_transmitter_variable_units",
    "read_transmitter_variable_information",
    "write_transmitter_variable_damping_value",
    "write_number_of_response_preambles",
    "read_device_variable_trim_guidelines",
    "read_device_variable_trim_point",
    "write_device_variable_trim_point",
    "reset_device_variable_trim",
    "write_pv_alarm_code",
};

// The thirteen that carry no path.
const std::vector<std::string> kWithoutPaths = {
    "read_additional_device_status",   "set_pv_upper_range_value",
    "set_pv_lower_range_value",        "reset_configuration_change_flag",
    "perform_transmitter_self_test",   "perform_master_reset",
    "set_pv_zero",                     "read_transmitter_variable_assignments",
    "write_transmitter_variable_assignments", "set_transmitter_variable_zero",
    "write_number_of_response_preambles", "reset_device_variable_trim",
    "write_pv_alarm_code",
};

// One data item in short: the name of its variable or "-" for none, then
// "+Info" and "+Index"; "#0" for a constant.
std::string Short(const Json& item) {
  if (item.value("Type", -1) == 0) return "#" + item["Constant"].dump();
  std::string s = item["Reference"].is_null() ? "-" : item["Reference"]["Name"].get<std::string>();
  if (item.value("Info", false)) s += "+Info";
  if (item.value("Index", false)) s += "+Index";
  return s;
}
Lines Shorts(const Json& list) {
  Lines out;
  for (const Json& item : list) out.push_back(Short(item));
  return out;
}

// A stand-in kernel with every item registered and the device here.
class Device {
 public:
  Device() {
    k.RegisterAll();
    FillDevice(k);
  }

  // Builds an item of a kind; the texts it reported.
  Lines Build(const std::string& name, LONG kind = kernel::kCommand, HRESULT expected = S_OK) {
    const size_t before = k.env().Errors().size();
    EXPECT_EQ(k.Build(U(name), kind), expected) << name;
    const auto errors = k.env().Errors();
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  Json State(const std::string& name, LONG kind = kernel::kCommand) const { return k.Describe(U(name), kind); }
  // The request and the reply of the last transaction, in short.
  Lines Request(const std::string& name) const { return Shorts(State(name)["Transactions"].back()["Request"]); }
  Lines Reply(const std::string& name) const { return Shorts(State(name)["Transactions"].back()["Reply"]); }
  void Set(const std::u16string& variable, const com::Variant& value) { SetValue(k, variable, value); }

  support::Kernel k;
};

class CommonPracticeTest : public ::testing::Test {
 protected:
  Device d_;
};

// ------------------------------------------------------------ final state

Json Item(const std::string& variable, Qualifiers qualifiers = kPlain) {
  Json item = {{"Type", 1},
               {"Reference", variable.empty() ? Json(nullptr) : Json{{"Name", variable}, {"Kind", "Variable"}}},
               {"Mask", 0}};
  if (qualifiers != kPlain) item["Info"] = true;
  if (qualifiers == kInfoIndex) item["Index"] = true;
  return item;
}
Json Zero() { return {{"Type", 0}, {"Constant", 0}}; }
Json Items(const std::vector<Json>& items) { return Json(items); }
// response_code and device_status, then the rest of a reply.
Json Status(std::vector<Json> rest = {}) {
  rest.insert(rest.begin(), {Item("response_code"), Item("device_status")});
  return Json(rest);
}
Json Tx(int number, Json request, Json reply) {
  return {{"Number", number}, {"Request", std::move(request)}, {"Reply", std::move(reply)}};
}
Json Command(int number, int operation, std::vector<Json> transactions, const Codes& codes) {
  Json list = Json::array();
  for (const auto& c : codes)
    list.push_back({{"Code", c.code}, {"Type", c.type}, {"Description", c.description}, {"Help", ""}});
  return {{"Number", number}, {"Operation", operation}, {"Transactions", Json(transactions)}, {"ResponseCodes", list}};
}

// The 25 data bytes of command 48: a variable each, the constant 0 at byte 7.
std::vector<Json> StatusBytes(Qualifiers qualifiers) {
  std::vector<Json> bytes;
  for (int n = 0; n <= 5; ++n) bytes.push_back(Item("device_specific_status_" + std::to_string(n), qualifiers));
  bytes.push_back(Item("extended_fld_device_status", qualifiers));
  bytes.push_back(Zero());
  for (const char* name : {"standardized_status_0", "standardized_status_1", "analog_channel_saturated1",
                           "standardized_status_2", "standardized_status_3", "analog_channel_fixed1"})
    bytes.push_back(Item(name, qualifiers));
  for (int n = 14; n <= 24; ++n) bytes.push_back(Item("device_specific_status_" + std::to_string(n), qualifiers));
  return bytes;
}

Json AlarmSelection(const std::string& help) {
  return {{"Label", "PV Alarm type"},
          {"Help", help},
          {"ClassFlags", {4}},
          {"Handling", {{"Write", true}, {"Read", true}}},
          {"Type",
           {{"TypeCode", 4},
            {"Size", 1},
            {"LargestEnumValue", 1},
            {"EnumValues",
             {{{"Value", 0}, {"Description", "Hi|fr|Haut|de|Hoch"}, {"Help", ""}},
              {{"Value", 1}, {"Description", "Lo|fr|Bas|de|Tief"}, {"Help", ""}}}}}}};
}

struct Final {
  std::string name;
  LONG kind;
  Json state;
};

// Every item as the DD gives it, on the device here: the
// selections 3, 7, 11, 15 (codes 1 to 4), 4 (transmitter_variable_code), 2
// (primary_variable_code), 9 (device_variable_trim_code); element 1 of
// dynamic_variables is device_variable_0.
std::vector<Final> EveryItem() {
  const int kRead = 0, kWrite = 1, kCmd = 2;
  const Json none = Json::array();
  const std::string tvc = "transmitter_variable_code";
  const std::string trim = "device_variable_trim_code";
  return {
      {"read_additional_device_status", kernel::kCommand,
       Command(48, kRead,
               {Tx(0, none, Status(StatusBytes(kPlain))),
                Tx(1, Items(StatusBytes(kInfo)), Status(StatusBytes(kInfo)))},
               k48)},
      {"read_transmitter_variables", kernel::kCommand,
       Command(33, kRead,
               {Tx(0,
                   Items({Item(tvc + "_1", kInfoIndex), Item(tvc + "_2", kInfoIndex), Item(tvc + "_3", kInfoIndex),
                          Item(tvc + "_4", kInfoIndex)}),
                   Status({Item(tvc + "_1"), Item("Units_var3"), Item("Value_var3"), Item(tvc + "_2"),
                           Item("Units_var7"), Item("Value_var7"), Item(tvc + "_3"), Item("Units_var11"),
                           Item("Value_var11"), Item(tvc + "_4"), Item("Units_var15"), Item("Value_var15")}))},
               k33)},
      {"write_pv_damping_value", kernel::kCommand,
       Command(34, kWrite, {Tx(0, Items({Item("DampingValue_var0")}), Status({Item("DampingValue_var0")}))}, k34)},
      {"write_pv_range_values", kernel::kCommand,
       Command(35, kWrite,
               {Tx(0, Items({Item("Units_var2", kInfo), Item("upperRange_value"), Item("lowerRange_value")}),
                   Status({Item("Units_var2", kInfo), Item("upperRange_value"), Item("lowerRange_value")}))},
               k35)},
      {"set_pv_upper_range_value", kernel::kCommand, Command(36, kCmd, {Tx(0, none, Status())}, k36)},
      {"set_pv_lower_range_value", kernel::kCommand, Command(37, kCmd, {Tx(0, none, Status())}, k37)},
      {"reset_configuration_change_flag", kernel::kCommand, Command(38, kCmd, {Tx(0, none, Status())}, k38)},
      {"enter_exit_fixed_pv_current_mode", kernel::kCommand,
       Command(40, kCmd, {Tx(0, Items({Item("loop_current_var0")}), Status({Item("loop_current_var0")}))}, k40)},
      {"perform_transmitter_self_test", kernel::kCommand, Command(41, kCmd, {Tx(0, none, Status())}, k41)},
      {"perform_master_reset", kernel::kCommand, Command(42, kCmd, {Tx(0, none, Status())}, k41)},
      {"set_pv_zero", kernel::kCommand, Command(43, kCmd, {Tx(0, none, Status())}, k43)},
      {"write_pv_units", kernel::kCommand,
       Command(44, kWrite, {Tx(0, Items({Item("Units_var0")}), Status({Item("Units_var0")}))}, k44)},
      {"trim_pv_current_dac_zero", kernel::kCommand,
       Command(45, kCmd, {Tx(0, Items({Item("loop_current_var0")}), Status({Item("loop_current_var0")}))}, k45)},
      {"trim_pv_current_dac_gain", kernel::kCommand,
       Command(46, kCmd, {Tx(0, Items({Item("loop_current_var0")}), Status({Item("loop_current_var0")}))}, k45)},
      {"write_pv_transfer_function", kernel::kCommand,
       Command(47, kWrite, {Tx(0, Items({Item("transfer_function_var0")}), Status({Item("transfer_function_var0")}))},
               k44)},
      {"read_transmitter_variable_assignments", kernel::kCommand,
       Command(50, kRead,
               {Tx(0, none,
                   Status({Item("primary_variable_code"), Item("secondary_variable_code"),
                           Item("tertiary_variable_code"), Item("fourth_variable_code")}))},
               k41)},
      {"write_transmitter_variable_assignments", kernel::kCommand,
       Command(51, kWrite,
               {Tx(0,
                   Items({Item("primary_variable_code"), Item("secondary_variable_code"),
                          Item("tertiary_variable_code"), Item("fourth_variable_code")}),
                   Status({Item("primary_variable_code"), Item("secondary_variable_code"),
                           Item("tertiary_variable_code"), Item("fourth_variable_code")}))},
               k51)},
      {"set_transmitter_variable_zero", kernel::kCommand,
       Command(52, kCmd, {Tx(0, Items({Item(tvc)}), Status({Item(tvc)}))}, k52)},
      {"write_transmitter_variable_units", kernel::kCommand,
       Command(53, kWrite,
               {Tx(0, Items({Item(tvc, kInfoIndex), Item("Units_var4")}),
                   Status({Item(tvc, kInfoIndex), Item("Units_var4")}))},
               k53)},
      {"read_transmitter_variable_information", kernel::kCommand,
       Command(54, kRead,
               {Tx(0, Items({Item(tvc, kInfoIndex)}),
                   Status({Item(tvc, kInfoIndex), Item("SerialNumber_var4"), Item("Units_var4"), Item("USL_var4"),
                           Item("LSL_var4"), Item("DampingValue_var4"), Item("MinimumSpan_var4"),
                           Item("Classification_var4"), Item("Family_var4"), Item("UpdatePeriod_int_var4")}))},
               k54)},
      {"write_transmitter_variable_damping_value", kernel::kCommand,
       Command(55, kWrite,
               {Tx(0, Items({Item(tvc, kInfoIndex), Item("DampingValue_var4")}),
                   Status({Item(tvc, kInfoIndex), Item("DampingValue_var4")}))},
               k55)},
      {"write_number_of_response_preambles", kernel::kCommand,
       Command(59, kWrite, {Tx(0, Items({Item("response_preambles")}), Status({Item("response_preambles")}))}, k59)},
      {"read_device_variable_trim_guidelines", kernel::kCommand,
       Command(81, kRead,
               {Tx(0, Items({Item(trim, kInfoIndex)}),
                   Status({Item(trim, kInfoIndex), Item("TrimSupport_var9"), Item("Units_var9"),
                           Item("MinimumLTP_var9"), Item("MaximumLTP_var9"), Item("MinimumUTP_var9"),
                           Item("MaximumUTP_var9"), Item("MinimumTrimDiff_var9")}))},
               k80)},
      {"read_device_variable_trim_point", kernel::kCommand,
       Command(80, kRead,
               {Tx(0, Items({Item(trim, kInfoIndex)}),
                   Status({Item(trim, kInfoIndex), Item("Units_var9"), Item("LowerTrimPoint_var9"),
                           Item("UpperTrimPoint_var9")}))},
               k80)},
      {"write_device_variable_trim_point", kernel::kCommand,
       Command(82, kWrite,
               {Tx(0,
                   Items({Item(trim, kInfoIndex), Item("TrimSupport_var9", kInfo), Item("Units_var9"),
                          Item("Value_var9")}),
                   Status({Item(trim, kInfoIndex), Item("TrimSupport_var9", kInfo), Item("Units_var9"),
                           Item("Value_var9")}))},
               k82)},
      {"reset_device_variable_trim", kernel::kCommand,
       Command(83, kCmd, {Tx(0, Items({Item(trim, kInfoIndex)}), Status({Item(trim, kInfoIndex)}))}, k83)},
      {"write_pv_alarm_code", kernel::kCommand,
       Command(100, kWrite, {Tx(0, Items({Item("loop_alarm_code")}), Status({Item("loop_alarm_code")}))}, k100)},
      {"alarm_select_code", kernel::kVariable, AlarmSelection(kAlarmHelp)},
  };
}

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
  for (const std::string& name : kCommands) reports += d_.Build(name).size();
  EXPECT_EQ(reports, 51u);
}

// ------------------------------------------------------------ call traces

TEST_F(CommonPracticeTest, ACommandWithoutDataInstallsAnEmptyRequestBeforeItsReply) {
  d_.k.ClearTrace();
  d_.Build("reset_configuration_change_flag");
  EXPECT_EQ(d_.k.Trace(), Concat({calls::CommandHead(38, 2), calls::TransactionStart(0), calls::ReplyList(),
                                calls::VariableItem("Reply", "device_status"),
                                calls::VariableItem("Reply", "response_code"), calls::TransactionAppend(),
                                calls::ResponseCodes(k38)}));
}

TEST_F(CommonPracticeTest, AWrittenRequestIsBuiltBeforeTheReplyListIsMade) {
  d_.k.ClearTrace();
  d_.Build("write_number_of_response_preambles");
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
  const std::string indices[] = {"", "VT_I2 3", "VT_UI1 7", "VT_I4 11", "VT_I2 15"};
  const int devices[] = {0, 3, 7, 11, 15};
  for (int slot = 4; slot >= 1; --slot)
    calls::Append(expected, calls::VariableItem("Request", "transmitter_variable_code_" + std::to_string(slot),
                                                kInfoIndex));
  calls::Append(expected, calls::ReplyList());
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
  const Lines unresolved = Concat({calls::ArrayLookup("transmitter_variables"),
                                   calls::IndexRead("transmitter_variable_code_4"),
                                   calls::ElementLookup("transmitter_variables", "VT_I2 16"),
                                   calls::Report(Nothing(" 104, 76"))});
  const Lines item = calls::PathItem("Reply", unresolved, "");
  const Lines again = d_.k.Trace();
  const auto at = std::search(again.begin(), again.end(), item.begin(), item.end());
  EXPECT_NE(at, again.end()) << "the DIGITAL_VALUE item of slot 4";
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
  auto path = [](const std::string& list, const std::string& member, const std::string& variable,
                 Qualifiers qualifiers = kPlain) {
    return calls::PathItem(list,
                           calls::ResolvedPath("transmitter_variables", "device_variable_trim_code", "VT_UI1 9",
                                               "device_variable_9", member),
                           variable, qualifiers);
  };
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
  for (const Final& f : EveryItem())
    if (f.name == name) return f.state;
  return nullptr;
}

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
  auto without = [](int n, const std::u16string& member) {
    auto members = Members(n);
    std::erase_if(members, [&](const fixture::Member& m) { return m.name == member; });
    return members;
  };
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
    EXPECT_EQ(d.State(c.command)["ResponseCodes"], Described(c.command)["ResponseCodes"]);
  }
}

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
  size_t total = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    EXPECT_EQ(d.Build(c.command), c.reports);
    total += c.reports.size();
  }
  EXPECT_EQ(total, 51u);
  for (const std::string& command : kWithoutPaths) EXPECT_EQ(d.Build(command), Lines{}) << command;
}

TEST_F(CommonPracticeTest, TwoBuildsWithOtherSelectionsReferToOtherElements) {
  struct Case {
    std::u16string selector;
    std::string command;
    size_t position;  // of one path item in the reply
    std::string first, second;
  };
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
    d.Set(c.selector, com::Variant::I4(12));
    EXPECT_EQ(d.Build(c.command), Lines{});
    const Lines second = d.Reply(c.command);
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
  auto text = [](const char16_t* t) {
    com::Variant v;
    v.get()->vt = VT_BSTR;
    v.get()->bstrVal = SysAllocString(t);
    return v;
  };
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
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** ppv) override {
    if (ppv) *ppv = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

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
  const long texts = com::LiveTexts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.member);
    {
      Device d;
      d.k.ClearTrace();
      d.k.Rec().Inject({1, c.member, S_OK, standin::FaultMode::kNoObject});
      com::Ptr<IUnknown> obj, result;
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
      EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    }
    EXPECT_EQ(standin::LiveObjects(), 0);
  }
}

TEST(CommonPracticeNulls, CommandsWithoutPathsNeedNeitherKernelNorModelAndPathsNeedTheKernel) {
  Device d;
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
    EXPECT_EQ(support::Only(d.k.Trace(), {"IKernel.", "IComponentModel."}), Lines{});
    const auto [hr, state] = compute(name, nullptr, nullptr);
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(state, d.State(name));
  }
  for (const std::string& name : kCommands) {
    if (std::find(kWithoutPaths.begin(), kWithoutPaths.end(), name) != kWithoutPaths.end()) continue;
    SCOPED_TRACE(name);
    const size_t before = d.k.env().Errors().size();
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
  EXPECT_EQ(d.k.model()->ComputeVarAttrs(nullptr, nullptr, n.addressof(), var.addressof(), result.put()), S_OK);
  EXPECT_EQ(standin::Describe(var.get()), AlarmSelection(kAlarmHelp));
}

// ------------------------------------------------------------ builds again

TEST_F(CommonPracticeTest, ABuildOnAFreshObjectEndsAsTheFirstBuild) {
  for (const std::string& name : kCommands) {
    SCOPED_TRACE(name);
    d_.Build(name);
    const com::Ptr<IDispatch> fresh = d_.k.env().NewAttrs(kernel::kCommand);
    EXPECT_EQ(d_.k.BuildOn(fresh, U(name), kernel::kCommand), S_OK);
    EXPECT_EQ(standin::Describe(fresh.get()), d_.State(name));
  }
}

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
  d.k.Rec().Inject({2, "ITransactionList.Add", E_ABORT});
  com::Ptr<IUnknown> obj, result;
  EXPECT_EQ(d.k.Build(u"read_additional_device_status", kernel::kCommand, &obj, &result), E_ABORT);
  EXPECT_FALSE(result);
  const Json described = Described("read_additional_device_status");
  EXPECT_EQ(d.State("read_additional_device_status"),
            (Json{{"Number", 48}, {"Operation", 0}, {"Transactions", Json::array({described["Transactions"][0]})}}));
}

// ------------------------------------------------------------ alarm selection

TEST(AlarmSelectCode, CallsInTheOrderTheDDGives) {
  const Lines expected = Concat({calls::Label("PV Alarm type"), calls::ClassStep({4}), calls::Help(kAlarmHelp),
                                 calls::HandlingStep(true, true), calls::EnumHead(1, 1),
                                 calls::EnumValue(0, "Hi|fr|Haut|de|Hoch"), calls::EnumValue(1, "Lo|fr|Bas|de|Tief")});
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
  ASSERT_EQ(k.Var(u"alarm_select_code")->get_ClassFlags(flags.put()), S_OK);
  for (LONG i = 0; i < kernel::kVarClassCount; ++i) {
    LONG index = i;
    ASSERT_EQ(flags->put_Flag(&index, VARIANT_TRUE), S_OK);
  }
  for (int build = 0; build < 2; ++build) {
    ASSERT_EQ(k.BuildVar(u"alarm_select_code"), S_OK);
    EXPECT_EQ(k.Describe(u"alarm_select_code"), AlarmSelection(kAlarmHelp));
  }
}

// ------------------------------------------------------------ every command

TEST(Records, EveryBuiltCommandKeepsTheFramesInvariants) {
  Device d;
  d.k.Rec().SetTracing(false);
  for (const auto& e : palomet::TheCatalogue().commands) {
    const std::string name = com::ToUtf8(std::u16string(e.name));
    SCOPED_TRACE(name);
    d.Build(name);
    const Json state = d.State(name);
    ASSERT_FALSE(state["Transactions"].empty());
    int number = 0;
    for (const Json& t : state["Transactions"]) {
      EXPECT_EQ(t["Number"], number++);
      ASSERT_TRUE(t["Request"].is_array());
      ASSERT_TRUE(t["Reply"].is_array());
      for (const char* list : {"Request", "Reply"})
        for (const Json& item : t[list]) {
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
  const long texts = com::LiveTexts();
  for (const std::string& name : kCommands) {
    {
      Device d;
      auto members = Members(9);
      std::erase_if(members, [](const fixture::Member& m) { return m.name == u"DIGITAL_VALUE"; });
      for (auto& m : members)
        if (m.name == u"TRIM_POINT_UNITS") m = {u"TRIM_POINT_UNITS", u"root_menu", kernel::kMenu};
      fixture::FillCollection(d.k, u"device_variable_9", members);
      d.Set(u"transmitter_variable_code_2", com::Variant::I2(16));
      d.k.Rec().Reset();
      d.k.Rec().SetTracing(false);
      ASSERT_EQ(d.k.Build(U(name), kernel::kCommand), S_OK) << name;
      const int calls = d.k.Rec().calls();
      for (int n = 1; n <= calls; ++n) {
        d.k.Rec().Reset();
        d.k.Rec().SetTracing(false);
        d.k.Rec().Inject({n, "", Injected(n)});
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
    EXPECT_EQ(standin::LiveObjects(), 0) << name;
  }
}
}  // namespace
