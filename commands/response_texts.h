// The descriptions of the HART response codes, one table for every command:
// each as the DD stores it, the English section first, then the French,
// German and kt sections where the DD has them. A command names a
// description by its English section; the code and the type are the
// command's own and stand in its record.
#pragma once

#include <string_view>

namespace palomet::cmds {

// The table is searched only by a linear scan, so its order does not affect lookups. Each entry is
// a single literal built from adjacent string literals, so one pointer carries every language
// section. The English section is the text before the first '|', or the whole text when there is
// none, as with "Busy". A new entry's English text must not contain '|' and must differ from every
// other entry's English text.
inline constexpr const char16_t* kResponseTexts[] = {
    u"Access restricted"
        u"|fr|Acc?s limit?"
        u"|de|Zugriff eingeschr"
        u"|kt|siyouseigennsareteimasu",
    u"Applied process too high"
        u"|fr|Entr?e appliqu?e trop haute"
        u"|de|Anwendungsproze? zu hoch"
        u"|kt|nyuuryokutiga takasugimasu",
    u"Applied process too low"
        u"|fr|Entr?e appliqu?e trop basse"
        u"|de|Anwendungsproze? z.tief"
        u"|kt|nyuuryokutiga hikusugimasu",
    u"Busy",
    u"Command Response Truncated",
    u"Computational error, values unchanged",
    u"Delayed response conflict",
    u"Delayed response dead",
    u"Delayed response initiated",
    u"Delayed response running",
    u"Device variable not allowed",
    u"Dynamic Variables Returned for Device Variables",
    u"Excess correction attempted",
    u"Field device specific error"
        u"|fr|Erreur sp?cifique instrument"
        u"|de|Feldger?te-spez.Fehler"
        u"|kt|fwi-rudodebaisu era-",
    u"In multidrop mode"
        u"|fr|En mode multipoint"
        u"|de|Multikommunikat."
        u"|kt|marutidoroltupu mo-doni naltuteimasu",
    u"In write protect mode"
        u"|fr|En mode protection d'?criture"
        u"|de|Schreibschutz aktiv"
        u"|kt|kakikomikinnsi mo-do",
    u"Invalid field device variable code"
        u"|fr|Mauvais code variable d'instrument"
        u"|de|Ung?lt.Code:Feldger?te Variable"
        u"|kt|mukouna fwi-rudodebaisuno koumokuko-dodesu",
    u"Invalid selection"
        u"|fr|Mauvaise s?lection"
        u"|de|Ung?ltige Wahl"
        u"|kt|mukouna senntakudesu",
    u"Invalid unit"
        u"|fr|Mauvaise unit?"
        u"|de|Ung?lt.phys.Einh"
        u"|kt|mukouna tannidesu",
    u"Lower range value and upper range value out of limits"
        u"|fr|Valeurs haute et basse ?ch hors limites"
        u"|de|Me?anfang und -ende au?erhalb Me?grenzen"
        u"|kt|.b.Lower .e.rennzino ataito .b.Upper .e.rennzino ataiga rimiltutowo koeteimasu",
    u"Lower range value too high"
        u"|fr|Val basse ?ch trop haute"
        u"|de|Me?anfang zu hoch"
        u"|kt|.b.Lower .e.rennzino ataiga takasugimasu",
    u"Lower range value too low"
        u"|fr|Val basse ?ch trop basse"
        u"|de|Me?anfang zu niedrig"
        u"|kt|.b.Lower .e.rennzino ataiga hikusugimasu",
    u"New lower range value pushed upper range value over upper sensor limit"
        u"|fr|La nouv valeur basse ?ch repousse la valeur haute ?ch au-del? du maxi de gamme"
        u"|de|Neuer Me?anfang hat Me?ende ?ber die obere Me?bereichsgrenze geschoben"
        u"|kt|atarasii .b.Lower .e.rennzino atainiyori .b.Upper .e.rennzino ataiga sennsa-rimiltutowo koemasita",
    u"No specific error"
        u"|fr|Pas d'erreur sp?cifique"
        u"|de|Kein spez.Fehler"
        u"|kt|tokuteino era-ha arimasenn",
    u"Not in fixed current mode"
        u"|fr|Pas en mode courant constant"
        u"|de|Stromausg.ni.auf Festwert"
        u"|kt|kotei dennryuumo-doni naltuteimasenn",
    u"Set to nearest possible value"
        u"|fr|Prend la plus proche val possible"
        u"|de|Auf n?chstm?gl.Wert gesetzt"
        u"|kt|tikai ataini seltutosimasu",
    u"Span too small"
        u"|fr|Etendue de mesure r?gl?e trop petite"
        u"|de|Me?sp.zu klein"
        u"|kt|supannwo hirogetekudasai",
    u"Status bytes mismatch",
    u"Too few data bytes received"
        u"|fr|Trop peu d'octets re?us"
        u"|de|Zu wenig Datenbytes empfang"
        u"|kt|tadasiku tuusinnsaremasenndesita",
    u"Update fail"
        u"|fr|La mise ? jour a ?chou?"
        u"|de|Fehlerbehebung"
        u"|kt|altupude-toni siltupaisimasita",
    u"Update In progress"
        u"|fr|Mise ? jour en cours"
        u"|de|Aktualis.in Arbeit"
        u"|kt|altupude-to ziltukoutyuudesu",
    u"Upper range value too high"
        u"|fr|Valeur haute ?ch trop haute"
        u"|de|Me?ende zu hoch"
        u"|kt|.b.Upper .e.rennzino ataiga takasugimasu",
    u"Upper range value too low"
        u"|fr|Valeur haute ?ch trop basse"
        u"|de|Me?ende zu niedrig"
        u"|kt|.b.Upper .e.rennzino ataiga hikusugimasu",
    u"Value was too high"
        u"|fr|Val trop haute"
        u"|de|Wert war zu hoch"
        u"|kt|suutiga takasugimasu",
    u"Value was too low"
        u"|fr|Val trop basse"
        u"|de|Wert w.z.niedrig"
        u"|kt|suutiga hikusugimasu",
};

// The English section of a description: the text up to its first language
// section.
consteval std::u16string_view EnglishSection(std::u16string_view text) { return text.substr(0, text.find(u'|')); }

// The description whose English section is key. A key that no description
// has does not compile.
consteval const char16_t* ResponseText(std::u16string_view key) {
  // Only the English sections are compared, and the comparison is exact, including case. The key
  // "Access restricted" returns the whole multilingual entry, and the key "Busy" returns the
  // single-section entry. The pointer returned is the table's own entry, so a ResponseCode's
  // description points into kResponseTexts.
  for (const char16_t* text : kResponseTexts)
    if (EnglishSection(text) == key) return text;
  // A throw reached during constant evaluation makes the call not a constant expression. A
  // misspelled key given to Row therefore stops the build instead of yielding a null description.
  throw "no response-code description has this English section";
}

// Every entry is compared with every other entry, which is quadratic but runs only at compile
// time. The a != b pointer test skips comparing an entry with itself.
consteval bool KeysAreDistinct() {
  for (const char16_t* a : kResponseTexts)
    for (const char16_t* b : kResponseTexts)
      if (a != b && EnglishSection(a) == EnglishSection(b)) return false;
  // The function reaches this point only when no two distinct entries share an English section.
  return true;
}
// Because the keys are distinct, ResponseText's first match is also its only match, so moving rows
// around in the table cannot change which description a key picks.
static_assert(KeysAreDistinct(), "two response-code descriptions share an English section");

}  // namespace palomet::cmds
