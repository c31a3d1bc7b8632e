#pragma once
// The collapsed band's content: what it shows (an alert, the current activity or the processor figure), its two
// texts, the ornaments beside them and the templates its widths are measured on, and the rotation that turns
// through the activities. Pure values and functions.

#include "HUD/Timers/V5Pomodoro.h"
#include "Date.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HUD/State/V5HudPresentation.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class Defaults;

namespace V5BandeReduite {

enum class Activite { evenement, minuteur, media, etagere };

inline constexpr std::array<Activite, 4> activites = {Activite::evenement, Activite::minuteur, Activite::media,
                                                      Activite::etagere};
QString rawValue(Activite activite);
std::optional<Activite> activiteDepuis(const QString& raw);  // exact, case-sensitive

struct Rotation {
    static constexpr const char* kCleEpinglee = "orvanel.hud.bande.epinglee";

    std::optional<Activite> epinglee;
    std::optional<Date> figeeA;  // frozen at this date; none while turning
    double decalage = 0;         // seconds spent frozen, taken off the clock

    // Frozen at `a`; an already frozen rotation keeps its earlier date.
    Rotation figee(Date a) const;
    // The pinned activity stored in `defaults`; a text naming no activity, or another kind, is none.
    static std::optional<Activite> lireLEpingle(const Defaults& defaults);
    // Stores the activity's raw value, or removes the key for none.
    static void ecrireLEpingle(std::optional<Activite> activite, Defaults& defaults);

    friend bool operator==(const Rotation&, const Rotation&) = default;
};

// What the band shows. Each case keeps its values in the fields named beside it; the others stay empty.
struct Contenu {
    enum class Cas { attente, alerte, evenement, minuteur, media, etagere, mesure, rien };
    Cas cas = Cas::rien;
    QString texte;                          // attente: the word; alerte: the figure; evenement, media: the title;
                                            // minuteur: the time left; mesure: the processor figure
    std::optional<QString> second;          // alerte: the culprit; evenement: the "when"; media: the artist;
                                            // mesure: the temperature figure; minuteur: its word
    std::int64_t fichiers = 0;              // etagere
    V5Status severite = V5Status::unknown;  // mesure: the processor's
    V5Status severiteSeconde = V5Status::unknown;  // mesure: the temperature's

    static Contenu attente(QString mot) { return {Cas::attente, std::move(mot), {}, 0, {}, {}}; }
    static Contenu alerte(QString mesure, QString coupable)
    {
        return {Cas::alerte, std::move(mesure), std::move(coupable), 0, {}, {}};
    }
    static Contenu evenement(QString titre, QString quand)
    {
        return {Cas::evenement, std::move(titre), std::move(quand), 0, {}, {}};
    }
    // The countdown's time left under "minuteur", or a focus session's under its phase's word.
    static Contenu minuteur(QString restant, QString mot = QStringLiteral("minuteur"))
    {
        return {Cas::minuteur, std::move(restant), std::move(mot), 0, {}, {}};
    }
    static Contenu media(QString titre, std::optional<QString> artiste)
    {
        return {Cas::media, std::move(titre), std::move(artiste), 0, {}, {}};
    }
    static Contenu etagere(std::int64_t fichiers) { return {Cas::etagere, {}, {}, fichiers, {}, {}}; }
    static Contenu mesure(QString processeur, std::optional<QString> seconde, V5Status severite,
                          V5Status severiteSeconde)
    {
        return {Cas::mesure, std::move(processeur), std::move(seconde), 0, severite, severiteSeconde};
    }
    static Contenu rien() { return {}; }

    friend bool operator==(const Contenu&, const Contenu&) = default;
};

// The poster: its content, drawn tight when the menu bar leaves too little room, widened for an alert or a fresh
// change of track.
struct Affiche {
    Contenu contenu;
    bool serre = false;
    bool elargie = false;

    friend bool operator==(const Affiche&, const Affiche&) = default;
};

// What the choice of the poster reads.
struct Etat {
    std::optional<QString> alerteMesure;
    std::optional<QString> alerteCoupable;
    std::optional<QString> minuteurRestant;
    // A running focus session: its phase's time left and word ("concentration", "pause"); shown in the countdown's
    // place when no countdown runs.
    std::optional<QString> seanceRestante;
    QString seanceMot;
    std::optional<QString> evenementTitre;
    std::optional<QString> evenementQuand;
    std::optional<QString> mediaTitre;
    std::optional<QString> mediaArtiste;
    std::optional<Date> mediaChangeA;
    std::int64_t fichiersPoses = 0;
    std::optional<QString> mesureValeur;
    std::optional<QString> mesureSeconde;
    V5Status mesureSeverite = V5Status::unknown;
    V5Status mesureSecondeSeverite = V5Status::unknown;
    V5HudAttente attente = V5HudAttente::premiereMesure;
    std::optional<Date> attendDepuis;
    Rotation rotation;

    friend bool operator==(const Etat&, const Etat&) = default;
};

// What is drawn beside a text.
struct Ornement {
    enum class Cas { aucun, pochette, visualiseur, organe };
    Cas cas = Cas::aucun;
    V5Icon icone = V5Icon::measureCPU;  // organe
    V5Status severite = V5Status::unknown;

    static Ornement aucun() { return {}; }
    static Ornement pochette() { return {Cas::pochette, V5Icon::measureCPU, V5Status::unknown}; }
    static Ornement visualiseur() { return {Cas::visualiseur, V5Icon::measureCPU, V5Status::unknown}; }
    static Ornement organe(V5Icon icone, V5Status severite) { return {Cas::organe, icone, severite}; }

    friend bool operator==(const Ornement&, const Ornement&) = default;
};

// The narrow no-break space between a figure and its unit.
inline constexpr char16_t kEspaceFine = u'\u202F';

// A focus session at `a` written into `etat`: its phase's time left and word; nothing for none.
void avecLaSeance(Etat& etat, const std::optional<V5Pomodoro>& seance, Date a);

// The poster for `etat` at `maintenant`: an alert, then a track changed less than 2.5 s ago, then the pinned or
// turning activity, then the processor figure or the waiting word. Never tight.
Affiche afficher(const Etat& etat, Date maintenant);
std::pair<QString, QString> textes(const Affiche& affiche);
std::pair<Ornement, Ornement> ornements(const Affiche& affiche);
// The texts with their digits widened to "8", so that one measured width holds for every value.
std::pair<QString, QString> gabarits(const Affiche& affiche);
// "Sans réponse" once the agent has not answered for 8 s, else "Mesure en cours".
QString motDAttente(V5HudAttente attente, std::optional<Date> depuis, Date maintenant);
// The activity shown at `a` among `nombre`: each stays 10 s.
int indexDuTour(Date a, int nombre);
// "888" and the unit part after the leading figure.
QString gabaritDeMesure(const QString& texte);
// Every run of digits as as many "8", at least two.
QString gabaritDeDecompte(const QString& texte);
// "dans " or "encore " and a fixed hours-and-minutes template, else the countdown template.
QString gabaritDuQuand(const QString& texte);

}  // namespace V5BandeReduite
