/*
 * Rows enter through one queued path: declarer and declare post to the ledger's thread, where
 * ajouter dates the row, passes the list through assainir, signals the change and saves everything
 * as JSON. At construction the stored text is decoded and goes through the same assainir. The
 * sentence summary and the list by motive each prune a copy again for the instant asked, then walk
 * it from the newest row back, so both depend on the ascending order assainir leaves.
 */
#include "V5SortiesDeclarees.h"

#include "Defaults/Defaults.h"
#include "Design/V5/V5DateFR.h"
#include "Json/Json.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// parse searches this table, so a motive left out of it would be handled as unknown text and shown
// by its raw value instead of its label.
constexpr V5MotifDeSortie kMotifs[] = {V5MotifDeSortie::meteo, V5MotifDeSortie::moteur, V5MotifDeSortie::misesAJour,
                                       V5MotifDeSortie::orvanel};

// Hands an append to the ledger's own thread; a ledger destroyed before it runs drops it with its events.
// Each motive text the first time it is met, walking from the most recent row back.
std::vector<std::string> motifsDistincts(const std::vector<const V5SortieDeclaree*>& lignes)
{
    // Rows moteur, meteo, moteur, orvanel, oldest first, give orvanel, moteur, meteo. The texts
    // are copied out, so the pointers need to stay valid only during the call.
    std::vector<std::string> motifs;
    for (auto ligne = lignes.rbegin(); ligne != lignes.rend(); ++ligne)
        if (std::find(motifs.begin(), motifs.end(), (*ligne)->motif) == motifs.end()) motifs.push_back((*ligne)->motif);
    return motifs;
}

// A known motive's label with its first letter in lower case, for use inside a sentence (a name in it keeps its
// capital: "mises à jour d’Orvanel"); anything else exactly as stored.
std::string libelleDansLaPhrase(const std::string& motif)
{
    // An unknown motive comes back before any change of case, because its text is not a label.
    const auto connu = V5MotifsDeSortie::parse(motif);
    if (!connu) return motif;
    QString libelle = QString::fromUtf8(V5MotifsDeSortie::libelle(*connu));
    if (!libelle.isEmpty()) libelle[0] = libelle[0].toLower();
    return libelle.toStdString();
}

// The append waits for the event loop of the ledger's thread even when the caller is already on
// that thread, so a row is not yet in lignes() when this returns. The closure owns both strings,
// whatever becomes of the caller's.
void ajouterPlusTard(V5SortiesDeclarees& ledger, std::string motif, std::string hote, bool aAbouti)
{
    QMetaObject::invokeMethod(
        &ledger,
        [&ledger, motif = std::move(motif), hote = std::move(hote), aAbouti] { ledger.ajouter(motif, hote, aAbouti); },
        Qt::QueuedConnection);
}
}  // namespace

std::string_view V5MotifsDeSortie::rawValue(V5MotifDeSortie motif)
{
    // These texts are what rows store and what parse compares: changing one would turn rows
    // already saved under it into unknown motives. The return after the switch serves a value
    // outside the enumerators.
    switch (motif) {
    case V5MotifDeSortie::meteo: return "meteo";
    case V5MotifDeSortie::moteur: return "moteur";
    case V5MotifDeSortie::misesAJour: return "misesAJour";
    case V5MotifDeSortie::orvanel: return "orvanel";
    }
    return {};
}

std::string_view V5MotifsDeSortie::libelle(V5MotifDeSortie motif)
{
    switch (motif) {
    case V5MotifDeSortie::meteo: return "Météo";
    case V5MotifDeSortie::moteur: return "Moteur de réponses";
    case V5MotifDeSortie::misesAJour: return "Mises à jour des applications";
    case V5MotifDeSortie::orvanel: return "Mises à jour d’Orvanel";
    }
    return {};
}

std::optional<V5MotifDeSortie> V5MotifsDeSortie::parse(std::string_view raw)
{
    for (const V5MotifDeSortie motif : kMotifs)
        if (rawValue(motif) == raw) return motif;
    return std::nullopt;
}

// The QObject base is built first, which is why this can already be the parent of the Defaults
// created here. A missing or unreadable text leaves the list empty.
V5SortiesDeclarees::V5SortiesDeclarees(Defaults* defaults, const Clock& clock, QObject* parent)
    : QObject(parent), m_defaults(defaults ? *defaults : *new Defaults(Defaults::kOutgoingSuite, this)), m_clock(clock)
{
    // Loading never writes back: rows pruned here leave storage at the next save.
    if (const auto texte = m_defaults.stringValue(kCle))
        if (auto lignes = decoder(*texte)) m_lignes = assainir(std::move(*lignes), m_clock.wallNow());
}

V5SortiesDeclarees& V5SortiesDeclarees::partage()
{
    // The initialisation of a local static runs once, and other threads calling meanwhile wait for
    // it.
    static V5SortiesDeclarees* const instance = [] {
        // Never destroyed: declarations may still arrive from other threads while the process ends.
        auto* ledger = new V5SortiesDeclarees();
        // The ledger is born on the first caller's thread, and Qt lets an object be moved away
        // only from the thread it lives on, so the move happens here. With no application object
        // yet, it stays on the creating thread.
        if (QCoreApplication* application = QCoreApplication::instance()) ledger->moveToThread(application->thread());
        return ledger;
    }();
    return *instance;
}

void V5SortiesDeclarees::declarer(V5MotifDeSortie motif, const std::string& hote, bool aAbouti,
                                  V5SortiesDeclarees* dans)
{
    ajouterPlusTard(dans ? *dans : partage(), std::string(V5MotifsDeSortie::rawValue(motif)), hote, aAbouti);
}

void V5SortiesDeclarees::declare(const std::string& motive, const std::string& host, bool success)
{
    ajouterPlusTard(*this, motive, host, success);
}

void V5SortiesDeclarees::ajouter(const std::string& motif, const std::string& hote, bool aAbouti)
{
    Q_ASSERT(QThread::currentThread() == thread());
    // One reading of the clock serves both the new row and the pruning limit, so the row cannot be
    // too old for its own append.
    const Date maintenant = m_clock.wallNow();
    std::vector<V5SortieDeclaree> lignes = m_lignes;
    lignes.push_back({.motif = motif, .hote = hote, .quand = maintenant, .aAbouti = aAbouti});
    m_lignes = assainir(std::move(lignes), maintenant);
    // Listeners connected directly already see the new list here, while storage still holds the
    // previous text.
    emit lignesChanged();
    ecrire();
}

std::vector<V5SortieDeclaree> V5SortiesDeclarees::assainir(std::vector<V5SortieDeclaree> lignes, Date maintenant)
{
    // With maintenant at 3 000 000 s the limit is 408 000 s: a row at 408 000 stays, one at 407
    // 999 goes. No upper limit is applied, so rows dated after maintenant are kept.
    const Date limite(maintenant.secondsSinceReference() - kDureeDeGarde);
    // The negated form also removes a date that compares with nothing, as NaN does. It runs before
    // the sort, which needs comparable dates.
    std::erase_if(lignes, [limite](const V5SortieDeclaree& ligne) { return !(ligne.quand >= limite); });
    std::stable_sort(lignes.begin(), lignes.end(),
                     [](const V5SortieDeclaree& a, const V5SortieDeclaree& b) { return a.quand < b.quand; });
    // The oldest rows are in front, so 503 rows lose the first three. Without the size test, a
    // shorter list would give an iterator before begin().
    if (lignes.size() > kLignesMax)
        lignes.erase(lignes.begin(), lignes.end() - static_cast<std::ptrdiff_t>(kLignesMax));
    return lignes;
}

std::optional<std::string> V5SortiesDeclarees::encoder(const std::vector<V5SortieDeclaree>& lignes)
{
    // ordered_json keeps the fields in the row's order: motif, hote, quand, aAbouti.
    nlohmann::ordered_json tableau = nlohmann::ordered_json::array();
    for (const V5SortieDeclaree& ligne : lignes) {
        // JSON has no NaN or infinity, and the library would write null. decoder would then refuse
        // the whole list, not just that row.
        if (!std::isfinite(ligne.quand.secondsSinceReference())) return std::nullopt;
        tableau.push_back({{"motif", ligne.motif},
                           {"hote", ligne.hote},
                           {"quand", ligne.quand.secondsSinceReference()},
                           {"aAbouti", ligne.aAbouti}});
    }
    // One dump drops invalid bytes and the other puts U+FFFD in their place, so the two texts are
    // equal only when every string was valid UTF-8.
    std::string texte = tableau.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::ignore);
    // The tolerant dump above never throws; a text it had to alter was not UTF-8, so the rows cannot be stored.
    if (texte != tableau.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)) return std::nullopt;
    return texte;
}

std::optional<std::vector<V5SortieDeclaree>> V5SortiesDeclarees::decoder(std::string_view texte)
{
    if (!StrictJson::depthWithinLimit(texte)) return std::nullopt;
    // The last argument turns parser exceptions off: malformed text gives a discarded value,
    // tested next.
    const nlohmann::json tableau = nlohmann::json::parse(texte.begin(), texte.end(), nullptr, false);
    if (tableau.is_discarded() || !tableau.is_array()) return std::nullopt;
    std::vector<V5SortieDeclaree> lignes;
    lignes.reserve(tableau.size());
    for (const nlohmann::json& ligne : tableau) {
        if (!ligne.is_object()) return std::nullopt;
        const auto motif = ligne.find("motif");
        const auto hote = ligne.find("hote");
        const auto quand = ligne.find("quand");
        const auto aAbouti = ligne.find("aAbouti");
        // The type tests come before the get calls, which throw on a wrong type. An integer is
        // accepted for quand, and fields other than these four are ignored.
        if (motif == ligne.end() || !motif->is_string() || hote == ligne.end() || !hote->is_string() ||
            quand == ligne.end() || !quand->is_number() || aAbouti == ligne.end() || !aAbouti->is_boolean())
            return std::nullopt;  // one incomplete row makes the whole value unreadable
        lignes.push_back({.motif = motif->get<std::string>(),
                          .hote = hote->get<std::string>(),
                          .quand = Date(quand->get<double>()),
                          .aAbouti = aAbouti->get<bool>()});
    }
    return lignes;
}

void V5SortiesDeclarees::ecrire() const
{
    // A list that cannot be encoded leaves the stored value as it was; memory keeps the rows.
    if (const auto texte = encoder(m_lignes)) m_defaults.setString(kCle, *texte);
}

V5ResumeDesSorties V5SortiesDeclarees::resume(Date maintenant) const
{
    Q_ASSERT(QThread::currentThread() == thread());
    // The list is passed by value and pruned for maintenant, so a row that has expired since the
    // last append is not counted although lignes() still holds it.
    return V5ResumeDesSorties::depuis(m_lignes, maintenant);
}

std::vector<V5FluxDeSortie> V5SortiesDeclarees::flux(Date maintenant) const
{
    Q_ASSERT(QThread::currentThread() == thread());
    return V5FluxDeSortie::depuis(m_lignes, maintenant);
}

std::vector<V5FluxDeSortie> V5FluxDeSortie::depuis(std::vector<V5SortieDeclaree> lignes, Date maintenant,
                                                   V5CleDuJour calendrier)
{
    const std::vector<V5SortieDeclaree> gardees = V5SortiesDeclarees::assainir(std::move(lignes), maintenant);
    const std::string jour = calendrier(maintenant);
    std::vector<V5FluxDeSortie> flux;
    // The first row met for a motive is its newest and fixes the host, instant and outcome; older
    // ones only add to the counts. A success yesterday and a failure today give one entry with
    // total 2, aujourdhui 1 and aAbouti false.
    for (auto ligne = gardees.rbegin(); ligne != gardees.rend(); ++ligne) {
        auto found =
            std::find_if(flux.begin(), flux.end(), [&](const V5FluxDeSortie& f) { return f.motif == ligne->motif; });
        if (found == flux.end()) {
            const auto connu = V5MotifsDeSortie::parse(ligne->motif);
            flux.push_back({.motif = ligne->motif,
                            .libelle = connu ? std::string(V5MotifsDeSortie::libelle(*connu)) : ligne->motif,
                            .hote = ligne->hote,
                            .derniere = ligne->quand,
                            .aAbouti = ligne->aAbouti});
            // push_back may move the elements and invalidates the end iterator, so the position is
            // taken again. The new entry starts at zero, and the increment below counts its first
            // row.
            found = std::prev(flux.end());
        }
        ++found->total;
        if (calendrier(ligne->quand) == jour) ++found->aujourdhui;
    }
    return flux;
}

QString V5FluxDeSortie::frequence() const
{
    const auto sorties = [](int n) { return QString::number(n) + (n == 1 ? u" sortie"_s : u" sorties"_s); };
    // Rounding down keeps the displayed minute from running ahead of the real instant; 1999.6 ms
    // becomes 1999.
    const QDateTime quand = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::floor(derniere.toUnix() * 1000)));
    if (aujourdhui >= 1)
        return sorties(aujourdhui) + u" aujourd’hui, la dernière à "_s + V5DateFR::plainString(quand, u"H 'h' mm");
    return sorties(total) + u" sur trente jours, la dernière le "_s + V5DateFR::string(quand, u"d MMMM");
}

const V5ResumeDesSorties V5ResumeDesSorties::vide{};

V5ResumeDesSorties V5ResumeDesSorties::depuis(std::vector<V5SortieDeclaree> lignes, Date maintenant,
                                              V5CleDuJour calendrier)
{
    // gardees must outlive the two pointer lists, which refer to its rows. Both are filled oldest
    // first, the order motifsDistincts expects.
    const std::vector<V5SortieDeclaree> gardees = V5SortiesDeclarees::assainir(std::move(lignes), maintenant);
    if (gardees.empty()) return vide;
    const std::string jour = calendrier(maintenant);
    std::vector<const V5SortieDeclaree*> toutes;
    std::vector<const V5SortieDeclaree*> duJour;
    for (const V5SortieDeclaree& ligne : gardees) {
        toutes.push_back(&ligne);
        // The test is on the calendar day, not on the last 24 hours: with the local calendar, a
        // row from 23:50 is no longer counted at 00:10.
        if (calendrier(ligne.quand) == jour) duJour.push_back(&ligne);
    }
    return {.total = static_cast<int>(gardees.size()),
            .aujourdhui = static_cast<int>(duJour.size()),
            .derniere = gardees.back(),
            .motifs = motifsDistincts(toutes),
            .motifsDuJour = motifsDistincts(duJour)};
}

std::string V5ResumeDesSorties::phrase() const
{
    if (total < 1) return "Rien n’est sorti de cet ordinateur.";
    // The number counts rows while the list names distinct motives, so they can differ: three rows
    // today, two moteur and one older meteo, give "3 sorties aujourd’hui : moteur de réponses,
    // météo."
    if (aujourdhui >= 1) {
        std::string texte =
            aujourdhui == 1 ? "Une sortie aujourd’hui : " : std::to_string(aujourdhui) + " sorties aujourd’hui : ";
        for (std::size_t i = 0; i < motifsDuJour.size(); ++i) {
            if (i > 0) texte += ", ";
            texte += libelleDansLaPhrase(motifsDuJour[i]);
        }
        return texte + ".";
    }
    return "Rien n’est sorti aujourd’hui. " + std::to_string(total) + " sortie" + (total == 1 ? "" : "s") +
           " sur trente jours.";
}
