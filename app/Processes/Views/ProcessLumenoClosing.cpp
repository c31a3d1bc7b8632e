/*
 * Builds the French wording shown around closing processes, and the string kept after a scan's
 * close. The functions share no state: each result depends on the arguments alone. Sizes follow
 * one path, from wouldFree through memoryText, which bounds the byte count, to frenchUnits, which
 * rewrites the unit.
 */
#include "ProcessLumenoClosing.h"

#include "CountText.h"
#include "Design/V5/V5Format.h"
#include "Processes/ProcessScanOptimizer.h"

#include <charconv>
#include <limits>
#include <string>

using namespace Qt::StringLiterals;

namespace ProcessLumenoClosing {

QString quitTitle(const std::optional<ProcessGroup>& group)
{
    return u"Fermer "_s + (group ? group->displayName : QString()) + u" ?"_s;
}

QString quitMessage(const std::optional<ProcessGroup>& group, const std::vector<SystemProcess>& leftBehind)
{
    // The quit confirmation's texts are built even while it is hidden, so a missing group has to
    // be accepted here.
    if (!group) return {};
    QString told;
    if (group->runningApp)
        told = group->displayName + u" recevra une demande de fermeture normale — comme un Ctrl+Q."_s;
    else if (group->children.size() == 1)
        told = u"Son processus recevra l'ordre de s'arrêter proprement."_s;
    else
        told = u"Ses %1 processus recevront l'ordre de s'arrêter proprement."_s.arg(group->children.size());
    // The two parts are joined as they are; any space between them has to come from
    // leftBehindSentence.
    return told + ProcessScanOptimizer::leftBehindSentence(leftBehind);
}

QString selectedCount(std::int64_t count)
{
    // French puts 0 in the singular: 0 gives "0 sélectionné", 2 gives "2 sélectionnés".
    return QString::number(count) + u" sélectionné"_s + (count >= 2 ? u"s"_s : QString());
}

// Replaces every occurrence, case-sensitively, so pass formatter output and not text that holds a
// program's name.
QString frenchUnits(QString text) { return text.replace(u"GB"_s, u"Go"_s).replace(u"MB"_s, u"Mo"_s); }

QString memoryText(std::uint64_t bytes)
{
    // Bounds the value before the signed cast; a larger count would otherwise turn negative.
    const auto top = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return frenchUnits(V5Format::memoryCount(static_cast<std::int64_t>(std::min(bytes, top))));
}

QString wouldFree(std::uint64_t bytes) { return u"· libérerait "_s + memoryText(bytes); }

Footer footer(std::int64_t totalProcess, std::int64_t active, std::optional<std::int64_t> openApps, std::int64_t loops,
              std::int64_t zombies, std::int64_t pins, const QString& relativeSnapshot)
{
    Footer result;
    result.counts = QString::number(totalProcess) + u" processus · "_s +
                    CountText::of(active, u"actif"_s, u"actifs"_s) + u" · "_s +
                    CountText::ofRead(openApps, u"app ouverte"_s, u"apps ouvertes"_s);
    // Each part brings its own leading separator, so the suffix can follow the counts directly: 2
    // loops and 1 zombie give " · 2 en boucle · 1 zombie".
    if (loops > 0) result.alertSuffix += u" · %1 en boucle"_s.arg(loops);
    if (zombies > 0) result.alertSuffix += u" · %1 zombie"_s.arg(zombies) + (zombies == 1 ? QString() : u"s"_s);
    result.freshness = pins > 0 ? QString::number(pins) + u" épinglé"_s + (pins >= 2 ? u"s"_s : QString()) +
                                      u" · relevé "_s + relativeSnapshot
                                : u"relevé "_s + relativeSnapshot;
    return result;
}

QString lastScanValue(Date at, std::uint64_t freedBytes)
{
    char buffer[64];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, at.toUnix());
    std::string date(buffer, written.ptr);
    // A whole number in plain notation gets ".0", while text with a point or an exponent stays as
    // it is: 1700000001 with 2048 bytes freed gives "1700000001.0|2048".
    if (date.find_first_of(".e") == std::string::npos) date += ".0";
    return QString::fromStdString(date) + u'|' + QString::number(freedBytes);
}

}  // namespace ProcessLumenoClosing
