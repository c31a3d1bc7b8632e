#pragma once
// The words shown texts use for this system's places and tools. A text composed in C++ takes its word from here;
// a text written whole uses the same words.

#include <QString>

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
// The command bar's hot key as this desktop writes keys. A view of the literal itself: a view of an array variable
// is no constant expression once the sanitizers check pointers for null.
inline constexpr QStringView kCommandBarHotKey = u"Alt+Espace";

inline QString fileManager() { return QString::fromUtf16(kFileManager); }
inline QString settings() { return QString::fromUtf16(kSettings); }
inline QString softwareCentre() { return QString::fromUtf16(kSoftwareCentre); }
inline QString computer() { return QString::fromUtf16(kComputer); }
inline QString thisComputer() { return QString::fromUtf16(kThisComputer); }
inline QString theSystem() { return QString::fromUtf16(kTheSystem); }
inline QString operatingSystem() { return QString::fromUtf16(kOperatingSystem); }
inline QString launchJob() { return QString::fromUtf16(kLaunchJob); }
inline QString commandBarHotKey() { return kCommandBarHotKey.toString(); }

}  // namespace SystemWords
