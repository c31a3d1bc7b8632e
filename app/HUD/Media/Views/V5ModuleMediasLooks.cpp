/*
 * Converts loose QML values into the typed inputs of V5ModuleMedias and hands its results back as
 * maps, fonts and colours. On the way in, an undefined or null field becomes an empty optional; on
 * the way out, an empty optional becomes an invalid variant, which QML reads as undefined, except
 * for the two source texts, which fall back to an empty string. No field is kept between calls:
 * each one builds its own record and drops it, so the calls need no order among themselves. The
 * map keys are string literals matched by name in QML, so renaming one here breaks its readers
 * without a build error.
 */
#include "V5ModuleMediasLooks.h"

#include "HUD/Pieces/V5EncreCoquille.h"
#include "V5ModuleMedias.h"
#include "V5ToucheMedia.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5QmlValues.h"
#include "Design/V5/V5Type.h"
#include "Input/MediaKeys.h"

using namespace Qt::StringLiterals;

namespace {

// Reads a number that may be missing. The `lu` flag keeps text that does not parse from passing as
// 0: "12" gives 12, "abc" gives nothing.
std::optional<double> nombre(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    bool lu = false;
    const double d = valeur.toDouble(&lu);
    return lu ? std::optional<double>(d) : std::nullopt;
}

// An empty string still counts as present here; only an undefined or null value gives nothing.
std::optional<QString> texte(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    return valeur.toString();
}

QVariant variante(const std::optional<QString>& valeur) { return valeur ? QVariant(*valeur) : QVariant(); }

QFont symboles(double pixels, QFont::Weight graisse)
{
    return v5FontAtPixels(QString::fromLatin1(V5Symbols::kFamily), pixels, graisse);
}

// The match is exact and case-sensitive. An undefined value reads as an empty string, matches none
// of the names and so means an unknown repeat mode, which is distinct from "aucune".
std::optional<V5Repetition> repetitionDe(const QVariant& valeur)
{
    const QString nom = valeur.toString();
    if (nom == "aucune"_L1) return V5Repetition::aucune;
    if (nom == "une"_L1) return V5Repetition::une;
    if (nom == "toutes"_L1) return V5Repetition::toutes;
    return std::nullopt;
}

}  // namespace

// These getters back CONSTANT properties without a notify signal, so a binding is not told of a
// later change: what they return has to stay the same while the singleton lives.
QFont V5ModuleMediasLooks::policeDuTitre() const { return V5Type::hud(V5Type::Hud::pt19, QFont::DemiBold); }
QFont V5ModuleMediasLooks::policeDuSousTitre() const { return V5Type::hud(V5Type::Hud::pt17, QFont::Medium); }
QFont V5ModuleMediasLooks::policeDeLAlbum() const { return V5Type::hud(V5Type::Hud::pt13, QFont::Medium); }
QFont V5ModuleMediasLooks::policeDeLaSource() const { return V5Type::hud(V5Type::Hud::pt11, QFont::Medium); }
QFont V5ModuleMediasLooks::flecheDeLaSource() const { return symboles(10, QFont::Bold); }
QString V5ModuleMediasLooks::fleche() const { return V5Symbols::text(u"arrow.up.forward"); }
QFont V5ModuleMediasLooks::glypheDuVolume() const { return symboles(11, QFont::DemiBold); }
QString V5ModuleMediasLooks::volumeFort() const { return V5Symbols::text(u"speaker.wave.3.fill"); }
QColor V5ModuleMediasLooks::forte() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::forte); }
QColor V5ModuleMediasLooks::moyenne() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::moyenne); }
QColor V5ModuleMediasLooks::faible() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::faible); }
QColor V5ModuleMediasLooks::releve() const { return V5EncreCoquille::dansLEncoche(V5EncreCoquille::releve); }
QColor V5ModuleMediasLooks::pisteDuVolume() const { return QColor::fromRgbF(1, 1, 1, 0.14f); }
double V5ModuleMediasLooks::largeurDuTexte() const { return V5ModuleMedias::kLargeurDuTexte; }
double V5ModuleMediasLooks::largeurDuCurseur() const { return V5ModuleMedias::kLargeurDuCurseur; }
double V5ModuleMediasLooks::coteDuBoutonDeVolume() const { return V5ModuleMedias::kCoteDuBoutonDeVolume; }

QVariantMap V5ModuleMediasLooks::configuration(const QString& nom) const
{
    // Any name but "carte" gets the page's configuration, a misspelt one included, with no error.
    const V5ModuleMedias::Configuration c = nom == "carte"_L1 ? V5ModuleMedias::carte() : V5ModuleMedias::page();
    return {{u"cote"_s, c.cote},
            {u"pave"_s, c.pave == V5CommandesDeLecture::Disposition::croix ? u"croix"_s : u"rangee"_s},
            {u"rythme"_s, c.rythme},
            {u"ecartDesBandes"_s, c.ecartDesBandes},
            {u"hauteurDeLaBandeHaute"_s, c.hauteurDeLaBandeHaute},
            {u"hauteurDeLaBandeBasse"_s, c.hauteurDeLaBandeBasse}};
}

QVariantMap V5ModuleMediasLooks::valeurs(const QString& titre, const QVariant& artiste, const QVariant& album,
                                         const QVariant& duree, double vitesse, const QVariant& teinte,
                                         const QString& source, const QVariant& repetition, const QVariant& aleatoire,
                                         bool touchesDisponibles) const
{
    // The fields not set below keep the defaults of V5Media, so an absent value looks the same to
    // V5ModuleMedias as one never given.
    V5Media media;
    media.titre = titre;
    media.artiste = texte(artiste);
    media.album = texte(album);
    media.duree = nombre(duree);
    media.vitesse = vitesse;
    // QML passes an empty string for no source; leaving the field untouched keeps that apart from
    // a source with an empty name.
    if (!source.isEmpty()) media.source = source;
    if (teinte.canConvert<QVariantMap>() && !teinte.isNull()) {
        const QVariantMap t = teinte.toMap();
        if (t.contains(u"r"_s) && t.contains(u"v"_s) && t.contains(u"b"_s))
            media.teinte =
                V5MediaTeinte{t.value(u"r"_s).toDouble(), t.value(u"v"_s).toDouble(), t.value(u"b"_s).toDouble()};
    }
    const V5ModuleMedias::Textes lignes = V5ModuleMedias::textes(media);
    // Only a real boolean counts. toBool on an undefined value would answer false, turning
    // "shuffle state unknown" into "shuffle off".
    const std::optional<bool> melange =
        aleatoire.typeId() == QMetaType::Bool ? std::optional<bool>(aleatoire.toBool()) : std::nullopt;
    // Whether the media keys are available comes in as an argument instead of being asked here, so
    // the result depends on the arguments alone.
    const V5CommandesDeLecture::Entrees entrees =
        V5ModuleMedias::blocDeCommandes(media, repetitionDe(repetition), melange, touchesDisponibles);
    // Taken from the computed inputs and not from the `repetition` argument, so QML shows what
    // blocDeCommandes settled on. It stays undefined when there is no repeat mode to show.
    QVariant repetitionMontree;
    if (entrees.repetition)
        repetitionMontree = *entrees.repetition == V5Repetition::une      ? u"une"_s
                            : *entrees.repetition == V5Repetition::toutes ? u"toutes"_s
                                                                          : u"aucune"_s;
    return {{u"titre"_s, lignes.titre},
            {u"sousTitre"_s, variante(lignes.sousTitre)},
            {u"album"_s, variante(lignes.album)},
            {u"accent"_s, V5ModuleMedias::accent(media)},
            {u"couleurDuSousTitre"_s, V5ModuleMedias::couleurDuSousTitre(media)},
            {u"source"_s, V5ModuleMedias::nomDeLaSource(media).value_or(QString())},
            {u"libelleDeLaSource"_s, V5ModuleMedias::libelleDeLaSource(media).value_or(QString())},
            {u"enLecture"_s, entrees.enLecture},
            {u"commandable"_s, entrees.commandable},
            {u"repetition"_s, repetitionMontree},
            {u"aleatoire"_s, entrees.aleatoire ? QVariant(*entrees.aleatoire) : QVariant()}};
}

// Only the duration is read from the record and only the height is set in the configuration, so a
// default for everything else is enough to ask for the limit.
QVariant V5ModuleMediasLooks::hauteurDeLaBandeBasse(const QVariant& duree, double hauteur) const
{
    V5Media media;
    media.duree = nombre(duree);
    V5ModuleMedias::Configuration configuration;
    configuration.hauteurDeLaBandeBasse = hauteur;
    const std::optional<double> limite = V5ModuleMedias::hauteurDeLaBandeBasse(media, configuration);
    return limite ? QVariant(*limite) : QVariant();
}

QVariantMap V5ModuleMediasLooks::curseur(const QVariant& volume, double largeur) const
{
    // A volume that is undefined or not a number goes in as an empty optional and not as 0, which
    // would be a real, silent level.
    const V5ModuleMedias::Curseur c = V5ModuleMedias::curseurDeVolume(nombre(volume), largeur);
    // The glyph goes out twice: as the text to draw with the symbol font and as its name.
    // `illisible` is undefined unless the slider reports a value for it.
    return {{u"niveau"_s, c.niveau},
            {u"glyphe"_s, V5Symbols::text(c.glyphe)},
            {u"nomDuGlyphe"_s, c.glyphe},
            {u"remplissage"_s, c.remplissage},
            {u"decalageDuBouton"_s, c.decalageDuBouton},
            {u"valeur"_s, c.valeur},
            {u"illisible"_s, c.illisible ? QVariant(*c.illisible) : QVariant()}};
}

double V5ModuleMediasLooks::niveauTire(double x, double largeur) const
{
    return V5ModuleMedias::niveauTire(x, largeur);
}

double V5ModuleMediasLooks::volumeAjuste(const QVariant& volume, int pas) const
{
    // Same conversion as in `curseur`, so a step starts from the same reading of the volume as the
    // slider that shows it.
    return V5ModuleMedias::volumeAjuste(nombre(volume), pas);
}

bool V5ModuleMediasLooks::touchesDisponibles() const { return MediaKeys().available(); }

void V5ModuleMediasLooks::ouvrirLesReglages() const { V5ToucheMedia::ouvrirLesReglages(); }
