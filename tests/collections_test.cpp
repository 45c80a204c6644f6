// The device-variable collections: the kernel calls of a collection build,
// the thirty members of device variables 0 and 1 and the 25 or 23 of device
// variables 2 to 15, and failing calls.
#include <string>
#include <vector>

#include "calls.h"
#include "path_fixture.h"

namespace {

using calls::Concat;
using calls::Lines;
using fixture::U;
using standin::Json;

// One member of a device-variable collection, as the tests expect to find it: name is the member
// name, stem is the start of the referenced variable's name, and description and help are the
// member's texts. Either text may be empty, and several hold alternative texts joined by the |fr|,
// |de| and |kt| markers.
struct Row {
  // The stem is shared by some rows: DIGITAL_UNITS, RANGE_UNITS and TRIM_POINT_UNITS all use
  // "Units", so all three refer to the same variable.
  std::string name, stem, description, help;
};

// The members of device variables 0 and 1, in order.
const Row kMembers[] = {
    {"DIGITAL_VALUE", "Value", "",
     "Field Device Variable Value- Digital value that changes magnitude with respect to time with no "
     "user intervention.|fr|Valeur de variable d'instrument- Valeur num?rique qui varie dans le temps "
     "sans l'intervention de l'utilisateur.|de|Wert Variable Feldger?t- digitaler Wert, der sich ohne "
     "Zutun des Anwenders zeitweise ver?ndert.|kt|fwi-rudodebaisu bariaburu - dezitarutiha zikannni "
     "ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn."},
    {"DIGITAL_UNITS", "Units", "Unit|fr|Unit? phys|de|Phys.Einheit|kt|tanni",
     "Field Device Variable Unit- Engineering unit to be displayed with the Digital Value "
     "representation, Minimum Span, Upper Range Value, Lower Range Value, Lower Sensor Limit, and "
     "Upper Sensor Limit.|fr|Unit? de variable d'instrument- Unit? physique ? afficher avec la "
     "repr?sentation num?rique, l'?tendue de mesure r?gl?e minimum, la valeur haute d'?chelle, la "
     "valeur basse d'?chelle, le maxi de gamme et le mini de gamme.|de|Einheit Variable Feldger?t- "
     "Physikal.Einheit angezeigt mit dem digitalen Wert f?r min.Me?spanne, Me?ende, Me?anfang, untere "
     "Me?bereichsgrenze und obere Me?bereichsgrenze.|kt|fwi-rudodebaisu bariaburu tanni - tanniha "
     "dezitaruti, saisyousupann, .b.Upper .e.rennziti, .b.Lower .e.rennziti, .b.Lower "
     ".e.sennsa-rimiltuto, .b.Upper .e.sennsa-rimiltutono hyouzini siyousaremasu."},
    {"DATA_QUALITY", "PDQ", "PDQ",
     "Process Data Quality- Indicates the overall process data quality of the device variable value."},
    {"LIMIT_STATUS", "LS", "LS",
     "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a "
     "process)."},
    {"DEVICE_FAMILY_STATUS", "Status", "Family status",
     "Device Family Status- Indicates additional status information on a device variable for a "
     "specific device family."},
    {"CLASSIFICATION", "Classification", "Class",
     "Classification- Indicates the unit code expansion table used for a particular dynamic or device "
     "variable."},
    {"DEVICE_FAMILY", "Family", "Device family",
     "Device Family- Indicates the family (i.e, pressure, temperature, flow, etc.) that the device "
     "variable belongs."},
    {"UPPER_SENSOR_LIMIT", "USL", "USL|fr|MaxG|de|Ob.Me?b.grenze|kt|.b.USL.e.",
     "Upper Sensor Limit Value- Defines the maximum usable value for the Upper Range Value.|fr|Maxi "
     "de gamme de capteur- Valeur maximum qu'on peut donner ? la valeur haute de l'?chelle.|de|Wert "
     "obere Me?bereichsgrenze- bestimmt den max.nutzbaren Wert f?r das Me?ende.|kt|.b.USL.e.ti "
     "(altupa- sennsa- rimiltutoti) - .b.Upper .e.rennzitide siyoudekiru saikouno ataiwo "
     "simesiteimasu."},
    {"LOWER_SENSOR_LIMIT", "LSL", "LSL|fr|MinG|de|Unt.Me?b.grenze|kt|.b.LSL.e.",
     "Lower Sensor Limit Value- Defines the minimum usable value for the Lower Range Value.|fr|Mini "
     "de gamme de capteur- Valeur maximum qu'on peut donner ? la valeur basse de l'?chelle.|de|Wert "
     "untere Me?bereichsgrenze- bestimmt den min.nutzbaren Wert f?r den Me?anfang.|kt|.b.LSL.e.ti "
     "(roua- sennsa- rimiltutoti) - .b.Lower .e.rennzitide siyoudekiru saisyouno ataiwo simesiteimasu."},
    {"MINIMUM_SPAN", "MinimumSpan", "Min span|fr|EMR mini|de|Min.Me?spanne|kt|saisyou supann",
     "Minimum Span Value- Defines the smallest allowable difference between the Upper Range Value and "
     "the Lower Range Value.|fr|Etendue de mesure r?gl?e minimum- Ecart minimum admissible entre les "
     "valeurs haute et basse de l'?chelle.|de|Wert min.Me?spanne- bestimmt die kleinste zul?ssige "
     "Differenz zwischen Me?anfang und Me?ende.|kt|saisyou supann - .b.Lower .e.rennzitikara .b.Upper "
     ".e.rennzitimadeno siyoudekiru saisyouhabawo simesiteimasu."},
    {"DAMPING_VALUE", "DampingValue", "Damp|fr|Amort|de|D?mpfung|kt|dannpinngu",
     "Damping Value- Damping time constant applied to both the Digital Value representation and "
     "Analog Value of the respective Analog Output. The units of this variable are always in "
     "seconds.|fr|Amortissement- Constante de temps d'amortissement appliqu?e ? la repr?sentation "
     "num?rique et ? la valeur analogique de la sortie analogique correspondante. Cette variable est "
     "toujours exprim?e en secondes.|de|D?mpfungswert- D?mpfungszeit, die auf den digitalen "
     "Ausgangswert als auch auf den entsprechenden analogen Ausgang wirkt. Die Angabe erfolgt immer "
     "in Sekunden.|kt|dannpinngu - dannpinngu taimuha dezitaruhyouzito anarogusyuturyokunikannkeisuru "
     "anarogubaryu-no ryouhouni sayousimasu. tannihatuneni byoude arawasimasu."},
    {"SIMULATED", "Simulated", "Simulate", ""},
    {"UPDATE_TIME_PERIOD", "UpdatePeriod_int", "Update Period", ""},
    {"ANALOG_VALUE", "loop_current", "AO1|fr|SA1|de|AA1|kt|.b.AO1.e.",
     "Analog Output- Measurable physical output which changes with respect to time, without user "
     "intervention.|fr|Sortie analogique- Grandeur de sortie mesurable qui varie dans le temps sans "
     "intervention de l'utilisateur.|de|Analogausgang- me?barer physischer Ausgang der seinen Wert "
     "zeitweise ohne Zutun des Bedieners ?ndert.|kt|anarogusyuturyoku - sokuteitino buturiteki "
     "syuturyokuha zikannni ookikukannkeisi yu-za-no kannsyouniha eikyousaremasenn."},
    {"PERCENT_RANGE", "percentRange", "% rnge|fr|% ?tendue|de|% Me?spanne|kt|% rennzi",
     "Percent of Range- Variable that tracks the Digital Value representation with respect to the "
     "range defined by the Lower Range Value and Upper Range Value, for normal operating modes. The "
     "units of this variable are always in percent.|fr|Pourcentage d'?chelle- Variable qui, dans les "
     "modes de fonctionnement normaux, suit la repr?sentation num?rique sur l'?tendue de mesure "
     "d?finie par les valeurs haute et basse de l'?chelle. Cette variable est toujours exprim?e en "
     "pourcentage.|de|Prozent Me?spanne- Variable, die den dig. Wert darstellt mit Bezug zur "
     "Me?spanne, die durch Me?anfang und Me?ende bestimmt ist. F?r normale Betriebsbedinungen. Die "
     "Einheit ist immer Prozent.|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper "
     ".e.rennzitiniyoru dezitaruti hyouzidesu. tanniha tuneni pa-senntodesu."},
    {"UPPER_RANGE_VALUE", "upperRange_value", "URV|fr|VHE|de|Me?ende|kt|.b.URV.e.",
     "Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% "
     "point of the Percent Range are derived. In addition, the Upper Range Value defines an "
     "operational endpoint which the alarms associated with the Analog Value, and the alarms "
     "associated with the Digital Value representation are derived.|fr|Valeur haute ?chelle- Valeur "
     "extr?me par rapport ? laquelle la valeur analogique, le point 100% de l'?chelle et les alarmes "
     "correspondantes sont d?finis.|de|Me?ende- bestimmt den Endpunkt f?r das analoge Ausgangssignal "
     "und den 100% Punkt des entsprechenden Prozentbereiches. Zus?tzlich bestimmt das Me?ende einen "
     "Arbeits-Endpunkt von dem die Alarme f?r den Analogausgang, als auch f?r den entsprechenden "
     "digitalen Wert erlangt werden.|kt|.b.URV (.e.altupa- rennzi baryu-) - "
     "anarogusyuturyokunitaisuru opere-syonnzyouno enndopoinntonokotode pa-sennto rennzino 100%ni "
     "soutousimasu."},
    {"LOWER_RANGE_VALUE", "lowerRange_value", "LRV|fr|VBE|de|Me?anfang|kt|.b.LRV.e.",
     "Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% "
     "point of the Percent Range are derived. In addition, the Lower Range Value defines an "
     "operational endpoint which the alarms associated with the Analog Value, and the alarms "
     "associated with the Digital Value representation are derived.|fr|Valeur basse ?chelle- Valeur "
     "extr?me par rapport ? laquelle la valeur analogique, le point 0% de l'?chelle et les alarmes "
     "correspondantes sont d?finis.|de|Me?anfang- bestimmt den Anfangspunkt f?r das analoge "
     "Ausgangssignal und den 0% Punkt des entsprechenden Prozentbereiches. Zus?tzlich bestimmt der "
     "Me?anfang einen Arbeits-Endpunkt von dem die Alarme f?r den Analogausgang, als auch f?r den "
     "entsprechenden digitalen Wert erlangt werden.|kt|.b.LRV (.e.roua- rennzi baryu-) - "
     "anarogusyuturyokunitaisuru opere-syonnzyouno enndopoinntonokotode pa-sennto rennzino 0%ni "
     "soutousimasu."},
    {"RANGE_UNITS", "Units", "Rnge unit|fr|Unit? ?chelle|de|Einheit|kt|rennzi tanni",
     "Range Unit- Engineering unit to be displayed with the Upper Range Value and Lower Range "
     "Value.|fr|Unit? d'?chelle- Unit? physique ? afficher avec les valeurs haute et basse de "
     "l'?chelle.|de|Einheit- angezeigte physikal.Einheit mit den Werten f?r Me?anfang und "
     "Me?ende.|kt|rennzi tanni - tanniha .b.Upper .e.rennzitito .b.Lower .e.rennzitino hyouzini "
     "siyousaremasu."},
    {"ALARM_CODE", "alarm_select_code", "AO Alrm typ|fr|Type al SA|de|An.ausg.Alarmtyp|kt|.b.AO .e.ara-mutaipu",
     "Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device "
     "detects that the Analog Output may not be tracking the associated Field Device Variable. NOTE- "
     "The Digital Value representation may not be determinate.|fr|Type d'alarme de sortie analogique- "
     "D?finit la fa?on dont se comporte la sortie analogique quand l'instrument d?tecte qu'il n'est "
     "pas certain que la sortie analogique suive la variable d'instrument correspondante. NOTA- La "
     "repr?sentation num?rique peut ?tre ind?termin?e.|de|Analogausgang Alarmart- bestimmt das "
     "Verhalten des Analogausgangs, wenn das Feldger?t feststellt, da? der Analogausgang "
     "m?glicherweise nicht mehr in Uebereinstimmung mit der Variablen des Feldger?ts ist. ANMERKUNG- "
     "Der digitale Wert kann unbestimmt sein.|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) "
     "- anarogusyuturyokuga fwi-rudodebaisu bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo "
     "dousuruka teigisimasu. .b.Note - .e.dezitaruti hyouziniha eikyousimasenn."},
    {"TRANSFER_FUNCTION", "transfer_function", "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
     "Transfer Function- Defines the transformation function that will be applied from the Field "
     "Device Variable to the Analog Output, and Percent Range. The Transfer Function does not affect "
     "the Digital Value representation.|fr|Fonction de transfert- Relation entre la variable "
     "d'instrument et la sortie analogique ou le pourcentage de l'?chelle. La fonction de transfert "
     "est sans effet sur la repr?sentation num?rique.|de|Uebertragungsfunktion- bestimmt die "
     "Umrechnungsfunktion im Feldger?t zum analogen Ausgang und Prozentwert der Me?spanne. Die "
     "Uebertragungsfunktion beeinflu?t den digitalen Wert nicht.|kt|dennsou taipu - fwi-rudodebaisuno "
     "anarogusyuturyokuto pa-senntorennzino dennsou taipuwo teigisimasu. koreha dezitaruti hyouziniha "
     "eikyousimasenn."},
    {"SENSOR_SERIAL_NUMBER", "SerialNumber", "Snsr s/n|fr|N° s?rie capt|de|Sensor Seriennr.|kt|sennsa- .b.S/N.e.",
     "Sensor Serial Number- Uniquely identifies the sensor from which the Digital Value "
     "representation or Field Device variable is primarily derived.|fr|Num?ro de s?rie de capteur- "
     "Identifie de fa?on unique le capteur pour lequel la repr?sentation num?rique ou la variable "
     "d'instrument sont d?finies.|de|Sensor Seriennummer- bestimmt eindeutig den Sensor von dem der "
     "digitale Wert oder die Variable des Feldger?tes haupts?chlich erlangt wird."},
    {"TRIM_POINT_UNITS", "Units", "Trim unit|fr|Unit? ajustage|de|Abgleicheinheit|kt|torimu tanni",
     "Sensor Trim Unit- Unit associated with the Sensor Lower Trim and Sensor Upper Trim.|fr|Unit? "
     "d'ajustage de capteur- Unit? associ?e aux points d'ajustage sup?rieur et inf?rieur du "
     "capteur.|de|Einheit Sensorabgleich- Einheit verwendet beim oberen und unteren "
     "Sensorabgleich.|kt|sennsa-torimu tanni - sennsa- .b.Lower/Upper .e.torimudesiyousareru "
     "tanninokotodesu."},
    {"LOWER_TRIM_POINT", "LowerTrimPoint", "Lower trim",
     "Lower Trim Point- Applied process input at which the last lower trim of the device variable was "
     "performed."},
    {"UPPER_TRIM_POINT", "UpperTrimPoint", "Upper trim",
     "Upper Trim Point- Applied process input at which the last upper trim of the device variable was "
     "performed."},
    {"TRIM_POINT_SUPPORT", "TrimSupport", "Trim support",
     "Trim Points Supported- Indicates the trim points that are supported by the device variable "
     "during a trim procedure."},
    {"MINIMUM_LOWER_TRIM_POINT", "MinimumLTP", "Min lower trim",
     "Minimum Lower Trim Point- The lowest applied process value that can be used duirng a low trim "
     "procedure (ie, no value lower than this will be accepted by the instrument)."},
    {"MAXIMUM_LOWER_TRIM_POINT", "MaximumLTP", "Max lower trim",
     "Maximum Lower Trim Point- The highest applied process value that can be used duirng a low trim "
     "procedure (ie, no value higher than this will be accepted by the instrument)."},
    {"MINIMUM_UPPER_TRIM_POINT", "MinimumUTP", "Min upper trim",
     "Minimum Upper Trim Point- The lowest applied process value that can be used duirng a high trim "
     "procedure (ie, no value lower than this will be accepted by the instrument)."},
    {"MAXIMUM_UPPER_TRIM_POINT", "MaximumUTP", "Max upper trim",
     "Maximum Upper Trim Point- The highest applied process value that can be used duirng a high trim "
     "procedure (ie, no value higher than this will be accepted by the instrument)."},
    {"MINIMUM_TRIM_DIFFERENTIAL", "MinimumTrimDiff", "Min trim diff",
     "Minimum Trim Differential- The minimum acceptable difference between the upper and lower trim "
     "points."},
};

// Builds the expected Members array of device variable 0 or 1 from all thirty rows, in table
// order. Each reference name is the stem plus "_var" plus the number. For example, DAMPING_VALUE
// with deviceVariable 1 gives "DampingValue_var1", and empty texts stay empty strings.
Json MembersJson(int deviceVariable) {
  Json a = Json::array();
  // Table order is the order the build must produce, because the comparison with Describe is
  // between ordered arrays.
  for (const Row& r : kMembers)
    a.push_back({{"Name", r.name},
                 {"Reference", {{"Name", r.stem + "_var" + std::to_string(deviceVariable)}, {"Kind", "Variable"}}},
                 {"Description", r.description},
                 {"Help", r.help}});
  return a;
}

// Fixture that gives each test a freshly registered kernel with tracing switched on, so a test's
// trace holds only what the test itself caused.
class Collections : public ::testing::Test {
 protected:
  void SetUp() override {
    // Tracing is off while RegisterAll runs, so registration calls never appear in the traces the
    // tests compare.
    k_.Rec().SetTracing(false);
    k_.RegisterAll();
    k_.Rec().SetTracing(true);
  }
  // The kernel under test, holding the recorder, the environment and the trace that every test
  // reads.
  support::Kernel k_;
};

// Device variables 0 and 1 share all thirty rows and differ only in their label and the "_var"
// suffix of each reference.
TEST_F(Collections, DeviceVariablesZeroAndOneHaveTheirLabelAndTheSameThirtyMembers) {
  // The pair at index n must be device_variable_n, because n is also passed to MembersJson as the
  // reference suffix.
  const std::pair<const char*, const char*> collections[] = {{"Uncorrected flow rate", "device_variable_0"},
                                                             {"Corrected flow rate", "device_variable_1"}};
  for (int n = 0; n < 2; ++n) {
    SCOPED_TRACE(n);
    // ASSERT stops the test if the build fails, since describing an unbuilt collection would not
    // be comparable.
    ASSERT_EQ(k_.Build(U(collections[n].second), kernel::kCollection), S_OK);
    // Describe returns the collection's label and its ordered members, so this single equality
    // checks the label, the member count, each member's order and all four fields of every member.
    EXPECT_EQ(k_.Describe(U(collections[n].second), kernel::kCollection),
              Json({{"Label", collections[n].first}, {"Members", MembersJson(n)}}));
  }
}

// Checks the exact call sequence of one build: the label call, the new member list, then one
// appended group of calls per row. It also checks that none of these steps consults the kernel or
// the component model.
TEST_F(Collections, ABuildIsTheLabelThenEachMemberInFourPutsAndAnAppendWithoutAskingTheKernel) {
  // Clears whatever SetUp or earlier steps left in the trace, so the trace starts with the build's
  // own calls.
  k_.ClearTrace();
  ASSERT_EQ(k_.Build(u"device_variable_1", kernel::kCollection), S_OK);
  // Label and member-list creation come first, which means every member is added only after the
  // list exists.
  Lines expected = Concat({{"ICollectionAttrs.Label(\"Corrected flow rate\")"}, calls::NewMemberList()});
  // The expected per-member calls follow table order and use the same texts and "_var1" references
  // that the Describe test expects.
  for (const Row& r : kMembers)
    calls::Append(expected, calls::CollectionMember(r.name, r.stem + "_var1", r.description, r.help));
  EXPECT_EQ(k_.Trace(), expected);
  // The filtered trace must be empty: no traced line may match the "IKernel.", "IComponentModel."
  // or ">>" prefixes during a build.
  EXPECT_EQ(support::Only(k_.Trace(), {"IKernel.", "IComponentModel.", ">>"}), Lines{});
}

// Looks up three members by name through the kernel and checks that each resolves to Units_var0.
// This holds because the three rows share the stem "Units".
TEST_F(Collections, ThreeMembersLeadToTheUnitsVariable) {
  ASSERT_EQ(k_.Build(u"device_variable_0", kernel::kCollection), S_OK);
  k_.env().SetHeld(u"device_variable_0", kernel::kCollection, true);
  com::Ptr<ICollectionAttrs> collection;
  ASSERT_EQ(k_.Attrs(u"device_variable_0", kernel::kCollection).query(collection), S_OK);
  // The three members queried here are exactly the rows with the stem "Units"; any other member
  // would resolve to a different variable.
  for (const char16_t* member : {u"DIGITAL_UNITS", u"RANGE_UNITS", u"TRIM_POINT_UNITS"}) {
    com::Variant name;
    // The member name is passed as a BSTR variant, the form the kernel's GetCollectionMember takes
    // for a name.
    name.get()->vt = VT_BSTR;
    name.get()->bstrVal = SysAllocString(member);
    com::Ptr<IDispatch> item;
    // The result comes back as an IDispatch, which is then queried for IItem and its item
    // reference before it can be described.
    ASSERT_EQ(k_.env().kernel()->GetCollectionMember(collection.addressof(), name.get(), item.put()), S_OK);
    com::Ptr<IItem> found;
    ASSERT_EQ(item.query(found), S_OK);
    com::Ptr<IItemRef> ref;
    ASSERT_EQ(found->get_ItemRef(ref.put()), S_OK);
    // Every one of the three lookups must describe the same variable reference, named Units_var0
    // with kind Variable.
    EXPECT_EQ(standin::Describe(ref.get()), Json({{"Name", "Units_var0"}, {"Kind", "Variable"}}));
  }
}

// Checks that a build stopped partway through keeps what it had already added instead of rolling
// it back.
TEST_F(Collections, AFailingTwelfthAppendLeavesTheLabelAndElevenMembers) {
  // Makes the twelfth call to ICollectionMemberList.Add return E_ABORT, so the first eleven adds
  // succeed.
  k_.Rec().Inject({12, "ICollectionMemberList.Add", E_ABORT});
  // The injected failure code must come back unchanged from Build.
  EXPECT_EQ(k_.Build(u"device_variable_0", kernel::kCollection), E_ABORT);
  // Starts from the full thirty-member expectation and trims it, so the kept members must match
  // table rows 0 to 10 exactly.
  Json eleven = MembersJson(0);
  // Erasing from index 11 to the end leaves eleven elements, one for each successful add before
  // the failing twelfth.
  eleven.erase(eleven.begin() + 11, eleven.end());
  EXPECT_EQ(k_.Describe(u"device_variable_0", kernel::kCollection),
            Json({{"Label", "Uncorrected flow rate"}, {"Members", eleven}}));
}

// ---- device variables 2 to 15

// Their members: the rows of device variables 0 and 1 of the same name (one
// text per member name), without the analog-output members; the serial
// number before the range values (2 and 3 only) and the trim members.
std::vector<Row> FamilyRows(bool withRangeValues) {
  // The fourteen members common to device variables 2 to 15. SENSOR_SERIAL_NUMBER comes last here,
  // whereas in kMembers it follows the analog-output and range members.
  std::vector<std::string> names = {"DIGITAL_VALUE",      "DIGITAL_UNITS",        "DATA_QUALITY",
                                    "LIMIT_STATUS",       "DEVICE_FAMILY_STATUS", "CLASSIFICATION",
                                    "DEVICE_FAMILY",      "UPPER_SENSOR_LIMIT",   "LOWER_SENSOR_LIMIT",
                                    "MINIMUM_SPAN",       "DAMPING_VALUE",        "SIMULATED",
                                    "UPDATE_TIME_PERIOD", "SENSOR_SERIAL_NUMBER"};
  // Only device variables with range values get these two rows, placed after the serial number.
  // This brings the count to 16 before the trim rows.
  if (withRangeValues) names.insert(names.end(), {"UPPER_RANGE_VALUE", "LOWER_RANGE_VALUE"});
  // The nine trim rows follow, giving 14 + 9 = 23 rows, or 16 + 9 = 25 with the range values.
  names.insert(names.end(), {"TRIM_POINT_UNITS", "LOWER_TRIM_POINT", "UPPER_TRIM_POINT", "TRIM_POINT_SUPPORT",
                             "MINIMUM_LOWER_TRIM_POINT", "MAXIMUM_LOWER_TRIM_POINT", "MINIMUM_UPPER_TRIM_POINT",
                             "MAXIMUM_UPPER_TRIM_POINT", "MINIMUM_TRIM_DIFFERENTIAL"});
  std::vector<Row> rows;
  // Looping over names on the outside makes the result follow this list's order rather than
  // kMembers order. Each name appears once in kMembers, so each name adds exactly one row; a name
  // with no match would silently add none.
  for (const std::string& name : names)
    for (const Row& r : kMembers)
      if (r.name == name) rows.push_back(r);
  return rows;
}

// One of device variables 2 to 15. The field n is both the number in the collection's name and the
// "_var" suffix of its references.
struct FamilyCollection {
  int n;
  std::string label;
  // Chooses the 25-row member list (true) or the 23-row member list (false).
  bool withRangeValues;
  // For example, n = 8 gives "device_variable_8".
  std::string name() const { return "device_variable_" + std::to_string(n); }
};

// Only entries 2 and 3 have range values. Later tests pick entries by position: [0] is variable 2,
// [2] is variable 4 and [6] is variable 8, so reordering this table would change what those tests
// check.
const FamilyCollection kFamilyCollections[] = {
    {2, "average flow velocity", true},
    {3, "Average sound velocity", true},
    {4, "Molar mass", false},
    {5, "Mass rate", false},
    {6, "Uncorrected density", false},
    {7, "Corrected density", false},
    {8, "Temperature", false},
    {9, "Pressure", false},
    {10, "Uncorrected flow rate positive counter", false},
    {11, "Uncorrected flow rate negative counter", false},
    {12, "Corrected flow rate positive counter", false},
    {13, "Corrected flow rate negative counter", false},
    {14, "Mass positive counter", false},
    {15, "Mass negative counter", false},
};

// Same shape as MembersJson, but it draws on FamilyRows and the collection's own number. For
// example, TRIM_POINT_UNITS in variable 4 gives the reference "Units_var4".
Json FamilyMembersJson(const FamilyCollection& c) {
  Json a = Json::array();
  for (const Row& r : FamilyRows(c.withRangeValues))
    a.push_back({{"Name", r.name},
                 {"Reference", {{"Name", r.stem + "_var" + std::to_string(c.n)}, {"Kind", "Variable"}}},
                 {"Description", r.description},
                 {"Help", r.help}});
  return a;
}

// Builds each of the fourteen collections in turn on the same kernel and compares the whole
// description of each with its expectation.
TEST_F(Collections, DeviceVariablesTwoToFifteenHaveTheirLabelAndTwentyFiveOrTwentyThreeMembers) {
  for (const FamilyCollection& c : kFamilyCollections) {
    SCOPED_TRACE(c.name());
    // Each build runs against the kernel left by the previous iteration; only SetUp resets it.
    ASSERT_EQ(k_.Build(U(c.name()), kernel::kCollection), S_OK);
    const Json state = k_.Describe(U(c.name()), kernel::kCollection);
    EXPECT_EQ(state, Json({{"Label", c.label}, {"Members", FamilyMembersJson(c)}}));
    // A separate count check: if FamilyRows dropped a row, the expected and described arrays could
    // still agree, but the count would not.
    EXPECT_EQ(state["Members"].size(), c.withRangeValues ? 25u : 23u);
  }
}

// Compares the exact trace for one collection with range values (variable 2) and one without
// (variable 4), then counts the calls that are not creations.
TEST_F(Collections, DeviceVariablesTwoAndFourMakeTheirLabelAndSevenCallsPerMember) {
  // Two calls for the collection, seven for each member (creations apart).
  const std::pair<FamilyCollection, size_t> cases[] = {{kFamilyCollections[0], 177u}, {kFamilyCollections[2], 163u}};
  for (const auto& [c, tested] : cases) {
    SCOPED_TRACE(c.name());
    k_.ClearTrace();
    ASSERT_EQ(k_.Build(U(c.name()), kernel::kCollection), S_OK);
    // CollectionHead supplies the collection's own leading lines for this label, and the
    // per-member groups are appended after it.
    Lines expected = calls::CollectionHead(c.label);
    for (const Row& r : FamilyRows(c.withRangeValues))
      calls::Append(expected,
                    calls::CollectionMember(r.name, r.stem + "_var" + std::to_string(c.n), r.description, r.help));
    // The full trace is compared first, so the count below checks the call total independently of
    // how the expected lines are built.
    EXPECT_EQ(k_.Trace(), expected);
    size_t calls = 0;
    // rfind with position 0 returns 0 only when the line starts with "new ", so each non-creation
    // line adds 1 and each creation line adds 0.
    for (const std::string& line : k_.Trace()) calls += line.rfind("new ", 0) != 0;
    EXPECT_EQ(calls, tested);
  }
}

// Checks that a failure inside a member's own calls, not in the list add, still keeps the members
// finished before it.
TEST_F(Collections, AFailureAtTheFifthMemberOfDeviceVariableEightLeavesTheLabelAndFourMembers) {
  // Makes the fifth ICollectionMember.Name call fail, so four members are named and added before
  // the build stops.
  k_.Rec().Inject({5, "ICollectionMember.Name", E_ABORT});
  EXPECT_EQ(k_.Build(u"device_variable_8", kernel::kCollection), E_ABORT);
  // kFamilyCollections[6] is variable 8, "Temperature", which has no range values. Its first four
  // rows are DIGITAL_VALUE, DIGITAL_UNITS, DATA_QUALITY and LIMIT_STATUS.
  Json four = FamilyMembersJson(kFamilyCollections[6]);
  // Erasing from index 4 keeps those four members. The fifth member, whose Name call failed, must
  // not appear in the description.
  four.erase(four.begin() + 4, four.end());
  EXPECT_EQ(k_.Describe(u"device_variable_8", kernel::kCollection),
            Json({{"Label", "Temperature"}, {"Members", four}}));
}

}  // namespace
