// The drop zone's file operations on a generated tree of 2,000 files (200 MB, half text-like, half incompressible)
// beside the usual tools on the same tree (targets: at most 1.2 times each):
//   - compression of the folder beside `zip -r -q`;
//   - extraction of that archive beside `unzip -q`;
//   - a copy of the folder beside `cp -r`.
// Each side runs three times after the page cache is warm; the best run counts. Outputs are removed between runs.
//
// DropFileOperationsBench [--dir PATH]: files go into PATH (default: a temporary folder), removed at the end.

#include "V5ExecutantDeFichiers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

constexpr int kFiles = 2000;
constexpr int kBytes = 100 * 1000;

double timed(const std::function<void()>& run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e6;
}

void tool(const QString& program, const QStringList& arguments, const QString& in)
{
    QProcess process;
    process.setWorkingDirectory(in);
    process.start(program, arguments);
    if (!process.waitForFinished(600'000) || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(program));
        std::exit(1);
    }
}

void must(const V5ExecutantDeFichiers::Produits& produits)
{
    if (!produits) {
        std::fprintf(stderr, "%s\n", qPrintable(texteDeLErreur(produits.error())));
        std::exit(1);
    }
}

template <class Ours, class Theirs, class Clean>
void compare(const char* what, const Ours& ours, const Theirs& theirs, const Clean& clean)
{
    double best = 1e12, reference = 1e12;
    for (int i = 0; i < 3; ++i) {
        best = std::min(best, timed(ours));
        clean();
        reference = std::min(reference, timed(theirs));
        clean();
    }
    std::printf("%-12s ours %8.1f ms, tool %8.1f ms, ratio %.2f (target: at most 1.2)\n", what, best, reference,
                best / reference);
}

}  // namespace

int main(int argc, char** argv)
{
    QString base = QDir::tempPath();
    for (int i = 1; i + 1 < argc; ++i)
        if (QByteArray(argv[i]) == "--dir") base = QString::fromLocal8Bit(argv[i + 1]);
    QTemporaryDir dir(base + QStringLiteral("/drop-ops-XXXXXX"));
    if (!dir.isValid()) return 1;
    const QString work = dir.filePath(QStringLiteral("travail"));
    const QString tree = work + QStringLiteral("/Arbre");
    std::mt19937 random(42);
    QByteArray text;
    while (text.size() < kBytes) text += "Le rapport du trimestre, ligne après ligne, avec ses chiffres 0123456789.\n";
    text.truncate(kBytes);
    for (int i = 0; i < kFiles; ++i) {
        const QString path = tree + QStringLiteral("/d%1/e%2/f%3.dat").arg(i / 200).arg(i / 20).arg(i);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        if (i % 2 == 0) {
            file.write(text);
        } else {
            QByteArray noise(kBytes, '\0');
            for (char& c : noise) c = char(random());
            file.write(noise);
        }
    }
    const QString copies = dir.filePath(QStringLiteral("copies"));
    QDir().mkpath(copies);
    V5ExecutantDeFichiers& executant = V5ExecutantDeFichiers::systeme();
    tool(QStringLiteral("cp"), {QStringLiteral("-r"), tree, copies + QStringLiteral("/warm")}, work);  // warm the cache
    QDir(copies + QStringLiteral("/warm")).removeRecursively();

    const QString archive = work + QStringLiteral("/Arbre.zip");
    compare(
        "compression", [&] { must(executant.compresser({tree})); },
        [&] {
            tool(QStringLiteral("zip"), {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral("Arbre")},
                 work);
        },
        [&] { QFile::remove(archive); });

    must(executant.compresser({tree}));
    const QString into = dir.filePath(QStringLiteral("extraction"));
    QDir().mkpath(into);
    QFile::copy(archive, into + QStringLiteral("/Arbre.zip"));
    const auto emptyInto = [&] {
        for (const QString& entry : QDir(into).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QDir(into + u'/' + entry).removeRecursively();
    };
    compare(
        "extraction", [&] { must(executant.decompresser({into + QStringLiteral("/Arbre.zip")})); },
        [&] {
            tool(QStringLiteral("unzip"),
                 {QStringLiteral("-q"), QStringLiteral("Arbre.zip"), QStringLiteral("-d"), QStringLiteral("Arbre")},
                 into);
        },
        emptyInto);

    compare(
        "copy", [&] { must(executant.copier({tree}, copies)); },
        [&] {
            tool(QStringLiteral("cp"), {QStringLiteral("-r"), tree, copies + QStringLiteral("/Arbre")}, work);
        },
        [&] { QDir(copies + QStringLiteral("/Arbre")).removeRecursively(); });
    return 0;
}
