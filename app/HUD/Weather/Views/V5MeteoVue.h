#pragma once
// What the weather module draws, as plain values: the state switch, the consent tile's texts, the waiting and
// failure states, the capsule buttons, the sky badge, the reading's hero, legend and measure tiles, and the city
// search's submission, rows and hint. The module never reads the network or a timer; the age of a reading is
// read against the clock it is given.

#include "Design/V5/V5Icon.h"
#include "V5Meteo.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <vector>

class Clock;

namespace V5ModuleMeteo {
// Three rows and their two 8-point gaps make 236 points.
inline constexpr double kHauteurDeCase = 220.0 / 3.0;
inline constexpr double kLargeurDuHeros = 248;

QColor teinteDeLAmorce();  // the consent badge
QColor teinteDuLieu();     // the place symbols
QColor teinteDAlerte();    // the offline legend, read dark

enum class Contenu { lecture, echec, amorce, recherche, attente };
// aucun: the content draws its own frame; rangee: a row on a stretched tile; colonne: a column on one.
enum class Conteneur { aucun, rangee, colonne };
struct Aiguillage {
    Contenu contenu = Contenu::amorce;
    Conteneur conteneur = Conteneur::rangee;
    std::optional<V5ReleveMeteo> releve;  // lecture only
    bool horsLigne = false;
    friend bool operator==(const Aiguillage&, const Aiguillage&) = default;
};
// A `releve` state carrying no reading waits, as a reading asked for with nothing on screen does.
Aiguillage aiguiller(const V5EtatMeteo& etat);

struct Geste {
    QString id;
    QString titre;
    bool secondaire = false;
    friend bool operator==(const Geste&, const Geste&) = default;
};
struct EtatVide {
    V5Icon glyphe = V5Icon::contentMeteo;
    QString mot;
    QString precision;
    std::vector<Geste> gestes;
    bool compact = false;
    bool enCours = false;
    friend bool operator==(const EtatVide&, const EtatVide&) = default;
};
// "Paris — la réponse d’<service> arrive.", or "La réponse d’<service> arrive." without a city.
QString precisionDAttente(const std::optional<V5VilleMeteo>& ville, const QString& service);
EtatVide attente(const std::optional<V5VilleMeteo>& ville, const QString& service);
EtatVide echec();

struct Amorce {
    QString titre;
    QString phrase;
    QString note;
    friend bool operator==(const Amorce&, const Amorce&) = default;
};
Amorce amorce();

// The capsule button's size and inks: `grand` chooses the size, `primaire` the colours.
struct AllureDeBouton {
    QFont police;
    double marge = 0;  // left and right
    double hauteur = 0;
    QColor encre;
    QColor fond;
};
AllureDeBouton allureDuBouton(bool primaire, bool grand);

// One button of a row; `action` names the callback it calls.
struct Bouton {
    QString titre;
    bool primaire = false;
    bool grand = false;
    QString action;
    friend bool operator==(const Bouton&, const Bouton&) = default;
};
Bouton boutonActiver();
// Réessayer (offline) or Changer de ville, then Éteindre.
std::vector<Bouton> gestes(bool horsLigne);

// The sky badge: a disc and its inner ring in the tint, the symbol over them; `cote` whatever the glyph.
struct Pastille {
    QString symbole;
    double cote = 0;
    double glyphe = 0;
    QColor disque;
    QColor anneau;
    double largeurDAnneau = 1;
    QColor teinte;
};
Pastille pastille(const QString& symbole, const QColor& teinte, double cote, double glyphe);

// The faint ink offline, else the sky's colour.
QColor teinteDuReleve(const V5ReleveMeteo& releve, bool horsLigne);

struct Heros {
    Pastille pastille;
    QString temperature;
    QColor teinteDeTemperature;
    QString ciel;
    QColor teinteDuCiel;
    std::optional<QString> ressenti;  // "Ressenti 3°", only a whole degree or more away
    QString voix;                     // "Paris, 21°, Ciel dégagé"
};
Heros heros(const V5ReleveMeteo& releve, bool horsLigne);

// "Paris · il y a 3 min", offline "Paris · hors ligne, relevé il y a 3 min".
QString phraseDeLegende(const V5ReleveMeteo& releve, bool horsLigne, const Clock& horloge);
struct Legende {
    QString symbole;
    QColor teinteDuSymbole;
    QString texte;
    QColor teinte;
};
Legende legende(const V5ReleveMeteo& releve, bool horsLigne, const Clock& horloge);

struct Signe {
    QString symbole;
    QColor teinte;
};
Signe signeDeLaMesure(const QString& etiquette, const V5ReleveMeteo& releve);
QColor teinteDeLUV(std::optional<double> uv);

struct Morceau {
    QString texte;
    QColor teinte;
    friend bool operator==(const Morceau&, const Morceau&) = default;
};
// "Max / min" with both temperatures: each in its temperature's colour around a faint slash; anything else the
// value as written, white.
std::vector<Morceau> valeurDeMesure(const QString& etiquette, const QString& valeur, const V5ReleveMeteo& releve);

struct CaseDeMesure {
    QString etiquette;  // in capitals
    Signe signe;
    std::vector<Morceau> valeur;
    QString voix;  // "Vent : 12 km/h"
};
std::vector<CaseDeMesure> mesures(const V5ReleveMeteo& releve);

// The typed name without its outer blanks and line breaks; nothing when no other character is left.
std::optional<QString> chercher(const QString& saisie);

struct LigneDeVille {
    V5VilleMeteo ville;
    QString etiquette;
    QString voix;  // "Choisir Paris, Île-de-France"
};
// The first four, in the order received.
std::vector<LigneDeVille> lignesDeVilles(const std::vector<V5VilleMeteo>& candidates);
// Shown when there is no city to list: the search running, the last one the service did not answer, or the
// invitation.
QString indice(bool cherche, bool echouee = false);
// The retry of a search the service did not answer.
inline const QString kReessayerLaRecherche = QStringLiteral("Réessayer");
}  // namespace V5ModuleMeteo
