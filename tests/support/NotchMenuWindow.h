#pragma once
// The window of its own that a notch menu (V5MenuDeLEncoche) shows in, once the menu has opened and the window is
// exposed with the menu's whole height; null until then.

#include <QObject>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

inline QQuickWindow* fenetreDuMenu(QObject* menu, int delai = 2000)
{
    auto* carte = menu->property("background").value<QQuickItem*>();
    if (!carte) return nullptr;
    const bool montre = QTest::qWaitFor(
        [&] {
            QQuickWindow* fenetre = carte->window();
            return menu->property("opened").toBool() && fenetre && fenetre->isExposed() &&
                   fenetre->height() >= menu->property("implicitHeight").toDouble();
        },
        delai);
    return montre ? carte->window() : nullptr;
}
