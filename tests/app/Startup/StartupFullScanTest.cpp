// The full startup scan over a fixture machine: the user's own units, the machine's user units and the machine's
// units read from their folders (no manager answers) or from managers on a private bus, and the kernel's modules.

#include "Startup/StartupScanner.h"

#include "FakeSystemdManager.h"
#include "FormsOfAddress.h"
#include "Security/PersistenceThreatClassifier.h"
#include "StartupFixtureRoot.h"
#include "Startup/StartupGuard.h"
#include "Startup/StartupLumenoRules.h"
#include "Startup/StartupUnits.h"
#include "Startup/Views/V5StartupInspector.h"
#include "Startup/Views/V5StartupPresentation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using testing::ElementsAre;
using testing::IsEmpty;
using Kind = StartupEntry::Kind;
using Risk = StartupEntry::Risk;
using Root = StartupFixtureRoot;

namespace {

// Returns a pointer into scan.entries, so the scan has to outlive it. The first entry with the
// label wins, and a label that is not listed gives null, which some tests use to check that an
// item is absent.
const StartupEntry* find(const StartupScanner::Scan& scan, const QString& label)
{
    for (const auto& entry : scan.entries)
        if (entry.label == label) return &entry;
    return nullptr;
}

// Keeps the order of the scan, so that a test can compare the sequence as well as the set. An
// entry without a label becomes ? instead of being dropped, and so still upsets the comparison.
std::vector<QString> labels(const StartupScanner::Scan& scan)
{
    std::vector<QString> result;
    for (const auto& entry : scan.entries) result.push_back(entry.label.value_or(u"?"_s));
    return result;
}

// A machine with a unit of each kind and of each state the scan tells apart.
class MixedMachine : public testing::Test {
protected:
    // Two program paths serve the whole machine: present is written to disk, missing is a path at
    // which nothing is created. A unit is dead when what it finally launches is missing, and it
    // reads as disabled when it has an [Install] section but no link from a wants folder.
    void SetUp() override
    {
        const std::string present = root.write("opt/tools/bin/tool", "#!/bin/sh\n").toStdString();
        const std::string missing = root.path("opt/gone/bin/tool").toStdString();

        // The user's own units.
        const QString sync = root.write(Root::kOwnUnits + "/sync.service", Root::unit("Synchronisation", present));
        // The link lands in default.target.wants under the user's unit folder. It is what makes
        // sync.service enabled when no manager answers; notes-backup.timer below gets no such link
        // and reads as disabled.
        root.enable(Root::kOwnUnits, sync);
        root.write(Root::kOwnUnits + "/notes-backup.timer",
                   "[Unit]\nDescription=Sauvegarde des notes\n[Timer]\nOnCalendar=daily\n[Install]\n"
                   "WantedBy=timers.target\n");
        // The leading - is a systemd prefix that tells it to ignore a failure, and --daemon is an
        // argument. Neither belongs to the path, so both have to go before the program can be
        // looked for on disk.
        root.write(Root::kOwnUnits + "/gone.service", Root::unit("Ancien outil", "-" + missing + " --daemon"));
        // A link to a file that does not exist: there is no unit text to read, yet the item is
        // still listed under the link's own name, as dead.
        root.link(Root::kOwnUnits + "/dangling.service", root.path("nowhere/dangling.service"));
        // With an empty description, Root::unit writes no Description line, so the name shown for
        // this unit has to come from its label.
        root.write(Root::kOwnUnits + "/com.spotify.client.helper.service", Root::unit("", present));
        root.write(Root::kOwnUnits + "/orvanel-agent.service", Root::unit("Orvanel agent", missing));
        // The empty install text leaves out the [Install] section. Nothing can then enable the
        // unit, and the scan has to leave it out.
        root.write(Root::kOwnUnits + "/static-part.service", Root::unit("Pas de démarrage", present, ""));
        root.write(Root::kOwnUnits + "/worker@.service", Root::unit("Modèle", present));
        // A link to /dev/null is how systemd masks a unit. The user's folder comes first in the
        // search path, so this mask covers the tracker.service that is written in the machine's
        // folder below.
        root.link(Root::kOwnUnits + "/tracker.service", u"/dev/null"_s);

        // The machine's user units: one enabled for everyone, one the user masked.
        const QString audio =
            root.write(Root::kMachineUserUnits + "/audio.service", Root::unit("Serveur audio", present));
        // The link goes into etc/systemd/user while the unit file stays in usr/lib/systemd/user,
        // so the scan has to bring together two folders to find audio.service enabled.
        root.enable(Root::kMachineUserConfig, audio);
        root.write(Root::kMachineUserUnits + "/tracker.service", Root::unit("Indexeur", present));

        // The machine's units.
        const QString database =
            root.write(Root::kMachineUnits + "/postgresql.service", Root::unit("Base de données", present));
        root.enable(Root::kMachineConfig, database, "multi-user.target");
        root.write(Root::kMachineConfig + "/old-backup.service",
                   Root::unit("Sauvegarde", missing, "WantedBy=multi-user.target"));
        // This mask has no real file of the same name behind it, so there is no unit to show. The
        // masked.service below differs: its mask in etc covers a file in usr/lib, and it is listed
        // as disabled.
        root.link(Root::kMachineUnits + "/shipped-masked.service", u"/dev/null"_s);
        root.write(Root::kMachineUnits + "/masked.service", Root::unit("Masqué", present));
        root.link(Root::kMachineConfig + "/masked.service", u"/dev/null"_s);
        root.write(Root::kMachineUnits + "/dropin.service", Root::unit("Surchargé", missing));
        // The empty ExecStart= clears the command set in dropin.service. Without it systemd would
        // add the new command after the old one, and the missing program would still be the first.
        root.write(Root::kMachineConfig + "/dropin.service.d/override.conf",
                   "[Service]\nExecStart=\nExecStart=" + present + "\n");
        // The byte e9 is é in Latin-1, but followed by a full ASCII character it is not valid
        // UTF-8. It spoils the description while the rest of the file stays plain ASCII.
        root.write(Root::kMachineUnits + "/latin1.service",
                   "[Unit]\nDescription=Caf\xe9\n[Service]\nExecStart=" + present + "\n[Install]\nWantedBy=x\n");
        // A socket has no ExecStart, which has to read as having no program and not as a program
        // that is gone.
        root.write(Root::kMachineUnits + "/listener.socket", "[Socket]\nListenStream=9999\n[Install]\nWantedBy=x\n");
        // The command is made of prefixes alone. Once - and @ are dropped no path is left, which
        // again means no program rather than a missing one.
        root.write(Root::kMachineUnits + "/prefixes.service", Root::unit("Préfixes seuls", "-@"));
        root.write(Root::kMachineUnits + "/remote-fs.target", "[Install]\nWantedBy=multi-user.target\n");

        // In the kernel's taint letters, O marks a module from outside its tree. The taint of ext4
        // below is a blank line, so that module is left out of the list.
        root.write("sys/module/vboxdrv/taint", "OE\n");
        root.write("sys/module/ext4/taint", "\n");
    }

    // The test framework builds a new fixture object for each test, so each one works on its own
    // temporary tree and may change it freely.
    Root root;
};

}  // namespace

TEST_F(MixedMachine, EveryInstallableUnitIsListedOnceInDisplayOrder)
{
    // Called without arguments, places() carries null managers, so the states have to come from
    // the links and masks in the folders.
    const auto scan = StartupScanner::scanDetailed(root.places());
    // Comparing vectors checks the number of items as well as their order. The unit
    // tracker.service has a mask in one folder and a file in another, and dropin.service has a
    // drop-in beside its file, yet each gives one item.
    EXPECT_EQ(labels(scan),
              (std::vector<QString>{// dead items in scan order: the user's (by name, this product's agent among them),
                                    // then the machine's
                                    u"orvanel-agent.service"_s, u"dangling.service"_s, u"gone.service"_s,
                                    u"old-backup.service"_s,
                                    // safe, then to check (the user's by name, the machine's user units, the daemons)
                                    u"com.spotify.client.helper.service"_s, u"notes-backup.timer"_s, u"sync.service"_s,
                                    u"audio.service"_s, u"tracker.service"_s, u"dropin.service"_s, u"latin1.service"_s,
                                    u"listener.socket"_s, u"masked.service"_s, u"postgresql.service"_s,
                                    u"prefixes.service"_s, u"remote-fs.target"_s,
                                    // never to touch
                                    u"vboxdrv"_s}));
    // A description with a bad byte and a link that leads nowhere are not reported as unreadable:
    // latin1.service and dangling.service are both on this machine.
    EXPECT_THAT(scan.unreadable, IsEmpty());
}

TEST_F(MixedMachine, EachKindCarriesItsOwnerRightsAndState)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    struct Expected {
        const char* label;
        Kind kind;
        StartupEntry::When when;
        StartupEntry::Owner owner;
        bool needsAuth;
        bool disabled;
        bool orphan;
        Risk risk;
    };
    using When = StartupEntry::When;
    using Owner = StartupEntry::Owner;
    // After the owner come needsAuth, disabled and orphan. Owner and rights follow the place of
    // the unit file and not the moment it starts: audio.service starts at login, but its file is
    // the machine's, so it is root's and needs authorisation. In these rows the risk is safe
    // exactly where orphan is true. Note that dangling.service is not disabled although no wants
    // folder links it.
    const Expected expected[] = {
        {"sync.service", Kind::userService, When::login, Owner::user, false, false, false, Risk::caution},
        {"notes-backup.timer", Kind::userService, When::login, Owner::user, false, true, false, Risk::caution},
        {"gone.service", Kind::userService, When::login, Owner::user, false, true, true, Risk::safe},
        {"dangling.service", Kind::userService, When::login, Owner::user, false, false, true, Risk::safe},
        {"audio.service", Kind::systemService, When::login, Owner::root, true, false, false, Risk::caution},
        {"tracker.service", Kind::systemService, When::login, Owner::root, true, true, false, Risk::caution},
        {"postgresql.service", Kind::daemon, When::boot, Owner::root, true, false, false, Risk::caution},
        {"old-backup.service", Kind::daemon, When::boot, Owner::root, true, true, true, Risk::safe},
        {"masked.service", Kind::daemon, When::boot, Owner::root, true, true, false, Risk::caution},
    };
    for (const Expected& e : expected) {
        const StartupEntry* entry = find(scan, QString::fromLatin1(e.label));
        // A missing item ends the test here, because the checks that follow dereference the
        // pointer.
        ASSERT_TRUE(entry) << e.label;
        EXPECT_EQ(entry->kind, e.kind) << e.label;
        EXPECT_EQ(entry->when, e.when) << e.label;
        EXPECT_EQ(entry->owner, e.owner) << e.label;
        EXPECT_EQ(entry->needsAuth, e.needsAuth) << e.label;
        EXPECT_FALSE(entry->readOnly) << e.label;
        EXPECT_EQ(entry->disabled, e.disabled) << e.label;
        EXPECT_EQ(entry->orphan, e.orphan) << e.label;
        EXPECT_FALSE(entry->vendorGone) << e.label;
        EXPECT_EQ(entry->risk, e.risk) << e.label;
        // The id of such a unit is the path of its file. Instances of a template share one file,
        // so this equality cannot hold for them; the template tests below check that their ids
        // differ.
        EXPECT_EQ(entry->id, entry->plistPath.value_or(u"?"_s)) << e.label;
    }
}

TEST_F(MixedMachine, NamesProgramsAndSentencesComeFromTheUnitFiles)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    const StartupEntry& sync = *find(scan, u"sync.service"_s);
    // The page's words name it; its file's description follows, as a detail.
    EXPECT_EQ(sync.name, u"Service sync"_s);
    EXPECT_TRUE(sync.what.endsWith(u" Sa description : « Synchronisation »."_s)) << sync.what.toStdString();
    EXPECT_TRUE(sync.whatFamiliar.endsWith(u" Sa description : « Synchronisation »."_s));
    EXPECT_EQ(sync.plistPath, root.path(Root::kOwnUnits + "/sync.service"));
    EXPECT_EQ(sync.programPath, root.path("opt/tools/bin/tool"));
    // One word once its type is dropped, no vendor in it: the user's own unit is the user's.
    EXPECT_EQ(sync.editor, u"Vous"_s);
    EXPECT_TRUE(sync.madeByUser);

    const StartupEntry& known = *find(scan, u"com.spotify.client.helper.service"_s);
    EXPECT_EQ(known.name, u"Spotify"_s);
    EXPECT_EQ(known.editor, u"Spotify"_s);  // its name says whose it is
    EXPECT_FALSE(known.madeByUser);
    // The program is the same as that of sync.service, which is rated caution, so the lower risk
    // here does not come from what the unit runs. Nor is the item dead, since that program exists.
    EXPECT_EQ(known.risk, Risk::safe);

    const StartupEntry& gone = *find(scan, u"gone.service"_s);
    EXPECT_EQ(gone.programPath, root.path("opt/gone/bin/tool"));  // prefixes and arguments dropped
    EXPECT_EQ(gone.what, u"Entrée morte : le programme qu'elle lançait n'existe plus. Sans danger à retirer. Sa "
                         u"description : « Ancien outil »."_s);
    // The sentence about a dead item addresses nobody, so the formal and the familiar text are the
    // same.
    EXPECT_EQ(gone.whatFamiliar, gone.what);
    const StartupEntry& oldBackup = *find(scan, u"old-backup.service"_s);
    // Unlike the user's dead unit above, a leftover of the machine mentions the password, in line
    // with its needsAuth being true.
    EXPECT_EQ(oldBackup.what, u"Reste d'un logiciel : le programme lancé n'existe plus, mais ce démarrage est "
                              u"resté. Sans danger à retirer (mot de passe). Sa description : « Sauvegarde »."_s);
    EXPECT_EQ(oldBackup.whatFamiliar, oldBackup.what);

    // The mask hides nothing of the unit: its file is the one it covers.
    EXPECT_EQ(find(scan, u"masked.service"_s)->plistPath, root.path(Root::kMachineUnits + "/masked.service"));
    EXPECT_EQ(find(scan, u"tracker.service"_s)->plistPath, root.path(Root::kMachineUserUnits + "/tracker.service"));
    // A drop-in changes what runs but not which file declares the unit.
    const StartupEntry& dropin = *find(scan, u"dropin.service"_s);
    EXPECT_EQ(dropin.plistPath, root.path(Root::kMachineUnits + "/dropin.service"));
    EXPECT_EQ(dropin.programPath, root.path("opt/tools/bin/tool"));
    EXPECT_FALSE(dropin.orphan);

    // What could be read of the odd ones.
    EXPECT_EQ(find(scan, u"latin1.service"_s)->name, u"Service latin1"_s);
    EXPECT_FALSE(find(scan, u"latin1.service"_s)->what.contains(u"Sa description"_s));  // not UTF-8: not read
    // The unreadable description does not cost the rest of the file: the command in its [Service]
    // section is still found.
    EXPECT_EQ(find(scan, u"latin1.service"_s)->programPath, root.path("opt/tools/bin/tool"));
    EXPECT_EQ(find(scan, u"listener.socket"_s)->programPath, std::nullopt);
    EXPECT_EQ(find(scan, u"prefixes.service"_s)->programPath, std::nullopt);
    // With no program to look for, none can be missing, so the unit must not count as dead.
    EXPECT_FALSE(find(scan, u"prefixes.service"_s)->orphan);
    EXPECT_EQ(find(scan, u"dangling.service"_s)->name, u"Service dangling"_s);
    EXPECT_EQ(find(scan, u"listener.socket"_s)->name, u"Socket listener"_s);
    EXPECT_EQ(find(scan, u"notes-backup.timer"_s)->name, u"Minuterie notes-backup"_s);
    EXPECT_EQ(find(scan, u"remote-fs.target"_s)->name, u"Cible remote-fs"_s);

    // A module is in the same list as the units but has no unit file. Its label is the bare module
    // name, and its id is that name behind ext: instead of a path.
    const StartupEntry& module = *find(scan, u"vboxdrv"_s);
    EXPECT_EQ(module.id, u"ext:vboxdrv"_s);
    EXPECT_EQ(module.kind, Kind::ext);
    EXPECT_FALSE(module.extCategory);  // no settings list names a module here
    EXPECT_EQ(module.extApproval, StartupEntry::ExtApproval::checked);
    EXPECT_TRUE(module.readOnly);
    EXPECT_EQ(module.risk, Risk::never);
}

// The first-generation page says "tu", the second-generation pages "vous": every item carries its sentence in both
// forms, from the knowledge base or from the label's hints.
TEST(StartupFullScan, EachSentenceComesInBothFormsOfAddress)
{
    Root root;
    const std::string present = root.write("opt/tools/bin/tool", "#!/bin/sh\n").toStdString();
    // These units have no description, so no detail is added and their sentences can be compared
    // whole. The three acme and nightly names each hold a telling word: update, cron or helper.
    for (const char* name : {"com.dropbox.client", "acme-update", "nightly-cron", "acme-helper"})
        root.write(Root::kOwnUnits + "/" + name + ".service", Root::unit("", present));
    // The name zz-tool holds no such word and is no known product, so it has to get the general
    // sentence checked after the table.
    for (const char* name : {"com.cloudflare.warp", "zz-tool"})
        root.write(Root::kMachineUnits + "/" + name + ".service", Root::unit("", present));
    const auto scan = StartupScanner::scanDetailed(root.places());

    // A row holds the label, the formal sentence and the familiar one. The two sentences for
    // acme-helper are equal because that text speaks to nobody directly.
    const struct {
        const char16_t* label;
        const char16_t* formal;
        const char16_t* familiar;
    } cases[] = {
        {u"com.dropbox.client.service", u"Synchronise vos fichiers avec Dropbox.",
         u"Synchronise tes fichiers avec Dropbox."},
        {u"com.cloudflare.warp.service", u"VPN Cloudflare — chiffre votre connexion.",
         u"VPN Cloudflare — chiffre ta connexion."},
        {u"acme-update.service",
         u"Service de mise à jour en arrière-plan. Sans danger à couper si vous mettez l'app à jour vous-même.",
         u"Service de mise à jour en arrière-plan. Sans danger à couper si tu mets l'app à jour toi-même."},
        {u"nightly-cron.service", u"Votre propre automatisation / tâche planifiée. Couper = elle ne se lance plus.",
         u"Ta propre automatisation / tâche planifiée. Couper = elle ne se lance plus."},
        {u"acme-helper.service",
         u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app.",
         u"Service auxiliaire d'une app. Couper peut désactiver une fonctionnalité de cette app."},
    };
    for (const auto& c : cases) {
        const StartupEntry* entry = find(scan, QString::fromUtf16(c.label));
        ASSERT_TRUE(entry) << QString::fromUtf16(c.label).toStdString();
        EXPECT_EQ(entry->what, QString::fromUtf16(c.formal)) << entry->what.toStdString();
        EXPECT_EQ(entry->whatFamiliar, QString::fromUtf16(c.familiar)) << entry->whatFamiliar.toStdString();
    }
    const StartupEntry* unknown = find(scan, u"zz-tool.service"_s);
    ASSERT_TRUE(unknown);
    // The end of the sentence is compared because the form of address shows there: Vérifiez and
    // vous in one, Vérifie and tu in the other.
    EXPECT_TRUE(unknown->what.endsWith(u". Vérifiez que vous reconnaissez l'éditeur avant de couper."_s));
    EXPECT_TRUE(unknown->whatFamiliar.endsWith(u". Vérifie que tu reconnais l'éditeur avant de couper."_s));

    // Four units of the user and two of the machine make six. Without this count the loop below
    // would also pass on an empty list.
    ASSERT_EQ(scan.entries.size(), 6u);
    for (const StartupEntry& entry : scan.entries) {
        // The helpers are crossed on purpose: the formal sentence must hold no familiar word, and
        // the familiar sentence no formal one. This covers the general sentence too, whose
        // beginning is not compared above.
        EXPECT_EQ(FormsOfAddress::familiarWords(entry.what), QStringList()) << entry.what.toStdString();
        EXPECT_EQ(FormsOfAddress::formalWords(entry.whatFamiliar), QStringList()) << entry.whatFamiliar.toStdString();
    }
}

TEST_F(MixedMachine, WhatNeverStartsByItselfIsLeftOut)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    // Each name is absent for a different reason: no [Install] section, a template without an
    // instance, a mask with no file behind it, and a module whose taint is blank.
    for (const QString& absent :
         {u"static-part.service"_s, u"worker@.service"_s, u"shipped-masked.service"_s, u"ext4"_s})
        EXPECT_EQ(find(scan, absent), nullptr) << absent.toStdString();
}

// This product's agent is listed as this product's, with what cutting it stops, and no gesture may touch it; a
// target is an item as systemctl counts it, which no gesture switches.
TEST_F(MixedMachine, ThisProductsAgentIsSaidAsItsOwnAndATargetIsListedButNotSwitched)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    const StartupEntry* agent = find(scan, u"orvanel-agent.service"_s);
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->name, u"Orvanel — relevé des mesures"_s);
    EXPECT_EQ(agent->editor, u"Orvanel"_s);
    EXPECT_FALSE(agent->madeByUser);
    // The agent's program is missing on this machine, so it is also a dead item, a kind that is
    // otherwise safe to remove. It must still not be switchable.
    EXPECT_FALSE(StartupGuard::isTogglable(agent->label, agent->risk, agent->programPath, {}));
    const StartupEntry* target = find(scan, u"remote-fs.target"_s);
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->disabled);  // not linked from any target's wants: it does not start
    // Risk::safe is passed in place of the target's own risk, so that the refusal cannot rest on
    // the risk.
    EXPECT_FALSE(StartupGuard::isTogglable(target->label, Risk::safe, target->programPath, {}));
}

TEST_F(MixedMachine, ThePersistenceAuditSeesTheDeadJobs)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    std::vector<QString> threats;
    // The scan's entries go to the classifier as they are. Threats with another reason are
    // skipped, so the test depends on the dead items alone.
    for (const PersistenceThreat& threat : PersistenceThreatClassifier::classify(scan.entries, {}, QString()))
        if (threat.reason == PersistenceThreat::Reason::orphan) threats.push_back(threat.id);
    // These are the four items that open the display order, here without regard to order. The id
    // of dangling.service is the path of the link and not of its absent target, and dropin.service
    // is not among them because its drop-in replaced the missing program.
    EXPECT_THAT(threats, testing::UnorderedElementsAre(root.path(Root::kOwnUnits + "/gone.service"),
                                                       root.path(Root::kOwnUnits + "/dangling.service"),
                                                       root.path(Root::kOwnUnits + "/orvanel-agent.service"),
                                                       root.path(Root::kMachineConfig + "/old-backup.service")));
}

TEST_F(MixedMachine, ManagersThatAnswerGiveTheStatesAndWhatRuns)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    // The user's manager knows a different story from the folders: it says so, and it runs the unit whose
    // program was replaced under it.
    bus.fake().set({.unitFiles = {{root.path(Root::kOwnUnits + "/sync.service"), u"disabled"_s},
                                  {root.path(Root::kOwnUnits + "/gone.service"), u"enabled"_s},
                                  {root.path(Root::kOwnUnits + "/static-part.service"), u"static"_s},
                                  {root.path(Root::kOwnUnits + "/tracker.service"), u"masked"_s},
                                  {root.path(Root::kMachineUserUnits + "/audio.service"), u"linked"_s}},
                    .units = {UnitRow{.name = u"gone.service"_s, .activeState = u"active"_s}}});
    const auto manager = bus.manager();
    // One argument is given, so the machine's manager stays null and the user units alone are
    // answered for.
    const auto scan = StartupScanner::scanDetailed(root.places(manager));

    // The link in default.target.wants is still there, so reading the folders would give enabled.
    // The manager's answer has to win.
    EXPECT_TRUE(find(scan, u"sync.service"_s)->disabled);
    const StartupEntry& gone = *find(scan, u"gone.service"_s);
    EXPECT_FALSE(gone.orphan);  // it runs: what it launched is not gone
    EXPECT_FALSE(gone.disabled);
    // The state masked counts as disabled, just as a link to /dev/null does when the folders are
    // read.
    EXPECT_TRUE(find(scan, u"tracker.service"_s)->disabled);
    // The user's manager reports this unit among the user's own, yet its kind still follows the
    // folder of its file, which is the machine's.
    EXPECT_EQ(find(scan, u"audio.service"_s)->kind, Kind::systemService);
    EXPECT_EQ(find(scan, u"notes-backup.timer"_s), nullptr);  // the manager does not list it
    EXPECT_EQ(find(scan, u"static-part.service"_s), nullptr);
    // The machine's manager gave nothing here: its folders were read.
    EXPECT_NE(find(scan, u"postgresql.service"_s), nullptr);
    // The match is exact in number and order: one listing of unit files, then one of loaded units,
    // and no other call on this bus. A further query for each unit would fail here. The patterns
    // cover the eight types that frenchName is shown to name below.
    EXPECT_THAT(bus.fake().calls(),
                ElementsAre("ListUnitFilesByPatterns  *.service,*.timer,*.socket,*.path,*.target,*.mount,*.automount,"
                            "*.swap",
                            "ListUnits"));
}

// Templates that run only as their instances: the user's own, the machine's, a masked one and one never linked.
class TemplateMachine : public testing::Test {
protected:
    void SetUp() override
    {
        const std::string present = root.write("opt/tools/bin/tool", "#!/bin/sh\n").toStdString();
        worker = root.write(Root::kOwnUnits + "/worker@.service", Root::unit("Tâche %i", present));
        // The link is named by hand because enable() names its link after the unit file, which
        // would give worker@.service and so no instance. The instance has no file of its own: the
        // link leads to the template.
        root.link(Root::kOwnUnits + "/default.target.wants/worker@night.service", worker);
        getty = root.write(Root::kMachineUnits + "/getty@.service",
                           Root::unit("Getty on %I", present, "WantedBy=getty.target"));
        for (const char* tty : {"tty1", "tty2"})
            root.link(Root::kMachineConfig + "/getty.target.wants/getty@" + tty + ".service", getty);
        // The shipped template gets an instance, wg0, linked from etc, and then a mask of the
        // template's own name in etc. The wants link still leads to the shipped file, so it has to
        // be the mask that cuts the instance.
        const QString vpn = root.write(Root::kMachineUnits + "/wg-quick@.service", Root::unit("WireGuard %I", present));
        root.link(Root::kMachineConfig + "/multi-user.target.wants/wg-quick@wg0.service", vpn);
        root.link(Root::kMachineConfig + "/wg-quick@.service", u"/dev/null"_s);
        // No link names an instance of this template, so neither it nor any instance may appear in
        // the list.
        root.write(Root::kMachineUnits + "/unused@.service", Root::unit("Jamais", present));
        // An instance masked by its own name, over its template.
        root.link(Root::kMachineConfig + "/getty.target.wants/getty@tty3.service", getty);
        // The mask bears the full instance name, so it cuts tty3 and leaves tty1 and tty2 enabled,
        // although all three are linked in the same way to the same template.
        root.link(Root::kMachineConfig + "/getty@tty3.service", u"/dev/null"_s);
    }

    Root root;
    QString worker;
    QString getty;
};

TEST_F(TemplateMachine, EachLinkedInstanceIsAnItemWithItsTemplatesFileAndNoTemplateIs)
{
    const auto scan = StartupScanner::scanDetailed(root.places());
    EXPECT_THAT(labels(scan), testing::UnorderedElementsAre(u"worker@night.service"_s, u"getty@tty1.service"_s,
                                                            u"getty@tty2.service"_s, u"getty@tty3.service"_s,
                                                            u"wg-quick@wg0.service"_s));
    const StartupEntry& night = *find(scan, u"worker@night.service"_s);
    EXPECT_EQ(night.kind, Kind::userService);  // its template is the user's own
    EXPECT_EQ(night.name, u"Service worker@night"_s);
    EXPECT_TRUE(night.what.endsWith(u"Sa description : « Tâche night »."_s)) << night.what.toStdString();
    EXPECT_EQ(night.plistPath, worker);
    EXPECT_FALSE(night.disabled);

    const StartupEntry& tty1 = *find(scan, u"getty@tty1.service"_s);
    const StartupEntry& tty2 = *find(scan, u"getty@tty2.service"_s);
    EXPECT_EQ(tty1.kind, Kind::daemon);
    EXPECT_TRUE(tty1.needsAuth);
    EXPECT_EQ(tty1.name, u"Service getty@tty1"_s);
    EXPECT_EQ(tty2.name, u"Service getty@tty2"_s);
    // Each instance's description, its specifiers read for it, follows as its detail.
    EXPECT_TRUE(tty1.what.endsWith(u"Sa description : « Getty on tty1 »."_s)) << tty1.what.toStdString();
    EXPECT_TRUE(tty2.what.endsWith(u"Sa description : « Getty on tty2 »."_s)) << tty2.what.toStdString();
    // An instance reports the file of its template, since that is the file which declares it. Code
    // that needs to tell instances apart must use the id or the label, not this path.
    EXPECT_EQ(tty1.plistPath, getty);
    EXPECT_EQ(tty2.plistPath, getty);
    EXPECT_EQ(tty1.programPath, root.path("opt/tools/bin/tool"));
    EXPECT_NE(tty1.id, tty2.id);  // two items, whatever the page does with one of them
    EXPECT_FALSE(tty1.disabled);

    const StartupEntry& tty3 = *find(scan, u"getty@tty3.service"_s);
    // The mask changes the state and nothing else here: the file shown is still the template and
    // not /dev/null.
    EXPECT_TRUE(tty3.disabled);
    EXPECT_EQ(tty3.plistPath, getty);
    EXPECT_NE(tty3.id, tty1.id);

    // A masked template masks its instances: listed as cut, read from the file under the mask.
    const StartupEntry& vpn = *find(scan, u"wg-quick@wg0.service"_s);
    EXPECT_TRUE(vpn.disabled);
    EXPECT_EQ(vpn.plistPath, root.path(Root::kMachineUnits + "/wg-quick@.service"));
}

TEST_F(TemplateMachine, AnAnsweringManagerStillGetsTheInstancesWithWhatRuns)
{
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    // A manager lists a template whose only instance is not its default one as "indirect".
    bus.fake().set({.unitFiles = {{worker, u"indirect"_s}},
                    .units = {UnitRow{.name = u"worker@night.service"_s, .activeState = u"active"_s}}});
    const auto manager = bus.manager();
    // The units are read directly, without the scan around them, to see the state and the running
    // flag before they are turned into entries. The search path and specifiers are those of the
    // fixture's user scope.
    const StartupUnits::Listing listing = StartupUnits::read(manager.get(), root.places().userUnits);
    // The single unit is the instance: the manager's row for the template must not add a second
    // one. The assertion also protects the indexing below.
    ASSERT_EQ(listing.units.size(), 1u);
    EXPECT_EQ(listing.units[0].name, u"worker@night.service"_s);
    // The manager said indirect, but of the template. The instance is enabled through its own link
    // in default.target.wants, so the folders still count when a manager answers.
    EXPECT_EQ(listing.units[0].state, u"enabled"_s);
    EXPECT_EQ(listing.units[0].file, worker);
    EXPECT_TRUE(listing.units[0].running);
}

TEST(StartupFullScan, WhatCannotBeReadIsListedAndSaidNeverStoppingTheScan)
{
    Root root;
    root.write(Root::kOwnUnits + "/ok.service", Root::unit("Bien", "/bin/true"));
    // A pipe under a unit's name cannot be read as one, and must not hold the scan.
    root.makeFolder(Root::kMachineUnits);
    // Opening a pipe to read it normally waits until something opens it to write. No writer ever
    // comes here, so reading it like a plain file would block the test instead of failing it. The
    // folder has to be made first because mkfifo does not create it.
    ASSERT_EQ(::mkfifo(root.path(Root::kMachineUnits + "/pipe.service").toStdString().c_str(), 0644), 0);
    // A file where the module folder should be cannot be listed.
    root.write("sys/module", "not a folder");

    const auto scan = StartupScanner::scanDetailed(root.places());
    EXPECT_NE(find(scan, u"ok.service"_s), nullptr);
    const StartupEntry* pipe = find(scan, u"pipe.service"_s);
    ASSERT_NE(pipe, nullptr);  // listed with what is known of it: its name and where it is
    EXPECT_EQ(pipe->kind, Kind::daemon);
    // Unreadable does not mean dead: with no text read, no program is known that could be missing.
    EXPECT_FALSE(pipe->orphan);
    // The order is checked too: the path of the unit comes before that of the module folder. Each
    // is a full path, and ok.service is not affected by either.
    EXPECT_THAT(scan.unreadable,
                ElementsAre(root.path(Root::kMachineUnits + "/pipe.service"), root.path("sys/module")));
}

TEST(StartupFullScan, NothingToReadGivesNothing)
{
    // Nothing is written under this root. Places with nothing in them must not be reported as
    // unreadable, unlike the plain file that stands at sys/module in the test above.
    Root root;
    const auto scan = StartupScanner::scanDetailed(root.places());
    EXPECT_THAT(scan.entries, IsEmpty());
    EXPECT_THAT(scan.unreadable, IsEmpty());
}

TEST(StartupFullScan, ThePackageOwnerNamesThePublisherWhereItIsKnown)
{
    Root root;
    root.write(Root::kMachineUnits + "/postgresql.service", Root::unit("Base", "/bin/true"));
    root.write(Root::kMachineUnits + "/org.example.sync.service", Root::unit("Sync", "/bin/true"));
    const QString owned = root.path(Root::kMachineUnits + "/postgresql.service");
    // The verdict is a function of the path, so the test needs no package database. It is given
    // for the unit file and not for /bin/true, which gets the unsigned verdict like any other
    // path. The lambda holds owned by reference, so owned has to be declared before the service
    // and outlive it.
    CodeSignatureService verdicts([&](const std::string& path) {
        return QString::fromStdString(path) == owned
                   ? CodeSignatureService::Verdict::developerID(u"PostgreSQL Global Development Group"_s)
                   : CodeSignatureService::Verdict::unsignedCode();
    });
    // The identifier finds no package name and there is no distribution, so the verdict is the one
    // source here that can name a publisher.
    const StartupScanner::Signatures signatures{.verdicts = verdicts,
                                                .identifier = [](const QString&) { return std::optional<QString>(); },
                                                .distribution = std::nullopt};
    const auto scan = StartupScanner::scanDetailed(root.places(), signatures);
    EXPECT_EQ(find(scan, u"postgresql.service"_s)->editor, u"PostgreSQL Global Development Group"_s);
    // The unsigned verdict names nobody, so the middle part of org.example.sync is taken and given
    // a capital.
    EXPECT_EQ(find(scan, u"org.example.sync.service"_s)->editor, u"Example"_s);  // from the label, as before
}

// An item is whoever's file declares it: the user's own unit, a package's unit, the administrator's unit. What they
// run says nothing of it: all three run the system's sleep here, which the distribution's package installed.
TEST(StartupFullScan, AUnitIsItsFilesOwnersWhateverItRuns)
{
    Root root;
    // This program lies outside the temporary root, so it has to exist on the machine that runs
    // the tests; a missing one would make the three units read as dead, with other sentences.
    root.write(Root::kOwnUnits + "/notes-sync.service", Root::unit("", "/usr/bin/sleep"));
    root.write(Root::kMachineUnits + "/packaged.service", Root::unit("", "/usr/bin/sleep"));
    root.write(Root::kMachineConfig + "/local.service", Root::unit("", "/usr/bin/sleep", "WantedBy=multi-user.target"));
    const QString packagedFile = root.path(Root::kMachineUnits + "/packaged.service");
    // True for the file of packaged.service and for the program that all three units run. The
    // files of the other two belong to no package, which is what has to set them apart.
    const auto isPackaged = [packagedFile](const QString& path) {
        return path == packagedFile || path == u"/usr/bin/sleep"_s;
    };
    CodeSignatureService verdicts([&](const std::string& path) {
        // This is the verdict that sets fromDistribution when it is given for a unit file. The
        // program gets it too, and that must not set the flag for notes-sync.service or
        // local.service.
        return isPackaged(QString::fromStdString(path)) ? CodeSignatureService::Verdict::apple()
                                                        : CodeSignatureService::Verdict::unsignedCode();
    });
    const StartupScanner::Signatures signatures{.verdicts = verdicts,
                                                .identifier =
                                                    [&](const QString& path) {
                                                        // The unit file and the program get different
                                                        // package names, so a mix-up shows:
                                                        // notes-sync-daemon belongs in the package field,
                                                        // while coreutils may appear in the user's sentence
                                                        // as the package of what it runs.
                                                        return path == packagedFile
                                                                   ? std::optional(u"notes-sync-daemon"_s)
                                                               : path == u"/usr/bin/sleep"_s
                                                                   ? std::optional(u"coreutils"_s)
                                                                   : std::nullopt;
                                                    },
                                                .distribution = u"Debian GNU/Linux"_s};
    const auto scan = StartupScanner::scanDetailed(root.places(), signatures);

    const StartupEntry* own = find(scan, u"notes-sync.service"_s);
    const StartupEntry* packaged = find(scan, u"packaged.service"_s);
    const StartupEntry* local = find(scan, u"local.service"_s);
    ASSERT_TRUE(own && packaged && local);
    EXPECT_EQ(own->owner, StartupEntry::Owner::user);
    EXPECT_FALSE(own->package.has_value());
    EXPECT_FALSE(own->fromDistribution);
    // The program comes from the distribution, but this must not turn the user's own unit into an
    // item that is never to be touched.
    EXPECT_NE(own->risk, Risk::never);
    // It is the user's own; the package it names is its program's, not its own.
    EXPECT_EQ(own->editor, u"Vous"_s);
    EXPECT_TRUE(
        own->what.startsWith(u"Votre propre service, dans votre dossier personnel : il lance « /usr/bin/sleep » "
                             u"(du paquet « coreutils »)."_s))
        << own->what.toStdString();
    EXPECT_TRUE(own->whatFamiliar.startsWith(u"Ton propre service, dans ton dossier personnel"_s));
    EXPECT_FALSE(own->what.contains(u"système"_s) || own->what.contains(u"installé par"_s)) << own->what.toStdString();

    EXPECT_EQ(packaged->package, u"notes-sync-daemon"_s);
    EXPECT_TRUE(packaged->fromDistribution);
    EXPECT_TRUE(packaged->what.startsWith(u"Élément du système, installé par le paquet « notes-sync-daemon » de "
                                          u"Debian GNU/Linux."_s))
        << packaged->what.toStdString();

    EXPECT_EQ(local->owner, StartupEntry::Owner::root);
    EXPECT_FALSE(local->package.has_value());
    EXPECT_FALSE(local->fromDistribution);
    // The administrator's unit says nothing of its program's package, whereas the user's own unit
    // names it in parentheses.
    EXPECT_FALSE(local->what.contains(u"coreutils"_s)) << local->what.toStdString();
}

// The user's gestures go through his manager: when it does not answer, the units read from his folders are told as
// out of reach from here, on both pages, never as the system's.
TEST(StartupFullScan, WithoutAUserManagerAUserUnitCannotBeSwitchedFromHere)
{
    Root root;
    const QString file = root.write(Root::kOwnUnits + "/notes-sync.service", Root::unit("", "/usr/bin/sleep"));
    root.enable(Root::kOwnUnits, file);
    FakeSystemdBus bus;
    ASSERT_TRUE(bus.isRunning());
    // The manager gives the same state as the link on disk, so the two cases below differ in
    // whether a manager answers and not in whether the unit is enabled.
    bus.fake().set({.unitFiles = {{file, u"enabled"_s}}});

    const struct {
        const char* name;
        std::shared_ptr<SystemdManager> manager;
        bool unmanaged;
    } cases[] = {{"no_user_manager", nullptr, true}, {"an_answering_manager", bus.manager(), false}};
    for (const auto& c : cases) {
        const auto scan = StartupScanner::scanDetailed(root.places(c.manager));
        const StartupEntry* unit = find(scan, u"notes-sync.service"_s);
        ASSERT_NE(unit, nullptr) << c.name;
        // In the first case the unit is found in its folder just the same; the null manager shows
        // in this flag alone, while owner stays the user.
        EXPECT_EQ(unit->unmanaged, c.unmanaged) << c.name;
        EXPECT_EQ(unit->owner, StartupEntry::Owner::user) << c.name;
        EXPECT_FALSE(unit->what.contains(u"système"_s)) << unit->what.toStdString();

        // The two pages get the same entry by different ways: this one through a row made from it,
        // the other straight through the rules further down.
        const V5StartupRow row = V5StartupRow::from(*unit);
        const QString canDo = V5StartupInspector::reversibility(row);
        EXPECT_FALSE(canDo.contains(u"système"_s)) << canDo.toStdString();
        // Comparing two booleans checks both directions at once: the phrase has to be there
        // without a manager and absent with one.
        EXPECT_EQ(canDo.contains(u"ne répond pas"_s), c.unmanaged) << canDo.toStdString();
        // Without a manager there must be no action label at all, rather than a label for a
        // gesture that cannot work.
        EXPECT_EQ(V5StartupPresentation::actionLabel(row).has_value(), !c.unmanaged) << c.name;

        const StartupLumenoRules::ActionLook look = StartupLumenoRules::actionLook(*unit);
        // The other page has to reach the same conclusion: its main action state goes with the
        // case where the manager answers.
        EXPECT_EQ(StartupLumenoRules::actionState(*unit) == StartupLumenoRules::ActionState::main, !c.unmanaged)
            << c.name;
        EXPECT_EQ(look.caption.contains(u"ne répond pas"_s), c.unmanaged) << look.caption.toStdString();
        EXPECT_FALSE(look.caption.contains(u"sécurité"_s)) << look.caption.toStdString();
    }
}

// A unit is named in French by its type, then its name without the type; a name that is no unit's is left as it is.
// Its description is a detail, one line however it was written, and nothing when it says nothing.
TEST(StartupUnits, EachTypeIsNamedInFrenchAndTheDescriptionIsADetail)
{
    // The last suffix alone is the type, so a.timer.service is a service called a.timer, and
    // getty@tty1 keeps its instance. Three names come back unchanged: .service has nothing before
    // its type, .slice is not among the types named here, and notes has no type.
    const std::pair<QString, QString> names[] = {
        {u"notes.service"_s, u"Service notes"_s},
        {u"listener.socket"_s, u"Socket listener"_s},
        {u"backup.timer"_s, u"Minuterie backup"_s},
        {u"inbox.path"_s, u"Surveillance de chemin inbox"_s},
        {u"remote-fs.target"_s, u"Cible remote-fs"_s},
        {u"home.automount"_s, u"Montage automatique home"_s},
        {u"home.mount"_s, u"Montage home"_s},
        {u"swapfile.swap"_s, u"Espace d’échange swapfile"_s},
        {u"getty@tty1.service"_s, u"Service getty@tty1"_s},
        {u"a.timer.service"_s, u"Service a.timer"_s},
        {u".service"_s, u".service"_s},
        {u"notes.slice"_s, u"notes.slice"_s},
        {u"notes"_s, u"notes"_s},
    };
    for (const auto& [unit, french] : names) EXPECT_EQ(StartupUnits::frenchName(unit), french) << unit.toStdString();

    // A description that is absent, empty or blank gives an empty text, so no sentence ends in
    // empty quotation marks. Otherwise each run of spaces, tabs or line breaks becomes one space
    // and the ends are trimmed. The detail begins with a space because it is joined to the end of
    // a sentence.
    const std::pair<std::optional<QString>, QString> descriptions[] = {
        {std::nullopt, QString()},
        {u""_s, QString()},
        {u"  \t "_s, QString()},
        {u"Sauvegarde des notes"_s, u" Sa description : « Sauvegarde des notes »."_s},
        {u"  Sauvegarde\t des   notes \n"_s, u" Sa description : « Sauvegarde des notes »."_s},
    };
    // The unit's other fields keep their defaults, so the detail is seen to depend on the
    // description alone.
    for (const auto& [description, detail] : descriptions)
        EXPECT_EQ(StartupUnits::descriptionDetail({.description = description}), detail)
            << description.value_or(u"(none)"_s).toStdString();
}
