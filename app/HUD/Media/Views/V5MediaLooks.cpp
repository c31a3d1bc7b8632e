/*
 * Turns the loosely typed values QML passes into the C++ types the media rules work on, and their
 * answers back into maps, fonts, colours and undefined. The V5MediaLooks methods hold no playback
 * state: they fill in a fresh V5Media, control entries or device list from their arguments and
 * leave the decisions to V5ModuleMedias, V5MediaProgression and V5CommandesDeLecture.
 * V5CadenceDeLecture supplies the time: its setters and componentComplete() lead to relancer(),
 * which ticks at once and starts a chain of one-shot callbacks, numbered so that a replaced chain
 * stops by itself. V5ImageDePochette keeps an image and a radius and repaints when either is set
 * to something new.
 */
#include "V5MediaLooks.h"

#include "HUD/Panel/Views/Notch/V5BandeDeRepos.h"

#include "V5CommandesDeLecture.h"
#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5MediaProgression.h"
#include "V5ModuleMedias.h"

#include "Design/OrvanelControls.h"
#include "Design/V5/Components/V5ShapePath.h"
#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Desktop/DesktopEntry.h"
#include "Icons/IconTheme.h"

#include <QPainter>

#include <cmath>

namespace {

// Reads an optional number from QML: undefined, null and values that do not convert all give none.
// Zero is a number and stays distinct from none, so a position of 0 is not mistaken for a missing
// one.
std::optional<double> nombre(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    bool lu = false;
    const double d = valeur.toDouble(&lu);
    return lu ? std::optional<double>(d) : std::nullopt;
}

// The way back: none becomes an invalid QVariant, which QML sees as undefined.
QVariant variante(const std::optional<double>& valeur) { return valeur ? QVariant(*valeur) : QVariant(); }

// The clock behind a handle set from QML. The cast gives null for a null pointer as well as for an
// object of another class, and both fall back to the system clock, so callers need no check.
const Clock& horlogeDe(QObject* poignee)
{
    const auto* handle = qobject_cast<OrvanelClockHandle*>(poignee);
    return handle ? handle->clock() : systemClock();
}

}  // namespace

QColor V5MediaLooks::fondDeLaTuile() const { return QColor::fromRgbF(1, 1, 1, 0.12f); }
QColor V5MediaLooks::glypheDeLaTuile() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible); }
QColor V5MediaLooks::piste() const { return QColor::fromRgbF(1, 1, 1, 0.16f); }
QColor V5MediaLooks::temps() const { return QColor::fromRgbF(1, 1, 1, 0.55f); }
QColor V5MediaLooks::ombreDeLaPoignee() const { return QColor::fromRgbF(0, 0, 0, 0.45f); }
int V5MediaLooks::retourApresTirage() const { return static_cast<int>(V5MediaProgression::kRetourApresTirage.count()); }

QFont V5MediaLooks::policeDesTemps() const
{
    // The type scale's faces have digits of one width already, so the texts do not shake as they count.
    QFont police = V5Type::body();
    police.setPixelSize(11);
    police.setWeight(QFont::Medium);
    return police;
}

// Only the fields the tile depends on are filled in; the rest of the media keeps its defaults. The
// map's keys are what QML reads by name, so renaming one here breaks the binding without a compile
// error.
QVariantMap V5MediaLooks::tuile(const QVariant& duree, bool avecPochette, double cote, bool iconeTrouvee,
                                const QString& titre) const
{
    V5Media media;
    media.titre = titre;
    media.duree = nombre(duree);
    // The caller says only whether there is artwork, so a one-pixel image stands for it: it is not
    // null, and its pixels are left unset because they are not meant to be drawn.
    if (avecPochette) media.pochette = QImage(1, 1, QImage::Format_RGB32);
    const V5ModuleMedias::Tuile t = V5ModuleMedias::tuile(media, cote, iconeTrouvee);
    // A place other than the two tested reads as "aucune", so a value added to the enum needs its
    // own case here.
    const char* icone = t.icone == V5ModuleMedias::PlaceDeLIcone::badge         ? "badge"
                        : t.icone == V5ModuleMedias::PlaceDeLIcone::pleineTuile ? "pleineTuile"
                                                                                : "aucune";
    return {{QStringLiteral("avecPochette"), t.avecPochette},
            {QStringLiteral("glyphe"), t.glyphe},
            {QStringLiteral("texteDuGlyphe"), V5Symbols::text(t.glyphe)},
            {QStringLiteral("tailleDuGlyphe"), t.tailleDuGlyphe},
            {QStringLiteral("rayon"), t.rayon},
            {QStringLiteral("icone"), QString::fromLatin1(icone)},
            {QStringLiteral("coteDeLIcone"), t.coteDeLIcone},
            {QStringLiteral("marge"), t.marge},
            {QStringLiteral("etiquette"), t.etiquette}};
}

QFont V5MediaLooks::policeDuGlyphe(double pixels) const
{
    // The size is kept at 1 pixel or more, since a Qt font needs a pixel size above zero. With 1.0
    // as the first argument, std::max also turns a NaN into 1.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), std::max(1.0, pixels), QFont::DemiBold);
}

QUrl V5MediaLooks::iconeDeLaSource(const QString& source) const
{
    V5Media media;
    media.source = source;
    // Built at the first call and shared by the later ones, so that a binding evaluated again does
    // not gather the desktop entries anew.
    static const DesktopEntries entrees = DesktopEntries::ofThisSession();
    const auto fichier = V5ModuleMedias::iconeDeLaSource(media, entrees, IconTheme::pinned(), 64);
    return fichier ? QUrl::fromLocalFile(QString::fromStdString(fichier->string())) : QUrl();
}

QString V5MediaLooks::nomDeLaSource(const QString& source) const
{
    V5Media media;
    // An empty name from QML means no source, so the field is left as it is by default instead of
    // being set to an empty text.
    if (!source.isEmpty()) media.source = source;
    return V5ModuleMedias::nomDeLaSource(media).value_or(QString());
}

QVariantMap V5MediaLooks::etat(const QVariant& duree, const QVariant& positionRelevee, const QVariant& releveA,
                               double vitesse, double maintenant, const QVariant& tiree) const
{
    V5Media media;
    media.duree = nombre(duree);
    media.positionRelevee = nombre(positionRelevee);
    // Without a reading date the field keeps its default; a conversion to 0 would instead date the
    // reading at the reference instant, the start of 2001.
    if (const auto a = nombre(releveA)) media.releveA = Date(*a);
    media.vitesse = vitesse;
    // An undefined `tiree` becomes none, meaning that no drag is under way; a drag to the very
    // start is 0 and still counts as one.
    const V5MediaProgression::Etat e = V5MediaProgression::etat(media, Date(maintenant), nombre(tiree));
    return {{QStringLiteral("duree"), e.duree},       {QStringLiteral("position"), e.position},
            {QStringLiteral("fraction"), e.fraction}, {QStringLiteral("avecTemps"), e.avecTemps},
            {QStringLiteral("ecoule"), e.ecoule},     {QStringLiteral("restant"), e.restant}};
}

QVariant V5MediaLooks::positionTiree(const QVariant& duree, double x, double largeur) const
{
    // An unknown duration is passed on as 0, and a result of none goes back as undefined.
    return variante(V5MediaProgression::positionTiree(nombre(duree).value_or(0), x, largeur));
}

QVariant V5MediaLooks::ajuste(double position, const QVariant& duree, int pas) const
{
    return variante(V5MediaProgression::ajuste(position, nombre(duree).value_or(0), pas));
}

int V5MediaLooks::intervalle(double vitesse) const
{
    V5Media media;
    media.vitesse = vitesse;
    // The count is narrowed to int, the type of the cadence's `intervalle` property.
    return static_cast<int>(V5MediaProgression::intervalle(media).count());
}

QString V5MediaLooks::minutes(double secondes) const { return V5MediaProgression::minutes(secondes); }

namespace {

QFont symboles(double pixels, QFont::Weight graisse)
{
    // An empty slot has no glyph and no size: any size does.
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), std::max(1.0, pixels), graisse);
}

// Flattens a button for QML, with its enums as texts. The ink names are read back by
// V5MediaLooks::encre(), so the two lists must change together.
QVariantMap bouton(const V5CommandesDeLecture::Bouton& b)
{
    using V5CommandesDeLecture::Controle;
    using V5CommandesDeLecture::Encre;
    // The switch has no default, which lets the compiler warn about an enumerator left out; the
    // return after it covers a value outside the enum, shown as an empty slot.
    const auto controle = [&] {
        switch (b.controle) {
        case Controle::repetition: return "repetition";
        case Controle::precedent: return "precedent";
        case Controle::bascule: return "bascule";
        case Controle::suivant: return "suivant";
        case Controle::aleatoire: return "aleatoire";
        case Controle::autorisation: return "autorisation";
        case Controle::placeVide: return "placeVide";
        }
        return "placeVide";
    };
    // Same pattern as above; the fallback here is the strong ink, as it is in
    // V5MediaLooks::encre().
    const auto encre = [&] {
        switch (b.encre) {
        case Encre::accent: return "accent";
        case Encre::forte: return "forte";
        case Encre::moyenne: return "moyenne";
        case Encre::faible: return "faible";
        case Encre::noireSurAccent: return "noireSurAccent";
        }
        return "forte";
    };
    return {{QStringLiteral("controle"), QString::fromLatin1(controle())},
            {QStringLiteral("texte"), V5Symbols::text(b.glyphe)},
            {QStringLiteral("glyphe"), b.glyphe},
            {QStringLiteral("police"), symboles(b.taille, b.graisse)},
            {QStringLiteral("encre"), QString::fromLatin1(encre())},
            {QStringLiteral("largeur"), b.cadre.width()},
            {QStringLiteral("hauteur"), b.cadre.height()},
            {QStringLiteral("rond"), b.rond},
            {QStringLiteral("aide"), b.aide},
            {QStringLiteral("etiquette"), b.etiquette},
            {QStringLiteral("valeur"), b.valeur}};
}

// Rebuilds a device from its QML map. A missing key gives an empty text or false. The values are
// given by position, so their order must follow the order of V5AppareilAirPlay's fields.
V5AppareilAirPlay appareilDe(const QVariant& valeur)
{
    const QVariantMap champs = valeur.toMap();
    return {champs.value(QStringLiteral("nom")).toString(), champs.value(QStringLiteral("sorte")).toString(),
            champs.value(QStringLiteral("choisi")).toBool(), champs.value(QStringLiteral("disponible")).toBool()};
}

// Writes the same four keys that appareilDe() reads, so a device can go to QML and come back
// unchanged.
QVariantMap champsDe(const V5AppareilAirPlay& appareil)
{
    return {{QStringLiteral("nom"), appareil.nom},
            {QStringLiteral("sorte"), appareil.sorte},
            {QStringLiteral("choisi"), appareil.choisi},
            {QStringLiteral("disponible"), appareil.disponible}};
}

}  // namespace

QVariantMap V5MediaLooks::commandes(bool enLecture, bool commandable, const QVariant& repetition,
                                    const QVariant& aleatoire) const
{
    V5CommandesDeLecture::Entrees entrees;
    entrees.enLecture = enLecture;
    entrees.commandable = commandable;
    // Undefined becomes an empty text, which matches none of the three modes, so `repetition`
    // keeps its default; so does an unknown word.
    const QString mode = repetition.toString();
    if (mode == QLatin1String("aucune")) entrees.repetition = V5Repetition::aucune;
    if (mode == QLatin1String("une")) entrees.repetition = V5Repetition::une;
    if (mode == QLatin1String("toutes")) entrees.repetition = V5Repetition::toutes;
    // The type is tested rather than converted: toBool() on undefined would give false, and "not
    // known" would then read as "shuffle off".
    if (aleatoire.metaType() == QMetaType::fromType<bool>()) entrees.aleatoire = aleatoire.toBool();
    QVariantList transport;
    for (const V5CommandesDeLecture::Bouton& b : V5CommandesDeLecture::transport(entrees)) transport << bouton(b);
    // Measured from the same entries as the buttons, so the row's size and its list describe the
    // same state.
    const QSizeF rangee = V5CommandesDeLecture::tailleDeLaRangee(entrees);
    return {{QStringLiteral("haut"), bouton(V5CommandesDeLecture::reglageDuHaut(entrees))},
            {QStringLiteral("transport"), transport},
            {QStringLiteral("bas"), bouton(V5CommandesDeLecture::reglageDuBas(entrees))},
            {QStringLiteral("largeurDeLaRangee"), rangee.width()},
            {QStringLiteral("hauteurDeLaRangee"), rangee.height()}};
}

// Takes the ink names that bouton() produces. "forte" has no test of its own: it reaches the last
// line, as does an unknown name.
QColor V5MediaLooks::encre(const QString& encre, const QColor& accent) const
{
    if (encre == QLatin1String("accent")) return accent;
    if (encre == QLatin1String("moyenne")) return V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne);
    if (encre == QLatin1String("faible")) return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible);
    if (encre == QLatin1String("noireSurAccent")) return QColor::fromRgbF(0, 0, 0, 0.86f);
    return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte);
}

QColor V5MediaLooks::fondDesCommandes() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releveDoux); }
QColor V5MediaLooks::fondDAutorisation() const { return QColor::fromRgbF(1, 1, 1, 0.10f); }
QFont V5MediaLooks::texteDAutorisation() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QString V5MediaLooks::motDAutorisation() const { return V5CommandesDeLecture::texteDAutorisation(); }

QVariantMap V5MediaLooks::sortie(const QVariantList& appareils, const QVariant& sortieEnService) const
{
    std::vector<V5AppareilAirPlay> liste;
    for (const QVariant& appareil : appareils) liste.push_back(appareilDe(appareil));
    std::optional<V5SortieAudio> enService;
    // Only a text counts as an output in service; undefined leaves none. QML knows just the name,
    // so the id is a filler 0 and the kind stays at its default, `autre`: neither describes the
    // real output.
    if (sortieEnService.metaType() == QMetaType::fromType<QString>())
        enService = V5SortieAudio{0, sortieEnService.toString().toStdString(), true};
    // The label depends on the list and the output in service, while the rows below come from the
    // list alone.
    const V5ModuleMedias::EtiquetteDeSortie etiquette = V5ModuleMedias::etiquetteDeSortie(liste, enService);
    QVariantList lignes;
    for (const V5ModuleMedias::LigneDeSortie& ligne : V5ModuleMedias::lignesDeSortie(liste))
        lignes << QVariantMap{{QStringLiteral("appareil"), champsDe(ligne.appareil)},
                              {QStringLiteral("glyphe"), V5Symbols::text(ligne.appareil.glyphe())},
                              {QStringLiteral("active"), ligne.active},
                              {QStringLiteral("aide"), ligne.aide}};
    // The glyph goes out twice, as the text to draw and as the symbol's name. The text for an
    // empty list is included even when there are rows, leaving the choice to QML.
    return {{QStringLiteral("glyphe"), V5Symbols::text(etiquette.glyphe)},
            {QStringLiteral("nomDuGlyphe"), etiquette.glyphe},
            {QStringLiteral("nom"), etiquette.nom},
            {QStringLiteral("pleineEncre"), etiquette.pleineEncre},
            {QStringLiteral("libelle"), etiquette.libelleAccessible},
            {QStringLiteral("aide"), QString::fromUtf16(V5ModuleMedias::kAideDuChoixDeSortie)},
            {QStringLiteral("aucune"), QString::fromUtf16(V5ModuleMedias::kAucuneDestination)},
            {QStringLiteral("lignes"), lignes}};
}

QFont V5MediaLooks::policeDeSortie() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5MediaLooks::glypheDeSortie() const { return symboles(11, QFont::DemiBold); }
QFont V5MediaLooks::chevronDeSortie() const { return symboles(10, QFont::Bold); }
QString V5MediaLooks::chevron() const { return V5Symbols::text(u"chevron.down"); }
QColor V5MediaLooks::fondDeSortie() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve); }
QColor V5MediaLooks::encreDeSortie(bool pleine) const
{
    return V5EncreCoquille::dansLEncoche(pleine ? V5EncreCoquille::donnee : V5EncreCoquille::moyenne);
}

V5CadenceDeLecture::V5CadenceDeLecture(QObject* parent) : QObject(parent) {}

// Setting the same handle again does nothing, so the running chain keeps its rhythm. Null is
// accepted and means the system clock.
void V5CadenceDeLecture::setHorloge(QObject* horloge)
{
    if (m_horloge == horloge) return;
    m_horloge = horloge;
    emit horlogeChanged();
    relancer();
}

// A new interval applies at once rather than after the wait under way: going from 1000 to 100 with
// 700 ms left ticks now, then again 100 ms later.
void V5CadenceDeLecture::setIntervalle(int intervalle)
{
    if (m_intervalle == intervalle) return;
    m_intervalle = intervalle;
    emit intervalleChanged();
    relancer();
}

// QML calls this once the object's initial properties are set. Until then the setters only store
// their values, so the first tick already uses the right clock and interval.
void V5CadenceDeLecture::componentComplete()
{
    m_pret = true;
    relancer();
}

void V5CadenceDeLecture::relancer()
{
    if (!m_pret) return;
    // Raised before arming: callbacks already scheduled carry the older number and return without
    // ticking, which is how they are cancelled, even on a previous clock.
    ++m_generation;
    // The date is refreshed before the signal, because `maintenant` is read again when `tic` is
    // emitted.
    m_maintenant = horlogeDe(m_horloge).wallNow().secondsSinceReference();
    emit tic();
    armer(m_generation);
}

// Schedules a single callback, which ticks and then calls this again with the same generation. The
// delay is worked out afresh each time, so lateness does not add up at the one-second rhythm.
void V5CadenceDeLecture::armer(std::uint64_t generation)
{
    // Once a second it ticks with the rest of the panel, on the panel's tick dates; faster, from its start.
    const Clock& horloge = horlogeDe(m_horloge);
    // Zero or a negative interval becomes 1 ms, which keeps the chain from rearming itself without
    // any wait.
    std::chrono::milliseconds delai(std::max(1, m_intervalle));
    if (m_intervalle == kUneSeconde) {
        const Date maintenant = horloge.wallNow();
        const double attente =
            V5BandeDeRepos::prochainTic(maintenant).secondsSinceReference() - maintenant.secondsSinceReference();
        // Rounded up so as not to wake before the tick date. At 12.3004 s the next one is 13.05 s,
        // a wait of 749.6 ms, so 750; with 749 it would wake just early and could find the same
        // date still ahead, ticking twice. A negative wait counts as 0.
        delai = std::chrono::milliseconds(static_cast<std::int64_t>(std::ceil(std::max(attente, 0.0) * 1000)));
    }
    horloge.callAfter(delai, this, [this, generation] {
        if (generation != m_generation) return;
        m_maintenant = horlogeDe(m_horloge).wallNow().secondsSinceReference();
        emit tic();
        // If a handler of `tic` has changed the clock or the interval, this generation is already
        // out of date, and the callback armed here returns at the test above.
        armer(generation);
    });
}

// Separate from the ticking: it ignores the generation, so changing the interval or the clock does
// not cancel it. Tokens count up from 1, and the caller compares the one returned with the one
// `echu` carries to recognise its own call. A negative delay becomes 0.
int V5CadenceDeLecture::plusTard(int ms)
{
    const int jeton = ++m_jetons;
    horlogeDe(m_horloge).callAfter(std::chrono::milliseconds(std::max(0, ms)), this,
                                   [this, jeton] { emit echu(jeton); });
    return jeton;
}

V5ImageDePochette::V5ImageDePochette(QQuickItem* parent) : PaintedImageItem(parent) { setAntialiasing(true); }

// There is no comparison with the current image, so each assignment notifies and repaints. A value
// whose type is not exactly QImage clears the artwork.
void V5ImageDePochette::setImage(const QVariant& image)
{
    m_image = image.metaType() == QMetaType::fromType<QImage>() ? image.value<QImage>() : QImage();
    emit imageChanged();
    update();
}

void V5ImageDePochette::setRayon(double rayon)
{
    if (m_rayon == rayon) return;
    m_rayon = rayon;
    emit rayonChanged();
    update();
}

void V5ImageDePochette::paint(QPainter* painter)
{
    // Without an image or an area nothing is drawn; this also keeps an empty frame out of the
    // scaling below.
    if (m_image.isNull() || width() <= 0 || height() <= 0) return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF cadre = boundingRect();
    if (m_rayon > 0) painter->setClipPath(V5ShapePath::continuousRect(cadre, m_rayon));
    // Filled: the image's smaller side covers the frame; the overflow is cut by the clip.
    const QSizeF taille = QSizeF(m_image.size()).scaled(cadre.size(), Qt::KeepAspectRatioByExpanding);
    // Centred on the frame: a 200 by 100 image in a 50 by 50 frame is scaled to 100 by 50 and
    // starts at x = 25 - 50 = -25, leaving 25 units outside on each side.
    const QRectF cible(cadre.center().x() - taille.width() / 2, cadre.center().y() - taille.height() / 2,
                       taille.width(), taille.height());
    painter->drawImage(cible, m_image);
}

#include "moc_V5MediaLooks.cpp"
