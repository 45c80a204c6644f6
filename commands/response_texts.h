// The descriptions of the HART response codes, as the commands give them.
// The type of a code is the command's own and stands in its record.
#pragma once

namespace palomet::cmds {

inline constexpr const char16_t* kNoSpecificError =
    u"No specific error"
    u"|fr|Pas d'erreur sp?cifique"
    u"|de|Kein spez.Fehler"
    u"|kt|tokuteino era-ha arimasenn";
inline constexpr const char16_t* kInvalidSelection =
    u"Invalid selection"
    u"|fr|Mauvaise s?lection"
    u"|de|Ung?ltige Wahl"
    u"|kt|mukouna senntakudesu";
inline constexpr const char16_t* kTooFewDataBytes =
    u"Too few data bytes received"
    u"|fr|Trop peu d'octets re?us"
    u"|de|Zu wenig Datenbytes empfang"
    u"|kt|tadasiku tuusinnsaremasenndesita";
inline constexpr const char16_t* kDeviceSpecificError =
    u"Field device specific error"
    u"|fr|Erreur sp?cifique instrument"
    u"|de|Feldger?te-spez.Fehler"
    u"|kt|fwi-rudodebaisu era-";
inline constexpr const char16_t* kWriteProtectMode =
    u"In write protect mode"
    u"|fr|En mode protection d'?criture"
    u"|de|Schreibschutz aktiv"
    u"|kt|kakikomikinnsi mo-do";
inline constexpr const char16_t* kUpdateFail =
    u"Update fail"
    u"|fr|La mise ? jour a ?chou?"
    u"|de|Fehlerbehebung"
    u"|kt|altupude-toni siltupaisimasita";
inline constexpr const char16_t* kDynamicVariablesReturned = u"Dynamic Variables Returned for Device Variables";
inline constexpr const char16_t* kAccessRestricted =
    u"Access restricted"
    u"|fr|Acc?s limit?"
    u"|de|Zugriff eingeschr"
    u"|kt|siyouseigennsareteimasu";
inline constexpr const char16_t* kCommandResponseTruncated = u"Command Response Truncated";
inline constexpr const char16_t* kBusy = u"Busy";
inline constexpr const char16_t* kDelayedResponseInitiated = u"Delayed response initiated";
inline constexpr const char16_t* kDelayedResponseRunning = u"Delayed response running";
inline constexpr const char16_t* kDelayedResponseDead = u"Delayed response dead";
inline constexpr const char16_t* kDelayedResponseConflict = u"Delayed response conflict";

}  // namespace palomet::cmds
