#pragma once
// The words no shown text of the product may use: those of the other desktop system, each beside this system's word
// that stands for it (SystemWords), and the notions, notes and English words that have no place in a French
// interface of this system at all.

#include "SystemWords.h"

#include <string_view>

namespace NotShownWords {

struct Counterpart {
    std::u16string_view other;  // as the other platform writes it, case included
    std::u16string_view here;
};

// Matched as whole words, case kept: "Mac" is the other platform's, "MacPaw" and "mac" are not.
inline constexpr Counterpart kCounterparts[] = {
    {u"Finder", SystemWords::kFileManager},
    {u"Réglages Système", SystemWords::kSettings},
    {u"Préférences Système", SystemWords::kSettings},
    {u"App Store", SystemWords::kSoftwareCentre},
    {u"Mac", SystemWords::kComputer},
    {u"macOS", SystemWords::kTheSystem},
    {u"FileVault", SystemWords::kDiskEncryption},
    {u"Gatekeeper", SystemWords::kAppControl},
    {u"SIP", SystemWords::kSystemIntegrity},
    {u"Protection de l’intégrité du système", SystemWords::kSystemIntegrity},
    {u"Moniteur d’activité", SystemWords::kSystemMonitor},
    {u"Trousseau", SystemWords::kKeyring},
    {u"launchd", SystemWords::kLaunchJob},
    {u"agent de lancement", SystemWords::kLaunchJob},
    {u"agents de lancement", SystemWords::kLaunchJob},
    {u"launch agent", SystemWords::kLaunchJob},
    {u"launch agents", SystemWords::kLaunchJob},
    {u".app", SystemWords::kApplication},
};

// Notions of the other system with no counterpart here, a developer's notes and English words. Matched as whole
// words, in any letter case when `anyCase`, in every literal, one-word ones included.
struct Unsaid {
    std::u16string_view words;
    bool anyCase;
};
inline constexpr Unsaid kUnsaid[] = {
    {u"accès complet au disque", true},  // no gate stands in front of the user's folders here
    {u"Bibliothèque utilisateur", true},
    {u"Bibliothèque", false},  // the user's folders here are the home folder and its XDG folders
    {u"ta bibliothèque", true},
    {u"votre bibliothèque", true},
    {u"préférences, support", true},
    {u"données de support", true},
    {u"agents actifs", true},  // what starts with the session here is a service or an autostart entry
    {u"Verre", false},         // the end sounds are the sound theme's, not the other system's
    {u"triomphal", true},      // and their moods are those of the theme's sounds
    {u"drôle", true},
    {u"paquet d’application", true},  // a folder holding an application is a folder here; a package is a .deb
    {u"Photothèque", false},
    {u"Profils de configuration", false},
    {u"MLX", false},
    {u"⌘", false},
    {u"Puce", false},
    {u"barre des menus", true},
    {u"à refaire", true},
    {u"mesure à la demande, bientôt", true},
    {u"capteurs bientôt", true},
    {u"monitoring", true},
    {u"Items", false},
    {u"GB", false},
    {u"Email", false},
    {u"Analytics", false},
    {u"depth", true},
    // Words of a developer's or a hardware shop's talk where French has its own.
    {u"Forge", false},  // the heat of the machine is its temperature
    {u"Daemon", false},
    {u"runtimes", true},
    {u"repos Git", true},  // "repos" alone is French for rest; what it shortened is "dépôts"
    {u"runtimes, repos", true},
    {u"Mode Expert", false},
    {u"virer", true},
    {u"boot", false},  // "Secure Boot" is a name and stays
    // The notification list forgets what the daemon closed: whether anyone disturbed the user is not known.
    {u"Personne ne vous a dérangé", true},
    // No source here asks the user to approve an extension: no text may say the system did.
    {u"a demandé votre accord", true},
};

}  // namespace NotShownWords
