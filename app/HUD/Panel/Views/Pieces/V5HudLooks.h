#pragma once
// What the notch panel's shared pieces bind to: the panel's inks read dark, the tile's faces, the marquee's rules
// and the check a picture file passes before it is shown. QML only places them.

#include <QColor>
#include <QFont>
#include <QObject>
#include <QUrl>
#include <QtQmlIntegration>

class V5HudLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor forte READ forte CONSTANT)
    Q_PROPERTY(QColor moyenne READ moyenne CONSTANT)
    Q_PROPERTY(QColor faible READ faible CONSTANT)
    Q_PROPERTY(QColor muette READ muette CONSTANT)
    Q_PROPERTY(QColor caseChoisie READ caseChoisie CONSTANT)
    Q_PROPERTY(QColor releve READ releve CONSTANT)
    Q_PROPERTY(QColor fondDuDock READ fondDuDock CONSTANT)
    Q_PROPERTY(QColor releveDoux READ releveDoux CONSTANT)
    Q_PROPERTY(QColor donnee READ donnee CONSTANT)
    Q_PROPERTY(QColor travail READ travail CONSTANT)
    Q_PROPERTY(QColor respiration READ respiration CONSTANT)
    Q_PROPERTY(QColor fondDuPanneau READ fondDuPanneau CONSTANT)
    Q_PROPERTY(QColor tuileSurPanneau READ tuileSurPanneau CONSTANT)
    Q_PROPERTY(QFont enTete READ enTete CONSTANT)
    Q_PROPERTY(QFont herosValeur READ herosValeur CONSTANT)
    Q_PROPERTY(QFont herosUnite READ herosUnite CONSTANT)
    Q_PROPERTY(int herosTailleMinimale READ herosTailleMinimale CONSTANT)
    Q_PROPERTY(QFont donneeValeur READ donneeValeur CONSTANT)
    Q_PROPERTY(QFont donneeUnite READ donneeUnite CONSTANT)
    Q_PROPERTY(int donneeTailleMinimale READ donneeTailleMinimale CONSTANT)
    Q_PROPERTY(QFont legende READ legende CONSTANT)
    Q_PROPERTY(double ecartDuDefilement READ ecartDuDefilement CONSTANT)
    Q_PROPERTY(QColor materiau READ materiau CONSTANT)
    Q_PROPERTY(QFont symboleDeCommande READ symboleDeCommande CONSTANT)
    Q_PROPERTY(int intervalleDImage READ intervalleDImage CONSTANT)
    Q_PROPERTY(QFont etiquetteDeChamp READ etiquetteDeChamp CONSTANT)
    Q_PROPERTY(QFont valeurDeChamp READ valeurDeChamp CONSTANT)
    Q_PROPERTY(QFont motDuVide READ motDuVide CONSTANT)
    Q_PROPERTY(QFont precisionDuVide READ precisionDuVide CONSTANT)
    Q_PROPERTY(QFont titreDeGeste READ titreDeGeste CONSTANT)
    Q_PROPERTY(QFont texteDeMenu READ texteDeMenu CONSTANT)

public:
    using QObject::QObject;

    QColor forte() const;
    QColor moyenne() const;
    QColor faible() const;
    QColor muette() const;
    QColor caseChoisie() const;
    QColor releve() const;
    QColor fondDuDock() const;
    QColor releveDoux() const;
    QColor donnee() const;
    QColor travail() const;
    QColor respiration() const;
    // The black of the panel the pieces stand on.
    QColor fondDuPanneau() const { return Qt::black; }
    // A tile's pane over that black, as one opaque colour.
    QColor tuileSurPanneau() const;

    QFont enTete() const;  // the tile header's title, in the case it is given
    QFont herosValeur() const;
    QFont herosUnite() const;
    int herosTailleMinimale() const;  // 60 % of the large figure, in whole pixels, never below
    QFont donneeValeur() const;
    QFont donneeUnite() const;
    int donneeTailleMinimale() const;  // 70 % of the small figure
    QFont legende() const;
    QFont texteDeMenu() const;  // the entries of a menu over the panel

    double ecartDuDefilement() const;
    Q_INVOKABLE bool defile(bool anime, double largeurDuTexte, double largeur) const;
    Q_INVOKABLE double dureeDuCycle(double largeurDuTexte) const;  // seconds

    // The heads-up material, approximated by a translucent dark fill: nothing behind the window is blurred.
    QColor materiau() const;
    // A system symbol of a small command: the catalogue's glyph font at the size its symbols read as 10 points.
    QFont symboleDeCommande() const;
    Q_INVOKABLE QString symbole(const QString& nom) const;  // empty for a name outside the catalogue
    int intervalleDImage() const;                           // milliseconds between two frames of a timeline
    // Seconds since 2001-01-01 on the given clock, or on the system's when there is none.
    Q_INVOKABLE double secondes(QObject* horloge) const;
    // The milliseconds to the panel's next tick date on the handle's clock (the system's for none): one-second
    // timers wait it, so that every reading of the panel is made at the same moments.
    Q_INVOKABLE int attenteDuTic(QObject* horloge) const;
    Q_INVOKABLE double opaciteDuPoint(int indice, double t, bool anime) const;
    Q_INVOKABLE double hauteurDeBarre(int indice, double h, double t, bool anime) const;
    Q_INVOKABLE int colonnesDeFiche(int colonnes) const;
    Q_INVOKABLE QString libelleDeChamp(const QString& etiquette, const QString& valeur, const QString& precision) const;
    QFont etiquetteDeChamp() const;  // upper case, tracked 0.6
    QFont valeurDeChamp() const;
    Q_INVOKABLE double opaciteDesActions(bool survolee) const;
    Q_INVOKABLE QColor teinteDAction(bool destructeur) const;
    Q_INVOKABLE double margeHorizontale(double dessin) const;
    // A `verticale` that is not a number means none was given.
    Q_INVOKABLE double margeVerticale(double dessin, double verticale) const;
    QFont motDuVide() const;
    QFont precisionDuVide() const;
    QFont titreDeGeste() const;
    Q_INVOKABLE QColor encreDeGeste(bool secondaire, bool aTeinte) const;
    Q_INVOKABLE QColor teinteDeTemperature(double degres) const;
    Q_INVOKABLE QString enClair(double secondes) const;

    // The URL itself when it names a local picture the image reader can decode within its allocation limit, its
    // first frame included; otherwise an empty URL, so nothing is shown and nothing is fetched.
    Q_INVOKABLE QUrl imageLisible(const QUrl& url) const;
    static QUrl verifierImage(const QUrl& url);
};
