#pragma once
// A dialog of the application stands above the window it serves: transient for it, so that the window manager keeps
// it over that window (and centres it there), and kept above ordinary windows when that window is, as the
// application's floating windows are. The portal, which draws its dialog in another program, is told the served
// window's id for the same reason. Main thread only.

#include <QString>
#include <QWindow>

#include <initializer_list>

namespace DialogAbove {

// The first of `candidates` that is on screen; null when none is.
QWindow* firstShown(std::initializer_list<QWindow*> candidates);

// Makes `dialog`, before it shows, stand above `served`; nothing without `served`.
void standAbove(QWindow& dialog, QWindow* served);

// The portal's name for `served` ("x11:" and its id in hexadecimal); empty without one or off X11.
QString portalParent(const QWindow* served);

}  // namespace DialogAbove
