// The notification records: which text becomes the title, the digest's newest distinct entries, the readable name
// of an application identifier, and a notification's identity.

#include "V5Notifications.h"

#include <gtest/gtest.h>

namespace {
// A fixed instant, so no result depends on the time of the run; plus() gives instants a number of
// seconds after it.
const Date kDix = Date::fromUnix(1'750'000'000);
Date plus(double s) { return Date(kDix.secondsSinceReference() + s); }
}  // namespace

TEST(V5Notification, TitleIsTheFirstVisibleTextAndStoredTextsStayAsTheyAre)
{
    struct Cas {
        const char* nom;
        std::optional<QString> titre, sousTitre, corps;
        // Empty when no notification should be made at all.
        std::optional<V5Notification> attendue;
    };
    // The title is the first text that is not blank, in the order title, subtitle, body, and is
    // trimmed. The text it came from also stays in its own field, untrimmed: " x " keeps its
    // spaces. An empty subtitle is stored as absent.
    const std::vector<Cas> cas{
        {"blankTitleWithABody", "  ", std::nullopt, u"Réunion à 15 h"_qs,
         V5Notification{"app", u"Réunion à 15 h"_qs, std::nullopt, u"Réunion à 15 h"_qs, kDix}},
        {"subtitleOnly", std::nullopt, "Sous-titre", std::nullopt,
         V5Notification{"app", "Sous-titre", "Sous-titre", std::nullopt, kDix}},
        {"allBlank", " \n", "", "\t", std::nullopt},
        {"allAbsent", std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"trimmedTitleUntrimmedSubtitle", "\n Rappel ", " x ", std::nullopt,
         V5Notification{"app", "Rappel", " x ", std::nullopt, kDix}},
        {"emptySubtitleIsAbsent", "Titre", "", "Corps", V5Notification{"app", "Titre", std::nullopt, "Corps", kDix}},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(V5Notification::depuis("app", c.titre, c.sousTitre, c.corps, kDix), c.attendue) << c.nom;
}

TEST(V5Notification, IdentityWritesTheSecondsAsTheShortestRoundTripDecimal)
{
    V5Notification n{"com.example.mail", "Titre", std::nullopt, std::nullopt, Date::fromUnix(1'700'000'000)};
    // Whole seconds keep their ".0", and a quarter second, exact in binary, adds just the digits
    // it needs. The title is part of the identity too.
    EXPECT_EQ(n.id(), QStringLiteral("com.example.mail|1700000000.0|Titre"));
    n.quand = Date::fromUnix(1'700'000'000.25);
    EXPECT_EQ(n.id(), QStringLiteral("com.example.mail|1700000000.25|Titre"));
}

TEST(V5ReleveDesNotifications, NewestDistinctEntriesAndTheCountOfTheRest)
{
    const auto n = [](const char* app, const char* titre, Date quand) {
        return V5Notification{app, titre, std::nullopt, std::nullopt, quand};
    };
    // Same application and title count as one entry, which keeps the newest instant (300); "b" has
    // the same title but another application, so it stays. The result runs from newest to oldest.
    const auto doublons = V5ReleveDesNotifications::depuis(
        {n("a", "Même", plus(0)), n("a", "Même", plus(300)), n("b", "Même", plus(60))}, 3);
    EXPECT_EQ(doublons.toutes, (std::vector<V5Notification>{n("a", "Même", plus(300)), n("b", "Même", plus(60))}));

    std::vector<V5Notification> dix;
    // Titles count up with time, so a title tells how recent its entry is.
    for (int i = 0; i < 10; ++i) dix.push_back(n("a", std::to_string(i).c_str(), plus(i)));
    struct Cas {
        std::size_t nombre;
        std::int64_t maximum;
        std::size_t lignes;
        std::int64_t reste;
    };
    // Shown lines and the rest add up to the total: ten entries with a maximum of 3 give 3 and 7.
    // A maximum of 0 shows none and counts all ten as the rest.
    for (const Cas& c : {Cas{10, 3, 3, 7}, Cas{2, 3, 2, 0}, Cas{0, 3, 0, 0}, Cas{10, 0, 0, 10}}) {
        const auto releve = V5ReleveDesNotifications::depuis({dix.begin(), dix.begin() + c.nombre}, c.maximum);
        EXPECT_EQ(releve.lignes.size(), c.lignes) << c.nombre << " / " << c.maximum;
        EXPECT_EQ(releve.reste, c.reste) << c.nombre << " / " << c.maximum;
        EXPECT_EQ(releve.toutes.size(), c.nombre);
        // The newest of the first n entries is titled n - 1. An empty list has no front to read,
        // hence the guard.
        if (!releve.lignes.empty()) { EXPECT_EQ(releve.lignes.front().titre, QString::number(c.nombre - 1)); }
    }
    EXPECT_EQ(V5ReleveDesNotifications::depuis({}, 3), V5ReleveDesNotifications::vide());

    // Equal instants keep their order of arrival.
    const auto egaux = V5ReleveDesNotifications::depuis({n("a", "1", kDix), n("b", "2", kDix)}, 3);
    EXPECT_EQ(egaux.toutes.front().titre, QStringLiteral("1"));
}

TEST(V5NomDApplication, ReadableNameOfAnIdentifier)
{
    // The name is the last non-empty part between dots, with a capital first letter: "mail." gives
    // "Mail". Identifiers that leave no such part come back unchanged, like "...". The bold letter
    // takes two UTF-16 units, so a capital made from the first unit alone would break it; mid(12)
    // skips "org.example.".
    const std::vector<std::pair<QString, QString>> cas{
        {"_system_center_:", "_system_center_:"},
        {"...", "..."},
        {"", ""},
        {"com.example.mail", "Mail"},
        {"com.example.notesApp", "NotesApp"},
        {"_system_center_:com.example.wallet", "Wallet"},
        {u"com.example.éclair"_qs, u"Éclair"_qs},
        {u"org.example.\U0001D41Aeta"_qs, u"org.example.\U0001D41Aeta"_qs.mid(12)},  // no case: kept whole
        {"mail.", "Mail"},
    };
    for (const auto& [identifiant, nom] : cas)
        EXPECT_EQ(V5NomDApplication::repli(identifiant), nom) << identifiant.toStdString();
}
