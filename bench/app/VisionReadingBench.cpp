// One full reading of 24 images by the image reader with this machine's analysis (target: at most 3 s on an
// 8-core machine, half the reading's budget). The images are generated: 8 rendered invoice pages, 8 photographs
// of 3000 × 2000 pixels built around the fixture portrait, 8 screen captures with a few lines of text.
// Usage: VisionReadingBench [runs] [workers]

#include "Clock.h"
#include "Vision/V5VisionLecteur.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

void drawLines(QPainter& painter, const QStringList& lines, int x, int y, int pixelSize, int step)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString& line : lines) {
        painter.drawText(x, y, line);
        y += step;
    }
}

std::vector<V5ImageCandidate> generate(const QString& folder)
{
    std::vector<V5ImageCandidate> candidates;
    const auto add = [&](const QImage& image, const QString& name, const char* format) {
        const QString path = folder + u'/' + name;
        image.save(path, format, 90);
        candidates.push_back({path, QFileInfo(path).size(), std::nullopt});
    };
    const QImage portrait(QStringLiteral(ORVANEL_SOURCE_DIR "/tests/fixtures/vision/portrait.jpg"));
    QRandomGenerator random(7);
    for (int i = 0; i < 8; ++i) {
        QImage page(1240, 1754, QImage::Format_RGB888);
        page.fill(Qt::white);
        QPainter painter(&page);
        drawLines(painter,
                  {QStringLiteral("FACTURE %1").arg(2024'0100 + i), QStringLiteral("Client : Atelier Dupont"),
                   QStringLiteral("Réparation chaudière      1      180,00"),
                   QStringLiteral("Déplacement               1       45,00"),
                   QStringLiteral("Total hors taxes                 225,00"),
                   QStringLiteral("Total à payer                    270,00"),
                   QStringLiteral("Merci pour votre confiance")},
                  120, 160, 34, 90);
        painter.end();
        add(page, QStringLiteral("facture-%1.png").arg(i), "PNG");

        QImage photo(3000, 2000, QImage::Format_RGB888);
        photo.fill(QColor::fromHsv(int(random.bounded(360)), 90, 200));
        QPainter photoPainter(&photo);
        photoPainter.drawImage(QRect(1100 + 40 * i, 500, 1000, 1000), portrait);
        photoPainter.end();
        add(photo, QStringLiteral("photo-%1.jpg").arg(i), "JPG");

        QImage screen(1920, 1080, QImage::Format_RGB888);
        screen.fill(QColor(236, 238, 242));
        QPainter screenPainter(&screen);
        drawLines(screenPainter,
                  {QStringLiteral("Réglages du système"), QStringLiteral("Mises à jour disponibles : %1").arg(i),
                   QStringLiteral("Dernière sauvegarde hier à 18:42")},
                  80, 120, 28, 60);
        screenPainter.end();
        add(screen, QStringLiteral("capture-%1.png").arg(i), "PNG");
    }
    return candidates;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    QTemporaryDir folder;
    const std::vector<V5ImageCandidate> candidates = generate(folder.path());
    const int workers = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    V5VisionLecteur reader(makeLocalImageAnalysis, workers, systemClock());

    std::vector<double> seconds;
    V5RegardImages last;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        // A new fingerprint each run: the cache never answers.
        last = reader.regardEnAttente(folder.path(), Date(run), candidates);
        seconds.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("images: %d looked at of %d, %d with a face, %d read for text%s\n", last.examinees, last.total,
                last.avecVisage, last.lues, last.interrompu ? ", cut short by the budget" : "");
    for (const QString& sentence : last.enPhrases()) std::printf("  %s\n", qPrintable(sentence));
    std::printf("full reading with %d analyses: median %.2f s, best %.2f s over %d runs (target: at most 3 s)\n",
                workers, seconds[seconds.size() / 2], seconds.front(), runs);
    return 0;
}
