#pragma once
// What the module shell's views bind to: the dock buttons' inks and words, the pin menu's entry, the dock's
// hover, the placeholder's lines, and the screen's hollow, band and panel size. Modules are their enumeration
// values; a screen is a map of rectangles ("cadre", and optionally "auxiliaireGauche", "auxiliaireDroite",
// "visible"). QML only places what these return.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

struct V5HudEcran;

class V5CoquilleLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString etiquetteDuDock READ etiquetteDuDock CONSTANT)
    Q_PROPERTY(QString ligneDAttente READ ligneDAttente CONSTANT)
    Q_PROPERTY(QColor traitDuDock READ traitDuDock CONSTANT)
    Q_PROPERTY(QColor fondDAttente READ fondDAttente CONSTANT)
    Q_PROPERTY(QColor traitDAttente READ traitDAttente CONSTANT)
    Q_PROPERTY(QFont explicationDAttente READ explicationDAttente CONSTANT)
    Q_PROPERTY(QFont tailleDAttente READ tailleDAttente CONSTANT)

public:
    using QObject::QObject;

    QString etiquetteDuDock() const;
    QString ligneDAttente() const;
    QColor traitDuDock() const { return QColor::fromRgbF(1, 1, 1, 0.16f); }
    QColor fondDAttente() const { return QColor::fromRgbF(1, 1, 1, 0.04f); }
    QColor traitDAttente() const { return QColor::fromRgbF(1, 1, 1, 0.06f); }
    QFont explicationDAttente() const;
    QFont tailleDAttente() const;

    // {encre, fond (transparent for none), aide, valeur, choisi}.
    Q_INVOKABLE QVariantMap bouton(int module, int courant, const QVariantList& sansContenu, bool survole) const;
    // The hover once the pointer left `quitte`; -1 for none.
    Q_INVOKABLE int survolApresSortie(int survole, int quitte) const;
    // {texte, passe (an activity's raw value, empty for none)}; an empty map without a band activity.
    Q_INVOKABLE QVariantMap entreeDEpingle(int module, const QString& epinglee) const;
    Q_INVOKABLE int glyphe(int module) const;
    Q_INVOKABLE QString titre(int module) const;
    Q_INVOKABLE QString explication(int module) const;

    Q_INVOKABLE double creux(const QVariantMap& ecran) const;
    Q_INVOKABLE double hauteurBande(const QVariantMap& ecran) const;
    Q_INVOKABLE QSizeF taillePanneau(const QVariantMap& ecran, int module) const;

    static V5HudEcran ecranDepuis(const QVariantMap& carte);
};
