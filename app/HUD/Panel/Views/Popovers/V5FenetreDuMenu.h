#pragma once
// A menu over the notch panel in a popup window of its own, so it shows whole wherever the panel's window and shape
// end: its corner at the pointer, on the screen there. While it shows it holds the pointer and the keyboard, as a
// menu does: a press outside it (it reaches the window with a position outside) or Escape closes the menu, and so
// does the window it was opened from once hidden. One menu at a time; its owner makes it and destroys it once
// closed. Main thread.

#include "Screens/PopupGrab.h"

#include <QMetaObject>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QQuickWindow>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QtQmlIntegration>

#include <memory>

class QQuickItem;

class V5FenetreDuMenu final : public QQuickWindow {
    Q_OBJECT
public:
    V5FenetreDuMenu();

    // Shows `menu`, a closed V5MenuDeLEncoche of any engine, with its corner at `pointeur` (the screen's
    // coordinates), closing the one showing first. The window takes the menu's size as it changes and hides once
    // the menu has closed or gone.
    void ouvrir(QObject& menu, QPoint pointeur, QWindow& depuis);
    // Closes the menu showing, if any; its owner hears it from the menu's closed().
    void fermer();

    // Raises again the menus opened from `depuis` that show: `depuis` raised over them would hide them.
    static void releverLesMenusDe(const QWindow& depuis);

    // Where a menu of `taille` goes for a pointer at `pointeur` on a screen whose free area is `ecran`: below and
    // right of the pointer, above or left of it where the screen ends first, and never off the screen.
    static QPoint placeDuMenu(QPoint pointeur, QSize taille, QRect ecran);

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    bool event(QEvent* evenement) override;

private slots:
    void surFermeture();

private:
    void placer();
    void lacher();

    PopupGrab m_saisie{*this};
    QTimer m_ajustement;  // fits the window to the card once per turn of the event loop
    QPointer<QObject> m_menu;
    QPointer<QWindow> m_depuis;
    QMetaObject::Connection m_suiviDeLOrigine;
    QPoint m_pointeur;
};

// The menus the panel's views declare, opened from QML in a window of their own (one for the engine's views): at the
// pointer when it lies on the item they come from, else under that item, as when a keyboard or an assistive tool
// presses it. The menu stays its item's: it closes with it.
class V5MenuALaSouris final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    V5MenuALaSouris();
    ~V5MenuALaSouris() override;

    // False, with nothing opened, when `depuis` is in no window.
    Q_INVOKABLE bool ouvrir(QObject* menu, QQuickItem* depuis);

    // Where a menu opened from an item whose frame on the screen is `item` goes: the pointer when it lies on the
    // item, else the item's bottom left corner.
    static QPoint pointDOuverture(QPoint pointeur, QRect item);

private:
    std::unique_ptr<V5FenetreDuMenu> m_fenetre;
};
