// Texts of the loop, dynamic, index and device-variable family variables as
// the kernel receives them, for the tests that check them.
#pragma once

#include <string>

namespace texts {

// Compared whole against the help that loop_current and its _var0 and _var1 twins put. Each text
// is one string of language sections: an untagged first section, then the tags |fr|, |de| and
// |kt|, each followed by its own section. The '?' characters stand where the kernel has them, so
// replacing them with accented letters would make the equality checks fail.
inline const std::string kLoopCurrentHelp =
    "Analog Output Value- Value that tracks the Digital Value representation, under normal operating "
    "modes.|fr|Valeur de sortie analogique- Valeur qui suit la repr?sentation num?rique dans les modes "
    "de fonctionnement normaux.|de|Wert Analogausgang- Wert der direkt der digitalen Variable folgt, "
    "unter normalen Betriebsbedingungen.|kt|.b.AO (.e.anarogusyuturyokuti) - no-maru opere-thinngu "
    "mo-dodeno dezitarutide hyouzisimasu.";

// The percent-range label, shared by percentRange and its _var0 and _var1 twins. The .b. and .e.
// marks inside the |kt| section are part of the expected text and must be kept exactly as written.
inline const std::string kPercentRangeLabel =
    "PV % rnge|fr|% ?chelle VP|de|PV % Me?spanne|kt|.b.PV %.e.rennzi";

// Help of the percent-range variables, put second, right after kPercentRangeLabel and before the
// class step {2, 9}.
inline const std::string kPercentRangeHelp =
    "Percent of Range- Variable that tracks the Digital Value representation with respect to the range "
    "defined by the Lower Range Value and Upper Range Value, for normal operating modes. The units of "
    "this variable are always in percent.|fr|Pourcentage d'?chelle- Variable qui, dans les modes de "
    "fonctionnement normaux, suit la repr?sentation num?rique sur l'?tendue de mesure d?finie par les "
    "valeurs haute et basse de l'?chelle. Cette variable est toujours exprim?e en "
    "pourcentage.|de|Prozent Me?spanne- Variable, die den dig. Wert darstellt mit Bezug zur Me?spanne, "
    "die durch Me?anfang und Me?ende bestimmt ist. F?r normale Betriebsbedinungen. Die Einheit ist immer "
    "Prozent.|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti "
    "hyouzidesu. tanniha tuneni pa-senntodesu.";

// Help shared by all three transfer-function variables. Only their labels differ: "PV Transfer
// function" for the plain one and kTransferFunctionVarLabel for the two twins.
inline const std::string kTransferFunctionHelp =
    "Transfer Function- Defines the transformation function that will be applied from the Field Device "
    "Variable to the Analog Output, and Percent Range. The Transfer Function does not affect the Digital "
    "Value representation.|fr|Fonction de transfert- Relation entre la variable d'instrument et la "
    "sortie analogique ou le pourcentage de l'?chelle. La fonction de transfert est sans effet sur la "
    "repr?sentation num?rique.|de|Uebertragungsfunktion- bestimmt die Umrechnungsfunktion im Feldger?t "
    "zum analogen Ausgang und Prozentwert der Me?spanne. Die Uebertragungsfunktion beeinflu?t den "
    "digitalen Wert nicht.|kt|dennsou taipu - fwi-rudodebaisuno anarogusyuturyokuto pa-senntorennzino "
    "dennsou taipuwo teigisimasu. koreha dezitaruti hyouziniha eikyousimasenn.";

// Label of loop_alarm_code. Its trace puts this label before kLoopAlarmHelp and the class step
// {4}.
inline const std::string kLoopAlarmLabel =
    "AO Alrm typ|fr|Type al SA|de|An.ausg.Alarmtyp|kt|.b.AO .e.ara-mutaipu";

// Help of loop_alarm_code. That variable is read-write and enumerates the values 0, 1 and 239,
// each description copied from alarm_selection_code.
inline const std::string kLoopAlarmHelp =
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

// Label shared by upperRange_value and its _var0, _var1 and _var3 twins. Every section, the |kt|
// one included, is expected exactly as written.
inline const std::string kUpperRangeLabel =
    "PV URV|fr|VHE VP|de|PV Me?ende|kt|.b.PV URL.e.";

// Help of the upper-range variables. Those builders make no handling call, so the help is followed
// directly by the class step {2} and the float type.
inline const std::string kUpperRangeHelp =
    "Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% point "
    "of the Percent Range are derived. In addition, the Upper Range Value defines an operational "
    "endpoint which the alarms associated with the Analog Value, and the alarms associated with the "
    "Digital Value representation are derived.|fr|Valeur haute ?chelle- Valeur extr?me par rapport ? "
    "laquelle la valeur analogique, le point 100% de l'?chelle et les alarmes correspondantes sont "
    "d?finis.|de|Me?ende- bestimmt den Endpunkt f?r das analoge Ausgangssignal und den 100% Punkt des "
    "entsprechenden Prozentbereiches. Zus?tzlich bestimmt das Me?ende einen Arbeits-Endpunkt von dem die "
    "Alarme f?r den Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt "
    "werden.|kt|.b.URV (.e.altupa- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
    "enndopoinntonokotode pa-sennto rennzino 100%ni soutousimasu.";

// Label shared by lowerRange_value and its _var0 to _var3 twins. That is the same set of names as
// the upper range, plus _var2.
inline const std::string kLowerRangeLabel =
    "PV LRV|fr|VBE VP|de|PV Me?anfang|kt|.b.PV LRV.e.";

// Help of the lower-range variables. It is laid out like kUpperRangeHelp, with 0% in place of
// 100%, so an edit to one text does not carry over to the other.
inline const std::string kLowerRangeHelp =
    "Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% point "
    "of the Percent Range are derived. In addition, the Lower Range Value defines an operational "
    "endpoint which the alarms associated with the Analog Value, and the alarms associated with the "
    "Digital Value representation are derived.|fr|Valeur basse ?chelle- Valeur extr?me par rapport ? "
    "laquelle la valeur analogique, le point 0% de l'?chelle et les alarmes correspondantes sont "
    "d?finis.|de|Me?anfang- bestimmt den Anfangspunkt f?r das analoge Ausgangssignal und den 0% Punkt "
    "des entsprechenden Prozentbereiches. Zus?tzlich bestimmt der Me?anfang einen Arbeits-Endpunkt von "
    "dem die Alarme f?r den Analogausgang, als auch f?r den entsprechenden digitalen Wert erlangt "
    "werden.|kt|.b.LRV (.e.roua- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
    "enndopoinntonokotode pa-sennto rennzino 0%ni soutousimasu.";

// Label of response_preambles. That variable puts its label after its help rather than before it.
inline const std::string kResponsePreamblesLabel =
    "Num resp preams|fr|Nbre pr?amb req|de|Anz.Antw.Einl.|kt|puriannburusuu";

// Help of response_preambles, which is the first call of that build. The handling step comes last
// in that variable, after the unsigned type.
inline const std::string kResponsePreamblesHelp =
    "Number of Response Preambles- Number of Preambles to be sent in the response message from the Field "
    "Device to the Host.|fr|Nombre de pr?ambules de r?ponse- Nombre de pr?ambules dans la r?ponse "
    "transmise ? l'h?te par l'instrument.|de|Anzahl der Antwort-Einleitungen- Notwendige Anzahl der "
    "Einleitungen, die das Feldger?t in Antwort auf die Anforderung vom Abfragemedium senden "
    "mu?.|kt|puriannburusuu - hosutono youkyuunitaisi fwi-rudodebaisuga taioudekiru puriannburuno "
    "kazudesu.";

// Label of transfer_function_var0 and _var1. The code-table failure test also spells this text out
// literally when it reads the label back from the state.
inline const std::string kTransferFunctionVarLabel =
    "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu";

// Help of the damping value, checked against DampingValue_var1. In every section except |kt| the
// expected text runs on past the damping sentence into a pressure sentence, so it has to stay as
// the builder joins its pieces and must not be trimmed to the damping part.
inline const std::string kDampingHelp =
    "Damping Value- Damping time constant applied to both the Digital Value representation and Analog "
    "Value of the respective Analog Output. The units of this variable are always in seconds. Pressure- "
    "Pressure of the process measured with respect to a reference pressure.|fr|Amortissement- Constante "
    "de temps d'amortissement appliqu?e ? la repr?sentation num?rique et ? la valeur analogique de la "
    "sortie analogique correspondante. Cette variable est toujours exprim?e en secondes. Pression- "
    "Pression du proc?d? mesur?e par rapport ? une pression de r?f?rence.|de|D?mpfungswert- "
    "D?mpfungszeit, die auf den digitalen Ausgangswert als auch auf den entsprechenden analogen Ausgang "
    "wirkt. Die Angabe erfolgt immer in Sekunden.Druck- Gemessener Proze?druck in Relation zu einem "
    "Bezugsdruck.|kt|dannpinngu - dannpinngu taimuha dezitaruhyouzito anarogusyuturyokunikannkeisuru "
    "anarogutino  ryouhouni sayousimasu. tannihatuneni byoude arawasimasu.";

// The index variables: the helps H1 to H9 and the labels L1 to L4 of the dynamic-variable codes.
inline const std::string kIndexHelps[9] = {
    "Index into Dynamic Variables Array- Is the first an array of addresses, whose value is identified "
    "by the Field Device Variable Code.|fr|Index de groupe de variables dynamiques- La premi?re d'un "
    "groupe d'adresses, dont la valeur est fournie par le code de variable d'instrument.|de|Index in "
    "Aufstellung dynamischer Variablen- die erste in einer Aufstellung von Adressen, deren Wert durch "
    "den Variablen Code erkannt wird.",
    "Index into Dynamic Variables Array- Is the second of an array of addresses, whose value identified "
    "by the Field Device Variable Code.|fr|Index de groupe de variables dynamiques- La deuxi?me d'un "
    "groupe d'adresses, dont la valeur est fournie par le code de variable d'instrument.|de|Index in "
    "Aufstellung dynamischer Variablen- die zweite in einer Aufstellung von Adressen, deren Wert durch "
    "den Variablen Code erkannt wird.",
    "Index into Dynamic Variables Array- Is the third of an array of addresses, whose value identified "
    "by the Field Device Variable Code.|fr|Index de groupe de variables dynamiques- La troisi?me d'un "
    "groupe d'adresses, dont la valeur est fournie par le code de variable d'instrument.|de|Index in "
    "Aufstellung dynamischer Variablen- die dritte in einer Aufstellung von Adressen, deren Wert durch "
    "den Variablen Code erkannt wird.",
    "Index into Dynamic Variables Array- Is the fourth of an array of addresses, whose value identified "
    "by the Field Device Variable Code.|fr|Index de groupe de variables dynamiques- La quatri?me d'un "
    "groupe d'adresses, dont la valeur est fournie par le code de variable d'instrument.|de|Index in "
    "Aufstellung dynamischer Variablen- die vierte in einer Aufstellung von Adressen, deren Wert durch "
    "den Variablen Code erkannt wird.",
    "Primary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
    "dynamic variable has been mapped into the Primary Variable dynamic variable.|fr|Index primaire de "
    "groupe de variables dynamiques- Index indiquant ? quelle variable dynamique d'instrument correspond "
    "la variable dynamique primaire.|de|Erster Index in der Aufstellung dynamischer Variablen- ein "
    "Indexort, der anzeigt welche dynamische Variable eines Feldger?tes eingetragen wurde als erste "
    "dynamische Variable.",
    "Secondary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
    "dynamic variable has been mapped into the Secondary Variable dynamic variable.|fr|Index secondaire "
    "de groupe de variables dynamiques- Index indiquant ? quelle variable dynamique d'instrument "
    "correspond la variable dynamique secondaire.|de|Zweiter Index in der Aufstellung dynamischer "
    "Variablen- ein Indexort, der anzeigt welche dynamische Variable eines Feldger?tes eingetragen wurde "
    "als zweite dynamische Variable.",
    "Tertiary Index into Dynamic Variables Array- An index location, that indicates which Field Device "
    "dynamic variable has been mapped into the Tertiary Variable dynamic variable.|fr|Index tertiaire de "
    "groupe de variables dynamiques- Index indiquant ? quelle variable dynamique d'instrument correspond "
    "la variable dynamique tertiaire.|de|Dritter Index in der Aufstellung dynamischer Variablen- ein "
    "Indexort, der anzeigt welche dynamische Variable eines Feldger?tes eingetragen wurde als dritte "
    "dynamische Variable.",
    "Fourth Index into Dynamic Variables Array- An index location, that indicates which Field Device "
    "dynamic variable has been mapped into the Fourth Variable dynamic variable.|fr|Index quatri?me de "
    "groupe de variables dynamiques- Index indiquant ? quelle variable dynamique d'instrument correspond "
    "la variable dynamique quatri?me.|de|Vierter Index in der Aufstellung dynamischer Variablen- ein "
    "Indexort, der anzeigt welche dynamische Variable eines Feldger?tes eingetragen wurde als vierte "
    "dynamische Variable.",
    "Index into Dynamic Variables Array- An index that identifies a Field Device Variable that is "
    "dynamic with respect to time, with no user input.|fr|Index de groupe de variables dynamiques- Index "
    "identifiant une variable d'instrument qui varie en fonction du temps sans intervention de "
    "l'utilisateur.|de|Index in Aufstellung dynamischer Variablen- ein Index zur Identifizierung einer "
    "Feldger?te Variablen, die ohne Zutun des Bedieners sich ?ndern kann.",
};
// Labels L1 to L4 for the codes of the primary, secondary, tertiary and fourth dynamic variables,
// in that order. Each label has a |kt| section, unlike the nine kIndexHelps, which carry only
// untagged, |fr| and |de| sections.
inline const std::string kCodeLabels[4] = {
    "PV is|fr|VP est|de|PV ist|kt|.b.PV.e.ha",
    "SV is|fr|Var 2 est|de|SV ist|kt|.b.SV.e.ha",
    "TV is|fr|Var 3 est|de|TV ist|kt|.b.TV.e.ha",
    "4V is|fr|Var 4 est|de|4V ist|kt|4.b.V.e.ha",
};

}  // namespace texts
