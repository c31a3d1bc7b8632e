/*
 * Turns three ways of bringing in a text (the clipboard, a chosen document, dropped URLs) into a
 * draft or a matter on the text workshop, then shows the text window through the `montrer`
 * callback. The filter, its glob patterns and the displayed list of formats derive from the
 * extension families that V5LectureDeDocument::texte also tests, so what is offered and what is
 * read agree. No document is read here: the workshop receives only a file URL.
 */
#include "V5ModuleChouette.h"

#include "Dialogs/FileChooser.h"
#include "Paths/ExactLocalPaths.h"
#include "V5AtelierDeTexte.h"
#include "V5ChouetteVue.h"
#include "V5LectureDeDocument.h"

#include <QPointer>

#include <set>
#include <system_error>

namespace {

// The set drops duplicates and sorts the extensions, which fixes the order of the patterns and of
// the displayed formats.
std::set<QString> extensionsLisibles()
{
    std::set<QString> tout;
    for (const char16_t* e : V5LectureDeDocument::famillePDF) tout.insert(QString::fromUtf16(e));
    for (const char16_t* e : V5LectureDeDocument::familleRTF) tout.insert(QString::fromUtf16(e));
    for (const char16_t* e : V5LectureDeDocument::familleTexte) tout.insert(QString::fromUtf16(e));
    return tout;
}

}  // namespace

namespace V5FiltreDeDocument {

bool lisible(const std::filesystem::path& fichier)
{
    // `extension()` keeps the dot, so mid(1) turns ".PDF" into "PDF", then "pdf". "notes",
    // "notes." and a bare ".pdf" all give an empty extension and are refused.
    const QString extension = QString::fromStdString(fichier.extension().string()).mid(1).toLower();
    return !extension.isEmpty() && extensionsLisibles().count(extension) > 0;
}

// Folders pass whatever their name, so documents inside them stay reachable.
bool accepte(const std::filesystem::path& chemin, bool estUnDossier) { return estUnDossier || lisible(chemin); }

QStringList motifs()
{
    QStringList motifs;
    for (const QString& extension : extensionsLisibles()) {
        QString motif = QStringLiteral("*.");
        for (const QChar c : extension) {
            // Each letter becomes a two-case class, so a case-sensitive glob still matches
            // "A.PDF": "pdf" gives "*.[pP][dD][fF]". Other characters are copied as they are.
            if (c.isLetter()) {
                motif += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
            } else {
                motif += c;
            }
        }
        motifs << motif;
    }
    return motifs;
}

OpenFileRequest demande()
{
    OpenFileRequest r;
    r.title = QStringLiteral("Choisir un document à lire");
    r.acceptLabel = QStringLiteral("Choisir");
    // The filter is named by the kinds of document it lets through, not by its patterns.
    r.filterName = QStringLiteral("Documents texte, PDF et RTF");
    r.globPatterns = motifs();
    return r;
}

}  // namespace V5FiltreDeDocument

namespace V5ModuleChouetteTextes {

// "markdown" is folded into "md" and the second set removes the repeat, giving ".csv · .json ·
// .log · .md · .pdf · .rtf · .txt".
QString formatsLisibles()
{
    std::set<QString> uniques;
    for (const QString& e : extensionsLisibles())
        uniques.insert(e == QLatin1String("markdown") ? QStringLiteral("md") : e);
    QStringList morceaux;
    for (const QString& e : uniques) morceaux << QLatin1Char('.') + e;
    return morceaux.join(QStringLiteral(" · "));
}

Entree coller()
{
    return {QStringLiteral("Coller le presse-papiers"),
            QStringLiteral("Le texte copié s’ouvre dans la fenêtre, prêt à résumer ou traduire."),
            QStringLiteral("Ouvrir le texte du presse-papiers dans la fenêtre de texte")};
}

Entree fenetre(const V5MatiereDeLaChouette& matiere)
{
    if (matiere.cas == V5MatiereDeLaChouette::Cas::aucune) {
        return {QStringLiteral("Écrire ou dicter un texte"),
                QStringLiteral("Une fenêtre que l’on agrandit à volonté, avec le micro."),
                QStringLiteral("Ouvrir la fenêtre de texte")};
    }
    return {QStringLiteral("Reprendre le texte"),
            V5BarreDeLaMatiere::nomDeLaSource(matiere) + QStringLiteral(" · ") + matiere.precision(),
            QStringLiteral("Ouvrir la fenêtre de texte")};
}

std::optional<QUrl> premierFichier(const QList<QUrl>& urls)
{
    // Only the first URL counts: a remote one in front refuses the whole list, even when a local
    // file follows.
    if (urls.isEmpty() || !urls.front().isLocalFile()) return std::nullopt;
    return urls.front();
}

QVariantMap enValeurs(const V5MatiereDeLaChouette& matiere)
{
    const Entree c = coller();
    const Entree f = fenetre(matiere);
    return {{QStringLiteral("formats"), formatsLisibles()}, {QStringLiteral("collerTitre"), c.titre},
            {QStringLiteral("collerDetail"), c.detail},     {QStringLiteral("collerMot"), c.mot},
            {QStringLiteral("fenetreTitre"), f.titre},      {QStringLiteral("fenetreDetail"), f.detail},
            {QStringLiteral("fenetreMot"), f.mot}};
}

}  // namespace V5ModuleChouetteTextes

V5ModuleChouette::V5ModuleChouette(V5AtelierDeTexte& atelier, FileChooser& choix, std::function<void()> montrer,
                                   std::function<std::optional<QString>()> lirePressePapiers, QObject* parent)
    : QObject(parent), m_atelier(atelier), m_choix(choix), m_montrer(std::move(montrer)),
      m_lirePressePapiers(std::move(lirePressePapiers))
{}

void V5ModuleChouette::coller()
{
    // Without a clipboard reader, or when it returns none, the current draft is kept and the
    // window still opens.
    if (const std::optional<QString> texte = m_lirePressePapiers ? m_lirePressePapiers() : std::nullopt)
        m_atelier.setBrouillon(*texte);
    ouvrir();
}

void V5ModuleChouette::ouvrir()
{
    if (m_montrer) m_montrer();
}

void V5ModuleChouette::choisirUnDocument()
{
    // The answer may come after this module is destroyed; the guarded pointer then reads null and
    // the callback returns before touching the workshop.
    const QPointer<V5ModuleChouette> moi(this);
    m_choix.chooseFile(V5FiltreDeDocument::demande(), [moi](std::optional<std::filesystem::path> choisi) {
        if (!moi || !choisi) return;
        std::error_code erreur;
        // With `erreur`, a file that vanished or cannot be examined gives false instead of an
        // exception. A folder is refused here too, although the filter lets it through.
        if (!std::filesystem::is_regular_file(*choisi, erreur)) return;
        // The URL names the chosen bytes: a name that is not UTF-8 is refused by the reading, never read as its
        // lookalike.
        moi->m_atelier.setMatiere(V5MatiereDeLaChouette::fichier(ExactLocalPaths::urlOf(*choisi)));
        moi->ouvrir();
    });
}

// False leaves the workshop and the window untouched. True means the first URL became the matter,
// not that its format can be read.
bool V5ModuleChouette::recevoir(const QList<QUrl>& urls)
{
    const std::optional<QUrl> premier = V5ModuleChouetteTextes::premierFichier(urls);
    if (!premier) return false;
    m_atelier.setMatiere(V5MatiereDeLaChouette::fichier(*premier));
    ouvrir();
    return true;
}
