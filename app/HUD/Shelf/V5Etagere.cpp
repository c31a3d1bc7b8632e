/*
 * Keeps a bounded, newest-first list of paths in step with the settings, with in-memory caches of
 * sizes and pictures keyed by normalized path. A change is made on a copy of the contents; publier
 * compares it with the current one, swaps it in and signals, then ecrire saves what publier
 * stored, so that order matters. Pictures follow another path: icone answers at once from what it
 * has, while a job makes the thumbnail and hands it back through a queued call.
 * m_vignettesDemandees ties the two ends together: a key in it blocks a second request and lets
 * the late result in.
 */
#include "V5Etagere.h"

#include "Clock.h"
#include "Commands/ProcessCommandRunner.h"
#include "Defaults/Defaults.h"
#include "Design/FileThumbnailGenerators.h"
#include "Files/FileMetadata.h"
#include "Icons/IconImages.h"
#include "Icons/IconTheme.h"
#include "Icons/WorkspaceIcons.h"
#include "Paths/ExactLocalPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
// Hash keys and prefix tests compare code units, so they need one spelling: "e" followed by U+0301
// becomes the single U+00E9.
QString nfc(const QString& chemin) { return chemin.normalized(QString::NormalizationForm_C); }

// Both pictures are drawn at twice the side in pixels, so they stay sharp on a doubled screen.
constexpr double kEchelle = 2;

bool existe(const QString& chemin) { return !chemin.isEmpty() && QFileInfo::exists(chemin); }

// 47.9 gives 47. NaN and infinities give 0, since converting them to int is undefined.
int coteEntier(double cote) { return std::isfinite(cote) ? static_cast<int>(std::trunc(cote)) : 0; }
}  // namespace

bool V5FichierPose::memeChemin(const QString& a, const QString& b) { return a == b || nfc(a) == nfc(b); }

V5EtagereContenu::V5EtagereContenu(QList<V5FichierPose> liste) : fichiers(std::move(liste))
{
    // The guard matters: resize on a shorter list would pad it with default entries. Cutting the
    // end drops the oldest, as the list runs newest first.
    if (fichiers.size() > kMaximum) fichiers.resize(kMaximum);
}

void V5EtagereContenu::poser(const QStringList& chemins, Date le)
{
    // Walking backwards while prepending leaves the paths in their given order. For [a, b, a] the
    // list becomes a, then b a, then a b: the last step removes the a already placed before
    // putting it on top.
    for (auto it = chemins.crbegin(); it != chemins.crend(); ++it) {
        const QString& chemin = *it;
        fichiers.removeIf([&](const V5FichierPose& f) { return V5FichierPose::memeChemin(f.chemin, chemin); });
        fichiers.prepend({chemin, le});
    }
    if (fichiers.size() > kMaximum) fichiers.resize(kMaximum);
}

V5Etagere::Environnement V5Etagere::environnementDuSysteme()
{
    Environnement e;
    e.vignette = [](const QString& chemin, int pixels) {
        // One runner serves all the thumbnail jobs. It is built on the first call, and C++ runs
        // that initialization once even when several pool threads arrive together.
        static ProcessCommandRunner runner;
        return FileThumbnailGenerators::generate(chemin, pixels,
                                                 {&runner, FileThumbnailGenerators::systemThumbnailCache()});
    };
    // Late, a thumbnail is not made: the entry keeps its desktop icon.
    e.lancer = [](std::function<void()> travail) { FileThumbnailGenerators::startOnPool(std::move(travail)); };
    e.iconeDuBureau = [](const QString& chemin, int pixels) {
        const auto image = WorkspaceIcons::forPath(chemin.toStdString(), IconTheme::pinned());
        return image ? IconImages::read(*image, QSize(pixels, pixels)) : QImage();
    };
    return e;
}

V5Etagere::V5Etagere(Defaults& defaults, const Clock& horloge, Environnement environnement, QObject* parent)
    : QObject(parent), m_defaults(defaults), m_horloge(horloge), m_environnement(std::move(environnement))
{
    relire();
}

QString V5Etagere::cle(const QString& chemin, double cote)
{
    return nfc(chemin) + QChar(u'\0') + QString::number(coteEntier(cote));
}

void V5Etagere::relire()
{
    QList<V5FichierPose> decodes;
    const auto stocke = m_defaults.value(kClef);
    // One element that is not an object makes the whole value unreadable, and the shelf starts
    // empty. An object without a text "chemin" is only skipped.
    bool lisible = stocke && stocke->is_array();
    if (lisible)
        for (const auto& element : *stocke) lisible = lisible && element.is_object();
    if (lisible) {
        // Read once, so the entries stored without a numeric date all get the same one.
        const Date maintenant = m_horloge.wallNow();
        for (const auto& element : *stocke) {
            const auto chemin = element.find("chemin");
            if (chemin == element.end() || !chemin->is_string()) continue;
            const auto poseLe = element.find("poseLe");
            const bool date = poseLe != element.end() && poseLe->is_number();
            decodes.push_back(
                {QString::fromStdString(chemin->get<std::string>()), date ? Date(poseLe->get<double>()) : maintenant});
        }
    }
    // The cut to ten comes before the existence test: 12 stored entries with one of the first ten
    // gone leave 9.
    V5EtagereContenu gardes(decodes);
    gardes.fichiers.removeIf([](const V5FichierPose& f) { return !existe(f.chemin); });
    // Counted against what was decoded, so a cut or a vanished file causes a rewrite. An
    // unreadable value compares 0 with 0 and stays in the settings until the next change.
    const bool reecrire = gardes.fichiers.size() != decodes.size();
    publier(std::move(gardes));
    if (reecrire) ecrire();
}

void V5Etagere::ecrire()
{
    auto tableau = nlohmann::json::array();
    for (const auto& f : m_contenu.fichiers)
        tableau.push_back({{"chemin", f.chemin.toStdString()}, {"poseLe", f.poseLe.secondsSinceReference()}});
    m_defaults.setValue(kClef, tableau);
}

void V5Etagere::publier(V5EtagereContenu contenu)
{
    // Equality goes through memeChemin, so contents that differ only in the Unicode form of a path
    // are not a change: the current spelling stays and nothing is signalled.
    if (contenu == m_contenu) return;
    m_contenu = std::move(contenu);
    emit contenuChanged();
}

void V5Etagere::poser(const QList<QUrl>& urls)
{
    QStringList chemins;
    for (const auto& url : urls) {
        // A name no text names exactly (its bytes are not UTF-8) stays off: its text would be another file's.
        const QString chemin = ExactLocalPaths::textOfUrl(url).value_or(QString());
        if (existe(chemin)) chemins << chemin;
    }
    if (chemins.isEmpty()) return;
    // A copy, because publier needs the old contents intact to tell whether something changed.
    auto contenu = m_contenu;
    contenu.poser(chemins, m_horloge.wallNow());
    publier(std::move(contenu));
    ecrire();
}

void V5Etagere::vider()
{
    const bool avaitDesVignettes = !m_vignettes.isEmpty();
    m_vignettes.clear();
    m_iconesDeRepli.clear();
    // Forgetting the requests also cancels the jobs under way: their result finds its key gone and
    // is dropped.
    m_vignettesDemandees.clear();
    publier({});
    if (avaitDesVignettes) emit vignettesChanged();
    ecrire();
}

void V5Etagere::retirer(const V5FichierPose& fichier)
{
    auto contenu = m_contenu;
    contenu.fichiers.removeIf(
        [&](const V5FichierPose& f) { return V5FichierPose::memeChemin(f.chemin, fichier.chemin); });
    oublierLesImages(fichier.chemin);
    publier(std::move(contenu));
    ecrire();
}

void V5Etagere::oublierLesImages(const QString& chemin)
{
    // The prefix covers the path at every side. Its closing NUL, which no path can contain, keeps
    // "/a/b" from also matching "/a/bc".
    const QString prefixe = nfc(chemin) + QChar(u'\0');
    const auto commence = [&](const QString& cle) { return cle.startsWith(prefixe); };
    bool vignettesOtees = false;
    for (auto it = m_vignettes.begin(); it != m_vignettes.end();) {
        if (commence(it.key())) {
            // erase returns the next entry, so the iterator advances by hand only in the other
            // branch.
            it = m_vignettes.erase(it);
            vignettesOtees = true;
        } else {
            ++it;
        }
    }
    m_iconesDeRepli.removeIf([&](const auto& paire) { return commence(paire.key()); });
    m_vignettesDemandees.removeIf(commence);
    if (vignettesOtees) emit vignettesChanged();
}

std::int64_t V5Etagere::poids(const V5FichierPose& fichier)
{
    const auto meta = readFileMetadata(fichier.chemin.toStdString());
    const Date modifie = meta ? meta->modified : kDistantPast;
    // The modification date is part of the key, so a file changed since is measured again.
    // Seventeen significant digits tell any two doubles apart. An unreadable file is remembered as
    // 0 under kDistantPast, and is measured under its real date once it can be read.
    const QString cleDePoids = nfc(fichier.chemin) + u'|' + QString::number(modifie.toUnix(), 'g', 17);
    if (const auto connu = m_poidsConnus.constFind(cleDePoids); connu != m_poidsConnus.cend()) return *connu;
    const std::int64_t taille = meta ? meta->logicalBytes : 0;
    m_poidsConnus.insert(cleDePoids, taille);
    return taille;
}

std::int64_t V5Etagere::poidsTotal(const QList<V5FichierPose>& fichiers)
{
    std::int64_t total = 0;
    for (const auto& f : fichiers) total += poids(f);
    return total;
}

QImage V5Etagere::icone(const V5FichierPose& fichier, double cote)
{
    const QString k = cle(fichier.chemin, cote);
    if (const auto v = m_vignettes.constFind(k); v != m_vignettes.cend()) return *v;
    // Asked before the fallback is looked up; repeated calls stop at m_vignettesDemandees, so
    // drawing the same entry again starts no new job.
    demanderLaVignette(fichier.chemin, cote);
    if (const auto i = m_iconesDeRepli.constFind(k); i != m_iconesDeRepli.cend()) return *i;
    // A side of 48 asks for 96 pixels; the pixel ratio of 2 set below brings the picture back to
    // 48 points.
    const int pixels = static_cast<int>(coteEntier(cote) * kEchelle);
    QImage image = pixels > 0 ? m_environnement.iconeDuBureau(fichier.chemin, pixels) : QImage();
    if (image.isNull()) return image;  // no icon in the theme: nothing to keep
    image.setDevicePixelRatio(kEchelle);
    m_iconesDeRepli.insert(k, image);
    return image;
}

void V5Etagere::demanderLaVignette(const QString& chemin, double cote)
{
    const QString k = cle(chemin, cote);
    if (m_vignettesDemandees.contains(k)) return;
    // Recorded before the size test, so a side below 1 is remembered too and starts no job.
    m_vignettesDemandees.insert(k);
    const int pixels = static_cast<int>(coteEntier(cote) * kEchelle);
    if (pixels <= 0) return;
    // The work holds the store weakly, and the pointer is read back on the main thread only.
    QPointer<V5Etagere> etagere(this);
    // The job takes copies of the generator, the path and the key, so it reads no member of the
    // store from its own thread.
    m_environnement.lancer([generer = m_environnement.vignette, chemin, pixels, k, etagere] {
        auto image = generer(chemin, pixels);
        if (!image || image->isNull()) return;  // stays asked: no new request until its images are forgotten
        image->setDevicePixelRatio(kEchelle);
        // The application object receives the call, not the store, which may be destroyed while
        // the thumbnail is being made.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [etagere, k, image = std::move(*image)] {
                if (!etagere || !etagere->m_vignettesDemandees.contains(k)) return;
                etagere->m_vignettes.insert(k, image);
                emit etagere->vignettesChanged();
            },
            Qt::QueuedConnection);
    });
}

#include "moc_V5Etagere.cpp"
