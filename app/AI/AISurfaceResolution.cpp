#include "AISurfaceResolution.h"

#include "AICommandResolver.h"

#include <QStringList>

#include <algorithm>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace AISurfaceResolution {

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
    names.erase(std::unique(names.begin(), names.end()), names.end());

    constexpr std::size_t kNamesShown = 8;
    QStringList shown;
    for (std::size_t i = 0; i < std::min(kNamesShown, names.size()); ++i) shown << QString::fromStdString(names[i]);
    QString label = QString::number(targets.size()) + u" processus seront fermés (SIGTERM) :\n"_s + shown.join(u", "_s);
    if (names.size() > kNamesShown) label += u" …et "_s + QString::number(names.size() - kNamesShown) + u" autres"_s;
    label += u'.';
    return ResolvedAction::confirm(AIAction::kill(words), label);
}

}  // namespace AISurfaceResolution
