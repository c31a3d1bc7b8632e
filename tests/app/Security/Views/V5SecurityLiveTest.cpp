// The presentation built from a real scan of this machine under a throw-away home, while a program of the build
// tree listens on every IPv4 address: what this system cannot read is named, every unread check is a finding,
// and the listener is a port finding its owner may be asked to stop.

#include "Security/SecurityLumenoViewModel.h"
#include "Security/Views/V5SecurityPresentation.h"

#include "ManualClock.h"
#include "TempHome.h"

#include <QProcess>
#include <QSignalSpy>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using P = V5SecurityPresentation;

namespace {

// The scan model's published records as the page hands them to the initializer.
P presentationOf(const SecurityLumenoViewModel& model, Date now)
{
    QSet<QString> none;
    return P::build(P::Inputs{.checks = model.checks(),
                              .integrity = model.integrity(),
                              .vectors = model.vectors(),
                              .quarantined = model.quarantined(),
                              .threats = model.threats(),
                              .privacy = model.privacy(),
                              .ports = model.portsReport(),
                              .quarantinedTotal = model.quarantinedTotal(),
                              .changes = model.changes(),
                              .clientNames = model.clientNames(),
                              .clientLastUsed = model.clientLastUsed(),
                              .hasScanned = model.lastScan().has_value(),
                              .isScanning = model.isLoading(),
                              .lastScan = model.lastScan(),
                              .dismissed = none,
                              .now = now});
}

}  // namespace

TEST(V5SecurityPresentationLive, ThisMachineReadWithAListenerOfOurBuild)
{
    TempHome home;
    QProcess listener;
    listener.start(QStringLiteral(ORVANEL_BIN_DIR "/security-port-listener"), {});
    ASSERT_TRUE(listener.waitForStarted());
    ASSERT_TRUE(listener.waitForReadyRead(10'000));
    const int port = listener.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);

    ManualClock clock;
    SecurityLumenoViewModel model(
        std::make_shared<const SystemCommandRunner>(),
        SecurityScanSetup{.clock = &clock, .sleep = [&clock](auto duration) { clock.advance(duration); }});
    QSignalSpy ended(&model, &SecurityLumenoViewModel::isLoadingChanged);
    model.scan();
    ASSERT_TRUE(ended.wait(60'000));
    while (model.isLoading()) ASSERT_TRUE(ended.wait(60'000));

    const P p = presentationOf(model, clock.wallNow());
    EXPECT_TRUE(p.hasScanned);
    ASSERT_EQ(p.watches.size(), 6u);
    EXPECT_NE(p.watches[0].caption, u"Pas encore lu"_s);

    // What this system has no counterpart for reads as unread, never as empty.
    EXPECT_TRUE(p.unreadable.contains(u"La base de quarantaine du système (accès complet au disque refusé)"_s));
    EXPECT_TRUE(p.unreadable.contains(u"La version de la base de signatures du système"_s));
    EXPECT_TRUE(p.unreadable.contains(u"Les profils de configuration installés"_s));
    EXPECT_EQ(p.unreadable.contains(u"Le registre des autorisations (caméra, micro, écran, disque)"_s),
              !model.privacy().isReadable);
    EXPECT_EQ(p.module(V5SecurityFamily::filesAndApps)->value, u"—"_s);
    EXPECT_EQ(p.watches[3].standing, V5SecurityStanding::unknown);  // integrity: partial at best

    // Every check the machine does not answer is a finding standing unknown, and a line of what was not read.
    for (const HygieneCheck& check : model.checks()) {
        const QString id = u"check:"_s + HygieneCheck::rawValue(check.id);
        const auto found =
            std::find_if(p.findings.begin(), p.findings.end(), [&](const V5SecurityFinding& f) { return f.id == id; });
        EXPECT_EQ(found != p.findings.end(), check.state != HygieneCheck::State::ok) << id.toStdString();
        if (check.state == HygieneCheck::State::unknown) {
            ASSERT_NE(found, p.findings.end());
            EXPECT_EQ(found->standing, V5SecurityStanding::unknown);
            EXPECT_TRUE(p.unreadable.contains(u"Le contrôle « "_s + check.title +
                                              u" » — cet ordinateur n’expose pas son état"_s));
        }
    }

    // Our listener, as the real port reading and the real guard see it.
    const auto ours = std::find_if(p.findings.begin(), p.findings.end(), [&](const V5SecurityFinding& f) {
        return f.id.startsWith(u"port:"_s) && f.place == u"écoute le port "_s + QString::number(port) + u" · TCP"_s;
    });
    ASSERT_NE(ours, p.findings.end());
    EXPECT_EQ(ours->standing, V5SecurityStanding::listed);
    EXPECT_EQ(ours->family, V5SecurityFamily::localThreats);
    ASSERT_TRUE(ours->action);
    EXPECT_EQ(ours->action->kind(), V5SecurityAction::Kind::cutProcess);
    EXPECT_THAT(ours->action->as<V5SecurityAction::CutProcess>()->pids, testing::ElementsAre(listener.processId()));

    listener.closeWriteChannel();
    EXPECT_TRUE(listener.waitForFinished(10'000));
}
