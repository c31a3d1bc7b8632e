// The system volume, its watcher and the audio outputs, over outputs the test lays out.

#include "V5VolumeSysteme.h"

#include "FakeAudioDevices.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Write = FakeAudioDevices::Write;

// Queued calls travel as MetaCall events, and a null receiver means those of every object in this
// thread. No event loop runs here, so a test changes the outputs, calls this, then checks what a
// watcher made of it.
void deliverEvents() { QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); }

// Each test starts from its own two outputs, which differ in both volume and mute, so a value read
// from the wrong one shows. A test sets the fields of devices directly to lay out a case, and uses
// its change calls when a watcher has to hear of it.
class V5VolumeSystemeTest : public testing::Test {
protected:
    V5VolumeSystemeTest()
    {
        // No mute is given for output 1, and the tests expect it to read as not muted.
        devices.outputs[1] = {.name = "Haut-parleurs", .transport = AudioTransport::builtIn, .main = 0.4};
        devices.outputs[2] = {.name = "Casque USB", .transport = AudioTransport::usb, .main = 0.7, .mute = true};
        devices.defaultId = 1;
    }
    FakeAudioDevices devices;
};

}  // namespace

TEST_F(V5VolumeSystemeTest, ReadsTheDefaultOutputsVolumeAndMute)
{
    EXPECT_EQ(V5VolumeSysteme::volume(devices), (V5VolumeSysteme::Lecture{0.4, false}));
    // Setting the field is enough: volume() looks up the default output at each call, so no event
    // is needed.
    devices.defaultId = 2;
    EXPECT_EQ(V5VolumeSysteme::volume(devices), (V5VolumeSysteme::Lecture{0.7, true}));
    devices.outputs[2].mute.reset();  // no mute control: not muted
    EXPECT_EQ(V5VolumeSysteme::volume(devices), (V5VolumeSysteme::Lecture{0.7, false}));
    // Without a default output there is nothing to read or to set. The setter reports false and
    // leaves both outputs alone instead of picking one.
    devices.defaultId.reset();
    EXPECT_EQ(V5VolumeSysteme::volume(devices), std::nullopt);
    EXPECT_FALSE(V5VolumeSysteme::reglerVolume(0.5, devices));
    EXPECT_TRUE(devices.writes.empty());
}

TEST_F(V5VolumeSystemeTest, AWriteIsClampedToZeroToOne)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Each pair is the volume asked for and the one that reaches the output: 1.7 becomes 1, -0.2
    // becomes 0. NaN has to end at 0, and it needs care because every ordering comparison with it
    // is false, so a plain clamp can let it through.
    const std::vector<std::pair<double, float>> cases = {{0.25, 0.25f},        {1.7, 1.0f},  {inf, 1.0f}, {-0.2, 0.0f},
                                                         {std::nan(""), 0.0f}, {-inf, 0.0f}, {1.0, 1.0f}};
    for (const auto& [asked, written] : cases) {
        SCOPED_TRACE(asked);
        devices.writes.clear();
        EXPECT_TRUE(V5VolumeSysteme::reglerVolume(asked, devices));
        // The whole list is compared, so a second write would fail too. The 0 is the main control;
        // a channel has its own number there, as the next test shows.
        EXPECT_EQ(devices.writes, (std::vector<Write>{{1, 0, written}}));
    }
}

TEST_F(V5VolumeSystemeTest, AnOutputWithChannelVolumesOnlyHasNoVolumeButCanBeSet)
{
    // With no main control the reading stays empty: the channels are not combined into one value.
    // Setting still works, by writing the same volume to each channel, so 0.5 gives one write to
    // channel 1 and one to channel 2.
    devices.outputs[3] = {.name = "Interface", .main = std::nullopt, .channelControls = {1, 2}};
    devices.defaultId = 3;
    EXPECT_EQ(V5VolumeSysteme::volume(devices), std::nullopt);
    // The watcher reads its output while it is being built, so its values can be checked without
    // delivering events.
    const V5VeilleDuVolume watcher(devices);
    EXPECT_EQ(watcher.valeur(), std::nullopt);
    EXPECT_FALSE(watcher.muet());

    EXPECT_TRUE(V5VolumeSysteme::reglerVolume(0.5, devices));
    EXPECT_EQ(devices.writes, (std::vector<Write>{{3, 1, 0.5f}, {3, 2, 0.5f}}));

    // A main control that cannot be set falls back to the channels too; one channel is enough.
    devices.writes.clear();
    devices.outputs[3] = {.name = "Interface", .main = 0.3, .mainSettable = false, .channelControls = {2}};
    EXPECT_TRUE(V5VolumeSysteme::reglerVolume(0.8, devices));
    EXPECT_EQ(devices.writes, (std::vector<Write>{{3, 2, 0.8f}}));
    // With the main control not settable and no channel left, no control can take the volume, and
    // the setter says so by returning false.
    devices.outputs[3].channelControls.clear();
    EXPECT_FALSE(V5VolumeSysteme::reglerVolume(0.8, devices));
}

TEST_F(V5VolumeSystemeTest, ListsNamedOutputsWithChannelsAndTheirKind)
{
    devices.outputs[3] = {.name = "Micro", .channels = 0};  // records only
    devices.outputs[4] = {.name = std::nullopt};            // no name
    devices.outputs[5] = {.name = "Écouteurs", .transport = AudioTransport::bluetooth};
    devices.outputs[6] = {.name = "Écran", .transport = AudioTransport::display};
    devices.outputs[7] = {.name = "Sortie nulle", .transport = AudioTransport::other};
    // Outputs 3 and 4 are missing: one has no channel to play on, the other no name to show. The
    // rest come in the order of their ids, and only the default, 1, is marked as chosen.
    const std::vector<V5SortieAudio> expected = {
        {1, "Haut-parleurs", true, V5SorteDeSortie::integre}, {2, "Casque USB", false, V5SorteDeSortie::usb},
        {5, "Écouteurs", false, V5SorteDeSortie::bluetooth},  {6, "Écran", false, V5SorteDeSortie::ecran},
        {7, "Sortie nulle", false, V5SorteDeSortie::autre},
    };
    EXPECT_EQ(V5SortiesAudio::disponibles(devices), expected);

    devices.defaultId.reset();  // the default cannot be read: nothing is chosen
    for (const V5SortieAudio& sortie : V5SortiesAudio::disponibles(devices)) EXPECT_FALSE(sortie.choisie) << sortie.nom;
    // An unreadable list gives an empty result, the same as a server without outputs.
    devices.listReadable = false;
    EXPECT_TRUE(V5SortiesAudio::disponibles(devices).empty());
}

TEST(V5SortesDeSortieTest, EachTransportHasItsKind)
{
    const std::vector<std::tuple<AudioTransport, V5SorteDeSortie, std::string_view>> cases = {
        {AudioTransport::builtIn, V5SorteDeSortie::integre, "integre"},
        {AudioTransport::bluetooth, V5SorteDeSortie::bluetooth, "bluetooth"},
        {AudioTransport::usb, V5SorteDeSortie::usb, "usb"},
        {AudioTransport::display, V5SorteDeSortie::ecran, "ecran"},
        {AudioTransport::other, V5SorteDeSortie::autre, "autre"},
    };
    for (const auto& [transport, sorte, raw] : cases) {
        EXPECT_EQ(V5SortesDeSortie::depuis(transport), sorte) << raw;
        EXPECT_EQ(V5SortesDeSortie::rawValue(sorte), raw);
    }
    // No transport in the table gives these two kinds, so only their text is checked.
    EXPECT_EQ(V5SortesDeSortie::rawValue(V5SorteDeSortie::casque), "casque");
    EXPECT_EQ(V5SortesDeSortie::rawValue(V5SorteDeSortie::airplay), "airplay");
}

TEST_F(V5VolumeSystemeTest, TheWatcherFollowsItsOutputAndMovesWithTheDefault)
{
    V5VeilleDuVolume watcher(devices);
    // The spies are attached after the watcher's first reading, so their counts hold later changes
    // only.
    QSignalSpy valeurs(&watcher, &V5VeilleDuVolume::valeurChanged);
    QSignalSpy sourdines(&watcher, &V5VeilleDuVolume::muetChanged);
    EXPECT_EQ(watcher.valeur(), 0.4);
    EXPECT_EQ(watcher.ecoute(), 1u);
    EXPECT_EQ(devices.listenedDevices(AudioDeviceProperty::volume), std::vector<std::uint32_t>{1});
    EXPECT_EQ(devices.listenedDevices(AudioDeviceProperty::mute), std::vector<std::uint32_t>{1});

    // Both changes wait for a single delivery, yet each property signals once and on its own.
    devices.changeVolume(1, 0.6);
    devices.changeMute(1, true);
    deliverEvents();
    EXPECT_EQ(watcher.valeur(), 0.6);
    EXPECT_TRUE(watcher.muet());
    EXPECT_EQ(valeurs.count(), 1);
    EXPECT_EQ(sourdines.count(), 1);

    // Two events that change nothing publish nothing.
    devices.poke(1, AudioDeviceProperty::volume);
    // The signals follow a change of value, not the arrival of an event: the re-read finds 0.6 and
    // muted again.
    devices.poke(1, AudioDeviceProperty::mute);
    deliverEvents();
    EXPECT_EQ(valeurs.count(), 1);
    EXPECT_EQ(sourdines.count(), 1);

    // Headphones become the default: both listeners move, one re-read, the old output is no longer heard.
    const int readsBefore = devices.volumeReads;
    devices.changeDefault(2);
    deliverEvents();
    EXPECT_EQ(devices.volumeReads - readsBefore, 1);
    EXPECT_EQ(watcher.ecoute(), 2u);
    EXPECT_EQ(devices.listenedDevices(AudioDeviceProperty::volume), std::vector<std::uint32_t>{2});
    EXPECT_EQ(devices.listenedDevices(AudioDeviceProperty::mute), std::vector<std::uint32_t>{2});
    EXPECT_EQ(watcher.valeur(), 0.7);
    EXPECT_EQ(valeurs.count(), 2);
    EXPECT_EQ(sourdines.count(), 1);  // muted before, muted now
    // Output 1 is no longer followed, so its move to 0.1 must not replace the 0.7 of output 2.
    devices.changeVolume(1, 0.1);
    deliverEvents();
    EXPECT_EQ(watcher.valeur(), 0.7);
    EXPECT_EQ(valeurs.count(), 2);
}

TEST_F(V5VolumeSystemeTest, AnUnreadableDefaultSilencesTheWatcherUntilTheNextChange)
{
    devices.defaultId.reset();
    V5VeilleDuVolume watcher(devices);
    QSignalSpy valeurs(&watcher, &V5VeilleDuVolume::valeurChanged);
    EXPECT_EQ(watcher.valeur(), std::nullopt);
    EXPECT_FALSE(watcher.muet());
    EXPECT_EQ(watcher.ecoute(), std::nullopt);
    EXPECT_TRUE(devices.listenedDevices(AudioDeviceProperty::volume).empty());
    // The volume of output 1 changes while nobody listens to it: no signal now, but 0.9 is what
    // the watcher finds once that output becomes the default.
    devices.changeVolume(1, 0.9);
    deliverEvents();
    EXPECT_EQ(valeurs.count(), 0);

    // A watcher without an output still listens for a new default, which is how it recovers by
    // itself.
    devices.changeDefault(1);
    deliverEvents();
    EXPECT_EQ(watcher.valeur(), 0.9);
    EXPECT_EQ(valeurs.count(), 1);

    // The server went away: back to none.
    devices.changeDefault(std::nullopt);
    deliverEvents();
    EXPECT_EQ(watcher.valeur(), std::nullopt);
    EXPECT_EQ(watcher.ecoute(), std::nullopt);
    EXPECT_TRUE(devices.listenedDevices(AudioDeviceProperty::mute).empty());
}

TEST_F(V5VolumeSystemeTest, AWatcherRemovesExactlyItsListenersEvenMidEvent)
{
    const V5VeilleDuVolume other(devices);
    // The listeners of one watcher serve as the unit, so the test does not depend on how many a
    // watcher adds.
    const std::size_t othersListeners = devices.listenerCount();
    auto watcher = std::make_unique<V5VeilleDuVolume>(devices);
    EXPECT_EQ(devices.listenerCount(), 2 * othersListeners);

    devices.changeVolume(1, 0.2);  // on its way to both watchers
    devices.changeDefault(2);
    // The watcher goes while its events are still queued. Delivering them afterwards must neither
    // reach the destroyed object nor disturb the other watcher.
    watcher.reset();
    EXPECT_EQ(devices.listenerCount(), othersListeners);
    deliverEvents();
    // The surviving watcher ends on the 0.7 of output 2, not on the 0.2 sent just before the
    // default moved. Its listeners moved with it, so the total stays the same.
    EXPECT_EQ(other.valeur(), 0.7);
    EXPECT_EQ(devices.listenerCount(), othersListeners);
}

TEST(PulseSinkTransportTest, TheBusAndActivePortGiveTheKind)
{
    // The four strings are passed in this order to pulseSinkTransport; a null one stands for a
    // property or port that the sink does not have.
    struct Case {
        const char *bus, *api, *portName, *portDescription;
        AudioTransport expected;
    };
    // Either the bus or the api is enough for bluetooth. On the pci bus the port decides: HDMI or
    // DisplayPort in its name or its description gives a display, so "iec958-stereo-output" counts
    // as one through "DisplayPort 2". Other pci ports, or none, are built in.
    const std::vector<Case> cases = {
        {"bluetooth", nullptr, "headset-output", "Headset", AudioTransport::bluetooth},
        {nullptr, "bluez", nullptr, nullptr, AudioTransport::bluetooth},
        {"usb", "alsa", "analog-output", "Analog Output", AudioTransport::usb},
        {"pci", "alsa", "hdmi-output-0", "HDMI / DisplayPort", AudioTransport::display},
        {"pci", "alsa", "[Out] HDMI1", nullptr, AudioTransport::display},
        {"pci", "alsa", "iec958-stereo-output", "DisplayPort 2", AudioTransport::display},
        {"pci", "alsa", "analog-output-speaker", "Speakers", AudioTransport::builtIn},
        {"pci", "alsa", nullptr, nullptr, AudioTransport::builtIn},
        {nullptr, nullptr, nullptr, nullptr, AudioTransport::other},  // a null sink
        {"network", nullptr, nullptr, nullptr, AudioTransport::other},
        {"USB", nullptr, nullptr, nullptr, AudioTransport::other},  // the property is lower case
    };
    // A null const char* must not be streamed, so a dash takes its place in the failure message.
    for (const Case& c : cases)
        EXPECT_EQ(pulseSinkTransport(c.bus, c.api, c.portName, c.portDescription), c.expected)
            << (c.bus ? c.bus : "-") << " " << (c.portName ? c.portName : "-");
}
