// The index variables: their values select an element of a value array, and
// the values they may take are the indices of that array's elements, read
// from the array as the kernel holds it when they are built. The
// transmitter-variable codes and the device-variable code selectors index
// the sixteen device variables; the four dynamic-variable codes index the
// first ten and name the method the kernel runs after one of them changes.
#include "shell/builders.h"
#include "variables/record.h"

namespace palomet {

using namespace vars;

// ---- the device-variable code selectors of command 9: no label, no help

PALOMET_VARIABLE(device_variable_code_1, Class(12), Index(u"transmitter_variables"))
PALOMET_VARIABLE_AS(device_variable_code_2, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_3, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_4, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_5, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_6, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_7, device_variable_code_1)
PALOMET_VARIABLE_AS(device_variable_code_8, device_variable_code_1)

// ---- the transmitter-variable codes: a help, no label

PALOMET_VARIABLE(transmitter_variable_code_1,
    Help(u"Index into Dynamic Variables Array- Is the first an array of addresses, whose value is identified "
         u"by the Field Device Variable Code."
         u"|fr|Index de groupe de variables dynamiques- La premi?re d'un groupe d'adresses, dont la valeur "
         u"est fournie par le code de variable d'instrument."
         u"|de|Index in Aufstellung dynamischer Variablen- die erste in einer Aufstellung von Adressen, deren "
         u"Wert durch den Variablen Code erkannt wird."),
    Index(u"transmitter_variables"),
    Class(12))

PALOMET_VARIABLE(transmitter_variable_code_2,
    Help(u"Index into Dynamic Variables Array- Is the second of an array of addresses, whose value identified "
         u"by the Field Device Variable Code."
         u"|fr|Index de groupe de variables dynamiques- La deuxi?me d'un groupe d'adresses, dont la valeur "
         u"est fournie par le code de variable d'instrument."
         u"|de|Index in Aufstellung dynamischer Variablen- die zweite in einer Aufstellung von Adressen, "
         u"deren Wert durch den Variablen Code erkannt wird."),
    Index(u"transmitter_variables"),
    Class(12))

PALOMET_VARIABLE(transmitter_variable_code_3,
    Help(u"Index into Dynamic Variables Array- Is the third of an array of addresses, whose value identified "
         u"by the Field Device Variable Code."
         u"|fr|Index de groupe de variables dynamiques- La troisi?me d'un groupe d'adresses, dont la valeur "
         u"est fournie par le code de variable d'instrument."
         u"|de|Index in Aufstellung dynamischer Variablen- die dritte in einer Aufstellung von Adressen, "
         u"deren Wert durch den Variablen Code erkannt wird."),
    Index(u"transmitter_variables"),
    Class(12))

PALOMET_VARIABLE(transmitter_variable_code_4,
    Help(u"Index into Dynamic Variables Array- Is the fourth of an array of addresses, whose value identified "
         u"by the Field Device Variable Code."
         u"|fr|Index de groupe de variables dynamiques- La quatri?me d'un groupe d'adresses, dont la valeur "
         u"est fournie par le code de variable d'instrument."
         u"|de|Index in Aufstellung dynamischer Variablen- die vierte in einer Aufstellung von Adressen, "
         u"deren Wert durch den Variablen Code erkannt wird."),
    Index(u"transmitter_variables"),
    Class(12))

// ---- the dynamic-variable codes: the method warning_message is their action

PALOMET_VARIABLE(primary_variable_code,
    Help(u"Primary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
         u"dynamic variable has been mapped into the Primary Variable dynamic variable."
         u"|fr|Index primaire de groupe de variables dynamiques- Index indiquant ? quelle variable dynamique "
         u"d'instrument correspond la variable dynamique primaire."
         u"|de|Erster Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
         u"dynamische Variable eines Feldger?tes eingetragen wurde als erste dynamische Variable."),
    Label(u"PV is" u"|fr|VP est" u"|de|PV ist" u"|kt|.b.PV.e.ha"),
    Class(7),
    Index(u"dynamicVariables_PV_SV"),
    Action(u"warning_message"))

PALOMET_VARIABLE(secondary_variable_code,
    Help(u"Secondary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
         u"dynamic variable has been mapped into the Secondary Variable dynamic variable."
         u"|fr|Index secondaire de groupe de variables dynamiques- Index indiquant ? quelle variable "
         u"dynamique d'instrument correspond la variable dynamique secondaire."
         u"|de|Zweiter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
         u"dynamische Variable eines Feldger?tes eingetragen wurde als zweite dynamische Variable."),
    Label(u"SV is" u"|fr|Var 2 est" u"|de|SV ist" u"|kt|.b.SV.e.ha"),
    Class(7),
    Index(u"dynamicVariables_PV_SV"),
    Action(u"warning_message"))

PALOMET_VARIABLE(tertiary_variable_code,
    Help(u"Tertiary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
         u"dynamic variable has been mapped into the Tertiary Variable dynamic variable."
         u"|fr|Index tertiaire de groupe de variables dynamiques- Index indiquant ? quelle variable dynamique "
         u"d'instrument correspond la variable dynamique tertiaire."
         u"|de|Dritter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
         u"dynamische Variable eines Feldger?tes eingetragen wurde als dritte dynamische Variable."),
    Label(u"TV is" u"|fr|Var 3 est" u"|de|TV ist" u"|kt|.b.TV.e.ha"),
    Class(7),
    Index(u"dynamicVariables_TV_QV"),
    Action(u"warning_message"))

PALOMET_VARIABLE(fourth_variable_code,
    Help(u"Fourth Index into Dynamic Variables Array- An index location, that indicates which Field Device "
         u"dynamic variable has been mapped into the Fourth Variable dynamic variable."
         u"|fr|Index quatri?me de groupe de variables dynamiques- Index indiquant ? quelle variable dynamique "
         u"d'instrument correspond la variable dynamique quatri?me."
         u"|de|Vierter Index in der Aufstellung dynamischer Variablen- ein Indexort, der anzeigt welche "
         u"dynamische Variable eines Feldger?tes eingetragen wurde als vierte dynamische Variable."),
    Label(u"4V is" u"|fr|Var 4 est" u"|de|4V ist" u"|kt|4.b.V.e.ha"),
    Class(7),
    Index(u"dynamicVariables_TV_QV"),
    Action(u"warning_message"))

PALOMET_VARIABLE(transmitter_variable_code,
    Help(u"Index into Dynamic Variables Array- An index that identifies a Field Device Variable that is "
         u"dynamic with respect to time, with no user input."
         u"|fr|Index de groupe de variables dynamiques- Index identifiant une variable d'instrument qui varie "
         u"en fonction du temps sans intervention de l'utilisateur."
         u"|de|Index in Aufstellung dynamischer Variablen- ein Index zur Identifizierung einer Feldger?te "
         u"Variablen, die ohne Zutun des Bedieners sich ?ndern kann."),
    Index(u"transmitter_variables"),
    Class(12))

}  // namespace palomet
