#pragma once
// The weather module's inputs as its QML view reads them (state, stored city, found cities, search flag, the
// service's name) and the view's values computed from them. Colours come resolved dark; the reading's age is read
// on the clock given, the system's by default.

#include "V5MeteoVue.h"

#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

#include <optional>
#include <vector>

class Clock;

class V5ModeleDeMeteo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool cherche READ cherche NOTIFY changed)

public:
    explicit V5ModeleDeMeteo(QObject* parent = nullptr);
    void setEtat(V5EtatMeteo etat);
    void setVille(std::optional<V5VilleMeteo> ville);
    void setCandidates(std::vector<V5VilleMeteo> candidates);
    void setCherche(bool cherche);
    // The name of the last search when the service did not answer it; none otherwise.
    void setRechercheEchouee(std::optional<QString> nom);
    void setService(QString nomAffiche);
    void setHorloge(const Clock& horloge);
    int revision() const { return m_revision; }
    bool cherche() const { return m_cherche; }

    // {contenu: "lecture" | "echec" | "amorce" | "recherche" | "attente", horsLigne, vide, amorce, activer, heros,
    // legende, gestes, cases, villes, indice, reessayer ({titre, nom}: a failed search to submit again)}; only the
    // parts of the content shown are filled.
    Q_INVOKABLE QVariantMap presentation() const;
    // The capsule's {police, marge, hauteur, encre, fond}.
    Q_INVOKABLE QVariantMap bouton(bool primaire, bool grand) const;
    // The trimmed name to search, or undefined when nothing is left.
    Q_INVOKABLE QVariant chercher(const QString& saisie) const;
    // The notch face at one of its steps and a QFont weight; the large figures in the metric face.
    Q_INVOKABLE QFont hud(int points, int poids) const;
    Q_INVOKABLE QFont temperature() const;      // 46 points, semibold
    Q_INVOKABLE QFont mesure() const;           // 24 points, semibold
    Q_INVOKABLE QFont etiquetteDeCase() const;  // 11 points, semibold, tracked 0.12
    // A system symbol at `points` in the catalogue's face, as large as text of that size reads.
    Q_INVOKABLE QFont symbole(double points, int poids) const;
    Q_INVOKABLE int glypheDeRecherche() const { return int(V5Icon::actionSearch); }

signals:
    void changed();

private:
    void changer();

    V5EtatMeteo m_etat;
    std::optional<V5VilleMeteo> m_ville;
    std::vector<V5VilleMeteo> m_candidates;
    bool m_cherche = false;
    std::optional<QString> m_rechercheEchouee;
    QString m_service;
    const Clock* m_horloge;
    int m_revision = 0;
};
