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
    property bool sheetOpen: (root.page ? root.page.isSheetOpen : false) || explorer.cleaningOpen
    readonly property V5StorageExplorer model: explorer
    readonly property color tint: root.V5Env.v5IsDark ? "#B5AD4C" : "#6F6A21"

    V5StorageExplorer {
        id: explorer
        engine: root.storage
        octetsUtilises: root.page ? root.page.used : 0
    }
    Component.onCompleted: if (root.page) root.page.attachExplorer(explorer)
    // The clean-up sheet is one of the page's sheets: Escape is its own while it shows.
    Binding {
        target: root.page
        when: root.page !== null
        property: "explorerSheetOpen"
        value: explorer.cleaningOpen
    }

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
                    activeFocusOnTab: true
                    Accessible.onPressAction: explorer.remonter()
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
                    // The links above the open level share what the title leaves (the title asks for at most
                    // 45 % of the trail), cut at their end, so a deep trail always leaves the title room.
                    readonly property real titreVoulu: Math.min(titreMesure.advanceWidth + 24, filDAriane.width * 0.45)
                    readonly property real lienMax: Math.max(36, (filDAriane.width - titreVoulu - 24 * (liens.count - 1))
                                                                 / Math.max(1, liens.count - 1))
                    TextMetrics {
                        id: titreMesure
                        font: explorer.titreFont
                        text: explorer.levelName
                    }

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
                                                       : Math.min(implicitWidth, filDAriane.lienMax)
                                text: maillon.modelData.texte
                                textFormat: Text.PlainText
                                font: maillon.dernier ? explorer.titreFont
                                                      : maillon.survole ? explorer.lienSurvoleFont : explorer.lienFont
                                color: root.V5Env.tokens.ink
                                opacity: maillon.dernier ? 1 : maillon.survole ? 0.95 : 0.68
                                elide: maillon.dernier ? Text.ElideMiddle : Text.ElideRight
                                maximumLineCount: 1
                                Accessible.role: maillon.dernier ? Accessible.Heading : Accessible.Button
                                activeFocusOnTab: !maillon.dernier
                                Accessible.onPressAction: explorer.suivre(maillon.index)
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

                        // The capsule's ends are drawn by the first and last slices: half-discs beside a square
                        // body, never overlapping, so translucent slices keep one even tint (a layer would not be
                        // drawn at every device pixel ratio).
                        Item {
                            id: capsule
                            anchors.fill: parent
                            Repeater {
                                id: tranchesRepeater
                                model: explorer.tranches
                                Item {
                                    id: tranche
                                    required property var modelData
                                    required property int index
                                    objectName: "tranche"
                                    readonly property color teinte: root.V5Env.v5IsDark ? modelData.sombre
                                                                                        : modelData.clair
                                    readonly property real bout: Math.min(capsule.height / 2, width / 2)
                                    readonly property real gauche: index === 0 ? bout : 0
                                    readonly property real droite: index === tranchesRepeater.count - 1 ? bout : 0
                                    x: modelData.x
                                    width: modelData.largeur
                                    height: capsule.height
                                    Accessible.ignored: true
                                    Item {
                                        width: tranche.gauche
                                        height: parent.height
                                        clip: true
                                        Rectangle {
                                            width: capsule.height
                                            height: capsule.height
                                            radius: capsule.height / 2
                                            color: tranche.teinte
                                        }
                                    }
                                    Rectangle {
                                        x: tranche.gauche
                                        width: Math.max(0, tranche.width - tranche.gauche - tranche.droite)
                                        height: parent.height
                                        color: tranche.teinte
                                    }
                                    Item {
                                        x: tranche.width - tranche.droite
                                        width: tranche.droite
                                        height: parent.height
                                        clip: true
                                        Rectangle {
                                            x: tranche.droite - capsule.height
                                            width: capsule.height
                                            height: capsule.height
                                            radius: capsule.height / 2
                                            color: tranche.teinte
                                        }
                                    }
                                    V5AideView {
                                        anchors.fill: parent
                                        texte: tranche.modelData.aide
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
                    activeFocusOnTab: true
                    Accessible.onPressAction: menuCoches.popup(caseMenu, 0, caseMenu.height)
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
                    activeFocusOnTab: true
                    Accessible.onPressAction: menuTri.popup(tri, 0, tri.height)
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
                    required property string safety
                    required property real gauge
                    required property color gaugeLight
                    required property color gaugeDark
                    required property string gaugeValue
                    required property string sizeText
                    required property bool isMeasured
                    required property bool isLocked
                    required property string lockName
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
                                objectName: "verrou"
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
                            V5SafetyChip {
                                id: chip
                                visible: !rangee.isFamily
                                safety: rangee.safety
                                lock: rangee.lockName
                            }
                        }
                        V5LinearGauge {
                            objectName: "jauge"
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
                            objectName: "taille"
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

        // The inspector's column: the selected entry, when there is one.
        V5Card {
            id: inspecteur
            objectName: "inspecteur"
            width: 340
            height: root.height
            radius: 17
            isElevated: true

            // carteSelection: the inspector content, the large preview under a selection, then the footer at the
            // bottom of a short card; the whole scrolls, bouncing only when taller than the card.
            Flickable {
                id: carteSelection
                objectName: "carteSelection"
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: contenu.height
                boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
                ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

                Column {
                    id: contenu
                    x: 12
                    y: 12
                    width: carteSelection.width - 24
                    spacing: 12
                    readonly property real minimum: carteSelection.height - 24
                    height: Math.max(minimum, implicitHeight)

                // The inspector content reports its height: the preview takes what it leaves.
                Column {
                    id: inspecteurContenu
                    objectName: "inspecteurContenu"
                    width: parent.width
                    spacing: 12
                    onHeightChanged: explorer.reportSelectionHeight(height)
                    Component.onCompleted: explorer.reportSelectionHeight(height)

                // inspecteurDuNiveau
                Column {
                    id: inspecteurDuNiveau
                    objectName: "inspecteurDuNiveau"
                    visible: !explorer.hasSelection
                    width: parent.width
                    spacing: 12

                    // enTeteDInspecteur
                    Row {
                        objectName: "enTeteDInspecteur"
                        spacing: 8
                        V5IconView {
                            anchors.verticalCenter: parent.verticalCenter
                            icon: explorer.niveauIcone
                            box: 22
                            glyph: 16
                            tint: root.V5Env.v5IsDark ? explorer.niveauTeinteSombre : explorer.niveauTeinteClair
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: explorer.niveauEnTete
                            font: V5StorageLooks.label
                            color: root.V5Env.tokens.ink2
                        }
                    }
                    Text {
                        objectName: "niveauTitre"
                        width: parent.width
                        text: explorer.niveauTitre
                        font: explorer.niveauTitreFont
                        color: root.V5Env.tokens.ink
                        wrapMode: Text.Wrap
                    }
                    Item {
                        width: parent.width
                        height: explication.implicitHeight + 18
                        V5Panel {
                            anchors.fill: parent
                            radius: 12
                        }
                        Text {
                            id: explication
                            objectName: "niveauExplication"
                            x: 12
                            y: 9
                            width: parent.width - 24
                            text: explorer.niveauExplication
                            font: V5StorageLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                    }
                    Column {
                        objectName: "niveauListe"
                        visible: explorer.niveauAFaire
                        width: parent.width
                        spacing: 3
                        Repeater {
                            model: explorer.niveauListe
                            Item {
                                id: recuperable
                                required property var modelData
                                width: parent.width
                                height: Math.max(nomRecuperable.implicitHeight, tailleRecuperable.implicitHeight)
                                Text {
                                    id: nomRecuperable
                                    width: parent.width - tailleRecuperable.width - 8
                                    text: recuperable.modelData.name
                                    textFormat: Text.PlainText
                                    font: V5StorageLooks.body
                                    color: root.V5Env.tokens.ink2
                                    elide: Text.ElideMiddle
                                    maximumLineCount: 1
                                }
                                Text {
                                    id: tailleRecuperable
                                    anchors.right: parent.right
                                    text: recuperable.modelData.size
                                    font: explorer.methodeFont
                                    color: root.V5Env.tokens.ink
                                }
                            }
                        }
                        Text {
                            objectName: "niveauEtAutres"
                            visible: explorer.niveauEtAutres !== ""
                            text: explorer.niveauEtAutres
                            font: V5StorageLooks.label
                            color: root.V5Env.tokens.ink2
                        }
                    }
                    V5Button {
                        objectName: "boutonDuNiveau"
                        visible: explorer.niveauBouton !== ""
                        role: "primary"
                        accent: V5StorageLooks.pageTone
                        isFullWidth: true
                        text: explorer.niveauBouton
                        onClicked: explorer.boutonDuNiveau()
                    }
                    V5Button {
                        objectName: "voirCeDossier"
                        visible: explorer.niveauBoutonDossier && WindowReveal.offered
                        role: "secondary"
                        accent: V5StorageLooks.amber
                        isFullWidth: true
                        text: "Voir ce dossier dans le gestionnaire de fichiers"
                        onClicked: explorer.revelerDossier()
                    }
                }

                // inspecteurDeLaSelection
                Column {
                    id: inspecteurDeLaSelection
                    objectName: "inspecteurDeLaSelection"
                    visible: explorer.hasSelection
                    width: parent.width
                    spacing: 12

                    Row {
                        width: parent.width
                        spacing: 12
                        V5FileThumbnail {
                            anchors.verticalCenter: parent.verticalCenter
                            path: explorer.selectionChemin
                            side: 64
                        }
                        Column {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 64 - 12
                            spacing: 4
                            Text {
                                text: "Sélection"
                                font: V5StorageLooks.label
                                color: root.V5Env.tokens.ink2
                            }
                            Text {
                                objectName: "selectionNom"
                                width: parent.width
                                text: explorer.selectionNom
                                textFormat: Text.PlainText
                                font: explorer.selectionNomFont
                                color: root.V5Env.tokens.ink
                                wrapMode: Text.WrapAnywhere
                                maximumLineCount: 2
                                elide: Text.ElideRight
                            }
                            V5SafetyChip {
                                objectName: "selectionPastille"
                                safety: explorer.selectionSurete
                                lock: explorer.selectionVerrou
                            }
                        }
                    }

                    // The knowledge note.
                    Item {
                        objectName: "noteDeSavoir"
                        visible: explorer.noteDeSavoir !== ""
                        width: parent.width
                        height: visible ? noteTexte.implicitHeight + 18 : 0
                        V5Panel {
                            anchors.fill: parent
                            radius: 12
                        }
                        Text {
                            id: noteTexte
                            x: 12
                            y: 9
                            width: parent.width - 24
                            text: explorer.noteDeSavoir
                            textFormat: Text.PlainText
                            font: V5StorageLooks.callout
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                    }

                    // lectureDuModele
                    Item {
                        objectName: "lectureDuModele"
                        width: parent.width
                        height: lectureColonne.implicitHeight + 18
                        V5Panel {
                            anchors.fill: parent
                            radius: 12
                        }
                        Column {
                            id: lectureColonne
                            x: 12
                            y: 9
                            width: parent.width - 24
                            spacing: 8
                            Item {
                                width: parent.width
                                height: 16
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: "Ce qu’Orvanel y lit"
                                    font: V5StorageLooks.label
                                    color: root.V5Env.tokens.ink2
                                }
                                V5IconView {
                                    anchors.right: parent.right
                                    icon: V5StorageLooks.localEngineIcon
                                    box: 16
                                    glyph: 12
                                    tint: root.V5Env.v5IsDark ? explorer.moteurLocalSombre : explorer.moteurLocalClair
                                    accessibilityLabel: "Lu par le moteur local"
                                }
                            }
                            Row {
                                width: parent.width
                                spacing: 8
                                V5Spinner {
                                    visible: explorer.carteEnCours
                                    anchors.verticalCenter: parent.verticalCenter
                                    side: 14
                                }
                                Text {
                                    objectName: "carteCorps"
                                    width: parent.width - (explorer.carteEnCours ? 22 : 0)
                                    text: explorer.carteCorps
                                    textFormat: Text.PlainText
                                    font: V5StorageLooks.callout
                                    color: explorer.carteReponse ? root.V5Env.tokens.ink : root.V5Env.tokens.ink2
                                    wrapMode: Text.Wrap
                                }
                            }
                            Text {
                                objectName: "carteMethode"
                                visible: explorer.carteReponse && explorer.carteMethode !== ""
                                width: parent.width
                                text: explorer.carteMethode
                                font: explorer.methodeFont
                                color: root.V5Env.tokens.ink2
                                wrapMode: Text.Wrap
                            }
                        }
                    }

                    // gestesDe
                    Column {
                        objectName: "gestes"
                        width: parent.width
                        spacing: 4
                        V5Button {
                            objectName: "ouvrirSelection"
                            visible: explorer.gesteOuvrir
                            role: "primary"
                            accent: V5StorageLooks.pageTone
                            isFullWidth: true
                            text: "Ouvrir"
                            onClicked: explorer.ouvrirSelection()
                        }
                        Row {
                            id: gestesIcones
                            width: parent.width
                            spacing: 4
                            readonly property int count: (explorer.gesteMenage ? 1 : 0) + (WindowReveal.offered ? 1 : 0) + 1
                            readonly property real each: (width - (count - 1) * spacing) / count
                            Repeater {
                                model: [
                                    { nom: "gesteMenage", icone: V5StorageLooks.deleteIcon,
                                      aide: "Faire le ménage dans ce dossier…", montre: explorer.gesteMenage },
                                    { nom: "gesteReveler", icone: V5StorageLooks.folderIcon,
                                      aide: "Voir dans le gestionnaire de fichiers", montre: WindowReveal.offered },
                                    { nom: "gesteAssistant", icone: V5StorageLooks.localEngineIcon,
                                      aide: "En parler à l'assistant", montre: true }
                                ]
                                // gesteIcone
                                V5Button {
                                    id: geste
                                    required property var modelData
                                    objectName: geste.modelData.nom
                                    visible: geste.modelData.montre
                                    width: gestesIcones.each
                                    height: 30
                                    role: "secondary"
                                    accent: V5StorageLooks.amber
                                    Accessible.name: geste.modelData.aide
                                    Accessible.description: geste.modelData.aide
                                    contentItem: Item {
                                        implicitWidth: 22
                                        implicitHeight: 22
                                        V5IconView {
                                            anchors.centerIn: parent
                                            icon: geste.modelData.icone
                                            box: 22
                                            glyph: 16
                                            tint: root.V5Env.tokens.ink
                                        }
                                    }
                                    onClicked: {
                                        if (geste.modelData.nom === "gesteMenage") explorer.nettoyerSelection();
                                        else if (geste.modelData.nom === "gesteReveler") explorer.revelerSelection();
                                        else explorer.parlerDeLaSelection();
                                    }
                                    V5AideView {
                                        anchors.fill: parent
                                        texte: geste.modelData.aide
                                    }
                                }
                            }
                        }
                    }

                    // detailsDe
                    Column {
                        objectName: "details"
                        width: parent.width
                        spacing: 8
                        Text {
                            text: "Détails"
                            font: V5StorageLooks.label
                            color: root.V5Env.tokens.ink2
                        }
                        Column {
                            width: parent.width
                            spacing: 1
                            Repeater {
                                model: explorer.details
                                Rectangle {
                                    id: detail
                                    required property var modelData
                                    width: parent.width
                                    height: Math.max(28, valeur.implicitHeight + 8)
                                    radius: 10
                                    color: root.V5Env.tokens.raised
                                    Text {
                                        x: 12
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 88
                                        text: detail.modelData.label
                                        font: V5StorageLooks.body
                                        color: root.V5Env.tokens.ink2
                                    }
                                    Text {
                                        id: valeur
                                        objectName: "valeur"
                                        x: 12 + 88 + 8
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - x - 12
                                        horizontalAlignment: Text.AlignRight
                                        text: detail.modelData.value
                                        textFormat: Text.PlainText
                                        font: V5StorageLooks.bodyStrong
                                        color: root.V5Env.tokens.ink
                                        elide: Text.ElideMiddle
                                        maximumLineCount: 1
                                    }
                                }
                            }
                        }
                    }
                }
                }

                V5GrandApercu {
                    id: grandApercu
                    objectName: "grandApercu"
                    visible: explorer.hasSelection
                    width: parent.width
                    node: explorer.selectionNode
                    hauteur: explorer.placeLibre(carteSelection.height, explorer.hauteurSelection)
                }
                Item {
                    width: 1
                    height: Math.max(0, contenu.minimum - inspecteurContenu.height
                                        - (grandApercu.visible ? grandApercu.height + contenu.spacing : 0)
                                        - pied.height - 2 * contenu.spacing)
                }

                // piedDeLInspecteur
                Item {
                    id: pied
                    objectName: "piedDeLInspecteur"
                    width: parent.width
                    height: piedPanneau.height + 4 + 62
                    Item {
                        id: piedPanneau
                        y: 4
                        width: parent.width
                        height: piedTexte.implicitHeight + 18
                        V5Panel {
                            anchors.fill: parent
                            radius: 12
                        }
                        Text {
                            id: piedTexte
                            x: 12
                            y: 9
                            width: parent.width - 24 - 16 - 8
                            text: "Orvanel ne supprime jamais seul. Tout passe par la Corbeille."
                            font: V5StorageLooks.plainLabel
                            color: root.V5Env.tokens.ink2
                            wrapMode: Text.Wrap
                        }
                        V5IconView {
                            x: parent.width - 12 - 16
                            y: 9
                            icon: explorer.protectionIcon
                            box: 16
                            glyph: 12
                            tint: root.V5Env.tokens.ink2
                            accessibilityLabel: "Tout passe par la Corbeille"
                        }
                    }
                }
                }
            }
        }
    }

    // Command-[ on the other platform.
    Shortcut {
        sequence: "Ctrl+["
        enabled: root.visible && !root.sheetOpen && explorer.retourActif
        onActivated: explorer.remonter()
    }

    // The clean-up sheet, while a folder is being cleaned.
    V5StorageCleanupSheet {
        objectName: "cleanupSheet"
        parent: root
        sheet: explorer.cleanupSheet
        visible: explorer.cleaningOpen
    }
}
