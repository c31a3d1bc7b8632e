// Questions about a past period read as time windows, with a fixed now in Paris: triggers, relative moments, the
// night, day words, times of day and parts of the day, including both clock-change nights.

#include "AI/ForensicWindowParser.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QTimeZone kWindowParis("Europe/Paris");

Date paris(int month, int day, int hour, int minute = 0, int second = 0)
{
    return Date::fromUnix(static_cast<double>(
        QDateTime(QDate(2026, month, day), QTime(hour, minute, second), kWindowParis).toSecsSinceEpoch()));
}

Date windowUtc(int month, int day, int hour, int minute = 0, int second = 0)
{
    return Date::fromUnix(static_cast<double>(
        QDateTime(QDate(2026, month, day), QTime(hour, minute, second), Qt::UTC).toSecsSinceEpoch()));
}

std::string wall(Date date)
{
    return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(date.toUnix()), kWindowParis)
        .toString(Qt::ISODate)
        .toStdString();
}

struct Case {
    const char16_t* question;
    Date now;
    std::optional<ForensicWindow> expected;
};

// Wednesday 16 December 2026, winter time.
const Date kAfternoon = paris(12, 16, 15);

}  // namespace

TEST(ForensicWindowParser, ReadsTheWindowAQuestionNames)
{
    const std::vector<Case> cases{
        // No trigger, whatever the time words.
        {u"hier soir à 23 h", kAfternoon, std::nullopt},
        {u"Bonjour", kAfternoon, std::nullopt},
        // A trigger without any time expression.
        {u"pourquoi ça ramait", kAfternoon, std::nullopt},
        // With an apostrophe "s'est passé" is no trigger; typed without, it is.
        {u"Qu'est-ce qui s'est passé hier", kAfternoon, std::nullopt},
        {u"qu est ce qui s est passe hier", kAfternoon, ForensicWindow{paris(12, 15, 0), paris(12, 15, 23, 59, 59)}},
        // A question mark and a day word.
        {u"Et hier ?", kAfternoon, ForensicWindow{paris(12, 15, 0), paris(12, 15, 23, 59, 59)}},
        // Relative moments, tested first.
        {u"ça ramait il y a 2 h", kAfternoon, ForensicWindow{paris(12, 16, 12, 30), paris(12, 16, 13, 30)}},
        {u"ça rame il y a 10 min", kAfternoon, ForensicWindow{paris(12, 16, 14, 20), kAfternoon}},
        {u"il y a 3 heures, hier soir, c'était lent", kAfternoon,
         ForensicWindow{paris(12, 16, 11, 30), paris(12, 16, 12, 30)}},
        // Four digits are no relative moment, and "34 h" no time of day.
        {u"pourquoi ça ramait il y a 1234 h", kAfternoon, std::nullopt},
        // The night, also inside "minuit", before day words and times.
        {u"pourquoi ça ramait cette nuit", paris(12, 16, 3), ForensicWindow{paris(12, 15, 22), paris(12, 16, 3)}},
        {u"pourquoi ça ramait cette nuit", paris(12, 16, 21), ForensicWindow{paris(12, 15, 22), paris(12, 16, 6)}},
        {u"ça a planté à minuit hier", paris(12, 16, 21), ForensicWindow{paris(12, 15, 22), paris(12, 16, 6)}},
        // Day words with parts of the day.
        {u"pourquoi c'était lent hier soir", kAfternoon, ForensicWindow{paris(12, 15, 18), paris(12, 15, 23, 59, 59)}},
        {u"ça ramait avant-hier matin", kAfternoon, ForensicWindow{paris(12, 14, 6), paris(12, 14, 12, 59, 59)}},
        {u"ça ramait avant hier", kAfternoon, ForensicWindow{paris(12, 14, 0), paris(12, 14, 23, 59, 59)}},
        {u"pourquoi ça ramait ce soir", paris(12, 16, 10), std::nullopt},
        {u"pourquoi ça ramait ce matin", paris(12, 16, 5), std::nullopt},
        {u"pourquoi c'était lent l’après-midi", kAfternoon, ForensicWindow{paris(12, 16, 12), kAfternoon}},
        {u"lent cet aprem", kAfternoon, ForensicWindow{paris(12, 16, 12), kAfternoon}},
        {u"pourquoi ça ramait aujourd’hui", kAfternoon, ForensicWindow{paris(12, 16, 0), kAfternoon}},
        // Times of day: a later time today means yesterday; minutes above 59 read 0.
        {u"pourquoi ça ramait à 23 h", paris(12, 16, 10), ForensicWindow{paris(12, 15, 22, 30), paris(12, 15, 23, 30)}},
        {u"pourquoi ça chauffait à 14h75", paris(12, 16, 16),
         ForensicWindow{paris(12, 16, 13, 30), paris(12, 16, 14, 30)}},
        {u"Pourquoi ça a freezé à 14h05 hier ?", kAfternoon,
         ForensicWindow{paris(12, 15, 13, 35), paris(12, 15, 14, 35)}},
        {u"vers 9 ça bloquait", kAfternoon, ForensicWindow{paris(12, 16, 8, 30), paris(12, 16, 9, 30)}},
        {u"ça ramait à 14 heures", paris(12, 16, 14, 10), ForensicWindow{paris(12, 16, 13, 30), paris(12, 16, 14, 10)}},
        // 25 h is no hour, and nothing else names a time.
        {u"pourquoi ça ramait à 25 h", kAfternoon, std::nullopt},
        {u"pourquoi ça ramait à 25 h ce matin", kAfternoon,
         ForensicWindow{paris(12, 16, 6), paris(12, 16, 12, 59, 59)}},
        // Spring forward, Sunday 29 March: 02:00 to 03:00 does not exist.
        {u"pourquoi ça ramait hier", paris(3, 30, 10),
         ForensicWindow{windowUtc(3, 28, 23), windowUtc(3, 29, 21, 59, 59)}},
        {u"pourquoi ça ramait à 2h30", paris(3, 29, 10),
         ForensicWindow{windowUtc(3, 29, 0, 30), windowUtc(3, 29, 1, 30)}},
        {u"pourquoi ça ramait hier à 2h30", paris(3, 30, 10),
         ForensicWindow{windowUtc(3, 29, 0, 30), windowUtc(3, 29, 1, 30)}},
        // Asked at 01:00 the next night: today's 02:30 lies ahead, so the day before, skipped, is the moment.
        {u"pourquoi ça ramait à 2h30", paris(3, 30, 1),
         ForensicWindow{windowUtc(3, 29, 0, 30), windowUtc(3, 29, 1, 30)}},
        // Fall back, Sunday 25 October: 02:00 to 03:00 happens twice; the first is meant.
        {u"pourquoi ça ramait hier", paris(10, 26, 10),
         ForensicWindow{windowUtc(10, 24, 22), windowUtc(10, 25, 22, 59, 59)}},
        {u"pourquoi ça ramait à 2h30", paris(10, 25, 10), ForensicWindow{windowUtc(10, 25, 0), windowUtc(10, 25, 1)}},
        {u"pourquoi ça ramait hier à 2h30", paris(10, 26, 10),
         ForensicWindow{windowUtc(10, 25, 0), windowUtc(10, 25, 1)}},
    };
    for (const Case& c : cases) {
        const QString question = QString::fromUtf16(c.question);
        SCOPED_TRACE(question.toStdString() + " at " + wall(c.now));
        const std::optional<ForensicWindow> got = FrenchForensicWindowParser::parse(question, c.now, kWindowParis);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_EQ(wall(got->start), wall(c.expected->start));
        EXPECT_EQ(wall(got->end), wall(c.expected->end));
        EXPECT_EQ(*got, *c.expected);
    }
}

TEST(ForensicWindowParser, TheSameQuestionInAnotherZoneNamesItsOwnDay)
{
    const QTimeZone tokyo("Asia/Tokyo");
    const Date now = paris(12, 16, 15);  // 23:00 in Tokyo
    const std::optional<ForensicWindow> got = FrenchForensicWindowParser::parse(u"lent ce matin ?"_s, now, tokyo);
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, (ForensicWindow{windowUtc(12, 15, 21), windowUtc(12, 16, 3, 59, 59)}));
}
