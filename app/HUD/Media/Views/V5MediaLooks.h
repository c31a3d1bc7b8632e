#pragma once
// What the media module's artwork tile and progress bar bind to: the tile's values, the playing application's name
// and icon, the bar's fraction and texts at an instant, its drag and adjustments; a cadence on the shared clock; and
// the painted artwork, clipped to continuous corners (the software scene graph clips no path). QML only places them.

#include "PaintedImageItem.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariant>
#include <QtQmlIntegration>

#include <cstdint>

class OrvanelClockHandle;

class V5MediaLooks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor fondDeLaTuile READ fondDeLaTuile CONSTANT)
    Q_PROPERTY(QColor glypheDeLaTuile READ glypheDeLaTuile CONSTANT)
    Q_PROPERTY(QColor piste READ piste CONSTANT)
    Q_PROPERTY(QColor temps READ temps CONSTANT)
    Q_PROPERTY(QFont policeDesTemps READ policeDesTemps CONSTANT)
    Q_PROPERTY(QColor ombreDeLaPoignee READ ombreDeLaPoignee CONSTANT)
    Q_PROPERTY(int retourApresTirage READ retourApresTirage CONSTANT)
public:
    using QObject::QObject;

    QColor fondDeLaTuile() const;     // white at 12 %
    QColor glypheDeLaTuile() const;   // the panel's faint ink
    QColor piste() const;             // white at 16 %
    QColor temps() const;             // white at 55 %
    QFont policeDesTemps() const;     // 11 points, medium, digits of one width
    QColor ombreDeLaPoignee() const;  // black at 45 %
    int retourApresTirage() const;    // milliseconds the dragged position stays after release

    // `duree`: seconds or undefined. {avecPochette, glyphe, texteDuGlyphe, tailleDuGlyphe, rayon, icone ("aucune",
    // "badge", "pleineTuile"), coteDeLIcone, marge, etiquette}.
    Q_INVOKABLE QVariantMap tuile(const QVariant& duree, bool avecPochette, double cote, bool iconeTrouvee,
                                  const QString& titre) const;
    // The symbol font at `pixels`, semibold.
    Q_INVOKABLE QFont policeDuGlyphe(double pixels) const;
    // The application's icon file from its entry; an empty address when there is none.
    Q_INVOKABLE QUrl iconeDeLaSource(const QString& source) const;
    Q_INVOKABLE QString nomDeLaSource(const QString& source) const;  // empty for none

    // {duree, position, fraction, avecTemps, ecoule, restant}; numbers absent as undefined; `maintenant` and
    // `releveA` in seconds since 2001.
    Q_INVOKABLE QVariantMap etat(const QVariant& duree, const QVariant& positionRelevee, const QVariant& releveA,
                                 double vitesse, double maintenant, const QVariant& tiree) const;
    Q_INVOKABLE QVariant positionTiree(const QVariant& duree, double x, double largeur) const;  // undefined: none
    Q_INVOKABLE QVariant ajuste(double position, const QVariant& duree, int pas) const;
    Q_INVOKABLE int intervalle(double vitesse) const;  // milliseconds between two ticks
    Q_INVOKABLE QString minutes(double secondes) const;

    // The playback controls: {haut, transport (a list), bas, largeurDeLaRangee, hauteurDeLaRangee}, each button
    // {controle, texte (the glyph), police, encre, largeur, hauteur, rond, aide, etiquette, valeur}. `repetition`:
    // "aucune", "une", "toutes" or undefined; `aleatoire`: a boolean or undefined.
    Q_INVOKABLE QVariantMap commandes(bool enLecture, bool commandable, const QVariant& repetition,
                                      const QVariant& aleatoire) const;
    // A button's ink: "accent" is `accent`.
    Q_INVOKABLE QColor encre(const QString& encre, const QColor& accent) const;
    Q_PROPERTY(QColor fondDesCommandes READ fondDesCommandes CONSTANT)
    Q_PROPERTY(QColor fondDAutorisation READ fondDAutorisation CONSTANT)
    Q_PROPERTY(QFont texteDAutorisation READ texteDAutorisation CONSTANT)
    Q_PROPERTY(QString motDAutorisation READ motDAutorisation CONSTANT)
    QColor fondDesCommandes() const;   // the panel's faint ground
    QColor fondDAutorisation() const;  // white at 10 %
    QFont texteDAutorisation() const;
    QString motDAutorisation() const;

    // The output chooser over `appareils` ({nom, sorte, choisi, disponible} each) and the output in service's name
    // (undefined: none): {glyphe (the text), nom, pleineEncre, libelle, aide, aucune, lignes: [{appareil, glyphe,
    // active, aide}]}.
    Q_INVOKABLE QVariantMap sortie(const QVariantList& appareils, const QVariant& sortieEnService) const;
    Q_PROPERTY(QFont policeDeSortie READ policeDeSortie CONSTANT)
    Q_PROPERTY(QFont glypheDeSortie READ glypheDeSortie CONSTANT)
    Q_PROPERTY(QFont chevronDeSortie READ chevronDeSortie CONSTANT)
    Q_PROPERTY(QString chevron READ chevron CONSTANT)
    Q_PROPERTY(QColor fondDeSortie READ fondDeSortie CONSTANT)
    QFont policeDeSortie() const;   // 11, medium
    QFont glypheDeSortie() const;   // the symbols at 11, semibold
    QFont chevronDeSortie() const;  // the symbols at 10, bold
    QString chevron() const;
    QColor fondDeSortie() const;
    Q_INVOKABLE QColor encreDeSortie(bool pleine) const;
};

// Ticks on the shared clock every `intervalle` milliseconds while running, from when it starts or its interval
// changes; `maintenant` is the tick's date. At one second it ticks on the panel's tick dates (50 ms past each whole
// second), when every other one-second reading of the panel is made too. plusTard() calls back once, later, on the same
// clock.
class V5CadenceDeLecture : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QObject* horloge READ horloge WRITE setHorloge NOTIFY horlogeChanged)
    Q_PROPERTY(int intervalle READ intervalle WRITE setIntervalle NOTIFY intervalleChanged)
    Q_PROPERTY(double maintenant READ maintenant NOTIFY tic)
public:
    explicit V5CadenceDeLecture(QObject* parent = nullptr);

    QObject* horloge() const { return m_horloge; }
    void setHorloge(QObject* horloge);
    int intervalle() const { return m_intervalle; }
    void setIntervalle(int intervalle);
    double maintenant() const { return m_maintenant; }

    // `echu(jeton)` fires once `ms` later; each call fires on its own.
    Q_INVOKABLE int plusTard(int ms);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void horlogeChanged();
    void intervalleChanged();
    void tic();
    void echu(int jeton);

private:
    void relancer();
    void armer(std::uint64_t generation);

    static constexpr int kUneSeconde = 1000;
    QObject* m_horloge = nullptr;
    int m_intervalle = kUneSeconde;
    double m_maintenant = 0;
    bool m_pret = false;
    std::uint64_t m_generation = 0;
    int m_jetons = 0;
};

// The artwork filling a square, centred and cropped, clipped to continuous corners.
class V5ImageDePochette : public PaintedImageItem {
    Q_OBJECT
    QML_ELEMENT
    // An image, or anything else for none.
    Q_PROPERTY(QVariant image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(double rayon READ rayon WRITE setRayon NOTIFY rayonChanged)
public:
    explicit V5ImageDePochette(QQuickItem* parent = nullptr);
    QVariant image() const { return m_image.isNull() ? QVariant() : QVariant(m_image); }
    void setImage(const QVariant& image);
    double rayon() const { return m_rayon; }
    void setRayon(double rayon);
    void paint(QPainter* painter) override;

signals:
    void imageChanged();
    void rayonChanged();

private:
    QImage m_image;
    double m_rayon = 0;
};
