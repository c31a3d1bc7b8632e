#pragma once
// What the shelf module's QML binds to: the values of V5EtagereVue for entries given as maps {chemin, poseLe
// (seconds since 2001-01-01)}, the faces and symbols it draws with, and the data an entry carries when dragged out.

#include "V5EtagereVue.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

class V5EtagereLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int glypheDEnTete READ glypheDEnTete CONSTANT)
    Q_PROPERTY(QString symboleDeZone READ symboleDeZone CONSTANT)
    Q_PROPERTY(QFont policeDuSymbole READ policeDuSymbole CONSTANT)
    Q_PROPERTY(QFont policeDeZone READ policeDeZone CONSTANT)
    Q_PROPERTY(QFont policeDuNom READ policeDuNom CONSTANT)
    Q_PROPERTY(QString etiquetteDeZone READ etiquetteDeZone CONSTANT)
    Q_PROPERTY(double largeurDEntree READ largeurDEntree CONSTANT)
    Q_PROPERTY(double coteDeVignette READ coteDeVignette CONSTANT)
    Q_PROPERTY(int nombreDeRangees READ nombreDeRangees CONSTANT)

public:
    using QObject::QObject;

    static int glypheDEnTete();
    static QString symboleDeZone();
    static QFont policeDuSymbole();  // 13 points, medium
    static QFont policeDeZone();     // 11 points, medium
    static QFont policeDuNom();      // 11 points, medium
    static QString etiquetteDeZone() { return V5EtagereVue::etiquetteDeZone(); }
    // {titre, geste}: geste is the gesture's name, empty for a divider; `revelable`: this desktop has a file manager.
    Q_INVOKABLE static QVariantList menu(bool revelable);
    static double largeurDEntree() { return V5EtagereVue::kLargeurDEntree; }
    static double coteDeVignette() { return V5EtagereVue::kCoteDeVignette; }
    static int nombreDeRangees() { return V5EtagereVue::kRangees; }

    Q_INVOKABLE static QString unite(int nombre) { return V5EtagereVue::unite(nombre); }
    // Empty below 1 byte.
    Q_INVOKABLE static QString ligneDePoids(double poidsTotal);
    Q_INVOKABLE static QString nom(const QString& chemin);
    Q_INVOKABLE static QString nomCoupe(const QString& chemin, double largeur);
    Q_INVOKABLE static QString texteDeZone(bool vif) { return V5EtagereVue::texteDeZone(vif); }
    // What an entry dragged out carries: its file URL, or nothing when the file cannot be read.
    Q_INVOKABLE static QVariantMap donneesGlissees(const QString& chemin);

    static QString nomDuGeste(V5FichierGeste geste);
    static std::optional<V5FichierGeste> gesteNomme(const QString& nom);
};
