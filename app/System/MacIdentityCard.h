#pragma once
// Plain facts about this machine and its user, read afresh on every call; nothing is kept. On this platform the
// sources are Linux ones (see HostFacts and PlatformFacts): MemTotal for the memory, statvfs of "/" for the disk,
// /etc/os-release for the system's name, hostnamed's pretty name for the host. A fact that cannot be read is
// nothing, never zero; only the host name and the version have fallback texts ("Cet ordinateur", "1.0").
// Any thread; hostname() waits for one D-Bus answer, so the main thread does not call it.

#include "Proc/SystemRoots.h"
#include "System/PlatformFacts.h"

#include <QDBusConnection>
#include <QLocale>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

namespace MacIdentityCard {

// Bytes to whole decimal gigabytes, halves away from zero.
std::int64_t roundedGB(std::uint64_t bytes);

// MemTotal of <proc>/meminfo in bytes: the machine's memory, the very figure the agent's samples carry, so every
// page writes one total.
std::optional<std::uint64_t> memoryBytes(const SystemRoots& roots = {});
// Capacity of the volume holding roots.rootVolume ("/") in decimal gigabytes.
std::optional<std::int64_t> diskGB(const SystemRoots& roots = {});

// Marketing name of a macOS major version; empty text for any other number.
QString codename(int major);
// "<name> <major>.<minor>" then, when the system has a codename, a space and the codename; the patch number is never
// shown, and a version of one number stays one number.
QString osVersion(const PlatformFacts::OsRelease& release);
// From <etc>/os-release; "Linux" alone when the file cannot be read.
QString osVersion(const SystemRoots& roots = {});

// hostnamed's pretty name on `systemBus`, else the kernel's host name, else "Cet ordinateur".
QString hostname(const QDBusConnection& systemBus = QDBusConnection::systemBus());
// The version this program was built as, else "1.0".
QString appVersion();

// The locale's region and language, named in French and capitalised like a title ("États-Unis", "Anglais"); the
// bare code when French has no name for it; nothing when the locale has no region or language.
std::optional<QString> region(const QLocale& locale = QLocale::system());
std::optional<QString> language(const QLocale& locale = QLocale::system());

// The few kernel values the pages read, by their other-system names, from this system's sources: "hw.model" (the
// firmware's product name), "machdep.cpu.brand_string" (the processor's model name) and "hw.physicalcpu" (the
// physical cores, as decimal text). Any other name, or a source that cannot be read: nothing.
std::optional<QString> sysctl(const std::string& name, const SystemRoots& roots = {});
// The model family named by "hw.model" ("MacBook Pro" ... "Mac Pro") when it names one, else the value as read;
// "Ordinateur" when it cannot be read.
QString modelName(const SystemRoots& roots = {});
QString modelName(const std::optional<QString>& model);

// The firmware's serial number; nothing when unreadable (it usually is, outside root).
std::optional<QString> serialNumber(const SystemRoots& roots = {});

// Time since boot in French words ("moins d'une heure", "1 heure", "5 heures", "1 jour", "2 jours").
QString uptimeText(std::int64_t seconds);
std::optional<QString> uptime(const SystemRoots& roots = {});

// The account's full name, split at spaces, each piece with an upper-case first character, joined by one space;
// nothing when blank.
std::optional<QString> capitalisedFullName(const QString& fullName);
std::optional<QString> accountFullName();

}  // namespace MacIdentityCard
