// The startup marks: advice colours and titles, the emblem's choice and glyphs, the looks of the map mark and the
// row mark, the legend, the unreadable note and the hover rule.

#include "V5StartupMarks.h"

#include "Design/V5/V5Tokens.h"

#include <gtest/gtest.h>

#include <string>

using namespace Qt::Literals::StringLiterals;
using C = V5StartupCounsel;
using V5StartupMarks::EmblemKind;

namespace {

// Left unchanged, this row counts as safe to cut and has no label, icon or program path. Each test
// therefore states just what sets its row apart, and `change` has the last word over the defaults.
V5StartupRow row(const char* id, const std::function<void(V5StartupRow&)>& change = {})
{
    V5StartupRow r{.id = QString::fromUtf8(id), .name = QString::fromUtf8(id), .editor = u"Exemple"_s};
    r.knowledge = V5StartupKnowledge::safeToCut;
    if (change) change(r);
    return r;
}
// Returns an optional so that the table below can put a path and `std::nullopt` in the same
// column.
std::optional<QString> path(const char16_t* text) { return QString::fromUtf16(text); }

// Named because several expectations share it: the tint of both leftover advices, the row mark of
// a dead program and its legend entry.
constexpr V5DynColor kAmber = V5Color::dyn(0xDD8A13, 0xF3A627);

// The title is a UTF-16 literal, turned into a `QString` when compared. The tint holds a light and
// a dark value, and both must match.
struct CounselLookCase {
    C counsel;
    const char16_t* title;
    V5DynColor tint;
};
// Tints are not unique: the two leftover advices share amber, and the last two share the secondary
// ink. The title is what tells them apart.
const CounselLookCase kCounselLooks[] = {
    {C::removeSafely, u"À retirer sans risque", kAmber},
    {C::leftoverLocked, u"Restes d’applications désinstallées", kAmber},
    {C::checkFirst, u"À vérifier", V5Color::dyn(0x6D58CE, 0x8D79F2)},
    {C::safeToCut, u"Sûrs à couper", V5Color::dyn(0x006744, 0x51D79C)},
    {C::unrecognised, u"Orvanel ne les connaît pas", V5Color::dyn(0x229BC2, 0x48C4EB)},
    {C::doNotTouch, u"À ne pas toucher", V5Tokens::ink2},
    {C::alreadyCut, u"Déjà coupés", V5Tokens::ink2},
};

// An empty `glyph` means that the path gives no hint of a script. It is not the same as an unknown
// program, which has a glyph of its own.
struct GlyphCase {
    const char* name;
    std::optional<QString> programPath;
    std::optional<V5Icon> glyph;
};
// Scripts are recognised by suffix or by interpreter name, whatever the folder. The interpreter is
// matched as a prefix, so `envtool` counts as a script too. Case matters: `RUN.SH` and `Node` get
// no glyph, while `run.sh` and `node` do.
const GlyphCase kGlyphs[] = {
    {"no_path_is_unknown", std::nullopt, V5Icon::statusUnknown},
    {"shell_script_anywhere", path(u"/usr/local/libexec/acme-helper.sh"), V5Icon::contentScript},
    {"node_under_local", path(u"/usr/local/bin/node"), V5Icon::contentScript},
    {"python3_under_linuxbrew", path(u"/home/linuxbrew/.linuxbrew/bin/python3"), V5Icon::contentScript},
    {"run_sh_in_user_folder", path(u"/home/exemple/outils/run.sh"), V5Icon::contentScript},
    {"python_file", path(u"/home/exemple/outils/sync.py"), V5Icon::contentScript},
    {"interpreter_prefix_envtool", path(u"/usr/bin/envtool"), V5Icon::contentScript},
    {"merged_usr_shell", path(u"/usr/bin/bash"), V5Icon::contentScript},
    {"application_binary", path(u"/opt/outil/bin/outil"), std::nullopt},
    {"case_sensitive_suffix", path(u"/opt/outil/RUN.SH"), std::nullopt},
    {"case_sensitive_node", path(u"/usr/local/bin/Node"), std::nullopt},
};

}  // namespace

// These are the plural titles of whole groups. A single row is titled in the singular by
// `titleOfRow`, tested further down.
TEST(V5StartupMarks, CounselTitlesAndTints)
{
    for (const CounselLookCase& c : kCounselLooks) {
        EXPECT_EQ(V5StartupMarks::title(c.counsel), QString::fromUtf16(c.title));
        EXPECT_EQ(V5StartupMarks::tint(c.counsel), c.tint) << toString(c.counsel).toStdString();
    }
}

class V5StartupGlyphs : public testing::TestWithParam<GlyphCase> {};

TEST_P(V5StartupGlyphs, FallbackGlyphFromProgramPath)
{
    // The lambda needs no capture because `GetParam()` is a static member of the test's base
    // class. Assigning the optional as it stands lets the first case leave the path unset.
    EXPECT_EQ(V5StartupMarks::fallbackIcon(row("a", [](V5StartupRow& r) { r.programPath = GetParam().programPath; })),
              GetParam().glyph);
}

INSTANTIATE_TEST_SUITE_P(Paths, V5StartupGlyphs, testing::ValuesIn(kGlyphs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(V5StartupMarks, EmblemPrefersIconThenLogoThenGlyphThenExecutable)
{
    // The logo lookup is passed in as a function, so the test does not depend on which logos
    // exist. This one accepts whatever identifier is present, the next refuses them all.
    const auto everyLogo = [](const std::optional<QString>& identifier) { return identifier.has_value(); };
    const auto noLogo = [](const std::optional<QString>&) { return false; };
    // Has an icon, an identifier and a script path at once. The sources are then taken away one by
    // one, so each check shows which one comes next.
    const V5StartupRow withEverything = row("a", [](V5StartupRow& r) {
        r.iconPath = u"/usr/share/pixmaps/outil.png"_s;
        r.label = u"io.acme.agent"_s;
        r.programPath = u"/bin/sh"_s;
    });
    EXPECT_EQ(V5StartupMarks::emblem(withEverything, everyLogo),
              (V5StartupMarks::Emblem{.kind = EmblemKind::appIcon, .iconPath = u"/usr/share/pixmaps/outil.png"_s}));

    V5StartupRow logoAndScript = withEverything;
    logoAndScript.iconPath.reset();
    // The whole emblem is compared, so the fields not named must keep their defaults: with a logo
    // chosen, the glyph stays unset although the path is a shell.
    EXPECT_EQ(V5StartupMarks::emblem(logoAndScript, everyLogo),
              (V5StartupMarks::Emblem{.kind = EmblemKind::publisherLogo, .logoIdentifier = u"io.acme.agent"_s}));
    EXPECT_EQ(V5StartupMarks::emblem(logoAndScript, noLogo),
              (V5StartupMarks::Emblem{.kind = EmblemKind::glyph, .glyph = V5Icon::contentScript}));

    // An ordinary binary has no fallback glyph, so the emblem ends at `executable`. Once the path
    // is reset, the unknown glyph takes over, because nothing is known about the program any more.
    V5StartupRow nothing = row("b", [](V5StartupRow& r) { r.programPath = u"/opt/outil/bin/outil"_s; });
    EXPECT_EQ(V5StartupMarks::emblem(nothing, noLogo).kind, EmblemKind::executable);
    nothing.programPath.reset();
    EXPECT_EQ(V5StartupMarks::emblem(nothing, noLogo),
              (V5StartupMarks::Emblem{.kind = EmblemKind::glyph, .glyph = V5Icon::statusUnknown}));
}

// Under a mark, the few letters that tell it from its neighbours: units of one family differ by their name's end,
// not by their kind's word that begins every unit's name.
TEST(V5StartupMarks, CaptionsTellNeighboursApart)
{
    // The unit suffix is dropped from the label of system items: `gpg-agent-ssh.socket` becomes
    // `gpg-agent-ssh`, while the instance part of `getty@tty1` stays. A login item called
    // `x.service` keeps its full name, so the origin decides and not the text alone. With no
    // label, the caption falls back on the row's name.
    const struct {
        const char* name;
        V5StartupOrigin origin;
        std::optional<QString> label;
        QString rowName;
        QString caption;
    } cases[] = {
        {"socket", V5StartupOrigin::system, u"gpg-agent-ssh.socket"_s, u"Socket gpg-agent-ssh"_s, u"gpg-agent-ssh"_s},
        {"instance", V5StartupOrigin::system, u"getty@tty1.service"_s, u"Service getty@tty1"_s, u"getty@tty1"_s},
        {"login_item", V5StartupOrigin::loginApp, u"Carnet"_s, u"Carnet"_s, u"Carnet"_s},
        {"login_item_named_like_a_unit", V5StartupOrigin::loginApp, u"x.service"_s, u"x.service"_s, u"x.service"_s},
        {"no_label", V5StartupOrigin::background, std::nullopt, u"Outil"_s, u"Outil"_s},
        {"module", V5StartupOrigin::extensionItem, u"vboxdrv"_s, u"vboxdrv"_s, u"vboxdrv"_s},
    };
    for (const auto& c : cases) {
        const V5StartupRow r = row("x", [&](V5StartupRow& each) {
            each.origin = c.origin;
            each.label = c.label;
            each.name = c.rowName;
        });
        EXPECT_EQ(V5StartupMarks::caption(r), c.caption) << c.name;
    }
}

// An item no service manager answers for is out of reach, not protected: its badge and its mark's tooltip say so;
// every other item says its advice.
TEST(V5StartupMarks, AnItemOutOfReachIsNotCalledProtected)
{
    const V5StartupRow outOfReach = row("unit", [](V5StartupRow& r) {
        r.protection = V5StartupProtection::unmanaged;
        r.name = u"Service carnet-sync"_s;
    });
    // Makes sure the row really has the "do not touch" advice, despite its `safeToCut` knowledge.
    // Without that, the title below would not prove that `unmanaged` replaces the usual wording.
    ASSERT_EQ(outOfReach.counsel(), C::doNotTouch);
    EXPECT_EQ(V5StartupMarks::titleOfRow(outOfReach), u"Hors d’atteinte"_s);
    // The special wording also wins over the counsel passed for the region, and it appears in
    // lower case after the name and the editor.
    EXPECT_EQ(V5StartupMarks::plot(outOfReach, 40, C::doNotTouch, false).tooltip,
              u"Service carnet-sync — Exemple · hors d’atteinte"_s);
    // Same advice, reached through another protection, and the usual title comes back.
    const V5StartupRow vital = row("vital", [](V5StartupRow& r) { r.protection = V5StartupProtection::system; });
    EXPECT_EQ(V5StartupMarks::titleOfRow(vital), u"À ne pas toucher"_s);
    EXPECT_EQ(V5StartupMarks::titleOfRow(row("safe")), u"Sûr à couper"_s);
}

TEST(V5StartupMarks, MapMarkOfRowsWithAndWithoutAction)
{
    // Holds the parts of the look that change with the row and the selection. What stays constant
    // is written directly in the loop.
    struct Case {
        const char* name;
        V5StartupRow row;
        bool isSelected;
        V5DynColor emblemTint;
        double emblemOpacity, fillAlpha, outlineAlpha;
        bool isDashed;
    };
    const V5StartupRow active = row("Synchro");
    // Protection and knowledge are both set, so this row offers no gesture at all, unlike
    // `active`, which keeps the defaults.
    const V5StartupRow protectedRow = row("Noyau", [](V5StartupRow& r) {
        r.protection = V5StartupProtection::vitalService;
        r.knowledge = V5StartupKnowledge::vital;
    });
    // Selection and reachability act separately. Selecting a mark makes the fill opaque, hides the
    // outline and turns the emblem to the canvas colour. A row without action keeps its 0.55
    // emblem and its dashed flag even when selected.
    const Case cases[] = {
        {"with_action", active, false, V5Tokens::ink2, 1, 0.2, 0.42, false},
        {"with_action_selected", active, true, V5Tokens::canvas, 1, 1, 0, false},
        {"without_action", protectedRow, false, V5Tokens::ink2, 0.55, 0.09, 0.42, true},
        {"without_action_selected", protectedRow, true, V5Tokens::canvas, 0.55, 1, 0, true},
    };
    const V5DynColor green = V5Color::dyn(0x006744, 0x51D79C);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counsel is passed in and is the same for both rows, so the protected one is green
        // too: the colour comes from the region and not from the row's own advice. The side of 50
        // is constant, and so are the emblem side and radius expected from it.
        const auto look = V5StartupMarks::plot(c.row, 50, C::safeToCut, c.isSelected);
        EXPECT_DOUBLE_EQ(look.emblemSide, 31);
        EXPECT_EQ(look.emblemTint, c.emblemTint);
        EXPECT_DOUBLE_EQ(look.emblemOpacity, c.emblemOpacity);
        // Fill and outline use the same two hues, and each takes one alpha for both light and
        // dark.
        EXPECT_EQ(look.fill, V5Color::dyn(0x006744, c.fillAlpha, 0x51D79C, c.fillAlpha));
        EXPECT_EQ(look.outline, V5Color::dyn(green.light, c.outlineAlpha, green.dark, c.outlineAlpha));
        EXPECT_DOUBLE_EQ(look.outlineWidth, 1);
        EXPECT_DOUBLE_EQ(look.radius, 10);
        EXPECT_EQ(look.isDashed, c.isDashed);
        EXPECT_EQ(look.isSelected, c.isSelected);
    }
}

// A tile is one element: its advice is said in the singular.
TEST(V5StartupMarks, MapMarkTooltipAndAccessibilityNameTheRegionAdvice)
{
    const V5StartupRow r = row("Synchro", [](V5StartupRow& r) { r.editor = u"Acme"_s; });
    // The row itself is safe to cut throughout, so the varying texts can come only from the
    // counsel argument. The first letter is lowered in mid-sentence, even in "orvanel".
    const std::pair<V5StartupCounsel, QString> cases[] = {
        {C::leftoverLocked, u"reste d’une application désinstallée"_s},
        {C::safeToCut, u"sûr à couper"_s},
        {C::unrecognised, u"orvanel ne le connaît pas"_s},
        {C::alreadyCut, u"déjà coupé"_s},
    };
    for (const auto& [counsel, advice] : cases) {
        SCOPED_TRACE(advice.toStdString());
        const auto look = V5StartupMarks::plot(r, 40, counsel, false);
        // The tooltip gives name, editor and advice. The accessible name leaves the editor out and
        // uses a comma.
        EXPECT_EQ(look.tooltip, u"Synchro — Acme · "_s + advice);
        EXPECT_EQ(look.accessibleName, u"Synchro, "_s + advice);
    }
}

TEST(V5StartupMarks, RowMarkDimsCutRowsTintsDeadOnesAndRingsTheSelection)
{
    const auto plain = V5StartupMarks::marker(row("a"), 20, false);
    EXPECT_EQ(plain.emblemTint, V5Tokens::ink2);
    EXPECT_DOUBLE_EQ(plain.opacity, 1);
    EXPECT_FALSE(plain.hasBadge);
    // An unselected ring keeps its colours and has an alpha of zero, so the expected value needs
    // the same hues as the selected ring below.
    EXPECT_EQ(plain.ring, V5Color::dyn(0x985600, 0.0, 0xF1A63A, 0.0));

    // Cut and dead at once, to show that the two effects add up: the dead program gives the amber
    // tint, and the cut state still dims the mark to 0.38.
    const auto cutDead = V5StartupMarks::marker(row("b",
                                                    [](V5StartupRow& r) {
                                                        r.isDisabled = true;
                                                        r.programGone = true;
                                                    }),
                                                20, true);
    EXPECT_EQ(cutDead.emblemTint, kAmber);
    EXPECT_DOUBLE_EQ(cutDead.opacity, 0.38);
    EXPECT_TRUE(cutDead.hasBadge);
    EXPECT_DOUBLE_EQ(cutDead.ringRadius, 5.2);
    EXPECT_DOUBLE_EQ(cutDead.ringWidth, 1.5);
    EXPECT_EQ(cutDead.ring, V5Color::dyn(0x985600, 0.75, 0xF1A63A, 0.75));
}

TEST(V5StartupMarks, LegendCountsEachGroupInAdviceOrder)
{
    // The rows are deliberately out of order: the cut one comes first and the dead one third. The
    // legend must sort them by advice, so "dead" leads and "x" closes.
    const V5StartupPresentation page({row("x", [](V5StartupRow& r) { r.isDisabled = true; }), row("s1"),
                                      row("dead", [](V5StartupRow& r) { r.programGone = true; }), row("s2")},
                                     true, false);
    const auto entries = V5StartupMarks::legend(page);
    // Four rows fall into three groups, counted 1 + 2 + 1. Advices without rows get no entry, so
    // the legend is shorter than the list of counsels.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (V5StartupMarks::LegendEntry{C::removeSafely, kAmber, 1, u"à retirer"_s}));
    // The words agree with the count: two rows give "sûrs à couper", while the single cut row
    // gives "coupé".
    EXPECT_EQ(entries[1],
              (V5StartupMarks::LegendEntry{C::safeToCut, V5Color::dyn(0x006744, 0x51D79C), 2, u"sûrs à couper"_s}));
    EXPECT_EQ(entries[2], (V5StartupMarks::LegendEntry{C::alreadyCut, V5Tokens::ink2, 1, u"coupé"_s}));
    EXPECT_TRUE(V5StartupMarks::legend(V5StartupPresentation({}, true, false)).empty());
    EXPECT_EQ(V5StartupMarks::legendClosing(), u"Pointillé : hors d’atteinte."_s);
}

TEST(V5StartupMarks, UnreadableNoteForNoneOneAndThreeFiles)
{
    // No unreadable file means no note at all, not a note that counts zero.
    EXPECT_FALSE(V5StartupMarks::unreadableNote({}));
    EXPECT_EQ(V5StartupMarks::unreadableNote({u"/home/exemple/.config/systemd/user/a.service"_s}),
              (V5StartupMarks::UnreadableNote{u"1 fichier n’a pas pu être lu"_s,
                                              u"/home/exemple/.config/systemd/user/a.service"_s,
                                              u"Lecture incomplète : /home/exemple/.config/systemd/user/a.service"_s}));
    // The same paths are joined in two ways: one per line in the second text, separated by commas
    // in the third. The verb of the first text also changes from "n’a pas" to "n’ont pas".
    EXPECT_EQ(
        V5StartupMarks::unreadableNote({u"/a.service"_s, u"/b.service"_s, u"/c.service"_s}),
        (V5StartupMarks::UnreadableNote{u"3 fichiers n’ont pas pu être lus"_s, u"/a.service\n/b.service\n/c.service"_s,
                                        u"Lecture incomplète : /a.service, /b.service, /c.service"_s}));
}

// The first argument is the mark currently hovered, the second the one being left. Moving from "a"
// to "b" can report the entry into "b" before the exit from "a", and clearing without comparing
// would then lose the hover on "b".
TEST(V5StartupMarks, LeavingAMarkClearsOnlyItsOwnHover)
{
    EXPECT_EQ(V5StartupMarks::hoverAfterLeaving(u"a"_s, u"a"_s), std::nullopt);
    EXPECT_EQ(V5StartupMarks::hoverAfterLeaving(u"b"_s, u"a"_s), u"b"_s);  // the neighbour was entered first
    EXPECT_EQ(V5StartupMarks::hoverAfterLeaving(std::nullopt, u"a"_s), std::nullopt);
}
