/*
 * Converts the plain values QML passes into enumeration cases and records, then calls the matching
 * callback directly, before the invokable method returns. Names are looked up in the tables below
 * or by the type's own raw-value function, and maps go through the static `...Depuis` readers. A
 * conversion that fails generally ends the call without reaching the callback, while methods that
 * return something give a blank image or an empty value instead. The callbacks are called without
 * a check for emptiness, so a replacement must itself be callable: an empty std::function would
 * throw.
 */
#include "V5ActionsDeLEncoche.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// The case whose name is `nom` among `noms`, in the enumeration's order.
template <class E, std::size_t N>
std::optional<E> parNom(const QString& nom, const std::array<std::pair<const char*, E>, N>& noms)
{
    // The match is exact and case-sensitive: "Pause" does not find "pause".
    for (const auto& [texte, valeur] : noms)
        if (nom == QLatin1String(texte)) return valeur;
    return std::nullopt;
}

// The strings in these tables are what the views must send, so renaming one means changing its
// callers too. The array size must equal the number of rows: a larger one would add a row with a
// null name, which an empty `nom` would match.
constexpr std::array<std::pair<const char*, V5MediaGeste>, 3> kGestesMedia{{
    {"bascule", V5MediaGeste::bascule},
    {"suivant", V5MediaGeste::suivant},
    {"precedent", V5MediaGeste::precedent},
}};
constexpr std::array<std::pair<const char*, V5PomodoroGeste>, 3> kGestesPomodoro{{
    {"demarrer", V5PomodoroGeste::demarrer},
    {"pause", V5PomodoroGeste::pause},
    {"arreter", V5PomodoroGeste::arreter},
}};
constexpr std::array<std::pair<const char*, V5BienEtreGeste>, 4> kGestesBienEtre{{
    {"demarrer", V5BienEtreGeste::demarrer},
    {"pauseMaintenant", V5BienEtreGeste::pauseMaintenant},
    {"repartir", V5BienEtreGeste::repartir},
    {"arreter", V5BienEtreGeste::arreter},
}};
constexpr std::array<std::pair<const char*, V5DomaineDAgenda>, 2> kDomaines{{
    {"calendrier", V5DomaineDAgenda::calendrier},
    {"taches", V5DomaineDAgenda::taches},
}};
constexpr std::array<std::pair<const char*, V5FichierGeste>, 4> kGestesFichier{{
    {"ouvrir", V5FichierGeste::ouvrir},
    {"reveler", V5FichierGeste::reveler},
    {"partager", V5FichierGeste::partager},
    {"retirer", V5FichierGeste::retirer},
}};

// Reads a finite number, or nothing for a missing value, text that does not parse, NaN or
// infinity. Zero and negative numbers pass, so any range is the callback's concern.
std::optional<double> nombre(const QVariant& valeur)
{
    if (!valeur.isValid() || valeur.isNull()) return std::nullopt;
    bool ok = false;
    const double n = valeur.toDouble(&ok);
    if (!ok || !std::isfinite(n)) return std::nullopt;
    return n;
}

}  // namespace

V5ActionsDeLEncoche::V5ActionsDeLEncoche(QObject* parent) : QObject(parent) {}

QImage V5ActionsDeLEncoche::imageVide(double cote)
{
    // The finite check and the cap come before the cast, because converting NaN or an out-of-range
    // double to int is undefined. A side of 15.2 gives 16 pixels, and zero, a negative or NaN
    // gives an empty image. The cap of 4096 bounds the buffer to 64 MiB at four bytes a pixel.
    const int pixels = std::isfinite(cote) && cote > 0 ? static_cast<int>(std::ceil(std::min(cote, 4096.0))) : 0;
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it has to be cleared before it is returned.
    image.fill(Qt::transparent);
    return image;
}

// Only the path is required. A missing or unreadable date falls back to a default Date, so the
// entry is kept.
std::optional<V5FichierPose> V5ActionsDeLEncoche::fichierDepuis(const QVariantMap& carte)
{
    const QString chemin = carte.value(QStringLiteral("chemin")).toString();
    if (chemin.isEmpty()) return std::nullopt;
    const std::optional<double> le = nombre(carte.value(QStringLiteral("poseLe")));
    const Date poseLe = le ? Date::fromUnix(*le) : Date{};
    return V5FichierPose{chemin, poseLe};
}

std::optional<V5VilleMeteo> V5ActionsDeLEncoche::villeDepuis(const QVariantMap& carte)
{
    const QString nom = carte.value(QStringLiteral("nom")).toString();
    const std::optional<double> latitude = nombre(carte.value(QStringLiteral("latitude")));
    const std::optional<double> longitude = nombre(carte.value(QStringLiteral("longitude")));
    // Both coordinates must be present as numbers; 0 is accepted, since the test is on the
    // optional and not on its value.
    if (nom.isEmpty() || !latitude || !longitude) return std::nullopt;
    V5VilleMeteo ville{nom, std::nullopt, *latitude, *longitude};
    // An absent region stays without a value, whereas an empty string is kept as a region that is
    // present but empty.
    if (const QVariant region = carte.value(QStringLiteral("region")); region.isValid() && !region.isNull())
        ville.region = region.toString();
    return ville;
}

// Only the name is required: a missing `sorte` becomes empty text, and missing flags become false.
std::optional<V5AppareilAirPlay> V5ActionsDeLEncoche::appareilDepuis(const QVariantMap& carte)
{
    const QString nom = carte.value(QStringLiteral("nom")).toString();
    if (nom.isEmpty()) return std::nullopt;
    return V5AppareilAirPlay{nom, carte.value(QStringLiteral("sorte")).toString(),
                             carte.value(QStringLiteral("choisi")).toBool(),
                             carte.value(QStringLiteral("disponible")).toBool()};
}

// A value that is not a finite number reaches the callback as nothing, exactly like a request to
// stop.
void V5ActionsDeLEncoche::minuteur(const QVariant& secondes) { surMinuteur(nombre(secondes)); }

// `sorte` decides which other entry is read: "seance" needs a known `methode`, "minuteur" a finite
// `duree`, and "minuteurLibre" needs neither. When the needed entry is missing or unreadable, no
// start is reported.
void V5ActionsDeLEncoche::departDeConcentration(const QVariantMap& depart)
{
    const QString sorte = depart.value(QStringLiteral("sorte")).toString();
    if (sorte == QLatin1String("seance")) {
        const auto methode =
            V5MethodesDeConcentration::fromRawValue(depart.value(QStringLiteral("methode")).toString().toStdString());
        if (methode) surDepartDeConcentration(V5DepartDeConcentration::seance(*methode));
    } else if (sorte == QLatin1String("minuteur")) {
        if (const std::optional<double> duree = nombre(depart.value(QStringLiteral("duree"))))
            surDepartDeConcentration(V5DepartDeConcentration::minuteur(*duree));
    } else if (sorte == QLatin1String("minuteurLibre")) {
        surDepartDeConcentration(V5DepartDeConcentration::minuteurLibre());
    }
}

void V5ActionsDeLEncoche::module(const QString& module)
{
    if (const auto choisi = V5ModulesDeLEncoche::fromRawValue(module)) surModule(*choisi);
}

QImage V5ActionsDeLEncoche::iconeDuFichier(const QVariantMap& fichier, double cote)
{
    const std::optional<V5FichierPose> pose = fichierDepuis(fichier);
    // A map without a path still gets an image of the requested side, so the view always has
    // something to draw.
    return pose ? icone(*pose, cote) : imageVide(cote);
}

qint64 V5ActionsDeLEncoche::poidsDesFichiers(const QVariantList& fichiers)
{
    QList<V5FichierPose> liste;
    // Entries without a path are left out of the sum. The callback runs even when the list ends up
    // empty.
    for (const QVariant& f : fichiers)
        if (const auto pose = fichierDepuis(f.toMap())) liste.append(*pose);
    return poidsDeLEtagere(liste);
}

void V5ActionsDeLEncoche::media(const QString& geste)
{
    if (const auto g = parNom(geste, kGestesMedia)) surMedia(*g);
}

void V5ActionsDeLEncoche::pomodoro(const QString& geste)
{
    if (const auto g = parNom(geste, kGestesPomodoro)) surPomodoro(*g);
}

void V5ActionsDeLEncoche::methodeDeConcentration(const QString& methode)
{
    if (const auto m = V5MethodesDeConcentration::fromRawValue(methode.toStdString())) surMethodeDeConcentration(*m);
}

void V5ActionsDeLEncoche::reglagePersoDeConcentration(double travail, double pauseCourte, double pauseLongue,
                                                      int avantLaLongue)
{
    surReglagePersoDeConcentration(V5PomodoroReglage{travail, pauseCourte, pauseLongue, avantLaLongue});
}

void V5ActionsDeLEncoche::bienEtre(const QString& geste)
{
    if (const auto g = parNom(geste, kGestesBienEtre)) surBienEtre(*g);
}

void V5ActionsDeLEncoche::agendaReglages(const QString& domaine)
{
    if (const auto d = parNom(domaine, kDomaines)) surAgendaReglages(*d);
}

void V5ActionsDeLEncoche::agendaApplication(const QString& domaine)
{
    if (const auto d = parNom(domaine, kDomaines)) surAgendaApplication(*d);
}

void V5ActionsDeLEncoche::cocherTache(const QString& id)
{
    // The list is fetched afresh on each call, so an id that is no longer known does nothing. The
    // callback receives a reference into this temporary list and must copy the reminder if it
    // keeps it beyond the call.
    for (const V5TacheDAgenda& tache : tachesConnues()) {
        if (tache.id != id) continue;
        surCocherTache(tache);
        // Stops at the first match, so a duplicate id triggers the callback once.
        return;
    }
}

void V5ActionsDeLEncoche::destination(const QString& action, const QList<QUrl>& urls, QObject* depuis)
{
    if (const auto a = V5Depot::depuisRawValue(action)) surDestination(*a, urls, depuis);
}

void V5ActionsDeLEncoche::epinglerDansLaBande(const QString& activite)
{
    // The empty name is handled before the lookup so that unpinning stays distinct from an unknown
    // name, which leaves the pin as it is.
    if (activite.isEmpty()) {
        surEpinglerDansLaBande(std::nullopt);
        return;
    }
    if (const auto a = V5BandeReduite::activiteDepuis(activite)) surEpinglerDansLaBande(*a);
}

void V5ActionsDeLEncoche::chouette(const QString& geste)
{
    if (const auto g = V5GestesDeLaChouette::fromRawValue(geste)) surChouette(*g);
}

QVariant V5ActionsDeLEncoche::pressePapiers()
{
    const std::optional<QString> texte = lirePressePapiers();
    // An empty QVariant is what QML sees as undefined; empty text from the callback would still
    // arrive as a string.
    return texte ? QVariant(*texte) : QVariant();
}

void V5ActionsDeLEncoche::meteoChoisir(const QVariantMap& ville)
{
    if (const auto v = villeDepuis(ville)) surMeteoChoisir(*v);
}

QVariant V5ActionsDeLEncoche::iconeDApplication(const QString& identifiant)
{
    const std::optional<QImage> image = iconeDeLApplication(identifiant);
    return image ? QVariant(*image) : QVariant();
}

void V5ActionsDeLEncoche::accrocher(const QString& zone)
{
    if (const auto z = V5ZonesDAccrochage::fromRawValue(zone)) surAccrocher(*z);
}

void V5ActionsDeLEncoche::accrocherApplication(const QString& zone, int pid)
{
    if (const auto z = V5ZonesDAccrochage::fromRawValue(zone)) surAccrocherApplication(*z, pid);
}

void V5ActionsDeLEncoche::fichier(const QVariantMap& fichier, const QString& geste)
{
    const std::optional<V5FichierPose> pose = fichierDepuis(fichier);
    const auto g = parNom(geste, kGestesFichier);
    // Both the record and the gesture must convert; a valid file with an unknown gesture does
    // nothing.
    if (pose && g) surFichier(*pose, *g);
}

void V5ActionsDeLEncoche::appareil(const QVariantMap& appareil)
{
    if (const auto a = appareilDepuis(appareil)) surAppareil(*a);
}
