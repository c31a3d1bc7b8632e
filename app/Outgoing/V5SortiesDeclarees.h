#pragma once
// The ledger of the application's own outgoing connections: one row per request (why, to which host, when, did it
// achieve its purpose), kept 30 days and at most 500 rows, stored whole as one JSON array in the suite
// "com.orvanel.sorties" after every append.
//
// Invariants, after every change of lignes():
//   1. rows are in ascending order of quand (a stable sort: equal instants keep their append order);
//   2. no row is older than 2 592 000 s before the instant of that change (a row exactly that old stays);
//   3. at most 500 rows, the most recent.
// The list is read and written on the thread the ledger lives on (the main thread); declarer() and declare() may
// be called from any thread and append later on that thread, each row dated when its append runs.

#include "Clock.h"
#include "Date.h"
#include "LocalDay.h"
#include "Outgoing/OutgoingConnectionLedger.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Defaults;

enum class V5MotifDeSortie { meteo, moteur, misesAJour, orvanel };

namespace V5MotifsDeSortie {
std::string_view rawValue(V5MotifDeSortie motif);
std::optional<V5MotifDeSortie> parse(std::string_view raw);  // exact raw value only
// The French label shown to the user ("Météo", "Moteur de réponses", ...).
std::string_view libelle(V5MotifDeSortie motif);
}  // namespace V5MotifsDeSortie

// One row. motif is kept as stored text so that a motive this build does not know survives a load and a save.
struct V5SortieDeclaree {
    std::string motif;
    std::string hote;
    Date quand;
    bool aAbouti = false;
    friend bool operator==(const V5SortieDeclaree&, const V5SortieDeclaree&) = default;
};

// The calendar of a summary: the key of the day holding an instant. Two instants are on the same day when their
// keys are equal.
using V5CleDuJour = std::string (*)(Date);

// The ledger at one instant: what the account and settings pages sum up in one sentence.
struct V5ResumeDesSorties {
    int total = 0;       // rows within the last 30 days
    int aujourdhui = 0;  // of these, rows on the instant's calendar day
    std::optional<V5SortieDeclaree> derniere;
    std::vector<std::string> motifs;        // distinct motives of all rows, most recent first
    std::vector<std::string> motifsDuJour;  // distinct motives of the day's rows, most recent first

    static const V5ResumeDesSorties vide;

    // The summary of rows at an instant; the rows are pruned for that instant first, so any list may be given.
    static V5ResumeDesSorties depuis(std::vector<V5SortieDeclaree> lignes, Date maintenant,
                                     V5CleDuJour calendrier = &LocalDay::key);

    // The one French sentence the pages show.
    std::string phrase() const;

    friend bool operator==(const V5ResumeDesSorties&, const V5ResumeDesSorties&) = default;
};

// One motive of the ledger at an instant, for the pages that list what left rather than sum it up in a sentence.
struct V5FluxDeSortie {
    std::string motif;     // as stored
    std::string libelle;   // the motive's label ("Moteur de réponses"); an unknown motive's stored text
    std::string hote;      // the host of its most recent row
    int total = 0;         // rows within the last 30 days
    int aujourdhui = 0;    // of these, rows on the instant's calendar day
    Date derniere;         // the instant of its most recent row
    bool aAbouti = false;  // whether that row achieved its purpose

    // "5 sorties aujourd’hui, la dernière à 14 h 02", or "2 sorties sur trente jours, la dernière le 12 juin", in
    // the process's time zone.
    QString frequence() const;

    // The motives of the rows pruned for `maintenant`, most recent first; empty when nothing left.
    static std::vector<V5FluxDeSortie> depuis(std::vector<V5SortieDeclaree> lignes, Date maintenant,
                                              V5CleDuJour calendrier = &LocalDay::key);

    friend bool operator==(const V5FluxDeSortie&, const V5FluxDeSortie&) = default;
};

class V5SortiesDeclarees : public QObject, public OutgoingConnectionLedger {
    Q_OBJECT
public:
    static constexpr const char* kCle = "orvanel.sorties.declarees";
    static constexpr double kDureeDeGarde = 2'592'000.0;  // 30 days, in seconds
    static constexpr std::size_t kLignesMax = 500;

    // defaults: the store holding the ledger, outliving it; null opens the suite "com.orvanel.sorties" in the
    // product's config folder (a suite always opens here, so there is no fall-back to the standard store). The stored
    // rows are loaded (and pruned in memory only) at once.
    explicit V5SortiesDeclarees(Defaults* defaults = nullptr, const Clock& clock = systemClock(),
                                QObject* parent = nullptr);

    // The shared ledger, created on first use from any thread, living on the application's main thread for the
    // life of the process.
    static V5SortiesDeclarees& partage();

    // Returns at once; the append runs later on the ledger's thread (dans, or the shared ledger when null).
    static void declarer(V5MotifDeSortie motif, const std::string& hote, bool aAbouti,
                         V5SortiesDeclarees* dans = nullptr);

    // The append itself, for callers already on the ledger's thread: one row dated now, pruning, one change
    // signal, then the whole list is saved.
    void ajouter(const std::string& motif, const std::string& hote, bool aAbouti);

    // The model-repository client's declarations, from its download thread: the same append, later, here.
    void declare(const std::string& motive, const std::string& host, bool success) override;

    const std::vector<V5SortieDeclaree>& lignes() const { return m_lignes; }

    // The summary at the given instant (the caller's clock), in the process's time zone; lignes stays as it is.
    V5ResumeDesSorties resume(Date maintenant) const;
    // Its motives at the given instant, in the process's time zone; lignes stays as it is.
    std::vector<V5FluxDeSortie> flux(Date maintenant) const;

    static std::vector<V5SortieDeclaree> assainir(std::vector<V5SortieDeclaree> lignes, Date maintenant);

    // The stored text of a list of rows, or nothing when it cannot be encoded (a text that is not UTF-8, a date
    // that is not a finite number).
    static std::optional<std::string> encoder(const std::vector<V5SortieDeclaree>& lignes);
    // The rows of a stored text; nothing unless it is a JSON array of complete rows.
    static std::optional<std::vector<V5SortieDeclaree>> decoder(std::string_view texte);

signals:
    void lignesChanged();

private:
    void ecrire() const;

    Defaults& m_defaults;  // the given store, or a child of the ledger (it follows the ledger to its thread)
    const Clock& m_clock;
    std::vector<V5SortieDeclaree> m_lignes;
};
