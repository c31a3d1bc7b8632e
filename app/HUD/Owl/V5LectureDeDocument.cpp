#include "V5LectureDeDocument.h"

#include "Documents/BoundedDocumentReader.h"
#include "Files/FileContents.h"
#include "Paths/ExactLocalPaths.h"
#include "V5Chouette.h"
#include "V5LecteurRTF.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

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

std::filesystem::path natif(const QString& chemin) { return QFile::encodeName(chemin).toStdString(); }

}  // namespace

QString texte(const QUrl& fichier)
{
    // A name no text names exactly (its bytes are not UTF-8) is not read: its text would be another file's.
    const std::optional<QString> exact = ExactLocalPaths::textOfUrl(fichier);
    const QString chemin = exact.value_or(fichier.toLocalFile());
    const QString nom = QFileInfo(chemin).fileName();
    if (!exact) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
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
    // Decoded in the reader's own child program: a few kilobytes of PDF can inflate to gigabytes or take minutes,
    // and past the caps the document is unreadable.
    const BoundedDocumentReader::PagesReading lu =
        BoundedDocumentReader::pdfPages(chemin, kLimitePDFCaracteres, kLimitePDFPages);
    if (lu.outcome != BoundedDocumentReader::Outcome::read)
        throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    QStringList pages;
    qint64 caracteresGardes = 0;
    for (const std::optional<QString>& page : lu.pages) {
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
    // Only a regular file is read, and whole only up to the limit: a pipe or a device named "notes.rtf" is never
    // waited on, a sparse giant never filled into memory.
    const std::optional<std::string> octets = smallFileBytes(natif(chemin), kLimiteRTFOctets);
    if (!octets) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    // Read in place, and only up to the text the other readers give at most.
    const std::optional<QString> lu =
        V5LecteurRTF::texte(QByteArray::fromRawData(octets->data(), qsizetype(octets->size())), kLimiteRTFCaracteres);
    if (!lu) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    return *lu;
}

QString texteBrut(const QString& chemin, const QString& nom)
{
    // A link is resolved first; what it names is opened without waiting and read only when it is a regular file,
    // so a pipe or a device named "notes.txt" is refused rather than waited on.
    std::error_code erreur;
    const std::filesystem::path reel = std::filesystem::canonical(natif(chemin), erreur);
    const std::unique_ptr<OpenedFile> fichier = erreur ? nullptr : systemFileContents().open(reel);
    if (!fichier) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    QByteArray octets(kLimiteTexteOctets + 1, Qt::Uninitialized);
    const std::int64_t lus = fichier->readAt(0, std::span<char>(octets.data(), std::size_t(octets.size())));
    if (lus < 0) throw V5EchecDeLecture(V5EchecDeLecture::Cas::illisible, nom);
    octets.truncate(qsizetype(lus));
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
    // A text holds no NUL byte: bytes that do are some other kind of data (or the holes of a sparse file).
    if (octets.contains('\0')) return std::nullopt;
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
