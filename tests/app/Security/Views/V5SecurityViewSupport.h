#pragma once
// The security page in a window of its own for the view tests, over the real models of V5SecurityTestSupport.h:
// the page object the view made, its items by name, the texts it shows, and pictures for review written to
// ORVANEL_SHOTS_DIR when it is set.

#include "Security/Views/V5SecurityLooks.h"
#include "V5ControlViewsSupport.h"
#include "V5SecurityTestSupport.h"

#include <QQuickWindow>
#include <QTest>

namespace V5SecurityTest {

inline QString hostUrl()
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Security/Views/SecurityHost.qml");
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

struct ViewFixture : ModelsFixture {
    V5SecurityModels models{V5SecurityModels::Setup{.model = &model,
                                                    .startup = &startup.model,
                                                    .defaults = &defaults,
                                                    .clock = &clock,
                                                    .openAddress = opener(),
                                                    .killable = [](std::int32_t, const QString&) { return true; },
                                                    .openers = openers()}};
    QmlHarness qml;
    std::unique_ptr<QObject> host;
    QQuickWindow* window = nullptr;

    void open(bool isDark, QSize size = {1180, 760})
    {
        host = qml.create(hostUrl(), {{"models", QVariant::fromValue<QObject*>(&models)},
                                      {"shell", QVariant::fromValue<QObject*>(&shell)},
                                      {"isDark", isDark}});
        window = qobject_cast<QQuickWindow*>(host.get());
        ASSERT_TRUE(window) << qml.errors().toStdString();
        window->resize(size);
        window->requestActivate();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        settleViews();
    }
    ~ViewFixture()
    {
        host.reset();  // the view goes before the models it binds
        finishScan();
    }

    void settleViews()
    {
        settle();
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        window->grabWindow();
    }
    void finishAndSettle()
    {
        finishScan();
        settleViews();
    }
    QQuickItem* named(const QString& name) const { return V5ControlTest::item(window, name); }
    // A popup (sheet or alert) is an object, not an item.
    bool popupShown(const QString& name) const
    {
        QObject* popup = V5ControlTest::find(window, name);
        return popup && popup->property("visible").toBool();
    }
    V5SecurityContent* page() const
    {
        return named(QStringLiteral("securityView"))->property("page").value<V5SecurityContent*>();
    }
    // Texts on the page or in one of its popups (sheets and alerts live in the window's overlay).
    bool shows(const QString& text) const { return showsVisibleText(window->contentItem(), text); }
    SecurityDismissals& assumed() { return models.assumed(); }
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

}  // namespace V5SecurityTest
