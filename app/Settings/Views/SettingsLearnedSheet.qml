// The sheet of the process names the user declared normal, 460 × 440 on paper: the head with "Fermer", then the
// names (a separator above each but the first, each forgotten by its button) with "Tout oublier" under them, or
// the empty state. Its list is read anew each time it opens; `closed` tells the page it went, by any means.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    required property SettingsContentState pageState
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property LearnedProcessesSheet sheet: content.item ? content.item.sheet : null
    // Opened and closed by the page's state; a popup closing itself would break a binding on `visible`.
    property bool shown: false
    onShownChanged: root.shown ? root.open() : root.close()
    Component.onCompleted: if (root.shown) root.open()

    modal: true
    focus: true
    closePolicy: T.Popup.CloseOnEscape
    parent: T.Overlay.overlay
    x: root.parent ? Math.round((root.parent.width - root.width) / 2) : 0
    y: root.parent ? Math.round((root.parent.height - root.height) / 2) : 0
    width: 460
    height: 440
    padding: 0

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }
    background: Rectangle {
        color: root.palette.paper
    }
    contentItem: Loader {
        id: content
        active: root.visible
        sourceComponent: Item {
            id: body
            readonly property LearnedProcessesSheet sheet: root.pageState.makeSheet(body)

            Item {
                id: head
                width: parent.width
                height: headTexts.height + 36

                Column {
                    id: headTexts
                    x: 18
                    y: 18
                    width: parent.width - 36 - close.width - 12
                    spacing: 3
                    Text {
                        objectName: "sheetTitle"
                        text: "Ce qu'Orvanel a appris"
                        textFormat: Text.PlainText
                        font: Lumeno.archivo(Font.Bold, 16)
                        color: root.palette.benchInk
                    }
                    Text {
                        width: parent.width
                        text: "Les process que tu as marqués « normaux ». Retire-en un pour qu'Orvanel puisse de nouveau te le signaler."
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font: Lumeno.archivo(Font.Normal, 12)
                        color: root.palette.benchInkFaint
                    }
                }
                VezudaButtonStyle {
                    id: close
                    objectName: "sheetClose"
                    x: parent.width - 18 - width
                    y: 18
                    text: "Fermer"
                    isDark: root.isDark
                    focusPolicy: Qt.TabFocus
                    onClicked: root.close()
                }
            }
            Rectangle {
                id: divider
                y: head.height
                width: parent.width
                height: 1
                color: root.palette.benchHairline
            }
            Column {
                objectName: "sheetEmpty"
                visible: body.sheet.isEmpty
                anchors.centerIn: parent
                anchors.verticalCenterOffset: (divider.y + 1) / 2
                spacing: 10
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: SettingsBlockLooks.symbol("checkmark.seal")
                    font.family: "Material Icons"
                    font.pixelSize: 30
                    color: root.palette.benchInkFaint
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: "Rien appris pour l'instant."
                    textFormat: Text.PlainText
                    font: Lumeno.archivo(Font.Normal, 13)
                    color: root.palette.benchInkFaint
                }
            }
            ScrollView {
                objectName: "sheetList"
                visible: !body.sheet.isEmpty
                y: divider.y + 1
                width: parent.width
                height: parent.height - y - footer.height
                contentWidth: availableWidth

                Column {
                    width: parent.width

                    Repeater {
                        model: body.sheet.rows

                        Column {
                            id: row
                            required property var modelData
                            objectName: "learnedRow"
                            width: parent.width

                            Rectangle {
                                objectName: "rowSeparator"
                                visible: !row.modelData.first
                                width: parent.width
                                height: 1
                                color: root.palette.benchHairlineSoft
                            }
                            Item {
                                width: parent.width
                                height: Math.max(name.implicitHeight, forget.height) + 24

                                Text {
                                    id: seal
                                    x: 18
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: SettingsBlockLooks.symbol("checkmark.seal.fill")
                                    font.family: "Material Icons"
                                    font.pixelSize: 13
                                    color: root.palette.signalGoodInk
                                }
                                Text {
                                    id: name
                                    objectName: "learnedName"
                                    x: seal.x + seal.width + 12
                                    width: forget.x - 12 - x
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: row.modelData.shown
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font: Lumeno.archivo(Font.Normal, 13.5)
                                    color: root.palette.benchInk
                                }
                                Item {
                                    id: forget
                                    objectName: "forgetButton"
                                    property string tooltip: row.modelData.tooltip
                                    x: parent.width - 18 - width
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: forgetGlyph.implicitWidth
                                    height: forgetGlyph.implicitHeight
                                    Accessible.role: Accessible.Button
                                    activeFocusOnTab: true
                                    Accessible.onPressAction: body.sheet.forget(row.modelData.name)
                                    Accessible.name: forget.tooltip

                                    Text {
                                        id: forgetGlyph
                                        text: SettingsBlockLooks.symbol("xmark.circle.fill")
                                        font.family: "Material Icons"
                                        font.pixelSize: 15
                                        color: root.palette.benchInkFaint
                                    }
                                    TapHandler {
                                        onTapped: body.sheet.forget(row.modelData.name)
                                    }
                                    V5AideView {
                                        anchors.fill: parent
                                        texte: forget.tooltip
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Item {
                id: footer
                objectName: "sheetFooter"
                visible: !body.sheet.isEmpty
                y: parent.height - height
                width: parent.width
                height: visible ? forgetAll.height + 24 : 0

                Rectangle {
                    width: parent.width
                    height: 1
                    color: root.palette.benchHairline
                }
                VezudaButtonStyle {
                    id: forgetAll
                    objectName: "forgetAll"
                    x: 18
                    y: 12
                    text: "Tout oublier"
                    isDark: root.isDark
                    focusPolicy: Qt.TabFocus
                    contentItem: Text {
                        text: forgetAll.text
                        textFormat: Text.PlainText
                        font: forgetAll.font
                        color: root.palette.signalHot
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    onClicked: body.sheet.forgetAll()
                }
            }
        }
    }
}
