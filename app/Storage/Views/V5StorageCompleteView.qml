// The storage page's explorer: the loading card until a family of the disk is measured, then the level column
// (its header with the back button and the breadcrumb, then the list) beside the 340-point inspector column. The
// list takes the keyboard focus when clicked; its arrows, Return and Ctrl+Backspace act only while it has it and
// no sheet is open. Ctrl+[ goes up one level.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Window
import Orvanel

FocusScope {
    id: root
    required property StorageScanEngine storage
    // Receives the entries the user hands over for the page's confirmation.
    property V5StorageContent page: null
    property real gap: 16
    // A sheet over the page takes the keys.
    property bool sheetOpen: root.page ? root.page.isSheetOpen : false
    readonly property V5StorageExplorer model: explorer
    readonly property color tint: root.V5Env.v5IsDark ? "#B5AD4C" : "#6F6A21"

    V5StorageExplorer {
        id: explorer
        engine: root.storage
        octetsUtilises: root.page ? root.page.used : 0
    }
    Component.onCompleted: if (root.page) root.page.attachExplorer(explorer)

    // --- The loading card ----------------------------------------------------------------------------------------
    V5Card {
        objectName: "loadingCard"
        visible: explorer.showsLoadingCard
        width: root.width
        height: explorer.hasFamiliesProgress ? longLoading.implicitHeight + 32 : 200
        radius: 17
        isElevated: true

        V5CardLoading {
            objectName: "familiesLoading"
            visible: !explorer.hasFamiliesProgress
            anchors.fill: parent
            what: explorer.loadingTitle
            tint: root.tint
            minHeight: 200
            centred: true
        }
        V5LongLoading {
            id: longLoading
            objectName: "familiesProgress"
            visible: explorer.hasFamiliesProgress
            x: 16
            y: 16
            width: parent.width - 32
            what: explorer.loadingTitle
            detail: explorer.loadingDetail
            progress: explorer.familiesProgress
            tint: root.tint
        }
    }

    // --- The two columns -----------------------------------------------------------------------------------------
    Row {
        objectName: "columns"
        visible: !explorer.showsLoadingCard
        spacing: root.gap

        V5Card {
            id: niveau
            objectName: "niveau"
            width: Math.max(0, root.width - 340 - root.gap)
            height: root.height
            radius: 17
            isElevated: true
            onWidthChanged: explorer.reportListWidth(niveau.width)
            Component.onCompleted: explorer.reportListWidth(niveau.width)

            // enTeteDuNiveau: the olivine surface, its two top corners rounded with the card's, the bottom ones
            // square (the surface reaches past the clip).
            Item {
                id: enTeteDuNiveau
                objectName: "enTeteDuNiveau"
                width: parent.width
                height: enTeteColonne.height + 24
                clip: true

                V5ChromaticSurface {
                    width: parent.width
                    height: parent.height + 17
                    surface: V5StorageLooks.signatureSurface
                    hasFallbackTint: true
                    fallbackTint: root.tint
                    radius: 17
                    scrim: 1
                }

                Column {
                    id: enTeteColonne
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 8

            Row {
                id: enTete
                objectName: "enTete"
                width: parent.width
                spacing: 12

                Rectangle {
                    id: tuile
                    anchors.verticalCenter: parent.verticalCenter
                    width: 44
                    height: 44
                    radius: 12
                    color: root.V5Env.tokens.raised
                    V5IconView {
                        anchors.centerIn: parent
                        icon: explorer.iconeDuNiveau
                        box: 44
                        glyph: 23
                        tint: root.V5Env.tokens.ink
                        Accessible.ignored: true
                    }
                }

                // boutonRetour
                Rectangle {
                    id: boutonRetour
                    objectName: "boutonRetour"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 26
                    height: 26
                    radius: 13
                    color: root.V5Env.tokens.raised
                    border.color: root.V5Env.tokens.stroke
                    border.width: explorer.hairline(Screen.devicePixelRatio)
                    opacity: explorer.retourOpacite
                    Accessible.role: Accessible.Button
                    Accessible.name: explorer.retourLibelle
                    Accessible.description: explorer.retourAide

                    Text {
                        objectName: "chevronRetour"
                        anchors.centerIn: parent
                        text: explorer.chevronRetour
                        font: explorer.retourFont
                        color: root.V5Env.tokens.ink
                        opacity: explorer.chevronOpacite
                    }
                    MouseArea {
                        anchors.fill: parent
                        enabled: explorer.retourActif
                        onClicked: explorer.remonter()
                    }
                    V5AideView {
                        anchors.fill: parent
                        texte: explorer.retourAide
                    }
                }

                // filDAriane
                Row {
                    id: filDAriane
                    objectName: "filDAriane"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, parent.width - tuile.width - boutonRetour.width - colonneTaille.width
                                       - 3 * parent.spacing - 12)
                    spacing: 4

                    Repeater {
                        id: liens
                        model: explorer.liens

                        Row {
                            id: maillon
                            required property var modelData
                            required property int index
                            readonly property bool dernier: maillon.modelData.dernier
                            readonly property bool survole: explorer.survoleFil === maillon.modelData.texte
                            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                            spacing: 4
                            // The title takes what the other links leave.
                            width: maillon.dernier ? Math.max(0, filDAriane.width - x) : implicitWidth

                            Text {
                                objectName: "chevronDeFil"
                                visible: maillon.index > 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: explorer.chevronDeFil
                                font: explorer.filFont
                                color: root.V5Env.tokens.ink
                                opacity: 0.45
                            }
                            Text {
                                objectName: maillon.dernier ? "titreDuNiveau" : "lien"
                                anchors.verticalCenter: parent.verticalCenter
                                leftPadding: maillon.dernier ? 2 : 0
                                width: maillon.dernier ? Math.max(0, maillon.width - (maillon.index > 0 ? 20 : 0))
                                                       : implicitWidth
                                text: maillon.modelData.texte
                                textFormat: Text.PlainText
                                font: maillon.dernier ? explorer.titreFont
                                                      : maillon.survole ? explorer.lienSurvoleFont : explorer.lienFont
                                color: root.V5Env.tokens.ink
                                opacity: maillon.dernier ? 1 : maillon.survole ? 0.95 : 0.68
                                elide: maillon.dernier ? Text.ElideMiddle : Text.ElideNone
                                maximumLineCount: 1
                                Accessible.role: maillon.dernier ? Accessible.Heading : Accessible.Button
                                Accessible.name: maillon.modelData.texte

                                MouseArea {
                                    anchors.fill: parent
                                    enabled: !maillon.dernier
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onEntered: explorer.entrerLien(maillon.modelData.texte)
                                    onExited: explorer.quitterLien(maillon.modelData.texte)
                                    onClicked: explorer.suivre(maillon.index)
                                }
                            }
                        }
                    }
                }

                // The size and the count, read as one.
                Column {
                    id: colonneTaille
                    objectName: "colonneTaille"
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 1
                    Accessible.role: Accessible.StaticText
                    Accessible.name: (explorer.afficheTaille ? explorer.tailleValeur + " " + explorer.tailleUnite + ", " : "")
                                     + explorer.compte

                    Row {
                        objectName: "ligneDeTaille"
                        visible: explorer.afficheTaille
                        anchors.right: parent.right
                        spacing: 3
                        Text {
                            id: tailleValeur
                            objectName: "tailleValeur"
                            text: explorer.tailleValeur
                            font: explorer.tailleFont
                            color: root.V5Env.tokens.ink
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.baseline: tailleValeur.baseline
                            text: explorer.tailleUnite
                            font: explorer.uniteFont
                            color: root.V5Env.tokens.ink
                            Accessible.ignored: true
                        }
                    }
                    Text {
                        objectName: "compteDuNiveau"
                        anchors.right: parent.right
                        text: explorer.compte.toUpperCase()
                        textFormat: Text.PlainText
                        font.family: V5StorageLooks.plainLabel.family
                        font.pixelSize: V5StorageLooks.plainLabel.pixelSize
                        font.weight: V5StorageLooks.plainLabel.weight
                        font.letterSpacing: 1.1
                        color: root.V5Env.tokens.ink
                        opacity: 0.72
                        Accessible.ignored: true
                    }
                }
            }

                    // repartitionDuNiveau: the measuring progress, else the bar of slices, else nothing.
                    V5LongLoading {
                        objectName: "lectureDuNiveau"
                        visible: explorer.afficheLecture
                        width: parent.width
                        what: explorer.lectureTitre
                        detail: explorer.lectureDetail
                        progress: explorer.lectureProgression
                        tint: root.tint
                    }
                    Item {
                        id: repartition
                        objectName: "repartitionDuNiveau"
                        visible: !explorer.afficheLecture && explorer.tranches.length > 0
                        width: parent.width
                        height: 10
                        onWidthChanged: explorer.reportBarWidth(repartition.width)
                        Component.onCompleted: explorer.reportBarWidth(repartition.width)
                        Accessible.role: Accessible.Indicator
                        Accessible.name: explorer.repartitionLabel
                        Accessible.description: explorer.repartitionValue

                        Rectangle {
                            id: capsule
                            anchors.fill: parent
                            radius: height / 2
                            color: "transparent"
                            clip: true
                            layer.enabled: true
                            Repeater {
                                model: explorer.tranches
                                Rectangle {
                                    required property var modelData
                                    objectName: "tranche"
                                    x: modelData.x
                                    width: modelData.largeur
                                    height: capsule.height
                                    color: root.V5Env.v5IsDark ? modelData.sombre : modelData.clair
                                    Accessible.ignored: true
                                    V5AideView {
                                        anchors.fill: parent
                                        texte: parent.modelData.aide
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // barreDOutils, below the disk level.
            Row {
                id: barreDOutils
                objectName: "barreDOutils"
                visible: explorer.afficheBarreDOutils
                x: 12
                y: enTeteDuNiveau.height + 8
                width: parent.width - 24
                height: visible ? 30 : 0
                spacing: 8

                Item {
                    id: caseMenu
                    objectName: "menuDeCoches"
                    visible: explorer.menuDeCoches
                    width: visible ? 40 : 0
                    height: parent.height
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Cocher des éléments"
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 2
                        V5IconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: explorer.iconeCocher
                            box: 22
                            glyph: 16
                            tint: root.V5Env.tokens.ink2
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "⌄"
                            color: root.tint
                            Accessible.ignored: true
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: menuCoches.popup(caseMenu, 0, caseMenu.height)
                    }
                    Menu {
                        id: menuCoches
                        objectName: "menuCoches"
                        MenuItem {
                            objectName: "toutCocher"
                            text: explorer.toutLibelle
                            onTriggered: explorer.basculerTout()
                        }
                        MenuItem {
                            objectName: "cocherSur"
                            visible: explorer.surLibelle !== ""
                            height: visible ? implicitHeight : 0
                            text: explorer.surLibelle
                            onTriggered: explorer.cocherGroupeSur()
                        }
                    }
                }
                Item {
                    width: Math.max(8, parent.width - caseMenu.width - recherche.width - tri.width - 3 * parent.spacing)
                    height: 1
                }
                V5TextField {
                    id: recherche
                    objectName: "recherche"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(90, Math.min(190, parent.width * 0.3))
                    invite: "Chercher"
                    texte: explorer.recherche
                    accessibilityLabel: explorer.rechercheLabel
                    onTexteEdited: texte => explorer.recherche = texte
                }
                Item {
                    id: tri
                    objectName: "tri"
                    width: triLibelle.implicitWidth + 24
                    height: parent.height
                    enabled: explorer.triActif
                    opacity: enabled ? 1 : 0.45
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: "Classer"
                    Text {
                        id: triLibelle
                        anchors.verticalCenter: parent.verticalCenter
                        text: explorer.triLibelles[explorer.triIndex] + "  ⌄"
                        font: V5StorageLooks.plainLabel
                        color: root.tint
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: menuTri.popup(tri, 0, tri.height)
                    }
                    V5AideView {
                        anchors.fill: parent
                        enabled: true
                        texte: explorer.triAide
                    }
                    Menu {
                        id: menuTri
                        objectName: "menuTri"
                        Repeater {
                            model: explorer.triLibelles
                            MenuItem {
                                required property string modelData
                                required property int index
                                text: modelData
                                checkable: true
                                checked: index === explorer.triIndex
                                onTriggered: explorer.triIndex = index
                            }
                        }
                    }
                }
            }

            // The selection bar, while entries are ticked.
            Rectangle {
                id: barreDeSelection
                objectName: "barreDeSelection"
                visible: explorer.hasTicks
                x: 4
                y: barreDOutils.y + barreDOutils.height + (barreDOutils.visible ? 8 : 8)
                width: parent.width - 8
                height: visible ? Math.max(barText.implicitHeight, trashButton.implicitHeight) + 20 : 0
                radius: 12
                color: root.V5Env.tokens.raised

                Column {
                    id: barText
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.max(0, untick.x - 8 - x)
                    spacing: 1
                    Text {
                        objectName: "selectionCount"
                        width: parent.width
                        text: explorer.selectionCount
                        font: V5StorageLooks.bodyStrong
                        color: root.V5Env.tokens.ink
                        elide: Text.ElideRight
                    }
                    Text {
                        width: parent.width
                        text: explorer.selectionDetail
                        font: V5StorageLooks.plainLabel
                        color: root.V5Env.tokens.ink2
                        elide: Text.ElideRight
                    }
                }
                V5Button {
                    id: untick
                    objectName: "untickAll"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: trashButton.left
                    anchors.rightMargin: 8
                    role: "secondary"
                    accent: V5StorageLooks.amber
                    text: explorer.untickAll
                    onClicked: explorer.toutDecocher()
                }
                V5Button {
                    id: trashButton
                    objectName: "trashButton"
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    role: "primary"
                    accent: V5StorageLooks.pageTone
                    text: explorer.trashButton
                    onClicked: explorer.mettreALaCorbeille()
                }
            }

            // The list: the families at the disk level, the entries below it. A click gives it the keys.
            ListView {
                id: liste
                objectName: "liste"
                x: 4
                y: barreDeSelection.y + barreDeSelection.height + (barreDeSelection.visible ? 8 : 0)
                width: parent.width - 8
                height: Math.max(0, parent.height - y - 8)
                clip: true
                activeFocusOnTab: true
                boundsBehavior: Flickable.StopAtBounds
                model: explorer.liste
                visible: explorer.etatDeListe === "disque" || explorer.etatDeListe === "rangees"
                readonly property var colonne: explorer.colonne

                // A click anywhere on the list gives it the keys.
                TapHandler {
                    onPressedChanged: if (pressed) liste.forceActiveFocus()
                }

                // Each row reads as one button: its action selects the entry and opens an openable folder.
                delegate: V5CommeUnBouton {
                    id: rangee
                    required property int index
                    required property string key
                    required property bool isFamily
                    required property string name
                    required property string subtitle
                    required property string path
                    required property string chipText
                    required property color chipLight
                    required property color chipDark
                    required property color chipBackLight
                    required property color chipBackDark
                    required property real gauge
                    required property color gaugeLight
                    required property color gaugeDark
                    required property string gaugeValue
                    required property string sizeText
                    required property bool isMeasured
                    required property bool isLocked
                    required property bool isOpenable
                    required property bool isTicked
                    required property bool isSelected
                    required property bool isHovered
                    required property real swatchOpacity
                    readonly property bool isDark: root.V5Env.v5IsDark
                    readonly property var c: liste.colonne

                    width: ListView.view.width
                    height: Math.max(rangee.c.vignette, 36) + (rangee.isFamily ? 18 : 16)
                    mot: rangee.name
                    onAction: explorer.activerLigne(rangee.index)

                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: rangee.isSelected ? root.V5Env.tokens.raised
                             : rangee.isHovered ? root.V5Env.tokens.surface : "transparent"
                    }
                    MouseArea {
                        objectName: "zoneDeLaRangee"
                        width: rangee.width
                        height: rangee.height
                        hoverEnabled: true
                        onEntered: explorer.entrerLigne(rangee.key)
                        onExited: explorer.quitterLigne(rangee.key)
                        onClicked: {
                            if (rangee.isFamily) explorer.ouvrirLigne(rangee.index);
                            else explorer.selectionner(rangee.index);
                        }
                        onDoubleClicked: if (!rangee.isFamily) explorer.ouvrirLigne(rangee.index)

                        // A family row's hover help.
                        V5AideView {
                            anchors.fill: parent
                            visible: rangee.isFamily
                            texte: rangee.isFamily ? explorer.ouvrirAide(rangee.name) : ""
                        }
                    }
                    Row {
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: rangee.c.espacement

                        // The tick box, the lock, or the family's swatch.
                        Item {
                            width: rangee.isFamily ? 6 : 22
                            height: rangee.isFamily ? 30 : 22
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                visible: rangee.isFamily
                                anchors.fill: parent
                                radius: 4
                                color: root.tint
                                opacity: rangee.swatchOpacity
                            }
                            CheckBox {
                                objectName: "caseACocher"
                                visible: !rangee.isFamily && !rangee.isLocked
                                anchors.centerIn: parent
                                padding: 0
                                checked: rangee.isTicked
                                palette.highlight: root.tint
                                palette.base: root.V5Env.tokens.surface
                                Accessible.name: "Cocher " + rangee.name
                                onToggled: explorer.cocher(rangee.index, checked)
                            }
                            V5IconView {
                                visible: !rangee.isFamily && rangee.isLocked
                                anchors.centerIn: parent
                                icon: V5StorageLooks.lockIcon
                                box: 18
                                glyph: 12
                                tint: root.V5Env.tokens.ink3
                                V5AideView {
                                    anchors.fill: parent
                                    texte: explorer.lockHelp
                                }
                            }
                        }
                        V5FileThumbnail {
                            visible: rangee.path !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            path: rangee.path
                            side: rangee.c.vignette
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: Math.max(0, parent.width - x - rangee.c.pastille - (rangee.c.jauge > 0 ? rangee.c.jauge + parent.spacing : 0)
                                           - rangee.c.taille - rangee.c.chevron - 3 * parent.spacing - 4)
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
                                objectName: "sousTitre"
                                width: parent.width
                                text: rangee.subtitle
                                textFormat: Text.PlainText
                                font: V5StorageLooks.plainLabel
                                color: root.V5Env.tokens.ink3
                                elide: Text.ElideRight
                                maximumLineCount: 1
                            }
                        }
                        Item {
                            width: rangee.c.pastille
                            height: chip.height
                            anchors.verticalCenter: parent.verticalCenter
                            Rectangle {
                                id: chip
                                visible: rangee.chipText !== ""
                                width: chipLabel.implicitWidth + 16
                                height: chipLabel.implicitHeight + 6
                                radius: height / 2
                                color: rangee.isDark ? rangee.chipBackDark : rangee.chipBackLight
                                Text {
                                    id: chipLabel
                                    objectName: "chip"
                                    anchors.centerIn: parent
                                    text: rangee.chipText
                                    font: V5StorageLooks.plainLabel
                                    color: rangee.isDark ? rangee.chipDark : rangee.chipLight
                                }
                            }
                        }
                        V5LinearGauge {
                            visible: rangee.c.jauge > 0
                            width: rangee.c.jauge
                            height: 5
                            anchors.verticalCenter: parent.verticalCenter
                            fraction: rangee.gauge
                            tint: rangee.isDark ? rangee.gaugeDark : rangee.gaugeLight
                            accessibilityLabel: "Part de " + rangee.name
                            accessibilityValue: rangee.gaugeValue
                        }
                        Text {
                            width: rangee.c.taille
                            anchors.verticalCenter: parent.verticalCenter
                            horizontalAlignment: Text.AlignRight
                            text: rangee.sizeText
                            font: V5StorageLooks.rowSize
                            color: rangee.isMeasured ? root.V5Env.tokens.ink : root.V5Env.tokens.ink3
                        }
                        // The open button of an openable folder, the family's chevron, else an empty slot that
                        // keeps the columns aligned.
                        Item {
                            width: rangee.c.chevron
                            height: rangee.isOpenable ? rangee.c.chevron : 1
                            anchors.verticalCenter: parent.verticalCenter
                            V5BoutonAPrise {
                                objectName: "ouvrir"
                                visible: rangee.isOpenable && !rangee.isFamily
                                anchors.fill: parent
                                dessin: rangee.c.chevron
                                mot: explorer.ouvrirAide(rangee.name)
                                onAction: explorer.ouvrirLigne(rangee.index)
                                // Sized, not anchored: the button takes its size from what it holds.
                                Text {
                                    width: rangee.c.chevron
                                    height: rangee.c.chevron
                                    horizontalAlignment: Text.AlignHCenter
                                    verticalAlignment: Text.AlignVCenter
                                    text: explorer.chevronGlyph
                                    font: explorer.chevronFont
                                    color: root.V5Env.tokens.ink3
                                }
                            }
                            Text {
                                objectName: "chevronDeFamille"
                                visible: rangee.isFamily
                                anchors.centerIn: parent
                                text: explorer.chevronGlyph
                                font: explorer.chevronFont
                                color: root.V5Env.tokens.ink3
                            }
                        }
                    }
                }

                Keys.onPressed: event => {
                    if (root.sheetOpen) return;
                    const key = event.key === Qt.Key_Up ? "up"
                              : event.key === Qt.Key_Down ? "down"
                              : event.key === Qt.Key_Left ? "left"
                              : event.key === Qt.Key_Right ? "right"
                              : event.key === Qt.Key_Return || event.key === Qt.Key_Enter ? "return"
                              : event.key === Qt.Key_Backspace && (event.modifiers & Qt.ControlModifier) ? "delete"
                              : "";
                    if (key === "") return;
                    explorer.touche(key);
                    event.accepted = true;
                }
            }

            // The list's other states, in its place.
            V5EmptyState {
                objectName: "etatVide"
                visible: explorer.etatDeListe === "vide" || explorer.etatDeListe === "echec"
                x: liste.x
                y: liste.y
                width: liste.width
                height: liste.height
                icon: explorer.etatDeListe === "echec" ? explorer.iconeEchec : explorer.iconeVide
                title: explorer.etatDeListe === "echec" ? explorer.echecTitre : explorer.videTitre
                message: explorer.etatDeListe === "echec" ? explorer.echecMessage : explorer.videMessage
            }
            V5CardLoading {
                objectName: "lectureDeListe"
                visible: explorer.etatDeListe === "lecture"
                x: liste.x
                y: liste.y
                width: liste.width
                height: Math.max(160, liste.height)
                what: explorer.lectureDeListe
                tint: root.tint
                minHeight: 160
                centred: true
            }
        }

        // The inspector's column; its cards come here.
        V5Card {
            objectName: "inspecteur"
            width: 340
            height: root.height
            radius: 17
            isElevated: true
        }
    }

    // Command-[ on the other platform.
    Shortcut {
        sequence: "Ctrl+["
        enabled: root.visible && !root.sheetOpen && explorer.retourActif
        onActivated: explorer.remonter()
    }
}
