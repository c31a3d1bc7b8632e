#pragma once
// The words shown texts use for this system's places and tools. A text composed in C++ takes its word from here;
// a text written whole uses the same words. Each word also names the word of the other platform it stands for,
// which no shown text may use (a test reads every text literal of the product against this table).

#include <QString>

#include <string_view>

namespace SystemWords {

inline constexpr char16_t kFileManager[] = u"le gestionnaire de fichiers";
inline constexpr char16_t kSettings[] = u"les Paramètres";
inline constexpr char16_t kSoftwareCentre[] = u"la logithèque";
inline constexpr char16_t kComputer[] = u"l’ordinateur";
inline constexpr char16_t kThisComputer[] = u"cet ordinateur";
inline constexpr char16_t kTheSystem[] = u"le système";
inline constexpr char16_t kOperatingSystem[] = u"Linux";
inline constexpr char16_t kDiskEncryption[] = u"le chiffrement du disque";
inline constexpr char16_t kAppControl[] = u"AppArmor";
inline constexpr char16_t kSystemIntegrity[] = u"Secure Boot";
inline constexpr char16_t kSystemMonitor[] = u"le moniteur système";
inline constexpr char16_t kKeyring[] = u"le trousseau de clés";
inline constexpr char16_t kLaunchJob[] = u"service systemd";
inline constexpr char16_t kApplication[] = u"application";
// The command bar's hot key as this desktop writes keys.
inline constexpr char16_t kCommandBarHotKey[] = u"Alt+␣";

inline QString fileManager() { return QString::fromUtf16(kFileManager); }
inline QString settings() { return QString::fromUtf16(kSettings); }
inline QString softwareCentre() { return QString::fromUtf16(kSoftwareCentre); }
inline QString computer() { return QString::fromUtf16(kComputer); }
inline QString thisComputer() { return QString::fromUtf16(kThisComputer); }
inline QString theSystem() { return QString::fromUtf16(kTheSystem); }
inline QString operatingSystem() { return QString::fromUtf16(kOperatingSystem); }
inline QString launchJob() { return QString::fromUtf16(kLaunchJob); }
inline QString commandBarHotKey() { return QString::fromUtf16(kCommandBarHotKey); }

struct Counterpart {
    std::u16string_view other;  // as the other platform writes it, case included
    std::u16string_view here;
};

// Matched as whole words, case kept: "Mac" is the other platform's, "MacPaw" and "mac" are not.
inline constexpr Counterpart kCounterparts[] = {
    {u"Finder", kFileManager},
    {u"Réglages Système", kSettings},
    {u"Préférences Système", kSettings},
    {u"App Store", kSoftwareCentre},
    {u"Mac", kComputer},
    {u"macOS", kTheSystem},
    {u"FileVault", kDiskEncryption},
    {u"Gatekeeper", kAppControl},
    {u"SIP", kSystemIntegrity},
    {u"Protection de l’intégrité du système", kSystemIntegrity},
    {u"Moniteur d’activité", kSystemMonitor},
    {u"Trousseau", kKeyring},
    {u"launchd", kLaunchJob},
    {u"agent de lancement", kLaunchJob},
    {u"agents de lancement", kLaunchJob},
    {u"launch agent", kLaunchJob},
    {u"launch agents", kLaunchJob},
    {u".app", kApplication},
};

}  // namespace SystemWords
