// The common-practice commands' device as the tests hold it: the response
// codes of every command, the index variables and collections the paths
// read, the final state every item must end in, and a stand-in kernel with
// all of it in place.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calls.h"
#include "com/object.h"
#include "path_fixture.h"
#include "shell/catalogue.h"

namespace practice {


using calls::Concat;
using calls::kInfo;
using calls::kInfoIndex;
using calls::kPlain;
using calls::Lines;
using calls::Qualifiers;
using fixture::U;
using standin::Json;

// VT_UI1 in the VARTYPE numbering; three index variables are given byte values in FillDevice, so
// paths must read selectors of more than one integer type.
inline constexpr VARTYPE kVtUI1 = 17;  // a byte, as the kernel may hold an index variable

// Report texts of this DD start with this source, so the helpers below differ from the universal
// ones only in it.
inline const std::string kSource = R"(C:\\OSTREL_DTMv3\\import\\OSTREL_COMMON7_rev1.DDL)";
inline std::string Nothing(const std::string& at) { return kSource + ":" + at + ": reference evaluates to Nothing"; }
inline std::string NotVariable(const std::string& at) { return kSource + ":" + at + ": reference must evaluate to variable"; }

// ------------------------------------------------------------ response codes

// The descriptions of the common-practice codes, by their English section.
inline const std::map<std::string, std::string> kDescriptions = {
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

// Type numbers in declaration order 0 to 6, as ResponseCodes reports them.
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
inline calls::ResponseRow R(int code, int type, const std::string& key) {
  const auto it = kDescriptions.find(key);
  return {code, type, it == kDescriptions.end() ? "no description " + key : it->second};
}

// Rows shared by many lists below; each keeps its type in every list it is in.
inline const calls::ResponseRow kOk = R(0, kSuccess, "No specific error");
inline const calls::ResponseRow kDeviceError = R(6, kMiscError, "Field device specific error");
inline const calls::ResponseRow kWriteProtect = R(7, kModeError, "In write protect mode");
inline const calls::ResponseRow kRestricted = R(16, kModeError, "Access restricted");
// Codes 32 to 36, appended after the other rows of commands 82, 83 and 100.
inline const Codes kDelayed = {R(32, kModeError, "Busy"), R(33, kModeError, "Delayed response initiated"),
                        R(34, kModeError, "Delayed response running"), R(35, kModeError, "Delayed response dead"),
                        R(36, kModeError, "Delayed response conflict")};
// Takes the first list by value, appends the second, and returns the copy, so the shared lists
// stay unchanged.
inline Codes Then(Codes codes, const Codes& more) {
  codes.insert(codes.end(), more.begin(), more.end());
  return codes;
}

// Lists are named by the command that uses them; some serve more than one, e.g. k41 for 41, 42 and
// 50, k45 for 45 and 46, k44 for 44 and 47, k80 for 80 and 81.
inline const Codes k38 = {kOk, kDeviceError, kWriteProtect, kRestricted};
inline const Codes k41 = {kOk, kDeviceError, kRestricted};
inline const Codes k59 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
inline const Codes k34 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(8, kDataEntryWarning, "Set to nearest possible value"),
                   kRestricted};
inline const Codes k35 = {kOk,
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
inline const Codes k36 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   R(14, kDataEntryWarning, "Span too small"),
                   kRestricted};
inline const Codes k37 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   R(14, kDataEntryWarning, "New lower range value pushed upper range value over upper sensor limit"),
                   kRestricted};
inline const Codes k43 = {kOk,
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   kRestricted};
inline const Codes k44 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
// The listed rows come first and the delayed-response rows last, in ResponseCodes as here.
inline const Codes k100 = Then({kOk,
                         R(2, kDataEntryError, "Invalid selection"),
                         R(5, kDataEntryError, "Too few data bytes received"),
                         kWriteProtect,
                         kRestricted},
                        kDelayed);
inline const Codes k40 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(11, kModeError, "In multidrop mode"),
                   kRestricted};
inline const Codes k45 = {kOk,
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(9, kModeError, "Not in fixed current mode"),
                   R(11, kModeError, "In multidrop mode"),
                   kRestricted};
inline const Codes k48 = {kOk,
                   R(5, kDataEntryError, "Too few data bytes received"),
                   kDeviceError,
                   R(8, kMiscWarning, "Update In progress"),
                   R(14, kMiscWarning, "Status bytes mismatch"),
                   kRestricted};
// A code can carry different types in different commands: code 2 is a misc error here and in k54
// but a data entry error in k35 and k44.
inline const Codes k33 = {kOk,
                   R(2, kMiscError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   R(8, kMiscWarning, "Update fail"),
                   kRestricted};
inline const Codes k54 = {kOk,
                   R(2, kMiscError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kRestricted};
inline const Codes k51 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   kRestricted};
inline const Codes k52 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(9, kProcessError, "Applied process too high"),
                   R(10, kProcessError, "Applied process too low"),
                   kRestricted};
inline const Codes k53 = {kOk,
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(11, kDataEntryError, "Invalid field device variable code"),
                   R(12, kDataEntryError, "Invalid unit"),
                   kRestricted};
inline const Codes k55 = {kOk,
                   R(2, kDataEntryError, "Invalid selection"),
                   R(3, kDataEntryError, "Value was too high"),
                   R(4, kDataEntryError, "Value was too low"),
                   R(5, kMiscError, "Too few data bytes received"),
                   kDeviceError,
                   kWriteProtect,
                   R(8, kDataEntryWarning, "Set to nearest possible value"),
                   kRestricted};
// Busy is given directly here instead of through kDelayed, since this list has none of the other
// delayed codes.
inline const Codes k80 = {kOk,
                   R(5, kDataEntryError, "Too few data bytes received"),
                   R(17, kDataEntryError, "Invalid field device variable code"),
                   R(19, kDataEntryError, "Device variable not allowed"),
                   R(32, kModeError, "Busy")};
inline const Codes k82 = Then({kOk,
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
inline const Codes k83 = Then({kOk,
                        R(2, kDataEntryError, "Invalid selection"),
                        R(5, kDataEntryError, "Too few data bytes received"),
                        kWriteProtect,
                        kRestricted,
                        R(17, kDataEntryError, "Invalid field device variable code"),
                        R(19, kDataEntryError, "Device variable not allowed")},
                       kDelayed);

// ------------------------------------------------------------ alarm selection

// The help of the alarm selection as the DD stores it: five pieces.
inline const std::string kAlarmHelp =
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
inline const std::vector<std::u16string> kIndexVariables = {
    u"transmitter_variable_code_1", u"transmitter_variable_code_2", u"transmitter_variable_code_3",
    u"transmitter_variable_code_4", u"transmitter_variable_code",   u"primary_variable_code",
    u"device_variable_trim_code"};

// The members of device variable n here: those of the command paths that
// the shared fixture gives, and the family, update period, transfer
// function (device variables 0 and 1) and trim points.
inline std::vector<fixture::Member> Members(int n) {
  // The shared fixture's members for device variable n, then eleven more named with the same
  // suffix, e.g. Members(9) adds LOWER_TRIM_POINT as "LowerTrimPoint_var9".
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
  // Only device variables 0 and 1 get a transfer function member.
  if (n <= 1) members.push_back({u"TRANSFER_FUNCTION", U("transfer_function_var" + k)});
  return members;
}

// Forwards to the shared fixture so tests of this header can call it unqualified.
inline void SetValue(support::Kernel& k, const std::u16string& variable, const com::Variant& value) {
  fixture::SetValue(k, variable, value);
}

// The sixteen device-variable collections; transmitter_variables with
// element n referring to device_variable_n; dynamic_variables with elements
// 0 to 3 referring to device variables 2, 0, 3 and 5; the index variables
// held with values of the kernel's integer types.
inline void FillDevice(support::Kernel& k) {
  std::vector<fixture::Element> elements;
  // Collection n goes into transmitter_variables at element n, so a selector value v reaches
  // device_variable_v.
  for (int n = 0; n < 16; ++n) {
    const std::u16string collection = U("device_variable_" + std::to_string(n));
    fixture::FillCollection(k, collection, Members(n));
    elements.push_back({static_cast<SHORT>(n), collection});
  }
  fixture::FillArray(k, u"transmitter_variables", elements);
  // Element 1 is device_variable_0, which is why the PV items of EveryItem end in _var0.
  fixture::FillArray(k, u"dynamic_variables",
                     {{0, u"device_variable_2"}, {1, u"device_variable_0"}, {2, u"device_variable_3"},
                      {3, u"device_variable_5"}});
  // The index variables are held before they get values.
  for (const auto& v : kIndexVariables) k.env().SetHeld(v, kernel::kVariable, true);
  // The selectors use three integer types: two-byte values 3, 15 and 2, a four-byte 11 and byte
  // values 7, 4 and 9, all of which paths must read alike.
  SetValue(k, u"transmitter_variable_code_1", com::Variant::I2(3));
  SetValue(k, u"transmitter_variable_code_2", fixture::IntegerVariant(kVtUI1, 7));
  SetValue(k, u"transmitter_variable_code_3", com::Variant::I4(11));
  SetValue(k, u"transmitter_variable_code_4", com::Variant::I2(15));
  SetValue(k, u"transmitter_variable_code", fixture::IntegerVariant(kVtUI1, 4));
  SetValue(k, u"primary_variable_code", com::Variant::I2(2));
  SetValue(k, u"device_variable_trim_code", fixture::IntegerVariant(kVtUI1, 9));
}

// The 27 commands, in catalogue order.
inline const std::vector<std::string> kCommands = {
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
inline const std::vector<std::string> kWithoutPaths = {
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
inline std::string Short(const Json& item) {
  // Unlike the universal tests' Short, masks, kinds and stray keys are not shown; those fields are
  // checked by comparing whole JSON states.
  if (item.value("Type", -1) == 0) return "#" + item["Constant"].dump();
  std::string s = item["Reference"].is_null() ? "-" : item["Reference"]["Name"].get<std::string>();
  if (item.value("Info", false)) s += "+Info";
  if (item.value("Index", false)) s += "+Index";
  return s;
}
// Keeps the list order for position-by-position comparison.
inline Lines Shorts(const Json& list) {
  Lines out;
  for (const Json& item : list) out.push_back(Short(item));
  return out;
}

// A stand-in kernel with every item registered and the device here.
class Device {
 public:
  // Items are registered before the device is filled, the same order as in the universal tests'
  // setup.
  Device() {
    k.RegisterAll();
    FillDevice(k);
  }

  // Builds an item of a kind; the texts it reported.
  Lines Build(const std::string& name, LONG kind = kernel::kCommand, HRESULT expected = S_OK) {
    // Reports accumulate across builds, so only texts past this size are returned.
    const size_t before = k.env().Errors().size();
    EXPECT_EQ(k.Build(U(name), kind), expected) << name;
    const auto errors = k.env().Errors();
    return Lines(errors.begin() + static_cast<long>(before), errors.end());
  }
  // kind defaults to a command; variables such as alarm_select_code need kernel::kVariable.
  Json State(const std::string& name, LONG kind = kernel::kCommand) const { return k.Describe(U(name), kind); }
  // The request and the reply of the last transaction, in short.
  Lines Request(const std::string& name) const { return Shorts(State(name)["Transactions"].back()["Request"]); }
  // Uses the last transaction, so for command 48 this is transaction 1, the one with Info items.
  Lines Reply(const std::string& name) const { return Shorts(State(name)["Transactions"].back()["Reply"]); }
  void Set(const std::u16string& variable, const com::Variant& value) { SetValue(k, variable, value); }

  support::Kernel k;
};

class CommonPracticeTest : public ::testing::Test {
 protected:
  // Constructed anew for each test, so every test starts from the full device.
  Device d_;
};

// ------------------------------------------------------------ final state

inline Json Item(const std::string& variable, Qualifiers qualifiers = kPlain) {
  // The expected JSON of a variable item, always with Mask 0; an empty name gives a null Reference
  // as an unresolved path leaves.
  Json item = {{"Type", 1},
               {"Reference", variable.empty() ? Json(nullptr) : Json{{"Name", variable}, {"Kind", "Variable"}}},
               {"Mask", 0}};
  // Any qualifier but plain sets Info; only kInfoIndex also sets Index, so kInfo gives Info alone.
  if (qualifiers != kPlain) item["Info"] = true;
  if (qualifiers == kInfoIndex) item["Index"] = true;
  return item;
}
// A constant item carries only Type and Constant, with no Reference or Mask keys.
inline Json Zero() { return {{"Type", 0}, {"Constant", 0}}; }
inline Json Items(const std::vector<Json>& items) { return Json(items); }
// response_code and device_status, then the rest of a reply.
inline Json Status(std::vector<Json> rest = {}) {
  // Every reply starts with response_code and device_status, ahead of the given items.
  rest.insert(rest.begin(), {Item("response_code"), Item("device_status")});
  return Json(rest);
}
inline Json Tx(int number, Json request, Json reply) {
  return {{"Number", number}, {"Request", std::move(request)}, {"Reply", std::move(reply)}};
}
// Codes become JSON rows with an empty Help, in list order, the shape the state reports.
inline Json Command(int number, int operation, std::vector<Json> transactions, const Codes& codes) {
  Json list = Json::array();
  for (const auto& c : codes)
    list.push_back({{"Code", c.code}, {"Type", c.type}, {"Description", c.description}, {"Help", ""}});
  return {{"Number", number}, {"Operation", operation}, {"Transactions", Json(transactions)}, {"ResponseCodes", list}};
}

// The 25 data bytes of command 48: a variable each, the constant 0 at byte 7.
inline std::vector<Json> StatusBytes(Qualifiers qualifiers) {
  // Six specific status bytes, extended_fld_device_status, the constant 0, six standardized bytes
  // and eleven specific bytes: 6 + 1 + 1 + 6 + 11 = 25, with the constant at position 7.
  std::vector<Json> bytes;
  for (int n = 0; n <= 5; ++n) bytes.push_back(Item("device_specific_status_" + std::to_string(n), qualifiers));
  bytes.push_back(Item("extended_fld_device_status", qualifiers));
  bytes.push_back(Zero());
  for (const char* name : {"standardized_status_0", "standardized_status_1", "analog_channel_saturated1",
                           "standardized_status_2", "standardized_status_3", "analog_channel_fixed1"})
    bytes.push_back(Item(name, qualifiers));
  // Bytes 14 to 24 carry the matching status numbers in their names.
  for (int n = 14; n <= 24; ++n) bytes.push_back(Item("device_specific_status_" + std::to_string(n), qualifiers));
  return bytes;
}

// The expected state of the alarm selection variable, with two enum values; the help text is
// passed in so another help can be checked.
inline Json AlarmSelection(const std::string& help) {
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

// An item name, its kind, and the whole JSON state it must end in.
struct Final {
  std::string name;
  LONG kind;
  Json state;
};

// Every item as the DD gives it, on the device here: the
// selections 3, 7, 11, 15 (codes 1 to 4), 4 (transmitter_variable_code), 2
// (primary_variable_code), 9 (device_variable_trim_code); element 1 of
// dynamic_variables is device_variable_0.
inline std::vector<Final> EveryItem() {
  // Operation numbers as the state reports them: 0 for read, 1 for write and 2 for command.
  const int kRead = 0, kWrite = 1, kCmd = 2;
  const Json none = Json::array();
  const std::string tvc = "transmitter_variable_code";
  const std::string trim = "device_variable_trim_code";
  // Index variables pick the device variables: codes 1 to 4 select 3, 7, 11 and 15,
  // transmitter_variable_code selects 4, the trim code 9; command 48 has two transactions, the
  // second with Info items in request and reply; the alarm selection, a variable, comes last.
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

}  // namespace practice
