/*
 * Drives V5VisionLecteur over a scripted image analysis and a hand-moved clock, so that time
 * limits, cancellation and caching can be tested without real images or waiting. The reader
 * samples the candidates, reduces and classifies them in a first pass, then reads text from those
 * whose labels call for it. The fake takes its answers from a Script shared with the test and logs
 * there what was opened and read. A log that has not grown after a second call shows that the
 * answer came from the cache.
 */
#include "Vision/V5VisionLecteur.h"

#include "ManualClock.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <mutex>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// The defaults describe an image that opens but shows no label, face or text, so a test names only
// the fields it is about.
struct FakeImage {
    bool decodable = true;
    std::vector<ImageLabel> labels;
    int faces = 0;
    QStringList text;
    std::chrono::milliseconds classifyTime{0};  // the clock moves this much while the image is classified
    bool cancelWhileClassifying = false;
};

// Scripted analysis: what each path shows, and a log of what was opened and read.
struct Script {
    std::map<QString, FakeImage> images;
    std::mutex log;  // workers may open images at once
    QStringList opened;
    QStringList readForText;
    // Must be set before the first classification, which uses it without a null check. The fixture
    // does so in its constructor, and a test with its own Script does it by hand.
    ManualClock* clock = nullptr;
    // Handed to the reader as its cancellation token, so the fake and the reader look at the same
    // flag and an image can cancel the reading it is part of.
    std::shared_ptr<std::atomic<bool>> cancel = std::make_shared<std::atomic<bool>>(false);
};

// Keeps a reference to the Script, not a copy: the Script must outlive each reader that owns such
// an analysis, and changes made to it between two calls take effect in the next one.
class FakeAnalysis final : public ImageAnalysis {
public:
    explicit FakeAnalysis(Script& script) : m_script(script) {}

    std::optional<ReducedImage> reduce(const QString& path) override
    {
        {
            std::scoped_lock lock(m_script.log);
            // Logged before the lookup, so a file that cannot be decoded still counts as opened.
            m_script.opened.push_back(path);
        }
        // find() leaves the map untouched, which matters when workers call this at once;
        // operator[] would insert missing paths. A path absent from the script behaves like an
        // undecodable file.
        const auto found = m_script.images.find(path);
        if (found == m_script.images.end() || !found->second.decodable) return std::nullopt;
        ReducedImage reduced;
        reduced.originalSize = QSize(4, 4);
        reduced.image = QImage(4, 4, QImage::Format_RGB888);
        // The path travels inside the image as a text entry. The later steps receive only the
        // ReducedImage and use this entry to find their script.
        reduced.image.setText(u"path"_s, path);
        return reduced;
    }
    ImageObservations classifyAndCountFaces(const ReducedImage& image) override
    {
        const FakeImage& fake = m_script.images.at(image.image.text(u"path"_s));
        // Time passes here and nowhere else in the fake, so with 500 ms per image the clock stands
        // at 6.5 s after the thirteenth.
        m_script.clock->advance(fake.classifyTime);
        // The flag goes up during the work on this image, whose observations are still returned.
        // The reader can notice it only afterwards.
        if (fake.cancelWhileClassifying) m_script.cancel->store(true);
        return {fake.labels, fake.faces};
    }
    QStringList recognizeText(const ReducedImage& image) override
    {
        const QString path = image.image.text(u"path"_s);
        {
            std::scoped_lock lock(m_script.log);
            m_script.readForText.push_back(path);
        }
        return m_script.images.at(path).text;
    }

private:
    Script& m_script;
};

// The index is padded to two digits, as in "03.jpg", so paths sort in the same order as indices up
// to 99.
QString pathOf(int i) { return u"/home/a/Images/%1.jpg"_s.arg(i, 2, 10, QChar(u'0')); }

std::vector<V5ImageCandidate> candidates(int count)
{
    std::vector<V5ImageCandidate> list;
    for (int i = 0; i < count; ++i) list.push_back({pathOf(i), 1000, Date(100)});
    return list;
}

class VisionLecteur : public testing::Test {
protected:
    VisionLecteur() { script.clock = &clock; }

    V5RegardImages read(const QString& folder, std::optional<Date> fingerprint, std::vector<V5ImageCandidate> list,
                        V5VisionLecteur::Annulation cancel = {})
    {
        return reader.regardEnAttente(folder, fingerprint, std::move(list), std::move(cancel));
    }
    void showEverywhere(int count, const FakeImage& image)
    {
        for (int i = 0; i < count; ++i) script.images[pathOf(i)] = image;
    }

    // Declaration order matters: the reader is built last from the clock and the script and
    // destroyed first, so its analysis never refers to a script that is gone.
    ManualClock clock;
    Script script;
    V5VisionLecteur reader{std::make_unique<FakeAnalysis>(script), clock};
    const QString folder = u"/home/a/Images"_s;
};

}  // namespace

TEST_F(VisionLecteur, SameFingerprintIsServedFromTheCacheWithoutOpeningAFile)
{
    showEverywhere(3, FakeImage{.labels = {{u"text"_s, 0.9f}}});
    const V5RegardImages first = read(folder, Date(5), candidates(3));
    EXPECT_EQ(first.examinees, 3);
    const qsizetype opened = script.opened.size();

    EXPECT_EQ(read(folder, Date(5), candidates(1)), first);  // the list differs: the path alone is the key
    EXPECT_EQ(script.opened.size(), opened);

    read(folder, Date(6), candidates(3));  // a changed date reads again
    EXPECT_GT(script.opened.size(), opened);
    const qsizetype afterChange = script.opened.size();
    read(folder, std::nullopt, candidates(3));  // absent matches absent only
    EXPECT_GT(script.opened.size(), afterChange);
    const qsizetype afterAbsent = script.opened.size();
    read(folder, std::nullopt, candidates(3));
    EXPECT_EQ(script.opened.size(), afterAbsent);
}

TEST_F(VisionLecteur, RefusedPathsAndEmptyListsStayUncached)
{
    showEverywhere(2, FakeImage{});
    EXPECT_EQ(read(u"/home/a/.cache/thumbnails"_s, Date(1), candidates(2)), V5RegardImages{});
    EXPECT_TRUE(script.opened.isEmpty());
    // Uses the same folder and date as the call below. If the empty result had been stored, that
    // call would get it back instead of examining 2 images.
    EXPECT_EQ(read(folder, Date(1), {}), V5RegardImages{});
    // Nothing was stored: the same call with candidates now reads them.
    EXPECT_EQ(read(folder, Date(1), candidates(2)).examinees, 2);
}

TEST_F(VisionLecteur, AGivenRuleDecidesWhichFoldersAreRead)
{
    showEverywhere(2, FakeImage{});
    // The given rule replaces the usual one: it accepts a folder under /tmp/, which
    // V5RegardRegles::autorise refuses. It is asked about the folder and not about each image,
    // since the candidates' own paths would fail it.
    V5VisionLecteur onlyScratch(std::make_unique<FakeAnalysis>(script), clock,
                                [](const QString& sur) { return sur == u"/tmp/scratch"_s; });
    EXPECT_EQ(onlyScratch.regardEnAttente(folder, Date(1), candidates(2)), V5RegardImages{});
    EXPECT_TRUE(script.opened.isEmpty());
    EXPECT_EQ(onlyScratch.regardEnAttente(u"/tmp/scratch"_s, Date(1), candidates(2)).examinees, 2);
}

TEST_F(VisionLecteur, ThirtyCandidatesAreSampledToTwentyFour)
{
    showEverywhere(30, FakeImage{});
    const V5RegardImages result = read(folder, Date(1), candidates(30));
    // The total counts the whole list, while the number examined counts the sample. The latter
    // equals the number of opened files here because every image decodes.
    EXPECT_EQ(result.total, 30);
    EXPECT_LE(result.examinees, 24);
    EXPECT_EQ(result.examinees, script.opened.size());
}

TEST_F(VisionLecteur, UndecodableFilesAreNotCountedAndTheResultIsCached)
{
    script.images[pathOf(0)] = FakeImage{.decodable = false};
    const V5RegardImages result = read(folder, Date(1), candidates(1));
    EXPECT_EQ(result.examinees, 0);
    EXPECT_EQ(result.total, 1);
    EXPECT_TRUE(result.enPhrases().isEmpty());
    // A result with nothing examined is stored too, so the undecodable file is not tried again
    // under the same date.
    read(folder, Date(1), candidates(1));
    EXPECT_EQ(script.opened.size(), 1);
}

TEST_F(VisionLecteur, LabelThresholdFollowsTheImagesLookedAt)
{
    // {images looked at, images showing the label, listed}
    const std::tuple<int, int, bool> cases[] = {{9, 2, true},  {9, 1, false},  {10, 2, true}, {10, 1, false},
                                                {15, 3, true}, {15, 2, false}, {24, 4, true}, {24, 3, false}};
    for (const auto& [looked, showing, listed] : cases) {
        // Each case gets its own clock, script and reader. Folder and date are the same
        // throughout, so a shared reader would answer later cases from its cache.
        ManualClock caseClock;
        Script caseScript;
        caseScript.clock = &caseClock;
        for (int i = 0; i < looked; ++i) {
            caseScript.images[pathOf(i)] = i < showing ? FakeImage{.labels = {{u"chart"_s, 0.5f}}} : FakeImage{};
        }
        V5VisionLecteur caseReader(std::make_unique<FakeAnalysis>(caseScript), caseClock);
        const V5RegardImages result = caseReader.regardEnAttente(folder, Date(1), candidates(looked));
        ASSERT_EQ(result.examinees, looked);
        EXPECT_EQ(result.classes.size(), listed ? 1 : 0) << looked << " looked at, " << showing << " showing";
    }
}

TEST_F(VisionLecteur, KeepsThreeConfidentLabelsAndOrdersClassesByCountThenText)
{
    for (int i = 0; i < 3; ++i) {
        script.images[pathOf(i)] = FakeImage{.labels = {{u"zebra"_s, 0.9f},
                                                        {u"low"_s, 0.45f},  // not strictly above
                                                        {u"apple"_s, 0.8f},
                                                        {u"bird"_s, 0.7f},
                                                        {u"fourth"_s, 0.6f}}};
    }
    script.images[pathOf(3)] = FakeImage{.labels = {{u"zebra"_s, 0.9f}}};
    const V5RegardImages result = read(folder, Date(1), candidates(4));
    // The cut to three labels is made per image, after the weak ones are dropped: "low" takes no
    // place, so "bird" is third and "fourth" is never counted, although three images show it.
    // Apple and bird tie at 3 and fall back to text order.
    ASSERT_EQ(result.classes.size(), 3);
    EXPECT_EQ(result.classes[0], (QPair<QString, int>{u"zebra"_s, 4}));
    EXPECT_EQ(result.classes[1], (QPair<QString, int>{u"apple"_s, 3}));
    EXPECT_EQ(result.classes[2], (QPair<QString, int>{u"bird"_s, 3}));
}

TEST_F(VisionLecteur, OnlyImagesWithATextLabelAmongTheirFirstThreeAreReadForText)
{
    script.images[pathOf(0)] =
        FakeImage{.labels = {{u"document"_s, 0.9f}, {u"cat"_s, 0.8f}, {u"dog"_s, 0.7f}}, .text = {u"Facture TOTAL"_s}};
    // Its "document" label is confident enough but comes fourth, so this image's text is never
    // asked for.
    script.images[pathOf(1)] =
        FakeImage{.labels = {{u"cat"_s, 0.9f}, {u"dog"_s, 0.8f}, {u"tree"_s, 0.7f}, {u"document"_s, 0.6f}},
                  .text = {u"jamais lu"_s}};
    script.images[pathOf(2)] = FakeImage{.labels = {{u"receipt"_s, 0.9f}}, .text = {}};
    const V5RegardImages result = read(folder, Date(1), candidates(3));
    // Two images are read but only one counts in lues, which takes in those that gave at least one
    // string.
    EXPECT_EQ(script.readForText, (QStringList{pathOf(0), pathOf(2)}));
    EXPECT_EQ(result.lues, 1);  // the receipt gave no string
    EXPECT_EQ(result.mots, (QStringList{u"facture"_s, u"total"_s}));
}

TEST_F(VisionLecteur, AtMostEightImagesAreReadForText)
{
    showEverywhere(9, FakeImage{.labels = {{u"text"_s, 0.9f}}, .text = {u"ligne"_s}});
    const V5RegardImages result = read(folder, Date(1), candidates(9));
    EXPECT_EQ(script.readForText.size(), 8);
    // All nine qualify; the first eight in candidate order are taken and the ninth is left.
    EXPECT_EQ(script.readForText.last(), pathOf(7));
    EXPECT_EQ(result.lues, 8);
}

TEST_F(VisionLecteur, AnImageWithThreeFacesCountsOnce)
{
    script.images[pathOf(0)] = FakeImage{.faces = 3};
    script.images[pathOf(1)] = FakeImage{.faces = 0};
    EXPECT_EQ(read(folder, Date(1), candidates(2)).avecVisage, 1);
}

TEST_F(VisionLecteur, BudgetOverrunStopsBeforeTheNextImageReadsNoTextAndIsCached)
{
    // 24 images of 0.5 s each: after the thirteenth, 6.5 s have passed; the fourteenth is never opened.
    showEverywhere(24, FakeImage{.labels = {{u"text"_s, 0.9f}}, .text = {u"facture"_s}, .classifyTime = 500ms});
    const V5RegardImages result = read(folder, Date(1), candidates(24));
    EXPECT_TRUE(result.interrompu);
    EXPECT_EQ(result.examinees, 13);
    // Every image carries a text label, so the empty log comes from the overrun alone.
    EXPECT_TRUE(script.readForText.isEmpty());
    EXPECT_TRUE(result.mots.isEmpty());
    const qsizetype opened = script.opened.size();
    // Unlike a cancelled reading, one cut short by the budget is stored and served again, with its
    // interruption flag.
    EXPECT_TRUE(read(folder, Date(1), candidates(24)).interrompu);
    EXPECT_EQ(script.opened.size(), opened);
}

TEST_F(VisionLecteur, ExactlySixSecondsIsStillWithinTheBudget)
{
    // Turns come at 0, 3, 6 and 9 s: the third, at exactly 6 s, is still read; the fourth is not.
    showEverywhere(4, FakeImage{.classifyTime = 3000ms});
    const V5RegardImages result = read(folder, Date(1), candidates(4));
    EXPECT_EQ(result.examinees, 3);
    EXPECT_TRUE(result.interrompu);
}

TEST_F(VisionLecteur, CancellationInTheFirstPassReturnsAPartialUncachedResult)
{
    showEverywhere(5, FakeImage{.labels = {{u"text"_s, 0.9f}}, .faces = 1, .text = {u"facture"_s}});
    script.images[pathOf(1)].cancelWhileClassifying = true;
    const V5RegardImages partial = read(folder, Date(1), candidates(5), script.cancel);
    // Image 1 raises the flag while being classified and still counts, along with its face. The
    // label tally and the text pass are skipped, so classes stay empty although both images show
    // "text".
    EXPECT_EQ(partial.examinees, 2);
    EXPECT_EQ(partial.avecVisage, 2);
    EXPECT_TRUE(partial.classes.isEmpty());
    EXPECT_TRUE(partial.mots.isEmpty());
    EXPECT_EQ(partial.lues, 0);

    script.images[pathOf(1)].cancelWhileClassifying = false;
    // No token is passed, so the shared flag, still raised from the first call, has no effect
    // here. Five images under the same folder and date show that the partial result was not
    // stored.
    const V5RegardImages full = read(folder, Date(1), candidates(5));
    EXPECT_EQ(full.examinees, 5);
    EXPECT_EQ(full.mots, QStringList{u"facture"_s});
}

TEST_F(VisionLecteur, AsynchronousReadingAnswersOnTheReceiversThread)
{
    showEverywhere(2, FakeImage{});
    QObject receiver;
    std::optional<V5RegardImages> answer;
    Qt::HANDLE answeredOn = nullptr;
    // The callback writes to locals of this test by reference, so the test has to wait for the
    // answer before it ends.
    reader.regard(folder, Date(1), candidates(2), {}, &receiver, [&](V5RegardImages result) {
        answer = std::move(result);
        answeredOn = QThread::currentThreadId();
    });
    // The wait runs this thread's event loop, which an answer delivered to a receiver living here
    // depends on; a plain sleep would block it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 5000));
    EXPECT_EQ(answer->examinees, 2);
    EXPECT_EQ(answeredOn, QThread::currentThreadId());
}

TEST_F(VisionLecteur, ReadingAheadOnWorkersGivesTheOneByOneResult)
{
    for (int i = 0; i < 20; ++i) {
        FakeImage image;
        // Images 3, 10 and 17 do not decode, which leaves 17 of the 20.
        image.decodable = i % 7 != 3;
        if (i % 2 == 0)
            image.labels = {{u"text"_s, 0.9f}, {u"chart"_s, 0.6f}};
        else
            image.labels = {{u"zebra"_s, 0.8f}};
        image.faces = i % 3 == 0 ? 2 : 0;
        image.text = {u"facture %1 total"_s.arg(i), u"ligne%1"_s.arg(i % 4 == 0 ? u"a"_s : u"b"_s)};
        script.images[pathOf(i)] = image;
    }
    const V5RegardImages alone = read(folder, Date(1), candidates(20));

    // A separate reader with an empty cache, so its result cannot come from the call above. The
    // analyses made by the factory share one Script, which is why its logs are locked.
    V5VisionLecteur ahead([this] { return std::make_unique<FakeAnalysis>(script); }, 4, clock);
    const V5RegardImages withWorkers = ahead.regardEnAttente(folder, Date(1), candidates(20));
    // Equality skips the counts of labels, faces and images read, hence the separate comparisons
    // below.
    EXPECT_EQ(withWorkers, alone);
    EXPECT_EQ(withWorkers.classes, alone.classes);  // counts too
    EXPECT_EQ(withWorkers.avecVisage, alone.avecVisage);
    EXPECT_EQ(withWorkers.lues, alone.lues);
    EXPECT_EQ(withWorkers.examinees, 17);
    // Ten even images carry a text label and image 10 does not decode; the limit of eight cuts the
    // remaining nine.
    EXPECT_EQ(withWorkers.lues, 8);
}
