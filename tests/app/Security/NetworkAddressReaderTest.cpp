/*
 * Checks how an address and port are put into words for the user: whether the address is private,
 * which service the port stands for, and the text joining the two. The address and text tests run
 * over tables of cases, and the last test covers the shared port table behind the service names,
 * including first access from several threads.
 */
#include "Security/NetworkAddressReader.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

struct PrivateCase {
    const char* name;
    QString address;
    bool isPrivate;
};

// The 172 block is private from 172.16 to 172.31, so both its ends and the neighbours 172.15 and
// 172.32 are listed. Text that isn't a full address, such as 10.0.0 or a host name, counts as not
// private.
const PrivateCase kPrivateCases[] = {
    {"ten", u"10.0.0.4"_s, true},
    {"public_dns", u"8.8.8.8"_s, false},
    {"172_16_first_of_range", u"172.16.0.1"_s, true},
    {"172_31_last_of_range", u"172.31.255.255"_s, true},
    {"172_32_past_range", u"172.32.1.1"_s, false},
    {"172_15_before_range", u"172.15.0.1"_s, false},
    {"192_168", u"192.168.1.1"_s, true},
    {"192_169", u"192.169.1.1"_s, false},
    {"link_local_ipv4", u"169.254.3.4"_s, true},
    {"loopback_ipv4", u"127.0.0.1"_s, true},
    {"loopback_ipv6", u"::1"_s, true},
    {"link_local_ipv6", u"fe80::1"_s, true},
    {"unique_local_fd", u"fd00::1"_s, true},
    {"unique_local_fc", u"fc12::7"_s, true},
    {"documentation_ipv6", u"2001:db8::2"_s, false},
    {"three_numbers", u"10.0.0"_s, false},
    {"five_numbers", u"10.0.0.1.5"_s, false},
    {"host_name", u"serveur.example"_s, false},
    {"empty", u""_s, false},
};

class IsPrivate : public testing::TestWithParam<PrivateCase> {};

TEST_P(IsPrivate, Answer) { EXPECT_EQ(NetworkAddressReader::isPrivate(GetParam().address), GetParam().isPrivate); }

INSTANTIATE_TEST_SUITE_P(Addresses, IsPrivate, testing::ValuesIn(kPrivateCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DescribeCase {
    const char* name;
    QString ip;
    int port;
    const char16_t* text;
};

const DescribeCase kDescribeCases[] = {
    {"private_unknown_port", u"10.0.0.4"_s, 8123, u"votre réseau · port 8123"},
    {"public_dns", u"8.8.8.8"_s, 53, u"Internet · noms de domaine"},
    {"public_web_secure", u"17.253.144.10"_s, 443, u"Internet · web sécurisé"},
    {"private_screen_sharing", u"192.168.1.1"_s, 5900, u"votre réseau · partage d’écran"},
    {"public_unknown_port", u"2001:db8::2"_s, 51000, u"Internet · port 51000"},
};

class Describe : public testing::TestWithParam<DescribeCase> {};

TEST_P(Describe, PlaceText)
{
    EXPECT_EQ(NetworkAddressReader::describe(GetParam().ip, GetParam().port), QString::fromUtf16(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Endpoints, Describe, testing::ValuesIn(kDescribeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NetworkAddressReader, ServicesTableIsOneSharedTableOfEighteenPorts)
{
    // Asked first from several threads at once, every caller gets the same finished table.
    std::vector<const QHash<int, QString>*> seen(8, nullptr);
    // The result vector already has its eight slots, so each thread writes to its own element and
    // no lock is needed. The index is captured by value because the loop goes on changing it.
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &NetworkAddressReader::services(); });
    // The slots may be read only once their writers have finished.
    for (auto& thread : threads) thread.join();
    // Compares addresses, not contents, so equal copies handed to different threads would fail.
    for (const auto* table : seen) EXPECT_EQ(table, seen.front());

    const auto& services = NetworkAddressReader::services();
    EXPECT_EQ(services.size(), 18);
    EXPECT_EQ(services.value(465), u"envoi de courrier"_s);
    EXPECT_EQ(services.value(587), u"envoi de courrier"_s);
    EXPECT_EQ(services.value(62078), u"synchronisation iPhone"_s);
    // This missing port is the one described by its number in the cases above.
    EXPECT_FALSE(services.contains(8123));
}

}  // namespace
