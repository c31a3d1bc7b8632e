/*
 * Turns plain counts and byte totals into the French sentences of the lighten flow, picking
 * singular or plural wording from the numbers given. Sizes go through memorySize, so the summary,
 * the headline and the confirmation write one amount the same way. The functions keep no state and
 * depend on no order of calls.
 */
#include "V5LightenPresentation.h"

#include "Design/V5/V5Format.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

QString V5LightenPresentation::memorySize(std::uint64_t bytes)
{
    // The formatter takes a signed count, so the value is capped before the cast: 2^63 bytes would
    // otherwise turn negative, and here becomes 2^63 - 1.
    constexpr auto kLargest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    return V5Format::memoryCount(static_cast<std::int64_t>(std::min(bytes, kLargest)));
}

QString V5LightenPresentation::categoryHeading(SafeToCloseCategory category, int count)
{
    const bool one = count == 1;
    QString label;
    switch (category) {
    case SafeToCloseCategory::orphan: label = one ? u"Orphelin"_s : u"Orphelins"_s; break;
    case SafeToCloseCategory::leftover: label = one ? u"Reliquat"_s : u"Reliquats"_s; break;
    case SafeToCloseCategory::dormant: label = one ? u"Endormi"_s : u"Endormis"_s; break;
    case SafeToCloseCategory::updater:
        label = one ? u"Vérificateur de mise à jour"_s : u"Vérificateurs de mise à jour"_s;
        break;
    }
    return label + u" · "_s + QString::number(count);
}

QString V5LightenPresentation::selectionSummary(int count, std::uint64_t bytes)
{
    if (count < 1) return u"Aucun processus sélectionné"_s;
    return QString::number(count) + u" processus · "_s + memorySize(bytes) + u" de mémoire rendue"_s;
}

QString V5LightenPresentation::reportHeadline(int closed, std::uint64_t freed, int alreadyGone, int failed)
{
    // With nothing closed, a failure outranks programs already gone: closed 0, failed 1,
    // alreadyGone 2 gives the failure sentence.
    if (closed < 1) {
        if (failed >= 1) return u"Aucun processus n’a pu être fermé"_s;
        if (alreadyGone >= 1) return u"Ils étaient déjà partis"_s;
        return u"Rien n’a été fermé"_s;
    }
    QString text = QString::number(closed) + (closed == 1 ? u" processus fermé"_s : u" processus fermés"_s);
    // A freed total of zero drops the size part: 2 closed and 0 freed reads "2 processus fermés".
    if (freed != 0) text += u" · "_s + memorySize(freed) + u" rendus"_s;
    return text;
}

QString V5LightenPresentation::confirmationConsequence(int count, std::uint64_t bytes, int restarting)
{
    const QString subject = count == 1 ? u"Ce programme va être fermé"_s
                                       : u"Ces "_s + QString::number(count) + u" programmes vont être fermés"_s;
    QString text = subject +
                   u". Chacun est re-vérifié juste avant : tout ce qui s’est remis à travailler entre-temps sera "
                   u"épargné. Vous récupérez environ "_s +
                   memorySize(bytes) + u" de mémoire"_s;
    // Only what a service manager starts again comes back by itself; anything else stays closed.
    if (restarting >= count)
        return text + u", et ces programmes se relanceront d’eux-mêmes quand une application en aura besoin."_s;
    if (restarting < 1)
        return text + (count == 1 ? u", et il ne se relancera pas de lui-même."_s
                                  : u", et ils ne se relanceront pas d’eux-mêmes."_s);
    // Only a mixed selection gets here: restarting is at least 1 and below count, so count is at
    // least 2. With count 3 and restarting 2 the sentence begins "2 se relanceront d’eux-mêmes".
    const QString some = restarting == 1 ? u"Un seul se relancera de lui-même"_s
                                         : QString::number(restarting) + u" se relanceront d’eux-mêmes"_s;
    return text + u". "_s + some + u" quand une application en aura besoin ; les autres ne reviendront pas."_s;
}
