#pragma once
// The closed catalogue of second-generation icons: each case names a role and maps to a symbol name, and each
// symbol name to one glyph of the bundled Material Icons font (Debian's fonts-material-design-icons-iconfont;
// codepoints from the package's scss/_variables.scss). The symbol names stay the catalogue's keys.

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

enum class V5Icon {
    navOverview,
    navProcesses,
    navStatistics,
    navApplications,
    navStartup,
    navSecurity,
    navStorage,
    navSettings,
    navAccount,
    navAssistant,
    measureCPU,
    measureMemory,
    measureDisk,
    measureNetwork,
    measureTemperature,
    measureEnergy,
    measureBattery,
    measureFan,
    statusOK,
    statusWarning,
    statusCritical,
    statusInfo,
    statusPartial,
    statusUnknown,
    statusStale,
    statusProgress,
    statusLocked,
    statusSuspended,
    statusLocal,
    actionSearch,
    actionFilter,
    actionInspect,
    actionRefresh,
    actionMore,
    actionDelete,
    actionUndo,
    actionDownload,
    actionQuit,
    actionStop,
    actionPause,
    actionResume,
    actionRankUp,
    actionRankDown,
    actionCheckAll,
    actionAirDrop,
    actionDecompress,
    actionMusic,
    actionMove,
    actionEject,
    actionDrop,
    actionPomodoro,
    actionTempsDEcran,
    actionBienEtre,
    actionShelf,
    actionTraduire,
    contentMeteo,
    contentApp,
    contentFolder,
    contentArchive,
    contentPhotos,
    contentDuplicates,
    contentCalendar,
    contentHistory,
    contentList,
    contentFileScan,
    contentClock,
    contentAppareils,
    contentLecture,
    contentExternalDisk,
    contentProtection,
    contentLocalEngine,
    contentScript,
    actionPaste,
    actionGrandePause,
    contentDistance,
    contentKeyboard,
    contentMouse,
    osdVolume,
    osdVolumeMuet,
    osdLuminosite,
    surfaceWindow,
    surfaceMenuBar,
    surfaceNotch,
    surfaceWidget,
    surfaceNotification,
    surfaceCommand,
    surfaceOnboarding,
    surfaceThemeDark,
    surfaceThemeLight
};
inline constexpr std::size_t kV5IconCount = 89;

// Every case in declaration order.
const std::array<V5Icon, kV5IconCount>& allV5Icons();
QString toString(V5Icon icon);  // the case name
// Exact case name only.
std::optional<V5Icon> v5IconFromString(QStringView raw);
QString symbol(V5Icon icon);
// The application image tried before the symbol, for the two cases that have one.
std::optional<QString> assetImageName(V5Icon icon);

namespace V5Symbols {
inline constexpr const char* kFamily = "Material Icons";
struct Glyph {
    QStringView symbol;        // the catalogue's symbol name
    QStringView materialName;  // the font's name for the glyph
    char16_t codepoint;
};
// Every symbol the catalogue and the status chips draw.
const std::array<Glyph, 112>& all();
// The glyph drawn for a symbol name; nullopt for a name outside the table.
std::optional<Glyph> glyph(QStringView symbol);
// The one-character text that draws the symbol in kFamily; empty for an unknown name.
QString text(QStringView symbol);
}  // namespace V5Symbols

// The icon's glyph as text in V5Symbols::kFamily.
QString glyphText(V5Icon icon);
