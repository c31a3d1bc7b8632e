#pragma once
// The small records the notch surface draws from, and the snapshot of the notch's state the surface is built from.
// Plain values; the snapshot's derived members are pure.

#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HUD/Drop/V5ActionDeDepot.h"
#include "HUD/State/V5ModuleDeLEncoche.h"
#include "Design/V5/State/OrvanelModule.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// The alert the notch shows.
struct V5HudAlerte {
    QString cause;      // what the alert is about
    QString mesure;     // the measured value that triggered it
    QString fraicheur;  // how fresh the reading is
    OrvanelModule destination = OrvanelModule::overview;
    V5Status severite = V5Status::warning;
    std::optional<QString> cle;   // the key of the alert's subject
    std::optional<Date> releveA;  // when the reading was taken
    QStringList autres;           // further subjects of the same alert

    // The alert can be shown: it has a cause, a measure and a freshness.
    bool estComplete() const { return !cause.isEmpty() && !mesure.isEmpty() && !fraicheur.isEmpty(); }

    friend bool operator==(const V5HudAlerte&, const V5HudAlerte&) = default;
};

// One vital of the notch: processor, memory, disk, temperature, battery... Its identity in lists is its title.
struct V5HudVital {
    QString titre;
    QString valeur;
    QString unite;
    std::optional<double> fraction;  // absent when not measured
    V5Status severite = V5Status::unknown;
    V5Icon icone = V5Icon::measureCPU;

    friend bool operator==(const V5HudVital&, const V5HudVital&) = default;
};

// Why the notch has no reading yet.
enum class V5HudAttente { premiereMesure, aucuneReponse };

// The pointer's gesture over the notch.
enum class V5HudGeste { repos, survol, ouvert };

// The surface's outer state; the values are those the views read.
enum class V5HudEtat { repos = 0, deplie = 1, alerte = 2, depot = 3 };

// One measure of the band: "7,5" "Go", tinted by its level.
struct V5HudMesure {
    Q_GADGET
    Q_PROPERTY(QString valeur MEMBER valeur CONSTANT)
    Q_PROPERTY(QString uniteOuVide READ uniteOuVide CONSTANT)

public:
    QString valeur;
    std::optional<QString> unite;
    V5Status severite = V5Status::unknown;

    QString uniteOuVide() const { return unite.value_or(QString()); }

    // Used memory in gigabytes of 2^30 bytes: whole from 10 up, else one decimal with a comma, always in the C
    // locale's digits; warning from 82 %, critical from 92 %. A share that is not a number is ok.
    static V5HudMesure memoire(std::uint64_t octets, double pourcent);

    friend bool operator==(const V5HudMesure&, const V5HudMesure&) = default;
};

// The battery as the notch shows it.
struct V5HudBatterie {
    Q_GADGET
    Q_PROPERTY(double pourcent MEMBER pourcent CONSTANT)
    Q_PROPERTY(bool enCharge MEMBER enCharge CONSTANT)
    Q_PROPERTY(bool surSecteur MEMBER surSecteur CONSTANT)

public:
    double pourcent = 0;
    bool enCharge = false;
    bool surSecteur = false;
    std::optional<std::int64_t> minutesRestantes;
    double santePourcent = 0;
    std::int64_t cycles = 0;

    friend bool operator==(const V5HudBatterie&, const V5HudBatterie&) = default;
};

namespace V5HudVitaux {
// The first temperature vital that has a gauge fraction, in list order.
std::optional<V5HudVital> thermique(const QList<V5HudVital>& vitaux);
}  // namespace V5HudVitaux

// The notch's state as the surface draws it, copied from the model at each build. Equal member by member: exact
// timestamps, the dragged batch in order, the removed modules as a set.
struct V5HudPresentation {
    Q_GADGET
    Q_PROPERTY(int etat READ etatEntier CONSTANT)
    Q_PROPERTY(QString texteAttente READ texteAttenteOuVide CONSTANT)
    Q_PROPERTY(bool aUneEncoche MEMBER aUneEncoche CONSTANT)
    Q_PROPERTY(bool depotAUneSuite READ depotAUneSuite CONSTANT)

public:
    V5HudGeste geste = V5HudGeste::repos;
    std::optional<V5HudAlerte> alerte;  // pending, shown or not
    std::optional<V5HudMesure> processeur;
    std::optional<V5HudMesure> memoire;
    bool secondChiffreActif = false;
    std::optional<double> placeAGauche;  // room left of the notch, in points; none when unknown
    bool aUneEncoche = false;
    V5HudAttente attente = V5HudAttente::premiereMesure;
    std::optional<Date> attenteDepuis;
    bool aUnLecteur = false;
    std::int64_t fichiersPoses = 0;
    bool depotEnCours = false;
    std::vector<V5FichierDepose> lotDepose;  // in drag order
    bool depotDeveloppe = false;
    std::optional<V5HudBatterie> batterie;
    V5ChoixDesModules modules;
    QString etiquetteDIgnorer;
    bool alerteDiscrete = false;  // held back while the pointer is on the notch
    bool alerteRepliee = false;   // held back while the notch is at rest
    std::int64_t demandeDeRetour = 0;
    bool texteOuvert = false;  // the owl's text window is open: an alert at rest gives way to it, in the band

    // A drag wins over the alert; the alert, unless held back (discreet while the panel is open, folded or giving
    // way to the text window at rest), wins over the gesture.
    V5HudEtat etat() const;
    // "EN ATTENTE DE MESURE" or "PREMIÈRE MESURE EN COURS" until the processor has a measure.
    std::optional<QString> texteAttente() const;
    // The glow's level: the shown alert's, else the processor's, else unknown.
    V5Status severite() const;
    // The folded drop zone has more actions than its row shows.
    bool depotAUneSuite() const;
    std::int64_t depotResteACacher() const;
    // The alert card's button labels: the overview's when expanded, the alert's three while it shows, else none.
    QStringList actions() const;

    int etatEntier() const { return static_cast<int>(etat()); }
    QString texteAttenteOuVide() const { return texteAttente().value_or(QString()); }

    friend bool operator==(const V5HudPresentation&, const V5HudPresentation&) = default;
};

Q_DECLARE_METATYPE(V5HudMesure)
Q_DECLARE_METATYPE(V5HudBatterie)
Q_DECLARE_METATYPE(V5HudPresentation)
