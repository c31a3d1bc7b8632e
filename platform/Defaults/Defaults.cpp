#include "Defaults.h"

#include "OrvanelLog.h"
#include "Paths/ProductPaths.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <chrono>
#include <cmath>
#include <system_error>

namespace {
constexpr double kExactIntegerLimit = 9007199254740992.0;  // 2^53

bool holdsOnlyFiniteNumbers(const nlohmann::json& value)
{
    if (value.is_number_float()) return std::isfinite(value.get<double>());
    if (value.is_structured())
        for (const auto& element : value)
            if (!holdsOnlyFiniteNumbers(element)) return false;
    return true;
}
}  // namespace

Defaults::Defaults(std::string suite, std::filesystem::path folder, QObject* parent)
    : QObject(parent), m_suite(std::move(suite)), m_folder(std::move(folder))
{
    load();
}

Defaults::Defaults(std::string suite, QObject* parent)
    : Defaults(std::move(suite), ProductPaths::configFolder(), parent)
{}

std::filesystem::path Defaults::filePath() const
{
    return m_folder / (m_suite.empty() ? std::string("defaults.json") : m_suite + ".json");
}

void Defaults::load()
{
    QFile file(QString::fromStdString(filePath().string()));
    if (!file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        OrvanelLog::app("defaults").error("lecture impossible de " + filePath().string());
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    nlohmann::json parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!parsed.is_discarded() && parsed.is_object()) {
        m_values = std::move(parsed);
        return;
    }
    // Keep the unreadable file for inspection rather than overwrite it on the next write.
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::filesystem::path aside = filePath();
    aside += ".illisible-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(filePath(), aside, ec);
    OrvanelLog::app("defaults").error("réglages illisibles mis de côté : " + aside.string());
}

bool Defaults::save() const
{
    if (!ProductPaths::ensurePrivateFolder(m_folder)) {
        OrvanelLog::app("defaults").error("dossier des réglages impossible à créer : " + m_folder.string());
        return false;
    }
    QSaveFile file(QString::fromStdString(filePath().string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const std::string text = m_values.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    file.write(text.data(), static_cast<qint64>(text.size()));
    if (!file.commit()) {
        OrvanelLog::app("defaults").error("écriture impossible de " + filePath().string());
        return false;
    }
    return true;
}

bool Defaults::contains(const std::string& key) const { return m_values.contains(key); }

std::vector<std::string> Defaults::keys() const
{
    std::vector<std::string> names;
    for (const auto& item : m_values.items()) names.push_back(item.key());
    return names;
}

std::optional<nlohmann::json> Defaults::value(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return *it;
}

std::optional<bool> Defaults::boolValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

bool Defaults::boolReading(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    if (it->is_boolean()) return it->get<bool>();
    if (it->is_number()) return it->get<double>() != 0;
    if (!it->is_string()) return false;
    const QString text = QString::fromStdString(it->get<std::string>()).trimmed();
    if (text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 ||
        text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    qsizetype digits = 0;
    if (digits < text.size() && (text[digits] == u'+' || text[digits] == u'-')) ++digits;
    while (digits < text.size() && text[digits].isDigit()) ++digits;
    return text.left(digits).toLongLong() != 0;
}

std::optional<double> Defaults::numberValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
}

std::optional<std::int64_t> Defaults::wholeNumberValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    if (it->is_number_float()) {
        const double value = it->get<double>();
        if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < kExactIntegerLimit)
            return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

std::optional<std::string> Defaults::stringValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

std::optional<std::vector<std::string>> Defaults::stringArrayValue(const std::string& key) const
{
    const auto it = m_values.find(key);
    if (it == m_values.end() || !it->is_array()) return std::nullopt;
    std::vector<std::string> strings;
    for (const auto& element : *it) {
        if (!element.is_string()) return std::nullopt;
        strings.push_back(element.get<std::string>());
    }
    return strings;
}

void Defaults::store(const std::string& key, nlohmann::json value)
{
    load();  // keys other objects or processes wrote since stay in the file this write replaces
    const auto it = m_values.find(key);
    if (it != m_values.end() && *it == value && it->type() == value.type()) return;
    m_values[key] = std::move(value);
    save();
    emit changed(QString::fromStdString(key));
}

void Defaults::setBool(const std::string& key, bool value) { store(key, value); }
void Defaults::setWholeNumber(const std::string& key, std::int64_t value) { store(key, value); }
void Defaults::setString(const std::string& key, const std::string& value) { store(key, value); }
void Defaults::setStringArray(const std::string& key, const std::vector<std::string>& value) { store(key, value); }

void Defaults::setNumber(const std::string& key, double value)
{
    if (std::isfinite(value)) store(key, value);
}

void Defaults::setValue(const std::string& key, const nlohmann::json& value)
{
    if (!value.is_discarded() && holdsOnlyFiniteNumbers(value)) store(key, value);
}

void Defaults::remove(const std::string& key)
{
    load();
    if (m_values.erase(key) == 0) return;
    save();
    emit changed(QString::fromStdString(key));
}
