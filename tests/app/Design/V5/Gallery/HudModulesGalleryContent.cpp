// What the gallery's notch modules section shows: the focus start module's settings, the monitor module's
// readings and the window's verdict beside them, and the module shell.
#include "../V5GalleryContent.h"

#include "Design/V5/V5Icon.h"
#include "Design/V5/V5Status.h"
#include "HUD/Monitor/V5ModuleApercu.h"
#include "HUD/State/V5ModuleDeLEncoche.h"

#include <QDateTime>
#include <QVariantList>

using namespace Qt::StringLiterals;

namespace {
// Builds the map of one reading. The fraction is a QVariant so that a missing measurement differs
// from a measured zero, and the two enums are stored as int, so a reader compares numbers.
QVariantMap vital(const QString& titre, const QString& valeur, const QString& unite, QVariant fraction,
                  V5Status severite, V5Icon icone)
{
    QVariantMap carte{{u"titre"_s, titre},
                      {u"valeur"_s, valeur},
                      {u"unite"_s, unite},
                      {u"severite"_s, int(severite)},
                      {u"icone"_s, int(icone)}};
    // An invalid fraction leaves the key out altogether, as for the temperature, whose text is a
    // dash.
    if (fraction.isValid()) carte.insert(u"fraction"_s, fraction);
    return carte;
}
}  // namespace

namespace V5GalleryContent {
QVariantMap hudModulesSection()
{
    // Read a little while ago, so the freshness line shows.
    const double maintenant = QDateTime::currentSecsSinceEpoch() - 978'307'200.0;
    // The age is fixed, not the date: the timestamp is taken 300 seconds, five minutes, before the
    // current time at each call.
    const QVariantMap sante{{u"overall"_s, 64},
                            {u"cpuScore"_s, 58},
                            {u"memoryScore"_s, 71},
                            {u"diskScore"_s, 88},
                            {u"batteryScore"_s, 95},
                            {u"thermalScore"_s, 90},
                            {u"timestamp"_s, maintenant - 300}};
    // Text and fraction are given separately and nothing ties them together: 82 % goes with 0.82,
    // but the disk's 212 Go says nothing of its 0.42. Change both when changing a reading.
    const QVariantList vitaux{
        vital(u"Processeur"_s, u"82"_s, u"%"_s, 0.82, V5Status::warning, V5Icon::measureCPU),
        vital(u"Mémoire"_s, u"67"_s, u"%"_s, 0.67, V5Status::ok, V5Icon::measureMemory),
        vital(u"Disque"_s, u"212"_s, u"Go"_s, 0.42, V5Status::ok, V5Icon::measureDisk),
        vital(u"Température"_s, u"—"_s, QString(), QVariant(), V5Status::unknown, V5Icon::measureTemperature),
        vital(u"Batterie"_s, u"91"_s, u"%"_s, 0.91, V5Status::ok, V5Icon::measureBattery)};
    // The module shell hanging from a 14-inch laptop's housing, the monitor current and the shelf empty.
    const QVariantMap ecran{{u"cadre"_s, QRectF(0, 0, 1512, 982)},
                            {u"auxiliaireGauche"_s, QRectF(0, 950, 656, 32)},
                            {u"auxiliaireDroite"_s, QRectF(856, 950, 656, 32)}};
    // In ecran the side strips end at x = 656 and resume at x = 856, leaving a gap 200 wide and 32
    // high; both reach y = 950 + 32 = 982, the frame's own height. The current module is also one
    // of those listed.
    const QVariantMap coquille{
        {u"ecran"_s, ecran},
        {u"modules"_s, QVariantList{int(V5ModuleDeLEncoche::tableauDeBord), int(V5ModuleDeLEncoche::moniteur),
                                    int(V5ModuleDeLEncoche::medias), int(V5ModuleDeLEncoche::etagere)}},
        {u"courant"_s, int(V5ModuleDeLEncoche::moniteur)}};
    // The keys ending in Attente carry the waiting state, made from an empty notice and an unknown
    // severity. Keys are plain strings, so renaming one here breaks its reader without a compile
    // error.
    return {{u"sante"_s, sante},
            {u"severite"_s, int(V5Status::warning)},
            {u"avis"_s, V5ModuleApercu::carteDAvis({u"Processeur très sollicité"_s, u"82 % en ce moment"_s, true})},
            {u"avisAttente"_s, V5ModuleApercu::carteDAvis({})},
            {u"vitaux"_s, vitaux},
            {u"severiteAttente"_s, int(V5Status::unknown)},
            {u"coquille"_s, coquille}};
}
}  // namespace V5GalleryContent
