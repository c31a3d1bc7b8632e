/*
 * Describes an application in French from its identifier and display name. Constant tables of
 * UTF-16 literals are turned into hashes with lower-cased keys on first use, and `lookup` searches
 * them from the most exact evidence to the least. `heuristic` is a separate, weaker path: it uses
 * no table of known applications, only keywords, and returns a hint without a category. Neither
 * function calls the other, so the caller chooses when a hint may stand in for an entry. The
 * hashes are not changed once built, so searches take no lock.
 */
#include "AppKnowledgeBase.h"

#include <QHash>

#include <array>
#include <iterator>
#include <span>

namespace {

using Category = AppKnowledgeEntry::Category;

// One row shape serves four tables, and the key means something different in each: a whole
// identifier, the start of one, or a whole display name. Keys that go through `tableOf` may keep
// their capitals, as in "com.apple.iCal", because they are lowered there. The keys of `kPrefixes`
// are compared directly with an already lowered identifier, so they must be written in lower case;
// "com.Apple." would match nothing.
struct Row {
    // A pointer to a NUL-terminated literal rather than a QString, which lets the tables be
    // `constexpr` and need no construction at start-up. The price is a conversion through `text`
    // when a row is used.
    const char16_t* key;
    // Set row by row, not derived from the vendor: "com.apple.dt.xcode" is `dev` although its
    // prefix row says `appleSystem`. That only works because exact rows are searched before
    // prefixes.
    Category category;
    // Shown text, accents included. Identifiers of one application repeat the sentence word for
    // word, so a change of wording has to be made in each of those rows.
    const char16_t* summary;
};

// Identifiers as the applications declare them; the map holds them lower-cased. Identifiers of one application
// share one summary.
constexpr Row kIdentifiers[] = {
    // appleSystem
    {u"com.apple.music", Category::appleSystem, u"Musique — lecteur et bibliothèque musicale d'Apple."},
    {u"com.apple.tv", Category::appleSystem, u"TV — films, séries et Apple TV+."},
    {u"com.apple.podcasts", Category::appleSystem, u"Podcasts — écoute et abonnements aux podcasts."},
    {u"com.apple.calculator", Category::appleSystem, u"Calculette — calculatrice native du système."},
    {u"com.apple.iCal", Category::appleSystem, u"Calendrier — agenda natif du système."},
    {u"com.apple.mail", Category::appleSystem, u"Mail — client e-mail natif du système."},
    {u"com.apple.notes", Category::appleSystem, u"Notes — prise de notes synchronisée avec iCloud."},
    {u"com.apple.reminders", Category::appleSystem, u"Rappels — listes de tâches synchronisées avec iCloud."},
    {u"com.apple.facetime", Category::appleSystem, u"FaceTime — appels audio et vidéo d'Apple."},
    {u"com.apple.MobileSMS", Category::appleSystem, u"Messages — iMessage et SMS depuis l'ordinateur."},
    {u"com.apple.Maps", Category::appleSystem, u"Plans — cartes et itinéraires d'Apple."},
    {u"com.apple.Photos", Category::appleSystem, u"Photos — photothèque native, synchronisée avec iCloud."},
    {u"com.apple.Preview", Category::appleSystem, u"Aperçu — visionneuse d'images et de PDF native."},
    {u"com.apple.QuickTimePlayerX", Category::appleSystem, u"QuickTime Player — lecteur vidéo natif du système."},
    {u"com.apple.TextEdit", Category::appleSystem, u"TextEdit — éditeur de texte natif du système."},
    {u"com.apple.iWork.Pages", Category::appleSystem, u"Pages — traitement de texte d'Apple (gratuit)."},
    {u"com.apple.iWork.Numbers", Category::appleSystem, u"Numbers — tableur d'Apple (gratuit)."},
    {u"com.apple.iWork.Keynote", Category::appleSystem, u"Keynote — présentations d'Apple (gratuit)."},
    {u"com.apple.AppStore", Category::appleSystem, u"App Store — boutique d'applications d'Apple."},
    {u"com.apple.Terminal", Category::appleSystem, u"Terminal — ligne de commande native du système."},
    {u"com.apple.Safari", Category::appleSystem, u"Safari — navigateur natif d'Apple."},
    {u"com.apple.shortcuts", Category::appleSystem, u"Raccourcis — automatisations en quelques gestes."},
    {u"com.apple.Automator", Category::appleSystem, u"Automator — ancien outil d'automatisation d'Apple."},
    {u"com.apple.findmy", Category::appleSystem, u"Localiser — retrouve vos appareils et vos proches."},
    {u"com.apple.weather", Category::appleSystem, u"Météo — prévisions météo natives."},
    {u"com.apple.stocks", Category::appleSystem, u"Bourse — cours et actualités financières."},
    {u"com.apple.news", Category::appleSystem, u"Apple News — actualités (US/UK/CA/AU)."},
    {u"com.apple.Home", Category::appleSystem, u"Maison — pilotage des accessoires de la maison."},
    {u"com.apple.Dictionary", Category::appleSystem, u"Dictionnaire — définitions et synonymes intégrés."},
    {u"com.apple.PhotoBooth", Category::appleSystem, u"Photo Booth — photos et vidéos amusantes avec la caméra."},
    {u"com.apple.VoiceMemos", Category::appleSystem, u"Dictaphone — enregistrements audio simples."},
    {u"com.apple.iBooksX", Category::appleSystem, u"Livres — lecture de livres numériques et audio."},
    {u"com.apple.freeform", Category::appleSystem, u"Freeform — tableau blanc collaboratif d'Apple."},
    {u"com.apple.Console", Category::appleSystem, u"Console — journaux du système."},
    {u"com.apple.DiskUtility", Category::appleSystem, u"Utilitaire de disque — gestion des disques et volumes."},
    {u"com.apple.ActivityMonitor", Category::appleSystem,
     u"Moniteur d'activité — équivalent natif (Orvanel fait mieux)."},
    // browser
    {u"com.google.chrome", Category::browser, u"Navigateur web Google. Synchronise vos onglets et mots de passe."},
    {u"org.mozilla.firefox", Category::browser, u"Navigateur web Mozilla, axé confidentialité."},
    {u"company.thebrowser.browser", Category::browser, u"Arc — navigateur Chromium repensé."},
    {u"com.brave.browser", Category::browser, u"Brave — navigateur Chromium axé confidentialité."},
    {u"com.microsoft.edgemac", Category::browser, u"Microsoft Edge — navigateur Chromium de Microsoft."},
    {u"com.electron.brave-browser", Category::browser, u"Brave (Electron) — navigateur Chromium."},
    {u"com.lemurbrowser.lemur", Category::browser, u"Lemur — navigateur Chromium avec extensions."},
    // communication
    {u"com.tinyspeck.slackmacgap", Category::communication, u"Slack — messagerie d'équipe."},
    {u"com.hnc.discord", Category::communication, u"Discord — salons vocaux et textuels."},
    {u"us.zoom.xos", Category::communication, u"Zoom — visioconférence."},
    {u"desktop.whatsapp", Category::communication, u"WhatsApp — messagerie chiffrée."},
    {u"ru.keepcoder.telegram", Category::communication, u"Telegram — messagerie rapide et synchronisée."},
    {u"org.whispersystems.signal-desktop", Category::communication, u"Signal — messagerie chiffrée de bout en bout."},
    // productivity
    {u"notion.id", Category::productivity, u"Notion — notes, wikis et bases de données."},
    {u"md.obsidian", Category::productivity, u"Obsidian — notes en Markdown stockées en local."},
    {u"net.shinyfrog.bear", Category::productivity, u"Bear — notes en Markdown."},
    {u"com.culturedcode.thingsmac", Category::productivity, u"Things — gestionnaire de tâches."},
    {u"com.todoist.mac.todoist", Category::productivity, u"Todoist — listes de tâches synchronisées."},
    {u"com.anthropic.claudefordesktop", Category::productivity, u"Claude — assistant IA conversationnel."},
    {u"com.openai.chat", Category::productivity, u"ChatGPT — assistant IA conversationnel."},
    {u"com.linear", Category::productivity, u"Linear — gestion d'issues et de produit."},
    {u"com.linear.linear", Category::productivity, u"Linear — gestion d'issues et de produit."},
    // dev
    {u"com.apple.dt.xcode", Category::dev,
     u"Xcode — environnement de développement Apple. Indispensable pour builder iOS/macOS."},
    {u"com.microsoft.vscode", Category::dev, u"Visual Studio Code — éditeur de code de Microsoft."},
    {u"com.todesktop.230313mzl4w4u92", Category::dev, u"Cursor — VS Code avec IA intégrée."},
    {u"com.exafunction.windsurf", Category::dev, u"Windsurf — éditeur de code avec IA intégrée."},
    {u"com.jetbrains.intellij", Category::dev, u"IntelliJ IDEA — IDE JetBrains pour Java et Kotlin."},
    {u"com.jetbrains.pycharm", Category::dev, u"PyCharm — IDE JetBrains pour Python."},
    {u"com.jetbrains.webstorm", Category::dev, u"WebStorm — IDE JetBrains pour JavaScript."},
    {u"com.docker.docker", Category::dev, u"Docker Desktop — exécution de conteneurs. Très lourd s'il tourne."},
    {u"com.github.gitkraken.gitkraken", Category::dev, u"GitKraken — client Git graphique."},
    {u"com.github.atom", Category::dev, u"Atom — éditeur GitHub abandonné. Peut être désinstallé sans regret."},
    {u"com.postmanlabs.mac", Category::dev, u"Postman — test d'API HTTP."},
    {u"com.tinyapp.tableplus", Category::dev, u"TablePlus — client de bases de données."},
    {u"com.kapeli.dashdoc", Category::dev, u"Dash — documentation de développement hors ligne."},
    // media
    {u"org.videolan.vlc", Category::media, u"VLC — lecteur vidéo qui lit tous les formats."},
    {u"com.spotify.client", Category::media, u"Spotify — musique en streaming."},
    // design
    {u"com.figma.figmaagent", Category::design, u"Figma Agent — composant interne de Figma."},
    {u"com.figma.desktop", Category::design, u"Figma — design d'interfaces collaboratif."},
    {u"com.bohemiancoding.sketch3", Category::design, u"Sketch — design d'interfaces pour Mac."},
    // utility
    {u"com.1password.1password7", Category::utility, u"1Password — gestionnaire de mots de passe."},
    {u"com.bitwarden.desktop", Category::utility, u"Bitwarden — gestionnaire de mots de passe open source."},
    {u"com.lastpass.lastpassmacdesktop", Category::utility, u"LastPass — gestionnaire de mots de passe."},
    {u"com.crystalnix.magnet", Category::utility, u"Magnet — rangement des fenêtres."},
    {u"com.knollsoft.rectangle", Category::utility, u"Rectangle — rangement des fenêtres au clavier."},
    {u"com.raycast.macos", Category::utility, u"Raycast — lanceur et commandes rapides."},
    {u"com.runningwithcrayons.alfred", Category::utility, u"Alfred — lanceur et automatisations."},
    {u"com.github.unarchiver.theunarchiver", Category::utility, u"The Unarchiver — décompression de tous formats."},
    {u"com.macpaw.cleanmymac-mas", Category::utility, u"CleanMyMac — concurrent direct d'Orvanel."},
    {u"com.macpaw.cleanmymac", Category::utility, u"CleanMyMac — concurrent direct d'Orvanel."},
    {u"com.bohemiancoding.dropbox.local", Category::utility, u"Dropbox — synchronisation cloud."},
    {u"com.dropbox.dropbox", Category::utility, u"Dropbox — synchronisation cloud."},
    {u"com.google.drivefs", Category::utility, u"Google Drive — synchronisation cloud Google."},
    {u"com.tailscale.ipn.macsys", Category::utility, u"Tailscale — VPN mesh sécurisé."},
    {u"com.tailscale.ipn.macos", Category::utility, u"Tailscale — VPN mesh sécurisé."},
    // gaming
    {u"com.valvesoftware.steam", Category::gaming, u"Steam — boutique et bibliothèque de jeux."},
    {u"com.epicgames.epicgameslauncher", Category::gaming, u"Epic Games Launcher — boutique et lanceur de jeux."},
    // adobe
    {u"com.adobe.photoshop", Category::adobe, u"Adobe Photoshop — retouche d'images."},
    {u"com.adobe.illustrator", Category::adobe, u"Adobe Illustrator — dessin vectoriel."},
    {u"com.adobe.indesign", Category::adobe, u"Adobe InDesign — mise en page."},
    {u"com.adobe.lightroom", Category::adobe, u"Adobe Lightroom — développement et classement de photos."},
    {u"com.adobe.acc.app", Category::adobe, u"Adobe Creative Cloud — installe et met à jour les apps Adobe."},
    {u"com.adobe.acrobat.pro", Category::adobe, u"Adobe Acrobat Pro — édition de PDF."},
    // microsoft
    {u"com.microsoft.teams", Category::microsoft, u"Microsoft Teams — visio + chat d'entreprise."},
    {u"com.microsoft.teams2", Category::microsoft, u"Microsoft Teams — visio + chat d'entreprise."},
    {u"com.skype.skype", Category::microsoft, u"Skype — appels vidéo Microsoft (en fin de vie)."},
    {u"com.microsoft.word", Category::microsoft, u"Microsoft Word — traitement de texte."},
    {u"com.microsoft.excel", Category::microsoft, u"Microsoft Excel — tableur."},
    {u"com.microsoft.powerpoint", Category::microsoft, u"Microsoft PowerPoint — présentations."},
    {u"com.microsoft.outlook", Category::microsoft, u"Microsoft Outlook — e-mail et calendrier."},
    {u"com.microsoft.onenote.mac", Category::microsoft, u"Microsoft OneNote — carnet de notes."},
    {u"com.microsoft.onedrive-mac", Category::microsoft, u"Microsoft OneDrive — synchronisation cloud."},
};

// This system's identifiers: the desktop ids of the distributions' packages and the Flathub ids, for applications
// the first table knows under the other system's identifier or not at all. A row never repeats an identifier of the
// first table.
constexpr Row kThisSystemIdentifiers[] = {
    // browser
    {u"firefox-esr", Category::browser, u"Firefox ESR — le navigateur de Mozilla dans sa version suivie de Debian."},
    {u"firefox", Category::browser, u"Firefox — navigateur libre de Mozilla."},
    {u"chromium", Category::browser, u"Chromium — navigateur libre à la base de Google Chrome."},
    {u"org.chromium.Chromium", Category::browser, u"Chromium — navigateur libre à la base de Google Chrome."},
    {u"google-chrome", Category::browser, u"Navigateur web Google. Synchronise vos onglets et mots de passe."},
    {u"brave-browser", Category::browser, u"Brave — navigateur qui bloque les publicités et les pisteurs."},
    {u"microsoft-edge", Category::browser, u"Microsoft Edge — navigateur de Microsoft."},
    {u"org.gnome.Epiphany", Category::browser, u"Web — navigateur simple du bureau GNOME."},
    // communication
    {u"thunderbird", Category::communication, u"Thunderbird — client e-mail, agenda et contacts de Mozilla."},
    {u"org.mozilla.Thunderbird", Category::communication,
     u"Thunderbird — client e-mail, agenda et contacts de Mozilla."},
    {u"net.thunderbird.Thunderbird", Category::communication,
     u"Thunderbird — client e-mail, agenda et contacts de Mozilla."},
    {u"slack", Category::communication, u"Slack — messagerie d'équipe."},
    {u"com.slack.Slack", Category::communication, u"Slack — messagerie d'équipe."},
    {u"discord", Category::communication, u"Discord — salons vocaux et discussions."},
    {u"com.discordapp.Discord", Category::communication, u"Discord — salons vocaux et discussions."},
    {u"signal-desktop", Category::communication, u"Signal — messagerie chiffrée de bout en bout."},
    {u"org.signal.Signal", Category::communication, u"Signal — messagerie chiffrée de bout en bout."},
    {u"org.telegram.desktop", Category::communication, u"Telegram — messagerie et canaux."},
    {u"us.zoom.Zoom", Category::communication, u"Zoom — visioconférence."},
    {u"org.gnome.Evolution", Category::communication, u"Evolution — e-mail, agenda et contacts du bureau GNOME."},
    // productivity
    {u"libreoffice-startcenter", Category::productivity, u"LibreOffice — suite bureautique libre."},
    {u"libreoffice-writer", Category::productivity, u"LibreOffice Writer — traitement de texte libre."},
    {u"libreoffice-calc", Category::productivity, u"LibreOffice Calc — tableur libre."},
    {u"libreoffice-impress", Category::productivity, u"LibreOffice Impress — présentations libres."},
    {u"libreoffice-draw", Category::productivity, u"LibreOffice Draw — dessin et mise en page libres."},
    {u"org.libreoffice.LibreOffice", Category::productivity, u"LibreOffice — suite bureautique libre."},
    {u"md.obsidian.Obsidian", Category::productivity, u"Obsidian — notes en Markdown reliées entre elles."},
    {u"org.gnome.Evince", Category::productivity, u"Visionneur de documents — lecture des PDF du bureau GNOME."},
    {u"org.kde.okular", Category::productivity, u"Okular — lecteur de PDF et de documents de KDE."},
    // dev
    {u"code", Category::dev, u"Visual Studio Code — éditeur de code de Microsoft."},
    {u"com.visualstudio.code", Category::dev, u"Visual Studio Code — éditeur de code de Microsoft."},
    {u"org.gnome.Terminal", Category::dev, u"Terminal — ligne de commande du bureau GNOME."},
    {u"org.gnome.Console", Category::dev, u"Console — ligne de commande du bureau GNOME."},
    {u"org.kde.konsole", Category::dev, u"Konsole — ligne de commande de KDE."},
    {u"org.gnome.TextEditor", Category::dev, u"Éditeur de texte — éditeur simple du bureau GNOME."},
    {u"org.gnome.gedit", Category::dev, u"gedit — éditeur de texte du bureau GNOME."},
    {u"org.kde.kate", Category::dev, u"Kate — éditeur de texte avancé de KDE."},
    // media
    {u"vlc", Category::media, u"VLC — lecteur multimédia universel."},
    {u"spotify", Category::media, u"Spotify — streaming musical."},
    {u"org.gnome.Totem", Category::media, u"Vidéos — lecteur vidéo du bureau GNOME."},
    {u"org.gnome.Rhythmbox3", Category::media, u"Rhythmbox — lecteur et bibliothèque musicale."},
    {u"com.obsproject.Studio", Category::media, u"OBS Studio — enregistrement et diffusion vidéo."},
    {u"org.audacityteam.Audacity", Category::media, u"Audacity — enregistrement et montage audio."},
    // design
    {u"gimp", Category::design, u"GIMP — retouche d'images libre."},
    {u"org.gimp.GIMP", Category::design, u"GIMP — retouche d'images libre."},
    {u"inkscape", Category::design, u"Inkscape — dessin vectoriel libre."},
    {u"org.inkscape.Inkscape", Category::design, u"Inkscape — dessin vectoriel libre."},
    {u"org.kde.krita", Category::design, u"Krita — peinture numérique libre."},
    {u"blender", Category::design, u"Blender — modélisation et animation 3D."},
    {u"org.blender.Blender", Category::design, u"Blender — modélisation et animation 3D."},
    // utility
    {u"org.gnome.Nautilus", Category::utility, u"Fichiers — gestionnaire de fichiers du bureau GNOME."},
    {u"org.kde.dolphin", Category::utility, u"Dolphin — gestionnaire de fichiers de KDE."},
    {u"org.gnome.SystemMonitor", Category::utility, u"Moniteur système — processus et ressources du bureau GNOME."},
    {u"org.gnome.DiskUtility", Category::utility, u"Disques — gestion des disques et partitions."},
    {u"org.gnome.baobab", Category::utility, u"Analyseur d'utilisation des disques — où va l'espace disque."},
    {u"org.gnome.Calculator", Category::utility, u"Calculatrice — calculatrice du bureau GNOME."},
    {u"org.gnome.Settings", Category::utility, u"Paramètres — réglages du bureau GNOME."},
    {u"org.gnome.Software", Category::utility, u"Logiciels — la logithèque du bureau GNOME."},
    {u"org.keepassxc.KeePassXC", Category::utility, u"KeePassXC — coffre-fort de mots de passe local."},
    {u"com.dropbox.Client", Category::utility, u"Dropbox — synchronisation de fichiers dans le cloud."},
    // gaming
    {u"steam", Category::gaming, u"Steam — boutique et bibliothèque de jeux de Valve."},
};

// Tested in this order: an exact identifier wins over its vendor's prefix.
constexpr Row kPrefixes[] = {
    {u"com.apple.", Category::appleSystem, u"Application Apple installée avec le système."},
    {u"com.microsoft.", Category::microsoft, u"Application Microsoft."},
    {u"com.adobe.", Category::adobe, u"Application Adobe Creative Cloud."},
    {u"com.jetbrains.", Category::dev, u"IDE JetBrains."},
    {u"com.google.", Category::other, u"Application Google."},
    {u"org.gnome.", Category::utility, u"Application du bureau GNOME."},
    {u"org.kde.", Category::utility, u"Application du bureau KDE."},
};

// Whole display names, lower-cased.
constexpr Row kNames[] = {
    {u"capcut", Category::media, u"CapCut — montage vidéo."},
    {u"permute", Category::media, u"Permute — conversion de fichiers audio et vidéo."},
    {u"tiktok", Category::media, u"TikTok — vidéos courtes."},
    {u"hp", Category::utility, u"Pilote/utilitaire HP pour imprimante."},
    {u"hp easy admin", Category::utility, u"HP Easy Admin — déploiement de pilotes HP."},
    {u"hp easy start", Category::utility, u"HP Easy Start — installation d'une imprimante HP."},
    {u"hp utility", Category::utility, u"Utilitaire imprimante HP."},
    {u"karabiner-elements", Category::utility, u"Karabiner-Elements — personnalisation du clavier."},
    {u"karabiner-eventviewer", Category::utility, u"Karabiner-EventViewer — affiche les touches reçues."},
    {u"sandisk security", Category::utility, u"SanDisk Security — déverrouillage de clés USB chiffrées."},
    {u"unarchiver", Category::utility, u"The Unarchiver — décompression universelle."},
    {u"unzip - rar zip 7z unarchiver", Category::utility, u"Unzip — extraction d'archives."},
    {u"snapchat", Category::communication, u"Snapchat — messagerie photo et vidéo."},
    {u"nitro pdf pro", Category::productivity, u"Nitro PDF Pro — édition de PDF."},
};

// A group of keywords with the same meaning: any one of them is enough, and all give the same two
// texts. The position of a group in `kKeywordTests` is part of the rule, since the search stops at
// the first group that matches. A new group therefore has to be placed by what its names can also
// contain: "Foo Updater Agent" holds both "updater" and "agent", and is described as an updater
// because that group stands earlier.
struct KeywordTest {
    // Compared with lowered text, so a capital here would keep a keyword from ever matching. A row
    // listing fewer than three leaves the rest null through aggregate initialization; a fourth
    // needs a larger array.
    std::array<const char16_t*, 3> keywords;  // null past the last one
    // A fragment in lower case without a full stop, where `full` is a complete sentence; new rows
    // should keep that difference.
    const char16_t* shortLabel;
    const char16_t* full;
};

// First match wins: uninstallers before helpers ("Foo Uninstaller Helper"), helpers before services ("Foo Agent
// Helper"). "sparkle" is the self-update framework many applications embed.
constexpr KeywordTest kKeywordTests[] = {
    {{u"url handler", u"urlhandler"},
     u"ouvre des liens",
     u"Ouvre certains liens (URL) au nom d'une autre app — installé avec elle."},
    {{u"uninstall"}, u"désinstalleur", u"Désinstalleur fourni par l'éditeur d'une app."},
    {{u"updater", u"autoupdate", u"sparkle"},
     u"mises à jour",
     u"Vérifie et installe les mises à jour d'une app, en arrière-plan."},
    {{u"crashpad", u"crash report", u"reporter"},
     u"rapports",
     u"Envoie les rapports de plantage à l'éditeur d'une app."},
    {{u"helper", u"(renderer)", u"(gpu)"},
     u"composant d'aide",
     u"Composant d'aide d'une autre app — il tourne en arrière-plan pour elle."},
    {{u" cli", u"command line", u"commandline"},
     u"ligne de commande",
     u"Outil en ligne de commande (s'utilise depuis le Terminal)."},
    {{u"agent", u"daemon", u"service"},
     u"service",
     u"Service en arrière-plan — il rend un service à une app ou au système."},
    {{u"extension", u"plugin", u"plug-in"}, u"extension", u"Extension d'une autre app ou du système."},
};

// Without a length argument, `fromUtf16` reads up to the terminating NUL and copies the
// characters, so the returned string does not point into the table.
QString text(const char16_t* literal) { return QString::fromUtf16(literal); }

// QString::toLower is the Unicode default case mapping, whatever the user's locale.
QHash<QString, AppKnowledgeEntry> tableOf(std::span<const Row> rows)
{
    QHash<QString, AppKnowledgeEntry> table;
    // Room for every row is set aside first, so the hash does not have to grow while it is filled.
    table.reserve(static_cast<qsizetype>(rows.size()));
    // The key is lowered here and the query is lowered in `lookup`; both sides must use the same
    // mapping or entries become unreachable. "com.apple.MobileSMS" is stored as
    // "com.apple.mobilesms" and is found whatever capitals the caller passes. `insert` replaces
    // the value of an equal key, so two rows differing only in case would leave one entry, the
    // later one. The braces follow the field order of the entry: summary, then category.
    for (const Row& row : rows) table.insert(text(row.key).toLower(), {text(row.summary), row.category});
    return table;
}

// Function-local statics: each table is built once, by the first caller, while concurrent first callers wait.
const QHash<QString, AppKnowledgeEntry>& byBundleID()
{
    // The lambda lets the two tables be merged inside the initializer, so the result can be const
    // and no caller sees it half filled. The returned reference stays valid until the static is
    // destroyed at program exit.
    static const QHash<QString, AppKnowledgeEntry> table = [] {
        QHash<QString, AppKnowledgeEntry> both = tableOf(kIdentifiers);
        const QHash<QString, AppKnowledgeEntry> mine = tableOf(kThisSystemIdentifiers);
        // On an equal key this system's row would replace the one from the first table, without
        // any message. The iteration order of a QHash is unspecified, but it does not matter here
        // because the keys of `mine` are distinct. Copying entries is cheap: QString shares its
        // characters, so only reference counts change.
        for (auto it = mine.cbegin(); it != mine.cend(); ++it) both.insert(it.key(), it.value());
        return both;
    }();
    return table;
}

const QHash<QString, AppKnowledgeEntry>& byName()
{
    // Names are kept apart from identifiers so that one kind of text is not matched against the
    // other. The key "firefox" is an identifier only: an application merely named "Firefox", with
    // an unknown identifier, is not found through it. A name has to be listed in `kNames` to
    // count.
    static const QHash<QString, AppKnowledgeEntry> table = tableOf(kNames);
    return table;
}

}  // namespace

// Gives the short French label of a category. Vendor categories give the vendor's name, and
// `other` gives an empty string, so a caller has to be ready to show no label at all.
QString AppKnowledgeEntry::displayWord(Category category)
{
    // There is no `default` branch, which lets compilers warn when a new enumerator has no case
    // here.
    switch (category) {
    case Category::appleSystem: return QStringLiteral("Apple");
    case Category::browser: return QStringLiteral("Navigateur");
    case Category::communication: return QStringLiteral("Communication");
    case Category::productivity: return QStringLiteral("Productivité");
    case Category::dev: return QStringLiteral("Développement");
    case Category::media: return QStringLiteral("Média");
    case Category::design: return QStringLiteral("Design");
    case Category::utility: return QStringLiteral("Utilitaire");
    case Category::gaming: return QStringLiteral("Jeu");
    case Category::adobe: return QStringLiteral("Adobe");
    case Category::microsoft: return QStringLiteral("Microsoft");
    // Reached for instance by an identifier known only through the "com.google." prefix: it has a
    // summary but no category word.
    case Category::other: return {};
    }
    // Needed for a value outside the enumerators, which an enum variable can hold after a cast;
    // without it the function would end without returning a string.
    return {};
}

namespace AppKnowledgeBase {

// Searches in three steps, from exact identifier to vendor prefix to whole display name, and stops
// at the first hit. The name therefore counts only when the identifier says nothing: an
// application named "Permute" whose identifier starts with "com.microsoft." gets the general
// Microsoft entry. An empty identifier matches no key and no prefix, so the name alone decides.
std::optional<AppKnowledgeEntry> lookup(const QString& bundleID, const QString& name)
{
    // Only the case is normalised. Nothing is trimmed and no suffix is removed: "firefox.desktop"
    // does not reach the row "firefox", so callers have to pass the bare id.
    const QString identifier = bundleID.toLower();
    const QHash<QString, AppKnowledgeEntry>& identifiers = byBundleID();
    // Has to come before the prefixes: "com.google.Chrome" is found here as a browser, while the
    // prefix row would call it `other`. The entry is returned by value, so callers hold no pointer
    // into the hash.
    if (const auto found = identifiers.constFind(identifier); found != identifiers.cend()) return *found;
    // A plain scan, since a hash cannot answer a question about beginnings. "com.jetbrains.clion"
    // has no row of its own and ends here with the general JetBrains text. The dot closing each
    // key stops the match at a whole component, so "com.applesauce.x" is not taken for
    // "com.apple.". No key is the beginning of another, so at most one can match; a longer prefix
    // such as "com.google.android." would have to stand before the shorter one.
    for (const Row& prefix : kPrefixes)
        if (identifier.startsWith(QStringView(prefix.key)))
            return AppKnowledgeEntry{text(prefix.summary), prefix.category};
    // Fetched only now, so the name table is not built by a call that the identifier already
    // answered.
    const QHash<QString, AppKnowledgeEntry>& names = byName();
    // The whole name must be equal: "HP Utility" is lowered to "hp utility" and found, while "HP
    // Utility 2" is not.
    if (const auto found = names.constFind(name.toLower()); found != names.cend()) return *found;
    // Unknown is a different answer from an entry of category `other`, which still carries a
    // summary.
    return std::nullopt;
}

// Guesses a role from words in the name or the identifier, for instance "Foo Crashpad Handler" as
// a sender of crash reports. Matches are plain substrings, not whole words, so the result says
// what such names usually mean and identifies no particular application.
std::optional<AppKnowledgeHint> heuristic(const QString& bundleID, const QString& name)
{
    // The space between the two parts keeps a one-word keyword from forming across the join:
    // without it the name "Foo Ag" followed by the identifier "ent.bar" would contain "agent".
    const QString haystack = (name + QLatin1Char(' ') + bundleID).toLower();
    // The outer loop runs over the groups, so their order decides and not the place of a word in
    // the text: "Foo Service Helper" matches "helper" before "service" is tried. The null test on
    // each keyword is essential. A null pointer would become an empty view, which every string
    // contains, and as the first group lists only two keywords, each application it did not match
    // would still be described as a link opener.
    for (const KeywordTest& test : kKeywordTests)
        for (const char16_t* keyword : test.keywords)
            if (keyword && haystack.contains(QStringView(keyword)))
                return AppKnowledgeHint{text(test.shortLabel), text(test.full)};
    return std::nullopt;
}

// Counts distinct lower-cased keys after the merge, not rows, so a repeated identifier shows as a
// smaller number. The first call may build the whole table.
std::size_t identifierCount() { return static_cast<std::size_t>(byBundleID().size()); }
std::size_t nameCount() { return static_cast<std::size_t>(byName().size()); }
// Counts the rows of the second table alone, from the array's size, without building a hash. Being
// a row count, it would not reveal a duplicate, unlike the two counts above.
std::size_t thisSystemIdentifierCount() { return std::size(kThisSystemIdentifiers); }

}  // namespace AppKnowledgeBase
