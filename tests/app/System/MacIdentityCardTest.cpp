/*
 * Checks the texts and figures of MacIdentityCard, a set of static functions, by feeding each one
 * either plain values or a SystemRoots whose folders point at fixtures. MachineFixture writes a
 * small machine into a temporary folder, and the tests pass its roots() to the model and sysctl
 * lookups. The host name is the one value read over D-Bus, so HostnameOverBus runs a private bus
 * and answers from a second thread. Sources that are missing or hold no usable value must come
 * back as absent or as a stated fallback text, not as a zero. Two tests compare against the
 * running machine and the built version instead of fixtures.
 */
#include "OrvanelBuild.h"
#include "PrivateBus.h"
#include "System/MacIdentityCard.h"

#include <QDBusConnection>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

using namespace Qt::StringLiterals;

namespace {

struct UptimeCase {
    const char* name;
    std::int64_t seconds;
    const char16_t* text;
};
// The values sit on both sides of each threshold, which pins the division as truncating: 7'199 s
// is still one hour, 86'399 / 3'600 gives 23 hours, and 172'799 s is still one day. Singular and
// plural change at two, and minutes are not shown under the first hour.
constexpr UptimeCase kUptimeCases[] = {
    {"just_booted", 0, u"moins d'une heure"}, {"last_second_of_first_hour", 3'599, u"moins d'une heure"},
    {"one_hour", 3'600, u"1 heure"},          {"last_second_of_second_hour", 7'199, u"1 heure"},
    {"two_hours", 7'200, u"2 heures"},        {"last_second_of_first_day", 86'399, u"23 heures"},
    {"one_day", 86'400, u"1 jour"},           {"last_second_of_second_day", 172'799, u"1 jour"},
    {"two_days", 172'800, u"2 jours"},
};
class Uptime : public testing::TestWithParam<UptimeCase> {};
TEST_P(Uptime, FrenchWordsForSecondsSinceBoot)
{
    EXPECT_EQ(MacIdentityCard::uptimeText(GetParam().seconds), QString::fromUtf16(GetParam().text));
}
// The name field becomes the test's suffix, and gtest accepts only letters, digits and underscores
// there, so a new case needs a unique name in that form.
INSTANTIATE_TEST_SUITE_P(MacIdentityCard, Uptime, testing::ValuesIn(kUptimeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MacIdentityCard, GigabytesAreDecimalAndRoundedHalfAway)
{
    // 16 GiB of memory is 17.18 decimal gigabytes, hence 17 and not 16. The half-way value
    // 500'000'000 must give 1, which rounding half to even would turn into 0.
    EXPECT_EQ(MacIdentityCard::roundedGB(17'179'869'184), 17);
    EXPECT_EQ(MacIdentityCard::roundedGB(499'999'999), 0);
    EXPECT_EQ(MacIdentityCard::roundedGB(500'000'000), 1);
    EXPECT_EQ(MacIdentityCard::roundedGB(1'500'000'000), 2);
}

TEST(MacIdentityCard, OsVersionHasNameTwoVersionNumbersAndCodenameWhenThereIsOne)
{
    using OsRelease = PlatformFacts::OsRelease;
    // Only the first two version numbers are kept, so 15.3.1 becomes 15.3. An empty version or
    // codename must also drop its separating space, otherwise "Linux" would end in blanks.
    EXPECT_EQ(MacIdentityCard::osVersion(OsRelease{"macOS", "15.3.1", "Sequoia"}), u"macOS 15.3 Sequoia"_s);
    EXPECT_EQ(MacIdentityCard::osVersion(OsRelease{"macOS", "16.0", ""}), u"macOS 16.0"_s);
    EXPECT_EQ(MacIdentityCard::osVersion(OsRelease{"Linux", "", ""}), u"Linux"_s);

    struct Case {
        const char* folder;
        QString text;
    };
    // Each folder is a fixture standing in for /etc. The expected texts show that quotes and
    // backslash escapes are resolved, that 3.19 carries no patch number, and that the last case
    // falls back to plain Linux.
    const Case cases[] = {
        {"debian-12", u"Debian GNU/Linux 12 bookworm"_s},
        {"quoted-no-codename", u"Orvanel Test \\OS 16.0"_s},
        {"patch-version", u"Alpine \"Edge\" Linux 3.19"_s},
        {"none", u"Linux"_s},
    };
    for (const Case& c : cases) {
        SystemRoots roots;
        roots.etc = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "etc" / c.folder;
        EXPECT_EQ(MacIdentityCard::osVersion(roots), c.text) << c.folder;
    }
}

TEST(MacIdentityCard, CodenamesOfTheTableOnly)
{
    // The table has a gap between 15 and 26, so 16 must not borrow a neighbour's name. QString
    // compares null and empty as equal, so these checks accept either for an unknown version.
    EXPECT_EQ(MacIdentityCard::codename(11), u"Big Sur"_s);
    EXPECT_EQ(MacIdentityCard::codename(15), u"Sequoia"_s);
    EXPECT_EQ(MacIdentityCard::codename(26), u"Tahoe"_s);
    EXPECT_EQ(MacIdentityCard::codename(16), QString());
    EXPECT_EQ(MacIdentityCard::codename(10), QString());
}

TEST(MacIdentityCard, AccountFullNameIsCapitalisedWordByWord)
{
    // Only the first letter of a word changes: dUPONT becomes DUPONT, its other letters untouched.
    // A hyphen does not start a new word, and runs of spaces shrink to one. A name with no letters
    // left is nullopt, which lets a caller tell it from a real name.
    EXPECT_EQ(MacIdentityCard::capitalisedFullName(u"jeanne  martin"_s), u"Jeanne Martin"_s);
    EXPECT_EQ(MacIdentityCard::capitalisedFullName(u"marie-claire dUPONT"_s), u"Marie-claire DUPONT"_s);
    EXPECT_EQ(MacIdentityCard::capitalisedFullName(u" élodie "_s), u"Élodie"_s);
    EXPECT_EQ(MacIdentityCard::capitalisedFullName(u"   "_s), std::nullopt);
    EXPECT_EQ(MacIdentityCard::capitalisedFullName(QString()), std::nullopt);
}

TEST(MacIdentityCard, RegionAndLanguageAreNamedInFrench)
{
    // The names stay French whatever locale is passed in, and the language gets a capital first
    // letter. The C locale has no country or language to show, so both are absent.
    EXPECT_EQ(MacIdentityCard::region(QLocale(u"en_US"_s)), u"États-Unis"_s);
    EXPECT_EQ(MacIdentityCard::language(QLocale(u"en_US"_s)), u"Anglais"_s);
    EXPECT_EQ(MacIdentityCard::region(QLocale(u"fr_FR"_s)), u"France"_s);
    EXPECT_EQ(MacIdentityCard::language(QLocale(u"fr_FR"_s)), u"Français"_s);
    EXPECT_EQ(MacIdentityCard::language(QLocale(u"de_CH"_s)), u"Allemand"_s);
    EXPECT_EQ(MacIdentityCard::region(QLocale::c()), std::nullopt);
    EXPECT_EQ(MacIdentityCard::language(QLocale::c()), std::nullopt);
}

TEST(MacIdentityCard, UnreadableSourcesAreAbsentNotZero)
{
    SystemRoots roots;
    roots.proc = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "no-proc";
    roots.sys = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "no-sys";
    roots.rootVolume = std::filesystem::path(ORVANEL_FIXTURES_DIR) / "no-volume";
    EXPECT_EQ(MacIdentityCard::memoryBytes(roots), std::nullopt);
    EXPECT_EQ(MacIdentityCard::diskGB(roots), std::nullopt);
    EXPECT_EQ(MacIdentityCard::uptime(roots), std::nullopt);
    EXPECT_EQ(MacIdentityCard::serialNumber(roots), std::nullopt);
}

// This machine: the memory is MemTotal, the figure the agent's samples carry.
TEST(MacIdentityCard, MemoryIsThisMachinesMemTotal)
{
    // The expected figure is parsed here separately from the card. "MemTotal:" is 9 characters
    // long, and the stream skips the padding and stops before the unit. The file counts in KiB,
    // hence the factor of 1024 below.
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    std::uint64_t kib = 0;
    while (std::getline(meminfo, line))
        if (line.starts_with("MemTotal:")) std::istringstream(line.substr(9)) >> kib;
    ASSERT_GT(kib, 0u);
    EXPECT_EQ(MacIdentityCard::memoryBytes(), kib * 1024);
}

// One version everywhere: the account page's and the settings page's are the project's own, never the fallback.
TEST(MacIdentityCard, AppVersionIsTheBuiltVersion)
{
    EXPECT_FALSE(MacIdentityCard::appVersion().isEmpty());
    EXPECT_TRUE(MacIdentityCard::appVersion().front().isDigit());
    EXPECT_EQ(MacIdentityCard::appVersion(), QString::fromUtf8(OrvanelBuild::kBuild));
}

// hostnamed's one property the card reads, served from a thread of its own so the card's blocking call on the test
// thread gets its answer.
class FakeHostname1 : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.hostname1")
    Q_PROPERTY(QString PrettyHostname READ prettyHostname)
public:
    QString pretty;
    // Runs on the service thread once the object has moved there. No lock is needed because
    // publish() sets the text before that thread starts, and nothing changes it afterwards.
    QString prettyHostname() const { return pretty; }
};

class HostnameOverBus : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(bus.isRunning()); }
    // The thread must have stopped before the members are destroyed, since destroying a running
    // QThread aborts the program.
    void TearDown() override
    {
        serviceThread.quit();
        serviceThread.wait();
    }
    bool publish(const QString& pretty)
    {
        // Created without a parent, because moveToThread refuses an object that has one. Its
        // deletion is tied to the thread's finished signal, so TearDown also frees it.
        auto* service = new FakeHostname1;
        service->pretty = pretty;
        service->moveToThread(&serviceThread);
        QObject::connect(&serviceThread, &QThread::finished, service, &QObject::deleteLater);
        serviceThread.start();
        QDBusConnection server = bus.connect(u"hostname1-server"_s);
        // The object is registered before the service name, so a client that finds the name also
        // finds the property behind it. A failure of either step makes publish() return false.
        return server.registerObject(u"/org/freedesktop/hostname1"_s, service, QDBusConnection::ExportAllProperties) &&
               server.registerService(u"org.freedesktop.hostname1"_s);
    }
    PrivateBus bus;
    QThread serviceThread;
};

TEST_F(HostnameOverBus, PrettyNameFromHostnamed)
{
    ASSERT_TRUE(publish(u"Portable de Jeanne"_s));
    EXPECT_EQ(MacIdentityCard::hostname(bus.connect(u"client"_s)), u"Portable de Jeanne"_s);
}

TEST_F(HostnameOverBus, KernelHostNameWithoutHostnamedOrWithAnEmptyPrettyName)
{
    // Must not be empty, or the comparisons below could pass without a host name having been read.
    const QString kernelName = QSysInfo::machineHostName();
    ASSERT_FALSE(kernelName.isEmpty());
    // This lookup has to come before publish(), while no one owns the hostname1 name. The second
    // one then finds a service whose pretty name is empty, and both must end at the kernel's name.
    EXPECT_EQ(MacIdentityCard::hostname(bus.connect(u"client"_s)), kernelName);
    ASSERT_TRUE(publish(QString()));
    EXPECT_EQ(MacIdentityCard::hostname(bus.connect(u"client2"_s)), kernelName);
}

}  // namespace

#include "MacIdentityCardTest.moc"

// A machine below a temporary root: a DMI product name, a cpuinfo and a processor topology, each when given.
class MachineFixture {
public:
    // Redirects only proc and sys; the other roots keep their defaults.
    SystemRoots roots() const
    {
        SystemRoots r;
        r.proc = base() / "proc";
        r.sys = base() / "sys";
        return r;
    }
    void write(const std::filesystem::path& relative, const std::string& text) const
    {
        // Parent folders are made on demand. The temporary stream closes at the end of its
        // statement, so the file is complete when write() returns, and a second write replaces the
        // text.
        std::filesystem::create_directories((base() / relative).parent_path());
        std::ofstream(base() / relative) << text;
    }
    // `threads` logical processors, two per core, on one package.
    void topology(int threads) const
    {
        // Integer division pairs the threads: 8 of them get core ids 0, 0, 1, 1, 2, 2, 3, 3, which
        // makes 4 distinct cores.
        for (int cpu = 0; cpu < threads; ++cpu) {
            const std::string folder = "sys/devices/system/cpu/cpu" + std::to_string(cpu) + "/topology/";
            write(folder + "physical_package_id", "0\n");
            write(folder + "core_id", std::to_string(cpu / 2) + "\n");
        }
        // The folder name cpufreq also begins with "cpu", so a count that matched on the prefix
        // alone would go wrong here.
        write("sys/devices/system/cpu/cpufreq/policy0/scaling_governor", "powersave\n");  // not a processor
    }

private:
    std::filesystem::path base() const { return std::filesystem::path(dir.path().toStdString()); }
    QTemporaryDir dir;
};

TEST(MacIdentityCard, ModelFamilyFromTheProductName)
{
    // "MacBook" is a prefix of the Pro and Air names, so the order or exactness of matching
    // matters. Names outside the known families, Mac13,1 among them, pass through unchanged except
    // for the line break that the file adds.
    const std::pair<const char*, const char16_t*> cases[] = {
        {"MacBookPro18,3", u"MacBook Pro"},
        {"MacBookAir10,1", u"MacBook Air"},
        {"MacBook10,1", u"MacBook"},
        {"iMac21,1", u"iMac"},
        {"Macmini9,1", u"Mac mini"},
        {"MacStudio1,1", u"Mac Studio"},
        {"MacPro7,1", u"Mac Pro"},
        {"Mac13,1", u"Mac13,1"},
        {"ThinkPad X1 Carbon", u"ThinkPad X1 Carbon"},
    };
    for (const auto& [product, family] : cases) {
        SCOPED_TRACE(product);
        MachineFixture machine;
        machine.write("sys/class/dmi/id/product_name", std::string(product) + "\n");
        EXPECT_EQ(MacIdentityCard::modelName(machine.roots()), QString::fromUtf16(family));
    }
    MachineFixture bare;
    // The fallback word belongs to modelName alone; the raw hw.model lookup still reports that
    // there is nothing.
    EXPECT_EQ(MacIdentityCard::modelName(bare.roots()), u"Ordinateur"_s);
    EXPECT_FALSE(MacIdentityCard::sysctl("hw.model", bare.roots()));
}

TEST(MacIdentityCard, KernelValuesFromThisSystemsSources)
{
    MachineFixture machine;
    // Two processors with different model names show that the first one is taken.
    machine.write("proc/cpuinfo", "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R) Core(TM) "
                                  "i7-8650U CPU @ 1.90GHz\n\nprocessor\t: 1\nmodel name\t: other\n");
    machine.topology(8);
    EXPECT_EQ(MacIdentityCard::sysctl("machdep.cpu.brand_string", machine.roots()),
              u"Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz"_s);
    EXPECT_EQ(MacIdentityCard::sysctl("hw.physicalcpu", machine.roots()), u"4"_s);  // 8 threads on 4 cores
    EXPECT_FALSE(MacIdentityCard::sysctl("hw.memsize", machine.roots()));           // not one we read

    MachineFixture bare;
    // A value made only of blanks counts as missing, and without topology files there is no core
    // count either.
    bare.write("proc/cpuinfo", "processor\t: 0\nmodel name\t:   \n");
    EXPECT_FALSE(MacIdentityCard::sysctl("machdep.cpu.brand_string", bare.roots()));
    EXPECT_FALSE(MacIdentityCard::sysctl("hw.physicalcpu", bare.roots()));
    // A core id that is not a number makes the count absent instead of being taken as core 0.
    bare.write("sys/devices/system/cpu/cpu0/topology/core_id", "zero\n");
    bare.write("sys/devices/system/cpu/cpu0/topology/physical_package_id", "0\n");
    EXPECT_FALSE(MacIdentityCard::sysctl("hw.physicalcpu", bare.roots()));
}
