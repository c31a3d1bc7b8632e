#pragma once
// The first-generation Applications page's host over a real inventory model whose local scan finds the AppImages
// the test names (written into a throw-away home, each with the last use given), on a manual clock, with its own
// settings, a surface registry and a notification centre. The scan can be held until the test lets it go. Icons
// come only from the pictures the test gives.

#include "AI/AISurfaceRegistry.h"
#include "Applications/ApplicationsLocalScan.h"
#include "Applications/Views/ApplicationsLumenoContent.h"
#include "Design/AppIconResolver.h"
#include "ManualClock.h"
#include "Notifications/UiNotificationCenter.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// Records what the page asks of the inventory, in order.
class RecordingApplicationsModel : public ApplicationsViewModel {
public:
    RecordingApplicationsModel(Setup setup, std::vector<std::string>& calls)
        : ApplicationsViewModel(std::move(setup)), m_calls(calls)
    {}
    void loadIfNeeded(AgentConnection* connection) override
    {
        m_calls.push_back("loadIfNeeded");
        ApplicationsViewModel::loadIfNeeded(connection);
    }

private:
    std::vector<std::string>& m_calls;
};

struct ApplicationsLumenoFixture {
    TempHome home;
    ManualClock clock{Date::fromUnix(1'718'452'800)};
    Defaults defaults;
    std::vector<std::string> calls;
    std::atomic<int> scans = 0;
    std::vector<std::string> images;        // AppImage names the next scan finds
    std::set<std::string> made;             // the AppImages written once; one removed since is not found again
    std::map<std::string, Date> lastUsed;   // by name; absent: never seen used
    std::map<QString, QString> icons;       // picture file by application path
    std::vector<DesktopApplication> extra;  // found by every scan after the AppImages
    bool held = false;
    std::mutex mutex;
    std::condition_variable released;
    std::unique_ptr<RecordingApplicationsModel> model;
    AISurfaceRegistry surfaces;
    UiNotificationCenter notifications;
    std::unique_ptr<ApplicationsLumenoHost> host;

    // `adjustRemoval` changes the user's removal, read in this home (e.g. its command runner).
    explicit ApplicationsLumenoFixture(std::vector<std::string> initial = {},
                                       const std::function<void(ApplicationsViewModel::Removal&)>& adjustRemoval = {})
        : images(std::move(initial))
    {
        AppIconResolver::Environment environment;
        environment.runningApplications = [] { return std::vector<RunningApplication>{}; };
        environment.exists = [](const QString& path) { return QFileInfo::exists(path); };
        environment.iconOfPath = [this](const QString& path) -> AppIconResolver::Icon {
            const auto found = icons.find(path);
            if (found == icons.end()) return std::nullopt;
            return found->second;
        };
        environment.iconNamed = [](const QString&) -> AppIconResolver::Icon { return std::nullopt; };
        environment.search = [](const QString&) { return QStringList{}; };
        AppIconResolver::Testing::reset(std::move(environment));
        ApplicationsViewModel::Setup setup{
            .cache = DiskCache::Store::disabled(),
            .clock = &clock,
            .scanApplications = [this] { return scan(); },
            .home = home.home(),
            .fetchApps = {},
        };
        if (adjustRemoval) adjustRemoval(setup.removal);
        model = std::make_unique<RecordingApplicationsModel>(std::move(setup), calls);
        useSources({});
    }
    // A new host reading through `sources`; pages made from now on read it.
    void useSources(ApplicationsLumenoSources sources)
    {
        host = std::make_unique<ApplicationsLumenoHost>(ApplicationsLumenoHost::Setup{
            .model = model.get(),
            .defaults = &defaults,
            .clock = &clock,
            .surfaces = &surfaces,
            .notifications = &notifications,
            .sources = std::move(sources),
            .debugPlaces = {.log = debugLog()},
        });
    }
    // Where the page's developer hook writes its log, in this home.
    std::filesystem::path debugLog() const { return home.root() / "tmp/orvanel-uninstall-debug.log"; }
    ~ApplicationsLumenoFixture()
    {
        release();
        settle();
        // A silent refresh's scan runs without the loading flag; none may outlive what it reads.
        ApplicationsLocalScan::waitForIdle();
        AppIconResolver::Testing::reset(AppIconResolver::systemEnvironment());
    }
    std::vector<DesktopApplication> scan()
    {
        ++scans;
        std::unique_lock lock(mutex);
        released.wait(lock, [this] { return !held; });
        std::vector<DesktopApplication> found;
        for (const std::string& name : images) {
            const std::filesystem::path file = home.home() / "Applications" / (name + ".AppImage");
            if (made.insert(name).second) {
                std::filesystem::create_directories(file.parent_path());
                std::ofstream(file) << "x";
            }
            // A scan running after a removal must not bring the application back.
            if (!std::filesystem::exists(file)) continue;
            DesktopApplication application{
                .kind = DesktopAppKind::appImage, .bundleID = name, .name = name, .path = file};
            if (const auto used = lastUsed.find(name); used != lastUsed.end()) application.lastUsed = used->second;
            found.push_back(std::move(application));
        }
        found.insert(found.end(), extra.begin(), extra.end());
        return found;
    }
    void setImages(std::vector<std::string> names)
    {
        std::scoped_lock lock(mutex);
        images = std::move(names);
    }
    // A name last used `days` days before the clock's now.
    void usedDaysAgo(const std::string& name, int days)
    {
        std::scoped_lock lock(mutex);
        lastUsed[name] = Date::fromUnix(clock.wallNow().toUnix() - days * 86'400.0);
    }
    // The AppImage `name` gets a plain square picture for its icon.
    void giveIcon(const std::string& name, QColor colour)
    {
        const std::filesystem::path file = home.home() / "pictures" / (name + ".png");
        std::filesystem::create_directories(file.parent_path());
        QImage picture(64, 64, QImage::Format_ARGB32);
        picture.fill(colour);
        picture.save(QString::fromStdString(file.string()));
        const std::filesystem::path image = home.home() / "Applications" / (name + ".AppImage");
        icons[QString::fromStdString(image.string())] = QString::fromStdString(file.string());
    }
    void hold()
    {
        std::scoped_lock lock(mutex);
        held = true;
    }
    void release()
    {
        {
            std::scoped_lock lock(mutex);
            held = false;
        }
        released.notify_all();
    }
    bool settle()
    {
        return waitFor([&] { return !model || !model->isLoading(); });
    }
    // Events delivered while waiting, for up to 10 s.
    static bool waitFor(const std::function<bool()>& condition)
    {
        return QTest::qWaitFor(
            [&] {
                QCoreApplication::processEvents();
                return condition();
            },
            10000);
    }
};
