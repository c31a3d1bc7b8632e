/*
 * Turns a page width, the stored process names, the engine's state and the ledger's figures into
 * the layout and texts the settings page shows. The functions keep nothing between calls and write
 * nothing back; the stored names are read afresh at each call. Counting and listing the names
 * share one path, from stored() through distinctSorted(), so both agree on what a duplicate is.
 * storedSpellings() goes the other way, from one name back to the spellings stored for it.
 */
#include "Settings/Views/SettingsContentRules.h"

#include "Defaults/Defaults.h"
#include "Processes/ProcessLearningStore.h"

#include <QUrl>

#include <algorithm>
#include <string>

using namespace Qt::Literals::StringLiterals;

namespace SettingsContentRules {

namespace {

// A span of n columns takes in the n - 1 gutters between them, so the cards of a full row and the
// gutters separating them add up to the available width.
double spanWidth(int columns, double column) { return columns * column + (columns - 1) * kGutter; }

std::vector<QString> stored(const Defaults& defaults)
{
    std::vector<QString> names;
    // value_or yields a vector of its own, which the loop keeps alive after the temporary it came
    // from is gone.
    for (const std::string& name :
         defaults.stringArrayValue(ProcessLearningStore::kKey).value_or(std::vector<std::string>{}))
        names.push_back(QString::fromStdString(name));
    return names;
}

struct Keyed {
    // Code points, not QString's UTF-16 units, set the order: a character above U+FFFF is stored
    // as surrogates and would otherwise sort before U+FF01.
    QList<uint> key;  // the NFC form's code points
    QString spelling;
};

std::vector<Keyed> distinctSorted(const Defaults& defaults)
{
    std::vector<Keyed> names;
    for (const QString& name : stored(defaults))
        names.push_back({name.normalized(QString::NormalizationForm_C).toUcs4(), name});
    // Stable, so the first stored spelling of equivalent names leads and stays.
    std::stable_sort(names.begin(), names.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    // std::unique merges neighbours only, so it relies on the sort above. "é" as U+00E9 and as "e"
    // followed by U+0301 have the same key and end as one entry.
    names.erase(std::unique(names.begin(), names.end(), [](const Keyed& a, const Keyed& b) { return a.key == b.key; }),
                names.end());
    return names;
}

// A no-break space, a hyphen or an apostrophe is not in this set, so what follows one stays in the
// same word.
bool partsWords(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 ||
           c == 0x2028 || c == 0x2029;
}

}  // namespace

Arrangement arrange(double width)
{
    Arrangement out;
    out.grid = width >= kBreakpoint;
    if (!out.grid) {
        out.available = std::max(width - 2 * kInset, 0.0);
        for (Card card : {Card::privacy, Card::appearance, Card::assistant, Card::presence, Card::notifications,
                          Card::data, Card::about})
            out.rows.push_back({{card, 6, out.available, false}});
        return out;
    }
    out.available = std::max(width - 2 * kInset, kMinimumAvailable);
    // At width 980, available is 928 and a column (928 - 90) / 6, about 139.67. Four columns then
    // take 612.67 and two take 297.33; with the 18 between them the first row is 928 again.
    out.column = std::max((out.available - 5 * kGutter) / 6, kMinimumColumn);
    auto placed = [&](Card card, int columns, bool fill) {
        return PlacedCard{card, columns, spanWidth(columns, out.column), fill};
    };
    out.rows = {
        {placed(Card::privacy, 4, true), placed(Card::appearance, 2, true)},
        {placed(Card::assistant, 4, true)},
        {placed(Card::presence, 2, true), placed(Card::notifications, 2, true), placed(Card::data, 2, true)},
        {placed(Card::about, 6, false)},
    };
    return out;
}

QString cardName(Card card)
{
    switch (card) {
    case Card::privacy: return u"privacy"_s;
    case Card::appearance: return u"appearance"_s;
    case Card::assistant: return u"assistant"_s;
    case Card::presence: return u"presence"_s;
    case Card::notifications: return u"notifications"_s;
    case Card::data: return u"data"_s;
    case Card::about: return u"about"_s;
    }
    return {};
}

int learnedCount(const Defaults& defaults) { return static_cast<int>(distinctSorted(defaults).size()); }

QStringList learnedNames(const Defaults& defaults)
{
    QStringList names;
    for (const Keyed& name : distinctSorted(defaults)) names.append(name.spelling);
    return names;
}

QStringList storedSpellings(const Defaults& defaults, const QString& name)
{
    // Both sides are compared in NFC, but the spellings are returned as stored, in stored order.
    // Case still counts; an identical repeat is listed once.
    const QString key = name.normalized(QString::NormalizationForm_C);
    QStringList spellings;
    for (const QString& spelling : stored(defaults))
        if (spelling.normalized(QString::NormalizationForm_C) == key && !spellings.contains(spelling))
            spellings.append(spelling);
    return spellings;
}

QString capitalised(const QString& name)
{
    QString out;
    bool wordStart = true;
    // Going by code points keeps surrogate pairs whole. Any character that does not part words
    // uses up the word start, even a digit: "7ZIP my-TOOL" becomes "7zip My-tool".
    for (const char32_t c : name.toUcs4()) {
        const QString one = QString::fromUcs4(&c, 1);
        if (partsWords(c)) {
            out += one;
            wordStart = true;
            continue;
        }
        out += wordStart ? one.toUpper() : one.toLower();
        wordStart = false;
    }
    return out;
}

StateLine stateLine(AIEngineState::Kind kind)
{
    using Kind = AIEngineState::Kind;
    // Without a default label, a compiler can warn about a kind that has no case here. The return
    // after the switch answers for such a value with the setup line.
    switch (kind) {
    case Kind::insufficientSpace: return {u"signalHot"_s, u"Espace disque insuffisant"_s};
    case Kind::downloading: return {u"ochre"_s, u"Préparation du modèle…"_s};
    case Kind::paused: return {u"ochre"_s, u"Téléchargement en pause"_s};
    case Kind::error: return {u"signalHot"_s, u"Assistant indisponible"_s};
    case Kind::checkingSetup: return {u"benchInkFaint"_s, u"Initialisation…"_s};
    case Kind::ready: return {u"signalGood"_s, u"Prêt · tourne sur ton ordinateur · aucune donnée ne sort"_s};
    }
    return {u"benchInkFaint"_s, u"Initialisation…"_s};
}

QStringList stateTexts()
{
    using Kind = AIEngineState::Kind;
    QStringList texts;
    // This list is written by hand: a new kind must be added here too, or its text is missing from
    // the result.
    for (Kind kind :
         {Kind::insufficientSpace, Kind::downloading, Kind::paused, Kind::error, Kind::checkingSetup, Kind::ready})
        texts.append(stateLine(kind).text);
    return texts;
}

QString learnedSentence(int count)
{
    if (count <= 0) return u"Rien encore — quand tu marques un process « normal », il apparaît ici."_s;
    return QString::number(count) + u" process marqué"_s + (count >= 2 ? u"s"_s : QString()) +
           u" « normal » — Orvanel ne te les re-signale plus."_s;
}

QString versionText(const QString& version, const QString& build)
{
    return u"v"_s + (version.isEmpty() ? u"1.0"_s : version) + u" ("_s + (build.isEmpty() ? u"—"_s : build) + u")"_s;
}

QString refusalLine(const QString& error) { return u"Linux a refusé : "_s + error; }

Site site(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https"_s || url.host().isEmpty()) return {};
    // Query and fragment go first, so that trailing slashes of the path are really at the end. A
    // path "/app//?a=1#top" gives "/app/" for home and "/app/changelog" for the changelog.
    QString home = url.toString(QUrl::RemoveQuery | QUrl::RemoveFragment);
    while (home.endsWith(u'/')) home.chop(1);
    return {home + u"/"_s, home + u"/changelog"_s, url.host()};
}

Privacy privacy(const V5ResumeDesSorties& summary, const std::vector<V5FluxDeSortie>& flows)
{
    Privacy out;
    // The summary alone decides between the silent and the noted wording, while the chips come
    // from the flows alone; the caller must take both for the same moment.
    const bool silent = summary.total < 1;
    // The space before a colon does not break: the colon never starts a line.
    out.title = silent ? u"Rien n'est sorti de ton ordinateur."_s
                       : QString::fromStdString(summary.phrase()).replace(u" :"_s, u"\u00A0:"_s);
    out.lead = silent ? u"L'IA, les scans, l'historique — tout reste local. Le registre des sorties n'a rien noté "
                        u"sur trente jours."_s
                      : u"L'IA, les scans, l'historique restent ici. Ce que le registre des sorties a noté\u00A0:"_s;
    bool modelDownloads = false;
    for (const V5FluxDeSortie& flow : flows) {
        // A flow seen today shows today's count only: 3 today out of 12 reads "3 aujourd’hui",
        // while 0 today out of 12 reads "12 en 30 j".
        const QString count = flow.aujourdhui >= 1 ? QString::number(flow.aujourdhui) + u" aujourd’hui"_s
                                                   : QString::number(flow.total) + u" en 30 j"_s;
        out.chips.push_back(
            {QString::fromStdString(flow.libelle), QString::fromStdString(flow.hote) + u" · "_s + count});
        modelDownloads = modelDownloads || flow.motif == V5MotifsDeSortie::rawValue(V5MotifDeSortie::moteur);
    }
    out.localChip = modelDownloads ? u"100 % local, une fois le modèle téléchargé"_s : u"0 réseau — 100 % local"_s;
    return out;
}

}  // namespace SettingsContentRules
