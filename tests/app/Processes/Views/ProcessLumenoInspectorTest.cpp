// The first-generation process page's inspector column without a window: which group it inspects, its blocks,
// lines, paths, permissions, processes, behaviour, sentence and chips.

#include "Processes/Views/ProcessLumenoInspector.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace ProcessLumenoInspector;
using Trend = ProcessLumenoVerdict::Trend;

namespace {
// User id 1000 matches the owner that child() gives its processes, and /usr/lib/ is the one system
// prefix. A test that wants a system process therefore sets ownerUID to 0 and puts the path under
// /usr/lib/.
const SystemProcessRule kRule{.userUid = 1000, .userAppPathPrefixes = {}, .systemPathPrefixes = {"/usr/lib/"}};

// Owned by the user of kRule and placed in that user's home, so a process counts as the user's own
// unless the test changes it. The pid matters where peaks or labels are matched by it.
SystemProcess child(std::int32_t pid, std::string name, double cpu, std::string path = "/home/al/bin/outil")
{
    return SystemProcess{.pid = pid,
                         .name = std::move(name),
                         .path = std::move(path),
                         .cpuPercent = cpu,
                         .ownerUID = 1000,
                         .ownerName = "al"};
}

// Sets neither a running application nor a bundle path, so the group's path has to come from its
// processes, and a group without children has none.
ProcessGroup group(const QString& name, std::vector<SystemProcess> children)
{
    return ProcessGroup{.id = u"orphan_"_s + name, .displayName = name, .children = std::move(children)};
}

// The entry is the path of the .desktop file, not of a program; it is stored both on the running
// application and on the group.
ProcessGroup application(const QString& id, const std::string& entry, std::vector<SystemProcess> children)
{
    // The second-to-last dotted part becomes the name: "org.exemple.Atelier.desktop" gives
    // "Atelier". An id without a dot would give an empty name.
    ProcessGroup g{.id = id, .displayName = id.section(u'.', -2, -2), .children = std::move(children)};
    // The pid is read from g.children because the parameter has already been moved from. The empty
    // check comes first, since front() on an empty vector is undefined; such an application gets
    // pid 0.
    g.runningApp = RunningApplication{.processIdentifier = g.children.empty() ? 0 : g.children.front().pid,
                                      .bundleIdentifier = id,
                                      .bundleURL = std::filesystem::path(entry)};
    g.bundleURL = entry;
    return g;
}

// Stands in for the live lookup where fresh figures don't matter. It hands back its own argument
// by reference, so the result lives no longer than the group passed in.
const ProcessGroup& same(const ProcessGroup& g) { return g; }
}  // namespace

TEST(ProcessLumenoInspector, TheInspectedGroupAndItsFallbacks)
{
    ClassifiedSnapshot snapshot;
    snapshot.apps = {application(u"org.exemple.Atelier.desktop"_s, "/usr/share/applications/a.desktop", {})};
    snapshot.system = {group(u"journal"_s, {})};
    snapshot.dormant = {group(u"dormeur"_s, {})};
    // Turns an absent group into "none", an id no case expects, so a missing result fails as a
    // readable mismatch instead of dereferencing an empty optional.
    const auto idOf = [](const std::optional<ProcessGroup>& g) { return g ? g->id : u"none"_s; };

    struct Case {
        const char* name;
        std::optional<QString> selected;
        std::vector<ProcessGroup> fallback;
        QString inspected;
    };
    // The order of choice: the selected id wherever the snapshot holds it, then the fallback
    // family, then the applications. "orphan_parti" is in no list, so the dormant fallback answers
    // with "orphan_dormeur"; with an empty fallback the choice ends at Atelier.
    const std::vector<Case> cases{
        {"nothing selected, Essentiel", std::nullopt, snapshot.apps, u"org.exemple.Atelier.desktop"_s},
        {"Complet on the dormant family", std::nullopt, snapshot.dormant, u"orphan_dormeur"_s},
        {"Complet on an empty family", std::nullopt, {}, u"org.exemple.Atelier.desktop"_s},
        {"a system id while another family shows", u"orphan_journal"_s, snapshot.dormant, u"orphan_journal"_s},
        {"a selection gone from the capture", u"orphan_parti"_s, snapshot.dormant, u"orphan_dormeur"_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(idOf(selectedGroup(snapshot, c.selected, c.fallback, same)), c.inspected) << c.name;
    EXPECT_FALSE(selectedGroup(ClassifiedSnapshot::empty(), std::nullopt, {}, same).has_value());
    EXPECT_EQ(QString::fromUtf8(kEmptyText), u"Clique une app —\nsa fiche s'ouvre ici."_s);

    // The live copy is what is shown.
    ProcessGroup fresh = snapshot.system.front();
    // Same id as the snapshot's journal group, which has no children. Finding one child in the
    // result thus proves that the lookup was applied to the chosen group.
    fresh.children = {child(9, "journal", 2)};
    // The return type is spelled out because a lambda would otherwise deduce a plain value and
    // copy the group. fresh is captured by reference and must outlive the call.
    const auto live = [&](const ProcessGroup& g) -> const ProcessGroup& { return g.id == fresh.id ? fresh : g; };
    EXPECT_EQ(selectedGroup(snapshot, u"orphan_journal"_s, {}, live)->children.size(), 1u);
}

TEST(ProcessLumenoInspector, BlocksCostAndChildren)
{
    // With the first flag off, the permissions title stays out even though the second flag is on,
    // and the children's title carries no count.
    EXPECT_EQ(blockTitles(false, true, 9), (QStringList{u"CONFIANCE"_s, u"CE QU'IL COÛTE"_s, u"LES SIENS"_s,
                                                        u"COMPORTEMENT"_s, u"LE REGARD DE ORVANEL"_s}));
    EXPECT_EQ(blockTitles(true, true, 9),
              (QStringList{u"CONFIANCE"_s, u"CE QU'IL COÛTE"_s, u"IDENTITÉ"_s, u"CE QU'IL A LE DROIT DE VOIR"_s,
                           u"LES SIENS — 9"_s, u"COMPORTEMENT"_s, u"LE REGARD DE ORVANEL"_s}));
    EXPECT_FALSE(blockTitles(true, false, 1).contains(u"CE QU'IL A LE DROIT DE VOIR"_s));

    // Cost is rounded to whole percents: 0.4 falls to 0 and 99.5 rises to 100.
    for (const auto& [cpu, text] : std::vector<std::pair<double, QString>>{{0.4, u"0 %"_s}, {99.5, u"100 %"_s}}) {
        const std::vector<DotLine> cost = costLines(group(u"a"_s, {child(1, "a", cpu)}), Trend::up);
        EXPECT_EQ(cost[0].value, text);
        EXPECT_EQ(cost[0].trend, Trend::up);
    }
    const std::vector<DotLine> cost = costLines(group(u"a"_s, {}), Trend::flat);
    // No processes add up to a plain zero, while the network, which isn't measured, shows a dash
    // and says so. The trend passed in appears on neither line.
    EXPECT_EQ(cost[1], (DotLine{.label = u"Mémoire"_s, .value = u"0 o"_s}));
    EXPECT_EQ(cost[2], (DotLine{.label = u"Réseau"_s, .value = u"—"_s, .hint = u"non mesuré ici"_s}));

    std::vector<SystemProcess> nine;
    // Pids 100 to 108 cost 0 to 8 %, so the costliest comes last in the input. Finding 108 on the
    // first line shows that the lines are sorted by falling cost.
    for (int i = 0; i < 9; ++i) nine.push_back(child(100 + i, i == 0 ? "calcul" : "calcul aide", i));
    const ProcessGroup calcul = group(u"calcul"_s, nine);
    const Children essential = children(calcul, false);
    // Stops the test here if lines are missing, as the checks below index into the vector. Four of
    // nine are shown, which leaves the 5 in "+ 5 discrets"; the expert list shows seven and leaves
    // 2.
    ASSERT_EQ(essential.lines.size(), 4u);
    EXPECT_EQ(essential.lines[0].label, u"aide"_s) << "the name without the group's in front";
    EXPECT_EQ(essential.lines[0].pid, 108);
    EXPECT_EQ(essential.more, u"+ 5 discrets"_s);
    const Children expert = children(calcul, true);
    ASSERT_EQ(expert.lines.size(), 7u);
    EXPECT_EQ(expert.lines[0].label, u"aide · 108"_s);
    EXPECT_EQ(expert.more, u"+ 2 discrets"_s);
    // Exactly four children fill the short list, so nothing is left over and no "+ 0" text may
    // appear.
    EXPECT_TRUE(children(group(u"q"_s, {child(1, "q", 0), child(2, "q", 0), child(3, "q", 0), child(4, "q", 0)}), false)
                    .more.isEmpty());
    // Children keep one decimal, with a comma, unlike the whole percents of the cost block: 3.46
    // becomes "3,5 %".
    const Children figures = children(group(u"f"_s, {child(1, "f", 0.0), child(2, "f", 3.46)}), false);
    EXPECT_EQ(figures.lines[0].value, u"3,5 %"_s);
    EXPECT_EQ(figures.lines[1].value, u"0,0 %"_s);
}

TEST(ProcessLumenoInspector, PathsAtAHomeBoundaryAndTheRevealedItem)
{
    // The child's own path is /home/al/bin/outil, yet the entry's path is the one expected: it
    // goes before the processes' paths.
    const ProcessGroup home = application(u"org.exemple.Atelier.desktop"_s,
                                          "/home/al/.local/share/applications/atelier.desktop", {child(5, "a", 0)});
    EXPECT_EQ(fullPath(home, u"/home/al"_s), u"~/.local/share/applications/atelier.desktop"_s);
    EXPECT_EQ(shortPath(fullPath(home, u"/home/al"_s)), u"…/atelier.desktop"_s);
    // The path to reveal stays absolute, since "~" is a display form that a file path doesn't
    // expand by itself.
    EXPECT_EQ(revealPath(home), u"/home/al/.local/share/applications/atelier.desktop"_s);
    const ProcessGroup libexec = group(u"aide"_s, {child(6, "aide", 0, "/usr/libexec/aide-portail")});
    EXPECT_EQ(shortPath(fullPath(libexec, u"/home/al"_s)), u"…/aide-portail"_s);
    // "/home/alice/x" begins with the characters of "/home/al"; a bare prefix test would turn it
    // into "~ice/x".
    EXPECT_EQ(fullPath(group(u"x"_s, {child(7, "x", 0, "/home/alice/x")}), u"/home/al"_s), u"/home/alice/x"_s)
        << "only at a path boundary";

    const ProcessGroup empty = group(u"vide"_s, {});
    EXPECT_EQ(fullPath(empty, u"/home/al"_s), u"—"_s);
    // The dash for a missing path passes through unchanged, without the "…/" in front.
    EXPECT_EQ(shortPath(u"—"_s), u"—"_s);
    EXPECT_FALSE(revealPath(empty).has_value());
    const std::vector<DotLine> details = identityDetails(libexec, u"/home/al"_s, u"vous"_s);
    EXPECT_EQ(details[0],
              (DotLine{.label = u"Chemin"_s, .value = u"…/aide-portail"_s, .help = u"/usr/libexec/aide-portail"_s}));
    EXPECT_EQ(details[1].value, u"vous"_s);
}

TEST(ProcessLumenoInspector, DevicePermissionsFromTheStore)
{
    ProcessGroup visionneuse = application(u"org.exemple.Visionneuse.desktop"_s,
                                           "/flatpak/exports/share/applications/org.exemple.Visionneuse.desktop",
                                           {child(11, "visionneuse", 0)});
    // The store records the id without ".desktop" while the group's id has it, so the grant is
    // found only once that ending is dropped.
    TCCPermissionReader::Result tcc{
        .micGranted = {u"org.exemple.Visionneuse"_s}, .cameraGranted = {}, .isReadable = true};
    EXPECT_EQ(tccLines(visionneuse, tcc),
              (std::vector<Permission>{{u"Micro"_s, u"autorisé"_s, false}, {u"Caméra"_s, u"—"_s, false}}))
        << "a Flatpak's id without the entry's suffix";
    // Use at this moment takes the place of the recorded grant on the line.
    visionneuse.children.front().isMicActive = true;
    EXPECT_EQ(tccLines(visionneuse, tcc)->front(), (Permission{u"Micro"_s, u"utilisé en ce moment"_s, true}));

    const ProcessGroup silent = group(u"outil"_s, {child(12, "outil", 0)});
    EXPECT_FALSE(tccLines(silent, tcc).has_value()) << "neither grant nor use";
    // Use alone is enough to bring the block back, with a dash for the microphone, which has
    // neither grant nor use.
    ProcessGroup filming = silent;
    filming.children.front().isCameraActive = true;
    EXPECT_EQ(tccLines(filming, tcc),
              (std::vector<Permission>{{u"Micro"_s, u"—"_s, false}, {u"Caméra"_s, u"utilisée en ce moment"_s, true}}));
    // An unreadable store gives no lines at all, even with the camera in use.
    EXPECT_FALSE(tccLines(filming, TCCPermissionReader::Result::unavailable()).has_value());
}

TEST(ProcessLumenoInspector, BehaviourPeakAndEachRegardRule)
{
    const ProcessGroup g = group(u"outil"_s, {child(1, "outil", 0.2), child(2, "outil", 0.3)});
    EXPECT_FALSE(recentPeak(g, {}).has_value());
    EXPECT_FALSE(recentPeak(g, {{1, {}}}).has_value());
    // The peak is the highest single reading, not a sum: 140.4 from pid 1 beats 80 from pid 2. The
    // 300 belongs to pid 9, which isn't in the group. No reading at all gives no peak, and the
    // behaviour block then has two lines instead of three.
    EXPECT_EQ(recentPeak(g, {{1, {3, 140.4}}, {2, {80}}, {9, {300}}}), 140.4) << "above 100, only its processes";
    const std::vector<DotLine> lines = behaviourLines(u"il y a 2 h"_s, Trend::down, 140.4);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1].value, u"se calme"_s);
    EXPECT_EQ(lines[2], (DotLine{.label = u"Pic récent"_s, .value = u"140 %"_s}));
    EXPECT_EQ(behaviourLines(u"il y a 2 h"_s, Trend::up, std::nullopt).size(), 2u);

    SystemProcess daemon = child(3, "démon", 5, "/usr/lib/démon");
    daemon.ownerUID = 0;
    struct Case {
        const char* name;
        ProcessGroup group;
        Trend trend;
        QString sentence;
    };
    const QString system = u"Une pièce du système — il fait son travail, on le laisse faire."_s;
    // Several cases meet more than one rule and so fix their order. PipeWire has no process and is
    // rising, yet the table answers first; the empty group costs nothing but gets the system
    // sentence; g is rising at 0.2 + 0.3 = 0.5 %, and rising wins over "under 1 %".
    const std::vector<Case> cases{
        {"known to the table", group(u"PipeWire"_s, {}), Trend::up, {}},
        {"no process", group(u"vide"_s, {}), Trend::flat, system},
        {"no user process", group(u"démon"_s, {daemon}), Trend::up, system},
        {"rising", g, Trend::up, u"Il travaille fort en ce moment — normal si tu l'utilises, étonnant sinon."_s},
        {"under 1 %", g, Trend::flat, u"Tranquille — il ne coûte presque rien."_s},
        {"otherwise", group(u"outil"_s, {child(1, "outil", 4)}), Trend::flat, u"Rien d'inhabituel chez lui."_s},
    };
    for (const Case& c : cases) {
        const QString said = regard(c.group, c.trend, kRule);
        // An empty sentence marks the table's case, where only the beginning of the text is
        // checked, whatever its case.
        if (c.sentence.isEmpty())
            EXPECT_TRUE(said.startsWith(u"pipewire"_s, Qt::CaseInsensitive)) << c.name;
        else
            EXPECT_EQ(said, c.sentence) << c.name;
    }
}

TEST(ProcessLumenoInspector, ChipsByWhatTheGroupAllows)
{
    ClassifiedSnapshot snapshot;
    const ProcessGroup background = group(u"outil"_s, {child(1, "outil", 0)});
    const ProcessGroup app =
        application(u"org.exemple.Atelier.desktop"_s, "/usr/share/applications/a.desktop", {child(2, "atelier", 0)});
    // Only the family map is filled, so the answers below rest on it: a group whose id it lacks
    // can't be marked normal.
    snapshot.families = {{background.id, ProcessFamily::background}, {app.id, ProcessFamily::apps}};
    EXPECT_TRUE(canMarkNormal(background, std::nullopt, snapshot));
    EXPECT_FALSE(canMarkNormal(app, std::nullopt, snapshot));
    EXPECT_TRUE(canMarkNormal(app, ProcessWatchCandidate{.group = app}, snapshot)) << "the watched application";
    EXPECT_FALSE(canMarkNormal(group(u"absent"_s, {}), std::nullopt, snapshot));

    using Kind = Chip::Kind;
    const auto kinds = [](const std::vector<Chip>& list) {
        std::vector<Kind> out;
        for (const Chip& chip : list) out.push_back(chip.kind);
        return out;
    };
    // The lists are compared in order, so the chips' sequence is checked too. The path is given
    // here as well, yet Révéler waits for the first flag.
    EXPECT_EQ(kinds(chips(background, false, true, false, u"~/bin/outil"_s, kRule)),
              (std::vector<Kind>{Kind::normal, Kind::quit}));
    EXPECT_EQ(kinds(chips(background, true, true, false, u"~/bin/outil"_s, kRule)),
              (std::vector<Kind>{Kind::normal, Kind::quit, Kind::reveal}));
    const std::vector<Chip> noted = chips(background, false, true, true, {}, kRule);
    EXPECT_EQ(noted[0], (Chip{.kind = Kind::normal, .label = u"✓ Noté"_s, .enabled = false}));
    EXPECT_TRUE(chips(background, false, true, false, {}, kRule)[1].prominent);

    // Owned by root and under the system prefix: neither "normal" nor "quit" is offered, although
    // the third argument would allow marking.
    SystemProcess root = child(3, "verrou", 0, "/usr/lib/verrou");
    root.ownerUID = 0;
    const ProcessGroup locked = group(u"verrou"_s, {root});
    EXPECT_TRUE(chips(locked, false, true, false, {}, kRule).empty());
    EXPECT_EQ(chips(locked, true, true, false, u"/usr/lib/verrou"_s, kRule),
              (std::vector<Chip>{{.kind = Kind::reveal, .label = u"Révéler"_s, .help = u"/usr/lib/verrou"_s}}))
        << "only Révéler, in Complet";
    EXPECT_TRUE(chips(group(u"vide"_s, {}), true, true, false, u"—"_s, kRule).empty()) << "nothing to reveal";
}
