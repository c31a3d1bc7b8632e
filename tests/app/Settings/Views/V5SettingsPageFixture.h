/*
 * Tests drive the settings page through real clicks on a QML window while its surroundings are
 * doubles they can script and inspect. The fixture's members feed a view model and a setup lambda,
 * and open() passes the resulting models to a host file as its "models" property. Gestures go
 * through click(), which settles the window before returning, so a test can then read the outcome
 * from the defaults, the login item or the recording lists. Answers scripted for the first drawing
 * have to be set before open().
 */
#pragma once
// A settings page state over a recording notification service, a scripted engine and a ledger on a manual clock,
// shown by one of this folder's hosts on the offscreen window.

#include "Alerts/AlertNotifier.h"
#include "Defaults/Defaults.h"
#include "Desktop/LoginServices.h"
#include "Outgoing/V5SortiesDeclarees.h"
#include "ManualClock.h"
#include "QmlHarness.h"
#include "RecordingNotificationCenter.h"
#include "ScriptedAIEngine.h"
#include "Settings/SettingsViewModel.h"
#include "Settings/Views/V5SettingsLooks.h"
#include "TempHome.h"
#include "V5ControlViewsSupport.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace SettingsViewTest {

using namespace Qt::StringLiterals;
using namespace V5ControlTest;

// A login item whose next change may be refused with a text.
class ScriptedLogin final : public LoginService {
public:
    LoginServiceStatus status() const override { return current; }
    std::optional<QString> registerService() override
    {
        // A refusal stays in force until the test resets it: while set, both calls return its text
        // and leave the status as it was.
        if (refusal) return refusal;
        current = LoginServiceStatus::enabled;
        return std::nullopt;
    }
    std::optional<QString> unregisterService() override
    {
        if (refusal) return refusal;
        current = LoginServiceStatus::notRegistered;
        return std::nullopt;
    }
    LoginServiceStatus current = LoginServiceStatus::notRegistered;
    std::optional<QString> refusal;
};

inline QString host(const char* file)
{
    return QStringLiteral("file://" ORVANEL_SOURCE_DIR "/tests/app/Settings/Views/") + QLatin1String(file);
}

// Members are built in declaration order and later ones take the address of earlier ones, so a new
// dependency must be declared above its users.
struct SettingsPageFixture {
    explicit SettingsPageFixture(NotificationSystemStatus status = NotificationSystemStatus::notDetermined,
                                 bool fullDiskAccess = true)
        : diskAccess(fullDiskAccess)
    {
        center.status = status;
        notifier.refreshAuthorization();
    }
    // The destructor body runs before any member is destroyed, so the window goes while the models
    // it shows are still alive.
    ~SettingsPageFixture() { window.reset(); }

    TempHome home;
    Defaults defaults{Defaults::kStandardSuite, home.configHome() / "Orvanel"};
    RecordingNotificationCenter center;
    AlertNotifier notifier{center, defaults};
    bool diskAccess = true;
    ManualClock clock;
    Defaults ledgerStore{"com.orvanel.sorties", home.configHome() / "Orvanel"};
    V5SortiesDeclarees ledger{&ledgerStore, clock};
    ScriptedAIEngine engine;
    // Zero differs from none: it gives an available result with an empty list.
    std::optional<int> connections;          // none: the measure fails
    std::optional<std::int64_t> modelBytes;  // the model folders' size
    std::vector<V5SettingsNotch::SortieDEcran> screenOutputs;
    std::optional<bool> captureExclusion;
    std::vector<V5SonDeFin> played;
    QStringList opened;
    ScriptedLogin login;
    SettingsViewModel settings{
        {.defaults = &defaults,
         .loginItem = &login,
         .sample =
             [this](QObject*, auto done) {
                 // The result is delivered before the call returns, so no test has to wait for a
                 // sample. With connections at 2, the list holds two entries ending in 0 and 1.
                 OrvanelConnectionsResult result;
                 result.available = connections.has_value();
                 for (int i = 0; i < connections.value_or(0); ++i)
                     result.connections.push_back({u"Orvanel"_s, u"TCP"_s, u"192.0.2.1:"_s + QString::number(i), {}});
                 done(result);
             },
         .modelBytes = [this] { return modelBytes; },
         .version = u"2.4"_s,
         .build = u"2.4"_s}};
    // Disk access and screens are lambdas, read at each call, whereas captureExclusion is copied
    // when the setup is built; changing it later does not alter that setup.
    V5SettingsModels models{[this] {
        return V5SettingsContent::Setup{.settings = &settings,
                                        .engine = &engine,
                                        .notifier = &notifier,
                                        .defaults = &defaults,
                                        .ledger = &ledger,
                                        .fullDiskAccess = [this] { return diskAccess; },
                                        .clock = &clock,
                                        .screens = [this] { return screenOutputs; },
                                        .captureExclusion = captureExclusion,
                                        .preview = [this](V5SonDeFin s) { played.push_back(s); },
                                        .openFolder = [this](const QString& path) { opened.push_back(path); }};
    }};
    QmlHarness qml;
    std::unique_ptr<QObject> window;

    // A null return means the host did not load as a window; callers then print qml.errors().
    QQuickWindow* open(const char* file, QVariantMap properties, QSize size)
    {
        properties.insert(u"models"_s, QVariant::fromValue<QObject*>(&models));
        window = qml.create(host(file), properties);
        auto* w = qobject_cast<QQuickWindow*>(window.get());
        if (!w) return nullptr;
        w->resize(size);
        settle();
        return w;
    }
    QQuickWindow* quick() const { return qobject_cast<QQuickWindow*>(window.get()); }
    // Needs an open window, as quick() is dereferenced unchecked. Several rounds let events posted
    // by one round's handlers run too, and the grab forces a frame, so pending layout is done
    // before positions are read.
    void settle() const
    {
        for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
        quick()->grabWindow();
    }
    QQuickItem* named(const QString& name) const { return item(window.get(), name); }
    // The point is in the target's own coordinates and is rounded to a whole pixel of the scene.
    void click(QQuickItem* target, QPointF at) const
    {
        QTest::mouseClick(quick(), Qt::LeftButton, Qt::NoModifier, target->mapToScene(at).toPoint());
        settle();
    }
    void picture(const std::string& name)
    {
        const QByteArray folder = qgetenv("ORVANEL_SHOTS_DIR");
        if (folder.isEmpty()) return;
        QmlHarness::writePng(qml.render(window.get()), std::filesystem::path(folder.toStdString()) / name);
    }
};

// The match is exact, and a hidden item ends the search of its whole subtree.
inline bool visibleText(QQuickItem* root, const QString& text)
{
    if (!root || !root->isVisible()) return false;
    if (root->property("text").toString() == text) return true;
    const auto children = root->childItems();
    return std::any_of(children.begin(), children.end(), [&](QQuickItem* c) { return visibleText(c, text); });
}

}  // namespace SettingsViewTest
