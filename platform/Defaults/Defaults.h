#pragma once
// The user's settings: one typed store per suite, kept as one JSON file in the product's config folder.
// What readers rely on, and what a plain INI store would lose: an absent key is not false; a Boolean is only
// true or false (never 1); a number is never a Boolean; a whole number is an integer or an integral real below
// 2^53; texts, arrays and objects keep their type. Each write reads the file again, so objects of one suite never
// undo each other's writes, then replaces it atomically. A write that would make the file larger than the store
// reads (`kMaxFileBytes`) is refused and changes nothing. A file that cannot be read (not JSON, not a regular file,
// larger than four times that) is logged and set aside, and the suite starts empty; one between the limit and four
// times it keeps its smaller values, its largest ones left out until the rest fits; one holding values that cannot
// be read (a number out of range, bytes that are not UTF-8, nesting deeper than 64 levels) keeps its other keys. In
// both cases a copy of the file as it was is set aside.
// An object made on the application's main thread also sees what other objects and other programs write: from the
// event loop on, it watches the suite's folder and file and reads the file again after each change there, signalling
// each key whose value differs. Objects made on other threads read the file when made and before
// their own writes only.
// Lives on the thread that created it (the main thread in the application).

#include <QObject>
#include <QString>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QFileSystemWatcher;

class Defaults : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kStandardSuite = "";  // the application's own settings
    static constexpr const char* kStateSuite = "com.orvanel.etat";
    static constexpr const char* kOutgoingSuite = "com.orvanel.sorties";
    // Settings files hold a few KiB; a larger one is not written, and not read as it is.
    static constexpr std::size_t kMaxFileBytes = 16 << 20;

    enum class Write {
        done,      // stored, or already the stored value
        tooLarge,  // the file would pass kMaxFileBytes: nothing changed
        refused,   // a value the file cannot hold (a non-finite number, nesting too deep): nothing changed
        failed,    // the file could not be written: the value is held by this object alone
    };

    // suite: kStandardSuite or a suite name; folder: where the suite's file lives (the product's config folder in
    // production, created 0700 on first write).
    Defaults(std::string suite, std::filesystem::path folder, QObject* parent = nullptr);
    explicit Defaults(std::string suite = kStandardSuite, QObject* parent = nullptr);

    const std::string& suite() const { return m_suite; }
    std::filesystem::path filePath() const;

    bool contains(const std::string& key) const;
    std::vector<std::string> keys() const;

    // Each reader answers only when the stored value has exactly its kind; anything else reads as absent.
    std::optional<bool> boolValue(const std::string& key) const;
    std::optional<double> numberValue(const std::string& key) const;
    std::optional<std::int64_t> wholeNumberValue(const std::string& key) const;
    std::optional<std::string> stringValue(const std::string& key) const;
    std::optional<std::vector<std::string>> stringArrayValue(const std::string& key) const;
    std::optional<nlohmann::json> value(const std::string& key) const;  // any stored kind, as stored
    // The lenient Boolean reading some settings are specified with: a Boolean as stored, a number when not 0, a
    // text that reads "yes" or "true" in any case or starts with a non-zero number; anything else, absent
    // included, is false.
    bool boolReading(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setWholeNumber(const std::string& key, std::int64_t value);
    void setNumber(const std::string& key, double value);  // a non-finite number is refused (nothing written)
    void setString(const std::string& key, const std::string& value);
    void setStringArray(const std::string& key, const std::vector<std::string>& value);
    // Refused when it holds a non-finite number or nests deeper than the file allows.
    Write setValue(const std::string& key, const nlohmann::json& value);
    void remove(const std::string& key);

signals:
    // After every change of a key's value, removals included, whoever made it; once per change, not for a write
    // of the same value.
    void changed(const QString& key);

private:
    // The file's values: an empty object when there is no file, none when it cannot be read (then set aside when
    // `setAside`).
    std::optional<nlohmann::json> read(bool setAside) const;
    // Takes `values` as the suite's, signalling each key that differs from what was held.
    void adopt(nlohmann::json values);
    void reread();
    void watch();
    void watchPlaces();
    Write store(const std::string& key, nlohmann::json value);
    bool save() const;
    bool write(const nlohmann::json& values) const;
    bool writeText(const std::string& text) const;
    bool keepCopy(const std::filesystem::path& aside, const std::string& bytes) const;

    std::string m_suite;
    std::filesystem::path m_folder;
    nlohmann::json m_values = nlohmann::json::object();
    QFileSystemWatcher* m_watcher = nullptr;  // a child, from the event loop on
    std::optional<std::uint64_t> m_watchedInode;
};
