/*
 * Turns the words or path of a proposed action into a consent to show or a note, without carrying
 * anything out. Each request is first narrowed by AICommandResolver or AIActionDispatcher: an
 * empty result becomes a note, and a usable one becomes a Confirm. The kill and clean actions keep
 * the words they were given, while reveal stores the path it resolved.
 */
#include "AISurfaceResolution.h"

#include "AIActionDispatcher.h"
#include "AICommandResolver.h"
#include "SystemWords.h"

#include <QStringList>

#include <algorithm>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace AISurfaceResolution {

namespace {
ProcessIdentity identityOf(const SystemProcess& process)
{
    // The system can give a pid to a new process once the old one has ended, so the start time,
    // name and path go with it to tell the two apart.
    return ProcessIdentity{.pid = process.pid,
                           .startUnixSeconds = static_cast<std::int64_t>(process.startTime.toUnix()),
                           .name = process.name,
                           .path = process.path,
                           .startTicks = process.startTicks};
}

// The categories whose clean moves or deletes nothing (the storage engine's clean leaves them alone): a consent
// for them would promise space that is never freed.
bool cleanFreesNothing(StorageCategoryKind kind)
{
    using K = StorageCategoryKind;
    // Without a default branch, a compiler that checks enum switches can point out a category
    // added later and not sorted here.
    switch (kind) {
    case K::largeFiles:
    case K::downloads:
    case K::oldFiles:
    case K::duplicates:
    case K::nodeModules:
    case K::iosBackups:
    case K::mailAttachments:
    case K::systemLogs: return true;  // the system rotates its own logs; nothing here moves them
    case K::appCaches:
    case K::browserCaches:
    case K::tempFiles:
    case K::trash:
    case K::xcoDerivedData:
    case K::dockerImages: return false;
    }
    // Reached only by a value outside the cases above; it counts as freeing nothing, so clean()
    // answers a note instead of asking consent.
    return true;
}

// Emptying the Trash and pruning the container images delete for good: nothing grows back and nothing can be undone.
bool cleanIsFinal(StorageCategoryKind kind)
{
    return kind == StorageCategoryKind::trash || kind == StorageCategoryKind::dockerImages;
}
}  // namespace

ResolvedAction kill(const QString& words, const std::vector<SystemProcess>& processes)
{
    const std::vector<SystemProcess> targets = AICommandResolver::killTargets(words, processes);
    if (targets.empty())
        return ResolvedAction::note(u"Je ne trouve pas d'application « "_s + words + u" » que je puisse fermer "_s +
                                    u"sans risque (les processus système sont protégés)."_s);

    // UTF-8 byte order is code-point order: capitals before small letters, no locale rules.
    std::vector<std::string> names;
    names.reserve(targets.size());
    for (const SystemProcess& target : targets) names.push_back(target.name);
    std::sort(names.begin(), names.end());
    // std::unique drops equal neighbours only, hence the sort before it.
    names.erase(std::unique(names.begin(), names.end()), names.end());

    constexpr std::size_t kNamesShown = 8;
    QStringList shown;
    for (std::size_t i = 0; i < std::min(kNamesShown, names.size()); ++i) shown << QString::fromStdString(names[i]);
    // The number counts processes while the list holds distinct names: three targets, two of them
    // sharing a name, give "3 processus" followed by two names.
    QString label = QString::number(targets.size()) + u" processus seront fermés (SIGTERM) :\n"_s + shown.join(u", "_s);
    // The remainder counts names, not processes: ten distinct names show eight and then "…et 2
    // autres".
    if (names.size() > kNamesShown) label += u" …et "_s + QString::number(names.size() - kNamesShown) + u" autres"_s;
    label += u'.';
    std::vector<ProcessIdentity> identities;
    identities.reserve(targets.size());
    // Built from the same targets as the count in the label, so the consent and the identities
    // cover the same processes.
    for (const SystemProcess& target : targets) identities.push_back(identityOf(target));
    return ResolvedAction::confirm(AIAction::kill(words), label, std::move(identities));
}

ResolvedAction clean(const QString& words)
{
    const std::optional<StorageCategoryKind> kind = AICommandResolver::cleanupKind(words);
    // The empty case is tested first because an empty optional must not be dereferenced; past this
    // return, kind holds a value.
    if (!kind || cleanFreesNothing(*kind))
        return ResolvedAction::note(u"Le nettoyage se fait depuis le Stockage — je vous y emmène."_s,
                                    u"Le nettoyage se fait depuis le Stockage — je t'y emmène."_s);
    const QString subject = u"Nettoyer « "_s + AICommandResolver::cleanupLabel(*kind) + u" » ? "_s;
    if (cleanIsFinal(*kind))
        return ResolvedAction::confirm(AIAction::clean(words),
                                       subject + u"Suppression définitive, sans retour possible."_s);
    return ResolvedAction::confirm(AIAction::clean(words),
                                   subject + u"L'espace est libéré ; ces données se régénèrent à l'usage."_s);
}

ResolvedAction reveal(const QString& path)
{
    const std::optional<QUrl> url = AIActionDispatcher::validatedRevealURL(path);
    if (!url) return ResolvedAction::note(u"Je ne peux pas révéler ce chemin (hors zone autorisée)."_s);
    // The label and the action both take this resolved path, so the user consents to the very path
    // the action carries, even when the request spelled it differently.
    const QString resolved = url->toLocalFile();
    return ResolvedAction::confirm(AIAction::reveal(resolved), u"Orvanel va révéler « "_s + resolved + u" » dans "_s +
                                                                   SystemWords::fileManager() + u"."_s);
}

}  // namespace AISurfaceResolution
