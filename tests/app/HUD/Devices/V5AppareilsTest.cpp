// Peripheral batteries: the battery values of a Bluetooth report, the lowest level, icons, the merge of the two
// readers' lists and the display order, and the report reader on fixture outputs.

#include "V5Appareils.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using E = V5EmplacementDeBatterie;
using json = nlohmann::ordered_json;

namespace {

// A fixture that cannot be opened reads as an empty string, which lire turns into an empty list.
// In the checks that expect devices, a mistyped name therefore shows up as a failed comparison.
std::string fixture(const char* name)
{
    QFile file(QStringLiteral(ORVANEL_FIXTURES_DIR "/hud/bluetooth-report/") + QString::fromUtf8(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
}

// Reduces a list to its names, in order and with duplicates kept, so that a failed order check
// prints names instead of whole records.
QStringList noms(const std::vector<V5Appareil>& appareils)
{
    QStringList liste;
    for (const V5Appareil& a : appareils) liste << a.nom();
    return liste;
}

struct PourcentCase {
    // Becomes the suffix of the test's name, so GoogleTest needs it unique and made only of
    // letters, digits and underscores.
    const char* name;
    json valeur;
    // nullopt means that the value gives no level at all, which differs from a level of 0.
    std::optional<std::int64_t> pourcent;
};
// Text and numbers follow different rules. Text is taken as a percentage once spaces, tabs and the
// sign are removed, while a line break or trailing words make it unreadable. A number up to 1 is a
// share of a full battery: 0.42 gives 42 and 0.125 gives 12.5, rounded to 13. So the number 1
// means 100, and 57 stays 57. Nothing is clamped at this stage: 150 and -3 come through, and
// V5Appareil brings them into range.
const PourcentCase kPourcentCases[] = {
    {"text_with_sign", "85%", 85},
    {"text_with_spaces", " 85 % ", 85},
    {"tab_around", "\t85\t", 85},
    {"not_a_number", "x", std::nullopt},
    {"only_a_sign", "%", std::nullopt},
    {"digits_then_text", "85 ans", std::nullopt},
    {"line_break_kept", "85\n", std::nullopt},
    {"fraction", 0.42, 42},
    {"fraction_half_rounds_away", 0.125, 13},
    {"one_is_a_whole_battery", 1, 100},
    {"whole_percent", 57, 57},
    {"above_a_hundred_text", "150%", 150},
    {"negative_text", "-3%", -3},
    {"boolean", true, std::nullopt},
    {"absent", nullptr, std::nullopt},
};
class Pourcent : public testing::TestWithParam<PourcentCase> {};
TEST_P(Pourcent, ReadsTheReportsBatteryValues)
{
    EXPECT_EQ(V5Appareils::pourcent(GetParam().valeur), GetParam().pourcent);
}
// The naming function gives names such as
// Values/Pourcent.ReadsTheReportsBatteryValues/text_with_sign instead of bare indexes.
INSTANTIATE_TEST_SUITE_P(Values, Pourcent, testing::ValuesIn(kPourcentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Appareil, KeepsLevelsWithinAHundredAndFindsTheLowest)
{
    // 150 comes back as 100 and -3 as 0: an out-of-range level is pulled to the nearest bound, not
    // dropped.
    const V5Appareil hors(u"Casque"_s, true, {{E::principal, 150}, {E::boitier, -3}});
    EXPECT_EQ(hors.niveaux(), (V5Appareil::Niveaux{{E::principal, 100}, {E::boitier, 0}}));
    // boitier does not count while another slot has a level, so the lowest here is 30 and not 5.
    // On its own, as on the next line, it does count.
    EXPECT_EQ(V5Appareil(u"a"_s, true, {{E::gauche, 30}, {E::droite, 80}, {E::boitier, 5}}).niveauCritique(), 30);
    EXPECT_EQ(V5Appareil(u"a"_s, true, {{E::boitier, 12}}).niveauCritique(), 12);
    EXPECT_EQ(V5Appareil(u"a"_s, true, {}).niveauCritique(), std::nullopt);
}

TEST(Appareil, IconFromTheFirstRuleTheNameMatches)
{
    // The order of the rules matters: the first name holds both a keyboard word and a mouse word,
    // and the keyboard wins. Case is ignored, and a name that no rule matches gets the battery
    // icon.
    const std::pair<QString, V5Icon> cases[] = {
        {u"Clavier et souris"_s, V5Icon::contentKeyboard},
        {u"Magic KEYBOARD"_s, V5Icon::contentKeyboard},
        {u"Souris MX"_s, V5Icon::contentMouse},
        {u"Trackpad"_s, V5Icon::contentMouse},
        {u"Casque Pods"_s, V5Icon::contentLecture},
        {u"PowerBeats"_s, V5Icon::contentLecture},
        {u"Enceinte"_s, V5Icon::measureBattery},
    };
    for (const auto& [nom, icone] : cases) EXPECT_EQ(V5Appareil(nom, true, {}).glyphe(), icone) << nom.toStdString();
}

TEST(Appareils, OrderPutsConnectedLowBatteriesFirst)
{
    // The input is shuffled, and each name states its level and connection. Connection outweighs
    // level, so the unplugged device at 5 comes after the connected one without any level. The
    // three at 21 tell the name comparison apart from code point order, which would put zèbre
    // before Élan and écran.
    const std::vector<V5Appareil> entree{
        V5Appareil(u"sans niveau"_s, true, {}),
        V5Appareil(u"débranché 5"_s, false, {{E::principal, 5}}),
        V5Appareil(u"branché 90"_s, true, {{E::principal, 90}}),
        V5Appareil(u"Élan 21"_s, true, {{E::principal, 21}}),
        V5Appareil(u"branché 20"_s, true, {{E::principal, 20}}),
        V5Appareil(u"zèbre 21"_s, true, {{E::principal, 21}}),
        V5Appareil(u"écran 21"_s, true, {{E::principal, 21}}),
        V5Appareil(u"débranché sans niveau"_s, false, {}),
    };
    // 21 % is not critical; equal levels go by name in French order, accents and case aside.
    EXPECT_EQ(noms(V5Appareils::ordonner(entree)),
              (QStringList{u"branché 20"_s, u"écran 21"_s, u"Élan 21"_s, u"zèbre 21"_s, u"branché 90"_s,
                           u"sans niveau"_s, u"débranché 5"_s, u"débranché sans niveau"_s}));
}

TEST(Appareils, MergeKeepsOneRecordPerNameAndPrefersLevelsThenConnection)
{
    const std::vector<V5Appareil> hid{V5Appareil(u"Souris MX"_s, true, {{E::principal, 60}})};
    const std::vector<V5Appareil> rapport{
        V5Appareil(u"souris mx"_s, true, {{E::principal, 55}, {E::boitier, 90}}),  // the HID record stays
        V5Appareil(u"Enceinte"_s, true, {}),
        V5Appareil(u"Enceinte"_s, false, {{E::principal, 40}}),  // brings levels: replaces
        V5Appareil(u"Clavier"_s, false, {{E::principal, 70}}),
        V5Appareil(u"CLAVIER"_s, true, {{E::principal, 65}}),  // connects: replaces
        V5Appareil(u"Clavier"_s, false, {}),                   // neither: kept record stays
    };
    // Records match by name without regard to case, and the winner is kept whole. The report's
    // boitier level of 90 does not join the HID mouse, and CLAVIER replaces the spelling along
    // with the level.
    const std::vector<V5Appareil> fusion = V5Appareils::fusionner({hid, rapport});
    // The merged list is already in display order: connected at 60, connected at 65, then the
    // disconnected one at 40.
    EXPECT_EQ(fusion, (std::vector<V5Appareil>{V5Appareil(u"Souris MX"_s, true, {{E::principal, 60}}),
                                               V5Appareil(u"CLAVIER"_s, true, {{E::principal, 65}}),
                                               V5Appareil(u"Enceinte"_s, false, {{E::principal, 40}})}));
    EXPECT_TRUE(V5Appareils::fusionner({{}, {}}).empty());
}

TEST(Appareils, ReadsTheBluetoothReport)
{
    // lire neither merges nor sorts: Enceinte appears twice, and Casque Pods with 85 stays ahead
    // of Clavier Magique with 57.
    const std::vector<V5Appareil> lus = V5Appareils::lire(fixture("casque-et-clavier.json"));
    EXPECT_EQ(lus, (std::vector<V5Appareil>{
                       V5Appareil(u"Casque Pods"_s, true, {{E::gauche, 85}, {E::droite, 85}, {E::boitier, 42}}),
                       V5Appareil(u"Clavier Magique"_s, true, {{E::principal, 57}}),
                       V5Appareil(u"souris de bureau"_s, true, {{E::principal, 100}}),
                       V5Appareil(u"Enceinte"_s, true, {}),
                       V5Appareil(u"Enceinte"_s, false, {{E::principal, 13}}),
                       V5Appareil(u"Vieux casque"_s, false, {{E::principal, 100}, {E::boitier, 0}}),
                       V5Appareil(u"Stylet"_s, false, {}),
                   }));
    // Merged, the connected speaker without levels gives way to its disconnected record with one; the stylus
    // without any level comes after the disconnected devices that have one.
    EXPECT_EQ(noms(V5Appareils::fusionner({lus})),
              (QStringList{u"Clavier Magique"_s, u"Casque Pods"_s, u"souris de bureau"_s, u"Enceinte"_s,
                           u"Vieux casque"_s, u"Stylet"_s}));

    // One bad section does not void the report: the device that can be read is still returned.
    EXPECT_EQ(V5Appareils::lire(fixture("section-malformee.json")),
              (std::vector<V5Appareil>{V5Appareil(u"Souris"_s, false, {{E::principal, 30}})}));
    for (const char* name : {"tronque.json", "rapport-vide.json"})
        EXPECT_TRUE(V5Appareils::lire(fixture(name)).empty());
    // Valid JSON whose root is an array, not an object, gives an empty list, as does text that is
    // not JSON at all. Neither throws.
    EXPECT_TRUE(V5Appareils::lire("[1, 2]").empty());
    EXPECT_TRUE(V5Appareils::lire("").empty());
}

TEST(Appareils, SlotRawValuesAreTheCaseNames)
{
    std::vector<std::string_view> noms;
    // Each slot goes to its text and back, so rawValue and parse must agree. The vector holds
    // views, so the text behind rawValue has to outlive the loop.
    for (const E e : V5EmplacementsDeBatterie::kTous) {
        noms.push_back(V5EmplacementsDeBatterie::rawValue(e));
        EXPECT_EQ(V5EmplacementsDeBatterie::parse(noms.back()), e);
    }
    // Pins the order of kTous as well as the spellings. Here noms is the local vector, which hides
    // the helper function.
    EXPECT_EQ(noms, (std::vector<std::string_view>{"principal", "gauche", "droite", "boitier"}));
}

}  // namespace
