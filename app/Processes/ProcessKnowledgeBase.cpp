/*
 * Holds two constant tables that explain well-known processes in French and grade how risky
 * stopping them is, and answers lookups by process name. Each row carries a name, the explanation
 * in the familiar form of address, the same in the formal one, and a risk level. The rows are
 * plain compile-time data; the first call that needs them turns both tables into one hash of Qt
 * strings, which later calls share. Lookup lowercases the name it is given but the build does not
 * touch the row names, so row names have to be written in lower case.
 */
#include "ProcessKnowledgeBase.h"

#include <array>
#include <iterator>

namespace {
// These short names let the rows below end in a bare level, and they must stand before the tables
// that use them. The level is written by hand on each row and nothing derives it from the text.
// This one is given, for instance, to programs the text says restart on their own, such as "dock"
// and "finder", or go away on their own, such as "spindump" and "fwupd".
constexpr KillRisk safe = KillRisk::safe;
// Used where stopping costs something the user may accept: open tabs, a running build, a call, a
// paused synchronisation. Coming back automatically is not enough for the lower level:
// "mds_stores" returns by itself according to its text, yet it stands here because the indexing is
// delayed meanwhile.
constexpr KillRisk userChoice = KillRisk::userChoice;
// Used where the text warns of losing the session, the display, the sound, the network or a
// service other programs depend on. A process that is restarted at once can still carry it, as
// "aggregated" does, so a restart mentioned in the text does not settle the level of a new row.
constexpr KillRisk systemCritical = KillRisk::systemCritical;

// Grouped by what the processes do: core and interface, search index, sound and media, network, cloud and photos,
// security and system services, diagnostics and updates, communication and assistant, web engines and browser
// helpers, local model servers, interpreters, shells and build tools, databases and servers, containers, sharing
// and remote access, then common applications and this one.
constexpr std::array<ProcessKnowledgeRow, ProcessKnowledgeBase::kRowCount> kRows{{
    // Core and interface
    {"kernel_task",
     "kernel_task représente le noyau du système. Sa charge CPU élevée indique que le système freine "
     "intentionnellement certains processus pour protéger la température — c'est normal.",
     "kernel_task représente le noyau du système. Sa charge CPU élevée indique que le système freine "
     "intentionnellement certains processus pour protéger la température — c'est normal.",
     systemCritical},
    {"launchd",
     "launchd est le tout premier processus du système : il démarre et surveille tous les autres services. "
     "L'arrêter ferait planter tout le système.",
     "launchd est le tout premier processus du système : il démarre et surveille tous les autres services. "
     "L'arrêter ferait planter tout le système.",
     systemCritical},
    {"loginwindow",
     "loginwindow gère ta session utilisateur — fenêtre de connexion, déconnexion, et lancement des apps "
     "au démarrage. L'arrêter fermerait immédiatement ta session.",
     "loginwindow gère votre session utilisateur — fenêtre de connexion, déconnexion, et lancement des "
     "apps au démarrage. L'arrêter fermerait immédiatement votre session.",
     systemCritical},
    {"windowserver",
     "WindowServer est le moteur d'affichage du système. Il gère toutes les fenêtres et le rendu "
     "graphique. L'arrêter couperait l'écran immédiatement.",
     "WindowServer est le moteur d'affichage du système. Il gère toutes les fenêtres et le rendu "
     "graphique. L'arrêter couperait l'écran immédiatement.",
     systemCritical},
    {"dock",
     "Dock affiche le Dock en bas de l'écran et gère l'exposé, Mission Control. L'arrêter le redémarre "
     "automatiquement.",
     "Dock affiche le Dock en bas de l'écran et gère l'exposé, Mission Control. L'arrêter le redémarre "
     "automatiquement.",
     safe},
    {"finder",
     "Finder est le gestionnaire de fichiers du système. L'arrêter le redémarre automatiquement — tes "
     "fichiers ne sont pas affectés.",
     "Finder est le gestionnaire de fichiers du système. L'arrêter le redémarre automatiquement — vos "
     "fichiers ne sont pas affectés.",
     safe},
    {"systemuiserver",
     "SystemUIServer affiche les icônes de ta barre des menus, comme l'horloge ou le volume. L'arrêter le "
     "redémarre automatiquement.",
     "SystemUIServer affiche les icônes de votre barre des menus, comme l'horloge ou le volume. L'arrêter "
     "le redémarre automatiquement.",
     safe},
    {"controlcenter",
     "ControlCenter gère ton Centre de contrôle et les réglages rapides de la barre des menus (Wi-Fi, son, "
     "luminosité). L'arrêter le redémarre automatiquement.",
     "ControlCenter gère votre Centre de contrôle et les réglages rapides de la barre des menus (Wi-Fi, "
     "son, luminosité). L'arrêter le redémarre automatiquement.",
     safe},
    {"notificationcenter",
     "NotificationCenter affiche tes notifications et tes widgets. L'arrêter le redémarre automatiquement "
     "— tu ne perds aucune notification.",
     "NotificationCenter affiche vos notifications et vos widgets. L'arrêter le redémarre automatiquement "
     "— vous ne perdez aucune notification.",
     safe},
    {"spotlight",
     "Spotlight est la recherche que tu ouvres avec Cmd-Espace. L'arrêter le redémarre automatiquement — "
     "l'index de tes fichiers n'est pas touché.",
     "Spotlight est la recherche que vous ouvrez avec Cmd-Espace. L'arrêter le redémarre automatiquement — "
     "l'index de vos fichiers n'est pas touché.",
     safe},
    {"universalcontrol",
     "UniversalControl te permet de piloter un iPad ou un autre ordinateur avec ton clavier et ta souris. "
     "L'arrêter le redémarre automatiquement.",
     "UniversalControl vous permet de piloter un iPad ou un autre ordinateur avec votre clavier et votre "
     "souris. L'arrêter le redémarre automatiquement.",
     safe},
    {"stagemanager",
     "StageManager range tes fenêtres en piles sur le côté de l'écran quand Stage Manager est activé. "
     "L'arrêter le redémarre automatiquement.",
     "StageManager range vos fenêtres en piles sur le côté de l'écran quand Stage Manager est activé. "
     "L'arrêter le redémarre automatiquement.",
     safe},

    // Search index
    {"mds",
     "mds est le serveur de métadonnées qui tient à jour l'index Spotlight de tes fichiers. L'arrêter met "
     "la recherche en pause, puis le système le relance tout seul.",
     "mds est le serveur de métadonnées qui tient à jour l'index Spotlight de vos fichiers. L'arrêter met "
     "la recherche en pause, puis le système le relance tout seul.",
     userChoice},
    {"mds_stores",
     "mds_stores écrit l'index Spotlight sur le disque ; il travaille fort après une mise à jour ou une "
     "grosse copie de fichiers. L'arrêter ne fait que retarder l'indexation, il revient tout seul.",
     "mds_stores écrit l'index Spotlight sur le disque ; il travaille fort après une mise à jour ou une "
     "grosse copie de fichiers. L'arrêter ne fait que retarder l'indexation, il revient tout seul.",
     userChoice},
    {"mdworker",
     "mdworker lit le contenu de tes fichiers pour que Spotlight les retrouve. Il s'arrête tout seul une "
     "fois l'indexation finie.",
     "mdworker lit le contenu de vos fichiers pour que Spotlight les retrouve. Il s'arrête tout seul une "
     "fois l'indexation finie.",
     userChoice},
    {"mdworker_shared",
     "mdworker_shared aide Spotlight à indexer tes fichiers, partagé entre plusieurs types de documents. "
     "L'arrêter retarde seulement l'indexation : le système le relance au besoin.",
     "mdworker_shared aide Spotlight à indexer vos fichiers, partagé entre plusieurs types de documents. "
     "L'arrêter retarde seulement l'indexation : le système le relance au besoin.",
     userChoice},

    // Sound and media
    {"coreaudiod",
     "coreaudiod gère tout le son de ton ordinateur : haut-parleurs, casque et micro. L'arrêter couperait "
     "le son de toutes tes apps.",
     "coreaudiod gère tout le son de votre ordinateur : haut-parleurs, casque et micro. L'arrêter "
     "couperait le son de toutes vos apps.",
     systemCritical},
    {"mediaremoted",
     "mediaremoted relie les touches lecture et pause à l'app qui joue ta musique ou tes vidéos. L'arrêter "
     "couperait ces commandes pour toutes tes apps.",
     "mediaremoted relie les touches lecture et pause à l'app qui joue votre musique ou vos vidéos. "
     "L'arrêter couperait ces commandes pour toutes vos apps.",
     systemCritical},
    {"audiomxd",
     "audiomxd mélange et dirige les flux audio entre tes apps et tes appareils. L'arrêter couperait le "
     "son en cours de lecture.",
     "audiomxd mélange et dirige les flux audio entre vos apps et vos appareils. L'arrêter couperait le "
     "son en cours de lecture.",
     systemCritical},
    {"avconferenced",
     "avconferenced gère le son et l'image de tes appels FaceTime et de tes partages d'écran. L'arrêter "
     "coupe l'appel en cours, s'il y en a un.",
     "avconferenced gère le son et l'image de vos appels FaceTime et de vos partages d'écran. L'arrêter "
     "coupe l'appel en cours, s'il y en a un.",
     userChoice},
    {"airplayd",
     "airplayd envoie ton son ou ton écran vers un appareil AirPlay. L'arrêter interrompt la diffusion en "
     "cours.",
     "airplayd envoie votre son ou votre écran vers un appareil AirPlay. L'arrêter interrompt la diffusion "
     "en cours.",
     userChoice},
    {"airplayreceiverd",
     "airplayreceiverd permet à ton ordinateur de recevoir du contenu AirPlay depuis un iPhone ou un iPad. "
     "Tu peux l'arrêter si tu ne t'en sers pas ; il revient au besoin.",
     "airplayreceiverd permet à votre ordinateur de recevoir du contenu AirPlay depuis un iPhone ou un "
     "iPad. Vous pouvez l'arrêter si vous ne vous en servez pas ; il revient au besoin.",
     userChoice},

    // Network
    {"configd",
     "configd tient la configuration réseau de ton ordinateur : adresses, interfaces et proxys. L'arrêter "
     "te couperait du réseau.",
     "configd tient la configuration réseau de votre ordinateur : adresses, interfaces et proxys. "
     "L'arrêter vous couperait du réseau.",
     systemCritical},
    {"wifid",
     "wifid gère ta connexion Wi-Fi et la recherche des réseaux autour de toi. L'arrêter couperait ton "
     "Wi-Fi.",
     "wifid gère votre connexion Wi-Fi et la recherche des réseaux autour de vous. L'arrêter couperait "
     "votre Wi-Fi.",
     systemCritical},
    {"bluetoothd",
     "bluetoothd gère tous tes appareils Bluetooth : clavier, souris, écouteurs. L'arrêter les "
     "déconnecterait d'un coup.",
     "bluetoothd gère tous vos appareils Bluetooth : clavier, souris, écouteurs. L'arrêter les "
     "déconnecterait d'un coup.",
     systemCritical},
    {"apsd",
     "apsd reçoit les notifications push d'Apple pour toutes tes apps. L'arrêter bloquerait l'arrivée de "
     "tes notifications et de tes messages.",
     "apsd reçoit les notifications push d'Apple pour toutes vos apps. L'arrêter bloquerait l'arrivée de "
     "vos notifications et de vos messages.",
     systemCritical},
    {"networkd",
     "networkd gère les connexions réseau de bas niveau du système. L'arrêter couperait Internet pour "
     "toutes tes apps.",
     "networkd gère les connexions réseau de bas niveau du système. L'arrêter couperait Internet pour "
     "toutes vos apps.",
     systemCritical},

    // Cloud and photos
    {"cloudd",
     "cloudd synchronise tes données iCloud (documents, réglages, trousseau) avec les serveurs d'Apple. "
     "L'arrêter interromprait la synchronisation en cours.",
     "cloudd synchronise vos données iCloud (documents, réglages, trousseau) avec les serveurs d'Apple. "
     "L'arrêter interromprait la synchronisation en cours.",
     systemCritical},
    {"bird",
     "bird fait tourner iCloud Drive : il envoie et télécharge tes fichiers. L'arrêter pourrait laisser "
     "des fichiers à moitié synchronisés.",
     "bird fait tourner iCloud Drive : il envoie et télécharge vos fichiers. L'arrêter pourrait laisser "
     "des fichiers à moitié synchronisés.",
     systemCritical},
    {"photolibraryd",
     "photolibraryd donne accès à ta photothèque à Photos et aux autres apps. L'arrêter en pleine écriture "
     "pourrait abîmer ta bibliothèque.",
     "photolibraryd donne accès à votre photothèque à Photos et aux autres apps. L'arrêter en pleine "
     "écriture pourrait abîmer votre bibliothèque.",
     systemCritical},
    {"itunescloudd",
     "itunescloudd synchronise ta bibliothèque musicale iCloud et tes achats. L'arrêter met seulement la "
     "synchronisation en pause.",
     "itunescloudd synchronise votre bibliothèque musicale iCloud et vos achats. L'arrêter met seulement "
     "la synchronisation en pause.",
     userChoice},
    {"com.apple.cloudphotod",
     "cloudphotod envoie et récupère tes photos iCloud. L'arrêter met le transfert en pause ; il reprendra "
     "plus tard.",
     "cloudphotod envoie et récupère vos photos iCloud. L'arrêter met le transfert en pause ; il reprendra "
     "plus tard.",
     userChoice},
    {"photoanalysisd",
     "photoanalysisd analyse tes photos pour reconnaître visages, lieux et souvenirs. Il peut chauffer le "
     "processeur un moment ; l'arrêter ne fait que repousser l'analyse.",
     "photoanalysisd analyse vos photos pour reconnaître visages, lieux et souvenirs. Il peut chauffer le "
     "processeur un moment ; l'arrêter ne fait que repousser l'analyse.",
     userChoice},

    // Security and system services
    {"securityd",
     "securityd protège tes mots de passe, certificats et clés du trousseau. L'arrêter bloquerait toute "
     "connexion sécurisée et toute saisie de mot de passe.",
     "securityd protège vos mots de passe, certificats et clés du trousseau. L'arrêter bloquerait toute "
     "connexion sécurisée et toute saisie de mot de passe.",
     systemCritical},
    {"trustd",
     "trustd vérifie les certificats des sites et des apps que tu ouvres. L'arrêter ferait échouer tes "
     "connexions sécurisées.",
     "trustd vérifie les certificats des sites et des apps que vous ouvrez. L'arrêter ferait échouer vos "
     "connexions sécurisées.",
     systemCritical},
    {"opendirectoryd",
     "opendirectoryd gère les comptes utilisateurs et leurs droits. L'arrêter pourrait bloquer ta session.",
     "opendirectoryd gère les comptes utilisateurs et leurs droits. L'arrêter pourrait bloquer votre "
     "session.",
     systemCritical},
    {"biomed",
     "biomed collecte les événements d'usage de ton ordinateur pour les suggestions de Siri et du système. "
     "Le système en dépend : l'arrêter perturberait ces services.",
     "biomed collecte les événements d'usage de votre ordinateur pour les suggestions de Siri et du "
     "système. Le système en dépend : l'arrêter perturberait ces services.",
     systemCritical},
    {"endpointsecurityd",
     "endpointsecurityd transmet les événements du système à tes outils de sécurité, comme un antivirus. "
     "L'arrêter les rendrait aveugles.",
     "endpointsecurityd transmet les événements du système à vos outils de sécurité, comme un antivirus. "
     "L'arrêter les rendrait aveugles.",
     systemCritical},
    {"cfprefsd",
     "cfprefsd lit et enregistre les préférences de toutes tes apps. L'arrêter pourrait faire perdre des "
     "réglages en cours d'écriture.",
     "cfprefsd lit et enregistre les préférences de toutes vos apps. L'arrêter pourrait faire perdre des "
     "réglages en cours d'écriture.",
     systemCritical},
    {"lsd",
     "lsd sait quelle app ouvre quel type de fichier sur ton ordinateur. L'arrêter perturberait "
     "l'ouverture de tes documents et de tes liens.",
     "lsd sait quelle app ouvre quel type de fichier sur votre ordinateur. L'arrêter perturberait "
     "l'ouverture de vos documents et de vos liens.",
     systemCritical},
    {"diskarbitrationd",
     "diskarbitrationd monte et éjecte tes disques et tes clés USB. L'arrêter t'empêcherait d'accéder aux "
     "disques branchés.",
     "diskarbitrationd monte et éjecte vos disques et vos clés USB. L'arrêter vous empêcherait d'accéder "
     "aux disques branchés.",
     systemCritical},
    {"fseventsd",
     "fseventsd signale aux apps les changements dans tes fichiers, pour Time Machine ou Spotlight par "
     "exemple. L'arrêter leur ferait rater ces changements.",
     "fseventsd signale aux apps les changements dans vos fichiers, pour Time Machine ou Spotlight par "
     "exemple. L'arrêter leur ferait rater ces changements.",
     systemCritical},
    {"usereventagent",
     "UserEventAgent réagit pour ta session aux événements du système : réseau, branchements, mise en "
     "veille. L'arrêter désorganiserait de nombreux services.",
     "UserEventAgent réagit pour votre session aux événements du système : réseau, branchements, mise en "
     "veille. L'arrêter désorganiserait de nombreux services.",
     systemCritical},
    {"usernoted",
     "usernoted livre les notifications de tes apps au Centre de notifications. L'arrêter te ferait "
     "manquer des alertes.",
     "usernoted livre les notifications de vos apps au Centre de notifications. L'arrêter vous ferait "
     "manquer des alertes.",
     systemCritical},
    {"distnoted",
     "distnoted fait circuler les messages entre tes apps et les services de ta session. L'arrêter "
     "casserait la communication entre eux.",
     "distnoted fait circuler les messages entre vos apps et les services de votre session. L'arrêter "
     "casserait la communication entre eux.",
     systemCritical},
    {"hidd", "hidd gère ton clavier, ta souris et ton trackpad. L'arrêter les rendrait inutilisables.",
     "hidd gère votre clavier, votre souris et votre trackpad. L'arrêter les rendrait inutilisables.", systemCritical},
    {"logd",
     "logd collecte les journaux du système et de tes apps. L'arrêter ferait perdre les traces utiles en "
     "cas de problème.",
     "logd collecte les journaux du système et de vos apps. L'arrêter ferait perdre les traces utiles en "
     "cas de problème.",
     systemCritical},
    {"timed",
     "timed garde ton ordinateur à l'heure en synchronisant son horloge sur Internet. L'arrêter laisserait "
     "l'heure dériver.",
     "timed garde votre ordinateur à l'heure en synchronisant son horloge sur Internet. L'arrêter "
     "laisserait l'heure dériver.",
     systemCritical},
    {"syslogd", "syslogd enregistre les messages du système dans les journaux. L'arrêter ferait perdre ces messages.",
     "syslogd enregistre les messages du système dans les journaux. L'arrêter ferait perdre ces messages.",
     systemCritical},
    {"storagekitd",
     "storagekitd mène les opérations sur tes disques, comme celles d'Utilitaire de disque. L'arrêter en "
     "pleine opération pourrait abîmer un volume.",
     "storagekitd mène les opérations sur vos disques, comme celles d'Utilitaire de disque. L'arrêter en "
     "pleine opération pourrait abîmer un volume.",
     systemCritical},
    {"coreduetd",
     "coreduetd apprend tes habitudes pour lancer les tâches de fond au meilleur moment. L'arrêter "
     "dérèglerait la gestion de ta batterie et de ces tâches.",
     "coreduetd apprend vos habitudes pour lancer les tâches de fond au meilleur moment. L'arrêter "
     "dérèglerait la gestion de votre batterie et de ces tâches.",
     systemCritical},
    {"symptomsd",
     "symptomsd surveille la qualité de ton réseau et les données consommées par tes apps. L'arrêter "
     "perturberait le choix de la meilleure connexion.",
     "symptomsd surveille la qualité de votre réseau et les données consommées par vos apps. L'arrêter "
     "perturberait le choix de la meilleure connexion.",
     systemCritical},
    {"aggregated",
     "aggregated regroupe les statistiques d'usage du système. Le système en a besoin et le relance "
     "aussitôt : l'arrêter ne sert à rien.",
     "aggregated regroupe les statistiques d'usage du système. Le système en a besoin et le relance "
     "aussitôt : l'arrêter ne sert à rien.",
     systemCritical},
    {"dasd",
     "dasd décide quand lancer les tâches de fond, comme tes sauvegardes et l'indexation. L'arrêter "
     "dérèglerait leur planification.",
     "dasd décide quand lancer les tâches de fond, comme vos sauvegardes et l'indexation. L'arrêter "
     "dérèglerait leur planification.",
     systemCritical},
    {"locationd",
     "locationd fournit ta position aux apps que tu as autorisées. L'arrêter couperait Localiser, Plans et "
     "le fuseau horaire automatique.",
     "locationd fournit votre position aux apps que vous avez autorisées. L'arrêter couperait Localiser, "
     "Plans et le fuseau horaire automatique.",
     systemCritical},

    // Diagnostics and updates
    {"pkd",
     "pkd gère les extensions de tes apps (partage, widgets, gestionnaire de fichiers). L'arrêter le "
     "redémarre automatiquement.",
     "pkd gère les extensions de vos apps (partage, widgets, gestionnaire de fichiers). L'arrêter le "
     "redémarre automatiquement.",
     safe},
    {"spindump",
     "spindump est appelé par le système quand une app se fige — il collecte un rapport de plantage. Il "
     "disparaît après quelques secondes.",
     "spindump est appelé par le système quand une app se fige — il collecte un rapport de plantage. Il "
     "disparaît après quelques secondes.",
     safe},
    {"reportcrash",
     "ReportCrash rédige un rapport quand une de tes apps plante. Il disparaît tout seul une fois le "
     "rapport écrit.",
     "ReportCrash rédige un rapport quand une de vos apps plante. Il disparaît tout seul une fois le "
     "rapport écrit.",
     safe},
    {"diagnosticsd",
     "diagnosticsd prépare les diagnostics que le système envoie à Apple si tu l'as accepté. L'arrêter ne "
     "gêne que cet envoi.",
     "diagnosticsd prépare les diagnostics que le système envoie à Apple si vous l'avez accepté. L'arrêter "
     "ne gêne que cet envoi.",
     userChoice},
    {"backupd",
     "backupd fait tes sauvegardes Time Machine. L'arrêter interrompt la sauvegarde en cours ; elle "
     "reprendra à la prochaine occasion.",
     "backupd fait vos sauvegardes Time Machine. L'arrêter interrompt la sauvegarde en cours ; elle "
     "reprendra à la prochaine occasion.",
     userChoice},
    {"softwareupdated",
     "softwareupdated cherche et télécharge les mises à jour du système. L'arrêter met le téléchargement "
     "en pause — évite-le pendant une installation.",
     "softwareupdated cherche et télécharge les mises à jour du système. L'arrêter met le téléchargement "
     "en pause — évitez-le pendant une installation.",
     userChoice},
    {"storedownloadd",
     "storedownloadd télécharge tes apps et leurs mises à jour depuis la logithèque. L'arrêter interrompt "
     "le téléchargement en cours.",
     "storedownloadd télécharge vos apps et leurs mises à jour depuis la logithèque. L'arrêter interrompt "
     "le téléchargement en cours.",
     userChoice},

    // Communication and assistant
    {"imagent",
     "imagent fait fonctionner Messages et FaceTime en arrière-plan. L'arrêter te couperait de tes "
     "conversations.",
     "imagent fait fonctionner Messages et FaceTime en arrière-plan. L'arrêter vous couperait de vos "
     "conversations.",
     systemCritical},
    {"contactsd",
     "contactsd gère tes contacts pour toutes tes apps. L'arrêter pourrait bloquer Contacts, Mail et "
     "Messages.",
     "contactsd gère vos contacts pour toutes vos apps. L'arrêter pourrait bloquer Contacts, Mail et "
     "Messages.",
     systemCritical},
    {"callservicesd",
     "callservicesd gère les appels téléphoniques et FaceTime relayés par ton iPhone. L'arrêter coupe "
     "l'appel en cours.",
     "callservicesd gère les appels téléphoniques et FaceTime relayés par votre iPhone. L'arrêter coupe "
     "l'appel en cours.",
     userChoice},
    {"rapportd",
     "rapportd fait dialoguer ton ordinateur avec tes autres appareils Apple proches, pour Handoff "
     "notamment. L'arrêter coupe ces échanges jusqu'à son redémarrage automatique.",
     "rapportd fait dialoguer votre ordinateur avec vos autres appareils Apple proches, pour Handoff "
     "notamment. L'arrêter coupe ces échanges jusqu'à son redémarrage automatique.",
     userChoice},
    {"assistantd",
     "assistantd fait le lien entre Siri et les serveurs d'Apple. Tu peux l'arrêter si tu n'utilises pas "
     "Siri.",
     "assistantd fait le lien entre Siri et les serveurs d'Apple. Vous pouvez l'arrêter si vous n'utilisez "
     "pas Siri.",
     userChoice},
    {"siri", "Siri est l'assistant vocal d'Apple. L'arrêter ne gêne que tes demandes à Siri.",
     "Siri est l'assistant vocal d'Apple. L'arrêter ne gêne que vos demandes à Siri.", userChoice},
    {"sirittsd",
     "sirittsd prépare la voix de Siri et la lecture à voix haute de tes textes. L'arrêter coupe seulement "
     "la synthèse vocale.",
     "sirittsd prépare la voix de Siri et la lecture à voix haute de vos textes. L'arrêter coupe seulement "
     "la synthèse vocale.",
     userChoice},
    {"remindd", "remindd synchronise tes rappels et déclenche leurs alertes. L'arrêter peut retarder une alerte.",
     "remindd synchronise vos rappels et déclenche leurs alertes. L'arrêter peut retarder une alerte.", userChoice},
    {"calendarnotificationd",
     "calendarnotificationd t'avertit de tes prochains rendez-vous. L'arrêter peut te faire manquer une "
     "alerte de calendrier.",
     "calendarnotificationd vous avertit de vos prochains rendez-vous. L'arrêter peut vous faire manquer "
     "une alerte de calendrier.",
     userChoice},

    // Web engines and browser helpers
    {"com.apple.webkit.webcontent",
     "Un processus WebKit de rendu de page. Chaque onglet Safari crée un tel processus isolé — crash d'un "
     "onglet n'affecte pas les autres.",
     "Un processus WebKit de rendu de page. Chaque onglet Safari crée un tel processus isolé — crash d'un "
     "onglet n'affecte pas les autres.",
     userChoice},
    {"com.apple.webkit.networking",
     "Le processus réseau de WebKit charge les pages pour Safari et tes apps qui affichent du web. "
     "L'arrêter interrompt les chargements en cours, puis il est relancé.",
     "Le processus réseau de WebKit charge les pages pour Safari et vos apps qui affichent du web. "
     "L'arrêter interrompt les chargements en cours, puis il est relancé.",
     userChoice},
    {"google chrome helper",
     "Google Chrome Helper fait tourner une partie de Chrome : extensions, services ou onglets. L'arrêter "
     "peut fermer ce qu'il affichait.",
     "Google Chrome Helper fait tourner une partie de Chrome : extensions, services ou onglets. L'arrêter "
     "peut fermer ce qu'il affichait.",
     userChoice},
    {"google chrome helper (renderer)",
     "Google Chrome Helper (Renderer) affiche un de tes onglets Chrome. L'arrêter fait planter cet onglet, "
     "les autres continuent.",
     "Google Chrome Helper (Renderer) affiche un de vos onglets Chrome. L'arrêter fait planter cet onglet, "
     "les autres continuent.",
     userChoice},
    {"google chrome helper (gpu)",
     "Google Chrome Helper (GPU) dessine les pages de Chrome avec la carte graphique. L'arrêter fait "
     "clignoter tes fenêtres Chrome, qui le relance aussitôt.",
     "Google Chrome Helper (GPU) dessine les pages de Chrome avec la carte graphique. L'arrêter fait "
     "clignoter vos fenêtres Chrome, qui le relance aussitôt.",
     userChoice},

    // Local model servers
    {"ollama",
     "Ollama est un serveur de modèles d'IA en local, installé par toi. Orvanel n'en dépend pas : son "
     "moteur de réponses tourne dans l'application.",
     "Ollama est un serveur de modèles d'IA en local, installé par vous. Orvanel n'en dépend pas : son "
     "moteur de réponses tourne dans l'application.",
     userChoice},
    {"llama-server",
     "llama-server est le serveur du modèle de langage de llama.cpp, lancé par un outil tiers (Ollama, LM "
     "Studio…). Orvanel n'en dépend pas.",
     "llama-server est le serveur du modèle de langage de llama.cpp, lancé par un outil tiers (Ollama, LM "
     "Studio…). Orvanel n'en dépend pas.",
     userChoice},

    // Interpreters, shells and build tools
    {"node", "Node.js est en cours d'exécution, probablement lancé par une app ou un script de développement.",
     "Node.js est en cours d'exécution, probablement lancé par une app ou un script de développement.", userChoice},
    {"python3",
     "Python 3 exécute un script, lancé par toi, une app ou un outil de développement. L'arrêter "
     "interrompt ce script.",
     "Python 3 exécute un script, lancé par vous, une app ou un outil de développement. L'arrêter "
     "interrompt ce script.",
     userChoice},
    {"python",
     "Python exécute un script, lancé par toi, une app ou un outil de développement. L'arrêter interrompt "
     "ce script.",
     "Python exécute un script, lancé par vous, une app ou un outil de développement. L'arrêter interrompt "
     "ce script.",
     userChoice},
    {"bash",
     "bash est un interpréteur de commandes, ouvert dans ton terminal ou par un script. L'arrêter ferme la "
     "session ou le script qui l'utilise.",
     "bash est un interpréteur de commandes, ouvert dans votre terminal ou par un script. L'arrêter ferme "
     "la session ou le script qui l'utilise.",
     userChoice},
    {"zsh",
     "zsh est le shell par défaut de ton terminal. L'arrêter ferme la fenêtre ou l'onglet de terminal qui "
     "l'utilise.",
     "zsh est le shell par défaut de votre terminal. L'arrêter ferme la fenêtre ou l'onglet de terminal "
     "qui l'utilise.",
     userChoice},
    {"fish", "fish est un shell que tu as installé pour ton terminal. L'arrêter ferme la session qui l'utilise.",
     "fish est un shell que vous avez installé pour votre terminal. L'arrêter ferme la session qui "
     "l'utilise.",
     userChoice},
    {"xcodebuild",
     "xcodebuild compile un projet Xcode, lancé depuis ton terminal ou un outil d'intégration. L'arrêter "
     "annule la compilation en cours.",
     "xcodebuild compile un projet Xcode, lancé depuis votre terminal ou un outil d'intégration. L'arrêter "
     "annule la compilation en cours.",
     userChoice},
    {"swift",
     "swift compile ou exécute du code Swift pour toi. L'arrêter annule la compilation ou le programme en "
     "cours.",
     "swift compile ou exécute du code Swift pour vous. L'arrêter annule la compilation ou le programme en "
     "cours.",
     userChoice},
    {"clang",
     "clang compile du code C, C++ ou Objective-C, souvent pendant une compilation Xcode. L'arrêter fait "
     "échouer cette compilation.",
     "clang compile du code C, C++ ou Objective-C, souvent pendant une compilation Xcode. L'arrêter fait "
     "échouer cette compilation.",
     userChoice},
    {"java",
     "Java fait tourner une app ou un outil écrit en Java (Android Studio, un jeu, un serveur…). L'arrêter "
     "ferme ce programme.",
     "Java fait tourner une app ou un outil écrit en Java (Android Studio, un jeu, un serveur…). L'arrêter "
     "ferme ce programme.",
     userChoice},
    {"ruby",
     "Ruby exécute un script, souvent un outil de développement comme CocoaPods. L'arrêter interrompt ce "
     "script.",
     "Ruby exécute un script, souvent un outil de développement comme CocoaPods. L'arrêter interrompt ce "
     "script.",
     userChoice},
    {"git",
     "git gère les versions de ton projet de code, lancé par toi ou ton éditeur. L'arrêter en pleine "
     "opération peut laisser ton dépôt dans un état à réparer.",
     "git gère les versions de votre projet de code, lancé par vous ou votre éditeur. L'arrêter en pleine "
     "opération peut laisser votre dépôt dans un état à réparer.",
     userChoice},

    // Databases and servers
    {"mysqld",
     "mysqld est un serveur de base de données MySQL que tu as installé. L'arrêter coupe les apps et "
     "projets qui s'en servent.",
     "mysqld est un serveur de base de données MySQL que vous avez installé. L'arrêter coupe les apps et "
     "projets qui s'en servent.",
     userChoice},
    {"postgres",
     "postgres est un serveur de base de données PostgreSQL que tu as installé. L'arrêter coupe les apps "
     "et projets qui s'en servent.",
     "postgres est un serveur de base de données PostgreSQL que vous avez installé. L'arrêter coupe les "
     "apps et projets qui s'en servent.",
     userChoice},
    {"redis-server",
     "redis-server est un serveur de données en mémoire, souvent lancé pour tes projets. L'arrêter perd "
     "les données qu'il n'a pas encore enregistrées.",
     "redis-server est un serveur de données en mémoire, souvent lancé pour vos projets. L'arrêter perd "
     "les données qu'il n'a pas encore enregistrées.",
     userChoice},
    {"nginx",
     "nginx est un serveur web, probablement lancé pour un de tes projets. L'arrêter met hors ligne les "
     "sites qu'il sert.",
     "nginx est un serveur web, probablement lancé pour un de vos projets. L'arrêter met hors ligne les "
     "sites qu'il sert.",
     userChoice},
    {"httpd", "httpd est le serveur web Apache de ton ordinateur. L'arrêter met hors ligne les sites qu'il sert.",
     "httpd est le serveur web Apache de votre ordinateur. L'arrêter met hors ligne les sites qu'il sert.", userChoice},

    // Containers
    {"com.docker.backend",
     "Le moteur de Docker Desktop fait tourner tes conteneurs. L'arrêter arrête tous tes conteneurs.",
     "Le moteur de Docker Desktop fait tourner vos conteneurs. L'arrêter arrête tous vos conteneurs.", userChoice},
    {"vpnkit",
     "vpnkit donne l'accès au réseau à tes conteneurs Docker Desktop. L'arrêter coupe le réseau de tes "
     "conteneurs.",
     "vpnkit donne l'accès au réseau à vos conteneurs Docker Desktop. L'arrêter coupe le réseau de vos "
     "conteneurs.",
     userChoice},
    {"com.docker.hyperkit",
     "HyperKit est la machine virtuelle qui héberge tes conteneurs Docker. L'arrêter coupe tous tes "
     "conteneurs d'un coup.",
     "HyperKit est la machine virtuelle qui héberge vos conteneurs Docker. L'arrêter coupe tous vos "
     "conteneurs d'un coup.",
     userChoice},

    // Sharing and remote access
    {"sharingd",
     "sharingd gère AirDrop, Handoff et le presse-papiers universel. L'arrêter coupe ces partages jusqu'à "
     "son redémarrage automatique.",
     "sharingd gère AirDrop, Handoff et le presse-papiers universel. L'arrêter coupe ces partages jusqu'à "
     "son redémarrage automatique.",
     userChoice},
    {"ssh-agent",
     "ssh-agent garde tes clés SSH déverrouillées pour tes connexions. L'arrêter te fera retaper ta phrase "
     "secrète à la prochaine connexion.",
     "ssh-agent garde vos clés SSH déverrouillées pour vos connexions. L'arrêter vous fera retaper votre "
     "phrase secrète à la prochaine connexion.",
     userChoice},
    {"sshd",
     "sshd accepte les connexions à distance sur ton ordinateur. L'arrêter coupe les sessions à distance "
     "ouvertes.",
     "sshd accepte les connexions à distance sur votre ordinateur. L'arrêter coupe les sessions à distance "
     "ouvertes.",
     userChoice},

    // Browsers
    {"safari",
     "Safari est le navigateur web d'Apple. Le quitter ferme tes onglets ; tu les retrouves à la "
     "réouverture.",
     "Safari est le navigateur web d'Apple. Le quitter ferme vos onglets ; vous les retrouvez à la "
     "réouverture.",
     userChoice},
    {"google chrome",
     "Google Chrome est ton navigateur web. Le quitter ferme tes onglets ; Chrome peut les rouvrir au "
     "prochain lancement.",
     "Google Chrome est votre navigateur web. Le quitter ferme vos onglets ; Chrome peut les rouvrir au "
     "prochain lancement.",
     userChoice},
    {"firefox",
     "Firefox est ton navigateur web. Le quitter ferme tes onglets ; il peut restaurer ta session au "
     "prochain lancement.",
     "Firefox est votre navigateur web. Le quitter ferme vos onglets ; il peut restaurer votre session au "
     "prochain lancement.",
     userChoice},
    {"arc",
     "Arc est ton navigateur web. Le quitter ferme tes fenêtres ; tes espaces et tes onglets restent "
     "enregistrés.",
     "Arc est votre navigateur web. Le quitter ferme vos fenêtres ; vos espaces et vos onglets restent "
     "enregistrés.",
     userChoice},
    {"brave browser",
     "Brave est ton navigateur web. Le quitter ferme tes onglets — pense à envoyer ce que tu étais en "
     "train de saisir.",
     "Brave est votre navigateur web. Le quitter ferme vos onglets — pensez à envoyer ce que vous étiez en "
     "train de saisir.",
     userChoice},
    {"microsoft edge",
     "Microsoft Edge est ton navigateur web. Le quitter ferme tes onglets et tes téléchargements en cours.",
     "Microsoft Edge est votre navigateur web. Le quitter ferme vos onglets et vos téléchargements en "
     "cours.",
     userChoice},
    {"opera", "Opera est ton navigateur web. Le quitter ferme tes onglets et tes téléchargements en cours.",
     "Opera est votre navigateur web. Le quitter ferme vos onglets et vos téléchargements en cours.", userChoice},

    // Editors and development
    {"xcode",
     "Xcode est l'environnement de développement d'Apple. Le quitter arrête tes compilations et tes "
     "simulateurs — enregistre ton travail d'abord.",
     "Xcode est l'environnement de développement d'Apple. Le quitter arrête vos compilations et vos "
     "simulateurs — enregistrez votre travail d'abord.",
     userChoice},
    {"visual studio code",
     "Visual Studio Code est ton éditeur de code. Le quitter arrête aussi ses extensions et ses terminaux "
     "intégrés.",
     "Visual Studio Code est votre éditeur de code. Le quitter arrête aussi ses extensions et ses "
     "terminaux intégrés.",
     userChoice},
    {"cursor",
     "Cursor est ton éditeur de code avec assistant d'IA. Le quitter arrête ses terminaux intégrés — "
     "enregistre tes fichiers d'abord.",
     "Cursor est votre éditeur de code avec assistant d'IA. Le quitter arrête ses terminaux intégrés — "
     "enregistrez vos fichiers d'abord.",
     userChoice},
    {"intellij idea",
     "IntelliJ IDEA est ton environnement de développement pour Java et Kotlin, gourmand en mémoire. Le "
     "quitter arrête tes compilations en cours.",
     "IntelliJ IDEA est votre environnement de développement pour Java et Kotlin, gourmand en mémoire. Le "
     "quitter arrête vos compilations en cours.",
     userChoice},
    {"pycharm",
     "PyCharm est ton environnement de développement pour Python. Le quitter arrête les scripts et les "
     "consoles lancés depuis lui.",
     "PyCharm est votre environnement de développement pour Python. Le quitter arrête les scripts et les "
     "consoles lancés depuis lui.",
     userChoice},
    {"webstorm",
     "WebStorm est ton environnement de développement pour le web. Le quitter arrête les serveurs et les "
     "tâches lancés depuis lui.",
     "WebStorm est votre environnement de développement pour le web. Le quitter arrête les serveurs et les "
     "tâches lancés depuis lui.",
     userChoice},
    {"android studio",
     "Android Studio te sert à développer des apps Android, et consomme beaucoup de mémoire. Le quitter "
     "arrête Gradle et tes émulateurs.",
     "Android Studio vous sert à développer des apps Android, et consomme beaucoup de mémoire. Le quitter "
     "arrête Gradle et vos émulateurs.",
     userChoice},
    {"sublime text",
     "Sublime Text est ton éditeur de texte. Le quitter est sans risque : il rouvre tes fichiers au "
     "lancement suivant.",
     "Sublime Text est votre éditeur de texte. Le quitter est sans risque : il rouvre vos fichiers au "
     "lancement suivant.",
     userChoice},
    {"nova", "Nova est ton éditeur de code. Le quitter ferme tes projets — enregistre tes fichiers d'abord.",
     "Nova est votre éditeur de code. Le quitter ferme vos projets — enregistrez vos fichiers d'abord.", userChoice},

    // Media
    {"spotify", "Spotify lit ta musique en streaming. Le quitter coupe la lecture en cours.",
     "Spotify lit votre musique en streaming. Le quitter coupe la lecture en cours.", userChoice},
    {"music",
     "Musique est l'app d'Apple pour ta bibliothèque musicale et Apple Music. Le quitter coupe la lecture "
     "en cours.",
     "Musique est l'app d'Apple pour votre bibliothèque musicale et Apple Music. Le quitter coupe la "
     "lecture en cours.",
     userChoice},
    {"vlc", "VLC lit tes vidéos et ta musique. Le quitter arrête la lecture en cours.",
     "VLC lit vos vidéos et votre musique. Le quitter arrête la lecture en cours.", userChoice},
    {"infuse", "Infuse lit tes films et tes séries. Le quitter arrête la lecture en cours.",
     "Infuse lit vos films et vos séries. Le quitter arrête la lecture en cours.", userChoice},
    {"tv", "TV est l'app d'Apple pour tes films et tes séries. Le quitter arrête la lecture en cours.",
     "TV est l'app d'Apple pour vos films et vos séries. Le quitter arrête la lecture en cours.", userChoice},
    {"podcasts", "Podcasts lit tes émissions. Le quitter arrête l'écoute en cours ; ta position est gardée.",
     "Podcasts lit vos émissions. Le quitter arrête l'écoute en cours ; votre position est gardée.", userChoice},

    // Messaging and calls
    {"slack",
     "Slack est ta messagerie d'équipe. Le quitter te fait manquer tes notifications jusqu'à sa "
     "réouverture.",
     "Slack est votre messagerie d'équipe. Le quitter vous fait manquer vos notifications jusqu'à sa "
     "réouverture.",
     userChoice},
    {"discord", "Discord est ta messagerie vocale et écrite. Le quitter te déconnecte des salons vocaux.",
     "Discord est votre messagerie vocale et écrite. Le quitter vous déconnecte des salons vocaux.", userChoice},
    {"zoom", "Zoom te sert aux visioconférences. Le quitter coupe la réunion en cours.",
     "Zoom vous sert aux visioconférences. Le quitter coupe la réunion en cours.", userChoice},
    {"microsoft teams",
     "Microsoft Teams est ta messagerie et ton outil de réunions. Le quitter coupe l'appel en cours et tes "
     "notifications.",
     "Microsoft Teams est votre messagerie et votre outil de réunions. Le quitter coupe l'appel en cours "
     "et vos notifications.",
     userChoice},
    {"whatsapp", "WhatsApp est ta messagerie. Le quitter te fait manquer tes notifications jusqu'à sa réouverture.",
     "WhatsApp est votre messagerie. Le quitter vous fait manquer vos notifications jusqu'à sa "
     "réouverture.",
     userChoice},
    {"telegram", "Telegram est ta messagerie. Le quitter te fait manquer tes notifications jusqu'à sa réouverture.",
     "Telegram est votre messagerie. Le quitter vous fait manquer vos notifications jusqu'à sa "
     "réouverture.",
     userChoice},
    {"signal",
     "Signal est ta messagerie chiffrée. Le quitter te fait manquer tes notifications jusqu'à sa "
     "réouverture.",
     "Signal est votre messagerie chiffrée. Le quitter vous fait manquer vos notifications jusqu'à sa "
     "réouverture.",
     userChoice},
    {"messages",
     "Messages est l'app d'Apple pour tes iMessage et tes SMS. Le quitter ne fait rien perdre : tes "
     "messages arrivent sur tes autres appareils.",
     "Messages est l'app d'Apple pour vos iMessage et vos SMS. Le quitter ne fait rien perdre : vos "
     "messages arrivent sur vos autres appareils.",
     userChoice},
    {"mail",
     "Mail est l'app de courriel d'Apple. Le quitter interrompt un envoi en cours — tes brouillons sont "
     "gardés.",
     "Mail est l'app de courriel d'Apple. Le quitter interrompt un envoi en cours — vos brouillons sont "
     "gardés.",
     userChoice},
    {"facetime", "FaceTime passe tes appels audio et vidéo. Le quitter raccroche l'appel en cours.",
     "FaceTime passe vos appels audio et vidéo. Le quitter raccroche l'appel en cours.", userChoice},
    {"mimestream",
     "Mimestream est ton client Gmail. Le quitter te fait manquer les notifications de nouveaux messages.",
     "Mimestream est votre client Gmail. Le quitter vous fait manquer les notifications de nouveaux "
     "messages.",
     userChoice},

    // Notes and tasks
    {"notion",
     "Notion regroupe tes notes et tes documents. Le quitter est sans risque : ton contenu est enregistré "
     "en ligne.",
     "Notion regroupe vos notes et vos documents. Le quitter est sans risque : votre contenu est "
     "enregistré en ligne.",
     userChoice},
    {"obsidian", "Obsidian gère tes notes en Markdown. Le quitter est sans risque : tes notes sont déjà sur le disque.",
     "Obsidian gère vos notes en Markdown. Le quitter est sans risque : vos notes sont déjà sur le disque.",
     userChoice},
    {"bear",
     "Bear est ton app de notes. Le quitter est sans risque : tes notes sont enregistrées au fil de la "
     "frappe.",
     "Bear est votre app de notes. Le quitter est sans risque : vos notes sont enregistrées au fil de la "
     "frappe.",
     userChoice},
    {"craft",
     "Craft est ton app de documents et de notes. Le quitter est sans risque : ton contenu est "
     "synchronisé.",
     "Craft est votre app de documents et de notes. Le quitter est sans risque : votre contenu est "
     "synchronisé.",
     userChoice},
    {"notes",
     "Notes est l'app de notes d'Apple. Le quitter est sans risque : tes notes sont enregistrées au fil de "
     "la frappe.",
     "Notes est l'app de notes d'Apple. Le quitter est sans risque : vos notes sont enregistrées au fil de "
     "la frappe.",
     userChoice},
    {"calendar",
     "Calendrier affiche tes rendez-vous. Le quitter ne coupe pas tes alertes, que le système envoie quand "
     "même.",
     "Calendrier affiche vos rendez-vous. Le quitter ne coupe pas vos alertes, que le système envoie quand "
     "même.",
     userChoice},
    {"reminders",
     "Rappels gère tes listes de tâches. Le quitter ne coupe pas tes alertes, que le système envoie quand "
     "même.",
     "Rappels gère vos listes de tâches. Le quitter ne coupe pas vos alertes, que le système envoie quand "
     "même.",
     userChoice},
    {"things 3", "Things 3 gère tes tâches et tes projets. Le quitter est sans risque : tes tâches sont enregistrées.",
     "Things 3 gère vos tâches et vos projets. Le quitter est sans risque : vos tâches sont enregistrées.", userChoice},
    {"fantastical",
     "Fantastical est ton calendrier. Le quitter peut couper ses alertes de rendez-vous jusqu'à sa "
     "réouverture.",
     "Fantastical est votre calendrier. Le quitter peut couper ses alertes de rendez-vous jusqu'à sa "
     "réouverture.",
     userChoice},

    // Cloud storage
    {"dropbox",
     "Dropbox synchronise tes fichiers avec ton compte en ligne. Le quitter met la synchronisation en "
     "pause.",
     "Dropbox synchronise vos fichiers avec votre compte en ligne. Le quitter met la synchronisation en "
     "pause.",
     userChoice},
    {"google drive",
     "Google Drive synchronise tes fichiers avec ton compte Google. Le quitter met la synchronisation en "
     "pause.",
     "Google Drive synchronise vos fichiers avec votre compte Google. Le quitter met la synchronisation en "
     "pause.",
     userChoice},
    {"onedrive",
     "OneDrive synchronise tes fichiers avec ton compte Microsoft. Le quitter met la synchronisation en "
     "pause.",
     "OneDrive synchronise vos fichiers avec votre compte Microsoft. Le quitter met la synchronisation en "
     "pause.",
     userChoice},
    {"transmit 5",
     "Transmit 5 transfère tes fichiers vers tes serveurs et tes espaces en ligne. Le quitter interrompt "
     "les transferts en cours.",
     "Transmit 5 transfère vos fichiers vers vos serveurs et vos espaces en ligne. Le quitter interrompt "
     "les transferts en cours.",
     userChoice},

    // Design
    {"figma",
     "Figma te sert à concevoir des interfaces. Le quitter est sans risque : tes fichiers sont enregistrés "
     "en ligne.",
     "Figma vous sert à concevoir des interfaces. Le quitter est sans risque : vos fichiers sont "
     "enregistrés en ligne.",
     userChoice},
    {"sketch",
     "Sketch te sert à concevoir des interfaces. Le quitter te demandera d'enregistrer tes documents "
     "modifiés.",
     "Sketch vous sert à concevoir des interfaces. Le quitter vous demandera d'enregistrer vos documents "
     "modifiés.",
     userChoice},
    {"pixelmator pro",
     "Pixelmator Pro retouche tes images. Le quitter interrompt un export en cours — enregistre ton "
     "travail d'abord.",
     "Pixelmator Pro retouche vos images. Le quitter interrompt un export en cours — enregistrez votre "
     "travail d'abord.",
     userChoice},
    {"affinity designer",
     "Affinity Designer te sert à l'illustration vectorielle. Le quitter interrompt un export en cours — "
     "enregistre ton travail d'abord.",
     "Affinity Designer vous sert à l'illustration vectorielle. Le quitter interrompt un export en cours — "
     "enregistrez votre travail d'abord.",
     userChoice},
    {"affinity photo",
     "Affinity Photo retouche tes photos. Le quitter interrompt un export en cours — enregistre ton "
     "travail d'abord.",
     "Affinity Photo retouche vos photos. Le quitter interrompt un export en cours — enregistrez votre "
     "travail d'abord.",
     userChoice},

    // Password managers and utilities
    {"1password 7",
     "1Password 7 garde tes mots de passe. Le quitter coupe le remplissage automatique dans ton "
     "navigateur.",
     "1Password 7 garde vos mots de passe. Le quitter coupe le remplissage automatique dans votre "
     "navigateur.",
     userChoice},
    {"1password", "1Password garde tes mots de passe. Le quitter coupe le remplissage automatique dans ton navigateur.",
     "1Password garde vos mots de passe. Le quitter coupe le remplissage automatique dans votre "
     "navigateur.",
     userChoice},
    {"bitwarden",
     "Bitwarden garde tes mots de passe. Le quitter verrouille ton coffre et coupe le remplissage "
     "automatique.",
     "Bitwarden garde vos mots de passe. Le quitter verrouille votre coffre et coupe le remplissage "
     "automatique.",
     userChoice},
    {"little snitch", "Little Snitch surveille les connexions réseau de tes apps. Le quitter retire cette protection.",
     "Little Snitch surveille les connexions réseau de vos apps. Le quitter retire cette protection.", userChoice},
    {"cleanmymac",
     "CleanMyMac est un utilitaire de nettoyage que tu as installé. Le quitter est sans risque, sauf "
     "pendant un nettoyage en cours.",
     "CleanMyMac est un utilitaire de nettoyage que vous avez installé. Le quitter est sans risque, sauf "
     "pendant un nettoyage en cours.",
     userChoice},
    {"bartender", "Bartender range les icônes de ta barre des menus. Le quitter les fait toutes réapparaître.",
     "Bartender range les icônes de votre barre des menus. Le quitter les fait toutes réapparaître.", userChoice},
    {"alfred", "Alfred est ton lanceur d'apps et de recherches. Le quitter désactive son raccourci clavier.",
     "Alfred est votre lanceur d'apps et de recherches. Le quitter désactive son raccourci clavier.", userChoice},
    {"raycast", "Raycast est ton lanceur d'apps et de commandes. Le quitter désactive son raccourci clavier.",
     "Raycast est votre lanceur d'apps et de commandes. Le quitter désactive son raccourci clavier.", userChoice},

    // Terminals
    {"terminal",
     "Terminal est l'app de ligne de commande du système. Le quitter arrête les commandes qui tournent "
     "dans ses fenêtres.",
     "Terminal est l'app de ligne de commande du système. Le quitter arrête les commandes qui tournent "
     "dans ses fenêtres.",
     userChoice},
    {"iterm2", "iTerm2 est ton terminal. Le quitter arrête les commandes qui tournent dans ses fenêtres.",
     "iTerm2 est votre terminal. Le quitter arrête les commandes qui tournent dans ses fenêtres.", userChoice},
    {"warp", "Warp est ton terminal. Le quitter arrête les commandes qui tournent dans ses onglets.",
     "Warp est votre terminal. Le quitter arrête les commandes qui tournent dans ses onglets.", userChoice},

    // Office
    {"pages",
     "Pages est le traitement de texte d'Apple. Le quitter est sans risque : tes documents sont "
     "enregistrés automatiquement.",
     "Pages est le traitement de texte d'Apple. Le quitter est sans risque : vos documents sont "
     "enregistrés automatiquement.",
     userChoice},
    {"numbers",
     "Numbers est le tableur d'Apple. Le quitter est sans risque : tes feuilles sont enregistrées "
     "automatiquement.",
     "Numbers est le tableur d'Apple. Le quitter est sans risque : vos feuilles sont enregistrées "
     "automatiquement.",
     userChoice},
    {"keynote",
     "Keynote te sert à faire tes présentations. Le quitter coupe une présentation en cours ; tes "
     "documents sont enregistrés automatiquement.",
     "Keynote vous sert à faire vos présentations. Le quitter coupe une présentation en cours ; vos "
     "documents sont enregistrés automatiquement.",
     userChoice},
    {"preview",
     "Aperçu ouvre tes PDF et tes images. Le quitter est sans risque : il te demande d'enregistrer tes "
     "modifications.",
     "Aperçu ouvre vos PDF et vos images. Le quitter est sans risque : il vous demande d'enregistrer vos "
     "modifications.",
     userChoice},
    {"microsoft word",
     "Microsoft Word est ton traitement de texte. Le quitter te demandera d'enregistrer tes documents "
     "modifiés.",
     "Microsoft Word est votre traitement de texte. Le quitter vous demandera d'enregistrer vos documents "
     "modifiés.",
     userChoice},
    {"microsoft excel",
     "Microsoft Excel est ton tableur. Le quitter te demandera d'enregistrer tes classeurs modifiés.",
     "Microsoft Excel est votre tableur. Le quitter vous demandera d'enregistrer vos classeurs modifiés.", userChoice},
    {"microsoft powerpoint",
     "Microsoft PowerPoint te sert à faire tes présentations. Le quitter coupe une présentation en cours.",
     "Microsoft PowerPoint vous sert à faire vos présentations. Le quitter coupe une présentation en "
     "cours.",
     userChoice},
    {"microsoft outlook",
     "Microsoft Outlook gère tes courriels et ton agenda. Le quitter te fait manquer tes notifications "
     "jusqu'à sa réouverture.",
     "Microsoft Outlook gère vos courriels et votre agenda. Le quitter vous fait manquer vos notifications "
     "jusqu'à sa réouverture.",
     userChoice},

    // Photo and video
    {"photos", "Photos gère ta photothèque. Le quitter interrompt un import ou un export en cours.",
     "Photos gère votre photothèque. Le quitter interrompt un import ou un export en cours.", userChoice},
    {"final cut pro", "Final Cut Pro monte tes vidéos. Le quitter interrompt un rendu ou un export en cours.",
     "Final Cut Pro monte vos vidéos. Le quitter interrompt un rendu ou un export en cours.", userChoice},
    {"davinci resolve",
     "DaVinci Resolve monte et étalonne tes vidéos. Le quitter interrompt un rendu en cours — enregistre "
     "ton projet d'abord.",
     "DaVinci Resolve monte et étalonne vos vidéos. Le quitter interrompt un rendu en cours — enregistrez "
     "votre projet d'abord.",
     userChoice},
    {"screenflow", "ScreenFlow enregistre et monte tes captures d'écran. Le quitter arrête l'enregistrement en cours.",
     "ScreenFlow enregistre et monte vos captures d'écran. Le quitter arrête l'enregistrement en cours.", userChoice},

    // This application
    {"orvanel", "Orvanel est l'application de surveillance et d'optimisation Linux que tu utilises en ce moment.",
     "Orvanel est l'application de surveillance et d'optimisation Linux que vous utilisez en ce moment.", userChoice},
}};
// This system's own processes, by the names the process scanner gives them (the program's file name), in the same
// groups: session and display, sound, network and devices, services, search and files, updates, then the
// applications distributions ship. A name already in the table above keeps its row there.
constexpr ProcessKnowledgeRow kThisSystemRows[] = {
    // Session and display
    {"systemd",
     "systemd démarre et surveille tous les services de Linux, et ta session a le sien. L'arrêter ferait "
     "tomber le système ou ta session.",
     "systemd démarre et surveille tous les services de Linux, et votre session a le sien. L'arrêter "
     "ferait tomber le système ou votre session.",
     systemCritical},
    {"systemd-journald",
     "systemd-journald recueille les journaux de tout le système. L'arrêter ferait perdre les messages des "
     "services.",
     "systemd-journald recueille les journaux de tout le système. L'arrêter ferait perdre les messages des "
     "services.",
     systemCritical},
    {"systemd-logind",
     "systemd-logind gère les sessions, la mise en veille et les boutons d'alimentation. L'arrêter "
     "fermerait ta session.",
     "systemd-logind gère les sessions, la mise en veille et les boutons d'alimentation. L'arrêter "
     "fermerait votre session.",
     systemCritical},
    {"systemd-udevd",
     "systemd-udevd reconnaît les périphériques que tu branches (clés USB, souris, écrans). L'arrêter les "
     "rendrait invisibles.",
     "systemd-udevd reconnaît les périphériques que vous branchez (clés USB, souris, écrans). L'arrêter "
     "les rendrait invisibles.",
     systemCritical},
    {"dbus-daemon",
     "dbus-daemon fait circuler les messages entre les programmes de ta session. L'arrêter casserait la "
     "plupart des applications ouvertes.",
     "dbus-daemon fait circuler les messages entre les programmes de votre session. L'arrêter casserait la "
     "plupart des applications ouvertes.",
     systemCritical},
    {"dbus-broker",
     "dbus-broker fait circuler les messages entre les programmes de ta session. L'arrêter casserait la "
     "plupart des applications ouvertes.",
     "dbus-broker fait circuler les messages entre les programmes de votre session. L'arrêter casserait la "
     "plupart des applications ouvertes.",
     systemCritical},
    {"gnome-shell",
     "gnome-shell est ton bureau GNOME : barre du haut, fenêtres, vue d'ensemble. L'arrêter fermerait ta "
     "session sous Wayland.",
     "gnome-shell est votre bureau GNOME : barre du haut, fenêtres, vue d'ensemble. L'arrêter fermerait "
     "votre session sous Wayland.",
     systemCritical},
    {"plasmashell",
     "plasmashell dessine ton bureau KDE Plasma : panneau, menu et widgets. L'arrêter fait disparaître le "
     "bureau jusqu'à sa relance.",
     "plasmashell dessine votre bureau KDE Plasma : panneau, menu et widgets. L'arrêter fait disparaître "
     "le bureau jusqu'à sa relance.",
     systemCritical},
    {"kwin_wayland", "KWin place et dessine toutes les fenêtres de ton bureau KDE. L'arrêter fermerait ta session.",
     "KWin place et dessine toutes les fenêtres de votre bureau KDE. L'arrêter fermerait votre session.",
     systemCritical},
    {"kwin_x11",
     "KWin place et dessine toutes les fenêtres de ton bureau KDE. L'arrêter ferait perdre leurs cadres "
     "aux fenêtres.",
     "KWin place et dessine toutes les fenêtres de votre bureau KDE. L'arrêter ferait perdre leurs cadres "
     "aux fenêtres.",
     systemCritical},
    {"xorg",
     "Xorg est le serveur d'affichage : il dessine l'écran et reçoit le clavier et la souris. L'arrêter "
     "couperait l'écran et fermerait ta session.",
     "Xorg est le serveur d'affichage : il dessine l'écran et reçoit le clavier et la souris. L'arrêter "
     "couperait l'écran et fermerait votre session.",
     systemCritical},
    {"xwayland",
     "Xwayland fait tourner sous Wayland les applications plus anciennes. L'arrêter les fermerait toutes "
     "d'un coup.",
     "Xwayland fait tourner sous Wayland les applications plus anciennes. L'arrêter les fermerait toutes "
     "d'un coup.",
     systemCritical},
    {"gnome-keyring-daemon",
     "gnome-keyring-daemon garde tes mots de passe et clés déverrouillés pendant la session. L'arrêter "
     "obligerait les apps à te les redemander.",
     "gnome-keyring-daemon garde vos mots de passe et clés déverrouillés pendant la session. L'arrêter "
     "obligerait les apps à vous les redemander.",
     systemCritical},
    {"polkitd",
     "polkitd décide quand un programme a le droit de faire une action d'administration. L'arrêter "
     "bloquerait ces demandes.",
     "polkitd décide quand un programme a le droit de faire une action d'administration. L'arrêter "
     "bloquerait ces demandes.",
     systemCritical},
    {"xdg-desktop-portal",
     "xdg-desktop-portal relaie les demandes des applications en bac à sable (fichiers, captures, caméra). "
     "L'arrêter les empêcherait d'ouvrir un fichier.",
     "xdg-desktop-portal relaie les demandes des applications en bac à sable (fichiers, captures, caméra). "
     "L'arrêter les empêcherait d'ouvrir un fichier.",
     systemCritical},
    {"ibus-daemon",
     "ibus-daemon gère ta méthode de saisie au clavier (accents, emojis, autres alphabets). Ta session le "
     "relance si tu l'arrêtes.",
     "ibus-daemon gère votre méthode de saisie au clavier (accents, emojis, autres alphabets). Votre "
     "session le relance si vous l'arrêtez.",
     safe},

    // Sound
    {"pipewire",
     "PipeWire transporte le son et la vidéo de tes applications vers tes haut-parleurs et ta caméra. "
     "L'arrêter couperait le son partout.",
     "PipeWire transporte le son et la vidéo de vos applications vers vos haut-parleurs et votre caméra. "
     "L'arrêter couperait le son partout.",
     systemCritical},
    {"pipewire-pulse",
     "pipewire-pulse permet aux applications qui parlent à PulseAudio de passer par PipeWire. L'arrêter "
     "couperait leur son.",
     "pipewire-pulse permet aux applications qui parlent à PulseAudio de passer par PipeWire. L'arrêter "
     "couperait leur son.",
     systemCritical},
    {"wireplumber",
     "WirePlumber choisit quelle sortie et quelle entrée audio utiliser. L'arrêter ferait perdre tes "
     "réglages de son jusqu'à sa relance.",
     "WirePlumber choisit quelle sortie et quelle entrée audio utiliser. L'arrêter ferait perdre vos "
     "réglages de son jusqu'à sa relance.",
     systemCritical},
    {"pulseaudio",
     "PulseAudio mélange le son de tes applications et l'envoie vers la sortie choisie. L'arrêter "
     "couperait le son.",
     "PulseAudio mélange le son de vos applications et l'envoie vers la sortie choisie. L'arrêter "
     "couperait le son.",
     systemCritical},

    // Network and devices
    {"networkmanager", "NetworkManager gère tes connexions Wi-Fi, filaires et VPN. L'arrêter couperait le réseau.",
     "NetworkManager gère vos connexions Wi-Fi, filaires et VPN. L'arrêter couperait le réseau.", systemCritical},
    {"wpa_supplicant", "wpa_supplicant s'occupe de l'authentification Wi-Fi. L'arrêter couperait le Wi-Fi.",
     "wpa_supplicant s'occupe de l'authentification Wi-Fi. L'arrêter couperait le Wi-Fi.", systemCritical},
    {"systemd-resolved",
     "systemd-resolved traduit les noms de sites en adresses (DNS). L'arrêter empêcherait d'ouvrir des "
     "sites.",
     "systemd-resolved traduit les noms de sites en adresses (DNS). L'arrêter empêcherait d'ouvrir des "
     "sites.",
     systemCritical},
    {"avahi-daemon",
     "avahi-daemon découvre les imprimantes et les appareils partagés du réseau local. L'arrêter ne touche "
     "pas ta connexion à internet.",
     "avahi-daemon découvre les imprimantes et les appareils partagés du réseau local. L'arrêter ne touche "
     "pas votre connexion à internet.",
     userChoice},
    {"cupsd", "cupsd gère les imprimantes et la file d'impression. L'arrêter annule les impressions en cours.",
     "cupsd gère les imprimantes et la file d'impression. L'arrêter annule les impressions en cours.", userChoice},
    {"udisksd", "udisksd monte les disques et les clés USB que tu branches. L'arrêter les empêcherait d'apparaître.",
     "udisksd monte les disques et les clés USB que vous branchez. L'arrêter les empêcherait d'apparaître.",
     systemCritical},
    {"upowerd", "upowerd suit ta batterie et l'alimentation. L'arrêter ferait perdre l'indicateur de batterie.",
     "upowerd suit votre batterie et l'alimentation. L'arrêter ferait perdre l'indicateur de batterie.",
     systemCritical},
    {"modemmanager", "ModemManager gère les modems 4G ou 5G. Sans modem, il ne fait rien.",
     "ModemManager gère les modems 4G ou 5G. Sans modem, il ne fait rien.", userChoice},

    // Services
    {"accounts-daemon",
     "accounts-daemon fournit la liste des comptes à l'écran de connexion et aux paramètres. L'arrêter les "
     "laisserait vides.",
     "accounts-daemon fournit la liste des comptes à l'écran de connexion et aux paramètres. L'arrêter les "
     "laisserait vides.",
     systemCritical},
    {"colord", "colord applique les profils de couleur de ton écran et de ton imprimante.",
     "colord applique les profils de couleur de votre écran et de votre imprimante.", userChoice},
    {"cron", "cron lance les tâches planifiées du système à heure fixe. L'arrêter les suspend.",
     "cron lance les tâches planifiées du système à heure fixe. L'arrêter les suspend.", userChoice},
    {"rsyslogd",
     "rsyslogd écrit les journaux du système dans des fichiers texte. L'arrêter ferait perdre ces "
     "messages.",
     "rsyslogd écrit les journaux du système dans des fichiers texte. L'arrêter ferait perdre ces "
     "messages.",
     userChoice},

    // Search and files
    {"tracker-miner-fs-3",
     "tracker-miner-fs-3 indexe tes fichiers pour la recherche de GNOME. Il travaille fort après une "
     "grosse copie, puis se calme tout seul.",
     "tracker-miner-fs-3 indexe vos fichiers pour la recherche de GNOME. Il travaille fort après une "
     "grosse copie, puis se calme tout seul.",
     safe},
    {"localsearch-3",
     "localsearch-3 indexe tes fichiers pour la recherche de GNOME. Il travaille fort après une grosse "
     "copie, puis se calme tout seul.",
     "localsearch-3 indexe vos fichiers pour la recherche de GNOME. Il travaille fort après une grosse "
     "copie, puis se calme tout seul.",
     safe},
    {"baloo_file",
     "Baloo indexe tes fichiers pour la recherche de KDE. L'arrêter met la recherche en pause, il revient "
     "tout seul.",
     "Baloo indexe vos fichiers pour la recherche de KDE. L'arrêter met la recherche en pause, il revient "
     "tout seul.",
     safe},
    {"gvfsd",
     "gvfsd donne accès aux partages réseau, à la corbeille et aux téléphones dans le gestionnaire de "
     "fichiers. L'arrêter les déconnecterait.",
     "gvfsd donne accès aux partages réseau, à la corbeille et aux téléphones dans le gestionnaire de "
     "fichiers. L'arrêter les déconnecterait.",
     systemCritical},
    {"nautilus",
     "Nautilus est le gestionnaire de fichiers de GNOME. L'arrêter ferme ses fenêtres — tes fichiers ne "
     "sont pas touchés.",
     "Nautilus est le gestionnaire de fichiers de GNOME. L'arrêter ferme ses fenêtres — vos fichiers ne "
     "sont pas touchés.",
     userChoice},
    {"dolphin",
     "Dolphin est le gestionnaire de fichiers de KDE. L'arrêter ferme ses fenêtres — tes fichiers ne sont "
     "pas touchés.",
     "Dolphin est le gestionnaire de fichiers de KDE. L'arrêter ferme ses fenêtres — vos fichiers ne sont "
     "pas touchés.",
     userChoice},

    // Updates
    {"packagekitd",
     "packagekitd cherche et installe les mises à jour pour la logithèque. L'arrêter au milieu d'une "
     "installation peut la laisser inachevée.",
     "packagekitd cherche et installe les mises à jour pour la logithèque. L'arrêter au milieu d'une "
     "installation peut la laisser inachevée.",
     userChoice},
    {"fwupd",
     "fwupd cherche les mises à jour du micrologiciel de tes appareils. Il s'arrête tout seul quand il n'a "
     "plus rien à faire.",
     "fwupd cherche les mises à jour du micrologiciel de vos appareils. Il s'arrête tout seul quand il n'a "
     "plus rien à faire.",
     safe},
    {"snapd", "snapd installe et met à jour les applications Snap. L'arrêter empêche les Snaps de démarrer.",
     "snapd installe et met à jour les applications Snap. L'arrêter empêche les Snaps de démarrer.", userChoice},
    {"gnome-software",
     "Logiciels (gnome-software) est la logithèque de GNOME : il vérifie aussi les mises à jour en "
     "arrière-plan.",
     "Logiciels (gnome-software) est la logithèque de GNOME : il vérifie aussi les mises à jour en "
     "arrière-plan.",
     safe},

    // Applications
    {"firefox-esr", "Firefox ESR est le navigateur de Debian. Chaque onglet ouvert consomme de la mémoire.",
     "Firefox ESR est le navigateur de Debian. Chaque onglet ouvert consomme de la mémoire.", userChoice},
    {"chromium", "Chromium est le navigateur libre à la base de Chrome. Chaque onglet ouvert consomme de la mémoire.",
     "Chromium est le navigateur libre à la base de Chrome. Chaque onglet ouvert consomme de la mémoire.", userChoice},
    {"thunderbird", "Thunderbird est ton client e-mail. Un e-mail en cours de rédaction est gardé en brouillon.",
     "Thunderbird est votre client e-mail. Un e-mail en cours de rédaction est gardé en brouillon.", userChoice},
    {"soffice.bin", "soffice.bin est LibreOffice (Writer, Calc, Impress). Enregistre tes documents avant de le fermer.",
     "soffice.bin est LibreOffice (Writer, Calc, Impress). Enregistrez vos documents avant de le fermer.", userChoice},
    {"code", "Visual Studio Code est ouvert. Ses extensions et le serveur de langage peuvent consommer beaucoup.",
     "Visual Studio Code est ouvert. Ses extensions et le serveur de langage peuvent consommer beaucoup.", userChoice},
    {"gnome-terminal-server",
     "gnome-terminal-server porte toutes tes fenêtres de Terminal. L'arrêter les fermerait toutes, avec ce "
     "qui y tourne.",
     "gnome-terminal-server porte toutes vos fenêtres de Terminal. L'arrêter les fermerait toutes, avec ce "
     "qui y tourne.",
     userChoice},
    {"konsole", "Konsole est le terminal de KDE. L'arrêter ferme ses fenêtres, avec ce qui y tourne.",
     "Konsole est le terminal de KDE. L'arrêter ferme ses fenêtres, avec ce qui y tourne.", userChoice},
    {"steam", "Steam est ta plateforme de jeux. Il télécharge parfois des mises à jour de jeux en arrière-plan.",
     "Steam est votre plateforme de jeux. Il télécharge parfois des mises à jour de jeux en arrière-plan.", userChoice},
};
}  // namespace

namespace ProcessKnowledgeBase {
// Gives the first table as it is written, in source order and without the second one. The array's
// length is fixed by `kRowCount`, so adding or removing a row means changing that constant too:
// one row too many does not compile, while one too few compiles and leaves a value-initialised row
// at the end, which would be seen here and by the build in `entries()`. The span points at
// constant data with static storage, so it stays valid for the whole run and the caller owns
// nothing.
std::span<const ProcessKnowledgeRow> rows() { return kRows; }
// Gives the second table alone, also in source order. Its length is deduced from the initialiser,
// so a row can be added without touching a count. Nothing is filtered here: a row whose name also
// stood in the first table would still appear in this span, although `entries()` would leave it
// out. Code that needs the row that really applies to a name should therefore go through
// `lookup()` or `entries()`, not through a search of the two spans.
std::span<const ProcessKnowledgeRow> thisSystemRows() { return kThisSystemRows; }

// Merges both tables into one hash, keyed by the row name exactly as written. The result is a
// reference to a single shared table, so callers neither own nor change it, and it stays valid
// until static objects are destroyed at program exit. A QHash has no defined iteration order, so a
// caller that wants the rows in their written groups has to use `rows()` and `thisSystemRows()`
// instead.
const QHash<QString, ProcessKnowledgeEntry>& entries()
{
    // The lambda is called on the spot, and its result initialises the static. The language runs
    // this once, on the first call, and makes other threads that arrive during it wait, so no lock
    // is needed here. Building inside a lambda lets the table be filled step by step and still be
    // const afterwards. That constness matters for sharing: readers only use const operations,
    // which do not detach or alter the hash.
    static const QHash<QString, ProcessKnowledgeEntry> table = [] {
        // Converts table text to a QString. The sources are UTF-8 and the explanations are full of
        // accents, dashes and ellipses, so decoding them byte by byte as Latin-1 would garble
        // them: "gère" is 5 bytes in UTF-8 but 4 characters in the QString. Names go through the
        // same conversion, which keeps keys and queries in the same form.
        const auto text = [](std::string_view utf8) {
            // The length is passed along because a string_view does not promise a terminating
            // zero. Qt counts in the signed `qsizetype` while the view's size is unsigned, hence
            // the cast.
            return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        };
        // Builds the value stored for one row. The name is left out on purpose of the value, since
        // it serves as the key; code that holds only an entry cannot tell from it which process it
        // describes.
        const auto entry = [&](const ProcessKnowledgeRow& row) {
            // Both forms of address are converted and stored, so the choice between them is left
            // to the caller and needs no second lookup. Rows that never address the reader, such
            // as "kernel_task", repeat the same sentence in both fields; neither field is filled
            // from the other here, so a change to one text has to be made in both places.
            return ProcessKnowledgeEntry{.explanation = text(row.explanation),
                                         .explanationFormal = text(row.explanationFormal),
                                         .risk = row.risk};
        };
        // Filled locally and handed to the static only when complete, so no caller can see a
        // half-built table.
        QHash<QString, ProcessKnowledgeEntry> built;
        // Makes room for the rows of both tables at once, which avoids growing and rehashing
        // during the two loops. The sum is an upper bound: a repeated name takes no second slot,
        // and a little spare room does no harm.
        built.reserve(kRows.size() + std::size(kThisSystemRows));
        // This loop has to run first, because the next one decides by what is already in the hash.
        // Within this table a repeated name would not be reported: QHash::insert replaces the
        // value of an existing key, so the later row would win.
        for (const ProcessKnowledgeRow& row : kRows) built.insert(text(row.name), entry(row));
        // Adds the second table under the opposite rule for repeats: here the row that came first
        // wins, whether it stands in the first table or earlier in this one. Swapping the two
        // loops would thus turn the precedence between the tables around.
        for (const ProcessKnowledgeRow& row : kThisSystemRows) {
            // Converted once and used for both the test and the insertion, so the two are certain
            // to use the same key.
            const QString name = text(row.name);
            // Without this test, insert would overwrite the row from the first table. If a
            // "firefox" row were added to the second table, for example, it would be skipped and
            // the first table's explanation and level would remain. "firefox-esr" is a different
            // key and is added normally. Because the test comes before `entry(row)`, no texts are
            // converted for a skipped row.
            if (built.contains(name)) continue;
            built.insert(name, entry(row));
        }
        return built;
    }();
    return table;
}

// Finds the explanation and risk level for a process name, ignoring case but otherwise requiring
// the whole name to match. "Xorg" becomes "xorg" and is found. "python3" is found too, but
// "python3.11" is not, because no prefix, version suffix, path or surrounding space is stripped.
// An unknown or unmatched name is an ordinary result and gives an empty optional, which callers
// must test before reading. The first call also pays for building the table.
std::optional<ProcessKnowledgeEntry> lookup(const QString& name)
{
    // Bound by reference to the shared table; after the first call this costs no rebuilding.
    const auto& table = entries();
    // Only the query is lowercased, so a row named "Xorg" could never be reached, whatever the
    // caller passed. QString::toLower does not depend on the user's locale, so a name such as
    // "INFUSE" gives the same key under Turkish settings as elsewhere. The same conversion turns
    // "Google Chrome Helper (GPU)" into the key with "(gpu)", which is distinct from the plain
    // helper's row.
    const auto found = table.constFind(name.toLower());
    // This test must come before the dereference below, since the end iterator refers to no entry.
    // Nothing is guessed for an unknown process, neither a text nor a default level, so the caller
    // can tell "not known" from any of the levels.
    if (found == table.cend()) return std::nullopt;
    // Dereferencing a QHash iterator gives the value, not the key. The caller receives its own
    // copy of the entry and may keep or change it without affecting the shared table.
    return *found;
}
}  // namespace ProcessKnowledgeBase
