/*
 * Decides what the process list shows and how its rows react, as functions that take the current
 * values and return new ones. A capture is split into sections, a typed query is reduced to a
 * needle and matched against groups, and figures become French text. The gesture functions compute
 * the next selection, expansion, ticks or hover, which the caller must store. The inspector reuses
 * some of the wording, so a change to it shows in both places.
 */
#include "ProcessLumenoList.h"

#include "ProcessLumenoRowLook.h"

#include "Processes/ProcessKnowledgeBase.h"
#include "Processes/ProcessPinSort.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace ProcessLumenoList {

namespace {
// Composing to NFC makes an "é" typed as one character equal to one stored as a letter plus
// accent. Accents still count: "cafe" does not find "Café". Both sides of a comparison have to go
// through this.
QString folded(const QString& text) { return text.toLower().normalized(QString::NormalizationForm_C); }
}  // namespace

SimpleSections simpleSections(const ClassifiedSnapshot& snapshot, const QSet<QString>& pins,
                              const std::optional<ProcessWatchCandidate>& watch, const SystemProcessRule& rule)
{
    SimpleSections sections;
    const ProcessPinSort::Split split = ProcessPinSort::split(snapshot.apps, pins, rule);
    // Without a watched group this is empty and differs from every id, so the filters below keep
    // all groups.
    const std::optional<QString> watchedID = watch ? std::optional(watch->group.id) : std::nullopt;
    // Taken from the watch candidate, not from the applications, so it is shown even when the
    // split doesn't contain it. The loops then skip its id so that it doesn't appear twice.
    if (watch) sections.watched = watch->group;
    for (const ProcessGroup& group : split.pinned)
        if (group.id != watchedID) sections.pinned.push_back(group);
    for (const ProcessGroup& group : split.rest)
        if (group.id != watchedID) sections.byCost.push_back(group);
    sections.waitsForCapture =
        snapshot.apps.empty() && snapshot.system.empty() && snapshot.background.empty() && snapshot.dormant.empty();
    // Excludes the waiting case, so the two flags are never set together: an entirely empty
    // capture means waiting, while unread applications beside other groups mean the applications
    // could not be listed.
    sections.appsUnread = !snapshot.appsKnown && !sections.waitsForCapture;
    return sections;
}

// Trims spaces and tabs at both ends, then folds: "  Fire Fox " becomes "fire fox", inner space
// kept. A blank query gives an empty needle, which matches everything.
QString needle(const QString& query)
{
    qsizetype start = 0, end = query.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(query[start])) ++start;
    while (end > start && blank(query[end - 1])) --end;
    return folded(query.mid(start, end - start));
}

// Expects a needle already folded by needle(); raw text with capitals would not match. A group is
// also kept when just one of its processes has the name.
bool matches(const ProcessGroup& group, const QString& needle)
{
    if (needle.isEmpty()) return true;
    if (folded(group.displayName).contains(needle)) return true;
    return std::any_of(group.children.begin(), group.children.end(), [&](const SystemProcess& child) {
        return folded(QString::fromStdString(child.name)).contains(needle);
    });
}

std::vector<ProcessGroup> filtered(const std::vector<ProcessGroup>& groups, const QString& query)
{
    // Prepared once, outside the loop, instead of once per group. The groups keep their order.
    const QString wanted = needle(query);
    std::vector<ProcessGroup> kept;
    for (const ProcessGroup& group : groups)
        if (matches(group, wanted)) kept.push_back(group);
    return kept;
}

QString emptyText(const QString& query, bool unread)
{
    // Comes first because nothing can be said about a search in a list that was not read. Further
    // down, a blank query gets the family text, and the others are quoted as typed, untrimmed.
    if (unread) return QString::fromUtf8(kAppsUnreadText);
    if (needle(query).isEmpty()) return u"Rien dans cette famille pour l'instant."_s;
    return u"Rien ne s'appelle « "_s + query + u" » ici."_s;
}

QString cpuText(const ProcessGroup& group) { return QString::number(ProcessLumenoRowLook::cpuWhole(group)) + u" %"_s; }

std::vector<SystemProcess> processLines(const ProcessGroup& live)
{
    std::vector<SystemProcess> lines = live.children;
    // Sorts a copy, busiest first with ties in their original order, and must precede the cut to 8
    // so that the quietest are the ones dropped.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SystemProcess& a, const SystemProcess& b) { return a.cpuPercent > b.cpuPercent; });
    if (lines.size() > 8) lines.resize(8);
    return lines;
}

// The format writes a dot whatever the locale, so the replacement is what gives the French comma:
// 12.34 becomes "12,3 %".
QString processCpuText(double percent) { return QString::asprintf("%.1f %%", percent).replace(u'.', u','); }

QString processOwnerText(const SystemProcess& process)
{
    return u"pid %1 · "_s.arg(process.pid) + QString::fromStdString(process.ownerName);
}

QString searchPrompt(int processCount, bool known)
{
    return u"Chercher parmi les %1 processus…"_s.arg(known ? QString::number(processCount) : u"—"_s);
}

// A lone process shows its pid; otherwise the count is shown, so 3 processes give "×3" and an
// empty group "×0".
QString countText(const ProcessGroup& live)
{
    if (live.children.size() == 1) return u"pid %1"_s.arg(live.children.front().pid);
    return u"×%1"_s.arg(live.children.size());
}

QString ownExplanation()
{
    return u"Un programme d'Orvanel : l'application que tu utilises, ou son agent qui relève ton ordinateur toutes "
           u"les deux secondes. Il ne se ferme pas d'ici."_s;
}

QString ownExplanation(ProductInstance instance)
{
    if (instance == ProductInstance::otherSession)
        return u"Un programme d'Orvanel lancé dans une autre session de ton compte : il ne sert pas cette fenêtre. "
               u"Il ne se ferme pas d'ici."_s;
    if (instance == ProductInstance::otherUser)
        return u"Un programme d'Orvanel lancé par un autre utilisateur : il ne sert pas cette fenêtre. Il ne se "
               u"ferme pas d'ici."_s;
    return ownExplanation();
}

// Returns an empty string for an unknown program, where the inspector's regard() goes on to a
// general sentence.
QString explanation(const ProcessGroup& live)
{
    if (live.isThisProducts()) return ownExplanation(live.productInstance());
    const auto& table = ProcessKnowledgeBase::entries();
    const auto found = table.constFind(live.displayName.toLower());
    return found == table.cend() ? QString() : found->explanation;
}

double tickOpacity(bool ticked, bool hovered) { return ticked || hovered ? 1.0 : 0.25; }

// The first tap on a row only selects it and leaves the expansion as it was, even on another row.
// A tap on the selected row toggles it: with "a" selected and nothing expanded, one tap expands
// "a" and the next folds it.
Tap tap(const std::optional<QString>& selectedID, const std::optional<QString>& expandedID, const QString& id)
{
    Tap next{id, expandedID};
    if (selectedID == id) next.expandedID = expandedID == id ? std::nullopt : std::optional(id);
    return next;
}

// Works on its own copy of the set. remove() reports whether the id was there, so a single call
// both unticks and tells when to tick.
QSet<QString> toggled(QSet<QString> checked, const QString& id)
{
    if (!checked.remove(id)) checked.insert(id);
    return checked;
}

// Clears the hover only for the row that still holds it. If the pointer enters "b" before the
// leave of "a" arrives, that late leave must not erase "b".
std::optional<QString> afterLeaving(const std::optional<QString>& hoveredID, const QString& id)
{
    return hoveredID == id ? std::nullopt : hoveredID;
}

}  // namespace ProcessLumenoList
