// Login items as startup entries over fixture autostart folders, and the store of the items this program switched
// off; this product's own entries left out, and the session's components never to cut.

#include "Startup/StartupLoginItems.h"

#include "FakePackageSystem.h"
#include "OrvanelLog.h"
#include "Packages/PackageIndex.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupLumenoRules.h"
#include "Startup/Views/V5StartupPresentation.h"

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
    // An entry of the user's own folder, and one of the machine's.
    void entry(const std::string& file, const std::string& name, const std::string& exec) const
    {
        std::ofstream(user / file) << "[Desktop Entry]\nName=" << name << "\nExec=" << exec << "\n";
    }
    void systemEntry(const std::string& file, const std::string& name, const std::string& exec) const
    {
        std::ofstream(system / file) << "[Desktop Entry]\nName=" << name << "\nExec=" << exec << "\n";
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
    f.systemEntry("c.desktop", "Plain", f.path("plain-tool").toStdString());
    std::ofstream(f.base / "plain-tool") << "#!/bin/sh\n";
    f.systemEntry("d.desktop", "Plain", f.path("plain-tool").toStdString());

    const std::vector<StartupEntry> items = f.items();
    ASSERT_EQ(items.size(), 4u);

    // The user's own entry is the user's, and says what it starts.
    const StartupEntry& foo = items[0];
    EXPECT_EQ(foo.id, QStringLiteral("login:Foo"));
    EXPECT_EQ(foo.label, QStringLiteral("Foo"));
    EXPECT_EQ(foo.editor, QStringLiteral("Vous"));
    EXPECT_TRUE(foo.madeByUser);
    EXPECT_FALSE(foo.iconPath);
    EXPECT_EQ(foo.programPath, program);
    EXPECT_EQ(foo.what, u"Votre propre entrée, dans votre dossier personnel : elle lance « "_s + program +
                            u" » (un fichier de votre dossier personnel). "_s + kAlive);
    EXPECT_EQ(foo.whatFamiliar, u"Ta propre entrée, dans ton dossier personnel : elle lance « "_s + program +
                                    u" » (un fichier de ton dossier personnel). "_s + kAliveFamiliar);
    EXPECT_EQ(foo.kind, StartupEntry::Kind::loginItem);
    EXPECT_EQ(foo.when, StartupEntry::When::login);
    EXPECT_EQ(foo.owner, StartupEntry::Owner::user);
    EXPECT_EQ(foo.risk, StartupEntry::Risk::safe);
    EXPECT_FALSE(foo.orphan || foo.disabled || foo.readOnly || foo.needsAuth || foo.vendorGone);
    EXPECT_FALSE(foo.plistPath || foo.extApproval || foo.extCategory);

    const StartupEntry& gone = items[1];
    EXPECT_TRUE(gone.orphan);
    EXPECT_FALSE(gone.programPath || gone.iconPath);
    EXPECT_EQ(gone.editor, QStringLiteral("Vous"));
    EXPECT_EQ(gone.what, QStringLiteral("Reste : « Gone » n'est plus installée mais reste dans vos ouvertures au "
                                        "démarrage. Sans danger à retirer."));
    EXPECT_EQ(gone.whatFamiliar, QStringLiteral("Reste : « Gone » n'est plus installée mais reste dans tes "
                                                "ouvertures au démarrage. Sans danger à retirer."));

    // The machine's entries, outside the home and no package: nobody vouches for them, no icon; two items of one
    // name share an id.
    EXPECT_EQ(items[2].editor, QStringLiteral("Éditeur inconnu"));
    EXPECT_EQ(items[2].owner, StartupEntry::Owner::root);
    EXPECT_FALSE(items[2].madeByUser);
    EXPECT_FALSE(items[2].iconPath);
    EXPECT_EQ(items[2].programPath, f.path("plain-tool"));
    EXPECT_EQ(items[2].id, items[3].id);
}

// The publisher of the machine's entry is whoever installed its program: the distribution, another package's
// maintainer or a Flatpak's remote; a program of the user's own home that nothing installed is his own file. The
// user's own entry is the user's whatever it runs, a packaged program too: it says which program and package.
TEST(StartupLoginItems, ThePublisherIsTheOwnerOfTheProgramOrTheUserForTheirOwnEntry)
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
    // Through the listing, two entries that start the program the distribution's package installed: the machine's,
    // and one the user wrote into their own folder.
    f.systemEntry("verifie.desktop", "Vérifie", at("/usr/bin/verifie").toStdString());
    f.entry("carnet.desktop", "Carnet", at("/usr/bin/verifie").toStdString());
    const std::vector<StartupEntry> items = f.items(owners);
    ASSERT_EQ(items.size(), 2u);
    const StartupEntry& carnet = items[0];
    const StartupEntry& machines = items[1];
    EXPECT_EQ(machines.name, u"Vérifie"_s);
    EXPECT_EQ(machines.editor, u"Exemple GNU/Linux"_s);
    EXPECT_EQ(machines.owner, StartupEntry::Owner::root);
    EXPECT_FALSE(machines.madeByUser);
    EXPECT_EQ(carnet.name, u"Carnet"_s);
    EXPECT_EQ(carnet.editor, u"Vous"_s);
    EXPECT_EQ(carnet.owner, StartupEntry::Owner::user);
    EXPECT_TRUE(carnet.madeByUser);
    EXPECT_TRUE(carnet.what.startsWith(u"Votre propre entrée, dans votre dossier personnel : elle lance « "_s +
                                       at("/usr/bin/verifie") + u" » (du paquet « outils »)."_s))
        << carnet.what.toStdString();
    // Both pages say so, each in its own words.
    EXPECT_EQ(StartupLumenoRules::editorText(carnet), u"Toi"_s);
    EXPECT_EQ(StartupLumenoRules::editorText(machines), u"Exemple GNU/Linux"_s);
    EXPECT_EQ(StartupLumenoRules::facts(carnet)[2].value, u"Toi"_s);  // "Propriétaire"
    EXPECT_EQ(V5StartupRow::from(carnet).editor, u"Vous"_s);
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

// This product's own entries (its agent's, written where no user manager runs, and its start at login) are listed
// as this product's, with what cutting them stops, and never as safe to cut: those of the copy that runs, through
// the folder it runs from or a link to it, are refused by the guard; one left by a copy elsewhere may be cut and
// says so. The desktop's accessibility bus and sound server are rated never to cut, while an ordinary item stays
// safe.
TEST(StartupLoginItems, ThisProductsEntriesAreItsOwnAndSessionComponentsAreNeverToCut)
{
    Fixture f;
    const fs::path product = f.base / "product/bin";
    const fs::path elsewhere = f.base / "old-clone/bin";
    for (const fs::path& folder : {product, elsewhere}) {
        fs::create_directories(folder);
        std::ofstream(folder / "OrvanelAgent") << "#!/bin/sh\n";
        std::ofstream(folder / "Orvanel") << "#!/bin/sh\n";
    }
    fs::create_directory_symlink(f.base / "product", f.base / "product-link");
    fs::create_directories(f.base / "libexec");
    std::ofstream(f.base / "libexec/at-spi-bus-launcher") << "#!/bin/sh\n";
    std::ofstream(f.base / "libexec/pipewire") << "#!/bin/sh\n";
    std::ofstream(f.base / "notes") << "#!/bin/sh\n";

    f.entry("agent.desktop", "OrvanelAgent", (product / "OrvanelAgent").string());
    f.entry("app.desktop", "Orvanel", (f.base / "product-link/bin/Orvanel").string());
    f.entry("other.desktop", "OrvanelAgent-2", (elsewhere / "OrvanelAgent").string());
    f.systemEntry("at-spi.desktop", "AT-SPI D-Bus Bus",
                  f.path("libexec/at-spi-bus-launcher").toStdString() + " --launch");
    f.systemEntry("notes.desktop", "Notes rapides", f.path("notes").toStdString());
    f.systemEntry("sound.desktop", "Son", f.path("libexec/pipewire").toStdString());
    StartupLoginStore::setDisabled(f.defaults, QStringLiteral("Ancien agent"),
                                   QString::fromStdString((product / "OrvanelAgent").string()));

    QStringList unreadable;
    const std::vector<StartupEntry> items = StartupScanner::loginItems(f.defaults, f.autostart(), unreadable, product);
    const struct {
        QString name;
        QString editor;
        StartupEntry::Risk risk;
        bool disabled;
        bool togglable;
    } expected[] = {
        {u"Orvanel — relevé des mesures"_s, u"Orvanel"_s, StartupEntry::Risk::caution, false, false},
        {u"Orvanel"_s, u"Orvanel"_s, StartupEntry::Risk::caution, false, false},
        {u"Orvanel — relevé des mesures"_s, u"Orvanel"_s, StartupEntry::Risk::caution, false, true},
        {u"AT-SPI D-Bus Bus"_s, u"Éditeur inconnu"_s, StartupEntry::Risk::never, false, false},
        {u"Notes rapides"_s, u"Éditeur inconnu"_s, StartupEntry::Risk::safe, false, true},
        {u"Son"_s, u"Éditeur inconnu"_s, StartupEntry::Risk::never, false, false},
        {u"Orvanel — relevé des mesures"_s, u"Orvanel"_s, StartupEntry::Risk::caution, true, false},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const StartupEntry& e = items[i];
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.name, expected[i].name);
        EXPECT_EQ(e.editor, expected[i].editor);
        EXPECT_EQ(e.risk, expected[i].risk);
        EXPECT_EQ(e.disabled, expected[i].disabled);
        EXPECT_EQ(StartupGuard::isTogglable(e.label, e.risk, e.programPath, product), expected[i].togglable);
        EXPECT_FALSE(e.madeByUser);
    }
    // What cutting them stops, in both forms of address; the copy elsewhere says which one it is.
    EXPECT_EQ(items[0].what, u"L’agent d’Orvanel, qui relève les mesures de cet ordinateur toutes les 2 secondes. Le "
                             u"couper arrête l’historique à chaque connexion : plus rien n’est relevé tant qu’Orvanel "
                             u"n’est pas ouvert."_s);
    EXPECT_TRUE(items[1].what.contains(u"« Ouvrir avec la session »"_s)) << items[1].what.toStdString();
    EXPECT_TRUE(items[1].whatFamiliar.contains(u"« Lancer au démarrage »"_s)) << items[1].whatFamiliar.toStdString();
    EXPECT_TRUE(items[2].what.endsWith(u"Cette entrée lance la copie d’Orvanel de « "_s +
                                       QString::fromStdString(elsewhere.string()) + u" », pas celle-ci."_s))
        << items[2].what.toStdString();
    for (std::size_t i : {0u, 1u, 2u, 6u}) EXPECT_FALSE(V5StartupCounsels::isSafeToCut(items[i])) << i;

    EXPECT_EQ(items[3].what, QStringLiteral("Composant de votre session de bureau : le système en a besoin "
                                            "(accessibilité, son, trousseau…). Le couper casserait la session. À ne "
                                            "pas couper."));
    EXPECT_EQ(items[3].whatFamiliar, QStringLiteral("Composant de ta session de bureau : le système en a besoin "
                                                    "(accessibilité, son, trousseau…). Le couper casserait la "
                                                    "session. À ne pas couper."));
    EXPECT_EQ(items[4].what, kAlive);
    EXPECT_EQ(items[4].whatFamiliar, kAliveFamiliar);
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
