// The HART engineering units table: every unit code this device description
// knows, with the unit symbol as description and the unit's full name as
// help. The rows go by kind of unit, not by code; the unit variables of the
// device variables copy their descriptions from here.
#include "shell/builders.h"
#include "variables/common_rows.h"
#include "variables/record.h"

namespace palomet {
using namespace vars;

// Each row pairs a unit code with a description and then a help text. Each text holds its English
// text first, followed by a section for each language it has, marked "|fr|", "|de|" or "|kt|". Not
// every row has every section: code 35's description has no French section, codes 114, 115 and 116
// have English-only descriptions, and code 68 has English only in both texts. Code 151 is given no
// help at all. The rows are grouped by kind rather than sorted by code: temperature codes 32 to 35
// come before pressure codes 1 to 14, and 237 to 239 sit inside the pressure group. The four rows
// from common_rows.h close the table.
constexpr EnumEntry kUnitsCodes[] = {
    // Temperature
    Value(32, u"degC" u"|fr|°C" u"|de|°C" u"|kt|.b.degC.e.",
          u"Degrees Celsius" u"|fr|Degr?s Celsius" u"|de|Grad Celsius" u"|kt|serusiusu do"),
    Value(33, u"degF" u"|fr|°F" u"|de|°F" u"|kt|.b.degF.e.",
          u"Degrees Fahrenheit" u"|fr|Degr?s Fahrenheit" u"|de|Grad Fahrenheit" u"|kt|fwa-rennhaito do"),
    Value(34, u"degR" u"|fr|°R" u"|de|°R" u"|kt|.b.degR.e.",
          u"Degrees Rankine" u"|fr|Degr?s Rankine" u"|de|Grad Rankine" u"|kt|rannkinn do"),
    Value(35, u"Kelvin" u"|de|Kelvin" u"|kt|.b.Kelvin.e.", u"Kelvin" u"|fr|Kelvin" u"|de|Kelvin" u"|kt|kerubinn"),
    // Pressure
    Value(1, u"inH2O" u"|fr|inH20" u"|kt|.b.inH2O.e.",
          u"Inches Of Water At 68 Degrees Fahrenheit" u"|fr|Pouces d'eau ? 20°C (68°F)"
          u"|de|Zoll Wassers?ule bei 20°C (68°F)" u"|kt|innti suityuu (.b.at 68 deg .e.fwa-rennhaito)"),
    Value(2, u"inHg" u"|fr|inHg" u"|kt|.b.inHg.e.",
          u"Inches Of Mercury At 0 Degrees Celsius" u"|fr|Pouces de mercure ? 0°C (32°F)"
          u"|de|Zoll Quecksilbers?ule bei 0°C (32°F)" u"|kt|innti suiginntyuu (.b.at 0 deg .e.serusiusu)"),
    Value(3, u"ftH2O" u"|kt|.b.ftH2O.e.",
          u"Feet Of Water At 68 Degrees Fahrenheit" u"|fr|Pieds d'eau ? 20°C (68°F)"
          u"|de|Fu? Wassers?ule bei 20°C (68°F)" u"|kt|fwi-to suityuu (.b.at 68 deg .e.fwa-rennhaito)"),
    Value(4, u"mmH2O" u"|kt|.b.mmH2O.e.",
          u"Millimeters Of Water At 68 Degrees Fahrenheit" u"|fr|Millim?tres d'eau ? 20°C (68°F)"
          u"|de|Millimeter Wassers?ule bei 20°C (68°F)" u"|kt|mirime-ta- suityuu (.b.at 68 deg .e.fwa-rennhaito)"),
    Value(5, u"mmHg" u"|kt|.b.mmHg.e.",
          u"Millimeters Of Mercury At 0 Degrees Celsius" u"|fr|Millim?tres de mercure ? 0°C (32°F)"
          u"|de|Millimeter Quecksilbers?ule bei 0°C (32°F)"
          u"|kt|mirime-ta- suiginntyuu (.b.at 0 deg .e.serusiusu)"),
    Value(6, u"psi" u"|kt|.b.psi.e.",
          u"Pounds Per Square Inch" u"|fr|Livres par pouce carr?" u"|de|Pfund pro Quadratzoll"
          u"|kt|ponndo pa- heihou innti"),
    Value(7, u"bar" u"|kt|.b.bar.e.", u"Bars" u"|fr|Bars" u"|de|Bar" u"|kt|ba-ru"),
    Value(8, u"mbar" u"|kt|.b.mbar.e.", u"Millibars" u"|fr|Millibars" u"|de|Millibar" u"|kt|miriba-ru"),
    Value(9, u"g/Sqcm" u"|fr|g/cm2" u"|de|g/cm2" u"|kt|.b.g/cm2.e.",
          u"Grams Per Square Centimeter" u"|fr|Grammes par centim?tre carr?" u"|de|Gramm pro Quadratzentimeter"
          u"|kt|guramu pa- heihou senntime-ta-"),
    Value(10, u"kg/Sqcm" u"|fr|kg/cm2" u"|de|kg/cm2" u"|kt|.b.kg/cm2.e.",
          u"Kilograms Per Square Centimeter" u"|fr|Kilogrammes par centim?tre carr?"
          u"|de|Kilogramm pro Quadratzentimeter" u"|kt|kiroguramu pa- heihou senntime-ta-"),
    Value(11, u"Pa" u"|de|Pa" u"|kt|.b.Pa.e.", u"Pascals" u"|fr|Pascals" u"|de|Pascal" u"|kt|pasukaru"),
    Value(12, u"kPa" u"|fr|kPa" u"|de|kPa" u"|kt|.b.kPa.e.",
          u"Kilopascals" u"|fr|Kilopascals" u"|de|Kilopascal" u"|kt|kiropasukaru"),
    Value(13, u"torr" u"|de|Torr" u"|kt|.b.torr.e.",
          u"Torr @ 0 Degrees Celsius" u"|fr|torrs ? 0°C" u"|de|Torr bei 0°C" u"|kt|to-ru .b.at 0 deg .e.serusiusu"),
    Value(14, u"atm" u"|de|atm" u"|kt|.b.atm.e.", u"Atmospheres" u"|fr|Atmosph?res" u"|de|Atmosph?ren" u"|kt|kiatu"),
    Value(237, u"MPa" u"|kt|.b.MPa.e.", u"Megapascals" u"|fr|M?gapascals" u"|de|Megapascal" u"|kt|megapasukaru"),
    Value(238, u"inH2O @4DegC" u"|fr|inH20 (4°C)" u"|de|inH2O (4°C)" u"|kt|.b.inH2O @4DegC.e.",
          u"Inches Of Water At 4 Degrees Celsius" u"|fr|Pouces d'eau ? 4°C (39,2°F)"
          u"|de|Zoll Wassers?ule bei 4°C (39,2°F)" u"|kt|innti suityuu (.b.at 4 deg .e.serusiusu)"),
    Value(239, u"mmH2O @4DegC" u"|fr|mmH20 (4°C)" u"|de|mmH2O (4°C)" u"|kt|.b.mmH2O @4DegC.e.",
          u"Millimeters Of Water At 4 Degrees Celsius" u"|fr|Millim?tres d'eau ? 4°C (39,2°F)"
          u"|de|Millimeter Wassers?ule bei 4°C (39,2°F)" u"|kt|mirime-ta- suityuu (.b.at 4 deg .e.serusiusu)"),
    // Volumetric flow
    Value(15, u"Cuft/min" u"|fr|ft3/min" u"|de|ft3/min" u"|kt|.b.ft3/min.e.",
          u"Cubic Feet Per Minute" u"|fr|Pieds cubes par minute" u"|de|Kubikfu? pro Minute"
          u"|kt|kyu-biltuku fwi-to pa- miniltutu"),
    Value(16, u"gal/min" u"|de|Gal/min" u"|kt|.b.gal/min.e.",
          u"Gallons Per Minute" u"|fr|Gallons par minute" u"|de|Gallonen pro Minute" u"|kt|garonn pa- miniltutu"),
    Value(17, u"L/min" u"|fr|l/min" u"|de|l/min" u"|kt|.b.L/min.e.",
          u"Liters Per Minute" u"|fr|Litres par minute" u"|de|Liter pro Minute" u"|kt|riltuta- pa- miniltutu"),
    Value(18, u"Impgal/min" u"|fr|ImpGal/min" u"|de|ImpGal/min" u"|kt|.b.Impgal/min.e.",
          u"Imperial Gallons Per Minute" u"|fr|Gallons imp?riaux par minute" u"|de|Imperial-Gallonen pro Minute"
          u"|kt|eikoku garonn pa- miniltutu"),
    Value(19, u"Cum/h" u"|fr|m3/h" u"|de|m3/h" u"|kt|.b.m3/h.e.",
          u"Cubic Meters Per Hour" u"|fr|M?tres cubes par heure" u"|de|Kubikmeter pro Stunde"
          u"|kt|kyu-biltuku me-ta- pa- awa-"),
    Value(22, u"gal/s" u"|de|Gal/s" u"|kt|.b.gal/s.e.",
          u"Gallons Per Second" u"|fr|Gallons par seconde" u"|de|Gallonen pro Sekunde" u"|kt|garonn pa- sekonndo"),
    Value(23, u"MMgal/d" u"|fr|MMgal/Jour" u"|de|Mgal/Tag" u"|kt|.b.MMgal/d.e.",
          u"Million Gallons Per Day" u"|fr|Millions de gallons par jour" u"|de|Millionen Gallonen pro Tag"
          u"|kt|hyakumann garonn pa- dei"),
    Value(24, u"L/s" u"|fr|l/s" u"|de|l/s" u"|kt|.b.L/s.e.",
          u"Liters Per Second" u"|fr|Litres par seconde" u"|de|Liter pro Sekunde" u"|kt|riltuta- pa- sekonndo"),
    Value(25, u"ML/d" u"|fr|ml/jour" u"|de|ml/Tag" u"|kt|.b.ML/d.e.",
          u"Million Liters Per Day" u"|fr|Millions de litres par jour" u"|de|Millionen Liter pro Tag"
          u"|kt|hyakumann riltuta- pa- dei"),
    Value(26, u"Cuft/s" u"|fr|ft3/s" u"|de|ft3/s" u"|kt|.b.ft3/s.e.",
          u"Cubic Feet Per Second" u"|fr|Pieds cubes par seconde" u"|de|Kubikfu? pro Sekunde"
          u"|kt|kyu-biltuku fwi-to pa- sekonndo"),
    Value(27, u"Cuft/d" u"|fr|ft3/jour" u"|de|ft3/Tag" u"|kt|.b.ft3/d.e.",
          u"Cubic Feet Per Day" u"|fr|Pieds cubes par jour" u"|de|Kubikfu? pro Tag"
          u"|kt|kyu-biltuku fwi-to pa- dei"),
    Value(28, u"Cum/s" u"|fr|m3/s" u"|de|m3/s" u"|kt|.b.m3/s.e.",
          u"Cubic Meters Per Second" u"|fr|M?tres cubes par seconde" u"|de|Kubikmeter pro Sekunde"
          u"|kt|kyu-biltuku me-ta- pa- sekonndo"),
    Value(29, u"Cum/d" u"|fr|m3/jour" u"|de|m3/Tag" u"|kt|.b.m3/d.e.",
          u"Cubic Meters Per Day" u"|fr|M?tres cubes par jour" u"|de|Kubikmeter pro Tag"
          u"|kt|kyu-biltuku me-ta- pa- dei"),
    Value(30, u"Impgal/h" u"|fr|ImpGal/h" u"|de|ImpGal/h" u"|kt|.b.Impgal/h.e.",
          u"Imperial Gallons Per Hour" u"|fr|Gallons imp?riaux par heure" u"|de|Imperial-Gallonen pro Stunde"
          u"|kt|eikoku garonn pa- awa-"),
    Value(31, u"Impgal/d" u"|fr|ImpGal/jour" u"|de|ImpGal/Tag" u"|kt|.b.Impgal/d.e.",
          u"Imperial Gallons Per Day" u"|fr|Gallons imp?riaux par jour" u"|de|Imperial-Gallonen pro Tag"
          u"|kt|eikoku garonn pa- dei"),
    Value(121, u"NmlCum/h" u"|fr|m3n/h" u"|de|Nm3/h" u"|kt|.b.Nml m3/h.e.",
          u"Normal cubic meters (at 273.15 degrees Kelvin, 101.325 kilopascals) per hour."
          u"|fr|M?tres cubes normaux (273,15 °K, 101,325 kPa) par heure."
          u"|de|Normkubikmeter (bei 273,15 Kelvin, 101,325 Kilopascal) pro Stunde."
          u"|kt|no-maru kyu-biltuku me-ta- (.b.at 273.15 deg .e.kerubinn, 101.325 kiropasukaru) pa- awa-."),
    Value(122, u"NmlL/h" u"|fr|ln/h" u"|de|Nl/h" u"|kt|.b.NmlL/h.e.",
          u"Normal liters (at 273.15 degrees Kelvin, 101.325 kilo pascals)per hour."
          u"|fr|Litres normaux (273,15 °K, 101,325 kPa) par heure."
          u"|de|Normliter (bei 273,15 Kelvin, 101,325 Kilopascal) pro Stunde."
          u"|kt|no-maru riltuta- (.b.at 273.15 deg .e.kerubinn, 101.325 kiropasukaru) pa- awa-."),
    Value(123, u"StdCuft/min" u"|fr|Stdft3/min" u"|de|Stdft3/min" u"|kt|.b.Std ft3/min.e.",
          u"Cubic feet (at 32 degrees Fahrenheit, 1 Atmosphere) per minute."
          u"|fr|Pieds cubes standard (32°F, 1 atm) par minute."
          u"|de|Cubic feet (bei 32 Grad Fahrenheit, Atmosph.druck) pro Minute."
          u"|kt|kyu-biltuku fwi-to (.b.at 32 deg .e.fwa-rennhaito, 1 .b.atm) .e.pa- miniltutu."),
    Value(130, u"Cuft/h" u"|fr|ft3/h" u"|de|ft3/h" u"|kt|.b.ft3/h.e.",
          u"Cubic Feet Per Hour" u"|fr|Pieds cubes par heure" u"|de|Kubikfu? pro Stunde"
          u"|kt|kyu-biltuku fwi-to pa- awa-"),
    Value(131, u"Cum/min" u"|fr|m3/min" u"|de|m3/min" u"|kt|.b.m3/min.e.",
          u"Cubic Meters Per Minute" u"|fr|M?tres cubes par minute" u"|de|Kubikmeter pro Minute"
          u"|kt|kyu-biltuku me-ta- pa- miniltutu"),
    Value(132, u"bbl/s" u"|kt|.b.bbl/s.e.",
          u"Barrels Per Second" u"|fr|Barils par seconde" u"|de|Barrel pro Sekunde" u"|kt|bareru pa- sekonndo"),
    Value(133, u"bbl/min" u"|kt|.b.bbl/min.e.",
          u"Barrels Per Minute" u"|fr|Barils par minute" u"|de|Barrel pro Minute" u"|kt|bareru pa- miniltutu"),
    Value(134, u"bbl/h" u"|kt|.b.bbl/h.e.",
          u"Barrels Per Hour" u"|fr|Barils par heure" u"|de|Barrel pro Stunde" u"|kt|bareru pa- awa-"),
    Value(135, u"bbl/d" u"|fr|bbl/jour" u"|de|bbl/Tag" u"|kt|.b.bbl/d.e.",
          u"Barrels Per Day" u"|fr|Barils par jour" u"|de|Barrel pro Tag" u"|kt|bareru pa- dei"),
    Value(136, u"gal/h" u"|de|Gal/h" u"|kt|.b.gal/h.e.",
          u"Gallons Per Hour" u"|fr|Gallons par heure" u"|de|Gallonen pro Stunde" u"|kt|garonn pa- awa-"),
    Value(137, u"Impgal/s" u"|fr|ImpGal/s" u"|de|ImpGal/s" u"|kt|.b.Impgal/s.e.",
          u"Imperial Gallons Per Second" u"|fr|Gallons imp?riaux par seconde" u"|de|Imperial-Gallonen pro Sekunde"
          u"|kt|eikoku garonn pa- sekonndo"),
    Value(138, u"L/h" u"|fr|l/h" u"|de|l/h" u"|kt|.b.L/h.e.",
          u"Liters Per Hour" u"|fr|Litres par heure" u"|de|Liter pro Stunde" u"|kt|riltuta- pa- awa-"),
    Value(235, u"gal/d" u"|fr|gal/jour" u"|de|Gal/Tag" u"|kt|.b.gal/d.e.",
          u"Gallons Per Day" u"|fr|Gallons par jour" u"|de|Gallonen pro Tag" u"|kt|garonn pa- dei"),
    // Velocity
    Value(20, u"ft/s" u"|de|ft/s" u"|kt|.b.ft/s.e.",
          u"Feet Per Second" u"|fr|Pieds par seconde" u"|de|Fu? pro Sekunde" u"|kt|fwi-to pa- sekonndo"),
    Value(21, u"m/s" u"|de|m/s" u"|kt|.b.m/s.e.",
          u"Meters Per Second" u"|fr|M?tres par seconde" u"|de|Meter pro Sekunde" u"|kt|me-ta- pa- sekonndo"),
    Value(114, u"in/s", u"Inches per Second- Unit for speed." u"|fr|Pouces par seconde" u"|de|Inch pro Sekunde"),
    Value(115, u"in/min", u"Inches per minute- Unit for speed." u"|fr|Pouces par minute" u"|de|Inch pro Minute"),
    Value(116, u"ft/min", u"Feet per Minute- Unit for speed." u"|fr|Pieds par minute" u"|de|Fu? pro Minute"),
    Value(120, u"m/h" u"|de|m/h" u"|kt|.b.m/h.e.",
          u"Meters Per Hour" u"|fr|M?tres par heure" u"|de|Meter pro Stunde" u"|kt|me-ta- pa- awa-"),
    // Volume
    Value(40, u"gal" u"|de|Gal" u"|kt|.b.gal.e.", u"Gallons" u"|fr|Gallons" u"|de|Gallonen" u"|kt|garonn"),
    Value(41, u"L" u"|fr|l" u"|de|l" u"|kt|.b.L.e.", u"Liters" u"|fr|Litres" u"|de|Liter" u"|kt|riltuta-"),
    Value(42, u"Impgal" u"|fr|ImpGal" u"|de|ImpGal" u"|kt|.b.Impgal.e.",
          u"Imperial Gallons" u"|fr|Gallons imp?riaux" u"|de|Imperial-Gallonen" u"|kt|eikoku garonn"),
    Value(43, u"Cum" u"|fr|m3" u"|de|m3" u"|kt|.b.m3.e.",
          u"Cubic Meters" u"|fr|M?tres cubes" u"|de|Kubikmeter" u"|kt|kyu-biltuku me-ta-"),
    Value(46, u"bbl" u"|fr|bbl" u"|kt|.b.bbl.e.", u"Barrels" u"|fr|Barils" u"|de|Barrel" u"|kt|bareru"),
    Value(110, u"bush" u"|fr|boisseau" u"|kt|.b.bush.e.",
          u"Bushels" u"|fr|Boisseaux" u"|de|Bushel" u"|kt|bultusyeru"),
    Value(111, u"Cuyd" u"|fr|yd3" u"|de|yd3" u"|kt|.b.yd3.e.",
          u"Cubic Yards" u"|fr|Yards cubes" u"|de|Kubikyard" u"|kt|kyu-biltuku ya-do"),
    Value(112, u"Cuft" u"|fr|ft3" u"|de|ft3" u"|kt|.b.ft3.e.",
          u"Cubic Feet" u"|fr|Pieds cubes" u"|de|Kubikfu?" u"|kt|kyu-biltuku fwi-to"),
    Value(113, u"Cuin" u"|fr|in3" u"|de|in3" u"|kt|.b.in3.e.",
          u"Cubic Inches" u"|fr|Pouces cubes" u"|de|Kubikzoll" u"|kt|kyu-biltuku innti"),
    Value(124, u"bbl(liq)" u"|fr|bbl(liq)" u"|de|bbl(fl.)" u"|kt|.b.bbl(liq).e.",
          u"Liquid barrel." u"|fr|Baril liquide" u"|de|Barrel fl?ssig" u"|kt|ekitai bareru."),
    Value(166, u"NmlCum" u"|fr|m3n" u"|de|Nm3" u"|kt|.b.Nml m3.e.",
          u"Normal cubic meter (at 273.15 degrees Kelvin, 101.325 kilopascals)."
          u"|fr|M?tres cubes dans les conditions normales (273,15 °Kelvin, 101,325 kPa)."
          u"|de|Normkubikmeter (bei 273,15 Kelvin, 101,325 Kilopascal)."
          u"|kt|no-maru kyu-biltuku me-ta- (.b.at 273.15 deg .e.kerubinn, 101.325 kiropasukaru)."),
    Value(167, u"NmlL" u"|fr|ln" u"|de|Nl" u"|kt|.b.NmlL.e.",
          u"Normal liters (at 273.15 degrees Kelvin, 101.325 kilopascals)."
          u"|fr|Litres dans les conditions normales (273,15 °Kelvin, 101,325 kPa)."
          u"|de|Normliter (bei 273,15 Kelvin, 101,325 Kilopascal)."
          u"|kt|no-maru riltuta- (.b.at 273.15 deg .e.kerubinn, 101.325 kiropasukaru)."),
    Value(168, u"StdCuft" u"|fr|Stdft3" u"|de|Stdft3" u"|kt|.b.Std ft3.e.",
          u"Cubic feet (at 32 degrees Fahrenheit, 1 Atmosphere)." u"|fr|Pieds cubes standard (32°F, 1 atm)."
          u"|de|Cubic feet (bei 32 Grad Fahrenheit, Atmosph.druck.)"
          u"|kt|kyu-biltuku fwi-to (.b.at 32 deg .e.fwa-rennhaito, 1 .b.atm)..e."),
    Value(236, u"hL" u"|fr|hl" u"|de|hl" u"|kt|.b.hL.e.",
          u"Hectoliters" u"|fr|Hectolitres" u"|de|Hektoliter" u"|kt|hekutoriltuta-"),
    // Length
    Value(44, u"ft" u"|de|ft" u"|kt|.b.ft.e.", u"Feet" u"|fr|Pieds" u"|de|Fu?" u"|kt|fwi-to"),
    Value(45, u"m" u"|de|m" u"|kt|.b.m.e.", u"Meters" u"|fr|M?tres" u"|de|Meter" u"|kt|me-ta-"),
    Value(47, u"in" u"|fr|en" u"|de|Zoll" u"|kt|.b.in.e.", u"Inches" u"|fr|Pouces" u"|de|Zoll" u"|kt|innti"),
    Value(48, u"cm" u"|kt|.b.cm.e.", u"Centimeters" u"|fr|Centim?tres" u"|de|Zentimeter" u"|kt|senntime-ta-"),
    Value(49, u"mm" u"|kt|.b.mm.e.", u"Millimeters" u"|fr|Millim?tres" u"|de|Millimeter" u"|kt|mirime-ta-"),
    // Time
    Value(50, u"min" u"|de|Min." u"|kt|.b.min.e.", u"Minutes" u"|fr|Minutes" u"|de|Minuten" u"|kt|funn"),
    Value(51, u"s" u"|kt|.b.s.e.", u"Seconds" u"|fr|Secondes" u"|de|Sekunden" u"|kt|byou"),
    Value(52, u"h" u"|de|h" u"|kt|.b.h.e.", u"Hours" u"|fr|Heures" u"|de|Stunden" u"|kt|zikann"),
    Value(53, u"d" u"|fr|jour" u"|de|Tag" u"|kt|.b.d.e.", u"Days" u"|fr|Jours" u"|de|Tage" u"|kt|niti"),
    // Mass
    Value(60, u"g" u"|de|g" u"|kt|.b.g.e.", u"Grams" u"|fr|Grammes" u"|de|Gramm" u"|kt|guramu"),
    Value(61, u"kg" u"|kt|.b.kg.e.", u"Kilograms" u"|fr|Kilogrammes" u"|de|Kilogramm" u"|kt|kiroguramu"),
    Value(62, u"MetTon" u"|fr|t" u"|de|MetTon" u"|kt|.b.MetTon.e.",
          u"Metric Tons" u"|fr|Tonnes m?triques" u"|de|Metrische Tonnen" u"|kt|me-toru tonn"),
    Value(63, u"lb" u"|de|lb" u"|kt|.b.lb.e.", u"Pounds" u"|fr|Livres" u"|de|Pfund" u"|kt|ponndo"),
    Value(64, u"STon" u"|fr|ShTon" u"|de|ShTon" u"|kt|.b.STon.e.",
          u"Short Tons" u"|fr|Tonnes courtes" u"|de|Short tons" u"|kt|syo-to tonn"),
    Value(65, u"LTon" u"|de|LTon" u"|kt|.b.LTon.e.",
          u"Long Tons" u"|fr|Tonnes longues" u"|de|Long tons" u"|kt|ronngu tonn"),
    Value(125, u"ounce" u"|fr|once" u"|de|Unze" u"|kt|.b.ounce.e.",
          u"Ounce of weight, on Earth (Avoirdupois)." u"|fr|Once de poids, sur terre (avoirdupoids)."
          u"|de|Gewichtsunze, auf Erde (Avoirdupois)."),
    // Mass flow
    Value(70, u"g/s" u"|kt|.b.g/s.e.",
          u"Grams Per Second" u"|fr|Grammes par seconde" u"|de|Gramm pro Sekunde" u"|kt|guramu pa- sekonndo"),
    Value(71, u"g/min" u"|de|g/min" u"|kt|.b.g/min.e.",
          u"Grams Per Minute" u"|fr|Grammes par minute" u"|de|Gramm pro Minute" u"|kt|guramu pa- miniltutu"),
    Value(72, u"g/h" u"|de|g/h" u"|kt|.b.g/h.e.",
          u"Grams Per Hour" u"|fr|Grammes par heure" u"|de|Gramm pro Stunde" u"|kt|guramu pa- awa-"),
    Value(73, u"kg/s" u"|kt|.b.kg/s.e.",
          u"Kilograms Per Second" u"|fr|Kilogrammes par seconde" u"|de|Kilogramm pro Sekunde"
          u"|kt|kiroguramu pa- sekonndo"),
    Value(74, u"kg/min" u"|kt|.b.kg/min.e.",
          u"Kilograms Per Minute" u"|fr|Kilogrammes par minute" u"|de|Kilogramm pro Minute"
          u"|kt|kiroguramu pa- miniltutu"),
    Value(75, u"kg/h" u"|de|kg/h" u"|kt|.b.kg/h.e.",
          u"Kilograms Per Hour" u"|fr|Kilogrammes par heure" u"|de|Kilogramm p.Stunde" u"|kt|kiroguramu pa- awa-"),
    Value(76, u"kg/d" u"|fr|kg/jour" u"|de|kg/Tag" u"|kt|.b.kg/d.e.",
          u"Kilograms Per Day" u"|fr|Kilogrammes par jour" u"|de|Kilogramm pro Tag" u"|kt|kiroguramu pa- dei"),
    Value(77, u"MetTon/min" u"|fr|t/min" u"|de|MetTon/min" u"|kt|.b.MetTon/min.e.",
          u"Metric Tons Per Minute" u"|fr|Tonnes m?triques par minute" u"|de|Metrische Tonnen pro Minute"
          u"|kt|me-toru tonn pa- miniltutu"),
    Value(78, u"MetTon/h" u"|fr|t/h" u"|de|MetTon/h" u"|kt|.b.MetTon/h.e.",
          u"Metric Tons Per Hour" u"|fr|Tonnes m?triques par heure" u"|de|Metrische Tonnen pro Stunde"
          u"|kt|me-toru tonn pa- awa-"),
    Value(79, u"MetTon/d" u"|fr|t/jour" u"|de|MetTon/Tag" u"|kt|.b.MetTon/d.e.",
          u"Metric Tons Per Day" u"|fr|Tonnes m?triques par jour" u"|de|Metrische Tonnen pro Tag"
          u"|kt|me-toru tonn pa- dei"),
    Value(80, u"lb/s" u"|de|lb/s" u"|kt|.b.lb/s.e.",
          u"Pounds Per Second" u"|fr|Livres par seconde" u"|de|Pfund pro Sekunde" u"|kt|ponndo pa- sekonndo"),
    Value(81, u"lb/min" u"|de|lb/min" u"|kt|.b.lb/min.e.",
          u"Pounds Per Minute" u"|fr|Livres par minute" u"|de|Pfund pro Minute" u"|kt|ponndo pa- miniltutu"),
    Value(82, u"lb/h" u"|de|lb/h" u"|kt|.b.lb/h.e.",
          u"Pounds Per Hour" u"|fr|Livres par heure" u"|de|Pfund pro Stunde" u"|kt|ponndo pa- awa-"),
    Value(83, u"lb/d" u"|fr|lb/jour" u"|de|lb/Tag" u"|kt|.b.lb/d.e.",
          u"Pounds Per Day" u"|fr|Livres par jour" u"|de|Pfund pro Tag" u"|kt|ponndo pa- dei"),
    Value(84, u"STon/min" u"|fr|ShTon/min" u"|de|ShTon/min" u"|kt|.b.STon/min.e.",
          u"Short Tons Per Minute" u"|fr|Tonnes courtes par minute" u"|de|Short tons pro Minute"
          u"|kt|syo-to tonn pa- miniltutu"),
    Value(85, u"STon/h" u"|fr|ShTon/h" u"|de|ShTon/h" u"|kt|.b.STon/h.e.",
          u"Short Tons Per Hour" u"|fr|Tonnes courtes par heure" u"|de|Short tons pro Stunde"
          u"|kt|syo-to tonn pa- awa-"),
    Value(86, u"STon/d" u"|fr|ShTon/jour" u"|de|ShTon/Tag" u"|kt|.b.STon/d.e.",
          u"Short Tons Per Day" u"|fr|Tonnes courtes par jour" u"|de|Short tons pro Tag" u"|kt|syo-to tonn pa- dei"),
    Value(87, u"LTon/h" u"|de|LTon/h" u"|kt|.b.LTon/h.e.",
          u"Long Tons Per Hour" u"|fr|Tonnes longues par heure" u"|de|Long tons pro Stunde"
          u"|kt|ronngu tonn pa- awa-"),
    Value(88, u"LTon/d" u"|fr|LTon/jour" u"|de|LTon/Tag" u"|kt|.b.LTon/d.e.",
          u"Long Tons Per Day" u"|fr|Tonnes longues par jour" u"|de|Long tons pro Tag" u"|kt|ronngu tonn pa- dei"),
    // Density
    Value(90, u"SGU" u"|kt|.b.SGU.e.",
          u"Specific Gravity Units" u"|fr|Unit?s de densit? relative" u"|de|Einheiten des spezifischen Gewichts"
          u"|kt|hizyuu tanni"),
    Value(91, u"g/Cucm" u"|fr|g/cm3" u"|de|g/cm3" u"|kt|.b.g/cm3.e.",
          u"Grams Per Cubic Centimeter" u"|fr|Grammes par centim?tre cube" u"|de|Gramm pro Kubikzentimeter"
          u"|kt|guramu pa- kyu-biltuku senntime-ta-"),
    Value(92, u"kg/Cum" u"|fr|kg/m3" u"|de|kg/m3" u"|kt|.b.kg/m3.e.",
          u"Kilograms Per Cubic Meter" u"|fr|Kilogrammes par m?tre cube" u"|de|Kilogramm pro Kubikmeter"
          u"|kt|kiroguramu pa- kyu-biltuku me-ta-"),
    Value(93, u"lb/gal" u"|fr|lb/gal" u"|de|lb/Gal" u"|kt|.b.lb/gal.e.",
          u"Pounds Per Gallon" u"|fr|Livres par gallon" u"|de|Pfund pro Gallone" u"|kt|ponndo pa- garonn"),
    Value(94, u"lb/Cuft" u"|fr|lb/ft3" u"|de|lb/ft3" u"|kt|.b.lb/ft3.e.",
          u"Pounds Per Cubic Foot" u"|fr|Livres par pied cube" u"|de|Pfund pro Kubikfu?"
          u"|kt|ponndo pa- kyu-biltuku hultuto"),
    Value(95, u"g/mL" u"|fr|g/ml" u"|de|g/ml" u"|kt|.b.g/mL.e.",
          u"Grams Per Milliliter" u"|fr|Grammes par millilitre" u"|de|Gramm pro Milliliter"
          u"|kt|guramu pa- miririltuta-"),
    Value(96, u"kg/L" u"|fr|kg/l" u"|de|kg/l" u"|kt|.b.kg/L.e.",
          u"Kilograms Per liter" u"|fr|Kilogrammes par litre" u"|de|Kilogramm pro Liter"
          u"|kt|kiroguramu pa- riltuta-"),
    Value(97, u"g/L" u"|fr|g/l" u"|de|g/l" u"|kt|.b.g/L.e.",
          u"Grams Per Liter" u"|fr|Grammes par litre" u"|de|Gramm pro Liter" u"|kt|guramu pa- riltuta-"),
    Value(98, u"lb/Cuin" u"|fr|lb/in3" u"|de|lb/in3" u"|kt|.b.lb/in3.e.",
          u"Pounds Per Cubic Inch" u"|fr|Livres par pouce cube" u"|de|Pfund pro Kubikzoll"
          u"|kt|ponndo pa- kyu-biltuku innti"),
    Value(99, u"STon/Cuyd" u"|fr|ShTon/yd3" u"|de|ShTon/yd3" u"|kt|.b.STon/yd3.e.",
          u"Short Tons Per Cubic Yard" u"|fr|Tonnes courtes par yard cube" u"|de|Short tons pro Kubikyard"
          u"|kt|syo-to tonn pa- kyu-biltuku ya-do"),
    Value(100, u"degTwad" u"|fr|°Twad" u"|kt|.b.degTwad.e.",
          u"Degrees Twaddell" u"|fr|Degr?s Twaddell" u"|de|Grad Twaddell" u"|kt|tuwadoru do"),
    Value(102, u"degBaum hv" u"|fr|°Baum? lrd" u"|kt|.b.degBaum hv.e.",
          u"Degrees Baume Heavy" u"|fr|Degr?s Baum? liquides lourds" u"|de|Grad Baum? schwer"
          u"|kt|bo-me do zyuueki"),
    Value(103, u"degBaum lt" u"|fr|°Baum? lgr" u"|kt|.b.degBaum lt.e.",
          u"Degrees Baume Light" u"|fr|Degr?s Baum? liquides l?gers" u"|de|Grad Baum? leicht"
          u"|kt|bo-me do keieki"),
    Value(104, u"degAPI" u"|fr|°API" u"|kt|.b.degAPI.e.",
          u"Degrees API" u"|fr|Degr?s API" u"|de|Grad API" u"|kt|.b.API .e.do"),
    // Viscosity
    Value(54, u"cSt" u"|kt|.b.cSt.e.", u"Centistokes" u"|fr|Centistokes" u"|de|Zentistokes" u"|kt|sennti suto-kusu"),
    Value(55, u"cP" u"|fr|cpoise" u"|de|cpoise" u"|kt|.b.cP.e.",
          u"Centipoise" u"|fr|Centipoises" u"|de|Zentipoise" u"|kt|sennti poazu"),
    // Electrical
    Value(36, u"mV" u"|kt|.b.mV.e.", u"Millivolts" u"|fr|Millivolts" u"|de|Millivolt" u"|kt|miriboruto"),
    Value(58, u"V" u"|fr|Volt" u"|de|Volt" u"|kt|.b.V.e.", u"Volts" u"|fr|Volts" u"|de|Volt" u"|kt|boruto"),
    Value(39, u"mA" u"|kt|.b.mA.e.", u"Milliamperes" u"|fr|Milliamp?res" u"|de|Milliampere" u"|kt|miriannpea"),
    Value(37, u"ohm" u"|de|Ohm" u"|kt|.b.ohm.e.", u"Ohms" u"|fr|Ohms" u"|de|Ohm" u"|kt|o-mu"),
    Value(163, u"kO" u"|kt|.b.kO.e.", u"Kilo ohms" u"|de|Kiloohm" u"|kt|kiroo-mu"),
    // Torque, work and energy
    Value(69, u"Nm", u"Newton meter- Unit for torque." u"|fr|Newtonm?tre" u"|de|Newtonmeter"),
    Value(89, u"datherm" u"|fr|Datherm" u"|de|Datherm" u"|kt|.b.datherm.e.",
          u"Deka therm." u"|fr|Deka therm." u"|de|Deka therm." u"|kt|.b.Deka therm..e."),
    Value(126, u"ft lbf" u"|de|ft lbf" u"|kt|.b.ft lbf.e.",
          u"Foot pound force." u"|fr|Pied-livre-force." u"|de|Foot pound force." u"|kt|hultuto ponndo fwo-su."),
    Value(128, u"kWh" u"|de|kWh" u"|kt|.b.kWh.e.",
          u"Kilo watt hours." u"|fr|Kilowattheures." u"|de|Kilowattstunde." u"|kt|kirowaltuto awa-."),
    Value(164, u"MJ" u"|de|MJ" u"|kt|.b.MJ.e.",
          u"Mega Joules." u"|fr|M?gajoules." u"|de|Megajoule." u"|kt|mega zyu-ru."),
    Value(165, u"Btu" u"|de|Btu" u"|kt|.b.Btu.e.",
          u"British thermal unit." u"|de|British thermal unit." u"|kt|igirisu onndo tanni."),
    Value(162, u"Mcal" u"|de|Mcal" u"|kt|.b.Mcal.e.",
          u"Mega calories." u"|fr|M?gacalories." u"|de|Megakalorien." u"|kt|mega karori-."),
    // Power
    Value(127, u"kW" u"|de|kW" u"|kt|.b.kW.e.",
          u"Kilo watts." u"|fr|Kilowatts." u"|de|Kilowatt." u"|kt|kirowaltuto."),
    Value(129, u"hp" u"|de|PS" u"|kt|.b.hp.e.",
          u"UK Horsepower (550 ft lbf/s)." u"|fr|Horse-power (0,74570 kw)." u"|de|Pferdest?rke (0,74570 kW)."
          u"|kt|.b.UK .e.bariki (550 .b.ft lbf/s)..e."),
    Value(140, u"Mcal/h" u"|de|Mcal/h" u"|kt|.b.Mcal/h.e.",
          u"Mega calories per hour." u"|fr|M?gacalories par heure." u"|de|Megakalorien p. Stunde."
          u"|kt|mega karori- pa- awa-."),
    Value(141, u"MJ/h" u"|de|MJ/h" u"|kt|.b.MJ/h.e.",
          u"Mega Joules per hour." u"|fr|M?gajoules par heure." u"|de|Megajoule pro Stunde."
          u"|kt|mega zyu-ru pa- awa-."),
    Value(142, u"Btu/h" u"|de|Btu/h" u"|kt|.b.Btu/h.e.",
          u"British thermal unit per hour." u"|fr|British thermal units par heure."
          u"|de|Brit.thermal unit pro Stunde." u"|kt|igirisu onndo tanni pa- awa-."),
    // Angular velocity
    Value(117, u"deg/s" u"|fr|Degr?s/s" u"|de|Grad/s",
          u"Degrees per Second- Unit for angular frequency."
          u"|fr|Degr?s par seconde : unit? de fr?quence angulaire."
          u"|de|Grad pro Sekunde: Einheit f?r Winkelfrequenz."),
    Value(118, u"rev/s" u"|fr|t/s" u"|de|1/s",
          u"Revolutions per Second- Unit for rotation." u"|fr|Rotations par seconde : unit? de rotation."
          u"|de|Umdrehungen pro Sekunde: Einheit f?r Rotation."),
    Value(119, u"rpm" u"|fr|t/min" u"|de|1/min",
          u"Revolutions per Minute- Unit for rotation." u"|fr|Rotations par minute : unit? de rotation."
          u"|de|Umdrehungen pro Minute: Einheit f?r Rotation."),
    // Other units
    Value(38, u"Hz" u"|kt|.b.Hz.e.", u"Hertz" u"|fr|Hertz" u"|kt|herutu"),
    Value(56, u"uMho" u"|fr|µS" u"|de|uS" u"|kt|.b.uMho.e.",
          u"Micromhos" u"|fr|Microsiemens" u"|de|Mikrosiemens" u"|kt|maikuro mo-"),
    Value(57, u"%" u"|kt|%", u"Percent" u"|fr|Pourcentage" u"|de|Prozent" u"|kt|pa-sennto"),
    Value(59, u"pH" u"|kt|.b.pH.e.",
          u"Potential Of Hydrogen" u"|fr|Potentiel hydrog?ne" u"|de|pH-Wert" u"|kt|.b.pH .e.ti"),
    Value(66, u"mS/cm" u"|kt|.b.mS/cm.e.",
          u"milli siemens per centimeter" u"|fr|Millisiemens par centim?tre" u"|de|Millisiemens pro Zentimeter"
          u"|kt|mirizi-mennsu pa- senntime-ta-"),
    Value(67, u"uS/cm" u"|kt|.b.uS/cm.e.",
          u"Micro siemens per centimeter" u"|fr|Microsiemens par centim?tre" u"|de|Microsiemens pro Zentimeter"
          u"|kt|maikurozi-mennsu pa- senntime-ta-"),
    Value(68, u"N", u"Newton- Unit of force."),
    Value(101, u"degBrix" u"|fr|°Brix" u"|kt|.b.degBrix.e.",
          u"Degrees Brix" u"|fr|Degr?s Brix" u"|de|Grad Brix" u"|kt|buriltukusu do"),
    Value(105, u"% sol-wt" u"|fr|% mat s?che en poids" u"|de|% Festst.-Gewicht" u"|kt|% .b.sol-wt.e.",
          u"Percent Solids By Weight" u"|fr|Pourcentage de mati?re s?che en poids"
          u"|de|Prozent Feststoffe nach Gewicht" u"|kt|kokeibunn zyuuryou pa-sennto"),
    Value(106, u"% sol-vol" u"|fr|% mat s?che en vol" u"|de|% Festst.-Volumen" u"|kt|% .b.sol-vol.e.",
          u"Percent Solids By Volume" u"|fr|Pourcentage de mati?re s?che en volume"
          u"|de|Prozent Feststoffe nach Volumen" u"|kt|kokeibunn taiseki pa-sennto"),
    Value(107, u"degBall" u"|fr|°Ball" u"|kt|.b.degBall.e.",
          u"Degrees Balling" u"|fr|Degr?s Balling" u"|de|Grad Balling" u"|kt|baringu do"),
    Value(108, u"proof/vol" u"|fr|titre vol" u"|kt|.b.proof/vol.e.",
          u"Proof Per Volume" u"|fr|Titre alcoom?trique volumique" u"|de|Proof pro Volumen"
          u"|kt|puru-hu pa- boryu-mu"),
    Value(109, u"proof/mass" u"|fr|titre mass" u"|kt|.b.proof/mass.e.",
          u"Proof Per Mass" u"|fr|Titre alcoom?trique massique" u"|de|Proof pro Masse" u"|kt|puru-hu pa- masu"),
    Value(139, u"ppm" u"|de|ppm" u"|kt|.b.ppm.e.",
          u"Parts per million." u"|fr|Parties par million." u"|de|Parts per million." u"|kt|pa-tu pa- mirionn"),
    Value(143, u"deg",
          u"Degrees- Unit of angular measurement." u"|fr|Degr? : unit? de mesure angulaire."
          u"|de|Grad: Einheit f?r Winkelmessung."),
    Value(144, u"rad", u"Radian- Unit of angular measurement."),
    Value(150, u"% Stm Qual" u"|fr|% qual vap" u"|de|% Dampfqualit?t" u"|kt|% .b.Stm Qual.e.",
          u"Percent Steam Quality" u"|fr|Pourcentage de qualit? de vapeur" u"|de|Prozent Dampfqualit?t"
          u"|kt|zyouki kannsoudo pa-sennto"),
    Value(151, u"ft.in16" u"|fr|ft.en16" u"|kt|.b.ft.in16.e."),  // no help
    Value(152, u"Cuft/lb" u"|fr|ft3/lb" u"|de|ft3/lb" u"|kt|.b.ft3/lb.e.",
          u"Cubic Feet Per Pound" u"|fr|Pieds cubes par livre" u"|de|Kubikfu? pro Pfund"
          u"|kt|kyu-biltuku fwi-to pa- ponndo"),
    Value(153, u"pF" u"|kt|.b.pF.e.", u"Picofarads" u"|fr|Picofarads" u"|de|Pikofarad" u"|kt|pikofarado"),
    Value(160, u"% plato" u"|fr|% Plato" u"|de|% plato" u"|kt|% .b.plato.e.",
          u"Percent Plato" u"|fr|Pourcentage Plato" u"|de|Prozent Plato" u"|kt|purato pa-sennto"),
    // Special codes
    kRowNotUsed,
    kRowNone,
    kRowUnknown,
    kRowSpecial,
};
// The variable is built from the whole kUnitsCodes table, so adding or removing a row there
// changes its set of values. It is given only a type step and a class step: no label, help or
// handling of its own. Enumerated receives 1 and 253 along with the table.
PALOMET_VARIABLE(units_code,
    Enumerated(1, 253, kUnitsCodes),
    Class(12))

}  // namespace palomet
