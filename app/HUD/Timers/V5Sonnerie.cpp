/*
 * Turns a catalogue entry into a loaded sound and plays it as a ring with repeats or as a single
 * preview. Both draw on one cache keyed by entry, filled on first use from the program's
 * recordings or the theme folders. A ring first silences what is playing and takes a new number,
 * which its delayed repeats compare before they play.
 */
#include "V5Sonnerie.h"

#include "Defaults/Defaults.h"
#include "Files/FileContents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

V5Sonnerie::V5Sonnerie(V5LecteurDeSons& lecteur, const Defaults* defaults, const Clock& clock, QString ressources,
                       QStringList dossiersDeDonnees, QObject* parent)
    : QObject(parent), m_lecteur(lecteur), m_defaults(defaults), m_clock(clock), m_ressources(std::move(ressources)),
      m_dossiersDeDonnees(std::move(dossiersDeDonnees))
{}

V5Sonnerie::~V5Sonnerie() = default;

std::optional<QByteArray> V5Sonnerie::lire(V5SonDeFin entree, const QString& ressources) const
{
    QString chemin;
    if (const auto nom = V5SonsDeFin::fichier(entree, QLocale())) {
        chemin = QDir(ressources).filePath(QStringLiteral("Sounds/%1.mp3").arg(QString::fromStdString(*nom)));
    } else if (const auto theme = V5SonsDeFin::sonDuTheme(entree)) {
        const QString relatif =
            QStringLiteral("sounds/freedesktop/stereo/%1.oga").arg(QString::fromUtf8(theme->data(), theme->size()));
        for (const QString& dossier : m_dossiersDeDonnees) {
            const QString candidat = QDir(dossier).filePath(relatif);
            if (QFileInfo(candidat).isFile()) {
                chemin = candidat;
                break;
            }
        }
    }
    if (chemin.isEmpty() || !QFileInfo(chemin).isFile()) return std::nullopt;
    // 16 shifted left by 20 is 16,777,216 bytes, or 16 MiB, the limit on both reading paths.
    constexpr std::size_t kSonMaximal = std::size_t(16) << 20;
    // A path starting with ":" exists only in Qt's resource system, so it must be opened with
    // QFile and not by an encoded file-system name.
    if (chemin.startsWith(u':')) {
        // The program's own recordings, in its resources: nothing outside can put a file there.
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly) || fichier.size() > qint64(kSonMaximal)) return std::nullopt;
        QByteArray contenu = fichier.readAll();
        if (contenu.isEmpty()) return std::nullopt;
        return contenu;
    }
    // A sound is a few hundred KiB: read through the bounded reader, a FIFO or a giant put in its place gives none.
    std::optional<std::string> contenu = smallFileBytes(QFile::encodeName(chemin).toStdString(), kSonMaximal);
    if (!contenu || contenu->empty()) return std::nullopt;
    return QByteArray::fromStdString(*contenu);
}

V5Son* V5Sonnerie::son(V5SonDeFin entree, const QString& ressources)
{
    if (entree == V5SonDeFin::aucun) return nullptr;
    if (const auto trouve = m_charges.find(entree); trouve != m_charges.end()) {
        if (!trouve->second->enErreur()) return trouve->second.get();
        // Erased before loading again, because emplace leaves an existing key untouched. This
        // destroys the failed sound, so a pointer from an earlier call must not be kept across
        // calls.
        m_charges.erase(trouve);
    }
    const auto contenu = lire(entree, ressources);
    if (!contenu) return nullptr;
    std::unique_ptr<V5Son> charge = m_lecteur.charger(*contenu);
    if (!charge) return nullptr;
    return m_charges.emplace(entree, std::move(charge)).first->second.get();
}

int V5Sonnerie::sonner(std::optional<V5SonDeFin> entree)
{
    const V5SonDeFin choisi = entree       ? *entree
                              : m_defaults ? V5SonsDeFin::choix(*m_defaults)
                                           : V5SonsDeFin::choix(Defaults());
    // Must run before m_sonnerie is copied below, as it raises the number. It also comes before
    // loading, so ringing aucun or a sound that fails to load still ends the previous ring.
    taire();
    V5Son* const joue = son(choisi, m_ressources);
    if (!joue) return 0;
    joue->arreter();
    if (!joue->jouer()) return 0;
    const int fois = V5SonsDeFin::sonneries(choisi);
    const std::uint64_t sonnerie = m_sonnerie;
    // An entry with 2 plays now and at 1.4 s, one with 3 also at 2.8 s. Both delays count from
    // this call, not from the previous play.
    if (fois >= 2) m_clock.callAfter(kPremierRappel, this, [this, choisi, sonnerie] { rappel(choisi, sonnerie); });
    if (fois >= 3) m_clock.callAfter(kSecondRappel, this, [this, choisi, sonnerie] { rappel(choisi, sonnerie); });
    return fois;
}

void V5Sonnerie::rappel(V5SonDeFin entree, std::uint64_t sonnerie)
{
    if (sonnerie != m_sonnerie) return;
    // Looked up again instead of captured, since a sound found in error since the first play is
    // replaced in the cache.
    if (V5Son* const joue = son(entree, m_ressources)) {
        // Rewinds first, so a repeat starts from the beginning even if the previous play has not
        // ended.
        joue->arreter();
        joue->jouer();
    }
}

void V5Sonnerie::taire()
{
    ++m_sonnerie;
    // Previews share these sounds, so they stop as well.
    for (const auto& [entree, charge] : m_charges) charge->arreter();
}

bool V5Sonnerie::apercu(V5SonDeFin entree)
{
    // Leaves m_sonnerie alone, so a preview does not cancel a ring's pending repeats. Previewing
    // the same entry again skips this step and just restarts it below.
    if (m_apercuEnCours && *m_apercuEnCours != entree)
        if (V5Son* const precedent = son(*m_apercuEnCours, m_ressources)) precedent->arreter();
    m_apercuEnCours = entree;
    V5Son* const joue = son(entree, m_ressources);
    if (!joue) return false;
    joue->arreter();
    return joue->jouer();
}
