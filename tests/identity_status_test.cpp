// The universal and HART 7 identity variables, the standardized status and
// analog channel bytes, and the response code, communication status and
// device status.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using calls::Lines;
using calls::Append;
using standin::Json;


// ---------------------------------------------------------------- the texts

const std::string kManufacturerLabel = "Manufacturer|fr|Fabricant|de|Hersteller|kt|me-ka-";
const std::string kManufacturerHelp =
    "Manufacturer Identification Code- References a specific manufacturer, which is usually a company name, that "
    "is responsible for the manufacture of this Field Device.|fr|Code d'identification de fabricant- D?signe un "
    "fabricant particulier. C'est g?n?ralement le nom de l'entreprise responsable de la fabrication de "
    "l'instrument.|de|Herstellerkennzeichen- kennzeichnet eindeutig den Hersteller des Feldger?tes. "
    "Ueblicherweise der Name der Firma, die das entsprechende Feldger?t herstellt.|kt|me-ka- sikibetu ko-do - "
    "tuuzyou kaisyameiwo siyousi, fwi-rudodebaisuno seizouzyouno sekininnsyawo meikakunisimasu.";
const std::string kRequestPreamblesLabel = "Num req preams|fr|Nbr pr?amb requis|de|Anz.ben.Einleit.|kt|puriannburusuu";
const std::string kRequestPreamblesHelp =
    "Number of Request Preambles- Number of Preambles required from the Host request by the Field Device.|fr|Nombre "
    "de pr?ambules de requ?te- Nombre de pr?ambules que l'instrument s'attend ? recevoir dans la requ?te de "
    "l'h?te.|de|Anzahl der ben. Einleitungen- Vom Abfragemedium verlangte Anzahl der Einleitungen vom "
    "Feldger?t.|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.";
const std::string kPhysicalSignalingLabel =
    "Physicl signl code|fr|Code signal phys|de|Code phys.Sign.|kt|fwizikaru sigunaru ko-do";
const std::string kPhysicalSignalingHelp =
    "Physical Signaling Code- The Physical Signaling Code describes the type of Physical Layer that has been "
    "implemented in the hardware that is responsible for the HART Communication port.|fr|Code de signalisation "
    "physique- Le code de signalisation physique d?crit le type de couche physique mis en oeuvre pour le port de "
    "communication HART.|de|Code physikal.Signal- dieser Code beschreibt den Typ der im Ger?t vorgesehenen phys. "
    "Uebertragungsschicht f. HART Kommunikations- Anschlu?.|kt|fwizikaru sigunaruko-do - fwizikaru sigunaru ko-doha "
    ".b.HART .e.komyunike-syonn po-tono ha-dowheani taisite ataerareteiru fwizikaru reiya-no taipuwo "
    "hyouzisiteimasu.";
const std::string kDeviceFlagsLabel = "Dev flags|fr|Fanions instrument|de|Ger?tekennzeichen|kt|debaisu sirusi";
const std::string kDeviceFlagsHelp =
    "Field Device Flags- Describes special features of the Field Device that affect the Data Link Layer.|fr|Fanions "
    "d'instrument- D?crivent des particularit?s de l'instrument touchant ? la couche liaison de donn?es.|de|"
    "Ger?tekennzeichen- beschreibt spezielle Bauart des Feldger?tes, die die Daten?bertrag.schicht betrifft.";
const std::string kCommStatusHelp =
    "Communications Error Summary- The Field Device has detected the following error condition while attempting to "
    "receive the Host request. Therefore the Command was not accepted, and the Host request caused no change to "
    "occur in the Field Device.|fr|Compte rendu d'erreur de communication- L'instrument a d?tect? l'erreur suivante "
    "en tentant de recevoir la requ?te de l'h?te. La commande n'a donc pas ?t? prise en compte et la requ?te de "
    "l'h?te n'a eu aucun effet sur l'instrument.|de|Summe Kommunikationsfehler- Das Feldger?t hat die folgenden "
    "Fehlerzust?nde festgestellt w?hrend des Versuchs die Anforderungen vom Abfragemedium zu empfangen. Deshalb "
    "wurden die Befehle nicht durchgef?hrt und die Daten im Feldger?t blieben unver?ndert.|kt|tuusinn era- naiyou - "
    "hosutonoyoukyuunitaisi fwi-rudodebaisuga tuginoyouna zyoutainotoki era-ninarimasu. komanndowo uketorenaitoki, "
    "hosutono youkyuunitasi fwi-rudodebaisuga hennkoudekinairibaaai.";
const std::string kDeviceStatusLabel = "Device status|de|Ger\u0434testatus";
const std::string kDeviceStatusHelp =
    "Field Device Status- Data indicating that the Field Device has detected condition(s) in the Field Device "
    "relating to: its hardware / the validity of a variable / its operating status / an internal process.|fr|Etat "
    "d'instrument- Donn?es indiquant que l'instrument a d?tect?, ? son niveau, une ou plusieurs conditions relatives "
    "? son module ?lectronique / ? la validit? d'une variable / ? son ?tat de fonctionnement / ? un processus "
    "interne.|de|Status Feldger?t- Daten die anzeigen, da? das Feldger?t Zustandsver?nderungen festgestellt hat in "
    "Verbindung mit: seinen Bauteilen /die Zul?ssigkeit von Variablen /seiner Arbeitsweise /ein interner "
    "Proze?.|kt|fwi-rudodebaisu sute-tasu - fwi-rudodebaisuno ha-dowhea / bariaburuno zyoutai / opere-thinngu "
    "sute-tasu / naibusyorinitaisite kennsyutusareta konndhisyonnwo hyouzisimasu.";

// The descriptions the code tables hold, which the copying variables show.
const std::vector<std::string> kPhysicalSignalingTexts = {
    "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu",
    "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu",
    "RS-485|fr|RS 485|kt|.b.RS-485.e."};
const std::string kFlag1 = "Multisnsr dev|fr|App multicapteur|de|Mehrsensorenger?t|kt|marutisennsa- debaisu";
const std::string kFlag2 =
    "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung ben?t.|kt|komanndo "
    "#39, .b.EEPROM .e.konntoro-ru, rikuesuto";
const std::string kFlag4 =
    "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu";

// ---------------------------------------------------------- expected calls

using namespace calls;

// The read-only handling step.
const Lines kReadOnlyStep = HandlingStep(true, false);

// Fixture shared by every test below. Each test gets a fresh fixture, so each starts from a newly
// constructed kernel with its variables registered and no earlier builds.
class IdentityStatus : public ::testing::Test {
 protected:
  // Registers the variables before any test body runs, so every BuildVar call below refers to a
  // name the kernel already knows.
  void SetUp() override { k_.RegisterVariables(); }

  // Builds a variable and keeps the calls of a second build on the same
  // object: the code tables it copies from are then already held by the
  // kernel, so the calls are the variable's own.
  Lines RebuildTrace(const std::u16string& name) {
    // The first build also pulls in whatever code tables the variable copies from. Its result is
    // checked, but its trace is thrown away.
    EXPECT_EQ(k_.BuildVar(name), S_OK);
    // Clearing here, between the two builds, is what leaves only the second build's calls in the
    // returned trace.
    k_.ClearTrace();
    EXPECT_EQ(k_.BuildVar(name), S_OK);
    // Returns the calls recorded since the clear, in the order the builder made them. Each test
    // compares this against its expected line list.
    return k_.Trace();
  }

  // The kernel under test. It records every call a build makes, and ClearTrace and Trace read and
  // reset that record.
  support::Kernel k_;
};

// ------------------------------------------------------ one trace per shape

TEST_F(IdentityStatus, TypeFirstEnumerationTrace) {
  // The builder opens with the type step here, unlike the other traces. That matches the "type
  // label help class handling" order that EveryVariableBuildsItsDescription expects for
  // manufacturer_id_H7. The head's two arguments equal the Size and LargestEnumValue of that
  // variable's expected Enumeration(2, 24937, ...).
  Lines expected = EnumHead(2, 24937);
  Append(expected, EnumValue(24937, "Vellor"));
  // For this variable the label call comes before the help call. Concat keeps the order of its
  // pieces, so swapping them would fail the comparison.
  Append(expected, Concat({Label(kManufacturerLabel), Help(kManufacturerHelp)}));
  // The single class 7 here is the same list that manufacturer_id_H7 expects as its ClassFlags.
  Append(expected, ClassStep({7}));
  Append(expected, kReadOnlyStep);
  // The handling step comes last for this variable, after the class step.
  EXPECT_EQ(RebuildTrace(u"manufacturer_id_H7"), expected);
}

TEST_F(IdentityStatus, UnsignedWithLimitsTrace) {
  // Help comes before label here, and handling before class. This is the "help label handling
  // class type" order checked for request_preambles further down.
  Lines expected = Concat({Help(kRequestPreamblesHelp), Label(kRequestPreamblesLabel)});
  Append(expected, kReadOnlyStep);
  Append(expected, ClassStep({7}));
  // The head's argument 1 is the byte size, matching Numeric(1, 2, 20) for request_preambles.
  Append(expected, UnsignedHead(1));
  // Both limits appear as 16-bit values, minimum first. LimitsAreSixteenBit checks the same pair,
  // 2 and 20, with their index argument.
  Append(expected, Concat({MinLimit("VT_I2 2"), MaxLimit("VT_I2 20")}));
  EXPECT_EQ(RebuildTrace(u"request_preambles"), expected);
}

// The enumeration's values are not spelled out by the variable itself. Each is copied from the
// physical_signaling_codes table, and the trace shows that copy for each value.
TEST_F(IdentityStatus, CopiedEnumerationTrace) {
  Lines expected = Concat({Help(kPhysicalSignalingHelp), Label(kPhysicalSignalingLabel)});
  Append(expected, kReadOnlyStep);
  Append(expected, ClassStep({8}));
  // Size 1 and largest value 2, as in the expected Enumeration(1, 2, ...) for
  // physical_signaling_code.
  Append(expected, EnumHead(1, 2));
  // Runs v = 0, 1, 2, three values in all. The value doubles as the index into
  // kPhysicalSignalingTexts, so that vector must hold exactly as many texts as the loop covers.
  for (int v = 0; v <= 2; ++v)
    Append(expected, EnumValue(v, kPhysicalSignalingTexts[v], "", Copy("physical_signaling_codes", v)));
  // Because this is a rebuild, the table is already held, and the copies show up as part of each
  // value's own calls.
  EXPECT_EQ(RebuildTrace(u"physical_signaling_code"), expected);
}

// comm_status has neither a label nor a handling step. Its trace starts at help, and its expected
// description has no Label or Handling member.
TEST_F(IdentityStatus, StatusBitByteTrace) {
  Lines expected = Help(kCommStatusHelp);
  // Three classes, 7, 9 and 10, in this order. The description test compares a sorted copy, so
  // only the trace check depends on this order.
  Append(expected, ClassStep({7, 9, 10}));
  // Size 1 with largest mask 64 (0x40). The byte has no bits at masks 0x01 or 0x04, so exactly
  // five StatusBit entries follow.
  Append(expected, BitHead(1, 64));
  // Each status bit carries the class pair {0, 9}. This pair corresponds to Marked({0, 9}) in the
  // expected comm_status type.
  Append(expected, StatusBit(0x02, "Buffer overflow|fr|D?bordement tampon|de|Puffer?berlauf|kt|baltufwa- o-ba-huro-",
                             {0, 9}));
  Append(expected,
         StatusBit(0x08, "Longitudinal parity error|fr|Erreur parit? longitudinale|de|L?ngsparit?tsfehler", {0, 9}));
  Append(expected, StatusBit(0x10, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", {0, 9}));
  Append(expected, StatusBit(0x20, "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-", {0, 9}));
  Append(expected, StatusBit(0x40, "Vertical parity error|fr|Erreur parit? verticale|de|Vertikalparit?tsfehl", {0, 9}));
  EXPECT_EQ(RebuildTrace(u"comm_status"), expected);
}

// device_status mixes two kinds of bits. The low four masks are output bits that carry an output
// class, and the high four are status bits that carry class flags.
TEST_F(IdentityStatus, OutputBitByteTrace) {
  Lines expected = Concat({Label(kDeviceStatusLabel), Help(kDeviceStatusHelp)});
  Append(expected, kReadOnlyStep);
  Append(expected, ClassStep({7, 9, 10}));
  // Largest mask 128, with all eight masks from 0x01 to 0x80 present below.
  Append(expected, BitHead(1, 128));
  // The trailing arguments (0, false, true) line up with Output(0, false, true) in the expected
  // type. That is kind 0, not fixed, out of limits.
  Append(expected,
         OutputBit(0x01,
                   "Process applied to the primary variable is outside the operating limits of the field "
                   "device|fr|Variable primaire hors limites|de|Proze? der Hauptvariablen ist au?erhalb des "
                   "Arbeitsbereiches des Feldger?ts|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno "
                   "opere-thinngurimiltutowo koeteimasu",
                   0, false, true));
  Append(expected,
         OutputBit(0x02,
                   "Process applied to the non-primary variable is outside the operating limits of the field "
                   "device|fr|Variable non primaire hors lim.|de|Proze? der Nebenvariablen ist au?erhalb des "
                   "Arbeitsbereiches des Feldger?ts|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno "
                   "opere-thinngurimiltutowo koeteimasu",
                   0, false, true));
  // The analog output bits use kind 2, matching Output(2, false, true) for mask 4 in the expected
  // device_status type.
  Append(expected,
         OutputBit(0x04,
                   "Analog output 1 and its digital representation are outside the operating range limits, and not "
                   "responding to input|fr|Var prim & sortie analog 1 sat|de|Analogausgang 1 und der digitale Wert "
                   "sind au?erhalb Me?bereich, keine Reaktion auf Eingangswert|kt|anarogusyuturyoku1to "
                   "dezitaruhyouziga opere-thinngurennzirimiltutowo koeteimasu, nyuuryokuni outousimasenn",
                   2, false, true));
  // This bit's flags are flipped compared with 0x04: fixed is true and out of limits is false, as
  // in Output(2, true, false).
  Append(expected,
         OutputBit(0x08,
                   "Analog output 1 and its digital representation are in fixed mode, and not responsive to input "
                   "changes|fr|Var prim & sortie analog 1 const|de|Analogausgang 1 und der digitale Wert sind auf "
                   "Festwert, keine Uebereinstimmung mit Eingangswert|kt|anarogusyuturyoku1to dezitaruhyouziga "
                   "koteimo-doni naltuteimasu, nyuuryokuga hennkasitemo outousimasenn",
                   2, true, false));
  // From mask 0x10 up the bits are plain status bits, each with its own class list. 0x40 is the
  // only one with two classes, {5, 15}.
  Append(expected, StatusBit(0x10,
                             "Field device has more status available|fr|Il y a d'autres infos d'?tat|de|Feldger?t "
                             "hat mehr Statusinformationen|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu",
                             {13}));
  Append(expected,
         StatusBit(0x20,
                   "A reset or self test of the field device has occurred, or power has been removed and "
                   "reapplied|fr|D?marrage initial|de|Feldger?t Kaltstart oder Selbsttest erfolgt, "
                   "bzw.Energiezufuhr war unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha seruhutesutosuruka, "
                   "denngennwo irenaositekudasai",
                   {5}));
  Append(expected, StatusBit(0x40,
                             "A modification has been made to the configuration of the field device|fr|La "
                             "configuration a chang?|de|Feldger?t Konfiguration wurde ver?ndert",
                             {5, 15}));
  Append(expected, StatusBit(0x80,
                             "Field device has malfunctioned due to a hardware error or failure|fr|Mauvais "
                             "fonctionnement instr.|de|Fehlfunktion Feldger?t: Ger?tefehler oder Ausfall|kt|"
                             "fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn",
                             {13}));
  // The variable is read-only, so its trace includes the handling step right after label and help.
  EXPECT_EQ(RebuildTrace(u"device_status"), expected);
}

// device_flags bits carry no status classes at all. The expected type gives each bit a null
// StatusClasses.
TEST_F(IdentityStatus, BitsWithoutSetTrace) {
  Lines expected = Concat({Help(kDeviceFlagsHelp), Label(kDeviceFlagsLabel)});
  Append(expected, kReadOnlyStep);
  Append(expected, ClassStep({7}));
  // Size 1 with largest mask 4, covering exactly the three masks 0x01, 0x02 and 0x04.
  Append(expected, BitHead(1, 4));
  // The flag texts are copied from the flag_assignment table. The second Copy argument is the
  // bit's mask, not a running index, so mask 4 copies entry 4.
  Append(expected, NoSetBit(0x01, kFlag1, Copy("flag_assignment", 1)));
  Append(expected, NoSetBit(0x02, kFlag2, Copy("flag_assignment", 2)));
  Append(expected, NoSetBit(0x04, kFlag4, Copy("flag_assignment", 4)));
  // As with the other traces, this is the second build, so the copies appear inside each bit's
  // calls.
  EXPECT_EQ(RebuildTrace(u"device_flags"), expected);
}

// ------------------------------------------------------ the built variables

Json Numeric(int size, std::optional<int> min = {}, std::optional<int> max = {}) {
  // Every numeric variable expects type code 3, scaling factor 1, "%G" for both display and edit
  // format, and numeric flag 0. Only size and limits vary.
  Json t = {{"TypeCode", 3}, {"Size", size},        {"ScalingFactor", 1},
            {"DisplayFormat", "%G"}, {"EditFormat", "%G"}, {"NumericFlag", 0}};
  // A limit is stored under the key "0", mirroring the index 0 that the MinValue and MaxValue
  // calls pass. A missing optional leaves out the whole MinValue or MaxValue member rather than
  // writing a null.
  if (min) t["MinValue"] = {{"0", *min}};
  if (max) t["MaxValue"] = {{"0", *max}};
  return t;
}

// Builds the expected type-code-4 description. The caller gives the largest value separately, so
// it is not computed from the value list.
Json Enumeration(int size, int largest, const std::vector<std::pair<int, std::string>>& values) {
  Json list = Json::array();
  // Values keep the order the caller lists them in, and each entry gets the same three members.
  for (const auto& [v, d] : values) list.push_back({{"Value", v}, {"Description", d}, {"Help", ""}});
  return {{"TypeCode", 4}, {"Size", size}, {"LargestEnumValue", largest}, {"EnumValues", list}};
}

// Every bit enumeration in this file is one byte wide, so the size is fixed at 1 and only the
// largest mask and the bit list vary.
Json Bits(int largest, const Json& bits) {
  return {{"TypeCode", 5}, {"Size", 1}, {"LargestBitMask", largest}, {"BitEnumValues", bits}};
}

// Each bit has a null Reference and null ClassFlags. Its classes go in StatusClasses, which is
// either a Marked or Output object or null for bits without a set.
Json BitJson(int mask, const std::string& description, const Json& statusClasses) {
  return {{"Mask", mask},         {"Description", description}, {"Help", ""},
          {"Reference", nullptr}, {"ClassFlags", nullptr},      {"StatusClasses", statusClasses}};
}
// A status bit lists its class numbers under Flags and has an empty OutputClasses array.
Json Marked(const std::vector<int>& classes) {
  return {{"Flags", classes}, {"OutputClasses", Json::array()}};
}
// An output bit has empty Flags and exactly one OutputClasses entry holding the kind and the two
// state flags.
Json Output(int kind, bool fixed, bool outOfLimits) {
  return {{"Flags", Json::array()},
          {"OutputClasses", Json::array({{{"Kind", kind}, {"Fixed", fixed}, {"OutOfLimits", outOfLimits}}})}};
}

// Four output bits 0x01-0x08 of the analog outputs, texts from a code table.
Json AnalogChannelBits(const std::string& word, bool fixed) {
  // The four ordinals are indexed by bit position. For example, i = 2 gives mask 4 and the
  // description "Quaternary Analog Channel " followed by the word.
  const char* ordinals[] = {"Secondary", "Tertiary", "Quaternary", "Quinary"};
  Json bits = Json::array();
  // The two output flags are always opposites here. "Saturated" passes fixed = false, so it
  // becomes not fixed and out of limits, and "Fixed" gives the reverse.
  for (int i = 0; i < 4; ++i)
    bits.push_back(BitJson(1 << i, std::string(ordinals[i]) + " Analog Channel " + word, Output(2, fixed, !fixed)));
  // The largest mask is 8, which is 1 << 3, the last of the four bits.
  return Bits(8, bits);
}

// The handling member expected for every variable whose readOnly field is true. Readable, not
// writable.
const Json kReadOnly = {{"Write", false}, {"Read", true}};

// One row of the description test: what building the named variable must produce and the order of
// steps it must take.
struct Built {
  std::u16string name;
  // Space-separated step names in first-seen order, as StepOrder produces them from the trace.
  const char* steps;  // the order of the builder's steps
  // A nullopt label or help means the expected description has no such member at all.
  std::optional<std::string> label, help;
  // Listed in the order the builder sets them. The test sorts a copy before comparing, because the
  // description reports them in index order.
  std::vector<int> classes;
  // When false, no Handling member is expected, and the steps string has no "handling".
  bool readOnly;  // else no handling step
  // The full expected type member, compared as a whole through Plain.
  Json type;
};

// The expected results for every variable this file covers. Each row is checked on its own in
// EveryVariableBuildsItsDescription.
std::vector<Built> BuiltVariables() {
  // Built once and shared by the two extended status variables, which expect identical types and
  // texts.
  const Json extendedStatus =
      Bits(4, Json::array({BitJson(1, "Maintenance required", Marked({0})),
                           BitJson(2, "Device variable alert", Marked({1})),
                           BitJson(4, "Critical Power Failure", Marked({0}))}));
  // Rows are independent of one another. The test clears the trace before each build, so a failing
  // row does not hide the checks of the rows after it, except through the ASSERT on the build
  // result.
  return {
      {u"standardized_status_0", "label help class handling type", "Device Diagnostic Status 0", "", {7, 9, 10}, true,
       Bits(64, Json::array({BitJson(1, "Simulation active", Marked({3})),
                             BitJson(2, "Non-Volatile memory failure", Marked({0})),
                             BitJson(4, "Volatile memory error", Marked({0})),
                             BitJson(8, "Watchdog reset executed", Marked({0, 1})),
                             BitJson(16, "Voltage conditions out of range", Marked({0})),
                             BitJson(32, "Environmental conditions out of range", Marked({5})),
                             BitJson(64, "Electronic failure", Marked({0}))}))},
      {u"standardized_status_1", "label help class handling type", "Device Diagnostic Status 1", "", {7, 9, 10}, true,
       Bits(1, Json::array({BitJson(1, "Reserved|fr|r?serv?|de|reserviert", Marked({5}))}))},
      {u"standardized_status_2", "label help class handling type", "I/O and Subdevice Status", "", {7, 9, 10}, true,
       Bits(2, Json::array({BitJson(1, "Subdevice list changed", Marked({2})),
                            BitJson(2, "Duplicate master detected", Marked({5}))}))},
      {u"standardized_status_3", "label help class handling type", "WirelessHART Status", "", {7, 9, 10}, true,
       Bits(8, Json::array({BitJson(1, "Capacity Denied", Marked({4})),
                            BitJson(4, "Bandwidth allocation pending", Marked({5})),
                            BitJson(8, "Block transfer pending", Marked({5}))}))},
      {u"analog_channel_saturated1", "label help class handling type",
       "AO saturated|fr|Sortie ana satur?e|de|Analogausg.ges?tt|kt|.b.AO.e.ha hurikireteimasu",
       "Field Device Specific Dynamic Variable Analog Output Saturated- Data that indicates which of the Analog "
       "Outputs are, or are not, saturated. The analog and digital Analog Outputs for the Dynamic Variable are beyond "
       "their limits and no longer represent the true applied process.|fr|Sortie analogique de variable dynamique "
       "d'instrument satur?e- Information indiquant les sorties analogiques qui sont satur?es ou non. Les sorties "
       "analogiques correspondant ? la variable dynamique sont hors limites et ne correspondent plus ? la r?alit? du "
       "proc?d?.|de|Feldger?tespezifische dynamische Variable Analogausgang ges?ttigt- Daten, die anzeigen welcher "
       "analoge Ausgange ges?ttigt, oder nicht ges?ttigt ist. Die analogen und digitalen Analogausg?nge liegen "
       "au?erhalb der Grenzen und zeigen nicht den wahren Proze?zustand an.",
       {8, 9, 10}, true, AnalogChannelBits("Saturated", false)},
      {u"analog_channel_fixed1", "label help class handling type",
       "AO fixed|fr|Sortie ana const|de|An.ausg.Festwert|kt|.b.AO.e.ha koteisareteimasu",
       "Field Device Specific Dynamic Variable Analog Output Fixed- Data that indicates which of the Analog Outputs "
       "are, or are not, Fixed. The analog and digital Analog Outputs for the Dynamic Variable are held at a constant "
       "value (depending on the Mode of the Field Device). They will not respond to the applied process.|fr|Sortie "
       "analogique de variable dynamique d'instrument constante- Information indiquant les sorties analogiques qui "
       "sont constantes ou non. Les sorties analogiques correspondant ? la variable dynamique sont maintenues ? une "
       "valeur constante (selon le mode de fonctionnement de l'instrument). Elles ne r?agiront pas ? l'?volution du "
       "proc?d?.|de|Feldger?tespezifische dynamische Variable auf Festwert- Daten, d. anzeigen welche an. Ausg?nge a. "
       "Festwert, bzw. nicht a. Festwert eingest. sind. Die an. und dig. an. Ausg?nge f. die dyn. Variablen werden "
       "auf festem Wert gehalten (nach Betriebsart des Feldg.). Es erfolgt keine Signal?nderg bei einer "
       "Proze??nderg.",
       {8, 9, 10}, true, AnalogChannelBits("Fixed", true)},
      {u"response_preambles_H7", "label help class handling type",
       "Num resp preams|fr|Nbre pr?amb req|de|Anz.Antw.Einl.|kt|puriannburusuu",
       "Number of Response Preambles- Number of Preambles to be sent in the response message from the Field Device "
       "to the Host.|fr|Nombre de pr?ambules de r?ponse- Nombre de pr?ambules dans la r?ponse transmise ? l'h?te par "
       "l'instrument.|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldger?t in "
       "Antwort auf die Anforderung vom Abfragemedium senden mu?.|kt|puriannburusuu - hosutono youkyuunitaisi "
       "fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.",
       {7}, true, Numeric(1, 5, 20)},
      {u"max_num_device_variables_H7", "label help class handling type", "Max dev vars",
       "Maxium Number of Device Variables- This indicates the last Device Variable code that a host application "
       "should expect to be found in the field device (e.g., when identifying the Device Variables using Command "
       "54).",
       {8}, true, Numeric(1)},
      {u"config_change_counter_H7", "label help class handling type", "Cfg chng count",
       "Configuration Change Counter- This indicates the number of times the devices configuration or calibration "
       "has been changed by a host application or from a local operator interface.",
       {8, 9}, true, Numeric(2)},
      {u"extended_fld_device_status", "label help class handling type", "Ext dev status",
       "Extended Field Device Status- This provides additional Device Status information", {7, 9, 10}, true,
       extendedStatus},
      {u"extended_fld_device_status_H7", "label help class handling type", "Ext dev status",
       "Extended Field Device Status- This provides additional Device Status information", {7, 9, 10}, true,
       extendedStatus},
      {u"manufacturer_id_H7", "type label help class handling", kManufacturerLabel, kManufacturerHelp, {7}, true,
       Enumeration(2, 24937, {{24937, "Vellor"}})},
      {u"private_label_distributor_H7", "type label help class handling",
       "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-",
       "Private Label Distributor- References the company that is responsible for the distribution of this Field "
       "Device to customers.|fr|Distributeur- R?f?rence de la soci?t? responsable de la distribution de "
       "l'instrument.|de|Vertreiberkennzeichen- kennzeichnet die Firma, die kundenseitig f?r das betreffende "
       "Feldger?t zust?ndig ist.|kt|puraibe-to raberu dhisutoribyu-ta- - fwi-rudodebaisunitaisuru sekininnwo "
       "akirakanisurutameno me-ka-meiwo yu-za-ni sirasemasu.",
       {8}, true, Enumeration(2, 17, {{17, "NPP Ostrel"}})},
      {u"response_code", "help class type", std::nullopt,
       "Command Specific Response Code- Data that is returned in the Field Device response, that indicates the "
       "relative success of the Command sent in the Host request. This information may relate to the Data of the "
       "Host request or to the command itself.|fr|Code de r?ponse propre ? la commande- Information contenue dans la "
       "r?ponse de l'instrument indiquant le succ?s relatif de la commande contenue dans la requ?te de l'h?te. Cette "
       "information peut se rapporter aux donn?es de la requ?te de l'h?te ou ? la commande elle-m?me.|de|"
       "Befehlspezifischer Antwortcode- Daten, die in der Antwort des Feldger?tes enthalten sind. Dies zeigt den "
       "Erfolg der vom Abfragemedium gestellten Anforderung. Die Daten k?nnen sich auf die Anforderung beziehen, oder "
       "auf den Befehl selbst.",
       {12, 10}, false, Enumeration(1, 0, {{0, "Success|fr|Succ?s|de|Erfolg|kt|seikou"}})},
      {u"comm_status", "help class type", std::nullopt, kCommStatusHelp, {7, 9, 10}, false,
       Bits(64, Json::array({
                    BitJson(2, "Buffer overflow|fr|D?bordement tampon|de|Puffer?berlauf|kt|baltufwa- o-ba-huro-",
                            Marked({0, 9})),
                    BitJson(8, "Longitudinal parity error|fr|Erreur parit? longitudinale|de|L?ngsparit?tsfehler",
                            Marked({0, 9})),
                    BitJson(16, "Framing error|fr|Erreur trame|de|Formfehler|kt|hure-mu era-", Marked({0, 9})),
                    BitJson(32, "Overrun error|fr|Erreur cadence|de|Ueberlauffehler|kt|o-ba-rann era-",
                            Marked({0, 9})),
                    BitJson(64, "Vertical parity error|fr|Erreur parit? verticale|de|Vertikalparit?tsfehl",
                            Marked({0, 9})),
                }))},
      {u"device_status", "label help handling class type", kDeviceStatusLabel, kDeviceStatusHelp, {7, 9, 10}, true,
       Bits(128,
            Json::array({
                BitJson(1,
                        "Process applied to the primary variable is outside the operating limits of the field "
                        "device|fr|Variable primaire hors limites|de|Proze? der Hauptvariablen ist au?erhalb des "
                        "Arbeitsbereiches des Feldger?ts|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno "
                        "opere-thinngurimiltutowo koeteimasu",
                        Output(0, false, true)),
                BitJson(2,
                        "Process applied to the non-primary variable is outside the operating limits of the field "
                        "device|fr|Variable non primaire hors lim.|de|Proze? der Nebenvariablen ist au?erhalb des "
                        "Arbeitsbereiches des Feldger?ts|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno "
                        "opere-thinngurimiltutowo koeteimasu",
                        Output(0, false, true)),
                BitJson(4,
                        "Analog output 1 and its digital representation are outside the operating range limits, and "
                        "not responding to input|fr|Var prim & sortie analog 1 sat|de|Analogausgang 1 und der "
                        "digitale Wert sind au?erhalb Me?bereich, keine Reaktion auf Eingangswert|kt|"
                        "anarogusyuturyoku1to dezitaruhyouziga opere-thinngurennzirimiltutowo koeteimasu, "
                        "nyuuryokuni outousimasenn",
                        Output(2, false, true)),
                BitJson(8,
                        "Analog output 1 and its digital representation are in fixed mode, and not responsive to "
                        "input changes|fr|Var prim & sortie analog 1 const|de|Analogausgang 1 und der digitale Wert "
                        "sind auf Festwert, keine Uebereinstimmung mit Eingangswert|kt|anarogusyuturyoku1to "
                        "dezitaruhyouziga koteimo-doni naltuteimasu, nyuuryokuga hennkasitemo outousimasenn",
                        Output(2, true, false)),
                BitJson(16,
                        "Field device has more status available|fr|Il y a d'autres infos d'?tat|de|Feldger?t hat "
                        "mehr Statusinformationen|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu",
                        Marked({13})),
                BitJson(32,
                        "A reset or self test of the field device has occurred, or power has been removed and "
                        "reapplied|fr|D?marrage initial|de|Feldger?t Kaltstart oder Selbsttest erfolgt, "
                        "bzw.Energiezufuhr war unterbrochen|kt|fwi-rudodebaisuwo riseltutomataha "
                        "seruhutesutosuruka, denngennwo irenaositekudasai",
                        Marked({5})),
                BitJson(64,
                        "A modification has been made to the configuration of the field device|fr|La configuration "
                        "a chang?|de|Feldger?t Konfiguration wurde ver?ndert",
                        Marked({5, 15})),
                BitJson(128,
                        "Field device has malfunctioned due to a hardware error or failure|fr|Mauvais "
                        "fonctionnement instr.|de|Fehlfunktion Feldger?t: Ger?tefehler oder Ausfall|kt|"
                        "fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn",
                        Marked({13})),
            }))},
      {u"manufacturer_id", "help label handling class type", kManufacturerLabel, kManufacturerHelp, {7}, true,
       Enumeration(2, 17, {{17, "Ostrel"}})},
      {u"device_type", "help label handling class type", "Model|fr|Type d'instrument|de|Ger?tetyp|kt|moderu",
       "Model- References the type of Field Device, usually an advertised model number, that is unique to a single "
       "manufacturer.|fr|Mod?le- D?signe le type d'instrument. C'est g?n?ralement une d?signation de mod?le propre ? "
       "un fabricant.|de|Ger?tetyp- Typ des Feldger?tes, ?blicherweise eine bekannte Typenbezeichnung, die von einem "
       "Hersteller allein verwendet wird.|kt|moderu - fwi-rudodebaisuno taipuwo arawasi, me-ka-gotoni "
       "dokuzinikimerareta nannba-de tuuzyou debaisuno syoukaini siyousimasu.",
       {7}, true, Enumeration(2, 4436, {{4436, "Palomet"}})},
      {u"request_preambles", "help label handling class type", kRequestPreamblesLabel, kRequestPreamblesHelp, {7},
       true, Numeric(1, 2, 20)},
      {u"universal_revision", "help label handling class type",
       "Universal rev|fr|Indice universel|de|Universal Rev.|kt|yuniba-saru rebizyonn",
       "Universal Revision- Revision of the Universal Device Description, that the Field Device conforms to.|fr|"
       "Indice universel- Indice de r?vision de la description d'appareil universelle de l'instrument.|de|Universal "
       "Revision- Revisionsstand der allgemeinen Ger?tebeschreibung, der das Feldger?t entspricht.|kt|yuniba-saru "
       "rebizyonn - fwi-rudodebaisuwo tekigousaseru yuniba-saru debaisu dhisukuripusyonnno rebizyonndesu.",
       {7}, true, Numeric(1, std::nullopt, 253)},
      {u"transmitter_revision", "help label handling class type",
       "Fld dev rev|fr|Indice instrument|de|Feldger?te Rev.|kt|fwi-rudodebaisu rebizyonn",
       "Field Device Revision- Revision of the Field Device Specific Device Description, that the Field Device "
       "conforms to.|fr|Indice d'instrument- Indice de r?vision de la description d'appareil sp?cifique de "
       "l'instrument.|de|Felger?t Revision- Revisionsstand der Feldger?te- spezifischen Beschreibung, der das "
       "Feldger?t entspricht.|kt|fwi-rudodebaisu rebizyonn - fwi-rudodebaisuwo tekigousaseru fwi-rudodebaisu "
       "supesifwiltuku debaisu dhisukuripusyonnno rebizyonndesu.",
       {7}, true, Numeric(1, std::nullopt, 253)},
      {u"software_revision", "help label handling class type",
       "Software rev|fr|Indice logiciel|de|Software Rev.|kt|sohutowhea rebizyonn",
       "Field Device Software Revision- This revision corresponds to the software or firmware, that is embedded in "
       "the Field Device.|fr|Indice logiciel- Indice de r?vision du logiciel ou du micrologiciel interne ? "
       "l'instrument.|de|Software Revision Feldger?t- Revisionsstand der Software oder Firmware, die im Feldger?t "
       "vorhanden ist.|kt|fwi-rudodebaisu sohutowhea rebizyonn - koreha sohutowheamataha fwa-muwheano "
       "rebizyonnnokotode, fwi-rudodebaisuni kakikomareteimasu.",
       {8}, true, Numeric(1, std::nullopt, 253)},
      {u"hardware_revision", "help label handling class type",
       "Hardware rev|fr|Indice mat?riel|de|Hardware Rev.|kt|ha-dowhea rebizyonn",
       "Hardware Revision- Revision that corresponds to the electronics hardware of the Field Device.|fr|Indice "
       "mat?riel- Indice de r?vision du module ?lectronique de l'instrument.|de|Hardware Revision- Revisionsstand "
       "der Elektronikbauteile des Feldger?tes.|kt|ha-dowhea rebizyonn - fwi-rudodebaisuno erekutoronikusu "
       "ha-dowheano rebizyonndesu.",
       {8}, true, Numeric(1)},
      {u"physical_signaling_code", "help label handling class type", kPhysicalSignalingLabel, kPhysicalSignalingHelp,
       {8}, true,
       Enumeration(1, 2,
                   {{0, kPhysicalSignalingTexts[0]}, {1, kPhysicalSignalingTexts[1]}, {2, kPhysicalSignalingTexts[2]}})},
      {u"device_flags", "help label handling class type", kDeviceFlagsLabel, kDeviceFlagsHelp, {7}, true,
       Bits(4, Json::array({BitJson(1, kFlag1, nullptr), BitJson(2, kFlag2, nullptr), BitJson(4, kFlag4, nullptr)}))},
      {u"device_id", "help label handling class type", "Dev id|fr|Id instrument|de|Ger?tebezeichnung|kt|debaisu .b.ID.e.",
       "Field Device Identification- Uniquely identifies the Field Device when combined with the Manufacturer "
       "Identification and Device Type. Therefore, this variable cannot be modified by the Host user.|fr|Code "
       "d'identification d'instrument- Associ? au code d'identification du fabricant et au type d'instrument, "
       "identifie de fa?on unique l'instrument. Cette variable ne peut donc pas ?tre modifi?e par "
       "l'utilisateur.|de|Ger?tebezeichnung- eindeutige Identifizierung des Feldger?tes in Kombination mit dem "
       "Herstellernamen und Ger?tetyp. Daher vom Anwender des Abfragemediums nicht ver?nderbar.|kt|debaisu .b.ID "
       ".e.- fwi-rudodebaisunosikibetuniha me-ka-meisyou oyobi debaisu taipuno kumiawasede okonaimasu. koreha "
       "yu-za-de hennkousurukotohadekimasenn.",
       {7}, true, Numeric(3)},
  };
}

// The order in which a build opens its steps, from its top-level calls.
std::string StepOrder(const Lines& trace) {
  // Maps the prefix of each step's first call to the step's name. ClassFlags is matched with its
  // empty parentheses, while the others match on the opening parenthesis only.
  const std::vector<std::pair<std::string, std::string>> openers = {{"IVarAttrs.Label(", "label"},
                                                                    {"IVarAttrs.Help(", "help"},
                                                                    {"IVarAttrs.ClassFlags()", "class"},
                                                                    {"IVarAttrs.Handling(", "handling"},
                                                                    {"IVarType.TypeCode(", "type"}};
  // Stays empty when no trace line starts with any of the prefixes, so an empty trace yields an
  // empty string.
  std::string order;
  // Each step is named once, at its first call. Later calls of the same step, such as a second
  // Help line, do not change the order.
  std::vector<std::string> seen;
  for (const auto& line : trace)
    for (const auto& [prefix, step] : openers)
      if (line.rfind(prefix, 0) == 0 && std::find(seen.begin(), seen.end(), step) == seen.end()) {
        seen.push_back(step);
        // Puts a single space between names and none before the first, matching the steps strings
        // in BuiltVariables.
        order += (order.empty() ? "" : " ") + step;
      }
  // For example, a trace whose first openers are Help, Label, Handling, ClassFlags and TypeCode
  // yields "help label handling class type".
  return order;
}

// Both sides as plain JSON, so that the order of object members does not
// matter.
nlohmann::json Plain(const Json& j) { return nlohmann::json::parse(j.dump()); }

// For each row, builds the variable once and checks two things: the order in which its steps open,
// and the full description the kernel reports for it.
TEST_F(IdentityStatus, EveryVariableBuildsItsDescription) {
  for (const Built& b : BuiltVariables()) {
    // Failures inside the loop are tagged with the variable's name converted to UTF-8, so a
    // failing row can be told apart from the rest.
    SCOPED_TRACE(com::ToUtf8(b.name));
    Json expected = Json::object();
    if (b.label) expected["Label"] = *b.label;
    if (b.help) expected["Help"] = *b.help;
    // For example, response_code lists {12, 10}, and the expected ClassFlags becomes [10, 12].
    std::vector<int> classes = b.classes;  // the state lists the flags set in index order
    std::sort(classes.begin(), classes.end());
    expected["ClassFlags"] = classes;
    // For response_code and comm_status, readOnly is false, so no Handling member is added, and a
    // Handling member in the result would fail the comparison.
    if (b.readOnly) expected["Handling"] = kReadOnly;
    expected["Type"] = b.type;

    // Clearing before the build keeps calls from earlier rows out of the step order.
    k_.ClearTrace();
    // A failed build is fatal and ends the test, because the trace and description checks would
    // mean nothing without a built variable.
    ASSERT_EQ(k_.BuildVar(b.name), S_OK);
    // The step order comes from this single build. Unlike the trace tests, the first-build calls
    // are kept here.
    EXPECT_EQ(StepOrder(k_.Trace()), b.steps);
    // Both sides are converted through Plain, so a difference in member order alone does not fail
    // the test. Any extra or missing member still does.
    EXPECT_EQ(Plain(k_.Describe(b.name)), Plain(expected));
  }
}

// Limits reach the kernel as 16-bit integers under index 0, minimum first.
TEST_F(IdentityStatus, LimitsAreSixteenBit) {
  // Each case lists the limit calls its build must make, in order. An empty list means a build
  // with no limit calls, as for hardware_revision, whose expected type is Numeric(1) without
  // limits.
  const std::vector<std::pair<std::u16string, Lines>> cases = {
      {u"request_preambles", {"IVarType.MinValue(I4& 0, VT_I2 2)", "IVarType.MaxValue(I4& 0, VT_I2 20)"}},
      {u"response_preambles_H7", {"IVarType.MinValue(I4& 0, VT_I2 5)", "IVarType.MaxValue(I4& 0, VT_I2 20)"}},
      {u"universal_revision", {"IVarType.MaxValue(I4& 0, VT_I2 253)"}},
      {u"transmitter_revision", {"IVarType.MaxValue(I4& 0, VT_I2 253)"}},
      {u"software_revision", {"IVarType.MaxValue(I4& 0, VT_I2 253)"}},
      {u"hardware_revision", {}},
      {u"device_id", {}},
      {u"max_num_device_variables_H7", {}},
      {u"config_change_counter_H7", {}},
  };
  // Each case is built once after a clear, so only that build's limit calls are seen.
  for (const auto& [name, limits] : cases) {
    SCOPED_TRACE(com::ToUtf8(name));
    k_.ClearTrace();
    ASSERT_EQ(k_.BuildVar(name), S_OK);
    // Only the MinValue and MaxValue lines of the trace are compared. For example,
    // universal_revision must make a single MaxValue call with 253 and no MinValue call.
    EXPECT_EQ(support::Only(k_.Trace(), {"IVarType.MinValue", "IVarType.MaxValue"}), limits);
  }
}

}  // namespace
