// Login items as startup entries over fixture autostart folders, and the store of the items this program switched
// off; this product's own entries left out, and the session's components never to cut.

#include "Startup/StartupLoginItems.h"

#include "FakePackageSystem.h"
#include "OrvanelLog.h"
#include "Packages/PackageIndex.h"
#include "Startup/StartupGuard.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using namespace Qt::StringLiterals;

namespace {

const QString kAlive = QStringLiteral("S'ouvre toute seule à votre connexion. Sans danger à couper — vous pourrez "
                                      "toujours l'ouvrir à la main, ou la ré-activer ici.");
const QString kAliveFamiliar = QStringLiteral("S'ouvre toute seule à ta connexion. Sans danger à couper — tu "
                                              "pourras toujours l'ouvrir à la main, ou la ré-activer ici.");

struct Fixture {
    QTemporaryDir root;
    fs::path base = root.path().toStdString();
    fs::path user = base / "config/autostart";
    fs::path system = base / "xdg/autostart";
    Defaults defaults{Defaults::kStandardSuite, base / "defaults"};
    // No package installed anything here; the user's home is a folder of the fixture.
    CodeSignatureService verdicts{[](const std::string&) { return CodeSignatureService::Verdict::unsignedCode(); }};
    StartupScanner::LoginItemOwners owners{
        .signatures = {.verdicts = verdicts, .identifier = [](const QString&) { return std::optional<QString>(); }},
        .home = QString::fromStdString((base / "home").string())};

    Fixture()
    {
        fs::create_directories(user);
        fs::create_directories(system);
    }
    AutostartEntries autostart() const { return AutostartEntries({user, {system}, {}, {}}); }
    void entry(const std::string& file, const std::string& name, const std::string& exec) const
    {
        std::ofstream(user / file) << "[Desktop Entry]\nName=" << name << "\nExec=" << exec << "\n";
    }
    // A program of the user's home folder that nothing installed.
    QString ownProgram(const std::string& name) const
    {
        fs::create_directories(base / "home/bin");
        std::ofstream(base / "home/bin" / name) << "#!/bin/sh\n";
        return QString::fromStdString((base / "home/bin" / name).string());
    }
    std::vector<StartupEntry> items() { return items(owners); }
    std::vector<StartupEntry> items(const StartupScanner::LoginItemOwners& by)
    {
        QStringList unreadable;
        return StartupScanner::loginItems(defaults, autostart(), unreadable, StartupGuard::thisProductsFolder(), by);
    }
    QString path(const std::string& relative) const { return QString::fromStdString((base / relative).string()); }
};

std::vector<std::pair<QString, bool>> namesAndDisabled(const std::vector<StartupEntry>& entries)
{
    std::vector<std::pair<QString, bool>> out;
    for (const StartupEntry& e : entries) out.emplace_back(e.name, e.disabled);
    return out;
}

}  // namespace

TEST(StartupLoginItems, EntriesOfListedItems)
{
    Fixture f;
    const QString program = f.ownProgram("foo");
    f.entry("a.desktop", "Foo", program.toStdString());
    f.entry("b.desktop", "Gone", "no-such-program-anywhere");
    f.entry("c.desktop", "Plain", f.path("plain-tool").toStdString());
    std::ofstream(f.base / "plain-tool") << "#!/bin/sh\n";
    f.entry("d.desktop", "Plain", f.path("plain-tool").toStdString());

    const std::vector<StartupEntry> items = f.items();
    ASSERT_EQ(items.size(), 4u);

    const StartupEntry& foo = items[0];
    EXPECT_EQ(foo.id, QStringLiteral("login:Foo"));
    EXPECT_EQ(foo.label, QStringLiteral("Foo"));
    EXPECT_EQ(foo.editor, QStringLiteral("Fichier personnel"));
    EXPECT_FALSE(foo.iconPath);
    EXPECT_EQ(foo.programPath, program);
    EXPECT_EQ(foo.what, kAlive);
    EXPECT_EQ(foo.whatFamiliar, kAliveFamiliar);
    EXPECT_EQ(foo.kind, StartupEntry::Kind::loginItem);
    EXPECT_EQ(foo.when, StartupEntry::When::login);
    EXPECT_EQ(foo.owner, StartupEntry::Owner::user);
    EXPECT_EQ(foo.risk, StartupEntry::Risk::safe);
    EXPECT_FALSE(foo.orphan || foo.disabled || foo.readOnly || foo.needsAuth || foo.vendorGone);
    EXPECT_FALSE(foo.plistPath || foo.extApproval || foo.extCategory);

    const StartupEntry& gone = items[1];
    EXPECT_TRUE(gone.orphan);
    EXPECT_FALSE(gone.programPath || gone.iconPath);
    EXPECT_EQ(gone.editor, QStringLiteral("Éditeur inconnu"));
    EXPECT_EQ(gone.what, QStringLiteral("Reste : « Gone » n'est plus installée mais reste dans vos ouvertures au "
                                        "démarrage. Sans danger à retirer."));
    EXPECT_EQ(gone.whatFamiliar, QStringLiteral("Reste : « Gone » n'est plus installée mais reste dans tes "
                                                "ouvertures au démarrage. Sans danger à retirer."));

    // Outside the home and no package: nobody vouches for it, no icon; two items of one name share an id.
    EXPECT_EQ(items[2].editor, QStringLiteral("Éditeur inconnu"));
    EXPECT_FALSE(items[2].iconPath);
    EXPECT_EQ(items[2].programPath, f.path("plain-tool"));
    EXPECT_EQ(items[2].id, items[3].id);
}

// The publisher is whoever installed the entry's program: the distribution, another package's maintainer or a
// Flatpak's remote; a program of the user's own home that nothing installed is his own file.
TEST(StartupLoginItems, ThePublisherIsTheOwnerOfTheProgram)
{
    Fixture f;
    const FakePackageSystem system;
    PackageIndex index(system.places());
    CodeSignatureService verdicts(index);
    const StartupScanner::LoginItemOwners owners{.signatures = StartupScanner::Signatures::of(verdicts, index),
                                                 .home = QString::fromStdString(system.at("/home/ann").string())};
    const auto at = [&](const char* logical) { return QString::fromStdString(system.at(logical).string()); };
    const fs::path own = system.at("/home/ann/bin/mon-script");
    fs::create_directories(own.parent_path());
    std::ofstream(own) << "#!/bin/sh\n";

    const struct {
        const char* name;
        std::optional<QString> program;
        QString publisher;
    } cases[] = {
        {"distribution_package", at("/usr/bin/verifie"), u"Exemple GNU/Linux"_s},
        {"third_party_package", at("/opt/tiers/bin/tiers"), u"Atelier Tiers"_s},
        {"flatpak", at("/flatpak/exports/share/applications/org.exemple.Visionneuse.desktop"), u"flathub-fr"_s},
        {"own_file_in_home", QString::fromStdString(own.string()), u"Fichier personnel"_s},
        {"unowned_outside_home", at("/usr/local/bin/maison"), u"Éditeur inconnu"_s},
        {"modified_since_installed", at("/usr/bin/modifie"), u"Éditeur inconnu"_s},
        {"program_gone", std::nullopt, u"Éditeur inconnu"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartupScanner::loginItemPublisher(c.program, owners), c.publisher) << c.name;
        if (c.program) {
            EXPECT_EQ(StartupScanner::loginEntry(u"X"_s, *c.program, false, owners).editor, c.publisher) << c.name;
        }
    }
    // Through the listing: an autostart entry whose program the distribution's package installed.
    f.entry("verifie.desktop", "Vérifie", at("/usr/bin/verifie").toStdString());
    const std::vector<StartupEntry> items = f.items(owners);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].editor, u"Exemple GNU/Linux"_s);
}

TEST(StartupLoginItems, RememberedItemsComeBackSwitchedOffOrAreForgotten)
{
    Fixture f;
    std::ofstream(f.base / "kept") << "x";
    f.entry("listed.desktop", "Listed", f.path("kept").toStdString());
    f.entry("again.desktop", "Again", f.path("kept").toStdString());
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Kept"), f.path("kept"));
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Deleted"), f.path("deleted"));
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Again"), f.path("kept"));

    const std::vector<StartupEntry> items = f.items();
    EXPECT_EQ(namesAndDisabled(items),
              (std::vector<std::pair<QString, bool>>{{"Again", false}, {"Listed", false}, {"Kept", true}}));
    EXPECT_FALSE(items[2].orphan);
    EXPECT_EQ(items[2].programPath, f.path("kept"));
    EXPECT_EQ(items[2].what, kAlive);
    EXPECT_EQ(StartupLoginStore::disabled(f.defaults),
              (std::vector<std::pair<QString, QString>>{{"Kept", f.path("kept")}}));
}

TEST(StartupLoginItems, StoreReadsAnythingButADictionaryOfTextsAsEmpty)
{
    Fixture f;
    for (const nlohmann::json& stored :
         {nlohmann::json::array({1, 2}), nlohmann::json{{"A", 3}}, nlohmann::json("text"), nlohmann::json::object()}) {
        f.defaults.setValue(StartupLoginStore::kKey, stored);
        EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty()) << stored.dump();
        StartupLoginStore::clear(f.defaults, QStringLiteral("A"));  // not remembered: nothing written
        EXPECT_EQ(f.defaults.value(StartupLoginStore::kKey), stored);
    }
    f.defaults.setValue(StartupLoginStore::kKey, nlohmann::json::array({1, 2}));
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("A"), QStringLiteral("/a"));
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("A"), QStringLiteral("/b"));
    EXPECT_EQ(StartupLoginStore::disabled(f.defaults), (std::vector<std::pair<QString, QString>>{{"A", "/b"}}));
    StartupLoginStore::clear(f.defaults, QStringLiteral("A"));
    EXPECT_TRUE(StartupLoginStore::disabled(f.defaults).empty());
}

TEST(StartupLoginItems, AnUnreadableFolderIsReportedNotShownAsEmpty)
{
    Fixture f;
    std::ofstream(f.base / "kept") << "x";
    f.entry("listed.desktop", "Listed", f.path("kept").toStdString());
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Deleted"), f.path("deleted"));
    fs::remove_all(f.system);
    std::ofstream(f.system) << "not a folder";

    LogCapture capture;
    QStringList unreadable;
    EXPECT_TRUE(StartupScanner::loginItems(f.defaults, f.autostart(), unreadable).empty());
    EXPECT_EQ(unreadable, QStringList{QString::fromStdString(f.system.string())});
    EXPECT_EQ(StartupLoginStore::disabled(f.defaults).size(), 1u);  // nothing forgotten on a partial listing
    const auto lines = capture.entries();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].text.starts_with("[Orvanel][Startup] login items error: ")) << lines[0].text;
}

// This product's own entries (its agent's, written where no user manager runs, and its start at login) are not
// listed, whether written through the folder it runs from or through a link to it, nor remembered as cut; the
// desktop's accessibility bus and sound server are rated never to cut, while an ordinary item stays safe.
TEST(StartupLoginItems, ThisProductsEntriesAreLeftOutAndSessionComponentsAreNeverToCut)
{
    Fixture f;
    const fs::path product = f.base / "product/bin";
    fs::create_directories(product);
    std::ofstream(product / "OrvanelAgent") << "#!/bin/sh\n";
    std::ofstream(product / "Orvanel") << "#!/bin/sh\n";
    fs::create_directory_symlink(f.base / "product", f.base / "product-link");
    fs::create_directories(f.base / "libexec");
    std::ofstream(f.base / "libexec/at-spi-bus-launcher") << "#!/bin/sh\n";
    std::ofstream(f.base / "libexec/pipewire") << "#!/bin/sh\n";
    std::ofstream(f.base / "notes") << "#!/bin/sh\n";

    f.entry("agent.desktop", "OrvanelAgent", (product / "OrvanelAgent").string());
    f.entry("app.desktop", "Orvanel", (f.base / "product-link/bin/Orvanel").string());
    f.entry("at-spi.desktop", "AT-SPI D-Bus Bus", f.path("libexec/at-spi-bus-launcher").toStdString() + " --launch");
    f.entry("sound.desktop", "Son", f.path("libexec/pipewire").toStdString());
    f.entry("notes.desktop", "Notes rapides", f.path("notes").toStdString());
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Ancien agent"),
                                   QString::fromStdString((product / "OrvanelAgent").string()));

    QStringList unreadable;
    const std::vector<StartupEntry> items = StartupScanner::loginItems(f.defaults, f.autostart(), unreadable, product);
    std::vector<std::pair<QString, StartupEntry::Risk>> listed;
    for (const StartupEntry& e : items) listed.emplace_back(e.name, e.risk);
    EXPECT_EQ(listed, (std::vector<std::pair<QString, StartupEntry::Risk>>{
                          {QStringLiteral("AT-SPI D-Bus Bus"), StartupEntry::Risk::never},
                          {QStringLiteral("Notes rapides"), StartupEntry::Risk::safe},
                          {QStringLiteral("Son"), StartupEntry::Risk::never}}));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].what, QStringLiteral("Composant de votre session de bureau : le système en a besoin "
                                            "(accessibilité, son, trousseau…). Le couper casserait la session. À ne "
                                            "pas couper."));
    EXPECT_EQ(items[0].whatFamiliar, QStringLiteral("Composant de ta session de bureau : le système en a besoin "
                                                    "(accessibilité, son, trousseau…). Le couper casserait la "
                                                    "session. À ne pas couper."));
    EXPECT_EQ(items[1].what, kAlive);
    EXPECT_EQ(items[1].whatFamiliar, kAliveFamiliar);
    // Neither the page nor a gesture may cut a component of the session.
    EXPECT_FALSE(StartupGuard::isTogglable(items[0].label, items[0].risk, items[0].programPath, product));
    EXPECT_TRUE(StartupGuard::isTogglable(items[1].label, items[1].risk, items[1].programPath, product));
}

// A piece of the session that was cut (before this product knew it as one) is shown cut and may be put back, and
// only put back: once it starts again it is never to cut.
TEST(StartupLoginItems, ACutPieceOfTheSessionCanOnlyBePutBack)
{
    Fixture f;
    std::ofstream(f.base / "start-pulseaudio-x11") << "#!/bin/sh\n";
    const QString program = f.path("start-pulseaudio-x11");
    StartupLoginStore::setDisabled(f.defaults, u"PulseAudio Sound System"_s, program);

    const std::vector<StartupEntry> cut = f.items();
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].disabled);
    EXPECT_EQ(cut[0].risk, StartupEntry::Risk::caution);
    EXPECT_EQ(cut[0].what, u"Composant de votre session de bureau, coupé : le système en a besoin (accessibilité, "
                           u"son, trousseau…). Remettez-le au démarrage."_s);
    EXPECT_TRUE(StartupGuard::isTogglable(cut[0].label, cut[0].risk, cut[0].programPath, {}));

    // Put back: its entry lists again, and the piece of the session is never to cut.
    f.entry("pulseaudio.desktop", "PulseAudio Sound System", program.toStdString());
    const std::vector<StartupEntry> back = f.items();
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0].disabled);
    EXPECT_EQ(back[0].risk, StartupEntry::Risk::never);
    EXPECT_FALSE(StartupGuard::isTogglable(back[0].label, back[0].risk, back[0].programPath, {}));
}
