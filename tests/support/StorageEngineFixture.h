#pragma once
// A home below a temporary root, the system's folders beside it, and the real storage engine measuring it with a
// measure the test steps: the ground of the storage explorer's and clean-up sheet's tests.

#include "Storage/StorageBackgroundTasks.h"
#include "Storage/StorageScanEngine.h"

#include "ManualClock.h"
#include "SteppedCategoryMeasure.h"
#include "TempHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class StorageEngineFixture : public testing::Test {
protected:
    static constexpr std::int64_t kBlock = 4096;

    // The engine goes, every step of the measure is let through and the background reads end before the home does.
    void TearDown() override
    {
        m_engine.reset();
        m_measure->openAll();
        StorageBackgroundTasks::waitForIdle();
        QCoreApplication::processEvents();
    }

    std::filesystem::path home() const { return m_home.home(); }
    // A file of `blocks` whole blocks, its folders made.
    static std::filesystem::path file(const std::filesystem::path& path, std::int64_t blocks)
    {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << std::string(std::size_t(blocks * kBlock), 'x');
        return path;
    }
    StorageScanEngine& engine()
    {
        if (!m_engine)
            m_engine = std::make_unique<StorageScanEngine>(
                "storage-v1", StorageEngineSetup{.measure = m_measure->measure(),
                                                 .clock = &m_clock,
                                                 .familyPlaces = StorageFamilyPlaces::standard(
                                                     home().string(), (m_home.root() / "system").string())});
        return *m_engine;
    }

    TempHome m_home;
    ManualClock m_clock{Date::fromUnix(1'718'452'800)};
    std::shared_ptr<SteppedCategoryMeasure> m_measure = SteppedCategoryMeasure::create();
    std::unique_ptr<StorageScanEngine> m_engine;
};
