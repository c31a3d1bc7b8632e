/*
 * Turns scan results into French text and ready-to-draw rows, without keeping anything between
 * calls: what a function returns depends on its arguments, plus the local time zone for dates. The
 * callers choose the mode and supply any outside answer, such as whether a port's process may be
 * stopped. An absent value takes one of two forms: an empty string inside a row, or nullopt when
 * the whole line has no reason to exist. The trust rows and the assistant's question are built
 * from the same report, so both quote the same guarantor and access labels.
 */
#include "Security/Views/SecurityLumenoIntegrity.h"

#include "Design/V5/V5DateFR.h"
#include "Design/V5/V5Format.h"
#include "PromptLine.h"
#include "Security/Views/SecurityLumenoSpine.h"

#include <QDateTime>

using namespace Qt::StringLiterals;

namespace SecurityLumenoIntegrity {

QString shortDate(Date date)
{
    // Qt counts in milliseconds, hence the factor 1000; multiplying before the cast keeps
    // fractions of a second, so 1.5 becomes 1500 and not 1000.
    return V5DateFR::plainString(QDateTime::fromMSecsSinceEpoch(qint64(date.toUnix() * 1000.0)), u"d MMM");
}

std::optional<QString> protectionSentence(const std::optional<QString>& version)
{
    if (!version) return std::nullopt;
    return u"Le système bloque les malwares connus (ClamAV v"_s + *version + u")."_s;
}

Downloads downloads(const std::vector<QuarantinedFile>& files, bool expertMode)
{
    // With 5 files, normal mode draws 3 rows and "+ 2 autres", while expert mode draws all 5 and
    // leaves `more` empty. With 4 files, normal mode ends on "+ 1 autre", without the s.
    const std::size_t limit = expertMode ? 8 : 3;
    Downloads shown;
    for (const QuarantinedFile& file : files) {
        if (shown.rows.size() == limit) break;
        // The date and the size bring their own "· " separator, so a missing one leaves an empty
        // string and no stray dot.
        shown.rows.push_back({.id = file.id,
                              .name = file.name,
                              .via = u"via "_s + file.agentName,
                              .date = file.date ? u"· "_s + shortDate(*file.date) : QString(),
                              .size = expertMode ? u"· "_s + V5Format::fileCount(file.sizeBytes) : QString()});
    }
    if (files.size() > limit) {
        // The sizes are unsigned: without the test above, 2 files against a limit of 3 would wrap
        // round to a huge number.
        const std::size_t rest = files.size() - limit;
        shown.more = u"+ %1 autre"_s.arg(rest) + (rest > 1 ? u"s"_s : QString());
    }
    return shown;
}

QString downloadsEmpty(bool downloadsReadable)
{
    // No mark seen and none readable says nothing of the downloads: never the reassuring sentence then.
    return downloadsReadable ? u"Aucun fichier téléchargé en attente — rien à trier."_s : u"base non lisible"_s;
}

std::optional<QString> extensionsDetail(const VectorsReport& vectors, bool expertMode)
{
    // This test comes first because an empty list means "none found" only if the folders could be
    // read. A list with entries is shown whatever the flag says.
    if (vectors.extensions.empty() && !vectors.extensionsReadable) return std::nullopt;
    if (vectors.extensions.empty()) return u"Aucune détectée."_s;
    const std::size_t count = vectors.extensions.size();
    if (expertMode) {
        QStringList names;
        // The explicit template argument is needed because `count` and the literal 4 have
        // different types, which std::min cannot deduce together.
        for (std::size_t i = 0; i < std::min<std::size_t>(count, 4); ++i) names << vectors.extensions[i].name;
        return SecurityLumenoSpine::frenchList(names);
    }
    // The feminine agrees with "extension", and the plural starts at two: "1 installée", "2
    // installées".
    return QString::number(count) + (count >= 2 ? u" installées"_s : u" installée"_s);
}

QString portDetail(const PortConnection& connection)
{
    if (connection.kind == PortConnection::Kind::listening)
        return u"écoute le port %1 · %2"_s.arg(connection.localPort).arg(connection.proto);
    // Both halves of the remote end are required; with only one of them known, the row falls back
    // to "→ ?".
    if (connection.remoteIP && connection.remotePort)
        return u"→ "_s + *connection.remoteIP + u':' + QString::number(*connection.remotePort);
    return u"→ ?"_s;
}

SecurityLumenoPortLook portRow(const PortConnection& connection, bool expertMode, bool stoppable)
{
    const bool listening = connection.kind == PortConnection::Kind::listening;
    return {.id = connection.id,
            .name = connection.processName,
            .badgeFill = listening ? u"amberWash"_s : u"sunken"_s,
            .symbol = listening ? u"dot.radiowaves.left.and.right"_s : u"arrow.up.right"_s,
            .symbolInk = listening ? u"amberDeep"_s : u"inkSoft"_s,
            .detail = portDetail(connection),
            // No "PID 0": a socket without an owner the kernel shows has no process to number.
            .expertLine = !expertMode ? QString()
                          : connection.hasOwner()
                              ? u"PID "_s + QString::number(connection.pid) + u" · "_s + connection.proto
                              : connection.proto,
            .stoppable = stoppable};
}

QString portsEmptyDetail(bool scanned)
{
    return scanned ? u"Aucun port en écoute ni sortie active sous ta session."_s
                   : u"Lance le contrôle pour examiner les ports."_s;
}

namespace {
QStringList labels(const std::vector<TCCService>& services)
{
    QStringList names;
    for (const TCCService service : services) names << TCCServices::label(service);
    return names;
}
}  // namespace

std::vector<SecurityLumenoTrustLook> trustRows(const SecurityLumenoViewModel::AppTrustReport& report)
{
    // Any one of these four accesses turns the Accès row amber. Other services are still named in
    // that row but leave its tint neutral.
    bool sensitive = false;
    for (const TCCService service : report.accesses)
        if (service == TCCService::camera || service == TCCService::microphone ||
            service == TCCService::screenCapture || service == TCCService::fullDisk)
            sensitive = true;
    // Guarantor icon and tint are decided separately. A valid signature gives the seal in "good",
    // even for the user's own entry; an own entry without one keeps the seal in neutral ink;
    // anything else gets the triangle in "alert".
    std::vector<SecurityLumenoTrustLook> rows{
        // The user's own entry: nobody vouches for it, and nobody needs to.
        {.icon =
             report.signatureOK || report.isOwnEntry ? u"checkmark.seal.fill"_s : u"exclamationmark.triangle.fill"_s,
         .tint = report.signatureOK  ? u"good"_s
                 : report.isOwnEntry ? u"inkSoft"_s
                                     : u"alert"_s,
         .title = u"Garant"_s,
         .value = report.signature},
        {.icon = u"arrow.down.circle"_s,
         .tint = u"inkSoft"_s,
         .title = u"Origine"_s,
         .value = report.origin       ? u"téléchargée depuis "_s + *report.origin
                  : report.isOwnEntry ? u"pas de trace de téléchargement"_s
                                      : u"pas de trace de téléchargement (ou app système)"_s},
        {.icon = u"eye"_s,
         .tint = sensitive ? u"amberDeep"_s : u"inkSoft"_s,
         .title = u"Accès"_s,
         .value = report.accesses.empty() ? u"aucun accès sensible"_s
                                          : SecurityLumenoSpine::frenchList(labels(report.accesses))},
        {.icon = u"power"_s,
         .tint = report.launchesAtStartup ? u"amberDeep"_s : u"inkSoft"_s,
         .title = u"Démarrage"_s,
         .value = report.launchesAtStartup ? u"se lance au démarrage"_s : u"ne se lance pas au démarrage"_s},
    };
    // Inserted second, right after Garant, so the sheet has five rows instead of four. The
    // position counts on Garant staying first in the list above.
    if (report.starts)
        rows.insert(
            rows.begin() + 1,
            {.icon = u"arrow.up.forward.app"_s, .tint = u"inkSoft"_s, .title = u"Lance"_s, .value = *report.starts});
    return rows;
}

QString question(const SecurityLumenoViewModel::AppTrustReport& report)
{
    return u"Est-ce que je peux faire confiance à l'app « "_s + PromptLine::oneLine(report.name) + u" » ? Garant : "_s +
           report.signature + u". Accès : "_s + labels(report.accesses).join(u", "_s) + u"."_s;
}

}  // namespace SecurityLumenoIntegrity
