/*
 * Holds the text name and accent of each page domain in one constant table. Names and tones are
 * found by position, while parsing scans the text and returns the domain stored in the matching
 * row.
 */
#include "V5Tokens.h"

namespace V5Accent {
namespace {
struct DomainRow {
    Domain domain;
    QStringView raw;
    V5Tone tone;
};
// The order must follow Domain, because row() indexes by enum value: storage is 6 and takes the
// seventh row.
constexpr std::array<DomainRow, 9> kDomains{{
    {Domain::overview, u"overview", {0xDD8A13, 0xF3A627}},
    {Domain::processes, u"processes", {0x229BC2, 0x48C4EB}},
    {Domain::statistics, u"statistics", {0x007740, 0x58C38B}},
    {Domain::applications, u"applications", {0x7D68C5, 0xA698E4}},
    {Domain::startup, u"startup", {0x985600, 0xF1A63A}},
    {Domain::security, u"security", {0x007D42, 0x58C78B}},
    {Domain::storage, u"storage", {0x6F6A21, 0xB5AD4C}},
    {Domain::settings, u"settings", {0x327F70, 0x78C9B8}},
    {Domain::account, u"account", {0x327F70, 0x78C9B8}},
}};
const DomainRow& row(Domain domain) { return kDomains[std::size_t(domain)]; }
}  // namespace

QString toString(Domain domain) { return row(domain).raw.toString(); }

std::optional<Domain> domainFromString(QStringView raw)
{
    for (const DomainRow& candidate : kDomains)
        if (candidate.raw == raw) return candidate.domain;
    return std::nullopt;
}

V5Tone tone(Domain domain) { return row(domain).tone; }
}  // namespace V5Accent
