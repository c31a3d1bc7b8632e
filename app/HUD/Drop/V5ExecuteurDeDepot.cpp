/*
 * Turns a drop action and its URLs into work. The URLs are first reduced to exact local paths,
 * then a switch hands them to a callback, a menu, a folder chooser, a launcher, the ejection or
 * the thread pool. Pool jobs do not touch the executor: they carry copies and post their outcome
 * to the application object's thread, where a QPointer tells whether the executor still exists. A
 * port that is not set makes its branch return without an alert. Menus are counted from opening to
 * answer, so that the end of a drop can be signalled.
 */
#include "V5ExecuteurDeDepot.h"

#include "Desktop/ApplicationLauncher.h"
#include "Dialogs/FileChooser.h"
#include "FailureText.h"
#include "OrvanelLog.h"
#include "Paths/ExactLocalPaths.h"
#include "Trash/FreedesktopTrash.h"
#include "Volumes/VolumeEjection.h"
#include "Volumes/VolumeTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QThreadPool>

#include <cerrno>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The local paths among `urls`, each exactly as its URL names it; or the name of the first one no text can name
// exactly (its bytes are not UTF-8): the whole drop is then refused, since the text would name another file.
struct CheminsLocaux {
    QStringList chemins;
    std::optional<QString> inexact;
};
CheminsLocaux cheminsLocaux(const QList<QUrl>& urls)
{
    CheminsLocaux lus;
    for (const QUrl& url : urls) {
        // Remote URLs and local ones with an empty path are passed over without a word; they do
        // not cause a refusal.
        if (!url.isLocalFile() || url.toLocalFile().isEmpty()) continue;
        if (const std::optional<QString> exact = ExactLocalPaths::textOfUrl(url)) {
            lus.chemins << *exact;
        } else if (!lus.inexact) {
            // Only the first such name is kept for the message. Paths gathered before or after it
            // do not matter, since executer stops as soon as `inexact` is set.
            lus.inexact = url.fileName();
        }
    }
    return lus;
}

}  // namespace

V5ExecuteurDeDepot::V5ExecuteurDeDepot(V5PortsDuDepot ports, QObject* parent)
    : QObject(parent), m_ports(std::move(ports))
{}

std::optional<QString> V5ExecuteurDeDepot::jeterALaCorbeille(const QString& chemin)
{
    // A successful call does not reset errno, so a value left by earlier work on this thread would
    // otherwise be reported as the cause of this failure. errno is per thread, so jobs running
    // side by side on the pool do not disturb each other.
    errno = 0;
    if (FreedesktopTrash::forUser().moveToTrash(QFile::encodeName(chemin).toStdString())) return std::nullopt;
    // A move can fail without setting errno; EIO then stands for the failure, so the caller still
    // gets a text and not a success.
    const int failure = errno != 0 ? errno : EIO;
    OrvanelLog::app("hud").error("trash " + chemin.toStdString() + ": " + FailureText::technical(failure));
    return FailureText::ofErrno(failure);
}

QString V5ExecuteurDeDepot::titreDAlerte() { return u"Le dépôt n’a pas abouti"_s; }

QString V5ExecuteurDeDepot::ejectionEchouee(const QString& nom, const QString& raison)
{
    return u"« "_s + nom + u" » n’a pas pu être éjecté : "_s + raison;
}

QString V5ExecuteurDeDepot::aucuneApplication(const QString& nom)
{
    return u"Aucune application de ce bureau ne sait ouvrir « "_s + nom + u" »."_s;
}

QString V5ExecuteurDeDepot::lancementEchoue(const QString& application)
{
    return u"« "_s + application + u" » n’a pas pu être ouvert."_s;
}

QString V5ExecuteurDeDepot::titreDeRevelation() { return u"Le fichier n’a pas pu être montré"_s; }

QString V5ExecuteurDeDepot::revelationEchouee(const QString& nom)
{
    return u"Aucune application de ce bureau n’a pu montrer « "_s + nom + u" » dans son dossier."_s;
}

QString V5ExecuteurDeDepot::corbeilleEchouee(const QString& raison)
{
    return u"La mise à la corbeille a échoué : "_s + raison;
}

void V5ExecuteurDeDepot::executer(V5ActionDeDepot action, const QList<QUrl>& urls, QObject* depuis,
                                  const VersEtagere& versEtagere, const VersChouette& versChouette)
{
    const CheminsLocaux lus = cheminsLocaux(urls);
    // Comes before the switch, so no action ever runs on part of a refused drop.
    if (lus.inexact) return alerter(ExactLocalPaths::refusal(*lus.inexact));
    const QStringList& chemins = lus.chemins;
    if (chemins.isEmpty()) return;
    // Rebuilt from the checked texts, so the shelf and the owl receive the same paths as the file
    // operations. Order is kept, and the list is not empty here, which the calls to first() below
    // depend on.
    QList<QUrl> locales;
    for (const QString& chemin : chemins) locales << QUrl::fromLocalFile(chemin);

    switch (action) {
    case V5ActionDeDepot::resumer:
        // The owl takes a single file: with a.pdf and b.pdf dropped, only a.pdf is handed over.
        if (versChouette) versChouette(V5GesteDeLaChouette::resumer, locales.first());
        return;
    case V5ActionDeDepot::traduire:
        if (versChouette) versChouette(V5GesteDeLaChouette::traduire, locales.first());
        return;
    case V5ActionDeDepot::etagere:
        if (versEtagere) versEtagere(locales);
        return;
    case V5ActionDeDepot::convertirImage: {
        if (!m_ports.menu || !depuis) return;
        QStringList entrees;
        // The entries follow the order of kTous, so the index the menu returns is directly an
        // index into kTous. Filtering or sorting one without the other would convert to the wrong
        // format.
        for (const V5FormatImage format : V5FormatsImage::kTous) entrees << V5FormatsImage::libelle(format);
        demander(depuis, entrees, [soi = QPointer(this), chemins](std::optional<int> choix) {
            if (!soi || !choix || *choix < 0 || *choix >= int(std::size(V5FormatsImage::kTous))) return;
            const V5FormatImage format = V5FormatsImage::kTous[*choix];
            soi->faire([chemins, format](const V5ExecutantDeFichiers& f) { return f.convertir(chemins, format); });
        });
        return;
    }
    case V5ActionDeDepot::compresser:
        faire([chemins](const V5ExecutantDeFichiers& f) { return f.compresser(chemins); });
        return;
    case V5ActionDeDepot::decompresser:
        faire([chemins](const V5ExecutantDeFichiers& f) { return f.decompresser(chemins); });
        return;
    case V5ActionDeDepot::musique:
        // Failures to start it go unreported, as for any opening with an application.
        if (m_ports.applications) m_ports.applications->openWith(u"com.apple.Music"_s, chemins);
        return;
    case V5ActionDeDepot::airdrop:
        // No sharing service of that kind exists here.
        return;
    case V5ActionDeDepot::ouvrirAvec: choisirApplication(chemins, depuis); return;
    // The last argument picks the operation: false copies, true moves.
    case V5ActionDeDepot::copier: choisirDossier(u"Copier vers…"_s, chemins, false); return;
    case V5ActionDeDepot::deplacer: choisirDossier(u"Déplacer vers…"_s, chemins, true); return;
    case V5ActionDeDepot::ejecter: ejecter(chemins); return;
    case V5ActionDeDepot::corbeille: mettreALaCorbeille(chemins); return;
    }
}

void V5ExecuteurDeDepot::demander(QObject* depuis, const QStringList& entrees,
                                  std::function<void(std::optional<int>)> choisi)
{
    // Counted before the port is called, because the port may answer within the call, as
    // V5DialoguesDeDepot::menu does when it cannot open. The count then goes 0, 1, 0 and
    // choixTermine is emitted; counting afterwards would go 0, -1, 0 and miss the signal.
    ++m_choixEnAttente;
    m_ports.menu(depuis, entrees, [soi = QPointer(this), choisi = std::move(choisi)](std::optional<int> choix) {
        // If a second menu replaces an open one, the count goes from 1 to 2, then back to 1 when
        // the first answers with nothing: no signal is sent until the second has answered too.
        if (soi) --soi->m_choixEnAttente;
        choisi(choix);
        // `soi` is tested again because `choisi` runs foreign code that may have destroyed the
        // executor.
        if (soi && soi->m_choixEnAttente == 0) emit soi->choixTermine();
    });
}

// Runs `operation` on a pool thread and treats its result on the main thread: an error becomes one
// alert, products are revealed.
void V5ExecuteurDeDepot::faire(Operation operation)
{
    if (!m_ports.operations || !m_ports.pool) return;
    // The bare pointer is copied so that the job does not read m_ports from another thread. The
    // object behind it must outlive the jobs still running.
    const V5ExecutantDeFichiers* operations = m_ports.operations;
    QPointer<V5ExecuteurDeDepot> soi(this);
    m_ports.pool->start([soi, operations, operation = std::move(operation)] {
        V5ExecutantDeFichiers::Produits produits = operation(*operations);
        // The application object is the main thread's; the executor is looked at there only.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [soi, produits = std::move(produits)] {
                if (!soi) return;
                // An error ends here, so nothing is revealed after a failed operation.
                if (!produits) return soi->alerter(texteDeLErreur(produits.error()));
                // The products are made: showing them is a courtesy, offered only where the desktop can, and its
                // failure is no failed drop.
                if (produits->isEmpty() || !soi->m_ports.reveler) return;
                if (soi->m_ports.peutReveler && !soi->m_ports.peutReveler()) return;
                // Only the first product is named if the reveal fails, even when several were to
                // be shown.
                const QString nom = QFileInfo(produits->first()).fileName();
                soi->m_ports.reveler(*produits, [soi, nom] {
                    if (soi) soi->signaler(titreDeRevelation(), revelationEchouee(nom));
                });
            },
            Qt::QueuedConnection);
    });
}

// The applications offered are those for the first file alone, yet the chosen one receives every
// path: with photo.png and notes.txt, the menu lists what opens photo.png and the choice is
// launched with both.
void V5ExecuteurDeDepot::choisirApplication(const QStringList& chemins, QObject* depuis)
{
    if (!m_ports.applications || !m_ports.menu || !depuis) return;
    const std::vector<ApplicationChoice> choix = m_ports.applications->applicationsFor(chemins.first());
    // Without an application for the file, or when the chosen one does not start, the drop says so rather than
    // folding with nothing opened.
    if (choix.empty()) return alerter(aucuneApplication(QFileInfo(chemins.first()).fileName()));
    QStringList noms;
    for (const ApplicationChoice& application : choix) noms << application.name;
    // The list is captured by value so that the index still matches the names that were shown,
    // whatever the launcher would list by then.
    demander(depuis, noms, [soi = QPointer(this), choix, chemins](std::optional<int> index) {
        if (!soi || !index || *index < 0 || std::size_t(*index) >= choix.size()) return;
        const ApplicationChoice& choisie = choix[std::size_t(*index)];
        if (!soi->m_ports.applications->launch(choisie.id, chemins)) soi->alerter(lancementEchoue(choisie.name));
    });
}

// The chooser does not go through demander, so attendUnChoix does not count it.
void V5ExecuteurDeDepot::choisirDossier(const QString& titre, const QStringList& chemins, bool deplacer)
{
    if (!m_ports.dossiers) return;
    m_ports.dossiers->chooseFolder({titre, u"Choisir"_s, {}}, [soi = QPointer(this), chemins,
                                                               deplacer](std::optional<std::filesystem::path> dossier) {
        if (!soi || !dossier) return;
        // A folder's path is raw bytes, and the operations take text. A path that text cannot name
        // exactly is refused, as for the dropped files, since the products would go elsewhere.
        const std::optional<QString> exact = ExactLocalPaths::text(*dossier);
        if (!exact) return soi->alerter(ExactLocalPaths::refusal(QFile::decodeName(dossier->filename().c_str())));
        const QString cible = *exact;
        soi->faire([chemins, cible, deplacer](const V5ExecutantDeFichiers& f) {
            return deplacer ? f.deplacer(chemins, cible) : f.copier(chemins, cible);
        });
    });
}

void V5ExecuteurDeDepot::ejecter(const QStringList& chemins)
{
    if (!m_ports.volumes || !m_ports.ejection) return;
    // All the paths are resolved against one snapshot of the mounts; if none gives a volume to
    // eject, nothing happens.
    std::vector<EjectTarget> volumes = VolumeEjection::targetsOf(chemins, m_ports.volumes->snapshot());
    if (volumes.empty()) return;
    m_ports.ejection->eject(std::move(volumes), [soi = QPointer(this)](const QString& nom, const QString& raison) {
        if (soi) soi->alerter(ejectionEchouee(nom, raison));
    });
}

void V5ExecuteurDeDepot::mettreALaCorbeille(const QStringList& chemins)
{
    if (!m_ports.jeter || !m_ports.pool) return;
    QPointer<V5ExecuteurDeDepot> soi(this);
    // `jeter` is copied into the job, so the items are still moved if the executor is destroyed
    // meanwhile; only the alert is then lost.
    m_ports.pool->start([soi, chemins, jeter = m_ports.jeter] {
        // Every item is tried; the batch gives at most one alert, with its first failure.
        std::optional<QString> premierEchec;
        for (const QString& chemin : chemins) {
            std::optional<QString> echec = jeter(chemin);
            // With three items of which the second and third fail, the first is in the Trash and
            // the alert gives the second's reason.
            if (echec && !premierEchec) premierEchec = std::move(echec);
        }
        if (!premierEchec) return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [soi, texte = corbeilleEchouee(*premierEchec)] {
                if (soi) soi->alerter(texte);
            },
            Qt::QueuedConnection);
    });
}

void V5ExecuteurDeDepot::alerter(const QString& texte) const
{
    if (m_ports.alerter) m_ports.alerter(titreDAlerte(), texte);
}

void V5ExecuteurDeDepot::signaler(const QString& titre, const QString& texte) const
{
    if (m_ports.alerter) m_ports.alerter(titre, texte);
}

#include "moc_V5ExecuteurDeDepot.cpp"
