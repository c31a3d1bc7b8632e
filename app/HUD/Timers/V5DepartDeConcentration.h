#pragma once
// The start choices of the focus start module: the five methods, one countdown per preset and a countdown of a
// typed length, with the chip, explanation and lines of each.

#include "V5Pomodoro.h"

#include <QString>
#include <QStringList>

#include <span>
#include <vector>

class V5DepartDeConcentration {
public:
    enum class Sorte { seance, minuteur, minuteurLibre };

    static V5DepartDeConcentration seance(V5MethodeDeConcentration methode);
    static V5DepartDeConcentration minuteur(double secondes);
    static V5DepartDeConcentration minuteurLibre();

    Sorte sorte() const { return m_sorte; }
    V5MethodeDeConcentration methode() const { return m_methode; }  // of a session
    double duree() const { return m_duree; }                        // of a countdown

    // The methods in order, one countdown per given duration, then the typed countdown.
    static std::vector<V5DepartDeConcentration> liste(std::span<const double> minuteurs);
    QString pastille() const;
    QString explication(const V5PomodoroReglage& perso) const;
    QStringList lignes(const V5PomodoroReglage& perso) const;
    // "20 s", "25 min", "1 min 40 s".
    static QString enDuree(double secondes);

    // The case and its own payload only.
    friend bool operator==(const V5DepartDeConcentration& gauche, const V5DepartDeConcentration& droite);

private:
    V5DepartDeConcentration(Sorte sorte, V5MethodeDeConcentration methode, double duree)
        : m_sorte(sorte), m_methode(methode), m_duree(duree)
    {}

    Sorte m_sorte;
    V5MethodeDeConcentration m_methode;
    double m_duree;
};
