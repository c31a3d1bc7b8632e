// The clean-up sheet of one explorer folder: 880 × 640, modal, closed by "Fermer" or Escape but never by a click
// outside it. Header (kicker, name, subtitle, breadcrumb once a sub-folder is open), then the failed, waiting, list
// or empty body, then the footer's summary and buttons. Names and the failure text are shown as plain text.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    // Absent while no folder is being cleaned: the content is then not made at all.
    property V5StorageCleanupRows sheet: null
    readonly property bool isDark: root.V5Env.v5IsDark
    readonly property color tint: V5StorageLooks.pageToneColor(root.isDark)
    readonly property v5Tone amber: V5StorageLooks.amber

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    width: 880
    height: 640
    x: root.parent ? (root.parent.width - root.width) / 2 : 0
    y: root.parent ? (root.parent.height - root.height) / 2 : 0
    // Centred on the explorer, but kept inside the window.
    margins: 12
    padding: 0
    // Any dismissal ends the clean-up.
    onClosed: if (root.sheet) root.sheet.fermer()

    T.Overlay.modal: V5SheetBackdrop {
        isDark: root.V5Env.v5IsDark
    }
    background: Rectangle {
        radius: 14
        color: root.V5Env.tokens.surface
        border.color: root.V5Env.tokens.stroke
        border.width: V5Looks.hairline(Screen.devicePixelRatio)
    }

    contentItem: Loader {
        active: root.sheet !== null
        sourceComponent: Component {
            Item {
                id: page

                // --- entete ------------------------------------------------------------------------------------
                Item {
                    id: entete
                    objectName: "entete"
                    width: page.width
                    height: enteteColonne.implicitHeight + 36
                    clip: true
                    // Rounded with the sheet on top, square below (the rounding reaches past the clip).
                    Rectangle {
                        width: parent.width
                        height: parent.height + 14
                        radius: 14
                        color: root.V5Env.tokens.raised
                    }

                    Column {
                        id: enteteColonne
                        x: 24
                        y: 24
                        width: parent.width - 48
                        spacing: 8

                        Item {
                            width: parent.width
                            height: Math.max(titres.implicitHeight, fermer.implicitHeight)
                            Column {
                                id: titres
                                width: parent.width - fermer.width - 20
                                spacing: 3
                                Text {
                                    text: "Faire le ménage"
                                    font: V5StorageLooks.label
                                    color: root.V5Env.tokens.ink2
                                }
                                Text {
                                    objectName: "nomDuDossier"
                                    width: parent.width
                                    text: root.sheet.nom
                                    textFormat: Text.PlainText
                                    font: V5StorageLooks.cleanupTitle
                                    color: root.V5Env.tokens.ink
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                }
                                Text {
                                    objectName: "sousTitreDuDossier"
                                    width: parent.width
                                    text: root.sheet.sousTitre
                                    textFormat: Text.PlainText
                                    font: V5StorageLooks.plainLabel
                                    color: root.V5Env.tokens.ink3
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                }
                            }
                            V5Button {
                                id: fermer
                                objectName: "fermer"
                                anchors.right: parent.right
                                role: "secondary"
                                accent: root.amber
                                text: "Fermer"
                                onClicked: root.close()
                            }
                        }

                        // filDAriane
                        Row {
                            objectName: "filDAriane"
                            visible: root.sheet.crumbs.length > 0
                            spacing: 4
                            Repeater {
                                model: root.sheet.crumbs
                                Row {
                                    id: maillon
                                    required property var modelData
                                    required property int index
                                    spacing: 4
                                    Text {
                                        visible: maillon.index > 0
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: V5StorageLooks.chevronRight
                                        font: V5StorageLooks.crumbChevron
                                        color: root.V5Env.tokens.ink3
                                    }
                                    Text {
                                        objectName: maillon.modelData.dernier ? "maillonCourant" : "maillon"
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: maillon.modelData.texte
                                        textFormat: Text.PlainText
                                        font: V5StorageLooks.plainLabel
                                        color: maillon.modelData.dernier ? root.V5Env.tokens.ink
                                                                         : V5StorageLooks.toneLabel(root.isDark)
                                        Accessible.role: maillon.modelData.dernier ? Accessible.StaticText
                                                                                   : Accessible.Button
                                        Accessible.name: maillon.modelData.texte
                                        MouseArea {
                                            anchors.fill: parent
                                            enabled: !maillon.modelData.dernier
                                            cursorShape: Qt.PointingHandCursor
                                            onClicked: root.sheet.suivre(maillon.index)
                                        }
                                    }
                                }
                            }
                        }
                    }
                }

                // --- corps -------------------------------------------------------------------------------------
                Item {
                    id: corps
                    objectName: "corps"
                    y: entete.height
                    width: page.width
                    height: Math.max(0, page.height - entete.height - pied.height)

                    V5EmptyState {
                        objectName: "echec"
                        visible: root.sheet.corps === "echec"
                        anchors.fill: parent
                        icon: V5StorageLooks.lockIcon
                        title: "Ce dossier ne s’est pas laissé lire"
                        message: root.sheet.echecMessage
                    }

                    Column {
                        objectName: "attente"
                        visible: root.sheet.corps === "attente"
                        anchors.centerIn: parent
                        width: Math.min(parent.width - 48, 420)
                        spacing: 12
                        V5CardLoading {
                            width: parent.width
                            what: root.sheet.attenteTitre
                            tint: root.tint
                            minHeight: 120
                            centred: true
                        }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Un dossier n’a pas de poids tant qu’on n’a pas parcouru ce qu’il porte. Orvanel ne mesure qu’à la demande : c’est pour ça que rien ne tourne en fond."
                            font: V5StorageLooks.plainLabel
                            color: root.V5Env.tokens.ink3
                            wrapMode: Text.Wrap
                        }
                    }

                    V5EmptyState {
                        objectName: "vide"
                        visible: root.sheet.corps === "vide"
                        anchors.fill: parent
                        icon: V5StorageLooks.folderIcon
                        title: "Ce dossier est vide"
                        message: "Rien à reprendre ici."
                    }

                    // The list: a lazy view whose header holds the advice, the reading line and the section row,
                    // and whose footer holds the note.
                    ListView {
                        id: liste
                        objectName: "liste"
                        visible: root.sheet.corps === "liste"
                        anchors.fill: parent
                        leftMargin: 24
                        rightMargin: 24
                        topMargin: 12
                        bottomMargin: 12
                        clip: true
                        spacing: 1
                        boundsBehavior: Flickable.StopAtBounds
                        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AlwaysOn }
                        model: root.sheet

                        header: Column {
                            width: liste.width - 48
                            spacing: 12
                            bottomPadding: 12

                            // bandeauConseil, else the advice's detail alone.
                            Item {
                                objectName: "bandeauConseil"
                                visible: root.sheet.conseilBandeau
                                width: parent.width
                                height: visible ? bandeau.implicitHeight + 24 : 0
                                V5Panel {
                                    anchors.fill: parent
                                    radius: 12
                                }
                                Row {
                                    id: bandeau
                                    x: 14
                                    y: 12
                                    width: parent.width - 28
                                    spacing: 12
                                    Column {
                                        width: parent.width - cocherConseil.width - 20
                                        spacing: 3
                                        Text {
                                            width: parent.width
                                            text: root.sheet.conseilTitre
                                            font: V5StorageLooks.bodyStrong
                                            color: root.V5Env.tokens.ink
                                            wrapMode: Text.Wrap
                                        }
                                        Text {
                                            width: parent.width
                                            text: root.sheet.conseilDetail
                                            textFormat: Text.PlainText
                                            font: V5StorageLooks.callout
                                            color: root.V5Env.tokens.ink2
                                            wrapMode: Text.Wrap
                                        }
                                    }
                                    V5Button {
                                        id: cocherConseil
                                        objectName: "cocherConseil"
                                        role: "primary"
                                        accent: V5StorageLooks.pageTone
                                        text: root.sheet.conseilBouton
                                        onClicked: root.sheet.cocherConseil()
                                    }
                                }
                            }
                            Text {
                                objectName: "conseilDetail"
                                visible: root.sheet.hasConseil && !root.sheet.conseilBandeau
                                width: parent.width
                                text: root.sheet.conseilDetail
                                textFormat: Text.PlainText
                                font: V5StorageLooks.callout
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                            // ligneLecture
                            Row {
                                objectName: "ligneLecture"
                                visible: root.sheet.enLecture
                                spacing: 8
                                V5StatusIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    status: V5StorageLooks.progressStatus
                                    box: 15
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "On regarde encore — vous pouvez cocher ce qui est déjà connu."
                                    font: V5StorageLooks.plainLabel
                                    color: root.V5Env.tokens.ink2
                                }
                            }
                            Item {
                                width: parent.width
                                height: tri.implicitHeight
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Ce qui prend le plus de place"
                                    font: V5StorageLooks.label
                                    color: root.V5Env.tokens.ink2
                                }
                                V5MenuPicker {
                                    id: tri
                                    objectName: "tri"
                                    anchors.right: parent.right
                                    accent: V5StorageLooks.pageTone
                                    model: root.sheet.triLibelles
                                    currentIndex: root.sheet.triIndex
                                    onChosen: index => root.sheet.triIndex = index
                                    Accessible.name: "Trier"
                                }
                            }
                        }

                        footer: Text {
                            width: liste.width - 48
                            topPadding: 16
                            text: "Orvanel ne dit « Récupérable » que de ce qu’il sait NOMMER. Le reste est « À examiner » : le défaut penche du côté où l’on ne perd rien."
                            font: V5StorageLooks.plainLabel
                            color: root.V5Env.tokens.ink3
                            wrapMode: Text.Wrap
                        }

                        // rangee
                        delegate: Item {
                            id: rangee
                            required property int index
                            required property string name
                            required property string path
                            required property string raison
                            required property string safety
                            required property bool isLocked
                            required property string lockName
                            required property string sizeText
                            required property bool isOpenable
                            required property bool isTicked
                            required property bool isHovered
                            width: liste.width - 48
                            height: 28 + 16

                            Rectangle {
                                anchors.fill: parent
                                radius: 10
                                color: rangee.isTicked ? root.V5Env.tokens.raised
                                     : rangee.isHovered ? root.V5Env.tokens.surface : "transparent"
                            }
                            MouseArea {
                                anchors.fill: parent
                                hoverEnabled: true
                                acceptedButtons: Qt.NoButton
                                onEntered: root.sheet.entrerLigne(rangee.path)
                                onExited: root.sheet.quitterLigne(rangee.path)
                            }
                            Row {
                                x: 12
                                width: parent.width - 24
                                anchors.verticalCenter: parent.verticalCenter
                                spacing: 12

                                Item {
                                    width: 22
                                    height: 22
                                    anchors.verticalCenter: parent.verticalCenter
                                    CheckBox {
                                        objectName: "caseACocher"
                                        visible: !rangee.isLocked
                                        anchors.centerIn: parent
                                        padding: 0
                                        checked: rangee.isTicked
                                        palette.highlight: root.tint
                                        palette.base: root.V5Env.tokens.surface
                                        Accessible.name: "Cocher " + rangee.name
                                        onToggled: root.sheet.cocher(rangee.index, checked)
                                    }
                                    V5IconView {
                                        objectName: "verrou"
                                        visible: rangee.isLocked
                                        anchors.centerIn: parent
                                        icon: V5StorageLooks.lockIcon
                                        box: 18
                                        glyph: 12
                                        tint: root.V5Env.tokens.ink3
                                        V5AideView {
                                            anchors.fill: parent
                                            texte: V5StorageLooks.lockHelp
                                        }
                                    }
                                }
                                V5FileThumbnail {
                                    anchors.verticalCenter: parent.verticalCenter
                                    path: rangee.path
                                    side: 28
                                }
                                Column {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.max(0, parent.width - x - pastille.width - 82 - 78 - 3 * parent.spacing - 4)
                                    spacing: 1
                                    Text {
                                        width: parent.width
                                        text: rangee.name
                                        textFormat: Text.PlainText
                                        font: V5StorageLooks.bodyStrong
                                        color: root.V5Env.tokens.ink
                                        elide: Text.ElideMiddle
                                        maximumLineCount: 1
                                    }
                                    Text {
                                        objectName: "raison"
                                        width: parent.width
                                        text: rangee.raison
                                        textFormat: Text.PlainText
                                        font: V5StorageLooks.plainLabel
                                        color: root.V5Env.tokens.ink3
                                        elide: Text.ElideRight
                                        maximumLineCount: 1
                                    }
                                }
                                Item {
                                    id: pastille
                                    width: 124
                                    height: 22
                                    anchors.verticalCenter: parent.verticalCenter
                                    V5SafetyChip {
                                        objectName: "pastille"
                                        visible: rangee.safety !== ""
                                        anchors.verticalCenter: parent.verticalCenter
                                        safety: rangee.safety
                                        lock: rangee.lockName
                                    }
                                }
                                Text {
                                    objectName: "taille"
                                    width: 82
                                    anchors.verticalCenter: parent.verticalCenter
                                    horizontalAlignment: Text.AlignRight
                                    text: rangee.sizeText
                                    font: V5StorageLooks.rowSize
                                    color: root.V5Env.tokens.ink
                                }
                                Item {
                                    width: 78
                                    height: rangee.isOpenable ? ouvrir.implicitHeight : 1
                                    anchors.verticalCenter: parent.verticalCenter
                                    V5Button {
                                        id: ouvrir
                                        objectName: "ouvrir"
                                        visible: rangee.isOpenable
                                        anchors.right: parent.right
                                        role: "quiet"
                                        accent: root.amber
                                        text: "Ouvrir"
                                        onClicked: root.sheet.ouvrirLigne(rangee.index)
                                    }
                                }
                            }
                        }
                    }
                }

                // --- pied --------------------------------------------------------------------------------------
                Item {
                    id: pied
                    objectName: "pied"
                    y: page.height - height
                    width: page.width
                    height: Math.max(resumeColonne.implicitHeight, corbeille.implicitHeight) + 24
                    clip: true
                    Rectangle {
                        y: -14
                        width: parent.width
                        height: parent.height + 14
                        radius: 14
                        color: root.V5Env.tokens.raised
                    }

                    Column {
                        id: resumeColonne
                        x: 24
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 48 - boutons.width - 20
                        spacing: 2
                        Text {
                            objectName: "resume"
                            text: root.sheet.resume
                            font: V5StorageLooks.bodyStrong
                            color: root.V5Env.tokens.ink
                        }
                        Text {
                            width: parent.width
                            text: "Tout part à la Corbeille. Cinq secondes pour annuler, et rien n’est perdu tant qu’elle n’est pas vidée."
                            font: V5StorageLooks.plainLabel
                            color: root.V5Env.tokens.ink3
                            wrapMode: Text.Wrap
                        }
                    }
                    Row {
                        id: boutons
                        anchors.right: parent.right
                        anchors.rightMargin: 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 12
                        V5Button {
                            objectName: "toutDecocher"
                            visible: root.sheet.hasPicked
                            role: "secondary"
                            accent: root.amber
                            text: "Tout décocher"
                            onClicked: root.sheet.toutDecocher()
                        }
                        V5Button {
                            id: corbeille
                            objectName: "corbeille"
                            role: "primary"
                            accent: V5StorageLooks.pageTone
                            enabled: root.sheet.hasPicked
                            text: root.sheet.boutonCorbeille
                            onClicked: root.sheet.mettreALaCorbeille()
                        }
                    }
                }
            }
        }
    }
}
