#pragma once
// The focus start module's presentation and gestures: one card per method, one chip per preset, the start button
// and the chime switch, all read from the chosen method, the presets, the chime switch and the custom settings,
// plus the choice the user picked while the module is shown. The view places what these return and forwards taps.

#include "V5DepartDeConcentration.h"
#include "V5Minuteur.h"
#include "V5Pomodoro.h"

#include "Design/V5/V5Color.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct V5CarteDeMethode {
    V5DepartDeConcentration choix;
    QString titre;
    QString sousTitre;  // may be empty
    bool choisie = false;
    QString bulle;
    QString libelleAccessible;
    // The rhythm bar, drawn only when both lengths are above 0.
    double travail = 0;
    double pause = 0;
    bool aUneBarre() const { return travail > 0 && pause > 0; }
};

struct V5PastilleDeMinuteur {
    V5DepartDeConcentration choix;
    QString libelle;
    QString explication;  // tooltip and accessibility label
    bool choisie = false;
};

struct V5InterrupteurDuSon {
    QString symbole;
    QString mot;  // also the accessibility label
    V5DynColor teinte;
    QString bulle;
};

class V5ModuleConcentration {
public:
    struct Rappels {
        std::function<void(V5MethodeDeConcentration)> surMethode;
        std::function<void(const V5DepartDeConcentration&)> surDepart;
        std::function<void(bool)> surSon;
        std::function<void(double)> surMinuteur;
        std::function<void(bool)> surSaisie;
    };

    static constexpr int kMethodesOffertes = 5;
    // Lowered per colour channel on a chosen card, whose background is white.
    static constexpr double kAssombrissement = 0.28;

    V5ModuleConcentration(V5MethodeDeConcentration methode, V5MinuteurDurees dureesDuMinuteur, bool sonActif,
                          V5PomodoroReglage reglagePersoDeConcentration, Rappels rappels = {});

    // The picked choice, else a session by the stored method.
    V5DepartDeConcentration choixCourant() const;
    const std::optional<V5DepartDeConcentration>& departChoisi() const { return m_departChoisi; }

    std::vector<V5CarteDeMethode> cartes() const;
    std::vector<V5PastilleDeMinuteur> pastilles() const;
    // "Démarrer 25 / 5", also the accessibility label.
    QString texteDuDepart() const;
    // The typed countdown starts from its own field, not from this button.
    bool departAgit() const;
    V5InterrupteurDuSon interrupteurDuSon() const;

    // Width of the break part of a bar `largeur` wide: its share of the rhythm, kept between 3 points and the
    // width less 3.
    static double largeurDeLaPause(double travail, double pause, double largeur);
    // The two rhythm inks as the notch draws them, lowered on a chosen card.
    static QColor couleurDuTravail(bool choisie);
    static QColor couleurDeLaPause(bool choisie);
    static QColor assombrie(const QColor& couleur, double quantite);

    // Gestures.
    void toucherLaCarte(V5MethodeDeConcentration methode);
    void toucherLaPastille(double secondes);
    void demarrer() const;
    void basculerLeSon() const;
    const Rappels& rappels() const { return m_rappels; }

private:
    V5MethodeDeConcentration m_methode;
    V5MinuteurDurees m_durees;
    bool m_sonActif;
    V5PomodoroReglage m_perso;
    Rappels m_rappels;
    std::optional<V5DepartDeConcentration> m_departChoisi;
};
