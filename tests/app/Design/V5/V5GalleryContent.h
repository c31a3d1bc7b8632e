#pragma once
// What the design gallery shows: every colour token, type style, icon and status, as initial properties of
// V5Gallery.qml (resource qrc:/v5gallery/V5Gallery.qml).

#include <QImage>
#include <QString>
#include <QVariantMap>

namespace V5GalleryContent {
inline constexpr const char* kUrl = "qrc:/v5gallery/V5Gallery.qml";
QVariantMap properties();
// The page header, scaffold, row and introduction banner section (Gallery/PageSection.qml).
QVariantMap pageSection();
// The shell section (Gallery/ShellSection.qml): its state, counts, machine name and page context.
QVariantMap shellSection();
// The statistics section (Gallery/StatisticsSection.qml): the model over a fixture month, the client, the settings
// and the shell states with expert mode off and on.
QVariantMap statisticsSection();
// The overview section (Gallery/OverviewSection.qml): the client, the overview model, the storage engine and the
// shell state of a page before its first sample.
QVariantMap overviewSection();
// The preview section (Gallery/PreviewSection.qml): file thumbnails and large previews of files it writes.
QVariantMap previewSection();
// The notch modules section (Gallery/HudModulesSection.qml): the monitor module's score and vitals.
QVariantMap hudModulesSection();
// The session section (Gallery/SessionSection.qml): the running-session and eye-rest modules on a still clock.
QVariantMap sessionSection();
// The first-generation section (Gallery/FirstGenerationSection.qml): the page loader's still clock.
QVariantMap firstGenerationSection();
// The light and dark halves of a rendered gallery.
QImage lightHalf(const QImage& gallery);
QImage darkHalf(const QImage& gallery);
}  // namespace V5GalleryContent
