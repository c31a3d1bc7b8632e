#pragma once
// What the media module's QML binds to: the text lines, the accent and subtitle colours, the source button's
// label, the controls' inputs and the volume slider's values of a record, its fonts and inks, whether the media keys
// reach the player and the permission button's opener. QML places them and composes the media pieces.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QVariant>
#include <QtQmlIntegration>

class V5ModuleMediasLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QFont policeDuTitre READ policeDuTitre CONSTANT)
    Q_PROPERTY(QFont policeDuSousTitre READ policeDuSousTitre CONSTANT)
    Q_PROPERTY(QFont policeDeLAlbum READ policeDeLAlbum CONSTANT)
    Q_PROPERTY(QFont policeDeLaSource READ policeDeLaSource CONSTANT)
    Q_PROPERTY(QFont flecheDeLaSource READ flecheDeLaSource CONSTANT)
    Q_PROPERTY(QString fleche READ fleche CONSTANT)
    Q_PROPERTY(QFont glypheDuVolume READ glypheDuVolume CONSTANT)
    Q_PROPERTY(QString volumeFort READ volumeFort CONSTANT)
    Q_PROPERTY(QColor forte READ forte CONSTANT)
    Q_PROPERTY(QColor moyenne READ moyenne CONSTANT)
    Q_PROPERTY(QColor faible READ faible CONSTANT)
    Q_PROPERTY(QColor releve READ releve CONSTANT)
    Q_PROPERTY(QColor pisteDuVolume READ pisteDuVolume CONSTANT)
    Q_PROPERTY(double largeurDuTexte READ largeurDuTexte CONSTANT)
    Q_PROPERTY(double largeurDuCurseur READ largeurDuCurseur CONSTANT)
    Q_PROPERTY(double coteDuBoutonDeVolume READ coteDuBoutonDeVolume CONSTANT)
public:
    using QObject::QObject;

    QFont policeDuTitre() const;      // the notch's 19, semibold
    QFont policeDuSousTitre() const;  // 17, medium
    QFont policeDeLAlbum() const;     // 13, medium
    QFont policeDeLaSource() const;   // 11, medium
    QFont flecheDeLaSource() const;   // the symbols at 10, bold
    QString fleche() const;
    QFont glypheDuVolume() const;  // the symbols at 11, semibold
    QString volumeFort() const;
    QColor forte() const;
    QColor moyenne() const;
    QColor faible() const;
    QColor releve() const;
    QColor pisteDuVolume() const;  // white at 14 %
    double largeurDuTexte() const;
    double largeurDuCurseur() const;
    double coteDuBoutonDeVolume() const;

    // "page" or "carte": {cote, pave ("croix" or "rangee"), rythme, ecartDesBandes, hauteurDeLaBandeHaute,
    // hauteurDeLaBandeBasse}.
    Q_INVOKABLE QVariantMap configuration(const QString& nom) const;

    // The record's fields as the pieces take them (`teinte` a map {r, v, b} or nothing; `repetition` "aucune",
    // "une", "toutes" or nothing): {titre, sousTitre, album (texts or undefined), accent, couleurDuSousTitre,
    // source (the button's name or ""), libelleDeLaSource, enLecture, commandable, repetition, aleatoire}.
    Q_INVOKABLE QVariantMap valeurs(const QString& titre, const QVariant& artiste, const QVariant& album,
                                    const QVariant& duree, double vitesse, const QVariant& teinte,
                                    const QString& source, const QVariant& repetition, const QVariant& aleatoire,
                                    bool touchesDisponibles) const;
    // The bottom band's limit: undefined for none.
    Q_INVOKABLE QVariant hauteurDeLaBandeBasse(const QVariant& duree, double hauteur) const;

    // {niveau, glyphe (the text), nomDuGlyphe, remplissage, decalageDuBouton, valeur} over a track `largeur` wide.
    Q_INVOKABLE QVariantMap curseur(const QVariant& volume, double largeur) const;
    Q_INVOKABLE double niveauTire(double x, double largeur) const;
    Q_INVOKABLE double volumeAjuste(const QVariant& volume, int pas) const;

    // Whether the session's display takes synthetic media keys; asked of the display at each call.
    Q_INVOKABLE bool touchesDisponibles() const;
    Q_INVOKABLE void ouvrirLesReglages() const;
};
