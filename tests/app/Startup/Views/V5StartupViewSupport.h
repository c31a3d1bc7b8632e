#pragma once
// The startup page in a window of its own for the view tests: over the real model of a scripted machine, with the
// shell state, the context line it publishes, optional marks and legend over it, and pictures for review written to
// ORVANEL_SHOTS_DIR when it is set.

#include "V5ControlViewsSupport.h"
#include "Defaults/Defaults.h"
#include "Startup/Views/V5StartupInterfaceState.h"
#include "Startup/Views/V5StartupLooks.h"
#include "V5StartupTestSupport.h"

#include <QSet>
#include <QTemporaryDir>

namespace V5StartupTest {
using namespace Qt::StringLiterals;
using namespace V5ControlTest;

inline QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Startup/Views/StartupHost.qml");
}

// True when a visible item at or below `root` shows `text`.
inline bool showsVisibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&](QQuickItem* child) { return showsVisibleText(child, text); });
}

// One item of each advice, and a loaded driver, with each kind of emblem: an application icon, a publisher logo,
// glyphs and the executable.
inline std::vector<StartupEntry> everyAdvice()
{
    return {
        entry("Reste", StartupEntry::Kind::userService, StartupEntry::Risk::safe,
              [](StartupEntry& e) {
                  e.orphan = true;
                  e.disabled = true;
                  e.programPath = u"/home/exemple/outils/run.sh"_s;
              }),
        lockedLeftover("Verrou"),
        entry("Éditeur parti", StartupEntry::Kind::userService, StartupEntry::Risk::safe,
              [](StartupEntry& e) {
                  e.vendorGone = true;
                  e.programPath = u"/opt/outil/bin/outil-agent"_s;
              }),
        entry("Filtre réseau", StartupEntry::Kind::ext, StartupEntry::Risk::safe,
              [](StartupEntry& e) {
                  e.readOnly = true;
                  e.extApproval = StartupEntry::ExtApproval::checked;
                  e.extCategory = StartupEntry::ExtCategory::network;
                  e.label = u"io.tailscale.ipn.network"_s;
              }),
        entry("Synchro", StartupEntry::Kind::loginItem, StartupEntry::Risk::safe,
              [](StartupEntry& e) { e.iconPath = u"/usr/share/pixmaps/synchro.png"_s; }),
        entry("Inconnu", StartupEntry::Kind::userService, StartupEntry::Risk::caution,
              [](StartupEntry& e) { e.programPath = u"/opt/outil/bin/outil"_s; }),
        vitalDaemon("Noyau"),
        cutAgent("Coupé"),
    };
}

// The first object named `name` at or below `root`, each object visited once (child items and children overlap, so a
// search of both without a record grows with the tree's depth as a power of two); popups through their content.
inline QObject* findOnce(QObject* root, const QString& name)
{
    QList<QObject*> pending{root};
    QSet<QObject*> seen;
    while (!pending.isEmpty()) {
        QObject* object = pending.takeFirst();
        if (!object || seen.contains(object)) continue;
        seen.insert(object);
        if (object->objectName() == name) return object;
        if (auto* window = qobject_cast<QQuickWindow*>(object)) pending.append(window->contentItem());
        if (auto* item = qobject_cast<QQuickItem*>(object))
            for (QQuickItem* child : item->childItems()) pending.append(child);
        for (QObject* child : object->children()) pending.append(child);
        if (object->inherits("QQuickPopup")) pending.append(object->property("contentItem").value<QQuickItem*>());
    }
    return nullptr;
}

inline QQuickItem* findIn(QObject* root, const QString& name)
{
    return qobject_cast<QQuickItem*>(findOnce(root, name));
}

struct Page {
    StartupFixture fixture;
    QTemporaryDir shellFolder;
    Defaults shellDefaults{Defaults::kStandardSuite, shellFolder.path().toStdString()};
    V5ShellState shell{V5Destination::startup, shellDefaults};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    // `runJobs` false leaves the first scan waiting.
    void open(bool isDark, bool showsMarks, QSize size = {924, 826}, bool runJobs = true)
    {
        host = qml.create(hostUrl(), {{"startup", QVariant::fromValue<QObject*>(&fixture.model)},
                                      {"shell", QVariant::fromValue<QObject*>(&shell)},
                                      {"isDark", isDark},
                                      {"showsMarks", showsMarks}});
        window = qobject_cast<QQuickWindow*>(host.get());
        if (!window) return;
        window->resize(size);
        if (runJobs)
            settle();
        else
            settleViews();
    }
    ~Page() { host.reset(); }  // the view goes before the model it binds

    void settle()
    {
        fixture.settle();
        settleViews();
    }
    void settleViews()
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return qobject_cast<QQuickItem*>(findOnce(window, name)); }
    V5StartupInterfaceState* pageState() const
    {
        return named(u"page"_s)
            ->property("content")
            .value<QQuickItem*>()
            ->property("pageState")
            .value<V5StartupInterfaceState*>();
    }
    QObject* sheet(const char* name) const { return findOnce(window, QString::fromLatin1(name)); }
    QVariant pageContext() const { return host->property("pageContext"); }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        const std::string scale = window->devicePixelRatio() > 1 ? "-x2" : "";
        QmlHarness::writePng(qml.render(host.get()),
                             std::filesystem::path(folder.toStdString()) / (name + scale + ".png"));
    }
};

inline const char* appearance(bool isDark) { return isDark ? "dark" : "light"; }

}  // namespace V5StartupTest
