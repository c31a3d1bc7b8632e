/*
 * Looks for a known browser that is playing sound, and separately completes a title with
 * now-playing details. lire() asks navigateurQuiJoue(), which matches the sounding programs' paths
 * against install folders and then checks the running applications; a browser found there meets
 * the automation refusal, which is traced, and no media is returned. enrichir() reads the
 * now-playing source and remembers its last answer. The system is reached through the functions in
 * Couches, and each is tested before use, so an absent one counts as no answer.
 */
#include "V5MediaNavigateur.h"

#include "Desktop/RunningApplications.h"
#include "Trace/V5Trace.h"
#include "Media/PlaybackStreams.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>

#include <algorithm>

namespace {

// Each suffix is tried once, in this order, on what the previous one left.
const QString kSuffixes[] = {QStringLiteral(" - YouTube"), QStringLiteral(" — YouTube"),
                             QStringLiteral(" - YouTube Music")};

// Builds a script that returns the first matching tab's title and address joined by U+241F, or an
// empty text when no tab matches. Both arguments are pasted in unescaped, so they must not contain
// a quote. The property is a parameter because the table needs "name" for one browser and "title"
// for the others.
QString scriptDesOnglets(const QString& application, const QString& propriete)
{
    return QStringLiteral("tell application \"") + application +
           QStringLiteral("\"\n  repeat with w in windows\n    repeat with t in tabs of w\n      set u to URL of t\n"
                          "      if u contains \"youtube.com/watch\" or u contains \"youtu.be/\" then\n"
                          "        return (") +
           propriete +
           QStringLiteral(" of t) & \"\u241F\" & u\n      end if\n    end repeat\n  end repeat\nend tell\nreturn \"\"");
}

// Strips only spaces and tabs, where QString::trimmed() would take every kind of white space. For
// a text of blanks alone the first loop stops at the end and the result is empty.
QString sansEspacesNiTabulations(const QString& texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    const auto blanc = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (debut < fin && blanc(texte.at(debut))) ++debut;
    while (fin > debut && blanc(texte.at(fin - 1))) --fin;
    return texte.mid(debut, fin - debut);
}

}  // namespace

V5MediaNavigateur::V5MediaNavigateur(Couches couches, const Clock& horloge)
    : m_couches(std::move(couches)), m_horloge(horloge)
{}

const std::vector<V5MediaNavigateur::Navigateur>& V5MediaNavigateur::connus()
{
    // Here a browser is known by its desktop-file ids (a Flatpak's id is the other platform's identifier) and by
    // where its packages install it; the two without a build for this system are never found sounding.
    static const std::vector<Navigateur> table{
        {QStringLiteral("Google Chrome"),
         QStringLiteral("com.google.Chrome"),
         scriptDesOnglets(QStringLiteral("Google Chrome"), QStringLiteral("title")),
         {QStringLiteral("google-chrome"), QStringLiteral("com.google.Chrome")},
         {QStringLiteral("/opt/google/chrome/")}},
        {QStringLiteral("Brave"),
         QStringLiteral("com.brave.Browser"),
         scriptDesOnglets(QStringLiteral("Brave Browser"), QStringLiteral("title")),
         {QStringLiteral("brave-browser"), QStringLiteral("com.brave.Browser")},
         {QStringLiteral("/opt/brave.com/brave/")}},
        {QStringLiteral("Arc"),
         QStringLiteral("company.thebrowser.Browser"),
         scriptDesOnglets(QStringLiteral("Arc"), QStringLiteral("title")),
         {},
         {}},
        {QStringLiteral("Safari"),
         QStringLiteral("com.apple.Safari"),
         scriptDesOnglets(QStringLiteral("Safari"), QStringLiteral("name")),
         {},
         {}},
    };
    // The table is a static local, so the reference stays valid and iterators taken from two calls
    // belong to the same vector.
    return table;
}

V5MediaNavigateur::Couches V5MediaNavigateur::couchesDuSysteme()
{
    Couches couches;
    couches.cheminsQuiSortentDuSon = [] {
        // A list that cannot be read becomes an empty one, so the caller treats it as silence.
        const auto flux = PlaybackStreams::list();
        return flux ? PlaybackStreams::soundingExecutables(*flux, SystemRoots{}) : std::vector<QString>{};
    };
    couches.applicationsOuvertes = [] {
        std::vector<QString> ids;
        const RunningApplications applications = RunningApplications::ofThisSession();
        // Identifiers are brought to the form used in the browser table: the 8 characters of
        // ".desktop" are cut, and "google-chrome.desktop" becomes "google-chrome". Applications
        // without an identifier are left out.
        for (const RunningApplication& application : applications.list())
            if (application.bundleIdentifier)
                ids.push_back(application.bundleIdentifier->endsWith(QLatin1String(".desktop"))
                                  ? application.bundleIdentifier->chopped(8)
                                  : *application.bundleIdentifier);
        return ids;
    };
    couches.lireLeNowPlaying = [] { return V5NowPlaying::lire(); };
    couches.traceActive = [] { return V5Trace::estActive(); };
    couches.ecrireLaTrace = [](const QString& ligne) { V5Trace::ajouter(V5Trace::fichier(), ligne.toStdString()); };
    return couches;
}

std::vector<QString> V5MediaNavigateur::cheminsQuiSortentDuSon() const
{
    return m_couches.cheminsQuiSortentDuSon ? m_couches.cheminsQuiSortentDuSon() : std::vector<QString>{};
}

std::optional<V5MediaNavigateur::Navigateur> V5MediaNavigateur::navigateurQuiJoue()
{
    const std::vector<QString> chemins = cheminsQuiSortentDuSon();
    QStringList noms;
    // Only file names go into the trace, not the full paths.
    for (const QString& chemin : chemins) noms << u'"' + QFileInfo(chemin).fileName() + u'"';
    tracer(QStringLiteral("processus en sortie : %1 — [%2]").arg(chemins.size()).arg(noms.join(QStringLiteral(", "))));
    if (chemins.empty()) return std::nullopt;
    // A signature may stand anywhere in the path. Its closing slash keeps "/opt/google/chrome/"
    // from matching a sibling folder such as "/opt/google/chrome-beta/". A browser without
    // signatures never matches, as any_of over an empty list is false.
    const auto sonne = [&](const Navigateur& navigateur) {
        return std::any_of(chemins.begin(), chemins.end(), [&](const QString& chemin) {
            return std::any_of(navigateur.signaturesDuSysteme.begin(), navigateur.signaturesDuSysteme.end(),
                               [&](const QString& signature) { return chemin.contains(signature); });
        });
    };
    std::vector<Navigateur> sonores;
    // Keeps the table's order, so of two browsers sounding at once the earlier row is tried first.
    std::copy_if(connus().begin(), connus().end(), std::back_inserter(sonores), sonne);
    // The running applications are listed only when a browser's program plays: the list reads every process.
    if (sonores.empty() || !m_couches.applicationsOuvertes) return std::nullopt;
    const std::vector<QString> ouvertes = m_couches.applicationsOuvertes();
    for (const Navigateur& navigateur : sonores) {
        // Sound alone is not enough: one of the browser's ids must also be among the running
        // applications, otherwise the next sounding browser is tried.
        const bool ouvert = std::any_of(ouvertes.begin(), ouvertes.end(), [&](const QString& id) {
            return id == navigateur.paquet || navigateur.paquetsDuSysteme.contains(id);
        });
        if (ouvert) return navigateur;
    }
    return std::nullopt;
}

std::optional<std::int32_t> V5MediaNavigateur::refusDAutomatisation(const Navigateur&)
{
    // The same code for every browser, so the argument has no name.
    return kRefusSansAutomatisation;
}

std::optional<V5Media> V5MediaNavigateur::lire()
{
    const std::optional<Navigateur> navigateur = navigateurQuiJoue();
    if (!navigateur) return std::nullopt;
    if (const std::optional<std::int32_t> refus = refusDAutomatisation(*navigateur)) {
        tracer(QStringLiteral("autorisation refusée pour %1 — %2").arg(navigateur->nom).arg(*refus));
        return std::nullopt;
    }
    // Without automation no tab can be read: the refusal above always answers.
    return std::nullopt;
}

QString V5MediaNavigateur::nettoyer(const QString& titre)
{
    QString propre = titre;
    for (const QString& suffixe : kSuffixes)
        if (propre.endsWith(suffixe)) propre.chop(suffixe.size());
    // Removes a leading counter: "(3) Title - YouTube" is "(3) Title" by now, its bracket closes
    // at index 2, and "Title" remains. The limit of 4 allows three characters inside, so "(2024)
    // Title" closes at 5 and is kept.
    if (propre.startsWith(u'(')) {
        const qsizetype fermante = propre.indexOf(u')');
        if (fermante >= 0 && fermante <= 4) propre = sansEspacesNiTabulations(propre.mid(fermante + 1));
    }
    return sansEspacesNiTabulations(propre);
}

std::optional<V5MediaNavigateur::Enrichissement> V5MediaNavigateur::enrichir(const QString& titre)
{
    // The same title is answered from memory without a new reading. The position in it is
    // therefore an old one, to be read together with the instant stored beside it.
    if (m_dernier && m_dernier->titre == titre) return m_dernier;
    const std::optional<V5NowPlaying> lecture =
        m_couches.lireLeNowPlaying ? m_couches.lireLeNowPlaying() : std::nullopt;
    if (!lecture) {
        // Forgetting the previous answer keeps it from being returned if its title comes back
        // after a failed reading.
        m_dernier.reset();
        return std::nullopt;
    }
    // The title is the one asked for, not one from the reading, because it serves as the key of
    // the test above. The wall clock is taken after the reading, to date the position.
    m_dernier =
        Enrichissement{titre, lecture->artiste, lecture->album, lecture->duree, lecture->position, m_horloge.wallNow()};
    return m_dernier;
}

void V5MediaNavigateur::tracer(const QString& message)
{
    // The order matters: an empty std::function throws when called, so traceActive is tested
    // before it is asked.
    if (!m_couches.traceActive || !m_couches.traceActive() || !m_couches.ecrireLaTrace) return;
    m_couches.ecrireLaTrace(ligneDeTrace(m_horloge.wallNow(), message));
}

QString V5MediaNavigateur::ligneDeTrace(Date quand, const QString& message)
{
    // Seconds become whole milliseconds, and the format then drops the fraction. The instant is
    // built in UTC because the line states "+0000" as fixed text: second 0 reads "1970-01-01
    // 00:00:00 +0000".
    const QDateTime instant =
        QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(quand.toUnix() * 1000.0), QTimeZone::utc());
    return instant.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral(" +0000 NAVIGATEUR ") + message +
           u'\n';
}
