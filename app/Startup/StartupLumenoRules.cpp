#include "StartupLumenoRules.h"

#include "Design/Lumeno.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace StartupLumenoRules {

Tier tier(double pageW)
{
    if (std::isnan(pageW) || pageW < 820) return Tier::narrow;
    return pageW >= 1080 ? Tier::wide : Tier::medium;
}

bool showsCountChip(Tier tier) { return tier != Tier::narrow; }

bool stacksTopRow(Tier tier) { return tier == Tier::narrow; }

std::optional<double> sideInspectorWidth(Tier tier, bool hasSelection)
{
    if (!hasSelection || tier == Tier::narrow) return std::nullopt;
    return tier == Tier::medium ? 312 : 340;
}

bool showsStackedInspector(Tier tier, bool hasSelection) { return hasSelection && tier == Tier::narrow; }

bool showsLoader(bool hasEntries, bool isLoading) { return !hasEntries && isLoading; }

QString countChip(const Counts& counts) { return QString::number(counts.entries) + u" éléments · 100 % local"_s; }

QString heroTitle(const Counts& counts)
{
    if (counts.orphans > 0) return u"Des **restes** traînent dans ton démarrage"_s;
    if (counts.priority > 0) return u"Ton démarrage peut être **allégé**"_s;
    return u"Ton démarrage est **propre**"_s;
}

QString boldMarkup(const QString& text)
{
    const QStringList parts = text.split(u"**"_s);
    QString styled;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Odd parts lay between a pair of markers; a last marker without its pair stays as written.
        const bool bold = i % 2 == 1 && i + 1 < parts.size();
        if (i % 2 == 1 && !bold) styled += u"**"_s;
        styled += bold ? u"<b>"_s + parts[i].toHtmlEscaped() + u"</b>"_s : parts[i].toHtmlEscaped();
    }
    return styled;
}

QString heroVoice(int p, int o, int entries)
{
    const QString n = QString::number(entries);
    if (o >= 1)
        return n + u" choses se lancent toutes seules — dont "_s + QString::number(o) + u" "_s +
               (o == 1 ? u"reste"_s : u"restes"_s) +
               u" d'apps que tu as désinstallées (le service est resté sans ton accord). Tu peux les virer, même "
               u"ceux qui demandent ton mot de passe."_s;
    if (p >= 1)
        return n + u" choses se lancent toutes seules. "_s + QString::number(p) +
               u" services tiers se coupent sans risque ; les autres sont à toi ou nécessaires au système."_s;
    return u"Tes "_s + n +
           u" éléments de démarrage sont soit nécessaires, soit déjà calmes. Rien à virer pour "
           u"l'instant."_s;
}

std::optional<QString> seeLabel(const Counts& counts)
{
    if (counts.priority < 1) return std::nullopt;
    // Always the plural "restes", also for a single one.
    if (counts.orphans >= 1) return u"Voir les "_s + QString::number(counts.orphans) + u" restes"_s;
    return u"Voir les "_s + QString::number(counts.priority) + u" à alléger"_s;
}

QString footerLeading(const Counts& counts)
{
    return QString::number(counts.entries) + u" au démarrage · "_s + QString::number(counts.cut) +
           u" coupés · 100 % local"_s;
}

QString footerTrailing(bool isLoading)
{
    return isLoading ? u"analyse…"_s : u"au boot (avant ta connexion) · puis ta session"_s;
}

std::array<Figure, 4> figures(const Counts& counts)
{
    return {{
        {QString::number(counts.entries), u"au démarrage"_s, u"services · extensions"_s, KKind::neutral},
        {QString::number(counts.orphans), u"restes à virer"_s,
         counts.orphans > 0 ? u"app désinstallée"_s : u"rien d'oublié"_s,
         counts.orphans > 0 ? KKind::alert : KKind::muted},
        {QString::number(counts.cut), u"coupés"_s, counts.cut > 0 ? u"désactivés par toi"_s : u"aucun"_s, KKind::muted},
        {QString::number(counts.indispensable), u"indispensables"_s, u"système · extensions"_s, KKind::muted},
    }};
}

V5DynColor kindColor(KKind kind)
{
    switch (kind) {
    case KKind::neutral: return Lumeno::ink;
    case KKind::muted: return Lumeno::inkFaint;
    case KKind::alert: return Lumeno::alert;
    }
    return Lumeno::ink;
}

FigureClick figureClick(int index)
{
    switch (index) {
    case 0: return {.filter = Filter::all};
    case 1: return {.filter = Filter::all, .expertMode = true};
    case 3: return {.filter = Filter::ext};
    default: return {};
    }
}

std::optional<StartupEntry> selected(const std::vector<StartupEntry>& entries, const std::optional<QString>& selectedID)
{
    if (!selectedID) return std::nullopt;
    for (const StartupEntry& entry : entries)
        if (entry.id == *selectedID) return entry;
    return std::nullopt;
}

}  // namespace StartupLumenoRules
