#pragma once
// The plain text of a document for the owl: a PDF, an RTF document or a plain-text file, chosen by the file's
// extension, with bounds that keep a huge file from filling memory. Reads only; keeps no state; any thread (the
// caller runs it off the main thread). Failures are thrown as V5EchecDeLecture, naming the file.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <array>
#include <cstddef>
#include <exception>
#include <optional>

struct V5EchecDeLecture : std::exception {
    enum class Cas { formatNonLu, illisible, sansTexte };
    Cas cas = Cas::illisible;
    QString nom;  // the last component of the document's path, extension included

    V5EchecDeLecture(Cas c, QString n) : cas(c), nom(std::move(n)) {}
    const char* what() const noexcept override { return "document reading failed"; }
    QString phrase() const;
    friend bool operator==(const V5EchecDeLecture& a, const V5EchecDeLecture& b)
    {
        return a.cas == b.cas && a.nom == b.nom;
    }
};

namespace V5LectureDeDocument {

inline constexpr std::array<const char16_t*, 1> famillePDF = {u"pdf"};
inline constexpr std::array<const char16_t*, 1> familleRTF = {u"rtf"};
inline constexpr std::array<const char16_t*, 6> familleTexte = {u"txt", u"md", u"markdown", u"csv", u"json", u"log"};

// A PDF's kept page texts stop once they reach this many characters; a plain-text file is read no further than
// this many bytes (plus one, to know it was longer).
inline constexpr int kLimitePDFCaracteres = 2'097'152;
// A PDF is read no further than this many pages, whatever their text.
inline constexpr int kLimitePDFPages = 2'000;
inline constexpr qint64 kLimiteTexteOctets = 2'097'152;
// An RTF document is read whole, up to this many bytes (its pictures included); past it, it is not read. Its text
// stops at this many UTF-16 units.
inline constexpr std::size_t kLimiteRTFOctets = std::size_t(64) << 20;
inline constexpr qsizetype kLimiteRTFCaracteres = 2'097'152;

// The document's text without blank ends, never empty. Throws formatNonLu for an extension of no family (the file
// is then never opened), illisible for a file that cannot be opened or decoded, sansTexte when nothing is left.
QString texte(const QUrl& fichier);

// The readers, each throwing illisible with `nom`.
QString texteDePDF(const QString& chemin, const QString& nom);
QString texteDeRTF(const QString& chemin, const QString& nom);
QString texteBrut(const QString& chemin, const QString& nom);

// Bytes to text: strict UTF-8; for data cut at the limit, UTF-8 without its last 1, 2 or 3 bytes; else Latin-1.
// Bytes holding a NUL byte are no text: none.
std::optional<QString> decoder(const QByteArray& octets, bool tronque);

}  // namespace V5LectureDeDocument
