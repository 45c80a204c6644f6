// The status bytes: the HART 7 standardized status and analog channel
// bytes, whose bit texts come from their code tables, and the response code,
// communication status and device status that head every command reply.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

namespace {
// Short names for the kernel's output kinds and its CommError status class, used in the bit tables
// below. The unnamed namespace limits these names to this file. kAnalogOutput is the output kind
// of every analog channel bit and of device status bits 0x04 and 0x08.
constexpr LONG kAnalogOutput = kernel::kOutputAnalogOutput;
// Output kind of device status bits 0x01 and 0x02, the two that report a process outside the
// operating limits. Both are built with fixed false and outOfLimits true.
constexpr LONG kDynamicVariable = kernel::kOutputDynamicVariable;
// Held as signed char because it fills a BitEntry status-class slot. Those slots are signed char,
// and -1 marks an empty one, so the kernel constant must fit that range. It is the second class of
// every comm_status bit.
constexpr signed char kCommError = kernel::kStatusCommError;
}  // namespace

// ---- Standardized status (texts from the standardized status code tables)

constexpr BitEntry kStandardizedStatus0[] = {
    StatusBit(0x01, kCopied, 3), StatusBit(0x02, kCopied, 0),    StatusBit(0x04, kCopied, 0),
    StatusBit(0x08, kCopied, 0, 1), StatusBit(0x10, kCopied, 0), StatusBit(0x20, kCopied, 5),
    StatusBit(0x40, kCopied, 0),
};
// The record replays in order: label, an explicit empty help, three classes, read handling, then
// the type. Help(u"") still makes a help call, only with empty text. The type is one byte with
// largest mask 0x40, the table's top bit. Every description is kCopied, so it is fetched at build
// time from standardized_status_0_codes. Bit 0x08 alone carries two status classes, 0 and 1.
PALOMET_VARIABLE(standardized_status_0,
    Label(u"Device Diagnostic Status 0"),
    Help(u""),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x40, kStandardizedStatus0, u"standardized_status_0_codes"))

constexpr BitEntry kStandardizedStatus1[] = {StatusBit(0x01, kCopied, 5)};
// Same step order as standardized_status_0, with a table holding a single bit. The largest mask is
// therefore 0x01, and its one description is copied from standardized_status_1_codes.
PALOMET_VARIABLE(standardized_status_1,
    Label(u"Device Diagnostic Status 1"),
    Help(u""),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x01, kStandardizedStatus1, u"standardized_status_1_codes"))

constexpr BitEntry kStandardizedStatus2[] = {StatusBit(0x01, kCopied, 2), StatusBit(0x02, kCopied, 5)};
// Two bits, 0x01 in status class 2 and 0x02 in class 5, so the largest mask is 0x02. Descriptions
// are copied from standardized_status_2_codes.
PALOMET_VARIABLE(standardized_status_2,
    Label(u"I/O and Subdevice Status"),
    Help(u""),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x02, kStandardizedStatus2, u"standardized_status_2_codes"))

// There is no bit 0x02.
constexpr BitEntry kStandardizedStatus3[] = {
    StatusBit(0x01, kCopied, 4), StatusBit(0x04, kCopied, 5), StatusBit(0x08, kCopied, 5)};
// The largest mask is the table's highest mask, 0x08, not a count of bits. It stays 0x08 even
// though the table skips 0x02 and has only three entries.
PALOMET_VARIABLE(standardized_status_3,
    Label(u"WirelessHART Status"),
    Help(u""),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x08, kStandardizedStatus3, u"standardized_status_3_codes"))

// ---- Analog channels: one output class per bit, no status class

constexpr BitEntry kAnalogChannelSaturated[] = {
    OutputBit(0x01, kCopied, kAnalogOutput, false, true),
    OutputBit(0x02, kCopied, kAnalogOutput, false, true),
    OutputBit(0x04, kCopied, kAnalogOutput, false, true),
    OutputBit(0x08, kCopied, kAnalogOutput, false, true),
};
// Each of the four bits is an OutputBit of the analog output kind with fixed false and outOfLimits
// true, so no bit carries a status class. The first class is 8 rather than the 7 of the status
// bytes. Descriptions are copied from analog_channel_saturated_codes, and the largest mask is
// 0x08.
PALOMET_VARIABLE(analog_channel_saturated1,
    Label(u"AO saturated" u"|fr|Sortie ana satur?e" u"|de|Analogausg.ges?tt" u"|kt|.b.AO.e.ha hurikireteimasu"),
    Help(u"Field Device Specific Dynamic Variable Analog Output Saturated- Data that indicates which of the "
         u"Analog Outputs are, or are not, saturated. The analog and digital Analog Outputs for the Dynamic "
         u"Variable are beyond their limits and no longer represent the true applied process."
         u"|fr|Sortie analogique de variable dynamique d'instrument satur?e- Information indiquant les sorties "
         u"analogiques qui sont satur?es ou non. Les sorties analogiques correspondant ? la variable dynamique "
         u"sont hors limites et ne correspondent plus ? la r?alit? du proc?d?."
         u"|de|Feldger?tespezifische dynamische Variable Analogausgang ges?ttigt- Daten, die anzeigen welcher "
         u"analoge Ausgange ges?ttigt, oder nicht ges?ttigt ist. Die analogen und digitalen Analogausg?nge "
         u"liegen au?erhalb der Grenzen und zeigen nicht den wahren Proze?zustand an."),
    Class(8, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x08, kAnalogChannelSaturated, u"analog_channel_saturated_codes"))

constexpr BitEntry kAnalogChannelFixed[] = {
    OutputBit(0x01, kCopied, kAnalogOutput, true, false),
    OutputBit(0x02, kCopied, kAnalogOutput, true, false),
    OutputBit(0x04, kCopied, kAnalogOutput, true, false),
    OutputBit(0x08, kCopied, kAnalogOutput, true, false),
};
// Uses the same four masks and output kind as analog_channel_saturated1, but the flags are
// reversed: fixed true, outOfLimits false. Descriptions come from analog_channel_fixed_codes.
PALOMET_VARIABLE(analog_channel_fixed1,
    Label(u"AO fixed" u"|fr|Sortie ana const" u"|de|An.ausg.Festwert" u"|kt|.b.AO.e.ha koteisareteimasu"),
    Help(u"Field Device Specific Dynamic Variable Analog Output Fixed- Data that indicates which of the Analog "
         u"Outputs are, or are not, Fixed. The analog and digital Analog Outputs for the Dynamic Variable are "
         u"held at a constant value (depending on the Mode of the Field Device). They will not respond to the "
         u"applied process."
         u"|fr|Sortie analogique de variable dynamique d'instrument constante- Information indiquant les sorties "
         u"analogiques qui sont constantes ou non. Les sorties analogiques correspondant ? la variable "
         u"dynamique sont maintenues ? une valeur constante (selon le mode de fonctionnement de l'instrument). "
         u"Elles ne r?agiront pas ? l'?volution du proc?d?."
         u"|de|Feldger?tespezifische dynamische Variable auf Festwert- Daten, d. anzeigen welche an. Ausg?nge a. "
         u"Festwert, bzw. nicht a. Festwert eingest. sind. Die an. und dig. an. Ausg?nge f. die dyn. Variablen "
         u"werden auf festem Wert gehalten (nach Betriebsart des Feldg.). Es erfolgt keine Signal?nderg bei "
         u"einer Proze??nderg."),
    Class(8, kernel::kClassDynamic, kernel::kClassDiagnostic),
    Handle(Handling::kRead),
    BitEnumerated(1, 0x08, kAnalogChannelFixed, u"analog_channel_fixed_codes"))

// ---- Response code, communication status and device status

constexpr EnumEntry kResponseCodes[] = {Value(0, u"Success" u"|fr|Succ?s" u"|de|Erfolg" u"|kt|seikou")};
// The record has no Label and no Handle step, so the builder makes only the help, class and type
// calls, in that order. The enumeration is one byte with a single value, 0, which is also the
// largest value passed. Its second class is diagnostic, and the third slot stays -1.
PALOMET_VARIABLE(response_code,
    Help(u"Command Specific Response Code- Data that is returned in the Field Device response, that indicates "
         u"the relative success of the Command sent in the Host request. This information may relate to the "
         u"Data of the Host request or to the command itself."
         u"|fr|Code de r?ponse propre ? la commande- Information contenue dans la r?ponse de l'instrument "
         u"indiquant le succ?s relatif de la commande contenue dans la requ?te de l'h?te. Cette information "
         u"peut se rapporter aux donn?es de la requ?te de l'h?te ou ? la"
         u" commande elle-m?me."
         u"|de|Befehlspezifischer Antwortcode- Daten, die in der Antwort des Feldger?tes enthalten sind. Dies "
         u"zeigt den Erfolg der vom Abfragemedium gestellten Anforderung. Die Daten k?nnen sich auf die "
         u"Anforderung beziehen, oder auf den Befehl selbst."),
    Class(12, kernel::kClassDiagnostic),
    Enumerated(1, 0, kResponseCodes))

// Every communication error bit is in status class 0 and CommError.
constexpr BitEntry kCommStatus[] = {
    StatusBit(0x02, u"Buffer overflow" u"|fr|D?bordement tampon" u"|de|Puffer?berlauf" u"|kt|baltufwa- o-ba-huro-",
              0, kCommError),
    StatusBit(0x08, u"Longitudinal parity error" u"|fr|Erreur parit? longitudinale" u"|de|L?ngsparit?tsfehler", 0,
              kCommError),
    StatusBit(0x10, u"Framing error" u"|fr|Erreur trame" u"|de|Formfehler" u"|kt|hure-mu era-", 0, kCommError),
    StatusBit(0x20, u"Overrun error" u"|fr|Erreur cadence" u"|de|Ueberlauffehler" u"|kt|o-ba-rann era-", 0,
              kCommError),
    StatusBit(0x40, u"Vertical parity error" u"|fr|Erreur parit? verticale" u"|de|Vertikalparit?tsfehl", 0,
              kCommError),
};
// Has no Label or Handle step. The bit type gets no code table because every description is
// written into kCommStatus itself. Masks 0x01 and 0x04 are absent; 0x40 is the largest. A few
// descriptions have no kt section.
PALOMET_VARIABLE(comm_status,
    Help(u"Communications Error Summary- The Field Device has detected the following error condition while "
         u"attempting to receive the Host request. Therefore the Command was not accepted, and the Host request "
         u"caused no change to occur in the Field Device."
         u"|fr|Compte rendu d'erreur de communication- L'instrument a d?tect? l'erreur suivante en tentant de "
         u"recevoir la requ?te de l'h?te. La commande n'a donc pas ?t? prise en compte et la requ?te de l'h?te "
         u"n'a eu aucun effet sur l'instrument."
         u"|de|Summe Kommunikationsfehler- Das Feldger?t hat die folgenden Fehlerzust?nde festgestellt w?hrend "
         u"des Versuchs die Anforderungen vom Abfragemedium zu empfangen. Deshalb wurden die Befehle nicht "
         u"durchgef?hrt und die Daten im Feldger?t blieben unver?ndert."
         u"|kt|tuusinn era- naiyou - hosutonoyoukyuunitaisi fwi-rudodebaisuga tuginoyouna zyoutainotoki "
         u"era-ninarimasu. komanndowo uketorenaitoki, hosutono youkyuunitasi fwi-rudodebaisuga "
         u"hennkoudekinairibaaai."),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    BitEnumerated(1, 0x40, kCommStatus))

// The low four bits report on outputs, the high four carry status classes.
constexpr BitEntry kDeviceStatus[] = {
    OutputBit(0x01,
              u"Process applied to the primary variable is outside the operating limits of the field device"
              u"|fr|Variable primaire hors limites"
              u"|de|Proze? der Hauptvariablen ist au?erhalb des Arbeitsbereiches des Feldger?ts"
              u"|kt|purosesuno itizinyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
              kDynamicVariable, false, true),
    OutputBit(0x02,
              u"Process applied to the non-primary variable is outside the operating limits of the field device"
              u"|fr|Variable non primaire hors lim."
              u"|de|Proze? der Nebenvariablen ist au?erhalb des Arbeitsbereiches des Feldger?ts"
              u"|kt|purosesuno itiziigainonyuuryokuga fwi-rudodebaisuno opere-thinngurimiltutowo koeteimasu",
              kDynamicVariable, false, true),
    OutputBit(0x04,
              u"Analog output 1 and its digital representation are outside the operating range limits, and not "
              u"responding to input"
              u"|fr|Var prim & sortie analog 1 sat"
              u"|de|Analogausgang 1 und der digitale Wert sind au?erhalb Me?bereich, keine Reaktion auf "
              u"Eingangswert"
              u"|kt|anarogusyuturyoku1to dezitaruhyouziga opere-thinngurennzirimiltutowo koeteimasu, "
              u"nyuuryokuni outousimasenn",
              kAnalogOutput, false, true),
    OutputBit(0x08,
              u"Analog output 1 and its digital representation are in fixed mode, and not responsive to input "
              u"changes"
              u"|fr|Var prim & sortie analog 1 const"
              u"|de|Analogausgang 1 und der digitale Wert sind auf Festwert, keine Uebereinstimmung mit "
              u"Eingangswert"
              u"|kt|anarogusyuturyoku1to dezitaruhyouziga koteimo-doni naltuteimasu, nyuuryokuga hennkasitemo "
              u"outousimasenn",
              kAnalogOutput, true, false),
    StatusBit(0x10,
              u"Field device has more status available"
              u"|fr|Il y a d'autres infos d'?tat"
              u"|de|Feldger?t hat mehr Statusinformationen"
              u"|kt|fwi-rudodebaisuniha madasute-tasuga nokoltuteimasu",
              13),
    StatusBit(0x20,
              u"A reset or self test of the field device has occurred, or power has been removed and reapplied"
              u"|fr|D?marrage initial"
              u"|de|Feldger?t Kaltstart oder Selbsttest erfolgt, bzw.Energiezufuhr war unterbrochen"
              u"|kt|fwi-rudodebaisuwo riseltutomataha seruhutesutosuruka, denngennwo irenaositekudasai",
              5),
    StatusBit(0x40,
              u"A modification has been made to the configuration of the field device"
              u"|fr|La configuration a chang?"
              u"|de|Feldger?t Konfiguration wurde ver?ndert",
              5, 15),
    StatusBit(0x80,
              u"Field device has malfunctioned due to a hardware error or failure"
              u"|fr|Mauvais fonctionnement instr."
              u"|de|Fehlfunktion Feldger?t: Ger?tefehler oder Ausfall"
              u"|kt|fwi-rudodebaisuha ha-dowheaera- mataha kosyounotame seizyounidousasimasenn",
              13),
};
// Handle comes before Class here, unlike the standardized status records, and the replay follows
// the record's order, so swapping the two steps changes the call order. The largest mask 0x80
// covers all eight bits: four output bits, then status bits in classes 13, 5, 5 with 15, and 13.
// The label is one literal with only a de section.
PALOMET_VARIABLE(device_status,
    Label(u"Device status|de|Gerдtestatus"),
    Help(u"Field Device Status- Data indicating that the Field Device has detected condition(s) in the Field "
         u"Device relating to: its hardware / the validity of a variable / its operating status / an internal "
         u"process."
         u"|fr|Etat d'instrument- Donn?es indiquant que l'instrument a d?tect?, ? son niveau, une ou plusieurs "
         u"conditions relatives ? son module ?lectronique / ? la validit? d'une variable / ? son ?tat de "
         u"fonctionnement / ? un processus interne."
         u"|de|Status Feldger?t- Daten die anzeigen, da? das Feldger?t Zustandsver?nderungen festgestellt hat in "
         u"Verbindung mit: seinen Bauteilen /die Zul?ssigkeit von Variablen /seiner Arbeitsweise /ein interner "
         u"Proze?."
         u"|kt|fwi-rudodebaisu sute-tasu - fwi-rudodebaisuno ha-dowhea / bariaburuno zyoutai / "
         u"opere-thinngu sute-tasu / naibusyorinitaisite kennsyutusareta konndhisyonnwo hyouzisimasu."),
    Handle(Handling::kRead),
    Class(7, kernel::kClassDynamic, kernel::kClassDiagnostic),
    BitEnumerated(1, 0x80, kDeviceStatus))

}  // namespace palomet
