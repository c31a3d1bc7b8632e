// The inspector column: the inspected group's identity, trust, cost, identity details and permissions (Complet),
// processes, behaviour and the persona's sentence with its chips; a centred two-line text without a group.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    property bool isDark: false
    property var look: ({empty: true, emptyText: ""})
    signal normalRequested(string id)
    signal quitRequested(string id)
    signal revealRequested(string path)
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)

    component BlockTitle: Text {
        textFormat: Text.PlainText
        font: Lumeno.bricolage(Font.Black, 9.5, 1.2)
        color: root.palette.inkFaint
    }
    component Block: ColumnLayout {
        property alias title: heading.text
        Layout.fillWidth: true
        spacing: 4
        BlockTitle { id: heading }
    }

    Text {
        objectName: "inspectorEmpty"
        anchors.centerIn: parent
        visible: root.look.empty
        text: root.look.emptyText || ""
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        font: Lumeno.bricolage(Font.Normal, 12)
        color: root.palette.inkFaint
    }

    Flickable {
        anchors.fill: parent
        visible: !root.look.empty
        contentHeight: blocks.implicitHeight + 28
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: blocks
            x: 14
            y: 14
            width: root.width - 28
            spacing: 13

            RowLayout {
                objectName: "inspectorIdentity"
                spacing: 10
                LumenoAppIcon {
                    name: root.look.name || ""
                    size: 32
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 1
                    Text {
                        objectName: "inspectorName"
                        Layout.fillWidth: true
                        text: root.look.name || ""
                        textFormat: Text.PlainText
                        maximumLineCount: 1
                        elide: Text.ElideRight
                        font: Lumeno.bricolage(Font.Black, 15)
                        color: root.palette.ink
                    }
                    Text {
                        text: root.look.subtitle || ""
                        textFormat: Text.PlainText
                        font: Lumeno.spline(Font.Normal, 9.5)
                        color: root.palette.inkFaint
                    }
                }
            }
            Block {
                title: "CONFIANCE"
                ConfianceLine {
                    Layout.fillWidth: true
                    isDark: root.isDark
                    path: root.look.signaturePath || ""
                }
            }
            Block {
                title: "CE QU'IL COÛTE"
                Repeater {
                    model: root.look.cost || []
                    delegate: ProcessLumenoDotLine {
                        required property var modelData
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: modelData
                    }
                }
            }
            Block {
                objectName: "identityDetails"
                visible: (root.look.details || []).length > 0
                title: "IDENTITÉ"
                Repeater {
                    model: root.look.details || []
                    delegate: ProcessLumenoDotLine {
                        required property var modelData
                        objectName: "detail:" + modelData.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: modelData
                    }
                }
            }
            Block {
                objectName: "permissions"
                visible: !!root.look.permissions
                title: "CE QU'IL A LE DROIT DE VOIR"
                Repeater {
                    model: root.look.permissions || []
                    delegate: ProcessLumenoDotLine {
                        required property var modelData
                        objectName: "permission:" + modelData.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: ({label: modelData.label, value: modelData.state})
                        valueFont: Lumeno.spline(Font.DemiBold, 11)
                        valueColor: modelData.inUse ? root.palette.amberDeep : root.palette.ink
                    }
                }
            }
            Block {
                objectName: "children"
                title: root.look.childrenTitle || ""
                Repeater {
                    model: root.look.children || []
                    delegate: ProcessLumenoDotLine {
                        required property var modelData
                        objectName: "child:" + modelData.pid
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: modelData
                    }
                }
                Text {
                    objectName: "moreChildren"
                    visible: !!root.look.more
                    text: root.look.more || ""
                    textFormat: Text.PlainText
                    font: Lumeno.bricolage(Font.Normal, 10)
                    color: root.palette.inkFaint
                }
            }
            Block {
                title: "COMPORTEMENT"
                Repeater {
                    model: root.look.behaviour || []
                    delegate: ProcessLumenoDotLine {
                        required property var modelData
                        objectName: "behaviour:" + modelData.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: modelData
                    }
                }
            }
            ColumnLayout {
                objectName: "inspectorRegard"
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                BlockTitle { text: "LE REGARD DE ORVANEL" }
                Text {
                    objectName: "regardSentence"
                    Layout.fillWidth: true
                    text: root.look.regard || ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Lumeno.fraunces(Font.Normal, 13.5)
                    color: root.palette.ink
                }
                Flow {
                    Layout.fillWidth: true
                    Layout.topMargin: 2
                    spacing: 6
                    Repeater {
                        model: root.look.chips || []
                        delegate: LumenoChipStyle {
                            required property var modelData
                            objectName: "chip:" + modelData.kind
                            visible: modelData.kind !== "reveal" || WindowReveal.offered
                            isDark: root.isDark
                            prominent: modelData.prominent
                            enabled: modelData.enabled
                            text: modelData.label
                            ToolTip.visible: hovered && modelData.help !== ""
                            ToolTip.text: modelData.help
                            onClicked: {
                                if (modelData.kind === "normal") root.normalRequested(root.look.id)
                                else if (modelData.kind === "quit") root.quitRequested(root.look.id)
                                else root.revealRequested(root.look.revealPath)
                            }
                        }
                    }
                }
            }
        }
    }
}
