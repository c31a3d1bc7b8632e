/*
 * Holds one process-wide flag for C++ and QML: instance() builds the object on first use, create()
 * hands that same object to the engine, and setOffered() signals real changes only.
 */
#include "WindowReveal.h"

#include <QCoreApplication>
#include <QJSEngine>

WindowReveal* WindowReveal::instance()
{
    // Lives until the application quits; engines come and go around it.
    static WindowReveal* shared = [] {
        auto* reveal = new WindowReveal;
        if (QCoreApplication* application = QCoreApplication::instance()) reveal->setParent(application);
        return reveal;
    }();
    return shared;
}

WindowReveal* WindowReveal::create(QQmlEngine*, QJSEngine*)
{
    WindowReveal* reveal = instance();
    // Otherwise the engine would delete the singleton with itself, leaving instance() with a
    // dangling pointer.
    QJSEngine::setObjectOwnership(reveal, QJSEngine::CppOwnership);
    return reveal;
}

void WindowReveal::setOffered(bool offered)
{
    if (m_offered == offered) return;
    m_offered = offered;
    emit offeredChanged();
}

#include "moc_WindowReveal.cpp"
