/*
 * Pins the French texts that V5Format produces for sizes, byte counts, durations, elapsed times
 * and plain figures. Each kind has a constexpr table of inputs and expected texts, run row by row
 * as a parameterised test named after the row. A last suite runs most of the same tables again
 * under several languages and time zones, because the texts must not depend on the machine's
 * settings. Expected texts are UTF-16 literals, turned into QString only when compared.
 */
#include "Design/V5/V5Format.h"

#include "LocalTime.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Failures name the table row rather than dumping its bytes.
template <class Case>
requires requires(const Case& c) { std::string(c.name); }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// case types. The constraint leaves types without a name to the library's own printer.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

struct SizeCase {
    const char* name;
    std::int64_t bytes;
    const char16_t* value;
    const char16_t* unit;
};
// Units step by 1000 and are chosen before rounding: 999'999 bytes is 999.999 Ko and so prints as
// 1000 Ko, not 1 Mo. Gigabytes take a decimal while the value is under ten, tested before
// rounding, so 9.96 becomes 10,0 but 10 stays whole. Terabytes keep the decimal at any size, and
// thousands are not grouped.
constexpr SizeCase kSizeCases[] = {
    {"negative_is_zero_kilobytes", -5, u"0", u"Ko"},
    {"zero", 0, u"0", u"Ko"},
    // Under a kilobyte the bytes themselves: a file of 356 bytes is never "0 Ko".
    {"one_byte", 1, u"1", u"o"},
    {"a_few_hundred_bytes", 356, u"356", u"o"},
    {"just_under_a_kilobyte", 999, u"999", u"o"},
    {"one_kilobyte", 1'000, u"1", u"Ko"},
    {"one_and_a_half_kilobytes_rounds_up", 1'500, u"2", u"Ko"},
    {"just_under_a_megabyte_keeps_kilobytes", 999'999, u"1000", u"Ko"},
    {"one_megabyte", 1'000'000, u"1", u"Mo"},
    {"just_under_a_gigabyte_keeps_megabytes", 999'999'999, u"1000", u"Mo"},
    {"one_gigabyte_has_a_decimal", 1'000'000'000, u"1,0", u"Go"},
    {"under_ten_gigabytes_rounds_to_ten_with_a_decimal", 9'960'000'000, u"10,0", u"Go"},
    {"ten_gigabytes_is_whole", 10'000'000'000, u"10", u"Go"},
    {"just_under_a_terabyte_keeps_gigabytes", 999'600'000'000, u"1000", u"Go"},
    {"one_terabyte", 1'000'000'000'000, u"1,0", u"To"},
    {"exact_half_goes_to_the_even_neighbour", 1'250'000'000'000, u"1,2", u"To"},
    {"largest_count", INT64_MAX, u"9223372,0", u"To"},
};
class Size : public testing::TestWithParam<SizeCase> {};
TEST_P(Size, ValueAndUnit)
{
    // Value and unit come back separately, so both are compared.
    const V5Format::SizeText text = V5Format::size(GetParam().bytes);
    EXPECT_EQ(text.value, QString::fromUtf16(GetParam().value));
    EXPECT_EQ(text.unit, QString::fromUtf16(GetParam().unit));
}
INSTANTIATE_TEST_SUITE_P(FrenchSizes, Size, testing::ValuesIn(kSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LargeSizeCase {
    const char* name;
    std::uint64_t bytes;
    const char16_t* text;
};
// Below a terabyte the text is whole gigabytes with the half rounded up, so 0.5 gives 1 Go and
// 999.5 gives 1000 Go. From a terabyte on there is one decimal, and an exact half goes to the even
// digit: 1.25 gives 1,2 To. The input is unsigned, so there is no negative row.
constexpr LargeSizeCase kLargeSizeCases[] = {
    {"zero", 0, u"0 Go"},
    {"under_half_a_gigabyte", 499'999'999, u"0 Go"},
    {"half_a_gigabyte_rounds_up", 500'000'000, u"1 Go"},
    {"under_the_half_before_a_terabyte", 999'499'999'999, u"999 Go"},
    {"half_before_a_terabyte_stays_in_gigabytes", 999'500'000'000, u"1000 Go"},
    {"one_terabyte", 1'000'000'000'000, u"1,0 To"},
    {"exact_half_goes_to_the_even_neighbour", 1'250'000'000'000, u"1,2 To"},
    {"several_terabytes", 12'345'000'000'000, u"12,3 To"},
};
class LargeSize : public testing::TestWithParam<LargeSizeCase> {};
TEST_P(LargeSize, GigabytesOrTerabytes)
{
    EXPECT_EQ(V5Format::terabytesOrGigabytes(GetParam().bytes), QString::fromUtf16(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(FrenchLargeSizes, LargeSize, testing::ValuesIn(kLargeSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ByteCountCase {
    const char* name;
    std::int64_t bytes;
    const char16_t* memory;
    const char16_t* file;
};
// The memory style divides by 1024 and the file style by 1000. 1'572'864 bytes is 1.5 × 1024 ×
// 1024, hence 1,5 Mo in memory but 1,6 Mo as a file. It also explains why 1000 bytes are still
// octets in memory and already 1 Ko on disk. Trailing zeros are dropped, unlike in the size tables
// above.
constexpr ByteCountCase kByteCountCases[] = {
    {"negative_is_zero", -5, u"0 octet", u"0 octet"},
    {"one_byte_is_singular", 1, u"1 octet", u"1 octet"},
    {"two_bytes", 2, u"2 octets", u"2 octets"},
    {"a_thousand_bytes", 1000, u"1000 octets", u"1 Ko"},
    {"kilobytes_have_no_decimal", 1536, u"2 Ko", u"2 Ko"},
    {"megabytes_have_one_decimal", 1'572'864, u"1,5 Mo", u"1,6 Mo"},
    {"trailing_zero_dropped", 3'000'000, u"2,9 Mo", u"3 Mo"},
    {"gigabytes_have_two_decimals", 2'415'919'104, u"2,25 Go", u"2,42 Go"},
    {"unit_chosen_before_rounding", 999'999'999, u"953,7 Mo", u"1000 Mo"},
    {"terabytes", 1'136'899'787'571, u"1,03 To", u"1,14 To"},
};
class ByteCount : public testing::TestWithParam<ByteCountCase> {};
TEST_P(ByteCount, MemoryAndFileStyles)
{
    EXPECT_EQ(V5Format::memoryCount(GetParam().bytes), QString::fromUtf16(GetParam().memory));
    EXPECT_EQ(V5Format::fileCount(GetParam().bytes), QString::fromUtf16(GetParam().file));
}
INSTANTIATE_TEST_SUITE_P(FrenchByteCounts, ByteCount, testing::ValuesIn(kByteCountCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DurationCase {
    const char* name;
    std::int64_t minutes;
    const char16_t* text;
};
// From 60 minutes on the text splits into hours and a remainder padded to two digits: 125 is 2 h
// and 5, written 2 h 05. A zero remainder is left out. A negative count is below 60 and so never
// reaches the split.
constexpr DurationCase kDurationCases[] = {
    {"zero", 0, u"≈ 0 min"},
    {"under_an_hour", 59, u"≈ 59 min"},
    {"one_hour", 60, u"≈ 1 h"},
    {"minutes_on_two_digits", 65, u"≈ 1 h 05"},
    {"two_hours_five", 125, u"≈ 2 h 05"},
    {"ten_hours", 600, u"≈ 10 h"},
    {"negative_stays_in_minutes", -5, u"≈ -5 min"},
};
class Duration : public testing::TestWithParam<DurationCase> {};
TEST_P(Duration, ApproximateText)
{
    EXPECT_EQ(V5Format::duration(GetParam().minutes), QString::fromUtf16(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(FrenchDurations, Duration, testing::ValuesIn(kDurationCases),
                         [](const auto& info) { return std::string(info.param.name); });

// secondsBefore tells how far the start lies before the end; a negative value puts the start after
// it.
struct ElapsedCase {
    const char* name;
    double secondsBefore;
    const char16_t* text;
};
// Every unit is truncated, never rounded. The larger limits are whole days: 5'270'400 s is 61
// days, which gives 2 months of 30 days, and 62'208'000 s is 720 days, where years take over.
// Years count 365 days, so 720 days is still 1 an and 730 days is 2 ans.
constexpr ElapsedCase kElapsedCases[] = {
    {"later_date_is_now", -3, u"à l’instant"},
    {"under_five_seconds", 4.9, u"à l’instant"},
    {"five_seconds", 5, u"il y a 5 s"},
    {"seconds_are_truncated", 59.9, u"il y a 59 s"},
    {"one_minute", 60, u"il y a 1 min"},
    {"last_second_of_an_hour", 3'599, u"il y a 59 min"},
    {"one_hour", 3'600, u"il y a 1 h"},
    {"last_second_of_a_day", 86'399, u"il y a 23 h"},
    {"one_day", 86'400, u"il y a 1 j"},
    {"last_second_of_sixty_one_days", 5'270'399, u"il y a 60 j"},
    {"sixty_one_days_are_two_months", 5'270'400, u"il y a 2 mois"},
    {"last_second_of_720_days", 62'207'999, u"il y a 23 mois"},
    {"720_days_are_one_year", 62'208'000, u"il y a 1 an"},
    {"last_second_of_the_first_730_days", 63'071'999, u"il y a 1 an"},
    {"two_years", 63'072'000, u"il y a 2 ans"},
};
class Elapsed : public testing::TestWithParam<ElapsedCase> {};
TEST_P(Elapsed, TextForElapsedSeconds)
{
    // A fixed end date keeps the test independent of the clock.
    const Date to = Date::fromUnix(1'700'000'000);
    const Date from = Date::fromUnix(to.toUnix() - GetParam().secondsBefore);
    EXPECT_EQ(V5Format::elapsed(from, to), QString::fromUtf16(GetParam().text));
}
INSTANTIATE_TEST_SUITE_P(FrenchElapsedTexts, Elapsed, testing::ValuesIn(kElapsedCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FigureCase {
    const char* name;
    double value;
    const char16_t* whole;
    const char16_t* oneDecimal;
    const char16_t* noDecimals;  // null: not a value the zero-decimal text is used for
};
// The three functions round differently. wholeNumber sends a half away from zero, so 2.5 gives 3
// and -2.5 gives -3, while noDecimals sends it to the even neighbour, so 2.5 gives 2 and 3.5 gives
// 4. oneDecimal works on the stored binary value: 1.25 is stored exactly, and its half goes to the
// even 1,2.
constexpr FigureCase kFigureCases[] = {
    {"half_up", 2.5, u"3", u"2,5", u"2"},
    {"odd_half", 3.5, u"4", u"3,5", u"4"},
    {"negative_half", -2.5, u"-3", u"-2,5", u"-2"},
    {"small_negative_is_not_minus_zero", -0.4, u"0", u"-0,4", nullptr},
    {"stored_below_the_half", 1.25, u"1", u"1,2", u"1"},
    {"stored_above_the_half", 0.35, u"0", u"0,3", u"0"},  // 0.35 is 0.34999... in binary
    {"temperature_half", 42.5, u"43", u"42,5", u"42"},
    {"large", 1e15, u"1000000000000000", u"1000000000000000,0", u"1000000000000000"},
};
class Figure : public testing::TestWithParam<FigureCase> {};
TEST_P(Figure, ThreeWaysOfWritingANumber)
{
    EXPECT_EQ(V5Format::wholeNumber(GetParam().value), QString::fromUtf16(GetParam().whole));
    EXPECT_EQ(V5Format::oneDecimal(GetParam().value), QString::fromUtf16(GetParam().oneDecimal));
    // A row without this text skips the check, since a null pointer stands for no expectation
    // rather than for an empty text.
    if (GetParam().noDecimals) {
        EXPECT_EQ(V5Format::noDecimals(GetParam().value), QString::fromUtf16(GetParam().noDecimals));
    }
}
INSTANTIATE_TEST_SUITE_P(FrenchFigures, Figure, testing::ValuesIn(kFigureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Sets the language variables, the C library locale they name (when this machine has it), Qt's default locale
// and the time zone for the life of the object, then puts everything back.
class ScopedLanguage {
public:
    // The members are initialised before the body runs, so the old C locale and Qt locale are read
    // before anything changes. setlocale returns a pointer that a later call may overwrite, which
    // is why its text is copied into a std::string.
    ScopedLanguage(const char* lang, const char* zone)
        : m_savedCLocale(std::setlocale(LC_ALL, nullptr)), m_zone(zone), m_savedLocale(QLocale())
    {
        // Both variables must be saved before the setenv calls, or the destructor would restore
        // the test's own values.
        save("LANG");
        save("LC_ALL");
        ::setenv("LANG", lang, 1);
        ::setenv("LC_ALL", lang, 1);
        std::setlocale(LC_ALL, "");  // stays "C" when the locale is not generated here; Qt reads LANG anyway
        // QLocale gets the name without its encoding: fr_FR.UTF-8 becomes fr_FR, and C stays as it
        // is.
        QLocale::setDefault(QLocale(QString::fromLatin1(lang).section(u'.', 0, 0)));
    }
    ~ScopedLanguage()
    {
        // A variable that did not exist is removed again rather than left empty, because the two
        // states can mean different things to a program.
        for (const auto& [name, value] : m_saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        // The saved name is passed explicitly, so the result does not depend on the variables just
        // restored.
        std::setlocale(LC_ALL, m_savedCLocale.c_str());
        QLocale::setDefault(m_savedLocale);
    }

private:
    void save(const char* name)
    {
        const char* value = std::getenv(name);
        // The value is copied at once, since setenv may invalidate the pointer getenv returned.
        m_saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
    std::string m_savedCLocale;
    ScopedTimeZone m_zone;
    QLocale m_savedLocale;
};

struct Environment {
    const char* lang;
    const char* zone;
};
class FormattingEnvironment : public testing::TestWithParam<Environment> {};
TEST_P(FormattingEnvironment, TextsIgnoreLanguageAndTimeZone)
{
    // The object needs a name: an unnamed temporary would put the settings back before the first
    // loop.
    const ScopedLanguage language(GetParam().lang, GetParam().zone);
    for (const SizeCase& c : kSizeCases) {
        EXPECT_EQ(V5Format::size(c.bytes),
                  (V5Format::SizeText{QString::fromUtf16(c.value), QString::fromUtf16(c.unit)}))
            << c.name;
    }
    for (const LargeSizeCase& c : kLargeSizeCases)
        EXPECT_EQ(V5Format::terabytesOrGigabytes(c.bytes), QString::fromUtf16(c.text)) << c.name;
    for (const DurationCase& c : kDurationCases)
        EXPECT_EQ(V5Format::duration(c.minutes), QString::fromUtf16(c.text)) << c.name;
    const Date to = Date::fromUnix(1'700'000'000);
    for (const ElapsedCase& c : kElapsedCases) {
        EXPECT_EQ(V5Format::elapsed(Date::fromUnix(to.toUnix() - c.secondsBefore), to), QString::fromUtf16(c.text))
            << c.name;
    }
    // Only the two functions that write decimals by precision are repeated here; wholeNumber is
    // left to the Figure suite.
    for (const FigureCase& c : kFigureCases) {
        EXPECT_EQ(V5Format::oneDecimal(c.value), QString::fromUtf16(c.oneDecimal)) << c.name;
        if (c.noDecimals) { EXPECT_EQ(V5Format::noDecimals(c.value), QString::fromUtf16(c.noDecimals)) << c.name; }
    }
}
// Chatham is offset from UTC by a number of hours and 45 minutes, which would expose code that
// assumes whole hours. The cases are named by index because the locale and zone names contain
// characters a test name may not hold.
INSTANTIATE_TEST_SUITE_P(LanguagesAndZones, FormattingEnvironment,
                         testing::Values(Environment{"C", "UTC"}, Environment{"fr_FR.UTF-8", "Europe/Paris"},
                                         Environment{"fr_FR.UTF-8", "Pacific/Chatham"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
