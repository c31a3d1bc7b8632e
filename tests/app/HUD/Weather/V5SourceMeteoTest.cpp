// The weather source against a loopback HTTPS server whose certificate the session trusts: the addresses and
// their query items, decoding of both answers, HTTP failures, the idle and total time-outs on a hand-moved clock,
// cancellation, and two requests at once. No test reaches the internet.

#include "V5SourceMeteo.h"

#include "LoopbackHttpsServer.h"
#include "ManualClock.h"

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Paires = std::vector<std::pair<QString, QString>>;

// The query of a request target as key and decoded value, in order.
Paires requete(const std::string& cible)
{
    Paires paires;
    const QString texte = QString::fromStdString(cible);
    const qsizetype debut = texte.indexOf(u'?');
    // Without a "?" the list is empty, so callers that index it need a target known to have a
    // query.
    if (debut < 0) return paires;
    for (const QString& element : texte.mid(debut + 1).split(u'&')) {
        // The text is split on "&" and "=" before decoding, so an escaped %26 or %3D stays inside
        // its value instead of cutting it.
        const qsizetype egal = element.indexOf(u'=');
        // fromPercentEncoding leaves a "+" as it is. A decoded value therefore cannot show whether
        // the "+" was escaped, which is why the search test also looks at the raw target.
        paires.emplace_back(element.left(egal), QUrl::fromPercentEncoding(element.mid(egal + 1).toLatin1()));
    }
    return paires;
}

// When there is no "?", find returns npos and substr gives back the whole target.
std::string chemin(const std::string& cible) { return cible.substr(0, cible.find('?')); }

LoopbackResponse meteoJson(std::string corps, int statut = 200)
{
    return {.status = statut, .headers = {{"Content-Type", "application/json"}}, .body = std::move(corps)};
}

// Runs a real V5SourceMeteo against a local server. A test calls demarrer first, since the other
// helpers use the source it creates, then sends requests and inspects what the server received.
// Network waits run in real time, while the source's time-outs follow the manual clock.
class V5SourceMeteoTest : public testing::Test {
protected:
    void demarrer(LoopbackHttpServer::Handler handler)
    {
        serveur = std::make_unique<LoopbackHttpsServer>(std::move(handler));
        // The authority keeps the port along with the host. It fills both address fields of the
        // service, so searches and readings reach this one server and their requests are counted
        // together.
        const QString hote = QUrl(serveur->url()).authority();
        source = std::make_unique<V5SourceMeteo>(V5SourceMeteo::Session{
            .service = {hote, hote, QStringLiteral("essai")},
            .autoritesEnPlus = {LoopbackHttpsServer::certificate()},
            .horloge = &horloge,
        });
    }
    // The result has two layers. The outer optional is empty if no answer came within the wait;
    // the inner Issue holds either the cities or the failure. Tests check the outer one before
    // they look inside.
    std::optional<V5SourceMeteo::Issue<std::vector<V5VilleMeteo>>> chercher(const QString& texte)
    {
        std::optional<V5SourceMeteo::Issue<std::vector<V5VilleMeteo>>> issue;
        source->chercherVille(texte, &contexte, [&](auto r) { issue.emplace(std::move(r)); });
        // qWaitFor keeps the event loop running, which the network and the callback need. Its 10 s
        // are real time and do not move the manual clock.
        if (!QTest::qWaitFor([&] { return issue.has_value(); }, 10000)) return std::nullopt;
        return issue;
    }
    // Same two layers as chercher, for a reading.
    std::optional<V5SourceMeteo::Issue<V5ReleveMeteo>> relever(const V5VilleMeteo& ville)
    {
        std::optional<V5SourceMeteo::Issue<V5ReleveMeteo>> issue;
        source->relever(ville, &contexte, [&](auto r) { issue.emplace(std::move(r)); });
        if (!QTest::qWaitFor([&] { return issue.has_value(); }, 10000)) return std::nullopt;
        return issue;
    }

    // Declared before the source, which holds a pointer to it. Members are destroyed in reverse
    // order, so the clock outlives the source.
    ManualClock horloge;
    QObject contexte;
    std::unique_ptr<LoopbackHttpsServer> serveur;
    std::unique_ptr<V5SourceMeteo> source;
};

// The coordinates have more decimals than are sent, and the longitude is a small negative number
// that rounds to zero, to show the rounding in the query.
const V5VilleMeteo kParis{"Paris", QStringLiteral(u"Île-de-France"), 48.85661, -0.004};

}  // namespace

TEST_F(V5SourceMeteoTest, BlankTextSendsNothing)
{
    // The server would answer a search with an empty list as well, so an empty result alone proves
    // nothing; the request count at the end does.
    demarrer([](const LoopbackRequest&) { return meteoJson(R"({"results":[]})"); });
    for (const QString& blanc : {QString(), QStringLiteral("   "), QStringLiteral(" \n\t\r\n ")}) {
        const auto issue = chercher(blanc);
        // Blank text is a success with no cities, not a failure.
        ASSERT_TRUE(issue && *issue);
        EXPECT_TRUE((*issue)->empty());
    }
    EXPECT_TRUE(serveur->requests().empty());
}

TEST_F(V5SourceMeteoTest, SearchSendsTheTrimmedNameThenItsFixedItemsInOrder)
{
    demarrer([](const LoopbackRequest&) { return meteoJson(R"({"results":[]})"); });
    ASSERT_TRUE(chercher(QStringLiteral("  Lyon ")));
    ASSERT_TRUE(chercher(QStringLiteral("Saint-Denis & A+B = #1")));
    // Stops here if a request is missing, because the lines below index both.
    ASSERT_EQ(serveur->requests().size(), 2u);
    EXPECT_EQ(chemin(serveur->requests()[0].target), "/v1/search");
    // A vector of pairs is compared, so the order of the items is checked too.
    EXPECT_EQ(requete(serveur->requests()[0].target),
              (Paires{{"name", "Lyon"}, {"count", "5"}, {"language", "fr"}, {"format", "json"}}));
    EXPECT_EQ(requete(serveur->requests()[1].target)[0],
              (std::pair<QString, QString>{"name", "Saint-Denis & A+B = #1"}));
    // Escaped in full: a literal "+" would reach the service as a space.
    EXPECT_NE(serveur->requests()[1].target.find("name=Saint-Denis%20%26%20A%2BB%20%3D%20%231&count=5"),
              std::string::npos)
        << serveur->requests()[1].target;
    EXPECT_EQ(serveur->requests()[1].headers.count("cookie"), 0u);
}

TEST_F(V5SourceMeteoTest, SearchResultsAndTheirRegions)
{
    struct Cas {
        const char* nom;
        std::string corps;
        std::vector<V5VilleMeteo> villes;
    };
    // The region is admin1, or else the country, or else absent. One result without a latitude, or
    // with a latitude given as text, empties the whole list instead of being skipped. Text that is
    // not JSON also gives an empty list, never an error. Coordinates of 0 are valid.
    const std::vector<Cas> cas{
        {"admin1CountryOnlyNeither",
         R"({"results":[{"name":"Lyon","latitude":45.75,"longitude":4.85,"admin1":"Auvergne-Rhône-Alpes","country":"France"},)"
         R"({"name":"Monaco","latitude":43.73,"longitude":7.42,"country":"Monaco"},)"
         R"({"name":"Nulle part","latitude":0,"longitude":0}]})",
         {{"Lyon", QStringLiteral(u"Auvergne-Rhône-Alpes"), 45.75, 4.85},
          {"Monaco", QStringLiteral("Monaco"), 43.73, 7.42},
          {"Nulle part", std::nullopt, 0, 0}}},
        {"aResultWithoutLatitudeEmptiesTheList",
         R"({"results":[{"name":"Lyon","latitude":45.75,"longitude":4.85},{"name":"Sans","longitude":1}]})",
         {}},
        {"noResults", R"({"generationtime_ms":0.5})", {}},
        {"notJson", "<html>", {}},
        {"latitudeAsText", R"({"results":[{"name":"Lyon","latitude":"45.75","longitude":4.85}]})", {}},
    };
    // Calls the decoder directly, without a server, so a failure here lies in the decoding alone.
    for (const Cas& c : cas)
        EXPECT_EQ(V5SourceMeteo::lireLesVilles(QByteArray::fromStdString(c.corps)), c.villes) << c.nom;

    // Sends the first body through the whole path, to show that a search returns what the decoder
    // gives.
    demarrer([&](const LoopbackRequest&) { return meteoJson(cas[0].corps); });
    const auto issue = chercher(QStringLiteral("Lyon"));
    ASSERT_TRUE(issue && *issue);
    EXPECT_EQ(**issue, cas[0].villes);
}

TEST_F(V5SourceMeteoTest, ReadingAsksTheFixedItemsAndDecodesTheAnswer)
{
    demarrer([](const LoopbackRequest&) {
        // The daily values come as lists for one day, of which the single element is used. Sunrise
        // and sunset keep only the time after the "T". Precipitation is requested and answered but
        // has no place in the expected record.
        return meteoJson(R"({"current":{"temperature_2m":21.4,"apparent_temperature":20.1,"weather_code":61,)"
                         R"("wind_speed_10m":12.5,"relative_humidity_2m":64,"precipitation":0.2},)"
                         R"("daily":{"temperature_2m_max":[24.1],"temperature_2m_min":[13.9],"uv_index_max":[6.2],)"
                         R"("sunrise":["2025-06-21T05:47"],"sunset":["2025-06-21T21:58"]}})");
    });
    const auto issue = relever(kParis);
    ASSERT_TRUE(issue && *issue);
    // The reading is stamped with the manual clock's wall time. Nothing advances that clock in
    // this test, so the value read here is the same one.
    const V5ReleveMeteo attendu{.ville = "Paris",
                                .temperature = 21.4,
                                .ressenti = 20.1,
                                .codeCiel = 61,
                                .vent = 12.5,
                                .humidite = 64,
                                .maximum = 24.1,
                                .minimum = 13.9,
                                .uv = 6.2,
                                .lever = "05:47",
                                .coucher = "21:58",
                                .quand = horloge.wallNow()};
    EXPECT_EQ(**issue, attendu);
    ASSERT_EQ(serveur->requests().size(), 1u);
    EXPECT_EQ(chemin(serveur->requests()[0].target), "/v1/forecast");
    // Coordinates leave with two decimals: 48.85661 becomes 48.86, and -0.004 becomes -0.00 with
    // its sign kept. The list is complete, so the city's name is not sent with a reading.
    EXPECT_EQ(
        requete(serveur->requests()[0].target),
        (Paires{{"latitude", "48.86"},
                {"longitude", "-0.00"},
                {"current",
                 "temperature_2m,apparent_temperature,weather_code,wind_speed_10m,relative_humidity_2m,precipitation"},
                {"daily", "temperature_2m_max,temperature_2m_min,uv_index_max,sunrise,sunset"},
                {"forecast_days", "1"},
                {"timezone", "auto"}}));
}

TEST_F(V5SourceMeteoTest, ForecastAnswers)
{
    struct Cas {
        const char* nom;
        std::string corps;
        std::optional<V5ReleveMeteo> releve;
    };
    const Date quand(800);
    // Builds the smallest readable record, with only the city, temperature and time, and lets a
    // case add what it expects beyond that.
    const auto base = [&](auto remplir) {
        V5ReleveMeteo r{.ville = "Paris", .temperature = 10, .quand = quand};
        remplir(r);
        return std::optional<V5ReleveMeteo>(r);
    };
    // A missing member, a null one, an empty list or a time too short to cut only leaves its field
    // out. A wrong type, a null inside a list or a fractional code rejects the whole answer, as
    // does a missing temperature. For depth, 63 brackets inside the outer object make 64 levels
    // and pass; 64 brackets make 65 and are refused. The unknown key "x" is otherwise ignored.
    const std::vector<Cas> cas{
        {"noWeatherCodeNoDaily", R"({"current":{"temperature_2m":10}})", base([](V5ReleveMeteo&) {})},
        {"shortSunriseAndEmptyLists",
         R"({"current":{"temperature_2m":10,"weather_code":2},"daily":{"sunrise":["6:05"],"sunset":["2025-06-21"],)"
         R"("temperature_2m_max":[]}})",
         base([](V5ReleveMeteo& r) { r.codeCiel = 2; })},
        {"nullMemberIsAbsent", R"({"current":{"temperature_2m":10,"apparent_temperature":null}})",
         base([](V5ReleveMeteo&) {})},
        {"nullInsideAList", R"({"current":{"temperature_2m":10},"daily":{"temperature_2m_max":[null]}})", std::nullopt},
        {"textWhereANumberIsExpected", R"({"current":{"temperature_2m":10,"wind_speed_10m":"5"}})", std::nullopt},
        {"fractionalWeatherCode", R"({"current":{"temperature_2m":10,"weather_code":2.5}})", std::nullopt},
        {"dailyNotAnObject", R"({"current":{"temperature_2m":10},"daily":[1]})", std::nullopt},
        {"noCurrent", R"({"daily":{}})", std::nullopt},
        {"noTemperature", R"({"current":{"weather_code":2}})", std::nullopt},
        {"empty", "", std::nullopt},
        // An answer nested deeper than any forecast is refused before it is parsed, whatever else it holds.
        {"nestedToTheLimit",
         R"({"current":{"temperature_2m":10},"x":)" + std::string(63, '[') + std::string(63, ']') + "}",
         base([](V5ReleveMeteo&) {})},
        {"nestedPastTheLimit",
         R"({"current":{"temperature_2m":10},"x":)" + std::string(64, '[') + std::string(64, ']') + "}", std::nullopt},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(V5SourceMeteo::lireLeReleve(QByteArray::fromStdString(c.corps), "Paris", quand), c.releve) << c.nom;
}

TEST_F(V5SourceMeteoTest, StatusesOutsideSuccessAreNetworkFailuresAndAnEmptySuccessIsUnreadable)
{
    // The handler captures this by reference, so changing it between two requests changes the next
    // answer without restarting the server.
    int statut = 404;
    demarrer([&](const LoopbackRequest&) {
        // One body serves both kinds of request, with "current" for a reading and "results" for a
        // search. It is readable by itself, so under 404 and 500 only the status can cause the
        // failure. Status 204 gets an empty body.
        LoopbackResponse reponse =
            meteoJson(statut == 204 ? "" : R"({"current":{"temperature_2m":10},"results":[]})", statut);
        if (statut == 302) reponse.headers.emplace_back("Location", "http://127.0.0.1:9/v1/forecast");
        return reponse;
    });
    // Two statuses with a reading and a search each make four requests, which the count further
    // down relies on.
    for (int s : {404, 500}) {
        statut = s;
        const auto lecture = relever(kParis);
        // Checks that an answer came at all before looking at whether it is a failure; error()
        // below is only valid on a failure.
        ASSERT_TRUE(lecture);
        ASSERT_FALSE(*lecture) << s;
        EXPECT_EQ(lecture->error(), V5SourceMeteo::Echec::reseau) << s;
        const auto recherche = chercher(QStringLiteral("Lyon"));
        ASSERT_TRUE(recherche);
        ASSERT_FALSE(*recherche) << s;
        EXPECT_EQ(recherche->error(), V5SourceMeteo::Echec::reseau) << s;
    }
    // A redirect away from HTTPS is not followed.
    statut = 302;
    const auto redirigee = relever(kParis);
    ASSERT_TRUE(redirigee && !*redirigee);
    EXPECT_EQ(redirigee->error(), V5SourceMeteo::Echec::reseau);
    // The four requests of the loop plus the redirected one: no failed request was sent again to
    // this server.
    EXPECT_EQ(serveur->requests().size(), 5u);

    statut = 204;
    const auto lecture = relever(kParis);
    // The same empty 204 ends in two ways. A reading has no temperature to give and fails as
    // unreadable, while a search treats a body it cannot read as no results and succeeds with an
    // empty list.
    ASSERT_TRUE(lecture && !*lecture);
    EXPECT_EQ(lecture->error(), V5SourceMeteo::Echec::reponseIllisible);
    const auto recherche = chercher(QStringLiteral("Lyon"));
    ASSERT_TRUE(recherche && *recherche);
    EXPECT_TRUE((*recherche)->empty());
}

TEST_F(V5SourceMeteoTest, ASilentServerEndsOnTheIdleTimeOutATricklingOneOnTheTotal)
{
    // The server takes each request and keeps it open without answering until sendToHeld is
    // called.
    demarrer([](const LoopbackRequest&) { return LoopbackResponse{.hold = true}; });
    std::optional<V5SourceMeteo::Issue<V5ReleveMeteo>> silencieux;
    source->relever(kParis, &contexte, [&](auto r) { silencieux.emplace(std::move(r)); });
    // The clock may move only once the request has reached the server, so that the silence
    // measured belongs to a transfer under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur->requests().size() == 1; }, 10000));
    horloge.advance(7.9s);  // no check is due yet
    // Completes the 8 s of silence. Only the manual clock can bring this end about, so the wait
    // below would run out if the limit were longer.
    horloge.advance(0.1s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return silencieux.has_value(); }, 10000));
    ASSERT_FALSE(*silencieux);
    EXPECT_EQ(silencieux->error(), V5SourceMeteo::Echec::reseau);

    std::optional<V5SourceMeteo::Issue<V5ReleveMeteo>> lent;
    source->relever(kParis, &contexte, [&](auto r) { lent.emplace(std::move(r)); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur->requests().size() == 2; }, 10000));
    // Each sign of life arms one more silence check: seeing it armed tells the bytes reached the transfer.
    const auto envoyer = [&](const QByteArray& octets) {
        // Counted before sending; taken afterwards, it could already include the new check, and
        // the wait would never see an increase.
        const std::size_t avant = horloge.pendingTimers();
        serveur->sendToHeld(octets);
        return QTest::qWaitFor([&] { return horloge.pendingTimers() > avant; }, 10000);
    };
    // Announces 1000 bytes but sends one, so the answer stays incomplete and the transfer open
    // through the steps that follow.
    ASSERT_TRUE(envoyer("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n{"));
    // Each step of 5 s is shorter than the 8 s of silence allowed. Waiting for the bytes after
    // each step matters: two steps in a row would look like 10 s of silence and trip the wrong
    // limit.
    for (int pas = 0; pas < 2; ++pas) {
        horloge.advance(5s);
        ASSERT_TRUE(envoyer(" "));
    }
    EXPECT_FALSE(lent.has_value());  // 10 s in, never 8 s silent
    // Now 12 s in, but only 2 s after the last byte, so the silence limit cannot be what ends this
    // transfer; the limit on its whole length does.
    horloge.advance(2s);
    ASSERT_TRUE(QTest::qWaitFor([&] { return lent.has_value(); }, 10000));
    ASSERT_FALSE(*lent);
    EXPECT_EQ(lent->error(), V5SourceMeteo::Echec::reseau);
}

TEST_F(V5SourceMeteoTest, ACancelledSearchIsANetworkFailureAndASearchFinishesWhileAReadingHangs)
{
    demarrer([](const LoopbackRequest& r) {
        // The path is tested first, so the query is only indexed for a search, which has its name
        // as first item. Readings and the search for "Attente" hang; other searches are answered
        // at once.
        if (chemin(r.target) == "/v1/forecast" || requete(r.target)[0].second == "Attente")
            return LoopbackResponse{.hold = true};
        return meteoJson(R"({"results":[{"name":"Lyon","latitude":45.75,"longitude":4.85}]})");
    });
    std::optional<V5SourceMeteo::Issue<V5ReleveMeteo>> lecture;
    // Started before the search and left hanging, so the search can only finish if the two do not
    // wait for each other.
    source->relever(kParis, &contexte, [&](auto r) { lecture.emplace(std::move(r)); });
    const auto recherche = chercher(QStringLiteral("Lyon"));
    ASSERT_TRUE(recherche && *recherche);
    EXPECT_EQ((*recherche)->size(), 1u);
    // The reading must still be pending here, neither answered nor ended by the completed search.
    EXPECT_FALSE(lecture.has_value());

    std::optional<V5SourceMeteo::Issue<std::vector<V5VilleMeteo>>> annulee;
    const auto demande =
        source->chercherVille(QStringLiteral("Attente"), &contexte, [&](auto r) { annulee.emplace(std::move(r)); });
    // The third request, after the reading and the first search. Waiting for it makes sure the
    // cancellation hits a request already sent.
    ASSERT_TRUE(QTest::qWaitFor([&] { return serveur->requests().size() == 3; }, 10000));
    // Cancelling does not silence the callback: it is still called, with the same network failure
    // a lost connection would give, so the caller must expect it.
    source->annuler(demande);
    ASSERT_TRUE(QTest::qWaitFor([&] { return annulee.has_value(); }, 10000));
    ASSERT_FALSE(*annulee);
    EXPECT_EQ(annulee->error(), V5SourceMeteo::Echec::reseau);
}
