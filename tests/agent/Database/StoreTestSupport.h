#pragma once
// What the metrics-store tests share: a store in a throw-away folder, a sample builder, and a second
// connection that looks at (or tampers with) the file the way another tool would.

#include "Database/MetricsStore.h"
#include "Database/SqlConnection.h"

#include "ManualClock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

inline constexpr std::uint64_t kGiB = 1024ull * 1024 * 1024;

// A sample with round figures: 25 % of memory used, half the disk free, nominal pressures, no fan.
inline SystemMetrics sampleAt(double unixSeconds, double cpuPercent = 20)
{
    SystemMetrics sample;
    sample.timestamp = Date::fromUnix(unixSeconds);
    sample.cpu.overallPercent = cpuPercent;
    sample.cpu.corePercents = {cpuPercent, cpuPercent};
    sample.memory.totalBytes = 16 * kGiB;
    sample.memory.usedBytes = 4 * kGiB;
    sample.disk.totalBytes = 1000 * kGiB;
    sample.disk.freeBytes = 500 * kGiB;
    sample.thermal.tempAvgC = 40;
    sample.thermal.tempMaxC = 50;
    return sample;
}

class StoreFolder {
public:
    std::filesystem::path path() const { return std::filesystem::path(m_dir.path().toStdString()) / "metrics.sqlite"; }

    // Another connection on the same file, outside the store.
    Connection raw() const { return Connection::open(path(), OpenMode::readWriteCreate, std::chrono::seconds(5)); }

    std::vector<std::string> columnsOf(const std::string& table) const
    {
        Connection c = raw();
        std::vector<std::string> names;
        Statement select = c.prepare("SELECT name FROM pragma_table_info(?)");
        select.bindAll(table);
        while (select.step()) names.emplace_back(select.columnText(0));
        return names;
    }

    std::int64_t count(const std::string& sql) const
    {
        Connection c = raw();
        Statement select = c.prepare(sql);
        return select.step() ? select.columnInt64(0) : -1;
    }

    void exec(const std::string& sql) const { raw().exec(sql); }

private:
    QTemporaryDir m_dir;
};

class StoreTest : public testing::Test {
protected:
    MetricsStore& open()
    {
        m_store.reset();
        m_store = std::make_unique<MetricsStore>(folder.path(), clock);
        return *m_store;
    }
    MetricsStore& store() { return m_store ? *m_store : open(); }
    void close() { m_store.reset(); }

    StoreFolder folder;
    ManualClock clock{Date::fromUnix(1'717'927'200)};  // 2024-06-09 12:00 in Paris

private:
    std::unique_ptr<MetricsStore> m_store;
};

// A store opened before each test, for tests that start from an up-to-date, empty database.
class OpenStoreTest : public StoreTest {
protected:
    void SetUp() override { open(); }
};
