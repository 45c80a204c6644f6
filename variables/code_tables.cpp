// The HART common tables of transfer functions, materials, alarm selection
// and write protection. Each is a code table: an enumerated variable with
// class 12 alone and no label, help or handling, whose rows other variables
// copy by number. All four add their rows in ascending order.
#include "shell/builders.h"
#include "variables/common_rows.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

// ---- transfer functions (read by the transfer function variables: 0, 1)

constexpr EnumEntry kTransferFunctionCodes[] = {
    Value(0,
          u"Linear" u"|fr|Lin?aire" u"|de|Linear" u"|kt|rinia",
          u"Linear" u"|fr|Lin?aire" u"|kt|rinia"),
    Value(1,
          u"Sq root" u"|fr|Racine carr?e" u"|de|Radiziert" u"|kt|sukuwhea ru-to",
          u"Square root" u"|fr|Racine carr?e" u"|de|Radiziert" u"|kt|sukuwhea ru-to"),
    Value(2,
          u"Sq root to 3rd powr" u"|de|Rad:3. Potenz" u"|kt|sukuwhearu-to 3zi kinnzi",
          u"Square Root to the Third Power" u"|fr|Racine carr?e ? la puissance 3"
          u"|de|Radiziert zur dritten Potenz" u"|kt|sukuwhea ru-to 3zi kinnzi"),
    Value(3,
          u"Sq root to 5th powr" u"|de|Rad:5. Potenz" u"|kt|sukuwhearu-to 5zi kinnzi",
          u"Square Root to the Fifth Power" u"|fr|Racine carr?e ? la puissance 5"
          u"|de|Radiziert zur f?nften Potenz" u"|kt|sukuwhea ru-to 5zi kinnzi"),
    Value(4,
          u"Spcl curve" u"|fr|Courbe sp?c" u"|de|Sonderkurve" u"|kt|supesyaru ka-bu",
          u"Special curve" u"|fr|Courbe sp?ciale" u"|de|Sonderkurve" u"|kt|supesyaru ka-bu"),
    Value(5,
          u"Square" u"|fr|Carr?" u"|de|Quadrat",
          u"Square"),
    Value(231,
          u"Sq root+ spcl curve" u"|fr|Rac carr?e + cs" u"|de|Radiz.+ Sonderkurve"
          u"|kt|sukuwhea ru-to + supesyaru ka-bu",
          u"Square Root Plus Special Curve" u"|fr|Racine carr?e plus courbe sp?ciale"
          u"|de|Radiziert plus Sonderkurve" u"|kt|sukuwhea ru-to purasu supesyaru ka-bu"),
    Value(232,
          u"Sq R to 3rd P+SCurv" u"|fr|R carr?e p 3 + cs" u"|de|Rad:3.Pot.+Sonderk."
          u"|kt|3zi kinnzi + supesyaru ka-bu",
          u"Square Root to the Third Power Plus Special Curve"
          u"|fr|Racine carr?e ? la puissance 3 plus courbe sp?ciale"
          u"|de|Radiziert zur dritten Potenz plus Sonderkurve"
          u"|kt|sukuwhea ru-to 3zi kinnzi purasu supesyaru ka-bu"),
    Value(233,
          u"Sq R to 5th P+SC" u"|fr|R carr?e p 5 + cs" u"|de|Rad:5.Pot.+Sondk"
          u"|kt|5zi kinnzi + supesyaru ka-bu",
          u"Square Root to the Fifth Power Plus Special Curve"
          u"|fr|Racine carr?e ? la puissance 5 plus courbe sp?ciale"
          u"|de|Radiziert zur f?nften Potenz plus Sonderkurve"
          u"|kt|sukuwhea ru-to 5zi kinnzi purasu supesyaru ka-bu"),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// The transfer function table holds rows 0 to 5, then 231 to 233, then the shared rows 250 to 253
// from common_rows.h, all in ascending order. Each Value gives a number, a short description and a
// longer help. Each text is a base text followed by language sections such as "|fr|" and "|de|".
// Rows 2 and 3 carry a French section only in their helps, not in their descriptions. Row 5's help
// has no section at all. The 253 passed to Enumerated equals the highest row here, just as
// alarm_select_code passes 1 for its own highest row. Class(12) is the table's only class flag,
// because Classes in engine.cpp clears every flag before setting the listed ones.
PALOMET_VARIABLE(transfer_function_code,
    Enumerated(1, 253, kTransferFunctionCodes),
    Class(12))

// ---- wetted and seal materials (no 29, no 238; read by no variable)
//
// The trade names and symbols that French writes as they stand (Hast-C,
// Monel, Viton, Urethane, ...) carry no French section, and their helps
// only the kt one.

constexpr EnumEntry kMaterialCodes[] = {
    Value(0,
          u"Carbon Steel" u"|fr|Acier carbone" u"|de|Stahl" u"|kt|ka-bonn suti-ru",
          u"Carbon Steel" u"|de|Stahl" u"|kt|ka-bonn suti-ru"),
    Value(1,
          u"304 SST" u"|fr|Inox 304" u"|de|Edelstahl 304" u"|kt|304 .b.SST.e.",
          u"304 Stainless Steel" u"|de|Edelstahl 304" u"|kt|304 sutennresu suti-ru"),
    Value(2,
          u"316 SST" u"|fr|Inox 316" u"|de|Edelstahl 316" u"|kt|316 .b.SST.e.",
          u"316 Stainless Steel" u"|de|Edelst. 316, 1.4401" u"|kt|316 sutennresu suti-ru"),
    Value(3,
          u"Hast-C" u"|de|Hast-C" u"|kt|.b.Hast-C.e.",
          u"Hastelloy C" u"|kt|hasuteroi .b.C.e."),
    Value(4,
          u"Monel" u"|de|Monel" u"|kt|moneru",
          u"Monel" u"|kt|moneru"),
    Value(5,
          u"Tantalum" u"|fr|Tantale" u"|de|Tantal" u"|kt|tanntaru",
          u"Tantalum" u"|fr|Tantale" u"|de|Tantal" u"|kt|tanntaru"),
    Value(6,
          u"Titanium" u"|fr|Titane" u"|de|Titan" u"|kt|titann",
          u"Titanium" u"|fr|Titane" u"|de|Titan" u"|kt|titann"),
    Value(7,
          u"Pt-Ir" u"|de|Pt-Ir" u"|kt|haltukinn irizyuumu",
          u"Platinum-Iridium" u"|fr|Platine-iridium" u"|de|Platin-Iridium" u"|kt|haltukinn-irizyuumu"),
    Value(8,
          u"Alloy 20" u"|fr|Alliage 20" u"|de|Legierung 20" u"|kt|.b.Alloy 20.e.",
          u"Alloy 20" u"|fr|Alliage 20" u"|de|Legierung 20" u"|kt|goukinn 20"),
    Value(9,
          u"Co-Cr-Ni" u"|de|Ko-Cr-Ni" u"|kt|.b.Co-Cr-Ni.e.",
          u"Cobalt-Chromium-Nickel" u"|fr|Cobalt-chrome-nickel" u"|de|Kobalt-Chrom-Nickel"
          u"|kt|kobaruto-kuromu-niltukeru"),
    Value(10,
          u"PTFE" u"|de|PTFE" u"|kt|.b.PTFE.e.",
          u"PTFE(Teflon)" u"|fr|PTFE(t?flon)" u"|kt|.b.PTFE(.e.tehuronn)"),
    Value(11,
          u"Viton" u"|de|Viton" u"|kt|.b.Viton.e.",
          u"Viton" u"|kt|baitonn"),
    Value(12,
          u"Buna-N" u"|de|Buna-N" u"|kt|.b.Buna-N.e.",
          u"Buna-N" u"|kt|bu-na .b.N.e."),
    Value(13,
          u"Ethyl-Prop" u"|fr|Ethyl-prop" u"|de|Ethyl-Prop" u"|kt|etirenn puropirenn",
          u"Ethyl-Prop" u"|fr|Ethyl?ne-propyl?ne" u"|kt|etirenn-puropirenn"),
    Value(14,
          u"Urethane" u"|de|Urethan" u"|kt|uretann",
          u"Urethane" u"|kt|poriuretann"),
    Value(15,
          u"Gold monel" u"|fr|Monel dor?" u"|de|Monel vergoldet" u"|kt|kinn moneru",
          u"Gold Plated Monel" u"|fr|Monel dor?" u"|de|Monel vergoldet" u"|kt|kinnmeltuki moneru"),
    Value(16,
          u"Tefzel" u"|de|Tefzel" u"|kt|.b.Tefzel.e.",
          u"Tefzel (ETFE)" u"|kt|tehuzeru (.b.ETFE.e.)"),
    Value(17,
          u"Ryton" u"|de|Ryton" u"|kt|.b.Ryton.e.",
          u"Ryton (PPS)" u"|kt|raitonn (.b.PPS.e.)"),
    Value(18,
          u"Ceramic" u"|fr|C?ramique" u"|de|Keramik" u"|kt|seramiltukusu",
          u"Ceramic" u"|fr|C?ramique" u"|de|Keramik" u"|kt|seramiltukusu"),
    Value(19,
          u"316L SST" u"|fr|Inox 316L" u"|de|Edelstahl 316L" u"|kt|316.b.L SST.e.",
          u"316L Stainless Steel" u"|fr|Acier inoxydable 316L" u"|de|Edelstahl 316L"
          u"|kt|316.b.L .e.sutennresu suti-ru"),
    Value(20,
          u"PVC" u"|de|PVC" u"|kt|.b.PVC.e.",
          u"Polyvinyl Chloride" u"|kt|poriennka binniru"),
    Value(21,
          u"Nitrile Rubber" u"|fr|Caoutchouc nitrile" u"|de|Nitrilkautschuk" u"|kt|nitoriru gomu",
          u"Nitrile Rubber" u"|fr|Caoutchouc nitrile" u"|de|Nitrilkautschuk" u"|kt|nitoriru gomu"),
    Value(22,
          u"Kalrez" u"|de|Kalrez" u"|kt|.b.Kalrez.e.",
          u"Kalrez" u"|kt|karurezu"),
    Value(23,
          u"Inconel" u"|de|Inconel" u"|kt|.b.Inconel.e.",
          u"Inconel" u"|kt|innkoneru"),
    Value(24,
          u"Kynar" u"|de|Kynar" u"|kt|.b.Kynar.e.",
          u"Kynar (PVDF)" u"|kt|kaina- (.b.PVDF.e.)"),
    Value(25,
          u"Al" u"|de|Al" u"|kt|aruminiumu",
          u"Aluminum" u"|fr|Aluminium" u"|de|Aluminium" u"|kt|aruminiumu"),
    Value(26,
          u"Nickel" u"|de|Nickel" u"|kt|niltukeru",
          u"Nickel" u"|kt|niltukeru"),
    Value(27,
          u"FEP" u"|de|FEP" u"|kt|.b.FEP.e.",
          u"Perfluoraethylenpropylene." u"|fr|Poly(?thyl?ne/propyl?ne) perfluor?."
          u"|de|Perfluor?thylenpropylen."),
    Value(28,
          u"316 SST Ti" u"|fr|Inox 316 Ti" u"|de|Edelstahl 316 Ti" u"|kt|316 .b.SST Ti.e.",
          u"316 Stainless Steel Titanium" u"|fr|Acier inoxydable 316 titane" u"|de|Edelstahl 316 Titan"
          u"|kt|316 sutennresu suti-ru titann"),
    Value(30,
          u"Hast-C276" u"|de|Hast-C276" u"|kt|.b.Hast-C276.e.",
          u"Hastelloy C-276" u"|kt|hasuteroi .b.C-276.e."),
    Value(31,
          u"4401" u"|kt|4401",
          u"4401- Material that may be referenced by Klinger compound No. C4401"
          u"|fr|4401 Mat?riau pouvant ?tre r?f?renc? par Klinger compound No. C4401"
          u"|de|4401 - Material, das durch Klinger compound No. C4401 referenziert werden darf"
          u"|kt|4401- zaisitu, .b.Klinger compound No. C4401.e.wo sannsyousitekudasai"),
    Value(32,
          u"Thermotork" u"|kt|sa-moto-ku",
          u"Thermotork- Material trademarked by Armstrong World Industries Inc."
          u"|fr|Thermotork - mat?riau de marque d?pos?e Armstrong World Industries Inc."
          u"|de|Thermotork - Material mit Warenzeichen von Armstrong World Industries Inc."
          u"|kt|sa-moto-ku- zaisitu, .b.Armstrong World Industries Inc..e.no tore-doma-kudesu"),
    Value(33,
          u"Grafoil" u"|kt|gurafwoiru",
          u"Grafoil- Material trademarked by Union Carbide"
          u"|fr|Grafoil - mat?riau de marque d?pos?e Union Carbide"
          u"|de|Grafoil - Material mit Warenzeichen von Union Carbide"
          u"|kt|gurafwoiru- zaisitu, .b.Union Carbide.e.no tore-doma-kudesu"),
    Value(34,
          u"PTFE coated 316L SST" u"|fr|Inox 316L rev PTFE" u"|de|Edelst. 316L PTFE-besch."
          u"|kt|.b.PTFE .e.ko-tingu 316.b.L SST.e.",
          u"PTFE Coated 316L Stainless Steel" u"|fr|Acier inoxydable 316L rev?tu de PTFE"
          u"|de|PTFE-beschichteter Edelstahl 316L" u"|kt|.b.PTFE .e.ko-tingu 316.b.L .e.sutennresu suti-ru"),
    Value(35,
          u"Gold plated Hast C276" u"|fr|Hast C276 dor?" u"|de|Hast C276 vergoldet"
          u"|kt|kinnmeltuki .b.Hast C276.e.",
          u"Gold Plated Hastelloy C-276" u"|fr|Hastelloy C-276 dor?" u"|de|Hastelloy C-276 vergoldet"
          u"|kt|kinnmeltuki hasuteroi .b.C-276.e."),
    Value(36,
          u"PTFE Glass" u"|fr|PTFE verre" u"|de|PTFE Glas" u"|kt|.b.PTFE .e.garasu",
          u"Glass Filled PTFE" u"|fr|PTFE charg? verre" u"|de|Glasgef?lltes PTFE"
          u"|kt|garasu zyuutenn .b.PTFE.e."),
    Value(37,
          u"PTFE Graphite" u"|fr|PTFE graphite" u"|de|PTFE Graphit" u"|kt|.b.PTFE .e.kokuenn",
          u"Graphite Filled PTFE" u"|fr|PTFE charg? graphite" u"|de|Graphitgef?lltes PTFE"
          u"|kt|kokuenn zyuutenn .b.PTFE.e."),
    Value(234,
          u"PTFE/Hastelloy",
          u"Poly Tetra Fluoro Ethylene/Hastelloy- Type of O-Ring material, known as Turcon Variseal H."),
    Value(235,
          u"SST CF-8M",
          u"Stainless Steel CF-8M."),
    Value(236,
          u"Hastelloy C/SST" u"|fr|Hast-C276/inox" u"|de|Hast-C276/Edelstahl",
          u"Hastelloy C/Stainless Steel."),
    Value(237,
          u"gold plated SST" u"|de|Vergoldeter Edelstahl",
          u"Gold Plated Stainless Steel"),
    Value(239,
          u"Monel-400" u"|de|Monel-400" u"|kt|moneru-400",
          u"Monel 400" u"|kt|moneru 400"),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// The material table holds rows 0 to 28, 30 to 37, 234 to 237 and 239, then the shared rows.
// CopyEnumDescription asks the table's type for exactly the number it is given, so a number with
// no row here, such as 29 or 238, has no description to copy. The higher rows carry fewer
// sections. The descriptions of rows 234 and 235 have only the base text, row 236 adds French and
// German, and row 237 adds German alone. The helps of rows 234 to 237 are base text only. Row 27's
// help has no kt section.
PALOMET_VARIABLE(material_code,
    Enumerated(1, 253, kMaterialCodes),
    Class(12))

// ---- alarm selection (read by loop_alarm_code: 0, 1, 239)

constexpr EnumEntry kAlarmSelectionCodes[] = {
    Value(0,
          u"Hi" u"|fr|Haut" u"|de|Hoch",
          u"High" u"|fr|Haut" u"|de|Hoch" u"|kt|hai"),
    Value(1,
          u"Lo" u"|fr|Bas" u"|de|Tief",
          u"Low" u"|fr|Bas" u"|de|Tief" u"|kt|ro-"),
    Value(239,
          u"Hold last out valu" u"|fr|Figer der val sortie" u"|de|L.Wert Ausg.geh." u"|kt|saisinn ho-rudoti",
          u"Hold Last Output Value" u"|fr|Conserver la derni?re valeur de sortie"
          u"|de|Letzt.Wert Ausg.gehalt" u"|kt|saigono syuturyokutiwo ho-rudo"),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// The alarm selection table holds rows 0, 1 and 239, then the shared rows 250 to 253. A record
// that copies from this table gets only the description of the row whose number matches its own
// value. AddValue in engine.cpp always takes the help from the copying record itself, so the helps
// here, and their kt sections, are not copied. The descriptions of rows 0 and 1 have no kt
// section. They match the texts that alarm_select_code writes for itself without copying.
PALOMET_VARIABLE(alarm_selection_code,
    Enumerated(1, 253, kAlarmSelectionCodes),
    Class(12))

// ---- write protection (read by write_protect: 0, 1, 250 to 253)

constexpr EnumEntry kWriteProtectCodes[] = {
    Value(0,
          u"No" u"|fr|Non" u"|de|Nein" u"|kt|.b.No.e.",
          u"Not Write Protected" u"|fr|Non prot?g? en ?criture" u"|de|Nicht schreibgesch."
          u"|kt|kakikomikinnsini naltuteimasenn"),
    Value(1,
          u"Yes" u"|fr|Oui" u"|de|Ja" u"|kt|.b.Yes.e.",
          u"Write Protected" u"|fr|Prot?g? en ?criture" u"|de|Schreibgesch?tzt" u"|kt|kakikomikinnsi desu"),
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// The write protection table holds rows 0 and 1, then the shared rows 250 to 253. That is six
// rows, all of which write_protect reads by number. Rows 0 and 1 carry French, German and kt
// sections in both their descriptions and their helps. The four shared rows bring an empty help,
// so a copying record that supplies none of its own shows no help text for them. As in the other
// tables, the 253 given to Enumerated equals the highest row, kRowSpecial.
PALOMET_VARIABLE(write_protect_code,
    Enumerated(1, 253, kWriteProtectCodes),
    Class(12))

}  // namespace palomet
