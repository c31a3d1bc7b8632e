// Reading documents for the owl. A generated 1,000-page PDF (a paragraph per page) read by
// V5LectureDeDocument::texte, beside `pdftotext` writing the same text to a pipe (process start included); target:
// at most 1.5 times its time. Then a 2 MiB text file with line feeds and one without, each read by texte and
// trimmed by rogner at 12,000 and at 2,000,000 characters, beside `wc -m` on the same file; target: at most 3
// times its time. Rounds alternate ours and the reference so both see the same load; prints best and median.
//
// DocumentReadingBench [--rounds N] (default 7)

#include "BenchTiming.h"
#include "V5Chouette.h"
#include "V5LectureDeDocument.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool runTool(const QString& program, const QStringList& arguments)
{
    QProcess tool;
    tool.start(program, arguments);
    if (!tool.waitForFinished(120'000)) return false;
    tool.readAllStandardOutput();
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

void writePdf(const QString& path, int pages)
{
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    const QRectF box(300, 300, 8000, 11000);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        QString text = QStringLiteral("Page %1.\n").arg(i + 1);
        for (int line = 0; line < 30; ++line) {
            text += QStringLiteral("Le rapport trimestriel détaille les ventes, les coûts et les prévisions de "
                                   "l’équipe pour la région numéro %1.\n")
                        .arg(line);
        }
        painter.drawText(box, Qt::TextWordWrap, text);
    }
}

void writeText(const QString& path, bool lineFeeds)
{
    QByteArray bytes;
    const QByteArray sentence = "Le café du matin coûte 2 € à l’équipe ; ";
    while (bytes.size() < 2 * 1024 * 1024) {
        bytes += sentence;
        if (lineFeeds && bytes.size() % 7 == 0) bytes += '\n';
    }
    bytes.truncate(2 * 1024 * 1024);
    // Keep the last character whole: cut back to the start of a UTF-8 sequence.
    while (!bytes.isEmpty() && (static_cast<unsigned char>(bytes.back()) & 0xC0) == 0x80) bytes.chop(1);
    if (!bytes.isEmpty() && static_cast<unsigned char>(bytes.back()) >= 0xC0) bytes.chop(1);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
}

void report(const char* name, const Series& ours, const Series& reference, double target)
{
    const double ratio = ours.best() / reference.best();
    std::printf("%-44s ours best %8.2f ms median %8.2f ms | reference best %8.2f ms median %8.2f ms | ratio %.2f "
                "(median %.2f), target <= %.1f %s\n",
                name, ours.best() * 1e3, ours.median() * 1e3, reference.best() * 1e3, reference.median() * 1e3, ratio,
                ours.median() / reference.median(), target, ratio <= target ? "met" : "MISSED");
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    int rounds = 7;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: %s [--rounds N]\n", argv[0]);
            return 2;
        }
    }
    if (rounds < 1) return 2;
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("rapport.pdf"));
    writePdf(pdf, 1'000);
    std::printf("load average: %s\n", loadAverage().c_str());
    std::printf("pdf: 1000 pages, %lld bytes\n", static_cast<long long>(QFile(pdf).size()));

    Series ours, reference;
    qsizetype characters = 0;
    for (int round = 0; round < rounds; ++round) {
        ours.runs.push_back(timed([&] { characters = V5LectureDeDocument::texte(QUrl::fromLocalFile(pdf)).size(); }));
        reference.runs.push_back(timed([&] {
            if (!runTool(QStringLiteral("pdftotext"), {QStringLiteral("-q"), pdf, QStringLiteral("-")})) std::exit(1);
        }));
    }
    std::printf("pdf text: %lld UTF-16 units\n", static_cast<long long>(characters));
    report("pdf, 1000 pages: texte vs pdftotext", ours, reference, 1.5);

    for (const bool lineFeeds : {true, false}) {
        const QString path = folder.filePath(lineFeeds ? QStringLiteral("lignes.txt") : QStringLiteral("bloc.txt"));
        writeText(path, lineFeeds);
        Series read, trimSmall, trimLarge, count;
        for (int round = 0; round < rounds; ++round) {
            QString text;
            read.runs.push_back(timed([&] { text = V5LectureDeDocument::texte(QUrl::fromLocalFile(path)); }));
            trimSmall.runs.push_back(timed([&] { V5TexteDeLaChouette::rogner(text, 12'000); }));
            trimLarge.runs.push_back(timed([&] { V5TexteDeLaChouette::rogner(text, 2'000'000); }));
            count.runs.push_back(timed([&] {
                if (!runTool(QStringLiteral("wc"), {QStringLiteral("-m"), path})) std::exit(1);
            }));
        }
        Series readAndTrimLarge;
        for (std::size_t i = 0; i < read.runs.size(); ++i) {
            readAndTrimLarge.runs.push_back(read.runs[i] + trimLarge.runs[i]);
        }
        const char* label = lineFeeds ? "2 MiB with line feeds" : "2 MiB without line feed";
        std::printf("%s\n", label);
        report("  texte vs wc -m", read, count, 3.0);
        report("  rogner 12,000 vs wc -m", trimSmall, count, 3.0);
        report("  rogner 2,000,000 vs wc -m", trimLarge, count, 3.0);
        report("  texte + rogner 2,000,000 vs wc -m", readAndTrimLarge, count, 3.0);
    }
    return 0;
}
