// The end-of-timer sounds on the real media back end: every recording the program ships and every theme sound it
// stands in for decodes, and a sound that cannot be had rings nothing.

#include "V5LecteurMultimedia.h"
#include "V5SonDeFin.h"
#include "V5Sonnerie.h"

#include "Defaults/Defaults.h"
#include "ManualClock.h"

#include <QAudioDecoder>
#include <QAudioDevice>
#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <set>

namespace {

struct Decoded {
    qint64 frames = 0;
    QString error;
};

// Decodes the whole file without an output device.
Decoded decode(const QString& path)
{
    Decoded result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("unreadable");
        return result;
    }
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    QAudioDecoder decoder;
    decoder.setSourceDevice(&buffer);
    // Asked for one plain format: left to choose, the back end fails to settle one for a mono MP3.
    QAudioFormat format;
    format.setSampleRate(44'100);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    decoder.setAudioFormat(format);
    QEventLoop loop;
    QObject::connect(&decoder, &QAudioDecoder::bufferReady, [&] { result.frames += decoder.read().frameCount(); });
    QObject::connect(&decoder, &QAudioDecoder::finished, &loop, &QEventLoop::quit);
    QObject::connect(&decoder, qOverload<QAudioDecoder::Error>(&QAudioDecoder::error), [&] {
        result.error = decoder.errorString().isEmpty() ? QStringLiteral("error") : decoder.errorString();
        loop.quit();
    });
    QTimer::singleShot(20'000, &loop, [&] {
        result.error = QStringLiteral("timed out");
        loop.quit();
    });
    decoder.start();
    loop.exec();
    return result;
}

std::set<std::string> shippedRecordings()
{
    std::set<std::string> names;
    for (const V5SonDeFin son : V5SonsDeFin::tous)
        for (const auto& locale : {std::optional<QLocale>(QLocale(QStringLiteral("fr_FR"))), std::optional<QLocale>()})
            if (const auto name = V5SonsDeFin::fichier(son, locale)) names.insert(*name);
    return names;
}

}  // namespace

TEST(V5LecteurMultimediaTest, EveryShippedRecordingDecodes)
{
    const auto names = shippedRecordings();
    ASSERT_EQ(names.size(), 15u);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const Decoded decoded = decode(QStringLiteral(":/Sounds/%1.mp3").arg(QString::fromStdString(name)));
        EXPECT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
        EXPECT_GT(decoded.frames, 10'000);  // a quarter of a second or more
    }
}

TEST(V5LecteurMultimediaTest, EveryThemeSoundStandingForASystemSoundDecodes)
{
    for (const V5SonDeFin son : V5SonsDeFin::de(V5SonsDeFin::Famille::classique)) {
        const auto theme = V5SonsDeFin::sonDuTheme(son);
        ASSERT_TRUE(theme);
        const QString name = QString::fromUtf8(theme->data(), static_cast<qsizetype>(theme->size()));
        SCOPED_TRACE(name.toStdString());
        const Decoded decoded = decode(QStringLiteral("/usr/share/sounds/freedesktop/stereo/%1.oga").arg(name));
        EXPECT_TRUE(decoded.error.isEmpty()) << decoded.error.toStdString();
        EXPECT_GT(decoded.frames, 1'000);
    }
}

TEST(V5LecteurMultimediaTest, AMissingRecordingRingsNothingAndTheProgramsOwnAreFound)
{
    QTemporaryDir settings;
    QTemporaryDir root;  // a resource root without "Sounds/bol.mp3"
    const Defaults defaults(Defaults::kStandardSuite, std::filesystem::path(settings.path().toStdString()));
    const ManualClock clock;
    V5LecteurMultimedia lecteur;
    V5Sonnerie player(lecteur, &defaults, clock, root.path(), {});
    EXPECT_EQ(player.sonner(V5SonDeFin::bol), 0);
    EXPECT_FALSE(player.apercu(V5SonDeFin::bol));
    EXPECT_EQ(player.son(V5SonDeFin::bol, root.path()), nullptr);

    // The program's resources hold every recording; loading one needs no output device.
    for (const V5SonDeFin son : V5SonsDeFin::de(V5SonsDeFin::Famille::maison))
        EXPECT_NE(player.son(son, QStringLiteral(":/")), nullptr) << V5SonsDeFin::rawValue(son);
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        // Without a device nothing starts: the player's own path for a sound that will not play.
        V5Sonnerie onResources(lecteur, &defaults, clock, QStringLiteral(":/"), {});
        EXPECT_EQ(onResources.sonner(V5SonDeFin::diapason), 0);
        EXPECT_FALSE(onResources.apercu(V5SonDeFin::comptoir));
        EXPECT_EQ(clock.pendingTimers(), 0u);
    }
}
