#include "V5LectureDeDocument.h"

#include "V5LecteurRTF.h"

#include "Documents/BoundedDocumentReader.h"
#include "FifoGuard.h"
#include "HostileDocuments.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>

using namespace Qt::StringLiterals;
using Cas = V5EchecDeLecture::Cas;

namespace {

class DocumentReading : public testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // A PDF with one page per entry; each entry draws on its page (nothing for an empty page).
    QString writePdf(const QString& name, const std::vector<std::function<void(QPainter&)>>& pages)
    {
        const QString path = m_folder.filePath(name);
        QPdfWriter writer(path);
        QPainter painter(&writer);
        painter.setFont(QFont(u"DejaVu Sans"_s, 12));
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) writer.newPage();
            pages[i](painter);
        }
        painter.end();
        return path;
    }

    static QUrl url(const QString& path) { return QUrl::fromLocalFile(path); }

    // The failure a reading throws, or none when it reads.
    static std::optional<V5EchecDeLecture> failure(const QString& path)
    {
        try {
            V5LectureDeDocument::texte(url(path));
        } catch (const V5EchecDeLecture& echec) {
            return echec;
        }
        return std::nullopt;
    }

    QTemporaryDir m_folder;
};

auto words(const QString& text)
{
    return [text](QPainter& painter) { painter.drawText(QPointF(200, 400), text); };
}

TEST_F(DocumentReading, ExtensionsAreComparedInLowerCase)
{
    const QString path = write(u"NOTES.TXT"_s, "\n  Liste de courses\npain\n\n");
    EXPECT_EQ(V5LectureDeDocument::texte(url(path)), u"Liste de courses\npain"_s);
}

TEST_F(DocumentReading, FilesOutsideTheFamiliesAreNeverOpened)
{
    // The picture does not even exist: a reading that opened it would fail as unreadable, not as an unread format.
    EXPECT_EQ(failure(m_folder.filePath(u"photo.png"_s)), V5EchecDeLecture(Cas::formatNonLu, u"photo.png"_s));
    const QString bare = write(u"LISEZMOI"_s, "du texte");
    EXPECT_EQ(failure(bare), V5EchecDeLecture(Cas::formatNonLu, u"LISEZMOI"_s));
    EXPECT_EQ(V5EchecDeLecture(Cas::formatNonLu, u"photo.png"_s).phrase(),
              u"photo.png n’est pas un document dont on sait tirer du texte."_s);
}

TEST_F(DocumentReading, PdfPagesAreJoinedByOneBlankLineAndEmptyPagesLeftOut)
{
    const QString path =
        writePdf(u"trois.pdf"_s, {words(u"Premier feuillet"_s), [](QPainter&) {}, words(u"Troisième feuillet"_s)});
    EXPECT_EQ(V5LectureDeDocument::texte(url(path)), u"Premier feuillet\n\nTroisième feuillet"_s);
}

TEST_F(DocumentReading, ImageOnlyPdfHasNoText)
{
    QImage scan(400, 300, QImage::Format_RGB32);
    scan.fill(Qt::gray);
    const auto picture = [&](QPainter& painter) { painter.drawImage(QPointF(100, 100), scan); };
    const QString path = writePdf(u"scan.pdf"_s, {picture, picture});
    const std::optional<V5EchecDeLecture> echec = failure(path);
    ASSERT_TRUE(echec);
    EXPECT_EQ(*echec, V5EchecDeLecture(Cas::sansTexte, u"scan.pdf"_s));
    EXPECT_EQ(echec->phrase(),
              u"scan.pdf ne contient aucun texte — c’est sans doute un document scanné, donc une image."_s);
}

TEST_F(DocumentReading, NoPdfAndCutPdfAreUnreadable)
{
    EXPECT_EQ(failure(write(u"faux.pdf"_s, "Ceci n’est pas un PDF.\n")),
              V5EchecDeLecture(Cas::illisible, u"faux.pdf"_s));
    QFile whole(writePdf(u"entier.pdf"_s, {words(u"Un texte"_s)}));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    EXPECT_EQ(failure(write(u"coupe.pdf"_s, bytes.left(bytes.size() / 4))),
              V5EchecDeLecture(Cas::illisible, u"coupe.pdf"_s));
    EXPECT_EQ(V5EchecDeLecture(Cas::illisible, u"coupe.pdf"_s).phrase(), u"coupe.pdf n’a pas pu être lu."_s);
}

TEST_F(DocumentReading, PasswordLockedPdfIsUnreadable)
{
    // The same readable document, locked with a user password by qpdf: the password is never guessed.
    const QString open = writePdf(u"ouvert.pdf"_s, {words(u"Dossier secret"_s)});
    ASSERT_EQ(V5LectureDeDocument::texte(url(open)), u"Dossier secret"_s);
    const QString locked = m_folder.filePath(u"verrouille.pdf"_s);
    QProcess qpdf;
    qpdf.start(u"qpdf"_s, {u"--encrypt"_s, u"secret"_s, u"proprietaire"_s, u"256"_s, u"--"_s, open, locked});
    ASSERT_TRUE(qpdf.waitForFinished(30'000)) << "qpdf is needed (scripts/setup.sh installs it)";
    ASSERT_EQ(qpdf.exitCode(), 0) << qpdf.readAllStandardError().toStdString();
    QFile file(locked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.readAll().contains("/Encrypt"));  // really locked
    EXPECT_EQ(failure(locked), V5EchecDeLecture(Cas::illisible, u"verrouille.pdf"_s));
}

TEST_F(DocumentReading, MissingFilesDanglingLinksAndNonFilesAreUnreadable)
{
    for (const QString& name : {u"absent.txt"_s, u"absent.rtf"_s, u"absent.pdf"_s}) {
        EXPECT_EQ(failure(m_folder.filePath(name)), V5EchecDeLecture(Cas::illisible, name)) << name.toStdString();
    }
    const QString link = m_folder.filePath(u"lien.txt"_s);
    ASSERT_TRUE(QFile::link(m_folder.filePath(u"parti.txt"_s), link));
    EXPECT_EQ(failure(link), V5EchecDeLecture(Cas::illisible, u"lien.txt"_s));
    // A pipe would block the reading for ever and a folder has no bytes: neither is opened.
    const QString pipe = m_folder.filePath(u"tube.txt"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(failure(pipe), V5EchecDeLecture(Cas::illisible, u"tube.txt"_s));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir(u"dossier.md"_s));
    EXPECT_EQ(failure(m_folder.filePath(u"dossier.md"_s)), V5EchecDeLecture(Cas::illisible, u"dossier.md"_s));
}

TEST_F(DocumentReading, UtfEightCutInsideACharacterEndsAtTheLastWholeLine)
{
    // 209,715 lines of ten bytes end at byte 2,097,150; "x" is byte 2,097,151 and the first byte of "é" the
    // 2,097,152nd, the last one kept.
    QByteArray bytes;
    bytes.reserve(3'000'000);
    for (int i = 0; i < 209'715; ++i) bytes += "ligne 123\n";
    bytes += "x\xC3\xA9t\xC3\xA9\n";
    while (bytes.size() < 3'000'000) bytes += "suite \xC3\xA9t\xC3\xA9\n";
    const QString text = V5LectureDeDocument::texte(url(write(u"long.txt"_s, bytes)));
    EXPECT_EQ(text.size(), 209'715 * 10 - 1);
    EXPECT_TRUE(text.startsWith(u"ligne 123\nligne 123\n"_s));
    EXPECT_TRUE(text.endsWith(u"\nligne 123"_s));
}

TEST_F(DocumentReading, PlainTextLimits)
{
    // Exactly the limit: read whole, its last line kept although it has no line feed.
    QByteArray exact(2'097'152 - 4, 'a');
    exact[1000] = '\n';
    exact += "\nfin";
    const QString whole = V5LectureDeDocument::texte(url(write(u"juste.log"_s, exact)));
    EXPECT_EQ(whole.size(), 2'097'152);
    EXPECT_TRUE(whole.endsWith(u"a\nfin"_s));

    // Past the limit without any line feed: the kept bytes as decoded.
    const QString cut = V5LectureDeDocument::texte(url(write(u"ligne.csv"_s, QByteArray(3'000'000, 'b'))));
    EXPECT_EQ(cut, QString(2'097'152, u'b'));
}

TEST_F(DocumentReading, AFileOfNulBytesIsNoText)
{
    // 2 GiB of holes read as NUL bytes: the reading stops at its limit, and what it read is no text.
    QFile giant(m_folder.filePath(u"zeros.txt"_s));
    ASSERT_TRUE(giant.open(QIODevice::WriteOnly));
    ASSERT_TRUE(giant.resize(qint64(2) << 30));
    giant.close();
    EXPECT_EQ(failure(giant.fileName()), V5EchecDeLecture(Cas::illisible, u"zeros.txt"_s));
    // One NUL among text, and a text written in UTF-16, are no text either.
    EXPECT_EQ(failure(write(u"un.log"_s, QByteArray("journal\0suite\n", 14))),
              V5EchecDeLecture(Cas::illisible, u"un.log"_s));
    EXPECT_EQ(failure(write(u"large.csv"_s, QByteArray("a\0;\0b\0", 6))),
              V5EchecDeLecture(Cas::illisible, u"large.csv"_s));
}

TEST_F(DocumentReading, LatinOneFallbackAndBlankFiles)
{
    EXPECT_EQ(V5LectureDeDocument::texte(url(write(u"menu.md"_s, "caf\xE9\n"))), u"café"_s);
    EXPECT_EQ(failure(write(u"vide.json"_s, " \n\t\r\n  ")), V5EchecDeLecture(Cas::sansTexte, u"vide.json"_s));
    EXPECT_EQ(failure(write(u"rien.txt"_s, "")), V5EchecDeLecture(Cas::sansTexte, u"rien.txt"_s));
}

struct DecodeCase {
    const char* name;
    QByteArray bytes;
    bool truncated;
    const char16_t* text;  // none: no text
};
const DecodeCase kDecodeCases[] = {
    {"valid_utf8", "\xC3\xA9t\xC3\xA9", false, u"été"},
    {"cut_two_byte_char_backs_off_one", "ab\xC3", true, u"ab"},
    {"cut_four_byte_char_backs_off_three", "ab\xF0\x9F\x98", true, u"ab"},
    {"cut_char_not_truncated_is_latin1", "ab\xC3", false, u"ab\u00C3"},
    {"invalid_in_the_middle_is_latin1", "caf\xE9 cr\xE8me", true, u"café crème"},
    {"data_no_longer_than_the_back_off", "\xC3", true, u"\u00C3"},
    {"empty", "", false, u""},
    {"nul_in_the_middle_is_no_text", QByteArray("ab\0cd", 5), false, nullptr},
    {"nul_first_in_cut_data_is_no_text", QByteArray("\0abc\xC3", 5), true, nullptr},
    {"nul_only_is_no_text", QByteArray(4096, '\0'), false, nullptr},
    {"nul_in_latin1_is_no_text", QByteArray("caf\xE9\0", 5), false, nullptr},
    {"utf16_is_no_text", QByteArray("t\0e\0x\0t\0", 8), false, nullptr},
};
class Decoding : public testing::TestWithParam<DecodeCase> {};
TEST_P(Decoding, Text)
{
    const std::optional<QString> expected =
        GetParam().text ? std::optional(QString::fromUtf16(GetParam().text)) : std::nullopt;
    EXPECT_EQ(V5LectureDeDocument::decoder(GetParam().bytes, GetParam().truncated), expected);
}
INSTANTIATE_TEST_SUITE_P(V5LectureDeDocument, Decoding, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- RTF ---

struct RtfCase {
    const char* name;
    QByteArray rtf;
    const char16_t* text;
};
const RtfCase kRtfCases[] = {
    {"hex_escape_in_windows_1252", R"({\rtf1\ansi Caf\'e9 \'93ok\'94\par fin})", u"Café “ok”\nfin"},
    {"unicode_with_its_fallback_skipped", R"({\rtf1\ansi\uc1 caf\u233?\u-10179?\u-8704?})", u"café\U0001F600"},
    {"uc0_skips_nothing", R"({\rtf1{\uc0 a\u233 b}\u233?})", u"aébé"},
    {"fallback_as_hex_escape_is_skipped", R"({\rtf1\uc1 \u8364\'80 euro})", u"€ euro"},
    {"tables_info_and_pictures_left_out",
     R"({\rtf1\ansi{\fonttbl{\f0\fswiss Helvetica;}{\f1 Times;}}{\colortbl;\red255\green0\blue0;})"
     R"({\stylesheet{\s0 Normal;}}{\info{\title Titre}{\author Moi}}\f0 Avant{\pict\pngblip 89504e47}Apr\'e8s})",
     u"AvantAprès"},
    {"starred_destinations_left_out", R"({\rtf1{\*\generator Writer;}Texte{\*\fldinst HYPERLINK "x"}})", u"Texte"},
    {"line_tab_and_escaped_braces", R"({\rtf1 a\line b\tab c \{d\}\\})", u"a\nb\tc {d}\\"},
    {"other_code_page", R"({\rtf1\ansi\ansicpg1251 \'cf\'f0\'e8\'e2\'e5\'f2})", u"Привет"},
    {"unknown_code_page_reads_as_1252", R"({\rtf1\ansi\ansicpg99999 caf\'e9})", u"café"},
    {"bin_data_skipped", "{\\rtf1 a{\\bin4 \xFF}{\x01}b", u"ab"},
    {"bin_count_past_the_end", "{\\rtf1 avant\\bin999999 xyz", u"avant"},
    {"unbalanced_braces", R"({\rtf1 un}}}deux{{trois)", u"undeuxtrois"},
    {"group_state_restored", R"({\rtf1{\fonttbl{\f0 A;}}x{\*\a{b}c}y})", u"xy"},
};
class RtfReading : public testing::TestWithParam<RtfCase> {};
TEST_P(RtfReading, PlainText) { EXPECT_EQ(V5LecteurRTF::texte(GetParam().rtf), QString::fromUtf16(GetParam().text)); }
INSTANTIATE_TEST_SUITE_P(V5LecteurRTF, RtfReading, testing::ValuesIn(kRtfCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5LecteurRTF, DeepNestingIsReadWithoutExhaustingTheStack)
{
    QByteArray rtf = "{\\rtf1 ";
    rtf += QByteArray(100'000, '{');
    rtf += "profond";
    rtf += QByteArray(100'000, '}');
    rtf += " fin}";
    EXPECT_EQ(V5LecteurRTF::texte(rtf), u"profond fin"_s);
    EXPECT_EQ(V5LecteurRTF::texte("{\\rtf1 " + QByteArray(100'000, '{') + "ouvert"), u"ouvert"_s);
}

TEST(V5LecteurRTF, TheTextStopsAtItsLimitAndNeverInsideACharacter)
{
    struct Case {
        const char* name;
        QByteArray rtf;
        qsizetype limite;
        const char16_t* text;
    };
    const Case cases[] = {
        {"plain text cut", R"({\rtf1 abcdefgh})", 5, u"abcde"},
        {"cut across a paragraph", R"({\rtf1 ab\par cd\par ef})", 4, u"ab\nc"},
        {"an emoji is kept whole or not at all", R"({\rtf1 a\u-10179?\u-8704?b})", 2, u"a"},
        {"exactly the text", R"({\rtf1 abc})", 3, u"abc"},
        {"no room at all", R"({\rtf1 abc})", 0, u""},
    };
    for (const Case& c : cases) EXPECT_EQ(V5LecteurRTF::texte(c.rtf, c.limite), QString::fromUtf16(c.text)) << c.name;
}

TEST(V5LecteurRTF, BytesThatAreNoRtfAreNotRead)
{
    EXPECT_EQ(V5LecteurRTF::texte("Bonjour {\\rtf1 x}"), std::nullopt);
    EXPECT_EQ(V5LecteurRTF::texte(""), std::nullopt);
    EXPECT_EQ(V5LecteurRTF::texte("  \n{\\rtf1 x}"), u"x"_s);
}

TEST_F(DocumentReading, RtfFileThroughTheReader)
{
    // 60 MB of text in an RTF: its text is that of the other readers' limit, however much the file holds, and the
    // reading stops there rather than making the whole text (120 MB) and cutting it.
    QString longPath;
    {
        QByteArray long_ = "{\\rtf1 ";
        long_ += QByteArray("motsetmo").repeated(7'500'000);
        long_ += "}";
        longPath = write(u"long.rtf"_s, long_);
    }
    HostileDocuments::resetOwnPeak();
    const std::int64_t before = HostileDocuments::ownPeakKilobytes();
    EXPECT_EQ(V5LectureDeDocument::texte(url(longPath)).size(), V5LectureDeDocument::kLimiteRTFCaracteres);
    EXPECT_LT(HostileDocuments::ownPeakKilobytes() - before, 110 * 1024);

    const QString path = write(u"lettre.rtf"_s, R"({\rtf1\ansi{\fonttbl\f0 Times;}\f0 Ch\'e8re amie,\par\par )"
                                                R"({\*\comment secret}Bien \u224?vous.\par})");
    EXPECT_EQ(V5LectureDeDocument::texte(url(path)), u"Chère amie,\n\nBien àvous."_s);
    EXPECT_EQ(failure(write(u"fausse.rtf"_s, "pas du RTF")), V5EchecDeLecture(Cas::illisible, u"fausse.rtf"_s));
    EXPECT_EQ(failure(write(u"vide.rtf"_s, R"({\rtf1{\info{\title T}}\par })")),
              V5EchecDeLecture(Cas::sansTexte, u"vide.rtf"_s));
}

// What another user or a download can put where a document is expected: a FIFO (no writer ever comes), a link to an
// endless device, a sparse giant. None is read, at once, and the failure names the file.
TEST_F(DocumentReading, AFifoALinkToAnEndlessDeviceOrASparseGiantIsUnreadableAtOnce)
{
    enum class Kind { fifo, endless, sparse };
    const std::pair<Kind, const char*> kinds[] = {
        {Kind::fifo, "fifo"}, {Kind::endless, "endless"}, {Kind::sparse, "sparse"}};
    for (const auto& [kind, label] : kinds) {
        for (const char* extension : {"txt", "rtf", "pdf"}) {
            const QString name = QString::fromLatin1(label) + u'.' + QString::fromLatin1(extension);
            const QString path = m_folder.filePath(name);
            const QByteArray bytes = QFile::encodeName(path);
            switch (kind) {
            case Kind::fifo: ASSERT_EQ(::mkfifo(bytes.constData(), 0600), 0); break;
            case Kind::endless: ASSERT_EQ(::symlink("/dev/zero", bytes.constData()), 0); break;
            case Kind::sparse: {
                QFile giant(path);
                ASSERT_TRUE(giant.open(QIODevice::WriteOnly));
                ASSERT_TRUE(giant.write("{\\rtf1 %PDF-1.4 ") > 0);
                ASSERT_TRUE(giant.resize(qint64(6) << 30));
                break;
            }
            }
            const auto guarded = readBesideFifo(bytes.toStdString(), [&path] { return failure(path); });
            EXPECT_FALSE(guarded.waitedOnTheFifo) << name.toStdString();
            // The sparse text is read up to its limit and no further, and its holes are NUL bytes: no text.
            EXPECT_EQ(guarded.result, V5EchecDeLecture(Cas::illisible, name)) << name.toStdString();
        }
    }
    // A link to a document is read as the document.
    const QString link = m_folder.filePath(u"lien.txt"_s);
    ASSERT_TRUE(QFile::link(write(u"vrai.txt"_s, "le texte"), link));
    EXPECT_EQ(V5LectureDeDocument::texte(url(link)), u"le texte"_s);
}

// "a\xFF.txt" read as text is "a\uFFFD.txt", here another document: the one named is refused, the other never read.
TEST_F(DocumentReading, ANameThatIsNotUtf8IsUnreadableAndItsLookalikeIsNotReadInItsPlace)
{
    write(u"a\uFFFD.txt"_s, "autre texte");
    const QByteArray asked = QFile::encodeName(m_folder.path()) + "/a\xFF.txt";
    const int fd = ::open(asked.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "demandé", 8), 8);
    ::close(fd);
    // Gone before the temporary folder: Qt's removal reads names as text and would ask for the lookalike instead.
    const std::unique_ptr<const QByteArray, void (*)(const QByteArray*)> removed(
        &asked, [](const QByteArray* path) { ::unlink(path->constData()); });
    const QUrl named = QUrl::fromEncoded("file://" + asked.toPercentEncoding("/"));
    try {
        const QString read = V5LectureDeDocument::texte(named);
        ADD_FAILURE() << "read " << read.toStdString();
    } catch (const V5EchecDeLecture& echec) {
        EXPECT_EQ(echec.cas, Cas::illisible);
    }
}

}  // namespace

namespace {

namespace H = HostileDocuments;

// A few kilobytes of PDF that inflate to gigabytes when read for their text: each is stopped by the reader's caps
// in its own child program, and the reading fails as any unreadable document does. Neither this process nor the
// child grows past a few hundred megabytes, and the reading ends within the caps' time.
TEST_F(DocumentReading, PdfBombsAreUnreadableWithinTheReadersCaps)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } bombs[] = {
        {"bombe.pdf", H::inflatingTextPdf(3000)},
        {"profond.pdf", H::deepStatePdf(1'000'000)},
    };
    const auto slack = std::chrono::seconds(5);  // starting the child, and stopping it once past its time
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(bomb.name);
        ASSERT_LT(bomb.bytes.size(), 64 * 1024);
        const QString path = write(QString::fromLatin1(bomb.name), bomb.bytes);
        // Stopped by the caps, not refused as no PDF: the bomb is a document the reader opens.
        H::resetOwnPeak();
        const auto started = std::chrono::steady_clock::now();
        const BoundedDocumentReader::PagesReading pages =
            BoundedDocumentReader::pdfPages(path, V5LectureDeDocument::kLimitePDFCaracteres, 10);
        EXPECT_EQ(pages.outcome, BoundedDocumentReader::Outcome::stopped);
        EXPECT_EQ(failure(path), V5EchecDeLecture(Cas::illisible, QString::fromLatin1(bomb.name)));
        const auto took = std::chrono::steady_clock::now() - started;
        EXPECT_LT(took, 2 * (BoundedDocumentReader::kTextCaps.time + slack));
        EXPECT_LT(H::ownPeakKilobytes(), 400 * 1024);
        EXPECT_LT(H::childrenPeakKilobytes(), 640 * 1024);
    }
    // The same reader reads a PDF of the same make that holds a few words.
    EXPECT_EQ(V5LectureDeDocument::texte(url(write(u"court.pdf"_s, H::plainPdf("Trois mots ici")))),
              u"Trois mots ici"_s);
}

TEST_F(DocumentReading, APdfIsReadNoFurtherThanItsPageLimit)
{
    std::vector<std::function<void(QPainter&)>> pages;
    for (int i = 1; i <= 3; ++i) pages.push_back(words(u"Feuillet %1"_s.arg(i)));
    const QString path = writePdf(u"trois.pdf"_s, pages);
    const BoundedDocumentReader::PagesReading two = BoundedDocumentReader::pdfPages(path, 1000, 2);
    ASSERT_EQ(two.outcome, BoundedDocumentReader::Outcome::read);
    ASSERT_EQ(two.pages.size(), 2u);
    EXPECT_EQ(two.pages[1].value_or(QString()).trimmed(), u"Feuillet 2"_s);
    // The character limit stops it after the page that reached it.
    EXPECT_EQ(BoundedDocumentReader::pdfPages(path, 12, 100).pages.size(), 2u);
    EXPECT_EQ(BoundedDocumentReader::pdfPages(path, 1000, 100).pages.size(), 3u);
}

}  // namespace
