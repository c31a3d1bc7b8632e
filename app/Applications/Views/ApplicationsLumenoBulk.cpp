/*
 * Turns ticked applications into a batch, then derives the texts and progress width of the
 * uninstall cards from a flow's application list and removed count. Every function computes its
 * result from its arguments and keeps no state. Nothing is uninstalled here: the caller supplies
 * each new phase and count.
 */
#include "ApplicationsLumenoBulk.h"

#include "Design/OrvanelFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ApplicationsLumeno {

BulkFlow BulkFlow::withProgress(Phase next, int removed) const
{
    // The copy carries the application list and its order over; `removed` replaces the count, so
    // pass the running total, not an increment.
    BulkFlow flow = *this;
    flow.phase = next;
    flow.done = removed;
    return flow;
}

std::int64_t totalSize(const std::vector<AppEntry>& apps)
{
    std::int64_t total = 0;
    for (const AppEntry& app : apps) total += app.size;
    return total;
}

Batch batch(const Ticks& checked, const std::vector<AppEntry>& apps)
{
    Batch found;
    for (const QString& id : checked) {
        const auto app = std::find_if(apps.begin(), apps.end(), [&](const AppEntry& a) { return a.id() == id; });
        // Entries are copied, so the batch does not depend on `apps` afterwards.
        if (app != apps.end()) found.apps.push_back(*app);
    }
    found.total = totalSize(found.apps);
    return found;
}

BulkBarTexts bulkBarTexts(const Batch& batch)
{
    const std::size_t count = batch.apps.size();
    return {QString::number(count), count < 2 ? u" app · "_s : u" apps · "_s, OrvanelFormat::bytes(batch.total)};
}

BulkTexts bulkTexts(const BulkFlow& flow)
{
    const QString count = QString::number(flow.apps.size());
    const QString done = QString::number(flow.done);
    // All phases' texts are built at once. With 3 applications and 2 removed, `runningCount` is "2
    // / 3" and `refusal` is filled, even while still running.
    return {
        .badge = count,
        .confirmTitle = u"Désinstaller "_s + count + u" apps totalement ?"_s,
        .introLead = u"Chacune part "_s,
        .introBold = u"totalement"_s,
        .introTail = u" — app, fichiers, réglages, caches, services au démarrage et processus :"_s,
        .rowTag = u"app + reliquats"_s,
        .total = OrvanelFormat::bytes(totalSize(flow.apps)),
        .cancel = u"Annuler"_s,
        .confirmButton = u"Désinstaller les "_s + count,
        .runningTitle = u"Je retire tes apps…"_s,
        .runningCount = done + u" / "_s + count,
        .runningHint = u"fichiers, réglages, caches, services"_s,
        .doneTitle =
            flow.complete() ? done + u" apps retirées entièrement"_s : done + u" / "_s + count + u" retirées"_s,
        .refusal =
            flow.complete() ? QString() : u"certaines ont été refusées par le système — rien d'autre n'a bougé."_s,
        .close = u"Fermer"_s,
    };
}

double bulkProgressWidth(const BulkFlow& flow, double barWidth)
{
    if (flow.apps.empty()) return 0;
    // Converting before dividing keeps the fraction: 1 of 4 on a 240 bar gives 60, where integer
    // division would give 0.
    return barWidth * static_cast<double>(flow.done) / static_cast<double>(flow.apps.size());
}

}  // namespace ApplicationsLumeno
