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
