#include "Network/SystemLinkProbes.h"

#include "Network/NetworkPageRules.h"
#include "Network/WirelessNetworkName.h"

using namespace Qt::StringLiterals;

SystemLinkProbes::SystemLinkProbes()
    : SystemLinkProbes(Setup{.networkName = [](const QString& name) { return WirelessNetworkName().of(name); }})
{}

SystemLinkProbes::SystemLinkProbes(Setup setup) : m_setup(std::move(setup)) {}

NetworkLocalInfo SystemLinkProbes::resolveLocalNetworkInfo() const
{
    NetworkLocalInfo info;
    if (const auto addresses = m_setup.addresses ? m_setup.addresses() : std::nullopt)
        if (const auto primary = LinkFacts::primaryInterface(m_setup.roots, *addresses); primary && primary->ipv4)
            info.localIP = QString::fromStdString(*primary->ipv4);

    // The Wi-Fi interface gives the name and the signal, whichever interface carries the traffic.
    if (const std::optional<std::string> wireless = LinkFacts::wirelessInterface(m_setup.roots)) {
        const QString name = QString::fromStdString(*wireless);
        if (m_setup.networkName)
            if (const std::optional<QString> network = m_setup.networkName(name); network && !network->isEmpty())
                info.ssid = *network;
        info.signalStrength = NetworkPageRules::signalLevel(LinkFacts::readWirelessLevel(m_setup.roots, *wireless));
    }
    return info;
}

std::optional<QString> SystemLinkProbes::fetchDNSServer() const
{
    const std::optional<std::string> server = LinkFacts::firstDnsServer(m_setup.roots, m_setup.runRoot);
    if (!server || server->empty()) return std::nullopt;
    return QString::fromStdString(*server);
}
