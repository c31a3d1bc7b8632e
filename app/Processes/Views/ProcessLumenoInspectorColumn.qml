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

    // The lines of a block, each keyed by one of its fields, so a new look changes the lines that stay in place
    // rather than making them again (new lines are placed at the next polish, which asks for a second frame).
    function keyed(lines, key) {
        return (lines || []).map(line => Object.assign({id: String(line[key])}, line))
    }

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
                    model: ProcessLumenoRowModel { rows: root.keyed(root.look.cost, "label") }
                    delegate: ProcessLumenoDotLine {
                        required property var row
                        objectName: "cost:" + row.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: row
                    }
                }
            }
            Block {
                objectName: "identityDetails"
                visible: (root.look.details || []).length > 0
                title: "IDENTITÉ"
                Repeater {
                    model: ProcessLumenoRowModel { rows: root.keyed(root.look.details, "label") }
                    delegate: ProcessLumenoDotLine {
                        required property var row
                        objectName: "detail:" + row.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: row
                    }
                }
            }
            Block {
                objectName: "permissions"
                visible: !!root.look.permissions
                title: "CE QU'IL A LE DROIT DE VOIR"
                Repeater {
                    model: ProcessLumenoRowModel { rows: root.keyed(root.look.permissions, "label") }
                    delegate: ProcessLumenoDotLine {
                        required property var row
                        objectName: "permission:" + row.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: ({label: row.label, value: row.state})
                        valueFont: Lumeno.spline(Font.DemiBold, 11)
                        valueColor: row.inUse ? root.palette.amberDeep : root.palette.ink
                    }
                }
            }
            Block {
                objectName: "children"
                title: root.look.childrenTitle || ""
                Repeater {
                    model: ProcessLumenoRowModel { rows: root.keyed(root.look.children, "pid") }
                    delegate: ProcessLumenoDotLine {
                        required property var row
                        objectName: "child:" + row.pid
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: row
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
                    model: ProcessLumenoRowModel { rows: root.keyed(root.look.behaviour, "label") }
                    delegate: ProcessLumenoDotLine {
                        required property var row
                        objectName: "behaviour:" + row.label
                        Layout.fillWidth: true
                        isDark: root.isDark
                        line: row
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
