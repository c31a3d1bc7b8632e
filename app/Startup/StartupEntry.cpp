#include "Startup/StartupEntry.h"

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {
constexpr std::array kCategoryNames{
    std::pair{StartupEntry::ExtCategory::network, u"network"},
    std::pair{StartupEntry::ExtCategory::driver, u"driver"},
    std::pair{StartupEntry::ExtCategory::camera, u"camera"},
    std::pair{StartupEntry::ExtCategory::endpointSecurity, u"endpointSecurity"},
    std::pair{StartupEntry::ExtCategory::other, u"other"},
};
}  // namespace

QString StartupEntry::toString(ExtCategory category)
{
    for (const auto& [value, name] : kCategoryNames)
        if (value == category) return QString::fromUtf16(name);
    return {};
}

std::optional<StartupEntry::ExtCategory> StartupEntry::extCategoryFromString(const QString& rawValue)
{
    for (const auto& [value, name] : kCategoryNames)
        if (rawValue == QStringView(name)) return value;
    return std::nullopt;
}

QString StartupEntry::settingsPath(ExtCategory category)
{
    const QString base = u"Paramètres ▸ Extensions ▸ "_s;
    switch (category) {
    case ExtCategory::network: return base + u"Extensions du réseau"_s;
    case ExtCategory::driver: return base + u"Extensions de gestionnaire"_s;
    case ExtCategory::camera: return base + u"Extensions de caméra"_s;
    case ExtCategory::endpointSecurity: return base + u"Extensions de sécurité de point de terminaison"_s;
    case ExtCategory::other: return base + u"Extensions système"_s;
    }
    return base;
}
