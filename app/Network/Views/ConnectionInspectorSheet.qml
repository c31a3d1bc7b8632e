// The connection inspector: a modal sheet over the network page while the page holds a connection to inspect. The
// program and the remote end, what the program or the address is (or the offer to ask the local model), then the
// connection's facts row by row. "Fermer" and Escape close it through the page, which drops the sheet's state.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Orvanel

T.Popup {
    id: root
    readonly property orvanelContentPalette contentPalette: OrvanelPalette.of(root.V5Env.v5IsDark)
    required property NetworkContentPage page
    readonly property ConnectionInspectorPage inspector: root.page.inspector
    readonly property real inset: 16

    visible: root.inspector !== null
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose
    width: 460
    padding: 0
    x: root.parent ? Math.round((root.parent.width - root.width) / 2) : 0
    y: root.parent ? Math.max(0, Math.round((root.parent.height - root.height) / 2)) : 0
    implicitHeight: holder.implicitHeight
    onOpened: holder.forceActiveFocus()

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.25)
    }

    background: Rectangle {
        color: root.contentPalette.vCCard
        radius: 10
        border.color: root.contentPalette.vCBorder
        border.width: 1
    }

    // One body per opening: it keeps the state it was made with until it goes, so a closing sheet never reads the
    // next one's state nor an empty one.
    contentItem: Item {
        id: holder
        implicitHeight: holder.childrenRect.height
        focus: true
        Keys.onEscapePressed: root.page.closeInspector()

        Repeater {
            model: root.inspector ? [root.inspector] : []
            delegate: Column {
                id: sheet
                objectName: "connectionInspectorSheet"
                required property ConnectionInspectorPage modelData
                readonly property ConnectionInspectorPage inspector: sheet.modelData
                width: root.width

                // Header: the program, where it talks to, and the close control.
                Item {
                    objectName: "inspectorHeader"
                    width: parent.width
                    implicitHeight: headerRow.implicitHeight + 28 + 1
                    RowLayout {
                        id: headerRow
                        x: root.inset
                        y: 14
                        width: parent.width - 2 * root.inset
                        spacing: 12
                        Column {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "inspectorName"
                                width: parent.width
                                text: sheet.inspector.processName
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: ConnectionInspectorFaces.name
                                color: root.contentPalette.vCText
                            }
                            Text {
                                objectName: "inspectorDestination"
                                width: parent.width
                                text: sheet.inspector.destination
                                textFormat: Text.PlainText
                                elide: Text.ElideMiddle
                                font: ConnectionInspectorFaces.destination
                                color: root.contentPalette.vCText2
                            }
                        }
                        Text {
                            objectName: "inspectorClose"
                            Layout.alignment: Qt.AlignTop
                            text: sheet.inspector.closeLabel
                            textFormat: Text.PlainText
                            font: ConnectionInspectorFaces.close
                            color: root.contentPalette.vCAccent
                            Accessible.role: Accessible.Button
                            activeFocusOnTab: true
                            Accessible.name: text
                            Accessible.onPressAction: root.page.closeInspector()
                            MouseArea {
                                anchors.fill: parent
                                anchors.margins: -4
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.page.closeInspector()
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: root.contentPalette.vCBorder
                    }
                }

                // What the program or the address is, or the offer to ask the local model.
                Rectangle {
                    id: aboutSection
                    objectName: "aboutSection"
                    readonly property connectionAboutLook about: sheet.inspector.about
                    readonly property string aiState: sheet.inspector.aiState
                    width: parent.width
                    implicitHeight: aboutContent.implicitHeight + 24 + 1
                    color: root.contentPalette.vCHover

                    Item {
                        id: aboutContent
                        x: root.inset
                        y: 12
                        width: parent.width - 2 * root.inset
                        implicitHeight: aboutSection.about.known ? knownForm.implicitHeight : askForm.implicitHeight

                        RowLayout {
                            id: knownForm
                            objectName: "aboutKnown"
                            visible: aboutSection.about.known
                            width: parent.width
                            spacing: 6
                            Text {
                                objectName: "aboutSymbol"
                                Layout.preferredWidth: 14
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                horizontalAlignment: Text.AlignHCenter
                                text: aboutSection.about.glyph
                                font: ConnectionInspectorFaces.aboutSymbol
                                color: aboutSection.about.isSystemService ? root.contentPalette.vCAccent
                                                                          : root.contentPalette.vCText2
                            }
                            Column {
                                Layout.fillWidth: true
                                Layout.alignment: Qt.AlignTop
                                spacing: 3
                                Text {
                                    objectName: "aboutCaption"
                                    text: aboutSection.about.caption
                                    textFormat: Text.PlainText
                                    font: ConnectionInspectorFaces.caption
                                    color: root.contentPalette.vCText2
                                }
                                Text {
                                    objectName: "aboutSummary"
                                    width: parent.width
                                    text: aboutSection.about.summary
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: ConnectionInspectorFaces.body
                                    color: root.contentPalette.vCText
                                }
                            }
                        }

                        Column {
                            id: askForm
                            objectName: "aboutAsk"
                            visible: !aboutSection.about.known
                            width: parent.width
                            spacing: 6
                            Text {
                                text: aboutSection.about.caption
                                textFormat: Text.PlainText
                                font: ConnectionInspectorFaces.caption
                                color: root.contentPalette.vCText2
                            }
                            RowLayout {
                                objectName: "askIdle"
                                visible: aboutSection.aiState === "idle"
                                width: parent.width
                                spacing: 8
                                Text {
                                    Layout.fillWidth: true
                                    text: sheet.inspector.unknownProcessText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: ConnectionInspectorFaces.body
                                    color: root.contentPalette.vCText2
                                }
                                Rectangle {
                                    objectName: "askButton"
                                    implicitWidth: askLabel.implicitWidth + 20
                                    implicitHeight: askLabel.implicitHeight + 8
                                    radius: height / 2
                                    color: root.contentPalette.vCAccent
                                    Accessible.role: Accessible.Button
                                    activeFocusOnTab: true
                                    Accessible.name: sheet.inspector.askLabel
                                    Accessible.onPressAction: sheet.inspector.askAI()
                                    Row {
                                        id: askLabel
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: sheet.inspector.askGlyph
                                            font: ConnectionInspectorFaces.askSymbol
                                            color: root.contentPalette.vCCard
                                        }
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: sheet.inspector.askLabel
                                            textFormat: Text.PlainText
                                            font: ConnectionInspectorFaces.ask
                                            color: root.contentPalette.vCCard
                                        }
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: sheet.inspector.askAI()
                                    }
                                }
                            }
                            RowLayout {
                                objectName: "askLoading"
                                visible: aboutSection.aiState === "loading"
                                width: parent.width
                                spacing: 8
                                Loader {
                                    // The indicator animates only while it shows.
                                    active: parent.visible
                                    Layout.preferredWidth: 22
                                    Layout.preferredHeight: 22
                                    Layout.alignment: Qt.AlignTop
                                    sourceComponent: OrvanelThinkingIndicator {
                                        objectName: "thinkingIndicator"
                                        size: 22
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    text: sheet.inspector.loadingText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: ConnectionInspectorFaces.body
                                    color: root.contentPalette.vCText
                                }
                            }
                            Text {
                                objectName: "askDone"
                                visible: aboutSection.aiState === "done"
                                width: parent.width
                                text: sheet.inspector.aiExplanation
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                font: ConnectionInspectorFaces.body
                                color: root.contentPalette.vCText
                            }
                            RowLayout {
                                objectName: "askFailed"
                                visible: aboutSection.aiState === "failed"
                                width: parent.width
                                spacing: 8
                                Text {
                                    Layout.fillWidth: true
                                    text: sheet.inspector.failedText
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    font: ConnectionInspectorFaces.body
                                    color: root.contentPalette.vCWarn
                                }
                                Text {
                                    objectName: "retryButton"
                                    Layout.alignment: Qt.AlignTop
                                    text: sheet.inspector.retryLabel
                                    textFormat: Text.PlainText
                                    font: ConnectionInspectorFaces.retry
                                    color: root.contentPalette.vCAccent
                                    Accessible.role: Accessible.Button
                                    activeFocusOnTab: true
                                    Accessible.name: text
                                    Accessible.onPressAction: sheet.inspector.askAI()
                                    MouseArea {
                                        anchors.fill: parent
                                        anchors.margins: -4
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: sheet.inspector.askAI()
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: root.contentPalette.vCBorder
                    }
                }

                // The facts, one row each; values can be selected and copied.
                Repeater {
                    model: sheet.inspector.rows
                    delegate: Item {
                        id: factRow
                        objectName: "inspectorRow"
                        required property connectionFactRowLook modelData
                        readonly property real valueWidth: width - 2 * root.inset - 110
                        width: sheet.width
                        implicitHeight: Math.max(label.implicitHeight, value.implicitHeight) + 16 + (modelData.isLast ? 0 : 1)

                        Text {
                            id: label
                            x: root.inset
                            y: 8
                            width: 110
                            text: factRow.modelData.label
                            textFormat: Text.PlainText
                            font: ConnectionInspectorFaces.label
                            color: root.contentPalette.vCText2
                        }
                        TextEdit {
                            id: value
                            objectName: "inspectorValue"
                            x: root.inset + 110
                            y: 8
                            width: factRow.valueWidth
                            readOnly: true
                            selectByMouse: true
                            activeFocusOnPress: true
                            textFormat: TextEdit.PlainText
                            wrapMode: TextEdit.WrapAtWordBoundaryOrAnywhere
                            font: factRow.modelData.mono ? ConnectionInspectorFaces.monoValue : ConnectionInspectorFaces.value
                            color: root.contentPalette.vCText
                            selectionColor: root.contentPalette.vCAccent
                            selectedTextColor: root.contentPalette.vCCard
                            text: ConnectionInspectorFaces.middleElided(factRow.modelData.value, value.font,
                                                                        factRow.valueWidth, 2)
                            Accessible.name: factRow.modelData.label
                        }
                        Rectangle {
                            visible: !factRow.modelData.isLast
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: root.contentPalette.vCRow
                        }
                    }
                }
            }
        }
    }
}
