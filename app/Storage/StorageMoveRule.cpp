/*
 * Decides whether an entry may be moved by the current user and words the reason when it may not.
 * StorageMover holds who the user is and which folders count as his, folderFacts boils one folder
 * down to three flags, and lockOf combines both with the item, the first matching reason winning.
 * The resulting lock is converted to and from its case name, or turned into the French texts of a
 * row, a sentence and a chip.
 */
#include "StorageMoveRule.h"

#include "Paths/ExactLocalPaths.h"
#include "Paths/ProductPaths.h"
#include "System/PlatformFacts.h"

#include <QDir>

#include <algorithm>

#include <unistd.h>

using namespace Qt::StringLiterals;

QString toString(StorageLock lock)
{
    switch (lock) {
    case StorageLock::folderNotWritable: return u"folderNotWritable"_s;
    case StorageLock::otherOwner: return u"otherOwner"_s;
    case StorageLock::machineWide: return u"machineWide"_s;
    case StorageLock::productOwn: return u"productOwn"_s;
    case StorageLock::inexactName: return u"inexactName"_s;
    }
    // Reached by a value outside the enum, which gives an empty string. The switch has no default,
    // so a compiler can warn when a new case is not handled.
    return {};
}

std::optional<StorageLock> storageLockFromString(QStringView raw)
{
    // Parsing reuses toString, so both directions agree on the spelling, and the match is
    // case-sensitive. This list is written by hand: a new lock left out of it would be written but
    // read back as nullopt.
    for (const StorageLock lock : {StorageLock::folderNotWritable, StorageLock::otherOwner, StorageLock::machineWide,
                                   StorageLock::productOwn, StorageLock::inexactName})
        if (raw == toString(lock)) return lock;
    return std::nullopt;
}

StorageMover StorageMover::thisUser()
{
    // Looked up once per process, unlike the uid, the home and the environment variables, which
    // are read on each call.
    static const std::uint32_t firstPerson = PlatformFacts::firstPersonUid();
    const auto uid = static_cast<std::uint32_t>(::getuid());
    const std::filesystem::path home = QDir::homePath().toStdString();
    // With XDG_CACHE_HOME set to "/data/cache" that path is used; with "cache", or with nothing
    // set, the result is ".cache" below the home.
    const auto xdg = [&home](const char* variable, const char* fallback) {
        const QByteArray value = qgetenv(variable);
        // The XDG rule: a relative value is to be ignored.
        return !value.isEmpty() && value.startsWith('/') ? std::filesystem::path(value.toStdString()) : home / fallback;
    };
    // The comparison is strict: with a first person's uid of 1000, uids 0 and 999 are system
    // accounts and 1000 is a person.
    return StorageMover{.uid = uid,
                        .isSystemAccount = uid < firstPerson,
                        .home = home,
                        .ownFolders = {xdg("XDG_CACHE_HOME", ".cache"), xdg("XDG_DATA_HOME", ".local/share"),
                                       xdg("XDG_CONFIG_HOME", ".config")},
                        .temporaryFolders = {"/tmp", "/var/tmp", std::filesystem::path(QDir::tempPath().toStdString())},
                        .productFolders = ProductPaths::ownFolders()};
}

StorageFolderFacts folderFacts(const std::filesystem::path& folder, bool writable, const StorageMover& mover)
{
    // A home of "/" would contain every folder, so a system account with such a home would never
    // get the machineWide lock. An empty home is no place at all.
    const bool inHome = !mover.home.empty() && mover.home != "/" && ProductPaths::liesInAny(folder, {mover.home});
    // One match is enough. The last test receives the folder in lower case with a slash added, so
    // its final component is delimited like the others.
    const bool inOwnPlace =
        inHome || ProductPaths::liesInAny(folder, mover.ownFolders) ||
        ProductPaths::liesInAny(folder, mover.temporaryFolders) ||
        PlatformFacts::isTransientOrTrashPlace(QString::fromStdString(folder.string() + '/').toLower().toStdString());
    return {.writable = writable,
            .inOwnPlace = inOwnPlace,
            .inProduct = ProductPaths::liesInAny(folder, mover.productFolders)};
}

namespace StorageMoveRule {

std::optional<StorageLock> lockOf(const StorageItem& item, const StorageFolderFacts& folder, const StorageMover& mover)
{
    // The pages carry paths as text: a name that is not UTF-8 would come back as another file's.
    if (!ExactLocalPaths::carriedExactly(item.url)) return StorageLock::inexactName;
    if (!folder.writable) return StorageLock::folderNotWritable;
    // Below one of its folders, or one of them itself.
    // Whole paths compared as written: a level holds many entries and this runs for each.
    const std::string& path = item.url.native();
    // The folder flag covers entries inside a product folder. The comparison covers the product
    // folder itself, whose parent usually lies outside: for an own folder "/home/u/.cache/x", the
    // parent "/home/u/.cache" does not set the flag.
    if (folder.inProduct || std::any_of(mover.productFolders.begin(), mover.productFolders.end(),
                                        [&](const std::filesystem::path& own) { return own.native() == path; }))
        return StorageLock::productOwn;
    // The two remaining reasons depend on the owner, so an unread owner ends the checks here
    // without a lock.
    if (!item.ownerId) return std::nullopt;
    if (*item.ownerId != mover.uid) return StorageLock::otherOwner;
    // An own folder seen as an entry is judged through its parent. For a service whose home is
    // "/var/lib/svc", the parent "/var/lib" is not an own place, and without this test the home
    // would be locked as machineWide.
    const bool isOwnFolder = path == mover.home.native() ||
                             std::any_of(mover.ownFolders.begin(), mover.ownFolders.end(),
                                         [&](const std::filesystem::path& own) { return own.native() == path; });
    // Here the mover is known to be the owner. For root, "/usr/local/tool" is locked while
    // "/tmp/work" is free; an ordinary account is not restricted by place.
    if (mover.isSystemAccount && !folder.inOwnPlace && !isOwnFolder) return StorageLock::machineWide;
    return std::nullopt;
}

QString line(StorageLock lock)
{
    switch (lock) {
    case StorageLock::folderNotWritable: return u"Linux ne laisse aucune application y toucher"_s;
    case StorageLock::otherOwner: return u"Il appartient à un autre compte que le vôtre"_s;
    case StorageLock::machineWide: return u"Il sert à toute la machine, hors de votre dossier"_s;
    case StorageLock::productOwn: return u"Orvanel s’en sert pour travailler"_s;
    case StorageLock::inexactName: return u"Son nom n’est pas de l’UTF-8 valide"_s;
    }
    return {};
}

QString note(StorageLock lock)
{
    switch (lock) {
    case StorageLock::folderNotWritable:
        return u"Linux garde cet élément. Aucune application ne peut le déplacer, Orvanel pas plus qu'une autre."_s;
    case StorageLock::otherOwner:
        return u"Cet élément appartient à un autre compte que le vôtre : seul ce compte, ou l’administrateur, peut le "
               u"déplacer. Orvanel n’y touche pas."_s;
    case StorageLock::machineWide:
        return u"Cet élément sert à toute la machine, hors de votre dossier personnel : il s’installe et se retire "
               u"avec les outils du système, jamais par la Corbeille. Orvanel n’y touche pas."_s;
    case StorageLock::productOwn:
        return u"Ce sont les fichiers d’Orvanel lui-même : il s’en sert pour travailler et les entretient seul. "
               u"Orvanel ne les propose jamais au nettoyage."_s;
    case StorageLock::inexactName:
        return u"Le nom de cet élément n’est pas de l’UTF-8 valide : Orvanel ne peut pas le désigner sans risquer de "
               u"toucher un autre fichier, et n’y touche pas."_s;
    }
    return {};
}

// The first text covers the two locks that come from permissions and ownership. Any other value,
// including a lock added later, gets the second one.
QString chip(StorageLock lock)
{
    return lock == StorageLock::folderNotWritable || lock == StorageLock::otherOwner ? u"Gardé par Linux"_s
                                                                                     : u"Gardé par Orvanel"_s;
}

}  // namespace StorageMoveRule
