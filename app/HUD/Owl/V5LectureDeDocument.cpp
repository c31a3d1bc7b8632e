#include "V5LectureDeDocument.h"

#include "Documents/PdfText.h"
#include "V5Chouette.h"
#include "V5LecteurRTF.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

QString V5EchecDeLecture::phrase() const
{
    switch (cas) {
    case Cas::formatNonLu: return nom + u" n’est pas un document dont on sait tirer du texte."_s;
    case Cas::illisible: return nom + u" n’a pas pu être lu."_s;
    case Cas::sansTexte:
        return nom + u" ne contient aucun texte — c’est sans doute un document scanné, donc une image."_s;
    }
    return nom;
}

namespace V5LectureDeDocument {

namespace {

template <std::size_t N> bool dans(const std::array<const char16_t*, N>& famille, const QString& extension)
{
    return std::any_of(famille.begin(), famille.end(),
                       [&](const char16_t* membre) { return extension == QStringView(membre); });
}

// Only regular files are read: a pipe or a device named "notes.txt" would block the reading or never end.
bool estUnFichierOrdinaire(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() && info.isFile();
}

}  // namespace

QString texte(const QUrl& fichier)
{
    const QString chemin = fichier.toLocalFile();
    const QString nom = QFileInfo(chemin).fileName();
    const qsizetype point = nom.lastIndexOf(u'.');
    const QString extension = point > 0 ? nom.mid(point + 1).toLower() : QString();

    QString lu;
    if (dans(famillePDF, extension)) {
        lu = texteDePDF(chemin, nom);
    } else if (dans(familleRTF, extension)) {
        lu = texteDeRTF(chemin, nom);
    } else if (dans(familleTexte, extension)) {
        lu = texteBrut(chemin, nom);
    } else {
        throw V5EchecDeLecture(V5EchecDeLecture::Cas::formatNonLu, nom);
    }
    lu = lu.trimmed();
    if (lu.isEmpty()) throw V5EchecDeLecture(V5EchecDeLecture::Cas::sansTexte, nom);
    return lu;
}

QString texteDePDF(const QString& chemin, const QString& nom)
{
    const std::unique_ptr<PdfText> document = estUnFichierOrdinaire(chemin) ? PdfText::open(chemin) : nullptr;
    if (!document) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    QStringList pages;
    qint64 caracteresGardes = 0;
    const int nombre = document->pageCount();
    for (int i = 0; i < nombre; ++i) {
        const std::optional<QString> page = document->pageText(i);
        if (!page) continue;
        const QString propre = page->trimmed();
        if (!propre.isEmpty()) {
            caracteresGardes += V5TexteDeLaChouette::caracteres(propre);
            pages << propre;
        }
        if (caracteresGardes >= kLimitePDFCaracteres) break;  // the page that reached the limit stays
    }
    return pages.join(u"\n\n"_s);
}

QString texteDeRTF(const QString& chemin, const QString& nom)
{
    QFile fichier(chemin);
    if (!estUnFichierOrdinaire(chemin) || !fichier.open(QIODevice::ReadOnly)) {
        throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    }
    const std::optional<QString> lu = V5LecteurRTF::texte(fichier.readAll());
    if (!lu) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    return *lu;
}

QString texteBrut(const QString& chemin, const QString& nom)
{
    QFile fichier(chemin);  // closed by its destructor on every way out
    if (!estUnFichierOrdinaire(chemin) || !fichier.open(QIODevice::ReadOnly)) {
        throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    }
    QByteArray octets = fichier.read(kLimiteTexteOctets + 1);  // a failed read gives no bytes
    const bool tronque = octets.size() > kLimiteTexteOctets;
    if (tronque) octets.truncate(kLimiteTexteOctets);
    std::optional<QString> lu = decoder(octets, tronque);
    if (!lu) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    if (tronque) {
        // The text ends with its last whole line; without any line feed it stays as decoded.
        const qsizetype dernier = lu->lastIndexOf(u'\n');
        if (dernier >= 0) lu->truncate(dernier);
    }
    return *lu;
}

namespace {

std::optional<QString> utf8Strict(QByteArrayView octets)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(octets);
    if (utf8.hasError()) return std::nullopt;
    return texte;
}

}  // namespace

std::optional<QString> decoder(const QByteArray& octets, bool tronque)
{
    if (std::optional<QString> texte = utf8Strict(octets)) return texte;
    if (tronque) {
        // A character cut by the limit spoils only its own last 1 to 3 bytes.
        for (qsizetype enMoins = 1; enMoins <= 3; ++enMoins) {
            if (octets.size() <= enMoins) break;
            if (std::optional<QString> texte = utf8Strict(QByteArrayView(octets).chopped(enMoins))) return texte;
        }
    }
    return QString::fromLatin1(octets);
}

}  // namespace V5LectureDeDocument
