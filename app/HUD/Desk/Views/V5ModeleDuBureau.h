#pragma once
// The desk's data as its widgets' QML views read it, and each widget's body lines, header controls and open
// action computed from it. Colours come resolved for the appearance the view asks for.

#include "V5BureauVue.h"
#include "V5IconeAjustee.h"

#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

class V5ModeleDuBureau : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    // The artwork of the track, under the name "pochette".
    Q_PROPERTY(V5FournisseurDIcones* pochette READ pochette CONSTANT)

public:
    explicit V5ModeleDuBureau(QObject* parent = nullptr);
    void setDonnees(V5DonneesDuBureau donnees);
    const V5DonneesDuBureau& donnees() const { return m_donnees; }
    int revision() const { return m_revision; }
    V5FournisseurDIcones* pochette() const { return m_pochette; }

    // [{sorte: "legende" | "valeur" | "media" | "meteo" | "chouette" | "date", texte, teinte, jauge (or
    // undefined), legende, pochette, ciel, teinteDuCiel, teinteDeTemperature (or undefined), cacheeAuxAides}].
    Q_INVOKABLE QVariantList corps(int widget, bool sombre) const;
    // [{symbole, mot, geste}].
    Q_INVOKABLE QVariantList commandes(int widget) const;
    // The module a tap opens, or undefined.
    Q_INVOKABLE QVariant ouvrir(int widget, bool enComposition) const;
    // The time ("jmm") and the day ("EEEdMMM") of an instant in seconds since 2001, in the user's locale.
    Q_INVOKABLE QString heure(double secondes) const;
    Q_INVOKABLE QString jour(double secondes) const;
    Q_INVOKABLE QFont valeur() const;      // 24 points, semibold
    Q_INVOKABLE QFont legende() const;     // 10 points
    Q_INVOKABLE QFont invitation() const;  // 15 points, semibold
    Q_INVOKABLE QFont ciel() const;        // the sky symbol at 17 points

signals:
    void changed();

private:
    void relirePochette();

    V5DonneesDuBureau m_donnees;
    V5FournisseurDIcones* m_pochette;
    int m_revision = 0;
};
