// A window kept above ordinary ones, as the application's floating windows are (the notch's text window), and on
// each line read a file dialog of Qt's own: "served" asks it for that window, "free" for none. Prints "window <id>"
// once the window shows. Runs until it is ended.

#include "Dialogs/QtFileDialogChooser.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWindow>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWindow kept;
    kept.setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    kept.setGeometry(100, 100, 600, 500);
    kept.show();
    std::printf("window %llu\n", static_cast<unsigned long long>(kept.winId()));
    std::fflush(stdout);

    QtFileDialogChooser chooser;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64] = {};
        const ssize_t read = ::read(STDIN_FILENO, buffer, sizeof buffer - 1);
        if (read <= 0) {
            input.setEnabled(false);
            return;
        }
        const bool served = QByteArray(buffer).startsWith("served");
        OpenFileRequest request{.title = served ? QStringLiteral("Pour la fenêtre") : QStringLiteral("Sans fenêtre"),
                                .acceptLabel = QStringLiteral("Choisir")};
        if (served) request.parent = &kept;
        chooser.chooseFile(request, [](std::optional<std::filesystem::path>) {});
    });
    return application.exec();
}
