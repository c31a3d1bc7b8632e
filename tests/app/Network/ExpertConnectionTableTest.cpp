// The expert table's filter and order: the query lower-cased and never trimmed, matched in name, address and port
// text; rows by program under a French case-insensitive order and by address in code-point order within one
// program; the body and its messages.

#include "Network/ExpertConnectionTable.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <vector>

using namespace Qt::StringLiterals;
namespace T = ExpertConnectionTable;

namespace {

// The id leaves out the port and the name, so rows of one pid to one address share it; the tests
// compare row texts and pids instead.
NetworkConnection conn(const QString& name, const QString& ip, int port, const QString& pid = u"1"_s)
{
    NetworkConnection c;
    c.app = name;
    c.processName = name;
    c.pid = pid;
    c.remoteIP = ip;
    c.remotePort = port;
    c.proto = u"TCP"_s;
    c.id = pid + u"-"_s + ip;
    return c;
}

// The text leaves out the pid, so two rows that differ only there look alike and need a separate
// check.
QStringList rows(const QList<NetworkConnection>& list)
{
    QStringList out;
    for (const NetworkConnection& c : list)
        out << c.processName + u" "_s + c.remoteIP + u":"_s + QString::number(c.remotePort);
    return out;
}

// Deliberately out of order, with two firefox rows, a name containing a space, a row with port 0
// and a name in the "PID" form, so that each query below selects a different subset.
const QList<NetworkConnection> kList{
    conn(u"Mail"_s, u"17.1.1.1"_s, 993),      conn(u"curl"_s, u"93.184.216.34"_s, 80),
    conn(u"firefox"_s, u"10.4.43.2"_s, 8443), conn(u"PID 321"_s, u"1.2.3.4"_s, 443, u"321"_s),
    conn(u"my app"_s, u"5.6.7.8"_s, 0),       conn(u"firefox"_s, u"9.9.9.9"_s, 443),
};

struct FilterCase {
    const char* name;
    QString query;
    QStringList expected;
};

TEST(ExpertConnectionTable, FilterAndOrder)
{
    const std::vector<FilterCase> cases{
        {"empty_keeps_all",
         u""_s,
         {u"curl 93.184.216.34:80"_s, u"firefox 10.4.43.2:8443"_s, u"firefox 9.9.9.9:443"_s, u"Mail 17.1.1.1:993"_s,
          u"my app 5.6.7.8:0"_s, u"PID 321 1.2.3.4:443"_s}},
        {"port_address_and_8443",
         u"443"_s,
         {u"firefox 10.4.43.2:8443"_s, u"firefox 9.9.9.9:443"_s, u"PID 321 1.2.3.4:443"_s}},
        {"upper_case_query", u"MAIL"_s, {u"Mail 17.1.1.1:993"_s}},
        {"one_space_untrimmed", u" "_s, {u"my app 5.6.7.8:0"_s, u"PID 321 1.2.3.4:443"_s}},
        {"pid_form", u"PID"_s, {u"PID 321 1.2.3.4:443"_s}},
        {"port_zero_text_and_an_address_digit",
         u"0"_s,
         {u"curl 93.184.216.34:80"_s, u"firefox 10.4.43.2:8443"_s, u"my app 5.6.7.8:0"_s}},
        {"nothing", u"ZZZ"_s, {}},
    };
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rows(T::filteredAndSorted(kList, c.query)), c.expected);
    }
}

TEST(ExpertConnectionTable, OrderByNameThenAddressCodePoints)
{
    EXPECT_EQ(rows(T::filteredAndSorted({conn(u"gamma"_s, u"1.1.1.1"_s, 1), conn(u"Beta"_s, u"1.1.1.1"_s, 1),
                                         conn(u"alpha"_s, u"1.1.1.1"_s, 1)},
                                        {})),
              (QStringList{u"alpha 1.1.1.1:1"_s, u"Beta 1.1.1.1:1"_s, u"gamma 1.1.1.1:1"_s}));
    // Names equal but for case: by their first row in the list, each name's rows by address; equal addresses in
    // list order.
    NetworkConnection first = conn(u"mail"_s, u"2.2.2.2"_s, 1, u"7"_s);
    // Differs from the row before it only by pid, which makes the order of ties visible.
    NetworkConnection second = conn(u"mail"_s, u"2.2.2.2"_s, 1, u"8"_s);
    const QList<NetworkConnection> sorted =
        T::filteredAndSorted({conn(u"mail"_s, u"9.9.9.9"_s, 1), conn(u"Mail"_s, u"3.3.3.3"_s, 1), first,
                              conn(u"Mail"_s, u"10.0.0.2"_s, 1), second},
                             {});
    EXPECT_EQ(rows(sorted), (QStringList{u"mail 2.2.2.2:1"_s, u"mail 2.2.2.2:1"_s, u"mail 9.9.9.9:1"_s,
                                         u"Mail 10.0.0.2:1"_s, u"Mail 3.3.3.3:1"_s}));
    EXPECT_EQ(sorted[0].pid, u"7"_s);
    EXPECT_EQ(sorted[1].pid, u"8"_s);
}

// Loading wins over any rows, and rows win over the filter. With no rows, a filter of one space is
// still a filter: it gives the no-result message, not the empty one. The message quotes the query
// as typed, so "MAIL" keeps its capitals.
TEST(ExpertConnectionTable, BodyAndMessage)
{
    struct Case {
        bool loading;
        qsizetype rows;
        QString filter;
        T::Body body;
        QString message;
    };
    for (const Case& c : {Case{true, 3, u"x"_s, T::Body::loading, {}}, Case{true, 0, {}, T::Body::loading, {}},
                          Case{false, 2, u"mail"_s, T::Body::rows, {}},
                          Case{false, 0, u"MAIL"_s, T::Body::noResult, u"Aucun résultat pour « MAIL »"_s},
                          Case{false, 0, u" "_s, T::Body::noResult, u"Aucun résultat pour «   »"_s},
                          Case{false, 0, {}, T::Body::empty, u"Aucune connexion active"_s}}) {
        SCOPED_TRACE(c.filter.toStdString());
        EXPECT_EQ(T::body(c.loading, c.rows, c.filter), c.body);
        // Takes the expected body rather than the computed one, so a wrong choice of body does not
        // also fail the message check.
        EXPECT_EQ(T::message(c.body, c.filter), c.message);
    }
}

}  // namespace
