// The identity variables of the universal commands (manufacturer, device
// type, preambles, revisions, physical signaling, flags, device id) and the
// HART 7 identity variables.
#include "shell/builders.h"
#include "variables/record.h"
#include "variables/shared_texts.h"

namespace palomet {
using namespace vars;

// ---- Universal identity

constexpr EnumEntry kManufacturerIds[] = {Value(17, u"Ostrel")};
// The label and help that manufacturer_id and manufacturer_id_H7 share.
constexpr const char16_t* kManufacturerLabel = u"Manufacturer" u"|fr|Fabricant" u"|de|Hersteller" u"|kt|me-ka-";
// The help is one string made by concatenating literals: English first, then French, German and a
// romanized part, each after its "|fr|", "|de|" or "|kt|" marker. This is the form the
// multilingual labels and helps in this file use. Editing this text changes both manufacturer_id
// and manufacturer_id_H7.
constexpr const char16_t* kManufacturerHelp =
    u"Manufacturer Identification Code- References a specific manufacturer, which is usually a company "
    u"name, that is responsible for the manufacture of this Field Device."
    u"|fr|Code d'identification de fabricant- D?signe un fabricant particulier. C'est g?n?ralement le nom "
    u"de l'entreprise responsable de la fabrication de l'instrument."
    u"|de|Herstellerkennzeichen- kennzeichnet eindeutig den Hersteller des Feldger?tes. Ueblicherweise der "
    u"Name der Firma, die das entsprechende Feldger?t herstellt."
    u"|kt|me-ka- sikibetu ko-do - tuuzyou kaisyameiwo siyousi, fwi-rudodebaisuno seizouzyouno "
    u"sekininnsyawo meikakunisimasu.";

// A read-only, class 7, two-byte enumeration with one entry, code 17, which is also its second
// argument. Here the type step comes last, while manufacturer_id_H7 lists the same kinds of steps
// with the type first.
PALOMET_VARIABLE(manufacturer_id,
    Help(kManufacturerHelp),
    Label(kManufacturerLabel),
    Handle(Handling::kRead),
    Class(7),
    Enumerated(2, 17, kManufacturerIds))

constexpr EnumEntry kDeviceTypes[] = {Value(4436, u"Palomet")};
// Like manufacturer_id, this is a read-only, class 7 enumeration with one entry. Its code 4436 is
// above 255, and its first argument is 2, where the one-byte tables use 1.
PALOMET_VARIABLE(device_type,
    Help(u"Model- References the type of Field Device, usually an advertised model number, that is unique to a "
         u"single manufacturer."
         u"|fr|Mod?le- D?signe le type d'instrument. C'est g?n?ralement une d?signation de mod?le propre ? un "
         u"fabricant."
         u"|de|Ger?tetyp- Typ des Feldger?tes, ?blicherweise eine bekannte Typenbezeichnung, die von einem "
         u"Hersteller allein verwendet wird."
         u"|kt|moderu - fwi-rudodebaisuno taipuwo arawasi, me-ka-gotoni dokuzinikimerareta nannba-de tuuzyou "
         u"debaisuno syoukaini siyousimasu."),
    Label(u"Model" u"|fr|Type d'instrument" u"|de|Ger?tetyp" u"|kt|moderu"),
    Handle(Handling::kRead),
    Class(7),
    Enumerated(2, 4436, kDeviceTypes))

constexpr NumericAttr kRequestPreambleLimits[] = {MinValue(2), MaxValue(20)};
// A one-byte unsigned value limited by MinValue(2) and MaxValue(20). response_preambles_H7 uses 5
// to 20 instead, so the two limit arrays are kept apart and changing one leaves the other as it
// is.
PALOMET_VARIABLE(request_preambles,
    Help(u"Number of Request Preambles- Number of Preambles required from the Host request by the Field Device."
         u"|fr|Nombre de pr?ambules de requ?te- Nombre de pr?ambules que l'instrument s'attend ? recevoir dans "
         u"la requ?te de l'h?te."
         u"|de|Anzahl der ben. Einleitungen- Vom Abfragemedium verlangte Anzahl der Einleitungen vom Feldger?t."
         u"|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno kazudesu."),
    Label(u"Num req preams" u"|fr|Nbr pr?amb requis" u"|de|Anz.ben.Einleit." u"|kt|puriannburusuu"),
    Handle(Handling::kRead),
    Class(7),
    Unsigned(1, kRequestPreambleLimits))

// The largest revision a one-byte revision field may carry.
constexpr NumericAttr kRevisionLimit[] = {MaxValue(253)};

// universal_revision, transmitter_revision and software_revision share kRevisionLimit, so each is
// capped at 253 and a change to that array moves all three. hardware_revision below has no limit
// array, so the cap does not reach it. The universal and transmitter revisions are class 7, while
// the software and hardware revisions are class 8.
PALOMET_VARIABLE(universal_revision,
    Help(u"Universal Revision- Revision of the Universal Device Description, that the Field Device conforms to."
         u"|fr|Indice universel- Indice de r?vision de la description d'appareil universelle de l'instrument."
         u"|de|Universal Revision- Revisionsstand der allgemeinen Ger?tebeschreibung, der das Feldger?t "
         u"entspricht."
         u"|kt|yuniba-saru rebizyonn - fwi-rudodebaisuwo tekigousaseru yuniba-saru debaisu "
         u"dhisukuripusyonnno rebizyonndesu."),
    Label(u"Universal rev" u"|fr|Indice universel" u"|de|Universal Rev." u"|kt|yuniba-saru rebizyonn"),
    Handle(Handling::kRead),
    Class(7),
    Unsigned(1, kRevisionLimit))

PALOMET_VARIABLE(transmitter_revision,
    Help(u"Field Device Revision- Revision of the Field Device Specific Device Description, that the Field "
         u"Device conforms to."
         u"|fr|Indice d'instrument- Indice de r?vision de la description d'appareil sp?cifique de l'instrument."
         u"|de|Felger?t Revision- Revisionsstand der Feldger?te- spezifischen Beschreibung, der das Feldger?t "
         u"entspricht."
         u"|kt|fwi-rudodebaisu rebizyonn - fwi-rudodebaisuwo tekigousaseru fwi-rudodebaisu supesifwiltuku "
         u"debaisu dhisukuripusyonnno rebizyonndesu."),
    Label(u"Fld dev rev" u"|fr|Indice instrument" u"|de|Feldger?te Rev." u"|kt|fwi-rudodebaisu rebizyonn"),
    Handle(Handling::kRead),
    Class(7),
    Unsigned(1, kRevisionLimit))

PALOMET_VARIABLE(software_revision,
    Help(u"Field Device Software Revision- This revision corresponds to the software or firmware, that is "
         u"embedded in the Field Device."
         u"|fr|Indice logiciel- Indice de r?vision du logiciel ou du micrologiciel interne ? l'instrument."
         u"|de|Software Revision Feldger?t- Revisionsstand der Software oder Firmware, die im Feldger?t "
         u"vorhanden ist."
         u"|kt|fwi-rudodebaisu sohutowhea rebizyonn - koreha sohutowheamataha fwa-muwheano "
         u"rebizyonnnokotode, fwi-rudodebaisuni kakikomareteimasu."),
    Label(u"Software rev" u"|fr|Indice logiciel" u"|de|Software Rev." u"|kt|sohutowhea rebizyonn"),
    Handle(Handling::kRead),
    Class(8),
    Unsigned(1, kRevisionLimit))

PALOMET_VARIABLE(hardware_revision,
    Help(u"Hardware Revision- Revision that corresponds to the electronics hardware of the Field Device."
         u"|fr|Indice mat?riel- Indice de r?vision du module ?lectronique de l'instrument."
         u"|de|Hardware Revision- Revisionsstand der Elektronikbauteile des Feldger?tes."
         u"|kt|ha-dowhea rebizyonn - fwi-rudodebaisuno erekutoronikusu ha-dowheano rebizyonndesu."),
    Label(u"Hardware rev" u"|fr|Indice mat?riel" u"|de|Hardware Rev." u"|kt|ha-dowhea rebizyonn"),
    Handle(Handling::kRead),
    Class(8),
    Unsigned(1))

// The descriptions come from the physical signaling code table at build time.
constexpr EnumEntry kPhysicalSignalingCodes[] = {CopiedValue(0), CopiedValue(1), CopiedValue(2)};
// Codes 0 to 2 have no text of their own; each copies its description from the entry with the same
// code in physical_signaling_codes, so entries 0, 1 and 2 there supply the texts. The largest
// code, 2, is the second argument. physical_layer_type_codes is a separate table and is not read
// here.
PALOMET_VARIABLE(physical_signaling_code,
    Help(u"Physical Signaling Code- The Physical Signaling Code describes the type of Physical Layer that has "
         u"been implemented in the hardware that is responsible for the HART Communication port."
         u"|fr|Code de signalisation physique- Le code de signalisation physique d?crit le type de couche "
         u"physique mis en oeuvre pour le port de communication HART."
         u"|de|Code physikal.Signal- dieser Code beschreibt den Typ der im Ger?t vorgesehenen phys. "
         u"Uebertragungsschicht f. HART Kommunikations- Anschlu?."
         u"|kt|fwizikaru sigunaruko-do - fwizikaru sigunaru ko-doha .b.HART .e.komyunike-syonn po-tono "
         u"ha-dowheani taisite ataerareteiru fwizikaru reiya-no taipuwo hyouzisiteimasu."),
    Label(u"Physicl signl code" u"|fr|Code signal phys" u"|de|Code phys.Sign." u"|kt|fwizikaru sigunaru ko-do"),
    Handle(Handling::kRead),
    Class(8),
    Enumerated(1, 2, kPhysicalSignalingCodes, u"physical_signaling_codes"))

// Flag bits without status classes; their texts come from the flag table.
constexpr BitEntry kDeviceFlags[] = {Bit(0x01, kCopied), Bit(0x02, kCopied), Bit(0x04, kCopied)};
// Bit entries, unlike StatusBit entries, carry no status class. Bits 0x01, 0x02 and 0x04 take
// their texts from flag_assignment, and 0x04, the highest, is the second argument. Its help has
// only French and German parts after the English, while its label also has a "|kt|" part.
PALOMET_VARIABLE(device_flags,
    Help(u"Field Device Flags- Describes special features of the Field Device that affect the Data Link Layer."
         u"|fr|Fanions d'instrument- D?crivent des particularit?s de l'instrument touchant ? la couche liaison "
         u"de donn?es."
         u"|de|Ger?tekennzeichen- beschreibt spezielle Bauart des Feldger?tes, die die Daten?bertrag.schicht "
         u"betrifft."),
    Label(u"Dev flags" u"|fr|Fanions instrument" u"|de|Ger?tekennzeichen" u"|kt|debaisu sirusi"),
    Handle(Handling::kRead),
    Class(7),
    BitEnumerated(1, 0x04, kDeviceFlags, u"flag_assignment"))

PALOMET_VARIABLE(device_id,
    Help(u"Field Device Identification- Uniquely identifies the Field Device when combined with the "
         u"Manufacturer Identification and Device Type. Therefore, this variable cannot be modified by the Host "
         u"user."
         u"|fr|Code d'identification d'instrument- Associ? au code d'identification du fabricant et au type "
         u"d'instrument, identifie de fa?on unique l'instrument. Cette variable ne peut donc pas ?tre modifi?e "
         u"par l'utilisateur."
         u"|de|Ger?tebezeichnung- eindeutige Identifizierung des Feldger?tes in Kombination mit dem "
         u"Herstellernamen und Ger?tetyp. Daher vom Anwender des Abfragemediums nicht ver?nderbar."
         u"|kt|debaisu .b.ID .e.- fwi-rudodebaisunosikibetuniha me-ka-meisyou oyobi debaisu taipuno "
         u"kumiawasede okonaimasu. koreha yu-za-de hennkousurukotohadekimasenn."),
    Label(u"Dev id" u"|fr|Id instrument" u"|de|Ger?tebezeichnung" u"|kt|debaisu .b.ID.e."),
    Handle(Handling::kRead),
    Class(7),
    Unsigned(3))

// ---- HART 7 identity

constexpr NumericAttr kResponsePreambleLimits[] = {MinValue(5), MaxValue(20)};
// The label and help come from the shared texts that other files can also use. The limits are 5 to
// 20, a higher floor than the 2 of request_preambles. Like the HART 7 variables below it, it lists
// Class before Handle, the reverse of the universal identity variables above.
PALOMET_VARIABLE(response_preambles_H7,
    Label(kResponsePreamblesLabel),
    Help(kResponsePreamblesHelp),
    Class(7),
    Handle(Handling::kRead),
    Unsigned(1, kResponsePreambleLimits))

PALOMET_VARIABLE(max_num_device_variables_H7,
    Label(u"Max dev vars"),
    Help(u"Maxium Number of Device Variables- This indicates the last Device Variable code that a host "
         u"application should expect to be found in the field device (e.g., when identifying the Device "
         u"Variables using Command 54)."),
    Class(8),
    Handle(Handling::kRead),
    Unsigned(1))

PALOMET_VARIABLE(config_change_counter_H7,
    Label(u"Cfg chng count"),
    Help(u"Configuration Change Counter- This indicates the number of times the devices configuration or "
         u"calibration has been changed by a host application or from a local operator interface."),
    Class(8, kernel::kClassDynamic),
    Handle(Handling::kRead),
    Unsigned(2))

// The same description as extended_fld_device_status, under the HART 7 name.
constexpr BitEntry kExtendedDeviceStatusH7[] = {
    StatusBit(0x01, kCopied, 0),
    StatusBit(0x02, kCopied, 1),
    StatusBit(0x04, kCopied, 0),
};
// It uses the same bits, the same third StatusBit arguments and the same copied table as
// extended_fld_device_status, and its second argument 0x04 equals that variable's 4. Its classes
// beside 7 are written as kernel::kClassDynamic and kernel::kClassDiagnostic, where
// extended_fld_device_status gives the numbers 9 and 10.
PALOMET_VARIABLE(extended_fld_device_status_H7,
    Label(u"Ext dev status"),
    Help(kExtendedDeviceStatusHelp),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x04, kExtendedDeviceStatusH7, u"extended_device_status_codes"))

constexpr EnumEntry kManufacturerIdsH7[] = {Value(24937, u"Vellor")};
// It shares its label and help with manufacturer_id but has its own one-entry table, with code
// 24937, a two-byte value above 255. The type step is written first here, before label, help,
// class and handling.
PALOMET_VARIABLE(manufacturer_id_H7,
    Enumerated(2, 24937, kManufacturerIdsH7),
    Label(kManufacturerLabel),
    Help(kManufacturerHelp),
    Class(7),
    Handle(Handling::kRead))

constexpr EnumEntry kDistributorsH7[] = {Value(17, u"NPP Ostrel")};
// Code 17 is the same number as manufacturer_id's one code, but this table gives it its own text.
// The label and help come from the shared texts, and it is class 8 and read-only.
PALOMET_VARIABLE(private_label_distributor_H7,
    Enumerated(2, 17, kDistributorsH7),
    Label(kDistributorLabel),
    Help(kDistributorHelp),
    Class(8),
    Handle(Handling::kRead))

}  // namespace palomet
