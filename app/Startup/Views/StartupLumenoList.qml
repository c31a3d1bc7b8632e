// The list column of the first-generation Startup page: in "Complet" the filter pills, whose amber highlight
// glides from the old pill to the new one, then the sections of the effective filter with their rows. A row
// selects or deselects its entry; its action is the settings link, the protected mark, "Retirer" or the switch,
// which follows the model's state and keeps none of its own. Everything shown comes from the page object.
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property StartupLumenoPage page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property startupLumenoListTexts texts: root.page.listTexts
    readonly property list<real> curve: LumenoControls.curve

    // A small upper-case badge.
    component Tag: Item {
        id: tag
        required property string text
        required property color foreground
        required property color background
        implicitWidth: tagText.implicitWidth + 10
        implicitHeight: tagText.implicitHeight + 2
        V5Shape {
            anchors.fill: parent
            radius: 5
            continuous: true
            fill: tag.background
        }
        Text {
            id: tagText
            anchors.centerIn: parent
            text: tag.text
            textFormat: Text.PlainText
            font: Lumeno.bricolage(Font.ExtraBold, 8.5, 0.3)
            color: tag.foreground
            Component.onCompleted: tagText.font.capitalization = Font.AllUppercase
        }
    }
    // The entry's picture, else its drawn badge.
    component EntryIcon: Item {
        id: icon
        required property startupLumenoRow row
        required property real size
        implicitWidth: icon.size
        implicitHeight: icon.size
        V5Shape {
            objectName: "drawnBadge"
            visible: !icon.row.hasPicture
            anchors.fill: parent
            radius: icon.size * 0.24
            continuous: true
            fill: icon.row.badgeColor
        }
        Text {
            visible: !icon.row.hasPicture
            anchors.centerIn: parent
            text: icon.row.kindGlyph
            font.family: "Material Icons"
            // The size arrives after this binding first runs: never a pixel size of 0.
            font.pixelSize: Math.max(1, icon.size * 0.42 * 1.2)
            color: "white"
        }
        // Stretched to the square and clipped to the badge's rounded corners.
        AppIconPicture {
            objectName: "picture"
            visible: icon.row.hasPicture
            anchors.fill: parent
            file: icon.row.pictureFile
            fits: false
            radius: icon.size * 0.24
            opacity: icon.row.pictureOpacity
        }
    }
    // The on/off switch: the knob right while the item runs.
    component StartupToggle: LumenoPress {
        id: toggle
        required property startupLumenoRow row
        objectName: "switch:" + toggle.row.id
        Accessible.role: Accessible.CheckBox
        Accessible.checked: toggle.row.isOn
        Accessible.name: toggle.row.name
        onClicked: root.page.toggleEntry(toggle.row.id)
        contentItem: Item {
            implicitWidth: 38
            implicitHeight: 21
            V5Shape {
                anchors.fill: parent
                capsule: true
                fill: toggle.row.isOn ? root.palette.good : root.palette.hairline
            }
            V5DropShadow {
                anchors.fill: knob
                anchors.margins: -extent
                capsule: true
                blur: 1
                offsetY: 1
                color: Qt.rgba(0, 0, 0, 0.2)
            }
            Rectangle {
                id: knob
                objectName: "knob"
                y: 2
                x: toggle.row.isOn ? parent.width - width - 2 : 2
                width: 17
                height: 17
                radius: 8.5
                color: "white"
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // The filter row, in "Complet" only.
        Item {
            id: listTools
            objectName: "listTools"
            visible: root.page.look.showsListTools
            Layout.fillWidth: true
            implicitHeight: pillRow.implicitHeight + 18

            Item {
                id: pillHighlight
                objectName: "pillHighlight"
                readonly property Item target: pills.count > root.page.filter ? pills.itemAt(root.page.filter) : null
                x: pillHighlight.target ? pillRow.x + pillHighlight.target.x : 0
                y: pillRow.y
                width: pillHighlight.target ? pillHighlight.target.width : 0
                height: pillRow.height
                Behavior on x {
                    enabled: !V5Motion.reduce
                    NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
                }
                Behavior on width {
                    enabled: !V5Motion.reduce
                    NumberAnimation { duration: 200; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
                }
                V5Shape {
                    anchors.fill: parent
                    radius: 8
                    continuous: true
                    fill: root.palette.amberWash
                    stroke: root.palette.amber
                    strokeWidth: 1
                }
            }
            Row {
                id: pillRow
                x: 12
                y: 9
                spacing: 8
                // One delegate per pill for the page's life, so that a count rolls to its new value.
                Repeater {
                    id: pills
                    model: root.page.pills.length
                    delegate: LumenoPress {
                        id: pill
                        required property int index
                        readonly property startupLumenoPill modelData: root.page.pills[pill.index]
                        readonly property bool isSelected: pill.modelData.filter === root.page.filter
                        objectName: "pill:" + pill.modelData.title
                        Accessible.name: pill.modelData.title + " " + pill.modelData.count
                        onClicked: root.page.chooseFilter(pill.modelData.filter)
                        contentItem: Item {
                            implicitWidth: pillTitle.implicitWidth + 4 + pillCount.implicitWidth + 20
                            implicitHeight: Math.max(pillTitle.implicitHeight, pillCount.implicitHeight) + 8
                            // The selected pill lets the gliding highlight below show through.
                            V5Shape {
                                anchors.fill: parent
                                visible: !pill.isSelected
                                radius: 8
                                continuous: true
                                fill: root.palette.card
                                stroke: root.palette.hairline
                                strokeWidth: 1
                            }
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                Text {
                                    id: pillTitle
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: pill.modelData.title
                                    textFormat: Text.PlainText
                                    font: Lumeno.bricolage(Font.DemiBold, 11.5)
                                    color: pill.isSelected ? root.palette.amberDeep : root.palette.inkSoft
                                }
                                StartupLumenoNumber {
                                    id: pillCount
                                    objectName: "pillCount"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: pill.modelData.count
                                    font: Lumeno.spline(Font.DemiBold, 11)
                                    color: pill.isSelected ? root.palette.amberDeep : root.palette.inkSoft
                                }
                            }
                        }
                    }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: 1
                color: root.palette.hairline
            }
        }

        Flickable {
            id: scroller
            objectName: "sectionsView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: sectionsColumn.implicitHeight + 14
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: sectionsColumn
                x: 5
                y: 7
                width: scroller.width - 10
                spacing: 6
                Repeater {
                    model: root.page.sections
                    delegate: Column {
                        id: section
                        required property startupLumenoSection modelData
                        width: sectionsColumn.width
                        spacing: 6
                        // Header.
                        Item {
                            width: section.width
                            implicitHeight: headerRow.implicitHeight + 11
                            Row {
                                id: headerRow
                                x: 13
                                y: 8
                                spacing: 7
                                Text {
                                    id: sectionTitle
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: section.modelData.title
                                    textFormat: Text.PlainText
                                    font: Lumeno.bricolage(Font.ExtraBold, 9.5, 0.8)
                                    color: root.palette.inkFaint
                                    Component.onCompleted: sectionTitle.font.capitalization = Font.AllUppercase
                                }
                                Item {
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: sectionCount.implicitWidth + 10
                                    implicitHeight: sectionCount.implicitHeight
                                    V5Shape {
                                        anchors.fill: parent
                                        radius: 5
                                        continuous: true
                                        fill: root.palette.amberWash
                                    }
                                    Text {
                                        id: sectionCount
                                        anchors.centerIn: parent
                                        text: section.modelData.count
                                        font: Lumeno.spline(Font.Bold, 9.5)
                                        color: root.palette.amberDeep
                                    }
                                }
                            }
                        }
                        Repeater {
                            model: section.modelData.rows
                            delegate: Item {
                                id: rowItem
                                required property startupLumenoRow modelData
                                readonly property bool isSelected: root.page.selectedID === rowItem.modelData.id
                                objectName: "row:" + rowItem.modelData.id
                                width: section.width
                                implicitHeight: Math.max(rowButton.implicitHeight, action.implicitHeight) + 14

                                Item {
                                    id: selection
                                    objectName: "selection"
                                    anchors.fill: parent
                                    opacity: rowItem.isSelected ? 1 : 0
                                    Behavior on opacity {
                                        enabled: !V5Motion.reduce
                                        NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
                                    }
                                    V5Shape {
                                        anchors.fill: parent
                                        radius: 9
                                        continuous: true
                                        fill: root.palette.amberWash
                                        stroke: root.palette.amber
                                        strokeWidth: 1.5
                                    }
                                }
                                LumenoPress {
                                    id: rowButton
                                    objectName: "rowButton"
                                    x: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 16 - action.width - 10
                                    Accessible.name: rowItem.modelData.name
                                    onClicked: root.page.rowClicked(rowItem.modelData.id)
                                    contentItem: Item {
                                        implicitWidth: 28 + 10 + texts.implicitWidth
                                        implicitHeight: Math.max(28, texts.implicitHeight)
                                        EntryIcon {
                                            anchors.verticalCenter: parent.verticalCenter
                                            row: rowItem.modelData
                                            size: 28
                                        }
                                        Column {
                                            id: texts
                                            x: 38
                                            width: parent.width - 38
                                            anchors.verticalCenter: parent.verticalCenter
                                            spacing: 1
                                            Row {
                                                spacing: 7
                                                width: parent.width
                                                Text {
                                                    objectName: "rowName"
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: Math.min(implicitWidth, texts.width - 80)
                                                    text: rowItem.modelData.name
                                                    textFormat: Text.PlainText
                                                    elide: Text.ElideRight
                                                    font: Lumeno.bricolage(Font.DemiBold, 13)
                                                    color: rowItem.modelData.nameColor
                                                }
                                                Rectangle {
                                                    objectName: "riskDot"
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    width: 11
                                                    height: 11
                                                    radius: 5.5
                                                    color: rowItem.modelData.riskColor
                                                    Accessible.role: Accessible.Graphic
                                                    Accessible.name: rowItem.modelData.riskLabel
                                                    HoverHandler { id: riskHover }
                                                    ToolTip.visible: riskHover.hovered
                                                    ToolTip.text: rowItem.modelData.riskLabel
                                                }
                                                Tag {
                                                    objectName: "orphanTag"
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    visible: rowItem.modelData.showsOrphanTag
                                                    text: root.texts.orphanTag
                                                    foreground: root.palette.alert
                                                    background: root.palette.alertWash
                                                }
                                                Tag {
                                                    objectName: "cutTag"
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    visible: rowItem.modelData.showsCutTag
                                                    text: root.texts.cutTag
                                                    foreground: root.palette.inkFaint
                                                    background: root.palette.sunken
                                                }
                                            }
                                            Text {
                                                objectName: "rowSub"
                                                width: parent.width
                                                text: rowItem.modelData.sub
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                font: Lumeno.spline(Font.Normal, 9.5)
                                                color: root.palette.inkFaint
                                            }
                                        }
                                    }
                                }
                                Item {
                                    id: action
                                    anchors.right: parent.right
                                    anchors.rightMargin: 8
                                    anchors.verticalCenter: parent.verticalCenter
                                    implicitWidth: rowItem.modelData.action === 0 ? settingsLink.implicitWidth
                                                 : rowItem.modelData.action === 1 ? protectedMark.implicitWidth
                                                 : rowItem.modelData.action === 2 ? removeButton.implicitWidth
                                                 : toggleRow.implicitWidth
                                    implicitHeight: 21
                                    width: implicitWidth
                                    height: implicitHeight

                                    LumenoPress {
                                        id: settingsLink
                                        objectName: "settingsLink"
                                        visible: rowItem.modelData.action === 0 && root.page.canOpenExtensionSettings
                                        anchors.centerIn: parent
                                        ToolTip.visible: hovered
                                        ToolTip.text: root.texts.settingsTip
                                        onClicked: root.page.openExtensionSettings()
                                        contentItem: Item {
                                            implicitWidth: settingsText.implicitWidth + 4 + settingsGlyph.implicitWidth + 20
                                            implicitHeight: settingsText.implicitHeight + 8
                                            V5Shape {
                                                anchors.fill: parent
                                                radius: 7
                                                continuous: true
                                                stroke: Qt.rgba(root.palette.amber.r, root.palette.amber.g, root.palette.amber.b, 0.4)
                                                strokeWidth: 1
                                            }
                                            Row {
                                                anchors.centerIn: parent
                                                spacing: 4
                                                Text {
                                                    id: settingsText
                                                    text: root.texts.settings
                                                    font: Lumeno.bricolage(Font.DemiBold, 10.5)
                                                    color: root.palette.amberDeep
                                                }
                                                Text {
                                                    id: settingsGlyph
                                                    anchors.verticalCenter: parent.verticalCenter
                                                    text: root.texts.settingsGlyph
                                                    font.family: "Material Icons"
                                                    font.pixelSize: 11
                                                    color: root.palette.amberDeep
                                                }
                                            }
                                        }
                                    }
                                    Row {
                                        id: protectedMark
                                        objectName: "protectedMark"
                                        visible: rowItem.modelData.action === 1
                                        anchors.centerIn: parent
                                        spacing: 4
                                        Accessible.role: Accessible.StaticText
                                        Accessible.name: root.texts.protectedAccessible
                                        HoverHandler { id: protectedHover }
                                        ToolTip.visible: protectedHover.hovered
                                        ToolTip.text: rowItem.modelData.markTip
                                        Text {
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: root.texts.protectedGlyph
                                            font.family: "Material Icons"
                                            font.pixelSize: 11
                                            color: root.palette.inkFaint
                                        }
                                        Text {
                                            text: rowItem.modelData.markText
                                            font: Lumeno.bricolage(Font.DemiBold, 10.5)
                                            color: root.palette.inkFaint
                                        }
                                    }
                                    LumenoPress {
                                        id: removeButton
                                        objectName: "removeButton"
                                        visible: rowItem.modelData.action === 2
                                        anchors.centerIn: parent
                                        Accessible.name: root.texts.remove
                                        onClicked: root.page.toggleEntry(rowItem.modelData.id)
                                        contentItem: Item {
                                            implicitWidth: removeText.implicitWidth + 22
                                            implicitHeight: removeText.implicitHeight + 8
                                            V5Shape {
                                                anchors.fill: parent
                                                radius: 7
                                                continuous: true
                                                fill: root.palette.alert
                                            }
                                            Text {
                                                id: removeText
                                                anchors.centerIn: parent
                                                text: root.texts.remove
                                                font: Lumeno.bricolage(Font.DemiBold, 10.5)
                                                color: "white"
                                            }
                                        }
                                    }
                                    Row {
                                        id: toggleRow
                                        visible: rowItem.modelData.action === 3
                                        anchors.centerIn: parent
                                        spacing: 6
                                        Text {
                                            objectName: "padlock"
                                            visible: rowItem.modelData.showsPadlock
                                            anchors.verticalCenter: parent.verticalCenter
                                            text: root.texts.padlockGlyph
                                            font.family: "Material Icons"
                                            font.pixelSize: 10
                                            color: root.palette.inkFaint
                                            HoverHandler { id: padlockHover }
                                            ToolTip.visible: padlockHover.hovered
                                            ToolTip.text: root.texts.padlockTip
                                        }
                                        StartupToggle {
                                            row: rowItem.modelData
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
}
