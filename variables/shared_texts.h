// The texts that more than one record carries: a label or help that two
// variables share, or that a device-variable collection gives the member
// naming the variable. Each stands here once; the records refer to it.
#pragma once

namespace palomet::vars {

// ---- response_preambles and response_preambles_H7

inline constexpr const char16_t* kResponsePreamblesLabel =
    u"Num resp preams" u"|fr|Nbre pr?amb req" u"|de|Anz.Antw.Einl." u"|kt|puriannburusuu";
// Help of both response preamble variables. The adjacent literals are joined by the compiler with
// nothing added, so a piece that breaks mid-sentence keeps its trailing space ("Field Device "
// then "to the Host."). Without that space the words would run together in the text the kernel
// receives.
inline constexpr const char16_t* kResponsePreamblesHelp =
    u"Number of Response Preambles- Number of Preambles to be sent in the response message from the Field Device "
    u"to the Host."
    u"|fr|Nombre de pr?ambules de r?ponse- Nombre de pr?ambules dans la r?ponse transmise ? l'h?te par "
    u"l'instrument."
    u"|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der Einleitungen, die das Feldger?t in Antwort auf "
    u"die Anforderung vom Abfragemedium senden mu?."
    u"|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu.";

// ---- extended_fld_device_status and extended_fld_device_status_H7

inline constexpr const char16_t* kExtendedDeviceStatusHelp =
    u"Extended Field Device Status- This provides additional Device Status information";

// ---- private_label_distributor and private_label_distributor_H7

inline constexpr const char16_t* kDistributorLabel =
    u"Distributor" u"|fr|Distributeur" u"|de|Vertreiber" u"|kt|dhisutoribyu-ta-";
// Help of private_label_distributor and its _H7 twin. Each language marker opens its own literal
// and follows the previous section's last character directly ("customers.|fr|Distributeur-"). A
// space put before a marker would become part of the preceding section's text.
inline constexpr const char16_t* kDistributorHelp =
    u"Private Label Distributor- References the company that is responsible for the distribution of this Field "
    u"Device to customers."
    u"|fr|Distributeur- R?f?rence de la soci?t? responsable de la distribution de l'instrument."
    u"|de|Vertreiberkennzeichen- kennzeichnet die Firma, die kundenseitig f?r das betreffende Feldger?t zust?ndig "
    u"ist."
    u"|kt|puraibe-to raberu dhisutoribyu-ta- - fwi-rudodebaisunitaisuru sekininnwo akirakanisurutameno "
    u"me-ka-meiwo yu-za-ni sirasemasu.";

// ---- the analog output and the range: the variables of the primary
//      variable's loop and the members that name them (PERCENT_RANGE,
//      UPPER_RANGE_VALUE, LOWER_RANGE_VALUE, ALARM_CODE, TRANSFER_FUNCTION)

inline constexpr const char16_t* kPercentRangeHelp =
    u"Percent of Range- Variable that tracks the Digital Value representation with respect to the range defined "
    u"by the Lower Range Value and Upper Range Value, for normal operating modes. The units of this variable are "
    u"always in percent."
    u"|fr|Pourcentage d'?chelle- Variable qui, dans les modes de fonctionnement normaux, suit la repr?sentation "
    u"num?rique sur l'?tendue de mesure d?finie par les valeurs haute et basse de l'?chelle. Cette variable est "
    u"toujours exprim?e en pourcentage."
    u"|de|Prozent Me?spanne- Variable, die den dig. Wert darstellt mit Bezug zur Me?spanne, die durch Me?anfang "
    u"und Me?ende bestimmt ist. F?r normale Betriebsbedinungen. Die Einheit ist immer Prozent."
    u"|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti hyouzidesu. "
    u"tanniha tuneni pa-senntodesu.";

// Help of the upper range value, stored once so the variable and the collection member naming it
// carry identical text. An edit here reaches every record that refers to it. It parallels
// kLowerRangeValueHelp word for word except for the endpoint and the 100% point.
inline constexpr const char16_t* kUpperRangeValueHelp =
    u"Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% point of the "
    u"Percent Range are derived. In addition, the Upper Range Value defines an operational endpoint which the "
    u"alarms associated with the Analog Value, and the alarms associated with the Digital Value representation "
    u"are derived."
    u"|fr|Valeur haute ?chelle- Valeur extr?me par rapport ? laquelle la valeur analogique, le point 100% de "
    u"l'?chelle et les alarmes correspondantes sont d?finis."
    u"|de|Me?ende- bestimmt den Endpunkt f?r das analoge Ausgangssignal und den 100% Punkt des entsprechenden "
    u"Prozentbereiches. Zus?tzlich bestimmt das Me?ende einen Arbeits-Endpunkt von dem die Alarme f?r den "
    u"Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt werden."
    u"|kt|.b.URV (.e.altupa- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno enndopoinntonokotode "
    u"pa-sennto rennzino 100%ni soutousimasu.";

// Help of the lower range value, matching kUpperRangeValueHelp except for the starting endpoint
// and the 0% point. Changing one of the pair without the other makes their sections disagree.
inline constexpr const char16_t* kLowerRangeValueHelp =
    u"Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% point of the "
    u"Percent Range are derived. In addition, the Lower Range Value defines an operational endpoint which the "
    u"alarms associated with the Analog Value, and the alarms associated with the Digital Value representation "
    u"are derived."
    u"|fr|Valeur basse ?chelle- Valeur extr?me par rapport ? laquelle la valeur analogique, le point 0% de "
    u"l'?chelle et les alarmes correspondantes sont d?finis."
    u"|de|Me?anfang- bestimmt den Anfangspunkt f?r das analoge Ausgangssignal und den 0% Punkt des "
    u"entsprechenden Prozentbereiches. Zus?tzlich bestimmt der Me?anfang einen Arbeits-Endpunkt von dem die "
    u"Alarme f?r den Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt werden."
    u"|kt|.b.LRV (.e.roua- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno enndopoinntonokotode "
    u"pa-sennto rennzino 0%ni soutousimasu.";

// Analog output alarm type label in four sections: the unmarked first section, then fr, de and kt.
// Like the other labels here, each section is a short abbreviation, unlike the sentence-long
// helps.
inline constexpr const char16_t* kAlarmTypeLabel =
    u"AO Alrm typ" u"|fr|Type al SA" u"|de|An.ausg.Alarmtyp" u"|kt|.b.AO .e.ara-mutaipu";
// Help of the analog output alarm type. Every section, kt included, ends with the NOTE about the
// digital value. The whole text is one joined string, so the kernel receives all four sections
// together.
inline constexpr const char16_t* kAlarmTypeHelp =
    u"Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects that the "
    u"Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital Value "
    u"representation may not be determinate."
    u"|fr|Type d'alarme de sortie analogique- D?finit la fa?on dont se comporte la sortie analogique quand "
    u"l'instrument d?tecte qu'il n'est pas certain que la sortie analogique suive la variable d'instrument "
    u"correspondante. NOTA- La repr?sentation num?rique peut ?tre ind?termin?e."
    u"|de|Analogausgang Alarmart- bestimmt das Verhalten des Analogausgangs, wenn das Feldger?t feststellt, da? "
    u"der Analogausgang m?glicherweise nicht mehr in Uebereinstimmung mit der Variablen des Feldger?ts ist. "
    u"ANMERKUNG- Der digitale Wert kann unbestimmt sein."
    u"|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
    u"bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - .e.dezitaruti "
    u"hyouziniha eikyousimasenn.";

// Transfer function label, shared by the loop variable and the TRANSFER_FUNCTION member. As with
// kAlarmTypeLabel, the unmarked first section comes before any language marker.
inline constexpr const char16_t* kTransferFunctionLabel =
    u"Xfer fnctn" u"|fr|Fonct tr" u"|de|Uebertr.funkt." u"|kt|dennsou taipu";
// Help of the transfer function. Its pieces break mid-sentence with a trailing space ("applied
// from the Field Device Variable " and the next line), so the joined text reads continuously.
inline constexpr const char16_t* kTransferFunctionHelp =
    u"Transfer Function- Defines the transformation function that will be applied from the Field Device Variable "
    u"to the Analog Output, and Percent Range. The Transfer Function does not affect the Digital Value "
    u"representation."
    u"|fr|Fonction de transfert- Relation entre la variable d'instrument et la sortie analogique ou le "
    u"pourcentage de l'?chelle. La fonction de transfert est sans effet sur la repr?sentation num?rique."
    u"|de|Uebertragungsfunktion- bestimmt die Umrechnungsfunktion im Feldger?t zum analogen Ausgang und "
    u"Prozentwert der Me?spanne. Die Uebertragungsfunktion beeinflu?t den digitalen Wert nicht."
    u"|kt|dennsou taipu - fwi-rudodebaisuno anarogusyuturyokuto pa-senntorennzino dennsou taipuwo teigisimasu. "
    u"koreha dezitaruti hyouziniha eikyousimasenn.";

// ---- the status members of every device-variable family and the
//      collection members that name them (DEVICE_FAMILY, CLASSIFICATION,
//      DATA_QUALITY, LIMIT_STATUS, DEVICE_FAMILY_STATUS)

inline constexpr const char16_t* kDeviceFamilyHelp =
    u"Device Family- Indicates the family (i.e, pressure, temperature, flow, etc.) that the device variable "
    u"belongs.";
// Classification help has only the unmarked section and no language markers. Records using it
// therefore put a single-language text, as the other family status helps below do.
inline constexpr const char16_t* kClassificationHelp =
    u"Classification- Indicates the unit code expansion table used for a particular dynamic or device variable.";
// Help of the process data quality member. It is a single section like its neighbours, so it
// carries no fr, de or kt part.
inline constexpr const char16_t* kDataQualityHelp =
    u"Process Data Quality- Indicates the overall process data quality of the device variable value.";
// Help of the limit status member, one section with no language markers, written out as the whole
// string.
inline constexpr const char16_t* kLimitStatusHelp =
    u"Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
// Device family status help, split across two literals with a trailing space after "specific
// device " so the joined sentence reads without a break.
inline constexpr const char16_t* kFamilyStatusHelp =
    u"Device Family Status- Indicates additional status information on a device variable for a specific device "
    u"family.";

}  // namespace palomet::vars
