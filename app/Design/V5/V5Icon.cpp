/*
 * Maps an icon to its name, to a symbol name and, through that symbol, to one character of an icon
 * font. Two constant tables hold the data: kIcons is indexed by the enum value, so its row order
 * carries meaning, while kGlyphs is searched by symbol name. To get an icon's character, the code
 * goes from its row to the symbol, then from the symbol to a glyph and its code point. Symbols can
 * also be looked up without an icon, so kGlyphs holds symbols that kIcons does not use. Unknown
 * names and symbols give an empty result, not an error.
 */
#include "V5Icon.h"

using namespace Qt::StringLiterals;

namespace {
// One icon with its two texts. The name repeats the enumerator's spelling; toString writes it and
// v5IconFromString reads it back, so after a rename the old spelling is no longer recognised. The
// symbol is the key into kGlyphs and must match a row there letter for letter. Both are views on
// string literals, which live as long as the program, so a row owns no memory and the table can be
// constexpr.
struct IconRow {
    V5Icon icon;
    QStringView name;
    QStringView symbol;
};
// Row order is a rule here: row() uses the enum value as the index, so rows must stand in
// enumerator order, with values running from 0 without gaps. The array size checks only part of
// this. A row too many does not compile, but a missing one leaves a zeroed row at the end, and two
// swapped rows compile and give each icon the other's name and symbol. Symbols may repeat:
// navProcesses and measureCPU both use "cpu". An icon therefore leads to one symbol, but a symbol
// does not always lead back to one icon.
constexpr std::array<IconRow, kV5IconCount> kIcons{{
    {V5Icon::navOverview, u"navOverview", u"square.grid.2x2"},
    {V5Icon::navProcesses, u"navProcesses", u"cpu"},
    {V5Icon::navStatistics, u"navStatistics", u"chart.bar.xaxis"},
    {V5Icon::navApplications, u"navApplications", u"square.stack.3d.up"},
    {V5Icon::navStartup, u"navStartup", u"power"},
    {V5Icon::navSecurity, u"navSecurity", u"shield.checkered"},
    {V5Icon::navStorage, u"navStorage", u"internaldrive"},
    {V5Icon::navSettings, u"navSettings", u"gearshape"},
    {V5Icon::navAccount, u"navAccount", u"person.crop.circle"},
    {V5Icon::navAssistant, u"navAssistant", u"bubble.left.and.text.bubble.right"},
    {V5Icon::measureCPU, u"measureCPU", u"cpu"},
    {V5Icon::measureMemory, u"measureMemory", u"memorychip"},
    {V5Icon::measureDisk, u"measureDisk", u"internaldrive"},
    {V5Icon::measureNetwork, u"measureNetwork", u"network"},
    {V5Icon::measureTemperature, u"measureTemperature", u"thermometer.medium"},
    {V5Icon::measureEnergy, u"measureEnergy", u"bolt"},
    {V5Icon::measureBattery, u"measureBattery", u"battery.75"},
    {V5Icon::measureFan, u"measureFan", u"fanblades"},
    {V5Icon::statusOK, u"statusOK", u"checkmark.circle.fill"},
    {V5Icon::statusWarning, u"statusWarning", u"exclamationmark.triangle.fill"},
    {V5Icon::statusCritical, u"statusCritical", u"exclamationmark.octagon.fill"},
    {V5Icon::statusInfo, u"statusInfo", u"info.circle.fill"},
    {V5Icon::statusPartial, u"statusPartial", u"circle.lefthalf.filled"},
    {V5Icon::statusUnknown, u"statusUnknown", u"questionmark.circle"},
    {V5Icon::statusStale, u"statusStale", u"clock.arrow.circlepath"},
    {V5Icon::statusProgress, u"statusProgress", u"arrow.triangle.2.circlepath"},
    {V5Icon::statusLocked, u"statusLocked", u"lock.fill"},
    {V5Icon::statusSuspended, u"statusSuspended", u"pause.circle"},
    {V5Icon::statusLocal, u"statusLocal", u"lock.shield.fill"},
    {V5Icon::actionSearch, u"actionSearch", u"magnifyingglass"},
    {V5Icon::actionFilter, u"actionFilter", u"line.3.horizontal.decrease"},
    {V5Icon::actionInspect, u"actionInspect", u"sidebar.right"},
    {V5Icon::actionRefresh, u"actionRefresh", u"arrow.clockwise"},
    {V5Icon::actionMore, u"actionMore", u"ellipsis"},
    {V5Icon::actionDelete, u"actionDelete", u"trash"},
    {V5Icon::actionUndo, u"actionUndo", u"arrow.uturn.backward"},
    {V5Icon::actionDownload, u"actionDownload", u"arrow.down.circle"},
    {V5Icon::actionQuit, u"actionQuit", u"xmark.circle"},
    {V5Icon::actionStop, u"actionStop", u"stop.fill"},
    {V5Icon::actionPause, u"actionPause", u"pause.fill"},
    {V5Icon::actionResume, u"actionResume", u"play.fill"},
    {V5Icon::actionRankUp, u"actionRankUp", u"arrow.up"},
    {V5Icon::actionRankDown, u"actionRankDown", u"arrow.down"},
    {V5Icon::actionCheckAll, u"actionCheckAll", u"checklist"},
    {V5Icon::actionAirDrop, u"actionAirDrop", u"dot.radiowaves.forward"},
    {V5Icon::actionDecompress, u"actionDecompress", u"doc.zipper"},
    {V5Icon::actionMusic, u"actionMusic", u"music.note"},
    {V5Icon::actionMove, u"actionMove", u"folder.badge.plus"},
    {V5Icon::actionEject, u"actionEject", u"eject"},
    {V5Icon::actionDrop, u"actionDrop", u"arrow.down.doc"},
    {V5Icon::actionPomodoro, u"actionPomodoro", u"timer"},
    {V5Icon::actionTempsDEcran, u"actionTempsDEcran", u"chart.bar.doc.horizontal"},
    {V5Icon::actionBienEtre, u"actionBienEtre", u"lungs"},
    {V5Icon::actionShelf, u"actionShelf", u"tray"},
    {V5Icon::actionTraduire, u"actionTraduire", u"character.bubble"},
    {V5Icon::contentMeteo, u"contentMeteo", u"cloud.sun.fill"},
    {V5Icon::contentApp, u"contentApp", u"app.badge"},
    {V5Icon::contentFolder, u"contentFolder", u"folder"},
    {V5Icon::contentArchive, u"contentArchive", u"archivebox"},
    {V5Icon::contentPhotos, u"contentPhotos", u"photo.on.rectangle.angled"},
    {V5Icon::contentDuplicates, u"contentDuplicates", u"doc.on.doc"},
    {V5Icon::contentCalendar, u"contentCalendar", u"calendar"},
    {V5Icon::contentHistory, u"contentHistory", u"clock.arrow.circlepath"},
    {V5Icon::contentList, u"contentList", u"list.bullet"},
    {V5Icon::contentFileScan, u"contentFileScan", u"doc.text.magnifyingglass"},
    {V5Icon::contentClock, u"contentClock", u"clock"},
    {V5Icon::contentAppareils, u"contentAppareils", u"laptopcomputer.and.iphone"},
    {V5Icon::contentLecture, u"contentLecture", u"waveform"},
    {V5Icon::contentExternalDisk, u"contentExternalDisk", u"externaldrive"},
    {V5Icon::contentProtection, u"contentProtection", u"lock.shield"},
    {V5Icon::contentLocalEngine, u"contentLocalEngine", u"sparkles"},
    {V5Icon::contentScript, u"contentScript", u"chevron.left.forwardslash.chevron.right"},
    {V5Icon::actionPaste, u"actionPaste", u"doc.on.clipboard"},
    {V5Icon::actionGrandePause, u"actionGrandePause", u"cup.and.saucer"},
    {V5Icon::contentDistance, u"contentDistance", u"ruler"},
    {V5Icon::contentKeyboard, u"contentKeyboard", u"keyboard"},
    {V5Icon::contentMouse, u"contentMouse", u"computermouse"},
    {V5Icon::osdVolume, u"osdVolume", u"speaker.wave.2.fill"},
    {V5Icon::osdVolumeMuet, u"osdVolumeMuet", u"speaker.slash.fill"},
    {V5Icon::osdLuminosite, u"osdLuminosite", u"sun.max.fill"},
    {V5Icon::surfaceWindow, u"surfaceWindow", u"macwindow"},
    {V5Icon::surfaceMenuBar, u"surfaceMenuBar", u"menubar.rectangle"},
    {V5Icon::surfaceNotch, u"surfaceNotch", u"macbook"},
    {V5Icon::surfaceWidget, u"surfaceWidget", u"rectangle.on.rectangle"},
    {V5Icon::surfaceNotification, u"surfaceNotification", u"bell"},
    {V5Icon::surfaceCommand, u"surfaceCommand", u"keyboard"},  // this desktop's keys have no command key
    {V5Icon::surfaceOnboarding, u"surfaceOnboarding", u"sparkles"},
    {V5Icon::surfaceThemeDark, u"surfaceThemeDark", u"moon"},
    {V5Icon::surfaceThemeLight, u"surfaceThemeLight", u"sun.max"},
}};

// Chosen by shape, the nearest Material glyph to each symbol's meaning.
// Sized by its rows, so adding one touches nothing else.
constexpr V5Symbols::Glyph kGlyphs[] = {
    {u"square.grid.2x2", u"grid_view", 0xE9B0},
    {u"cpu", u"memory", 0xE322},
    {u"chart.bar.xaxis", u"bar_chart", 0xE26B},
    {u"square.stack.3d.up", u"layers", 0xE53B},
    {u"power", u"power_settings_new", 0xE8AC},
    {u"shield.checkered", u"security", 0xE32A},
    {u"internaldrive", u"storage", 0xE1DB},
    {u"gearshape", u"settings", 0xE8B8},
    {u"person.crop.circle", u"account_circle", 0xE853},
    {u"bubble.left.and.text.bubble.right", u"forum", 0xE0BF},
    {u"memorychip", u"developer_board", 0xE30D},
    {u"network", u"lan", 0xEB2F},
    {u"thermometer.medium", u"thermostat", 0xF076},
    {u"bolt", u"bolt", 0xEA0B},
    {u"battery.75", u"battery_5_bar", 0xEBD4},
    {u"fanblades", u"cyclone", 0xEBD5},
    {u"checkmark.circle.fill", u"check_circle", 0xE86C},
    {u"exclamationmark.triangle.fill", u"warning", 0xE002},
    {u"exclamationmark.octagon.fill", u"report", 0xE160},
    {u"info.circle.fill", u"info", 0xE88E},
    {u"circle.lefthalf.filled", u"contrast", 0xEB37},
    {u"questionmark.circle", u"help_outline", 0xE8FD},
    {u"clock.arrow.circlepath", u"history", 0xE889},
    {u"arrow.triangle.2.circlepath", u"sync", 0xE627},
    {u"lock.fill", u"lock", 0xE897},
    {u"pause.circle", u"pause_circle_outline", 0xE036},
    {u"lock.shield.fill", u"verified_user", 0xE8E8},
    {u"magnifyingglass", u"search", 0xE8B6},
    {u"line.3.horizontal.decrease", u"filter_list", 0xE152},
    {u"sidebar.right", u"view_sidebar", 0xF114},
    {u"arrow.clockwise", u"refresh", 0xE5D5},
    {u"ellipsis", u"more_horiz", 0xE5D3},
    {u"trash", u"delete", 0xE872},
    {u"arrow.uturn.backward", u"undo", 0xE166},
    {u"arrow.down.circle", u"arrow_circle_down", 0xF181},
    {u"xmark.circle", u"highlight_off", 0xE888},
    {u"stop.fill", u"stop", 0xE047},
    {u"pause.fill", u"pause", 0xE034},
    {u"play.fill", u"play_arrow", 0xE037},
    {u"arrow.up", u"arrow_upward", 0xE5D8},
    {u"arrow.down", u"arrow_downward", 0xE5DB},
    {u"checklist", u"checklist", 0xE6B1},
    {u"dot.radiowaves.forward", u"wifi_tethering", 0xE1E2},
    {u"doc.zipper", u"folder_zip", 0xEB2C},
    {u"music.note", u"music_note", 0xE405},
    {u"folder.badge.plus", u"create_new_folder", 0xE2CC},
    {u"eject", u"eject", 0xE8FB},
    {u"arrow.down.doc", u"file_download", 0xE2C4},
    {u"timer", u"timer", 0xE425},
    {u"chart.bar.doc.horizontal", u"analytics", 0xEF3E},
    {u"lungs", u"self_improvement", 0xEA78},
    {u"tray", u"inbox", 0xE156},
    {u"character.bubble", u"translate", 0xE8E2},
    {u"cloud.sun.fill", u"filter_drama", 0xE3DD},
    {u"app.badge", u"apps", 0xE5C3},
    {u"folder", u"folder", 0xE2C7},
    {u"archivebox", u"archive", 0xE149},
    {u"photo.on.rectangle.angled", u"photo_library", 0xE413},
    {u"doc.on.doc", u"file_copy", 0xE173},
    {u"calendar", u"calendar_today", 0xE935},
    {u"list.bullet", u"format_list_bulleted", 0xE241},
    {u"doc.text.magnifyingglass", u"find_in_page", 0xE880},
    {u"clock", u"schedule", 0xE8B5},
    {u"laptopcomputer.and.iphone", u"devices", 0xE1B1},
    {u"waveform", u"graphic_eq", 0xE1B8},
    {u"externaldrive", u"usb", 0xE1E0},
    {u"lock.shield", u"shield", 0xE9E0},
    {u"sparkles", u"auto_awesome", 0xE65F},
    {u"return", u"keyboard_return", 0xE31B},
    {u"chevron.left.forwardslash.chevron.right", u"code", 0xE86F},
    {u"doc.on.clipboard", u"content_paste", 0xE14F},
    {u"cup.and.saucer", u"local_cafe", 0xE541},
    {u"ruler", u"straighten", 0xE41C},
    {u"keyboard", u"keyboard", 0xE312},
    {u"computermouse", u"mouse", 0xE323},
    {u"speaker.wave.2.fill", u"volume_up", 0xE050},
    {u"speaker.slash.fill", u"volume_off", 0xE04F},
    {u"sun.max.fill", u"wb_sunny", 0xE430},
    {u"macwindow", u"web_asset", 0xE069},
    {u"menubar.rectangle", u"web", 0xE051},
    {u"macbook", u"laptop_mac", 0xE320},
    {u"rectangle.on.rectangle", u"filter_none", 0xE3E0},
    {u"bell", u"notifications_none", 0xE7F5},
    {u"command", u"keyboard_command_key", 0xEAE7},
    {u"moon", u"dark_mode", 0xE51C},
    {u"sun.max", u"light_mode", 0xE518},
    {u"checkmark", u"check", 0xE5CA},
    {u"exclamationmark", u"priority_high", 0xE645},
    {u"info", u"info_outline", 0xE88F},
    {u"info.circle", u"info_outline", 0xE88F},
    {u"minus", u"remove", 0xE15B},
    {u"plus", u"add", 0xE145},
    {u"checkmark.square.fill", u"check_box", 0xE834},
    {u"square", u"check_box_outline_blank", 0xE835},
    {u"questionmark", u"question_mark", 0xEB8B},
    {u"arrow.right", u"arrow_forward", 0xE5C8},
    {u"chevron.right", u"chevron_right", 0xE5CC},
    {u"chevron.left", u"chevron_left", 0xE5CB},
    {u"arrow.down.right.and.arrow.up.left", u"close_fullscreen", 0xF1CF},
    // The first-generation onboarding.
    {u"eye.circle.fill", u"visibility", 0xE8F4},
    {u"trash.slash", u"delete_sweep", 0xE16C},
    {u"brain", u"psychology", 0xEA4A},
    // The first-generation startup page.
    {u"bolt.slash", u"flash_off", 0xE3E6},
    {u"bolt.slash.fill", u"flash_off", 0xE3E6},
    {u"arrow.up.right", u"north_east", 0xF1E1},
    {u"arrow.up.forward", u"north_east", 0xF1E1},
    {u"arrow.up.forward.app", u"open_in_new", 0xE89E},
    {u"person.crop.circle.badge.clock", u"login", 0xEA77},
    {u"bolt.badge.clock", u"electric_bolt", 0xEC1C},
    {u"gearshape.2", u"settings_suggest", 0xF05E},
    {u"bolt.horizontal.circle", u"offline_bolt", 0xE932},
    {u"puzzlepiece.extension", u"extension", 0xE87B},
    {u"xmark", u"close", 0xE5CD},
    {u"trash.fill", u"delete", 0xE872},
    // The first-generation network page.
    {u"wifi", u"wifi", 0xE63E},
    {u"wifi.slash", u"wifi_off", 0xE648},
    {u"circle", u"radio_button_unchecked", 0xE836},
    {u"tray.full", u"inbox", 0xE156},
    {u"chevron.up", u"expand_less", 0xE5CE},
    {u"chevron.down", u"expand_more", 0xE5CF},
    {u"gearshape.fill", u"settings", 0xE8B8},
    {u"app.badge.fill", u"apps", 0xE5C3},
    // The end-of-timer pictures.
    {u"figure.walk", u"directions_walk", 0xE536},
    {u"eye", u"visibility", 0xE8F4},
    {u"cup.and.saucer.fill", u"local_cafe", 0xE541},
    {u"trophy.fill", u"emoji_events", 0xEA23},
    {u"hourglass", u"hourglass_empty", 0xE88B},
    {u"hand.thumbsup.fill", u"thumb_up", 0xE8DC},
    {u"zzz", u"bedtime", 0xEF44},
    {u"film.fill", u"movie", 0xE02C},
    {u"hands.clap.fill", u"sign_language", 0xEBE5},
    {u"desktopcomputer", u"desktop_windows", 0xE30C},
    {u"eyes", u"remove_red_eye", 0xE417},
    {u"checkmark.seal.fill", u"verified", 0xEF76},
    {u"drop.fill", u"water_drop", 0xE798},
    // The notch's weather skies.
    {u"cloud.sun", u"filter_drama", 0xE3DD},
    {u"cloud", u"cloud", 0xE2BD},
    {u"smoke", u"wb_cloudy", 0xE42D},
    {u"cloud.fog", u"foggy", 0xE818},
    {u"cloud.drizzle", u"grain", 0xE3EA},
    {u"cloud.rain", u"water_drop", 0xE798},
    {u"cloud.sleet", u"severe_cold", 0xEBD3},
    {u"cloud.snow", u"cloudy_snowing", 0xE810},
    {u"cloud.heavyrain", u"umbrella", 0xF1AD},
    {u"wind.snow", u"snowing", 0xE80F},
    {u"cloud.bolt", u"thunderstorm", 0xEBDB},
    {u"cloud.bolt.rain", u"flash_on", 0xE3E7},
    // The notch's weather place, measures and sun times.
    {u"mappin.circle.fill", u"location_on", 0xE0C8},
    {u"humidity.fill", u"opacity", 0xE91C},
    {u"wind", u"air", 0xEFD8},
    {u"rays", u"flare", 0xE3E4},
    {u"sunrise.fill", u"wb_twilight", 0xE1C6},
    {u"sunset.fill", u"nights_stay", 0xEA46},
    // The first-generation developer cockpit.
    {u"folder.badge.questionmark", u"folder_off", 0xEB83},
    {u"shield.slash", u"remove_moderator", 0xE9D4},
    {u"shippingbox", u"inventory_2", 0xE1A1},
    // The notch's media module: transport, repeat and shuffle, outputs.
    {u"backward.fill", u"skip_previous", 0xE045},
    {u"forward.fill", u"skip_next", 0xE044},
    {u"forward.end.fill", u"skip_next", 0xE044},
    {u"mic.fill", u"mic", 0xE029},
    // The first-generation chat page: its dictation and send buttons and the citations panel's chevron.
    {u"mic.circle", u"mic_none", 0xE02A},
    {u"waveform.circle.fill", u"graphic_eq", 0xE1B8},
    // The first-generation account page: the proof card and the country menu.
    {u"checkmark.shield", u"verified_user", 0xE8E8},
    {u"chevron.up.chevron.down", u"unfold_more", 0xE5D7},
    {u"repeat", u"repeat", 0xE040},
    {u"repeat.1", u"repeat_one", 0xE041},
    {u"shuffle", u"shuffle", 0xE043},
    {u"hand.raised", u"pan_tool", 0xE925},
    {u"play.rectangle.fill", u"smart_display", 0xF06A},
    {u"speaker.fill", u"volume_mute", 0xE04E},
    {u"speaker.wave.3.fill", u"volume_up", 0xE050},
    {u"airplayaudio", u"airplay", 0xE055},
    {u"airport.express", u"router", 0xE328},
    {u"appletv.fill", u"tv", 0xE333},
    {u"hifispeaker.fill", u"speaker", 0xE32D},
    {u"homepod.fill", u"speaker_group", 0xE32E},
    {u"laptopcomputer", u"laptop", 0xE31E},
    {u"bell.fill", u"notifications", 0xE7F4},
    {u"bell.slash.fill", u"notifications_off", 0xE7F6},
    {u"arrow.forward.circle.fill", u"arrow_circle_right", 0xEAAA},
    {u"shield", u"shield", 0xE9E0},
    {u"bolt.horizontal", u"electric_bolt", 0xEC1C},
    {u"cylinder.split.1x2", u"dns", 0xE875},
    {u"checkmark.seal", u"verified", 0xEF76},
    {u"xmark.circle.fill", u"cancel", 0xE5C9},
    {u"shield.lefthalf.filled", u"shield", 0xE9E0},
    {u"eye.slash", u"visibility_off", 0xE8F5},
    {u"key.fill", u"key", 0xE73C},
    {u"exclamationmark.circle.fill", u"error", 0xE000},
    {u"xmark.bin", u"delete_forever", 0xE92B},
    {u"questionmark.folder", u"folder_off", 0xEB83},
    {u"exclamationmark.shield", u"gpp_maybe", 0xF014},
    {u"wand.and.sparkles", u"auto_fix_high", 0xE663},
    {u"arrow.triangle.swap", u"swap_horiz", 0xE8D4},
    {u"dot.radiowaves.left.and.right", u"sensors", 0xE51E},
    {u"puzzlepiece.extension.fill", u"extension", 0xE87B},
    {u"network.slash", u"wifi_off", 0xE648},
    {u"checkmark.shield.fill", u"verified_user", 0xE8E8},
    {u"minus.circle", u"remove_circle_outline", 0xE15D},
    {u"doc.badge.gearshape", u"settings_applications", 0xE8B9},
    {u"arrow.triangle.branch", u"call_split", 0xE0B6},
    {u"camera.fill", u"videocam", 0xE04B},
    {u"rectangle.inset.filled", u"screen_share", 0xE0E2},
    {u"externaldrive.fill", u"storage", 0xE1DB},
    {u"hand.point.up.left.fill", u"touch_app", 0xE913},
    {u"photo", u"photo", 0xE410},
    {u"location.fill", u"place", 0xE55F},
    {u"lock.doc", u"enhanced_encryption", 0xE63F},
    {u"terminal", u"terminal", 0xEB8E},
    {u"app.dashed", u"crop_free", 0xE3C2},
    // The storage page's item list.
    {u"folder.fill", u"folder", 0xE2C7},
    {u"doc.fill", u"description", 0xE873},
    {u"photo.fill", u"image", 0xE3F4},
    {u"doc.richtext.fill", u"picture_as_pdf", 0xE415},
    {u"archivebox.fill", u"archive", 0xE149},
    {u"app.fill", u"apps", 0xE5C3},
    {u"checkmark.circle", u"check_circle_outline", 0xE92D},
    {u"exclamationmark.triangle", u"warning_amber", 0xF083},
    {u"space", u"space_bar", 0xE256},
    // The first-generation process list's marks.
    {u"shield.fill", u"shield", 0xE9E0},
    {u"pin.fill", u"push_pin", 0xF10D},
    {u"video.fill", u"videocam", 0xE04B},
    {u"moon.fill", u"bedtime", 0xEF44},
    // The storage page's deep scans.
    {u"doc.on.doc.fill", u"file_copy", 0xE173},
    {u"arrow.down.circle.fill", u"arrow_circle_down", 0xF181},
    // The applications page's hero.
    {u"moon.zzz", u"bedtime", 0xEF44},
    // The applications inspector's startup services.
    {u"bolt.fill", u"bolt", 0xEA0B},
    {u"moon.zzz.fill", u"bedtime", 0xEF44},
    {u"nosign", u"block", 0xE14B},
    // The applications inspector's store button.
    {u"bag.fill", u"shopping_bag", 0xF1CC},
};

// A direct index, with no search and no bounds check: the icon must be a real enumerator, not a
// number cast from elsewhere. The stored icon field is not compared with the argument either, so
// the result is right only while the table keeps enumerator order. The reference points into the
// constant table and stays valid for the whole run, which lets the callers below read a field from
// it without copying the row.
const IconRow& row(V5Icon icon) { return kIcons[std::size_t(icon)]; }
}  // namespace

// Lists the icons in table order, for callers that need to go through the whole set. The list is
// read from the icon field of each row and not made by casting 0, 1, 2 and so on. That makes it
// useful as a check on kIcons: wherever the element at position i differs from the enumerator of
// value i, a row is out of place and row() would return the wrong one.
const std::array<V5Icon, kV5IconCount>& allV5Icons()
{
    // Built on the first call and kept until the program ends, so the returned reference does not
    // dangle and later calls cost nothing. The language guarantees that the initialiser runs once,
    // even when several threads make the first call together.
    static const std::array<V5Icon, kV5IconCount> all = [] {
        std::array<V5Icon, kV5IconCount> icons{};
        // Both arrays have kV5IconCount elements, so the bound taken from kIcons also fits icons,
        // and each element is overwritten.
        for (std::size_t i = 0; i < kIcons.size(); ++i) icons[i] = kIcons[i].icon;
        return icons;
    }();
    return all;
}

// The inverse of v5IconFromString: navStorage gives "navStorage", which reads back as the same
// icon. This is the icon's name and not its symbol, which would be "internaldrive" and is shared
// with measureDisk. The result is a QString with its own copy of the characters.
QString toString(V5Icon icon) { return row(icon).name.toString(); }

// Reads a name as toString writes it. The comparison is exact and case-sensitive, with no
// trimming: "navStorage" is found, "NavStorage" is not. Symbol names are not accepted either, so
// "gearshape" gives no icon although navSettings uses it. Callers must handle the empty result
// whenever the text comes from outside the program, for instance by choosing an icon of their own.
std::optional<V5Icon> v5IconFromString(QStringView raw)
{
    // A scan from the top, unlike row(), because here the name is known and the index is not. It
    // does not depend on row order: the enumerator comes from the row itself. Names differ from
    // row to row, so the first match is the only one.
    for (const IconRow& candidate : kIcons)
        if (candidate.name == raw) return candidate.icon;
    // An absent value keeps an unknown name apart from a real icon; returning a default enumerator
    // would make the two look alike.
    return std::nullopt;
}

// Gives the key that V5Symbols::glyph and V5Symbols::text expect. For actionDelete that is
// "trash", which kGlyphs turns into 0xE872. Several icons can return the same text, so it should
// not be used to tell icons apart; toString does that.
QString symbol(V5Icon icon) { return row(icon).symbol.toString(); }

// Names a picture for the two icons that have one and gives nothing for the others. The choice
// depends on the icon, not on its symbol: contentLocalEngine and surfaceOnboarding both use
// "sparkles", but only the first has a picture name. glyphText does not look here and still
// returns a character for both icons listed, so code that prefers the picture has to ask this
// function first and fall back to the glyph on an empty result.
std::optional<QString> assetImageName(V5Icon icon)
{
    if (icon == V5Icon::contentLocalEngine) return u"V5ContentLocalEngine"_s;
    if (icon == V5Icon::surfaceNotch) return u"V5SurfaceNotch"_s;
    // For the other icons the empty result is the normal case and not an error: they are shown
    // through their symbol.
    return std::nullopt;
}

namespace V5Symbols {
// A view of the whole glyph table, in table order and without a copy. The table is constant and
// has static storage, so the span may be kept. It covers every symbol, including those that no
// V5Icon uses, such as "wifi"; walking allV5Icons would miss them. Different symbols can carry the
// same code point, as "bolt" and "bolt.fill" do with 0xEA0B, so entries are distinct by symbol and
// not by glyph.
std::span<const Glyph> all() { return kGlyphs; }

// Finds the table row for a symbol name. The match is exact, and a variant is not reduced to its
// base name: "folder.fill" is found because it has its own row, not because "folder" exists. A new
// variant therefore needs a row of its own, even when it shows the same glyph. The row is returned
// by value, so the caller holds no reference into the table.
std::optional<Glyph> glyph(QStringView symbol)
{
    // The table is not sorted, and a scan needs no order, so rows can stay grouped by the page
    // that uses them. If a symbol were listed twice, the upper row would win and the lower one
    // would have no effect; search the table before adding a row.
    for (const Glyph& candidate : kGlyphs)
        if (candidate.symbol == symbol) return candidate;
    return std::nullopt;
}

// Turns a symbol into a string of one character, ready to be drawn as text. The table's code
// points lie in Unicode's private use area, from 0xE000 up, where characters have no standard
// shape. The string therefore shows the intended picture only in the icon font the table was
// written for; in another font it gives a blank, a box or some other sign.
QString text(QStringView symbol)
{
    const std::optional<Glyph> found = glyph(symbol);
    // QChar holds a single UTF-16 unit, so this works for code points up to 0xFFFF, which covers
    // every row of the table; a higher one would need a surrogate pair. For "trash" the result is
    // the one character 0xE872. An unknown symbol gives an empty string, which draws nothing, so a
    // caller that must notice the gap should test for it or call glyph.
    return found ? QString(QChar(found->codepoint)) : QString();
}
}  // namespace V5Symbols

// Joins the two tables: navStorage leads to "internaldrive" in kIcons, and that to 0xE1DB in
// kGlyphs. The link between them is plain text that the compiler does not check. A misspelt
// symbol, or a new icon whose symbol has no glyph row, still builds and gives an empty string
// here. Adding an icon thus means a row at the right place in kIcons and, if its symbol is new,
// one in kGlyphs. Changing a glyph's code point changes all icons that share the symbol.
QString glyphText(V5Icon icon) { return V5Symbols::text(row(icon).symbol); }
