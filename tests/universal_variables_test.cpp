// The variables that only the universal commands carry: their texts,
// classes, handling and types, the order of their calls, and the
// enumerations copied from the code tables.
#include <string>
#include <vector>

#include "calls.h"
#include "support.h"

namespace {

using calls::Lines;
using standin::Json;

// Converts a UTF-8 name to the UTF-16 string the kernel takes; value() is called on the result
// without a check, so every name passed here must convert.
std::u16string U(const std::string& s) { return com::FromUtf8(s).value(); }

// ---------------------------------------------------------------- the texts

const std::string kPollingAddressLabel =
    "Poll addr|fr|Adresse|de|Aufrufadresse|kt|po-ru adoresu";
// Each expected help holds all its language sections in one string; the literal is split only for
// width and joined by the compiler, so each piece carries its own blank at a joint.
const std::string kPollingAddressHelp =
    "Polling Address- Address used by the Host to identify a Field Device, and changeable by the User to "
    "control: the Multidrop Mode for Analog Output 1), and the Analog Output Fixed Mode of Analog Output "
    "1).|fr|Adresse- Adresse utilis?e par l'h?te pour identifier un instrument et modifiable par "
    "l'utilisateur pour mettre la sortie analogique 1 en mode multipoint avec courant "
    "constant.|de|Aufrufadresse- durch das Abfragemedium verwendete Adresse zur eindeutigen "
    "Identifizierung des Feldger?tes, vom Anwender ?nderbar: Betriebsart Multikommunikation f?r "
    "Analogausgang 1, und Analogausgang 1 auf Festwert.|kt|po-ru adoresu - adoresuha hosutoniyoru "
    "fwi-rudodebaisuno sikibetuya, marutidoroltupumo-do oyobi anarogusyuturyoku koteimo-dono "
    "anarogusyuturyoku1no konntoro-runi siyousaremasu.";
// Labels follow the same marker order as their helps, and both are compared whole against the
// built state, so a section lost or swapped fails.
const std::string kTagLabel =
    "Tag|fr|R?f?rence|de|Instr.kennzeichen|kt|tagu";
// Checked whole by the state test below and again by TagHelpIsItsEightPiecesJoinedAsTheyStand,
// which also looks for the phrases that span its joints.
const std::string kTagHelp =
    "Tag- Text that is associated with the Field Device installation. This text can be used by the user "
    "in any way. A recommended use is as a unique label to a plant that correlates to a Field Device "
    "label: a plant drawing, or on a Control System. This variable is also used as a type of data link "
    "layer address handle.|fr|R?f?rence- Texte associ? ? l'instrument. L'utilisateur peut se servir de "
    "ce texte comme il l'entend. Il est recommand? de l'utiliser pour faire r?f?rence ? un plan "
    "d'installation ou ? un syst?me de r?gulation. Cette variable est ?galement utilis?e comme pointeur "
    "de type d'adresse au niveau de la couche liaison de donn?es.|de|Instrumentenkennz.- Text in "
    "Verbindung mit der Installation des Feldger?tes. Die Verwendung ist frei. Eine empfohlene "
    "Verwendung ist die f?r die eindeutige Kennzeichnung als Instrumentkennzeichen f?r das Feldger?t: in "
    "Zeichnungen oder im Proze?leitsystem Diese Variable wird auch verwendet als Adresse zur "
    "Datenverkn?pfung.|kt|tagu - fwi-rudodebaisuno seltutini riyousareru tekisutonokotodesu. "
    "konotekisutoha yu-za-no ziyuuni tukaukotogadekimasu. tuuzyouha fwi-rudodebaisuni kannrennsita "
    "puranntode yuiitunoraberuwo siyousimasu: purannto dumennmataha konntoro-rusisutemuni "
    "siyousareteiruraberu. mata konohyouziha de-tarinnkureiya-no adoresukannrinimo siyousiteimasu.";
const std::string kMessageLabel =
    "Message|fr|Message|de|Nachricht|kt|meltuse-zi";
// The message help and the descriptor help differ only in the default and French sections; the
// German and kt sections are the same text.
const std::string kMessageHelp =
    "Message- Text that is associated with the Field Device. This text can be used by the user in any "
    "way. There is no recommended use.|fr|Message- Texte associ? ? l'instrument. L'utilisateur peut se "
    "servir de ce texte comme il l'entend. Il n'y a pas d'utilisation particuli?re "
    "recommand?e.|de|Nachricht- freier Text gespeichert im Feldger?t. Die Verwendung ist frei. Es gibt "
    "keine Anwendungsempfehlung.|kt|meltuse-zi - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. "
    "konotekisutoha ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.";
const std::string kDescriptorLabel =
    "Descriptor|fr|Descripteur|de|Beschreibung|kt|kizyutu";
const std::string kDescriptorHelp =
    "Descriptor- Text that is associated with the Field Device. This text can be used by the user in any "
    "way. There is no specific recommended use.|fr|Descripteur- Texte associ? ? l'instrument. "
    "L'utilisateur peut se servir de ce texte comme il l'entend. Il n'y a pas d'utilisation particuli?re "
    "recommand?e.|de|Beschreibung- freier Text gespeichert im Feldger?t. Die Verwendung ist frei. Es "
    "gibt keine Anwendungsempfehlung.|kt|kizyutu - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. "
    "konotekisutoha ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.";
const std::string kDateLabel =
    "Date|fr|Date|de|Datum|kt|hiduke";
// Like the other multi-section helps, the default section comes first, then the fr, de and kt
// sections in that order.
const std::string kDateHelp =
    "Date- Gregorian calendar date that is stored in the Field Device. This date can be used by the user "
    "in any way. There is no specific recommended use.|fr|Date- Date du calendrier gr?gorien enregistr?e "
    "dans la m?moire de l'instrument. L'utilisateur peut se servir de cette date comme il l'entend. Il "
    "n'y a pas d'utilisation particuli?re recommand?e.|de|Datum- ein Datum im Format des gregorianischen "
    "Kalenders kann im Feldger?t gespeichert werden. Die Verwendung ist frei. Es gibt keine "
    "Anwendungsempfehlung.|kt|hiduke - fwi-rudodebaisuni guregoriann karennda- nohidukewo "
    "kirokudekimasu. konohidukeha ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn.";
const std::string kFinalAssemblyNumberLabel =
    "Final asmbly num|fr|Num?ro ens final|de|Werknummer|kt|seizoubanngou";
const std::string kFinalAssemblyNumberHelp =
    "Final Assembly Number- Number that is used for identification purposes, and is associated with the "
    "overall Field Device.|fr|Num?ro d'ensemble final- Num?ro d'identification associ? ? l'ensemble de "
    "l'instrument.|de|Werknummer- Nummer die eindeutig das komplette Feldger?t "
    "identifiziert.|kt|seizoubanngou - fwi-rudodebaisuwo kakuninnya syougousurutokini siyousuru "
    "nannba-desu.";
// The long tag's label and help carry no language markers at all: only a default section, unlike
// every other universal variable here.
const std::string kLongTagLabel =
    "Long tag";
const std::string kLongTagHelp =
    "Long Tag- Functions exactly like Tag except the size is larger (max of 32 ISO Latin 1 characters).";
// Write protect's own label and help; its enumeration texts are not written here but taken from
// the code table, as the test below checks.
const std::string kWriteProtectLabel =
    "Write protect|fr|Protect en ?crit|de|Schreibgesch?tzt|kt|kakikomikinnsi";
const std::string kWriteProtectHelp =
    "Write Protect Mode- Indicates whether variables can be written to the Field Device, or whether "
    "commands that cause actions, to be performed in the Field Device, can or cannot occur. Depending on "
    "the Field Device, this is a mode that is controllable by the user, either via the Field Device "
    "hardware or the HART Protocol.|fr|Mode de protection en ?criture- Indique si des variables ou des "
    "commandes peuvent ?tre transmises ? l'instrument. Selon l'instrument, la protection en ?criture "
    "peut ?tre activ?e ou d?sactiv?e par l'utilisateur au niveau de l'?lectronique de l'instrument ou ? "
    "l'aide du protocole HART.|de|Schreibschutz- bei aktiviertem Schreibschutz akzeptiert das Feldger?t "
    "keine Aenderung seiner Konfiguration, bzw. beschr?nkt die Durchf?hrung von Befehlen. Abh?ngig vom "
    "entsprechenden Feldger?t kann der Schreibschutz vom Anwender kontrolliert werden, entweder ?ber das "
    "Ger?t selbst bzw. HART Protokoll.|kt|kakikomikinnsi mo-do - fwi-rudodebaisuni kakikomiwo "
    "okonaltutabaai mataha akusyonnkomanndowo okonaltutabaaini kanouka hukanouwo hyouzisimasu. koreha "
    "komyunike-ta mataha debaisuha-dowheade kanntannni seltuteisurukotogadekimasu.";
// The distributor's label and help; its values are compared below by number, plus two
// descriptions.
const std::string kDistributorLabel =
    "Distributor|fr|Distributeur|de|Vertreiber|kt|dhisutoribyu-ta-";
const std::string kDistributorHelp =
    "Private Label Distributor- References the company that is responsible for the distribution of this "
    "Field Device to customers.|fr|Distributeur- R?f?rence de la soci?t? responsable de la distribution "
    "de l'instrument.|de|Vertreiberkennzeichen- kennzeichnet die Firma, die kundenseitig f?r das "
    "betreffende Feldger?t zust?ndig ist.|kt|puraibe-to raberu dhisutoribyu-ta- - "
    "fwi-rudodebaisunitaisuru sekininnwo akirakanisurutameno me-ka-meiwo yu-za-ni sirasemasu.";

// ---------------------------------------------------------------- state

TEST(UniversalVariables, EachVariableEndsWithItsTextsClassHandlingAndType) {
  // One variable name with the whole state Describe must return for it, so any key added to or
  // missing from the state fails the comparison.
  struct Case {
    std::string name;
    Json expected;
  };
  // Keys every numeric type here gets besides its code and size; they are merged into each numeric
  // expectation before that expectation's own overrides.
  const Json numericDefaults = {
      {"ScalingFactor", 1}, {"DisplayFormat", "%G"}, {"EditFormat", "%G"}, {"NumericFlag", 0}};
  // A text-like type has only a type code and a size: no formats, scaling or limits.
  auto text = [](int code, int size) { return Json{{"TypeCode", code}, {"Size", size}}; };
  // Polling address: type code 3, size 1, the numeric defaults and a maximum of 15.
  Json polling = {{"TypeCode", 3}, {"Size", 1}};
  polling.update(numericDefaults);
  // The limit is keyed by "0", the index that the MaxValue call in the trace takes as its first
  // argument.
  polling["MaxValue"] = {{"0", 15}};
  // Final assembly number: type code 3, size 3, the defaults, and a maximum of 16777215.
  Json assembly = {{"TypeCode", 3}, {"Size", 3}};
  assembly.update(numericDefaults);
  assembly["MaxValue"] = {{"0", 16777215}};
  // Must follow update(): the default "%G" is put first and "8u" replaces it, as the trace of this
  // build shows EditFormat called twice in that order; reversing these lines would leave "%G".
  assembly["EditFormat"] = "8u";
  // Only polling_address expects a Handling entry; the others carry none, which the trace test
  // below also checks.
  const Case cases[] = {
      {"polling_address",
       {{"Label", kPollingAddressLabel},
        {"Help", kPollingAddressHelp},
        {"ClassFlags", {7}},
        {"Handling", {{"Write", true}, {"Read", false}}},
        {"Type", polling}}},
      {"tag", {{"Label", kTagLabel}, {"Help", kTagHelp}, {"ClassFlags", {8}}, {"Type", text(8, 8)}}},
      {"message", {{"Label", kMessageLabel}, {"Help", kMessageHelp}, {"ClassFlags", {8}}, {"Type", text(8, 32)}}},
      {"descriptor",
       {{"Label", kDescriptorLabel}, {"Help", kDescriptorHelp}, {"ClassFlags", {8}}, {"Type", text(8, 16)}}},
      {"date", {{"Label", kDateLabel}, {"Help", kDateHelp}, {"ClassFlags", {8}}, {"Type", text(11, 3)}}},
      {"final_assembly_number",
       {{"Label", kFinalAssemblyNumberLabel},
        {"Help", kFinalAssemblyNumberHelp},
        {"ClassFlags", {8}},
        {"Type", assembly}}},
      {"longTag", {{"Label", kLongTagLabel}, {"Help", kLongTagHelp}, {"ClassFlags", {8}}, {"Type", text(7, 32)}}},
  };
  // One kernel serves all seven cases, so each variable is built after those before it in the
  // array.
  support::Kernel k;
  k.RegisterAll();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Built without an out pointer; only the HRESULT is checked here.
    EXPECT_EQ(k.BuildVar(U(c.name)), S_OK);
    // The state is compared whole, so every key must match, not just the ones a test cares about.
    EXPECT_EQ(k.Describe(U(c.name)), c.expected);
  }
}

// Checks the exact sequence of calls for polling_address: help before label, then handling, the
// class, the unsigned head and its limit.
TEST(UniversalVariables, PollingAddressCallsInTheirOrder) {
  support::Kernel k;
  k.RegisterAll();
  // Drops the calls recorded while registering, so the trace holds only those of this one build.
  k.ClearTrace();
  ASSERT_EQ(k.BuildVar(u"polling_address"), S_OK);
  // The limit of 15 goes as VT_I2 here, while the final assembly number's limit goes as VT_I4 in
  // the next test.
  EXPECT_EQ(k.Trace(), calls::Concat({calls::Help(kPollingAddressHelp), calls::Label(kPollingAddressLabel),
                                      calls::HandlingStep(false, true), calls::ClassStep({7}), calls::UnsignedHead(1),
                                      calls::MaxLimit("VT_I2 15")}));
}

// For each text-like variable, a fresh build's trace is filtered by name: the two text calls in
// their order, every IVarType call with its arguments, and no handling, type reference or kernel
// calls.
TEST(UniversalVariables, TextVariablesSetTextsThenClassThenTypeAndNoHandling) {
  struct Case {
    std::string name;
    // Names of the Help and Label calls in the order they were made, with arguments cut off.
    Lines texts;
    // The IVarType calls in order, with their arguments as the trace prints them.
    Lines type;
  };
  // longTag is the only case whose label is put before its help; final_assembly_number is the only
  // one whose type goes past code and size.
  const Case cases[] = {
      {"tag", {"IVarAttrs.Help", "IVarAttrs.Label"}, {"IVarType.TypeCode(I4& 8)", "IVarType.Size(I2& 8)"}},
      {"message", {"IVarAttrs.Help", "IVarAttrs.Label"}, {"IVarType.TypeCode(I4& 8)", "IVarType.Size(I2& 32)"}},
      {"descriptor", {"IVarAttrs.Help", "IVarAttrs.Label"}, {"IVarType.TypeCode(I4& 8)", "IVarType.Size(I2& 16)"}},
      {"date", {"IVarAttrs.Help", "IVarAttrs.Label"}, {"IVarType.TypeCode(I4& 11)", "IVarType.Size(I2& 3)"}},
      {"longTag", {"IVarAttrs.Label", "IVarAttrs.Help"}, {"IVarType.TypeCode(I4& 7)", "IVarType.Size(I2& 32)"}},
      {"final_assembly_number",
       {"IVarAttrs.Help", "IVarAttrs.Label"},
       {"IVarType.TypeCode(I4& 3)", "IVarType.Size(I2& 3)", "IVarType.ScalingFactor(VT_I2 1)",
        "IVarType.DisplayFormat(&\"%G\")", "IVarType.EditFormat(&\"%G\")", "IVarType.NumericFlag(I2& 0)",
        "IVarType.MaxValue(I4& 0, VT_I4 16777215)", "IVarType.EditFormat(&\"8u\")"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new kernel for each case keeps each trace to that case's build alone.
    support::Kernel k;
    k.RegisterAll();
    k.ClearTrace();
    ASSERT_EQ(k.BuildVar(U(c.name)), S_OK);
    const Lines trace = k.Trace();
    Lines texts;
    // Each kept line is cut at its first '(' so the long text arguments need not be repeated here;
    // only the call names and their order are compared.
    for (const auto& l : support::Only(trace, {"IVarAttrs.Help", "IVarAttrs.Label"}))
      texts.push_back(l.substr(0, l.find('(')));
    EXPECT_EQ(texts, c.texts);
    // Compared with arguments, so both the values and the order of the type calls count.
    EXPECT_EQ(support::Only(trace, {"IVarType."}), c.type);
    // Handling, type reference and kernel calls must not appear at all for these variables.
    EXPECT_EQ(support::Only(trace, {"IVarAttrs.Handling", "IVarAttrs.putref_Type", "IKernel."}), Lines{});
    // Class flag 8 must be set exactly once, and the state must then show that one flag alone.
    EXPECT_EQ(support::Only(trace, {"IVarClassFlags.Flag(I4& 8, True)"}).size(), 1u);
    EXPECT_EQ(k.Describe(U(c.name))["ClassFlags"], Json({8}));
  }
}

// The tag help is checked as one string, then by four phrases that each cross a joint between its
// pieces.
TEST(UniversalVariables, TagHelpIsItsEightPiecesJoinedAsTheyStand) {
  support::Kernel k;
  k.RegisterAll();
  ASSERT_EQ(k.BuildVar(u"tag"), S_OK);
  // The Help entry of the state is taken out as a std::string for the comparisons below.
  const std::string help = k.Describe(u"tag")["Help"];
  EXPECT_EQ(help, kTagHelp);
  // The blanks of the joints are the pieces' own, one each.
  for (const char* joint : {"System. This variable", "utilis?e comme pointeur", "Proze?leitsystem Diese",
                            "konntoro-rusisutemuni siyousareteiruraberu"})
    EXPECT_NE(help.find(joint), std::string::npos) << joint;
}

// ---------------------------------------------------------------- copied enumerations

Json Values(const std::vector<std::pair<int, std::string>>& values) {
  // Builds the expected EnumValues array: each code-table value with its description and an empty
  // help, in the order given, since the array is compared element by element.
  Json a = Json::array();
  for (const auto& [value, text] : values) a.push_back({{"Value", value}, {"Description", text}, {"Help", ""}});
  return a;
}

// write_protect's values keep the code-table texts unchanged, including the .b. and .e. pairs in
// the kt section of values 0 and 1.
TEST(UniversalVariables, WriteProtectCopiesItsDescriptionsFromTheCodeTable) {
  support::Kernel k;
  k.RegisterAll();
  ASSERT_EQ(k.BuildVar(u"write_protect"), S_OK);
  // LargestEnumValue 253 is the highest of the six values listed, even though the values jump from
  // 1 to 250.
  const Json expected = {
      {"Label", kWriteProtectLabel},
      {"Help", kWriteProtectHelp},
      {"ClassFlags", {8}},
      {"Handling", {{"Write", false}, {"Read", true}}},
      {"Type",
       {{"TypeCode", 4},
        {"Size", 1},
        {"LargestEnumValue", 253},
        {"EnumValues", Values({{0, "No|fr|Non|de|Nein|kt|.b.No.e."},
                               {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e."},
                               {250, "Not used|fr|Non utilis?|de|Nicht verwendet|kt|siyousinai"},
                               {251, "None|fr|N?ant|de|Kein|kt|nasi"},
                               {252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn"},
                               {253, "Spcl|fr|Sp?cial|de|Sonder|kt|supesyaru"}})}}},
  };
  EXPECT_EQ(k.Describe(u"write_protect"), expected);
}

// The distributor's eighty values are checked by number and help, and two descriptions by
// position.
TEST(UniversalVariables, DistributorOffersEightyValuesCopiedUnchanged) {
  support::Kernel k;
  k.RegisterAll();
  ASSERT_EQ(k.BuildVar(u"private_label_distributor"), S_OK);
  const Json state = k.Describe(u"private_label_distributor");
  EXPECT_EQ(state["Label"], kDistributorLabel);
  EXPECT_EQ(state["Help"], kDistributorHelp);
  EXPECT_EQ(state["ClassFlags"], Json({8}));
  EXPECT_EQ(state["Handling"], (Json{{"Write", false}, {"Read", true}}));
  // The largest value is 253, the last of the list.
  EXPECT_EQ(state["Type"]["LargestEnumValue"], 253);
  std::vector<int> numbers;
  for (const Json& v : state["Type"]["EnumValues"]) {
    numbers.push_back(v["Value"]);
    // Every value's help is empty.
    EXPECT_EQ(v["Help"], "");
  }
  std::vector<int> expected;
  for (int n = 1; n <= 74; ++n) expected.push_back(n);
  for (int n : {100, 229, 250, 251, 252, 253}) expected.push_back(n);
  // 74 numbers from 1 to 74 plus 6 more make 80; comparing the vector checks count and order
  // together.
  EXPECT_EQ(numbers, expected);
  // Index 0 holds value 1; index 75 holds value 229, since indices 0 to 73 hold 1 to 74 and index
  // 74 holds 100.
  EXPECT_EQ(state["Type"]["EnumValues"][0]["Description"], "1111");
  EXPECT_EQ(state["Type"]["EnumValues"][75]["Description"], "YRL");
}

}  // namespace
