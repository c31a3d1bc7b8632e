// What both generations of the startup page say starts by itself, against systemctl reading the same fixture unit
// trees (the machine's units, the user units the machine enables for everyone, the user's own units; enabled,
// disabled, masked, an instance of a template, a target, a package's unit) and the autostart folders: the counts on
// every surface are systemctl's enabled units plus the autostart entries that would start, and what is off is
// listed apart, as many as systemctl says are disabled or masked.

#include "Startup/StartupLoginItems.h"
#include "Startup/StartupLumenoRules.h"
#include "Startup/StartupViewModel.h"
#include "Startup/Views/V5StartupMapLayout.h"
#include "Startup/Views/V5StartupPresentation.h"

#include "Commands/ProcessCommandRunner.h"
#include "MainWindow/StoreSidebarCounts.h"
#include "StartupFixtureRoot.h"
#include "SystemctlListing.h"

#include <QTest>

#include <gtest/gtest.h>

#include <map>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using Root = StartupFixtureRoot;

namespace {

// The scans over the fixture, with the package records the test gives; no gesture is made here.
class FixtureStartup final : public StartupSystem {
public:
    FixtureStartup(StartupItemsScanner::Places places, AutostartEntries::Places autostart,
                   std::map<std::string, CodeSignatureService::Verdict> verdicts, std::map<QString, QString> packages,
                   std::filesystem::path settings)
        : m_places(std::move(places)), m_autostart(std::move(autostart)),
          m_verdicts([verdicts = std::move(verdicts)](const std::string& path) {
              const auto found = verdicts.find(path);
              return found == verdicts.end() ? CodeSignatureService::Verdict::unsignedCode() : found->second;
          }),
          m_packages(std::move(packages)), m_settings(std::move(settings))
    {}

    StartupScanner::Signatures signatures()
    {
        StartupScanner::Signatures signatures{.verdicts = m_verdicts,
                                              .identifier = [this](const QString& path) -> std::optional<QString> {
                                                  const auto found = m_packages.find(path);
                                                  if (found == m_packages.end()) return std::nullopt;
                                                  return found->second;
                                              }};
        signatures.distribution = u"Debian GNU/Linux"_s;
        return signatures;
    }
    StartupScanner::Scan scan() override { return StartupScanner::scanDetailed(m_places, signatures()); }
    std::vector<StartupEntry> loginItems(QStringList& unreadable) override
    {
        Defaults defaults(Defaults::kStandardSuite, m_settings);
        return StartupScanner::loginItems(defaults, m_autostart, unreadable, {},
                                          {.signatures = signatures(), .home = m_places.home});
    }
    void enableUserAgent(const QString&, const QString&) override {}
    void disableUserAgent(const QString&) override {}
    void removeUserAgent(const QString&, const QString&) override {}
    void removeLoginItem(const QString&, const std::optional<QString>&) override {}
    void addLoginItem(const QString&, const QString&) override {}
    void setRootEnabled(const StartupEntry&, bool) override {}
    void removeRootLeftover(const StartupEntry&) override {}
    std::optional<QString> icon(const QString&) override { return std::nullopt; }

private:
    StartupItemsScanner::Places m_places;
    AutostartEntries m_autostart;
    CodeSignatureService m_verdicts;
    std::map<QString, QString> m_packages;
    std::filesystem::path m_settings;
};

// One systemctl reading: unit name -> unit-file state. Nothing when systemctl cannot read the fixture here.
std::optional<std::map<QString, QString>> listing(std::vector<std::string> argv)
{
    for (const char* argument : {"list-unit-files", "--no-legend", "--no-pager", "essai*"}) argv.push_back(argument);
    return unitFileStates(argv);
}

int countIn(const std::map<QString, QString>& states, std::initializer_list<const char16_t*> wanted)
{
    int count = 0;
    for (const auto& [name, state] : states)
        for (const char16_t* one : wanted) count += state == QStringView(one);
    return count;
}

}  // namespace

TEST(StartupCounts, BothGenerationsCountWhatSystemctlSaysIsEnabledAndListTheRestApart)
{
    Root root;
    const std::string program = root.write("opt/outils/bin/outil", "#!/bin/sh\n").toStdString();
    const auto unit = [&](const std::string& folder, const std::string& name, const std::string& install) {
        return root.write(folder + "/" + name, Root::unit("Essai " + name, program, install));
    };
    // The machine's units: enabled, disabled, masked over its file, an instance of a template, a target, a unit
    // with no [Install] (never an item), and one of the distribution's packages.
    root.enable(Root::kMachineConfig, unit(Root::kMachineUnits, "essai-base.service", "WantedBy=multi-user.target"),
                "multi-user.target");
    const QString package = unit(Root::kMachineUnits, "essai-paquet.service", "WantedBy=multi-user.target");
    root.enable(Root::kMachineConfig, package, "multi-user.target");
    root.enable(Root::kMachineConfig,
                root.write(Root::kMachineUnits + "/essai-nuit.timer",
                           "[Timer]\nOnCalendar=daily\n[Install]\nWantedBy=timers.target\n"),
                "timers.target");
    root.write(Root::kMachineUnits + "/essai-ecoute.socket", "[Socket]\nListenStream=9\n[Install]\nWantedBy=x\n");
    unit(Root::kMachineUnits, "essai-ancien.service", "WantedBy=multi-user.target");
    unit(Root::kMachineUnits, "essai-masque.service", "WantedBy=multi-user.target");
    root.link(Root::kMachineConfig + "/essai-masque.service", u"/dev/null"_s);
    // As Debian ships getty@.service: systemctl then counts the template as enabled, once, for its one instance.
    const QString tty = unit(Root::kMachineUnits, "essai-tty@.service", "WantedBy=getty.target\nDefaultInstance=tty1");
    root.link(Root::kMachineConfig + "/getty.target.wants/essai-tty@tty1.service", tty);
    root.enable(Root::kMachineConfig,
                root.write(Root::kMachineUnits + "/essai-distant.target",
                           "[Unit]\nDescription=Essai distant\n[Install]\nWantedBy=multi-user.target\n"),
                "multi-user.target");
    unit(Root::kMachineUnits, "essai-statique.service", "");
    // The user units the machine enables for everyone.
    root.enable(Root::kMachineUserConfig,
                unit(Root::kMachineUserUnits, "essai-son.service", "WantedBy=default.target"));
    root.enable(Root::kMachineUserConfig,
                root.write(Root::kMachineUserUnits + "/essai-cles.socket",
                           "[Socket]\nListenStream=%t/cles\n[Install]\nWantedBy=sockets.target\n"),
                "sockets.target");
    unit(Root::kMachineUserUnits, "essai-vieux.service", "WantedBy=default.target");
    unit(Root::kMachineUserUnits, "essai-global-masque.service", "WantedBy=default.target");
    root.link(Root::kMachineUserConfig + "/essai-global-masque.service", u"/dev/null"_s);
    // The user's own units.
    root.enable(Root::kOwnUnits, unit(Root::kOwnUnits, "essai-carnet.service", "WantedBy=default.target"));
    unit(Root::kOwnUnits, "essai-brouillon.service", "WantedBy=default.target");
    // Autostart entries: two that start (the user's own, the machine's), one the user hid, one for another desktop.
    const auto entry = [&](const std::string& at, const std::string& name, const std::string& more) {
        root.write(at, "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + program + "\n" + more);
    };
    entry("home/.config/autostart/carnet.desktop", "Carnet", "");
    entry("home/.config/autostart/cache.desktop", "Caché", "Hidden=true\n");
    entry("etc/xdg/autostart/son.desktop", "Son", "");
    entry("etc/xdg/autostart/ailleurs.desktop", "Ailleurs", "OnlyShowIn=KDE;\n");
    constexpr int kStartingEntries = 2;

    // systemctl reads the same trees: the machine's and the everyone's from the root, the user's own offline.
    const std::string rootArgument = "--root=" + root.path("").toStdString();
    const auto system = listing({"systemctl", rootArgument});
    const auto global = listing({"systemctl", rootArgument, "--global"});
    const auto own = listing({"env", "SYSTEMD_OFFLINE=1", "HOME=" + root.path("home").toStdString(),
                              "XDG_CONFIG_HOME=" + root.path("home/.config").toStdString(), "systemctl", "--user"});
    if (!system || !global || !own || system->empty()) GTEST_SKIP() << "systemctl cannot read fixture unit trees here";
    // The user's reading also holds the everyone's units of this machine's own folders: none is called "essai".
    const int enabled = countIn(*system, {u"enabled", u"enabled-runtime"}) +
                        countIn(*global, {u"enabled", u"enabled-runtime"}) +
                        countIn(*own, {u"enabled", u"enabled-runtime"});
    const int off = countIn(*system, {u"disabled", u"masked"}) + countIn(*global, {u"disabled", u"masked"}) +
                    countIn(*own, {u"disabled", u"masked"});
    ASSERT_EQ(enabled, 8) << "the fixture as systemctl reads it";
    ASSERT_EQ(off, 6);

    const StartupItemsScanner::Places places = root.places();
    const AutostartEntries::Places autostart{.userFolder = root.path("home/.config/autostart").toStdString(),
                                             .systemFolders = {root.path("etc/xdg/autostart").toStdString()},
                                             .currentDesktops = {u"GNOME"_s},
                                             .searchPath = {}};
    const std::map<std::string, CodeSignatureService::Verdict> verdicts{
        {package.toStdString(), CodeSignatureService::Verdict::apple()}};
    const std::map<QString, QString> packages{{package, u"essai"_s}};
    auto startup =
        std::make_shared<FixtureStartup>(places, autostart, verdicts, packages, root.path("settings").toStdString());
    StartupViewModel model(startup, StartupViewModel::threadLanes());
    model.loadIfNeeded();
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.loaded(); }, 20'000));

    // Each item starts exactly when systemctl says it is enabled; an instance, which no listing names, as
    // systemctl says of it by its own name.
    for (const StartupEntry& e : model.entries()) {
        if (e.kind == StartupEntry::Kind::loginItem) continue;
        const QString name = e.label.value_or(QString());
        QString state;
        if (SystemdUnitFolders::templateOf(name)) {
            ASSERT_EQ(e.kind, StartupEntry::Kind::daemon) << name.toStdString();
            ProcessCommandRunner runner;
            state = QString::fromStdString(
                        runner.run({"systemctl", rootArgument, "is-enabled", name.toStdString()}, 60s).out)
                        .trimmed();
        } else {
            const std::map<QString, QString>& reading = e.kind == StartupEntry::Kind::daemon          ? *system
                                                        : e.kind == StartupEntry::Kind::systemService ? *global
                                                                                                      : *own;
            ASSERT_TRUE(reading.contains(name)) << name.toStdString();
            state = reading.at(name);
        }
        EXPECT_EQ(e.starts(), state.startsWith(u"enabled"_s)) << name.toStdString() << " " << state.toStdString();
    }
    ASSERT_EQ(static_cast<int>(model.entries().size()), enabled + off + kStartingEntries);

    const int starting = enabled + kStartingEntries;
    EXPECT_EQ(model.startingCount(), starting);
    StoreSidebarCounts sidebar(nullptr, nullptr, &model);
    ASSERT_TRUE(sidebar.startupItems());
    EXPECT_EQ(sidebar.startupItems()->entries, starting);

    // The first generation: hero, figure, pills and footer.
    const StartupLumenoRules::Counts first{.entries = model.startingCount(),
                                           .orphans = model.orphanCount(),
                                           .cut = model.cutCount(),
                                           .indispensable = model.indispensable(),
                                           .priority = static_cast<int>(model.priority().size())};
    const QString n = QString::number(starting);
    EXPECT_TRUE(StartupLumenoRules::heroVoice(first.priority, first.orphans, first.entries)
                    .startsWith(n + u" choses se lancent toutes seules"_s));
    EXPECT_EQ(StartupLumenoRules::figures(first)[0].value, n);
    EXPECT_EQ(StartupLumenoRules::pills(model.entries())[0].count, starting);
    EXPECT_TRUE(StartupLumenoRules::footerLeading(first).startsWith(n + u" au démarrage · "_s));
    const auto sections = StartupLumenoRules::sections(model.entries(), StartupLumenoRules::Filter::all);
    ASSERT_FALSE(sections.empty());
    EXPECT_EQ(sections.back().title, u"Ne se lancent pas"_s);
    EXPECT_EQ(static_cast<int>(sections.back().entries.size()), off);

    // The second generation: the window's context, the map's lands.
    const V5StartupPresentation second = V5StartupPresentation::build(model.entries(), true, {});
    EXPECT_EQ(second.startingCount(), starting);
    EXPECT_TRUE(
        second.pageContext().startsWith(n + u" au démarrage · "_s + QString::number(off) + u" ne se lancent pas"_s))
        << second.pageContext().toStdString();
    int inLands = 0;
    for (const auto& land : V5StartupMapLayout::landRects(second, QSizeF(900, 400)))
        if (land.land.provenance) inLands += land.count;
    EXPECT_EQ(inLands, starting);
    const auto lands = second.lands();
    ASSERT_FALSE(lands.empty());
    EXPECT_FALSE(lands.back().first.provenance);
    EXPECT_EQ(static_cast<int>(lands.back().second.size()), off);
}
