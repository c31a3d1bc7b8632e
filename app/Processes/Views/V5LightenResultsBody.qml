// The lighten results: the tally with its two buttons, then one card per family with a row per candidate (a
// press anywhere on a row ticks or unticks it), and the network note when the network was not measured.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Column {
    id: root
    required property V5ProcessPage page
    readonly property var view: root.page.lightenView
    readonly property real hairline: V5Looks.hairline(Screen.devicePixelRatio)

    spacing: 12

    V5Card {
        objectName: "tallyCard"
        width: root.width
        height: tally.implicitHeight + 32
        radius: 22
        isElevated: true

        RowLayout {
            id: tally
            x: 16
            width: parent.width - 32
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16

            Column {
                Layout.fillWidth: true
                Text {
                    objectName: "tallyFigure"
                    text: root.view.tally.figure
                    font: V5LightenLooks.tallyFigure
                    color: root.view.tally.isLit ? V5LightenLooks.accent(root.V5Env.v5IsDark) : root.V5Env.tokens.ink3
                }
                Text {
                    objectName: "tallySummary"
                    text: root.view.tally.summary
                    font: V5LightenLooks.callout
                    color: root.V5Env.tokens.ink2
                }
            }
            Row {
                spacing: 6
                V5Button {
                    objectName: "selectAll"
                    role: "secondary"
                    accent: V5ProcessLooks.amber
                    text: "Tout sélectionner"
                    enabled: root.view.tally.selectAllEnabled
                    onClicked: root.page.lighten.selectAll()
                }
                V5Button {
                    objectName: "deselectAll"
                    role: "secondary"
                    accent: V5ProcessLooks.amber
                    text: "Tout désélectionner"
                    enabled: root.view.tally.deselectAllEnabled
                    onClicked: root.page.deselectAll()
                }
            }
        }
    }

    Flickable {
        objectName: "resultsList"
        width: root.width
        height: root.height - y
        contentHeight: families.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Column {
            id: families
            width: parent.width
            spacing: 12

            Repeater {
                model: root.view.sections.length

                V5Card {
                    id: family
                    required property int index
                    readonly property var section: root.view.sections[family.index] ?? ({})
                    objectName: "family:" + family.index
                    width: families.width
                    height: familyStack.implicitHeight + 28
                    radius: 22
                    isElevated: true

                    Column {
                        id: familyStack
                        x: 14
                        y: 14
                        width: family.width - 28
                        spacing: 4

                        RowLayout {
                            width: familyStack.width
                            Text {
                                Layout.fillWidth: true
                                bottomPadding: 2
                                text: (family.section.heading ?? "").toUpperCase()
                                font: V5LightenLooks.label
                                color: V5ProcessLooks.plainLabel(root.V5Env.v5IsDark)
                            }
                            V5Button {
                                objectName: "familyButton:" + family.index
                                role: "secondary"
                                accent: V5ProcessLooks.amber
                                text: family.section.buttonLabel ?? ""
                                onClicked: root.page.toggleFamily(family.index)
                            }
                        }
                        Repeater {
                            model: (family.section.items ?? []).length

                            Rectangle {
                                id: candidate
                                required property int index
                                readonly property var item: family.section.items[candidate.index] ?? ({})
                                readonly property bool isSelected: candidate.item.isSelected === true
                                objectName: "candidate:" + (candidate.item.id ?? "")
                                width: familyStack.width
                                height: candidateRow.implicitHeight + 24
                                radius: 12
                                color: candidate.isSelected
                                       ? Qt.alpha(V5ProcessLooks.emphasisColor("ordinary", root.V5Env.v5IsDark), 0.1)
                                       : root.V5Env.tokens.sunken
                                border.width: root.hairline
                                border.color: candidate.isSelected
                                              ? Qt.alpha(V5ProcessLooks.emphasisColor("ordinary", root.V5Env.v5IsDark), 0.42)
                                              : root.V5Env.tokens.stroke
                                Accessible.role: Accessible.CheckBox
                                activeFocusOnTab: true
                                Accessible.checkable: true
                                Accessible.checked: candidate.isSelected
                                Accessible.name: candidate.item.accessibilityLabel ?? ""
                                Accessible.onPressAction: root.page.lighten.toggle(candidate.item.id)

                                RowLayout {
                                    id: candidateRow
                                    x: 12
                                    width: candidate.width - 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 12

                                    // The tick: a filled square with a check when ticked, an outline otherwise.
                                    Rectangle {
                                        objectName: "tick"
                                        implicitWidth: 16
                                        implicitHeight: 16
                                        radius: 3
                                        color: candidate.isSelected ? V5LightenLooks.accent(root.V5Env.v5IsDark)
                                                                    : "transparent"
                                        border.width: candidate.isSelected ? 0 : 1.5
                                        border.color: root.V5Env.tokens.ink3
                                        Text {
                                            anchors.centerIn: parent
                                            visible: candidate.isSelected
                                            text: V5LightenLooks.check
                                            font: V5LightenLooks.checkFont
                                            color: root.V5Env.tokens.surface
                                        }
                                    }
                                    V5AppIcon {
                                        source: AppIconLooks.named(candidate.item.name ?? "")
                                        size: 26
                                    }
                                    Column {
                                        Layout.fillWidth: true
                                        spacing: 1
                                        Text {
                                            width: parent.width
                                            text: candidate.item.name ?? ""
                                            textFormat: Text.PlainText
                                            font: V5LightenLooks.bodyStrong
                                            color: root.V5Env.tokens.ink
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                        }
                                        Text {
                                            width: parent.width
                                            text: candidate.item.reason ?? ""
                                            textFormat: Text.PlainText
                                            font: V5LightenLooks.callout
                                            color: root.V5Env.tokens.ink2
                                            wrapMode: Text.Wrap
                                            elide: Text.ElideRight
                                            maximumLineCount: 2
                                        }
                                    }
                                    Text {
                                        Layout.leftMargin: 12 - candidateRow.spacing
                                        text: candidate.item.memory ?? ""
                                        font: V5LightenLooks.callout
                                        color: root.V5Env.tokens.ink2
                                    }
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    onClicked: root.page.lighten.toggle(candidate.item.id)
                                }
                            }
                        }
                    }
                }
            }
            V5Card {
                objectName: "networkNote"
                visible: root.view.showsNote ?? false
                width: families.width
                height: note.implicitHeight + 24
                radius: 12
                Text {
                    id: note
                    x: 12
                    y: 12
                    width: parent.width - 24
                    text: root.view.networkNote
                    font: V5LightenLooks.callout
                    color: root.V5Env.tokens.ink3
                    wrapMode: Text.Wrap
                }
            }
        }
    }
}
