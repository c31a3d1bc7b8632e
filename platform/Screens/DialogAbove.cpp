#include "DialogAbove.h"

#include <QGuiApplication>

namespace DialogAbove {

QWindow* firstShown(std::initializer_list<QWindow*> candidates)
{
    for (QWindow* window : candidates)
        if (window && window->isVisible()) return window;
    return nullptr;
}

void standAbove(QWindow& dialog, QWindow* served)
{
    if (!served || served == &dialog) return;
    dialog.setTransientParent(served);
    // A window kept above ordinary ones would still cover a dialog in the ordinary layer.
    if (served->flags().testFlag(Qt::WindowStaysOnTopHint)) dialog.setFlag(Qt::WindowStaysOnTopHint, true);
}

QString portalParent(const QWindow* served)
{
    if (!served || QGuiApplication::platformName() != QLatin1String("xcb")) return {};
    return QStringLiteral("x11:") + QString::number(quint64(served->winId()), 16);
}

}  // namespace DialogAbove
