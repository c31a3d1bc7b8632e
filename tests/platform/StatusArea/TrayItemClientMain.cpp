// One tray item of this system's status area on the X display it is given, for the tests that look at it from
// outside: its picture is a dot in the middle of a clear square. Prints "unavailable" and ends without a tray; else,
// for each line read, "item <x> <y> <w> <h> <dark|light|unknown> <sides drawn>" (where the tray shows the item, the
// panel's darkness as the item tells it, and the sides of the last pictures drawn). Runs until it is ended.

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
    SystemTrayStatusArea area;
    if (!area.available()) {
        std::printf("unavailable\n");
        return 0;
    }
    std::unique_ptr<StatusItem> item = area.createItem();
    QStringList sides;
    item->setDrawing([&sides](int side, std::optional<bool>) {
        if (side == 16) sides.clear();
        sides << QString::number(side);
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.fillRect(QRectF(side / 2.0 - 2, side / 2.0 - 2, 4, 4), Qt::red);
        return image;
    });
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[64];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
            input.setEnabled(false);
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
