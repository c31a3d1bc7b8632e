// The notch group, given the presence card's width: while the panel is off, the line saying how it is turned on;
// the fifteen module tiles, the timer block while the timer module is offered (three presets, the end sound and
// its list, the pictures folder), then the full-screen, captures and screen rows. Every control writes its key
// through the group object.
import QtQuick
import QtQuick.Templates as T
import Orvanel

Item {
    id: root
    required property V5SettingsNotchGroup group
    readonly property var sizes: root.group.widths(root.width)
    readonly property v5Tone teal: V5SettingsLooks.teal

    implicitHeight: column.implicitHeight + 30

    component Capsule: Rectangle {
        radius: height / 2
        color: root.V5Env.tokens.raised
    }

    Column {
        id: column
        x: 15
        y: 15
        width: root.sizes.inner
        spacing: 8

        // While the panel is off nothing below changes anything: say so, and how it is turned on.
        Row {
            objectName: "panneauEteint"
            visible: root.group.panneauEteint.length > 0
            width: parent.width
            spacing: 8
            V5StatusIcon {
                status: 3
                box: 20
            }
            TextEdit {
                width: parent.width - 28
                text: root.group.panneauEteint
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                font: V5SettingsLooks.calloutFont
                color: root.V5Env.tokens.ink2
            }
        }
        // The controls below answer only while the panel shows.
        Grid {
            objectName: "moduleTiles"
            enabled: root.group.reglable
            columns: root.sizes.tilesInARow ? 15 : 1
            spacing: 8

            Repeater {
                model: root.group.modules

                delegate: V5SettingsRow {
                    id: tile
                    required property var modelData
                    objectName: "module_" + tile.modelData.raw
                    width: root.sizes.tilesInARow ? root.sizes.tile : root.sizes.inner
                    height: tile.contentHeight
                    minHeight: 72
                    icon: tile.modelData.icon
                    title: tile.modelData.titre
                    detail: tile.modelData.explication

                    V5StatusBadge {
                        visible: !tile.modelData.removable
                        status: 3
                        text: "Toujours"
                        showsIcon: false
                    }
                    V5Toggle {
                        objectName: "switch"
                        visible: tile.modelData.removable
                        isOn: tile.modelData.isOn
                        accent: root.teal
                        Accessible.name: tile.modelData.titre
                        onToggleRequested: root.group.basculerModule(tile.modelData.raw)
                    }
                }
            }
        }

        Column {
            objectName: "timerBlock"
            enabled: root.group.reglable
            visible: root.group.avecLeMinuteur
            width: parent.width
            spacing: 8

            Grid {
                columns: root.sizes.fieldsSideBySide ? 3 : 1
                spacing: 8

                Repeater {
                    model: root.group.durees

                    delegate: V5SettingsRow {
                        id: field
                        required property var modelData
                        objectName: "duree" + field.modelData.index
                        width: root.sizes.fieldsSideBySide ? root.sizes.field : root.sizes.inner
                        height: field.contentHeight
                        minHeight: 72
                        icon: V5SettingsLooks.icon("contentHistory")
                        title: field.modelData.title
                        detail: field.modelData.detail

                        Column {
                            Accessible.role: Accessible.SpinBox
                            Accessible.name: field.modelData.minutes
                            Repeater {
                                model: [{ name: "up", glyph: "▲", word: "Augmenter" },
                                        { name: "down", glyph: "▼", word: "Diminuer" }]
                                delegate: T.AbstractButton {
                                    id: step
                                    required property var modelData
                                    objectName: step.modelData.name
                                    implicitWidth: 22
                                    implicitHeight: 15
                                    enabled: step.modelData.name === "up" ? field.modelData.canGoUp
                                                                           : field.modelData.canGoDown
                                    opacity: step.enabled ? 1 : 0.4
                                    focusPolicy: Qt.TabFocus
                                    Accessible.name: step.modelData.word
                                    onClicked: step.modelData.name === "up" ? root.group.monter(field.modelData.index)
                                                                            : root.group.descendre(field.modelData.index)
                                    contentItem: Text {
                                        text: step.modelData.glyph
                                        font.pixelSize: 9
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        color: root.V5Env.tokens.ink2
                                    }
                                    background: Capsule {}
                                }
                            }
                        }
                    }
                }
            }
            Grid {
                columns: root.sizes.halvesSideBySide ? 2 : 1
                spacing: 8

                V5SettingsRow {
                    id: soundRow
                    objectName: "soundRow"
                    width: root.sizes.halvesSideBySide ? root.sizes.half : root.sizes.inner
                    height: Math.max(soundRow.contentHeight, picturesRow.contentHeight)
                    minHeight: 72
                    icon: V5SettingsLooks.icon("surfaceNotification")
                    title: "Son de fin"
                    detail: root.group.sonRegistre

                    T.AbstractButton {
                        id: soundButton
                        objectName: "soundButton"
                        leftPadding: 9
                        rightPadding: 9
                        topPadding: 4
                        bottomPadding: 4
                        implicitWidth: implicitContentWidth + 18
                        implicitHeight: implicitContentHeight + 8
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "Son de fin : " + root.group.sonTitre
                        onClicked: root.group.listeDesSonsOuverte = true
                        background: Capsule {}
                        contentItem: Row {
                            id: soundLabel
                            spacing: 5
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.group.sonTitre
                                textFormat: Text.PlainText
                                font: V5SettingsLooks.bodyStrongFont
                                color: root.V5Env.tokens.ink
                            }
                            Column {
                                anchors.verticalCenter: parent.verticalCenter
                                Repeater {
                                    model: ["▲", "▼"]
                                    delegate: Text {
                                        required property string modelData
                                        text: modelData
                                        font.pixelSize: 6
                                        font.weight: Font.DemiBold
                                        color: root.V5Env.tokens.ink2
                                    }
                                }
                            }
                        }

                        T.Popup {
                            id: soundList
                            objectName: "soundList"
                            y: soundButton.height + 4
                            x: Math.min(0, soundButton.width - width)
                            width: 260
                            height: 330
                            padding: 0
                            visible: root.group.listeDesSonsOuverte
                            closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
                            onClosed: root.group.listeDesSonsOuverte = false
                            background: V5Shape {
                                radius: 10
                                fill: root.V5Env.tokens.surface
                                stroke: root.V5Env.tokens.stroke
                                strokeWidth: 1
                            }
                            contentItem: Flickable {
                                clip: true
                                contentHeight: soundRows.height
                                boundsBehavior: Flickable.StopAtBounds
                                T.ScrollBar.vertical: T.ScrollBar {
                                    policy: T.ScrollBar.AlwaysOn
                                    contentItem: Rectangle { implicitWidth: 4; radius: 2; color: root.V5Env.tokens.ink2 }
                                }

                                Column {
                                    id: soundRows
                                    width: 260
                                    topPadding: 6
                                    bottomPadding: 6

                                    Repeater {
                                        model: root.group.sons

                                        delegate: Loader {
                                            id: entry
                                            required property var modelData
                                            required property int index
                                            width: 260
                                            sourceComponent: entry.modelData.kind === "heading" ? heading : sound

                                            Component {
                                                id: heading
                                                Text {
                                                    leftPadding: 12
                                                    topPadding: entry.modelData.text === "ORIGINAUX" ? 12 : 6
                                                    bottomPadding: 4
                                                    text: entry.modelData.text
                                                    textFormat: Text.PlainText
                                                    font: V5SettingsLooks.labelFont
                                                    color: root.V5Env.tokens.ink2
                                                }
                                            }
                                            Component {
                                                id: sound
                                                V5ChoisirLeSon {
                                                    objectName: "sound_" + entry.modelData.raw
                                                    implicitHeight: soundTexts.implicitHeight + 10
                                                    mot: entry.modelData.accessibleName
                                                    Accessible.selected: entry.modelData.checked
                                                    onChoisir: root.group.choisirSon(entry.modelData.raw)

                                                    V5Shape {
                                                        x: 6
                                                        width: parent.width - 12
                                                        height: parent.height
                                                        radius: 7
                                                        fill: root.group.sonSurvole === entry.modelData.raw
                                                              ? root.V5Env.tokens.raised : "transparent"
                                                    }
                                                    Text {
                                                        objectName: "check"
                                                        x: 12
                                                        width: 12
                                                        anchors.verticalCenter: parent.verticalCenter
                                                        text: "✓"
                                                        font.pixelSize: 10
                                                        font.bold: true
                                                        color: root.V5Env.tokens.ink
                                                        opacity: entry.modelData.checked ? 1 : 0
                                                    }
                                                    Column {
                                                        id: soundTexts
                                                        x: 32
                                                        y: 5
                                                        spacing: 1
                                                        Text {
                                                            text: entry.modelData.titre
                                                            textFormat: Text.PlainText
                                                            font: V5SettingsLooks.bodyStrongFont
                                                            color: root.V5Env.tokens.ink
                                                        }
                                                        Text {
                                                            text: entry.modelData.registre
                                                            textFormat: Text.PlainText
                                                            font: V5SettingsLooks.plainLabelFont
                                                            color: root.V5Env.tokens.ink2
                                                        }
                                                    }
                                                    // Hover only: the tap is the wrapper's.
                                                    MouseArea {
                                                        anchors.fill: parent
                                                        hoverEnabled: true
                                                        acceptedButtons: Qt.NoButton
                                                        onEntered: root.group.survoler(entry.modelData.raw)
                                                    }
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
                V5SettingsRow {
                    id: picturesRow
                    objectName: "picturesRow"
                    width: root.sizes.halvesSideBySide ? root.sizes.half : root.sizes.inner
                    height: Math.max(soundRow.contentHeight, picturesRow.contentHeight)
                    minHeight: 72
                    icon: V5SettingsLooks.icon("contentPhotos")
                    title: "Vos mèmes"
                    detail: root.group.memesDetail

                    T.AbstractButton {
                        id: openButton
                        objectName: "openPictures"
                        implicitWidth: openLabel.implicitWidth + 20
                        implicitHeight: openLabel.implicitHeight + 8
                        hoverEnabled: true
                        focusPolicy: Qt.TabFocus
                        Accessible.name: "Ouvrir"
                        Accessible.description: openTip.text
                        onClicked: root.group.ouvrirLesMemes()
                        background: Capsule {}
                        contentItem: Text {
                            id: openLabel
                            text: "Ouvrir"
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font: V5SettingsLooks.bodyStrongFont
                            color: root.V5Env.tokens.ink
                        }
                        T.ToolTip {
                            id: openTip
                            objectName: "picturesTip"
                            visible: openButton.hovered
                            delay: 600
                            text: "Déposez-y vos images : elles entrent dans le tirage de fin"
                            y: openButton.height + 4
                            padding: 6
                            contentItem: Text {
                                text: openTip.text
                                textFormat: Text.PlainText
                                font: V5SettingsLooks.plainLabelFont
                                color: root.V5Env.tokens.ink
                            }
                            background: V5Shape {
                                radius: 6
                                fill: root.V5Env.tokens.raised
                                stroke: root.V5Env.tokens.stroke
                                strokeWidth: 1
                            }
                        }
                    }
                }
            }
        }

        Grid {
            objectName: "notchRows"
            enabled: root.group.reglable
            columns: root.sizes.rowsSideBySide ? 3 : 1
            spacing: 8
            readonly property real rowWidth: root.sizes.rowsSideBySide ? root.sizes.row : root.sizes.inner
            readonly property real rowHeight: root.sizes.rowsSideBySide
                                              ? Math.max(fullScreenRow.contentHeight, capturesRow.contentHeight,
                                                         screenRow.contentHeight) : 0

            V5SettingsRow {
                id: fullScreenRow
                objectName: "fullScreenRow"
                width: parent.rowWidth
                height: Math.max(parent.rowHeight, fullScreenRow.contentHeight)
                minHeight: 72
                icon: V5SettingsLooks.icon("surfaceNotch")
                title: "En plein écran"
                detail: "Quand une application occupe tout l’écran"

                TextMetrics {
                    id: longestConduct
                    font: V5SettingsLooks.bodyStrongFont
                    text: "Si un média joue"
                }
                V5MenuPicker {
                    objectName: "fullScreenPicker"
                    implicitWidth: Math.max(160, longestConduct.advanceWidth + 56)
                    model: root.group.pleinEcranOptions
                    currentIndex: root.group.pleinEcranIndex
                    Accessible.name: "Comportement de l’encoche en plein écran"
                    onChosen: (index) => root.group.setPleinEcran(index)
                }
            }
            V5CommeUnBouton {
                id: captures
                objectName: "capturesRow"
                mot: "Captures d’écran"
                Accessible.role: root.group.capturesDisponibles ? Accessible.Button : Accessible.StaticText
                activeFocusOnTab: root.group.capturesDisponibles
                width: parent.rowWidth
                height: Math.max(parent.rowHeight, capturesRow.contentHeight)
                onAction: root.group.basculerCaptures()

                V5SettingsRow {
                    id: capturesRow
                    width: captures.width
                    height: captures.height
                    minHeight: 72
                    icon: V5SettingsLooks.icon("surfaceWidget")
                    title: "Captures d’écran"
                    detail: root.group.capturesDisponibles ? "Retirer l’encoche des captures et enregistrements"
                                                           : root.group.capturesDetail

                    V5Toggle {
                        objectName: "capturesSwitch"
                        visible: root.group.capturesDisponibles
                        isOn: root.group.masquerDesCaptures
                        accent: root.teal
                        Accessible.ignored: true
                        onToggleRequested: root.group.basculerCaptures()
                    }
                }
                MouseArea {
                    z: -1
                    width: captures.width
                    height: captures.height
                    enabled: root.group.capturesDisponibles
                    onClicked: root.group.basculerCaptures()
                }
            }
            V5SettingsRow {
                id: screenRow
                objectName: "screenRow"
                width: parent.rowWidth
                height: Math.max(parent.rowHeight, screenRow.contentHeight)
                minHeight: 72
                icon: V5SettingsLooks.icon("surfaceNotch")
                title: "Écran"
                detail: "Où l’encoche se pose"

                V5MenuPicker {
                    objectName: "screenPicker"
                    implicitWidth: 148
                    model: root.group.ecranOptions
                    currentIndex: root.group.ecranIndex
                    Accessible.name: "Écran qui porte l’encoche"
                    onChosen: (index) => root.group.setEcran(index)
                }
            }
        }
    }
}
