#pragma once
// One agenda module's state as its QML view reads it, and the view's values computed from it at an instant: the
// access frame, the calendar's month grid, next events, chosen day and detail sheet. Colours come resolved for the
// appearance the view asks for; dates travel as seconds since 2001-01-01.

#include "V5AgendaVue.h"
#include "V5TachesVue.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

class V5ModeleDAgenda : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int acces READ acces NOTIFY etatChanged)
    Q_PROPERTY(bool demandeEnCours READ demandeEnCours NOTIFY etatChanged)
    Q_PROPERTY(int revision READ revision NOTIFY etatChanged)

public:
    using QObject::QObject;

    const V5EtatDAgenda& etat() const { return m_etat; }
    void setEtat(V5EtatDAgenda etat);
    int acces() const { return int(m_etat.acces); }
    bool demandeEnCours() const { return m_etat.demandeEnCours; }
    int revision() const { return m_revision; }  // counts the changes, for bindings to follow them

    // {fiche: null | [champs], titreDuMois, enTetes, cases, prochains, vide, journee: null | {jour, compte, lignes,
    // vide}}; `jourChoisi` and `ouvert` may be undefined.
    Q_INVOKABLE QVariantMap calendrier(double maintenant, const QVariant& jourChoisi, const QVariant& ouvert,
                                       bool sombre) const;
    // {figure, boutons: [{collection, nom, icone, compte, ...}], lignes: [{id, titre, symbole, ...}], vide: {mot,
    // glyphe, precision}} for the chosen tab (a V5CollectionDeTaches) at `maintenant`.
    Q_INVOKABLE QVariantMap taches(double maintenant, int collection, bool sombre) const;
    // The chosen day after a tap on `jour`: undefined when it was already chosen.
    Q_INVOKABLE QVariant choisir(const QVariant& jourChoisi, double jour) const;

signals:
    void etatChanged();

private:
    V5EtatDAgenda m_etat;
    int m_revision = 0;
};

// The agenda modules' fonts and the capsule button's inks.
class V5AgendaLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // {corps: "amorce" | "contenu" | "refus", titre, phrase, bouton, boutonActif, refus: {glyphe, mot, precision,
    // gestes}}; `acces` is a V5AccesAgenda and `quoi` a V5DomaineDAgenda.
    Q_INVOKABLE QVariantMap cadre(int acces, bool demandeEnCours, int quoi, bool autreDomaineAAccorder) const;
    Q_INVOKABLE int glypheDuCalendrier() const { return int(V5Icon::contentCalendar); }
    // The notch face at one of its steps (10…20 points) and a QFont weight.
    Q_INVOKABLE QFont hud(int points, int poids) const;
    Q_INVOKABLE QFont label() const;
    Q_INVOKABLE QFont enTeteDeGrille() const;  // 10 points, semibold, tracked 0.4
    Q_INVOKABLE QFont bodyStrong() const;
    Q_INVOKABLE QFont symboleDeCase() const;     // a reminder's check, drawn as tall as 12-point text
    Q_INVOKABLE QFont grandeMesure() const;      // the readout size, semibold
    Q_INVOKABLE QFont titreDeRepos() const;      // 24 points, semibold
    Q_INVOKABLE QFont etiquetteEspacee() const;  // the label face tracked 1.1, in the case it is given
    Q_INVOKABLE QColor encreDuBouton(bool plein) const;
    Q_INVOKABLE QColor capsuleDuBouton(bool plein) const;
};
