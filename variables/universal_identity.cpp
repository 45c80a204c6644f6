// The variables that only the universal commands carry: polling address,
// tag, message, descriptor, date, final assembly number, long tag, write
// protect, and the private-label distributor, which nothing refers to.
#include "shell/builders.h"
#include "variables/record.h"
#include "variables/shared_texts.h"

namespace palomet {

using namespace vars;

// The only attribute is an upper bound, and no lower one is given. So the unsigned polling address
// runs from 0 to 15, not up to the 255 its single byte could hold; the 1 in Unsigned(1, ...) below
// is that byte count, as the three-byte bound further down shows. polling_address names this array
// in its Unsigned attribute, so raising or lowering the bound means changing only this entry.
constexpr NumericAttr kPollingAddressRange[] = {MaxValue(15)};

// Each Help and Label is one string built from adjacent literals. The English text comes first
// with no marker, and each translation follows a |fr|, |de| or |kt| marker that is part of the
// text itself, so a language's text runs up to the next marker. polling_address is the only
// variable in this file handled as kWrite: write_protect and private_label_distributor are kRead,
// and the others name no handling. Its value is one unsigned byte, bounded by
// kPollingAddressRange.
PALOMET_VARIABLE(polling_address,
    Help(u"Polling Address- Address used by the Host to identify a Field Device, and changeable by the User "
         u"to control: the Multidrop Mode for Analog Output 1), and the Analog Output Fixed Mode of Analog "
         u"Output 1)."
         u"|fr|Adresse- Adresse utilis?e par l'h?te pour identifier un instrument et modifiable par "
         u"l'utilisateur pour mettre la sortie analogique 1 en mode multipoint avec courant constant."
         u"|de|Aufrufadresse- durch das Abfragemedium verwendete Adresse zur eindeutigen Identifizierung des "
         u"Feldger?tes, vom Anwender ?nderbar: Betriebsart Multikommunikation f?r Analogausgang 1, und "
         u"Analogausgang 1 auf Festwert."
         u"|kt|po-ru adoresu - adoresuha hosutoniyoru fwi-rudodebaisuno sikibetuya, marutidoroltupumo-do oyobi "
         u"anarogusyuturyoku koteimo-dono anarogusyuturyoku1no konntoro-runi siyousaremasu."),
    Label(u"Poll addr" u"|fr|Adresse" u"|de|Aufrufadresse" u"|kt|po-ru adoresu"),
    Handle(Handling::kWrite),
    Class(7),
    Unsigned(1, kPollingAddressRange))

// The help is stored as two pieces per language, joined as they stand.
PALOMET_VARIABLE(tag,
    Help(u"Tag- Text that is associated with the Field Device installation. This text can be used by the user "
         u"in any way. A recommended use is as a unique label to a plant that correlates to a Field Device "
         u"label: a plant drawing, or on a Control System. This"
         u" variable is also used as a type of data link layer address handle."
         u"|fr|R?f?rence- Texte associ? ? l'instrument. L'utilisateur peut se servir de ce texte comme il "
         u"l'entend. Il est recommand? de l'utiliser pour faire r?f?rence ? un plan d'installation ou ? un "
         u"syst?me de r?gulation. Cette variable est ?galement utilis?e comme"
         u" pointeur de type d'adresse au niveau de la couche liaison de donn?es."
         u"|de|Instrumentenkennz.- Text in Verbindung mit der Installation des Feldger?tes. Die Verwendung ist "
         u"frei. Eine empfohlene Verwendung ist die f?r die eindeutige Kennzeichnung als Instrumentkennzeichen "
         u"f?r das Feldger?t: in Zeichnungen oder im Proze?leitsystem"
         u" Diese Variable wird auch verwendet als Adresse zur Datenverkn?pfung."
         u"|kt|tagu - fwi-rudodebaisuno seltutini riyousareru tekisutonokotodesu. konotekisutoha yu-za-no "
         u"ziyuuni tukaukotogadekimasu. tuuzyouha fwi-rudodebaisuni kannrennsita puranntode yuiitunoraberuwo "
         u"siyousimasu: purannto dumennmataha konntoro-rusisutemuni "
         u"siyousareteiruraberu. mata konohyouziha de-tarinnkureiya-no adoresukannrinimo siyousiteimasu."),
    Label(u"Tag" u"|fr|R?f?rence" u"|de|Instr.kennzeichen" u"|kt|tagu"),
    Class(8),
    PackedAscii(8))

PALOMET_VARIABLE(message,
    Help(u"Message- Text that is associated with the Field Device. This text can be used by the user in any "
         u"way. There is no recommended use."
         u"|fr|Message- Texte associ? ? l'instrument. L'utilisateur peut se servir de ce texte comme il "
         u"l'entend. Il n'y a pas d'utilisation particuli?re recommand?e."
         u"|de|Nachricht- freier Text gespeichert im Feldger?t. Die Verwendung ist frei. Es gibt keine "
         u"Anwendungsempfehlung."
         u"|kt|meltuse-zi - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. konotekisutoha ziyuuni "
         u"tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn."),
    Label(u"Message" u"|fr|Message" u"|de|Nachricht" u"|kt|meltuse-zi"),
    Class(8),
    PackedAscii(32))

PALOMET_VARIABLE(descriptor,
    Help(u"Descriptor- Text that is associated with the Field Device. This text can be used by the user in "
         u"any way. There is no specific recommended use."
         u"|fr|Descripteur- Texte associ? ? l'instrument. L'utilisateur peut se servir de ce texte comme il "
         u"l'entend. Il n'y a pas d'utilisation particuli?re recommand?e."
         u"|de|Beschreibung- freier Text gespeichert im Feldger?t. Die Verwendung ist frei. Es gibt keine "
         u"Anwendungsempfehlung."
         u"|kt|kizyutu - fwi-rudodebaisuni kannsuru tekisutowo kirokudekimasu. konotekisutoha ziyuuni "
         u"tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn."),
    Label(u"Descriptor" u"|fr|Descripteur" u"|de|Beschreibung" u"|kt|kizyutu"),
    Class(8),
    PackedAscii(16))

PALOMET_VARIABLE(date,
    Help(u"Date- Gregorian calendar date that is stored in the Field Device. This date can be used by the "
         u"user in any way. There is no specific recommended use."
         u"|fr|Date- Date du calendrier gr?gorien enregistr?e dans la m?moire de l'instrument. L'utilisateur "
         u"peut se servir de cette date comme il l'entend. Il n'y a pas d'utilisation particuli?re recommand?e."
         u"|de|Datum- ein Datum im Format des gregorianischen Kalenders kann im Feldger?t gespeichert werden. "
         u"Die Verwendung ist frei. Es gibt keine Anwendungsempfehlung."
         u"|kt|hiduke - fwi-rudodebaisuni guregoriann karennda- nohidukewo kirokudekimasu. konohidukeha "
         u"ziyuuni tukaukotogadekimasu. koreha supeltukuniha eikyousimasenn."),
    Label(u"Date" u"|fr|Date" u"|de|Datum" u"|kt|hiduke"),
    Class(8),
    Date(3))

// The largest number three bytes hold, and the DD's own edit format after
// the default one.
constexpr NumericAttr kFinalAssemblyNumberAttrs[] = {MaxValue(16777215), EditFormat(u"8u")};

// A three-byte unsigned value. Its bound, 16777215, is 2^24 − 1 (0xFFFFFF), so every value the
// three bytes can hold is allowed, and that largest value has eight digits, as many as the 8 in
// the edit format. The text and date variables above it (PackedAscii of 8, 32 and 16, Date of 3)
// take no numeric attributes. Only polling_address and this variable take a NumericAttr array.
PALOMET_VARIABLE(final_assembly_number,
    Help(u"Final Assembly Number- Number that is used for identification purposes, and is associated with the "
         u"overall Field Device."
         u"|fr|Num?ro d'ensemble final- Num?ro d'identification associ? ? l'ensemble de l'instrument."
         u"|de|Werknummer- Nummer die eindeutig das komplette Feldger?t identifiziert."
         u"|kt|seizoubanngou - fwi-rudodebaisuwo kakuninnya syougousurutokini siyousuru nannba-desu."),
    Label(u"Final asmbly num" u"|fr|Num?ro ens final" u"|de|Werknummer" u"|kt|seizoubanngou"),
    Class(8),
    Unsigned(3, kFinalAssemblyNumberAttrs))

PALOMET_VARIABLE(longTag,
    Label(u"Long tag"),
    Help(u"Long Tag- Functions exactly like Tag except the size is larger (max of 32 ISO Latin 1 characters)."),
    Class(8),
    Ascii(32))

// ---- enumerations whose descriptions are copied from a code table

constexpr EnumEntry kWriteProtectValues[] = {
    CopiedValue(0), CopiedValue(1), CopiedValue(250), CopiedValue(251), CopiedValue(252), CopiedValue(253)
};

// The six codes listed are 0, 1 and 250 to 253, and each entry names only a value. The 253 passed
// to Enumerated equals the largest listed code, so a code added to kWriteProtectValues above 253
// would lie outside that argument, and the two have to change together. The first argument, 1,
// matches the byte count of polling_address. Unlike polling_address, this variable is handled as
// kRead.
PALOMET_VARIABLE(write_protect,
    Help(u"Write Protect Mode- Indicates whether variables can be written to the Field Device, or whether "
         u"commands that cause actions, to be performed in the Field Device, can or cannot occur. Depending "
         u"on the Field Device, this is a mode that is controllable by the user, either via the Field Device "
         u"hardware or the HART Protocol."
         u"|fr|Mode de protection en ?criture- Indique si des variables ou des commandes peuvent ?tre "
         u"transmises ? l'instrument. Selon l'instrument, la protection en ?criture peut ?tre activ?e ou "
         u"d?sactiv?e par l'utilisateur au niveau de l'?lectronique de l'instrument ou ? l'aide du protocole "
         u"HART."
         u"|de|Schreibschutz- bei aktiviertem Schreibschutz akzeptiert das Feldger?t keine Aenderung seiner "
         u"Konfiguration, bzw. beschr?nkt die Durchf?hrung von Befehlen. Abh?ngig vom entsprechenden Feldger?t "
         u"kann der Schreibschutz vom Anwender kontrolliert werden, entweder ?ber das Ger?t selbst bzw. HART "
         u"Protokoll."
         u"|kt|kakikomikinnsi mo-do - fwi-rudodebaisuni kakikomiwo okonaltutabaai mataha akusyonnkomanndowo "
         u"okonaltutabaaini kanouka hukanouwo hyouzisimasu. koreha komyunike-ta mataha debaisuha-dowheade "
         u"kanntannni seltuteisurukotogadekimasu."),
    Label(u"Write protect" u"|fr|Protect en ?crit" u"|de|Schreibgesch?tzt" u"|kt|kakikomikinnsi"),
    Handle(Handling::kRead),
    Class(8),
    Enumerated(1, 253, kWriteProtectValues, u"write_protect_code"))

// Distributors 1 to 74, then 100 and 229 and the shared rows 250 to 253.
constexpr EnumEntry kDistributorValues[] = {
    CopiedValue(1), CopiedValue(2), CopiedValue(3), CopiedValue(4), CopiedValue(5), CopiedValue(6),
    CopiedValue(7), CopiedValue(8), CopiedValue(9), CopiedValue(10), CopiedValue(11), CopiedValue(12),
    CopiedValue(13), CopiedValue(14), CopiedValue(15), CopiedValue(16), CopiedValue(17), CopiedValue(18),
    CopiedValue(19), CopiedValue(20), CopiedValue(21), CopiedValue(22), CopiedValue(23), CopiedValue(24),
    CopiedValue(25), CopiedValue(26), CopiedValue(27), CopiedValue(28), CopiedValue(29), CopiedValue(30),
    CopiedValue(31), CopiedValue(32), CopiedValue(33), CopiedValue(34), CopiedValue(35), CopiedValue(36),
    CopiedValue(37), CopiedValue(38), CopiedValue(39), CopiedValue(40), CopiedValue(41), CopiedValue(42),
    CopiedValue(43), CopiedValue(44), CopiedValue(45), CopiedValue(46), CopiedValue(47), CopiedValue(48),
    CopiedValue(49), CopiedValue(50), CopiedValue(51), CopiedValue(52), CopiedValue(53), CopiedValue(54),
    CopiedValue(55), CopiedValue(56), CopiedValue(57), CopiedValue(58), CopiedValue(59), CopiedValue(60),
    CopiedValue(61), CopiedValue(62), CopiedValue(63), CopiedValue(64), CopiedValue(65), CopiedValue(66),
    CopiedValue(67), CopiedValue(68), CopiedValue(69), CopiedValue(70), CopiedValue(71), CopiedValue(72),
    CopiedValue(73), CopiedValue(74), CopiedValue(100), CopiedValue(229), CopiedValue(250), CopiedValue(251),
    CopiedValue(252), CopiedValue(253),
};

// The help and the label come from shared_texts.h rather than being written out here. The table
// has 80 entries: 74 for codes 1 to 74, two for 100 and 229, and four for 250 to 253, which are
// the same four codes that close kWriteProtectValues. As with write_protect, the entries rise in
// order and the largest, 253, is the bound passed to Enumerated. The variable is read-handled and
// takes 1 as its first Enumerated argument.
PALOMET_VARIABLE(private_label_distributor,
    Help(kDistributorHelp),
    Label(kDistributorLabel),
    Handle(Handling::kRead),
    Class(8),
    Enumerated(1, 253, kDistributorValues, u"company_identification_code"))

}  // namespace palomet
