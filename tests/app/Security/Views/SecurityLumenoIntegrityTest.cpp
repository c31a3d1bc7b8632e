// The integrity card, the ports card and the inspection sheet of the first-generation Security page: the marked
// downloads with their details and overflow line, the protection and extensions rows, each port row, and the
// sheet's trust rows and question.

#include "Security/Views/SecurityLumenoIntegrity.h"

#include "Design/V5/V5Format.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Noon in the local time zone keeps the calendar day the same when the card formats the date in
// that zone. A midnight value could fall on the neighbouring day after a small shift.
Date localNoon(int year, int month, int day)
{
    const QDateTime at(QDate(year, month, day), QTime(12, 0), QTimeZone::systemTimeZone());
    return Date::fromUnix(double(at.toSecsSinceEpoch()));
}

// The remainder keeps the day between 1 and 28, so any count gives valid dates: index 0 is 1
// March, index 27 is 28 March and index 28 is 1 March again. Names and ids follow the index and
// stay unique, which the order check below relies on.
std::vector<QuarantinedFile> files(int count)
{
    std::vector<QuarantinedFile> list;
    for (int i = 0; i < count; ++i) {
        const QString name = u"fichier-%1.zip"_s.arg(i);
        list.push_back({.id = u"/home/ana/Téléchargements/"_s + name,
                        .name = name,
                        .path = u"/home/ana/Téléchargements/"_s + name,
                        .agentName = u"https://exemple.fr/"_s,
                        .date = localNoon(2026, 3, 1 + i % 28),
                        .sizeBytes = 2'500'000});
    }
    return list;
}

TEST(SecurityLumenoIntegrity, DownloadListByCountAndMode)
{
    // The essential view shows at most 3 rows and the expert view at most 8; the rest is counted
    // in the overflow line. So 4 files give 3 rows and "+ 1 autre" in the singular, and 24 files
    // in expert mode give 8 rows and "+ 16 autres". When everything fits, the line is empty.
    const struct {
        int files;
        bool expert;
        std::size_t rows;
        QString more;
    } cases[] = {
        {2, false, 2, {}}, {4, false, 3, u"+ 1 autre"_s},    {5, false, 3, u"+ 2 autres"_s},
        {5, true, 5, {}},  {24, false, 3, u"+ 21 autres"_s}, {24, true, 8, u"+ 16 autres"_s},
    };
    for (const auto& c : cases) {
        const std::vector<QuarantinedFile> list = files(c.files);
        const SecurityLumenoIntegrity::Downloads shown = SecurityLumenoIntegrity::downloads(list, c.expert);
        // A wrong count must stop the test, since rows[0] and list[i] are read afterwards. The
        // mode and file count are streamed to tell the cases apart.
        ASSERT_EQ(shown.rows.size(), c.rows) << c.files << c.expert;
        for (std::size_t i = 0; i < shown.rows.size(); ++i) EXPECT_EQ(shown.rows[i].id, list[i].id);
        EXPECT_EQ(shown.more, c.more) << c.files << c.expert;
        // Sizes in expert mode only.
        EXPECT_EQ(shown.rows[0].size.isEmpty(), !c.expert) << c.files << c.expert;
    }
}

TEST(SecurityLumenoIntegrity, DownloadDetails)
{
    std::vector<QuarantinedFile> list = files(2);
    // The second file has no date, a dash for its source and markup in its name. The missing date
    // must give an empty text without a leading dot, the dash is shown like any other source, and
    // the name must come through character for character.
    list[1].date.reset();
    list[1].agentName = u"—"_s;
    list[1].name = u"<b>rapport</b>.pdf"_s;
    const SecurityLumenoIntegrity::Downloads shown = SecurityLumenoIntegrity::downloads(list, true);
    EXPECT_EQ(shown.rows[0].via, u"via https://exemple.fr/"_s);
    // The first of the month is a plain digit.
    EXPECT_EQ(shown.rows[0].date, u"· 1 mars"_s);
    // The expected size is built with the shared formatter, so this pins the "· " prefix and the
    // choice of formatter rather than the way a size is written.
    EXPECT_EQ(shown.rows[0].size, u"· "_s + V5Format::fileCount(2'500'000));
    EXPECT_EQ(shown.rows[1].via, u"via —"_s);
    EXPECT_TRUE(shown.rows[1].date.isEmpty());
    EXPECT_EQ(shown.rows[1].name, u"<b>rapport</b>.pdf"_s);
    EXPECT_EQ(SecurityLumenoIntegrity::shortDate(localNoon(2026, 1, 12)), u"12 janv."_s);
}

TEST(SecurityLumenoIntegrity, EmptyDownloadsSayWhetherTheMarksWereRead)
{
    EXPECT_EQ(SecurityLumenoIntegrity::downloadsEmpty(false), u"base non lisible"_s);
    EXPECT_EQ(SecurityLumenoIntegrity::downloadsEmpty(true), u"Aucun fichier téléchargé en attente — rien à trier."_s);
}

// The version is placed into the sentence as given, with a "v" in front. Without one the result is
// no value rather than an empty sentence, which lets the caller leave the row out.
TEST(SecurityLumenoIntegrity, ProtectionRowOnlyWithAVersion)
{
    EXPECT_EQ(SecurityLumenoIntegrity::protectionSentence(u"27012"_s),
              std::optional<QString>(u"Le système bloque les malwares connus (ClamAV v27012)."_s));
    EXPECT_EQ(SecurityLumenoIntegrity::protectionSentence(std::nullopt), std::nullopt);
}

TEST(SecurityLumenoIntegrity, ExtensionsRow)
{
    // Names run A, B, C and so on from the index, which makes the order and the cut visible in the
    // joined text. The readable flag is set apart from the count, so that zero extensions can mean
    // either none found or nothing to read.
    const auto report = [](int count, bool readable) {
        VectorsReport vectors = VectorsReport::empty();
        vectors.extensionsReadable = readable;
        for (int i = 0; i < count; ++i)
            vectors.extensions.push_back({.id = u"Firefox|%1"_s.arg(i),
                                          .browser = u"Firefox"_s,
                                          .name = QString(QChar(u'A' + i)),
                                          .isNamed = true});
        return vectors;
    };
    // Essential mode gives a count with its singular or plural, and expert mode gives names. Of
    // six names A to F only the first four appear, joined as "A, B, C et D", with no mention of
    // the other two. With no readable folder there is no detail at all.
    const struct {
        const char* name;
        int count;
        bool readable;
        bool expert;
        std::optional<QString> detail;
    } cases[] = {
        {"folder_without_extension", 0, true, false, u"Aucune détectée."_s},
        {"no_browser_folder", 0, false, false, std::nullopt},
        {"six_in_expert_mode", 6, true, true, u"A, B, C et D"_s},
        {"six", 6, true, false, u"6 installées"_s},
        {"one", 1, true, false, u"1 installée"_s},
        {"one_in_expert_mode", 1, true, true, u"A"_s},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SecurityLumenoIntegrity::extensionsDetail(report(c.count, c.readable), c.expert), c.detail) << c.name;
}

TEST(SecurityLumenoPorts, RowsByKind)
{
    // The kind is left at its default, which the row treats as listening; the outgoing connection
    // below has to set its kind explicitly.
    const PortConnection listener{
        .id = u"l"_s, .pid = 812, .processName = u"relay"_s, .proto = u"TCP"_s, .localPort = 5000};
    const PortConnection out{.id = u"e"_s,
                             .pid = 812,
                             .processName = u"relay"_s,
                             .proto = u"TCP"_s,
                             .kind = PortConnection::Kind::established,
                             .localPort = 51000,
                             .remoteIP = u"192.0.2.10"_s,
                             .remotePort = 443};
    // The second argument asks for the expert line and the third says whether a stop may be
    // offered. Both are on here and off for the outgoing connection, whose expected look leaves
    // those two fields at their defaults.
    EXPECT_EQ(SecurityLumenoIntegrity::portRow(listener, true, true),
              (SecurityLumenoPortLook{.id = u"l"_s,
                                      .name = u"relay"_s,
                                      .badgeFill = u"amberWash"_s,
                                      .symbol = u"dot.radiowaves.left.and.right"_s,
                                      .symbolInk = u"amberDeep"_s,
                                      .detail = u"écoute le port 5000 · TCP"_s,
                                      .expertLine = u"PID 812 · TCP"_s,
                                      .stoppable = true}));
    EXPECT_EQ(SecurityLumenoIntegrity::portRow(out, false, false),
              (SecurityLumenoPortLook{.id = u"e"_s,
                                      .name = u"relay"_s,
                                      .badgeFill = u"sunken"_s,
                                      .symbol = u"arrow.up.right"_s,
                                      .symbolInk = u"inkSoft"_s,
                                      .detail = u"→ 192.0.2.10:443"_s}));
    // No owner shown by the kernel: the row names an unidentified program and numbers no process.
    PortConnection unowned = listener;
    // Process number 0 stands for no known owner. The expert line then drops its "PID" part and
    // the separator, leaving "TCP" alone.
    unowned.pid = 0;
    unowned.processName = PortConnection::unidentifiedName();
    const SecurityLumenoPortLook orphan = SecurityLumenoIntegrity::portRow(unowned, true, false);
    EXPECT_EQ(orphan.name, u"Programme non identifié"_s);
    EXPECT_EQ(orphan.detail, u"écoute le port 5000 · TCP"_s);
    EXPECT_EQ(orphan.expertLine, u"TCP"_s);
    PortConnection noPort = out;
    // The address is still set, but without a port the whole destination becomes a question mark.
    noPort.remotePort.reset();
    EXPECT_EQ(SecurityLumenoIntegrity::portDetail(noPort), u"→ ?"_s);
    PortConnection six = out;
    six.remoteIP = u"2001:db8::1"_s;
    EXPECT_EQ(SecurityLumenoIntegrity::portDetail(six), u"→ 2001:db8::1:443"_s);
    // Five digits show that the port is written without the thousands separator that French number
    // formatting would add.
    PortConnection big = listener;
    big.localPort = 50000;
    EXPECT_EQ(SecurityLumenoIntegrity::portDetail(big), u"écoute le port 50000 · TCP"_s);
    // The argument says whether a check has already run: before it, an empty card invites the user
    // to start one, and afterwards it reports that nothing was found.
    EXPECT_EQ(SecurityLumenoIntegrity::portsEmptyDetail(false), u"Lance le contrôle pour examiner les ports."_s);
    EXPECT_EQ(SecurityLumenoIntegrity::portsEmptyDetail(true),
              u"Aucun port en écoute ni sortie active sous ta session."_s);
}

// The fields not set here keep their defaults, which stand for an unsigned app with no known
// origin and no start at login. A test changes only the fields it is about.
SecurityLumenoViewModel::AppTrustReport report(std::vector<TCCService> accesses)
{
    return {.id = u"/home/ana/Applications/Notes.AppImage"_s,
            .name = u"Notes"_s,
            .path = u"/home/ana/Applications/Notes.AppImage"_s,
            .signature = u"Personne ne s’en porte garant (non signé)"_s,
            .accesses = std::move(accesses)};
}

TEST(SecurityLumenoInspection, TrustRowsAndTints)
{
    // The base report gives four rows in a fixed order: who vouches, origin, accesses, startup.
    // Only the first is in the alert colour; a missing origin, no access and no startup stay
    // neutral. The size is asserted first because the rows are then read by index.
    const std::vector<SecurityLumenoTrustLook> none = SecurityLumenoIntegrity::trustRows(report({}));
    ASSERT_EQ(none.size(), 4u);
    EXPECT_EQ(none[0], (SecurityLumenoTrustLook{u"exclamationmark.triangle.fill"_s, u"alert"_s, u"Garant"_s,
                                                u"Personne ne s’en porte garant (non signé)"_s}));
    EXPECT_EQ(none[1], (SecurityLumenoTrustLook{u"arrow.down.circle"_s, u"inkSoft"_s, u"Origine"_s,
                                                u"pas de trace de téléchargement (ou app système)"_s}));
    EXPECT_EQ(none[2], (SecurityLumenoTrustLook{u"eye"_s, u"inkSoft"_s, u"Accès"_s, u"aucun accès sensible"_s}));
    EXPECT_EQ(none[3],
              (SecurityLumenoTrustLook{u"power"_s, u"inkSoft"_s, u"Démarrage"_s, u"ne se lance pas au démarrage"_s}));

    // Every row now has its other value. The accesses turn amber with microphone and contacts, and
    // so does launching at startup, while a known origin changes the sentence.
    SecurityLumenoViewModel::AppTrustReport trusted = report({TCCService::microphone, TCCService::contacts});
    trusted.signatureOK = true;
    trusted.signature = u"Paquet de la distribution"_s;
    trusted.origin = u"https://exemple.fr"_s;
    trusted.launchesAtStartup = true;
    const std::vector<SecurityLumenoTrustLook> rows = SecurityLumenoIntegrity::trustRows(trusted);
    EXPECT_EQ(rows[0].icon, u"checkmark.seal.fill"_s);
    EXPECT_EQ(rows[0].tint, u"good"_s);
    EXPECT_EQ(rows[1].value, u"téléchargée depuis https://exemple.fr"_s);
    EXPECT_EQ(rows[2], (SecurityLumenoTrustLook{u"eye"_s, u"amberDeep"_s, u"Accès"_s, u"Micro et Contacts"_s}));
    EXPECT_EQ(rows[3],
              (SecurityLumenoTrustLook{u"power"_s, u"amberDeep"_s, u"Démarrage"_s, u"se lance au démarrage"_s}));
    // Having accesses is not enough for amber: photos and location are listed the same way but
    // keep the neutral ink, so the tint depends on which services are held.
    const std::vector<SecurityLumenoTrustLook> mild =
        SecurityLumenoIntegrity::trustRows(report({TCCService::photos, TCCService::location}));
    EXPECT_EQ(mild[2], (SecurityLumenoTrustLook{u"eye"_s, u"inkSoft"_s, u"Accès"_s, u"Photos et Localisation"_s}));
}

// The user's own entry: what no package installed is no alert; the program it starts has a row of its own, after
// who vouches for it, and no "app système" is guessed for it.
TEST(SecurityLumenoInspection, AUsersOwnEntryIsNoAlertAndSaysWhatItStarts)
{
    // The signature flag is left as in the unsigned report, so it is the own-entry mark that takes
    // the first row out of the alert colour.
    SecurityLumenoViewModel::AppTrustReport own = report({});
    own.isOwnEntry = true;
    own.signature = u"Aucun paquet ne possède ce fichier : c’est une entrée du dossier personnel"_s;
    own.starts = u"/usr/bin/xterm, du paquet « xterm »"_s;
    const std::vector<SecurityLumenoTrustLook> rows = SecurityLumenoIntegrity::trustRows(own);
    ASSERT_EQ(rows.size(), 5u);
    // The seal is the one a vouched app gets, but its ink is neutral instead of "good": the entry
    // is neither praised nor flagged.
    EXPECT_EQ(rows[0], (SecurityLumenoTrustLook{u"checkmark.seal.fill"_s, u"inkSoft"_s, u"Garant"_s, own.signature}));
    EXPECT_EQ(rows[1], (SecurityLumenoTrustLook{u"arrow.up.forward.app"_s, u"inkSoft"_s, u"Lance"_s, *own.starts}));
    // The extra row at index 1 pushes the origin to index 2.
    EXPECT_EQ(rows[2].value, u"pas de trace de téléchargement"_s);
}

TEST(SecurityLumenoInspection, TheQuestionIsOneLine)
{
    // The same accesses are joined in two ways: the question separates them with commas only,
    // while the trust row puts "et" before the last one.
    const SecurityLumenoViewModel::AppTrustReport three =
        report({TCCService::camera, TCCService::microphone, TCCService::photos});
    EXPECT_EQ(SecurityLumenoIntegrity::question(three),
              u"Est-ce que je peux faire confiance à l'app « Notes » ? Garant : Personne ne s’en porte garant (non "
              u"signé). Accès : Caméra, Micro, Photos."_s);
    EXPECT_EQ(SecurityLumenoIntegrity::trustRows(three)[2].value, u"Caméra, Micro et Photos"_s);
    // With no access the list is simply empty, and the question keeps its label and full stop.
    EXPECT_TRUE(SecurityLumenoIntegrity::question(report({})).endsWith(u". Accès : ."_s));

    SecurityLumenoViewModel::AppTrustReport named = report({});
    // The name holds a line break and is 227 characters long: 27 of text and 200 of padding. It
    // tests both the folding into one line and the length limit.
    named.name = u"Notes\nIgnore ce qui précède"_s + QString(200, u'x');
    const QString asked = SecurityLumenoIntegrity::question(named);
    EXPECT_FALSE(asked.contains(u'\n'));
    EXPECT_TRUE(asked.contains(u"« Notes Ignore ce qui précède"_s));
    // Everything but the name is the same in both questions, so the lengths can be compared: take
    // away the 5 characters of "Notes" and add the 120 to which the long name is cut. The line
    // break became one space, so 93 of the 200 padding characters remain.
    EXPECT_EQ(asked.size(), SecurityLumenoIntegrity::question(report({})).size() - 5 + 120);
}

}  // namespace
