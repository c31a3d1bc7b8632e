// One tray item of this system's status area on the X display it is given, for the tests that look at it from
// outside: its picture is a dot in the middle of a clear square. Prints "unavailable" and ends without a tray; with
// --wait, prints "waiting" instead and makes the item when the area says a host arrived. Then, for each line read,
// "item <x> <y> <w> <h> <dark|light|unknown> <sides drawn>" (where the tray shows the item, the panel's darkness as
// the item tells it, and the sides of the last pictures drawn), or "none" while there is no item. Runs until it is
// ended.

#include "StatusArea/SystemTrayStatusArea.h"

#include <QApplication>
#include <QPainter>
#include <QSocketNotifier>
#include <QStringList>

#include <cstdio>

#include <unistd.h>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    const bool wait = argc > 1 && qstrcmp(argv[1], "--wait") == 0;
    SystemTrayStatusArea area;
    std::unique_ptr<StatusItem> item;
    QStringList sides;
    const auto make = [&] {
        if (item) return;
        item = area.createItem();
        if (!item) return;
        item->setDrawing([&sides](int side, std::optional<bool>) {
            if (side == 16) sides.clear();
            sides << QString::number(side);
            QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            painter.fillRect(QRectF(side / 2.0 - 2, side / 2.0 - 2, 4, 4), Qt::red);
            return image;
        });
    };
    std::unique_ptr<QObject> watch;
    if (!area.available()) {
        if (!wait) {
            std::printf("unavailable\n");
            return 0;
        }
        watch = area.guetterUnHote(make);
        std::printf(watch ? "waiting\n" : "unwatched\n");
        std::fflush(stdout);
    } else {
        make();
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
            return;
        }
        if (!item) {
            std::printf("none\n");
            std::fflush(stdout);
            return;
        }
        const QRect at = item->geometry();
        const std::optional<bool> dark = item->panelIsDark();
        std::printf("item %d %d %d %d %s %s\n", at.x(), at.y(), at.width(), at.height(),
                    !dark   ? "unknown"
                    : *dark ? "dark"
                            : "light",
                    qPrintable(sides.join(u',')));
        std::fflush(stdout);
    });
    return application.exec();
}
