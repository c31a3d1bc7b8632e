/*
 * Decides from its path whether an install folder is a lasting place, and words the answer for the
 * user. ofThisSession() gathers the system's places once; sonder() then compares text against them
 * in a fixed order where the first match wins. Whatever matches nothing is reported as elsewhere,
 * with a folder name from nomAffiche() that cause() puts in its sentence.
 */
#include "V5Emplacement.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <array>

using namespace Qt::StringLiterals;

#ifndef ORVANEL_BUILD_FOLDER
#define ORVANEL_BUILD_FOLDER ""
#endif

V5EmplacementLieux V5EmplacementLieux::ofThisSession()
{
    V5EmplacementLieux lieux{
        .home = QDir::homePath(),
        .buildFolder = QString::fromUtf8(ORVANEL_BUILD_FOLDER),
        .tempFolder = QDir::tempPath(),
        .imageMounts = {u"/media/"_s, u"/run/media/"_s, u"/mnt/"_s},
        .dossiersUtilisateur = {},
    };
    // The names the desktop's file managers show in French, whatever the folders are called on disk.
    const std::array<std::pair<QStandardPaths::StandardLocation, QString>, 8> standard{{
        {QStandardPaths::DesktopLocation, u"Bureau"_s},
        {QStandardPaths::DocumentsLocation, u"Documents"_s},
        {QStandardPaths::DownloadLocation, u"Téléchargements"_s},
        {QStandardPaths::MusicLocation, u"Musique"_s},
        {QStandardPaths::PicturesLocation, u"Images"_s},
        {QStandardPaths::MoviesLocation, u"Vidéos"_s},
        {QStandardPaths::TemplatesLocation, u"Modèles"_s},
        {QStandardPaths::PublicShareLocation, u"Public"_s},
    }};
    // Order counts when two locations share one folder, since nomAffiche() takes the first match:
    // Documents and Downloads on the same path show as "Documents".
    for (const auto& [location, name] : standard) {
        const QString folder = QDir::cleanPath(QStandardPaths::writableLocation(location));
        // An unset folder falls back to the home folder itself, which keeps its own name.
        if (!folder.isEmpty() && folder != QDir::cleanPath(lieux.home))
            lieux.dossiersUtilisateur.emplace_back(folder, name);
    }
    return lieux;
}

QString V5Emplacement::cause() const
{
    switch (m_cas) {
    case Cas::ailleurs:
        // m_dossier is already a phrase with its article, such as le dossier « Téléchargements »,
        // so it is inserted as it stands.
        return u"Orvanel tourne depuis "_s + m_dossier + u", et non depuis le dossier des applications."_s;
    case Cas::installee: return {};
    case Cas::depuisImageDisque:
        return u"Orvanel tourne depuis l’image disque téléchargée, qui est en lecture seule."_s;
    case Cas::translocatee: return u"Le système exécute une copie protégée d’Orvanel, à un emplacement temporaire."_s;
    }
    return {};
}

QString V5Emplacement::nomAffiche(const QString& folder, const V5EmplacementLieux& lieux)
{
    // Both sides are cleaned before comparing, so a final slash or a doubled one does not hide a
    // standard folder.
    const QString cleaned = QDir::cleanPath(folder);
    for (const auto& [path, name] : lieux.dossiersUtilisateur)
        if (QDir::cleanPath(path) == cleaned) return name;
    return QFileInfo(cleaned).fileName();
}

V5Emplacement V5Emplacement::sonder(const QString& bundlePath, const V5EmplacementLieux& lieux)
{
    const QString& path = bundlePath;
    // Prefixes are exact, case-sensitive text with their final slash: "/optional/" is not "/opt/".
    for (const QString& mount : lieux.imageMounts)
        if (path.startsWith(mount)) return depuisImageDisque();
    // Must come before the temporary folder test: "/tmp/.mount_x/app" also lies under "/tmp" and
    // would be reported as merely temporary.
    if (!lieux.tempFolder.isEmpty() && path.startsWith(lieux.tempFolder + u"/.mount_"_s)) return depuisImageDisque();
    if (path.startsWith(u"/usr/"_s) || path.startsWith(u"/opt/"_s) || path.startsWith(lieux.home + u"/.local/"_s))
        return installee();
    // An empty build folder has to be skipped, as its prefix would be "/" and match every absolute
    // path. Standing before the temporary test, this accepts a build folder under "/tmp".
    if (!lieux.buildFolder.isEmpty() && path.startsWith(lieux.buildFolder + u"/"_s)) return installee();
    // A temporary folder is emptied at the next start: the agent registered from there would vanish with it. The
    // home folder lasts wherever it is.
    const bool atHome = !lieux.home.isEmpty() && path.startsWith(lieux.home + u"/"_s);
    // The session's temporary folder can be set elsewhere by the environment, so the two usual
    // ones are tested as well.
    for (const QString& temporary : {lieux.tempFolder, u"/tmp"_s, u"/var/tmp"_s})
        if (!atHome && !temporary.isEmpty() && path.startsWith(temporary + u"/"_s))
            return ailleurs(u"le dossier temporaire"_s);

    // Without this, the parent of "/data/app/" would be "/data/app" instead of "/data". The size
    // test keeps "/" itself whole.
    QString withoutSlash = path;
    while (withoutSlash.size() > 1 && withoutSlash.endsWith(u'/')) withoutSlash.chop(1);
    const QString parent = QFileInfo(withoutSlash).path();
    const QString name = nomAffiche(parent, lieux);
    // Directly under the root there is no name to quote: "/app" has the parent "/", which is shown
    // as it is.
    if (name.isEmpty()) return ailleurs(parent);
    return ailleurs(u"le dossier « "_s + name + u" »"_s);
}
