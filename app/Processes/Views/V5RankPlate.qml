// One ranked program on a raised rounded plate: rank number, icon, name over the reason or cost, mass cells of the
// dominant resource, its figure and word, and the activity word in the corner. A plain button: a click asks for
// the page's action; hovering only changes the border, and selection wins over hover.
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Orvanel

T.AbstractButton {
    id: root
    required property var rank  // the page's map of the ranked program's fields
    required property int position
    property bool isSelected: false
    signal actionRequested()
    readonly property bool isHovering: root.hovered
    readonly property v5RankPlateLook look: V5RankLooks.plate(root.rank, root.position, root.isSelected,
                                                              root.isHovering, root.V5Env.v5IsDark)
    // How far the hovered border has replaced the resting one, 0 to 1; eased unless motion is reduced.
    property real hoverAmount: root.isHovering ? 1 : 0

    hoverEnabled: true
    V5WidestKept {
        id: widest
        value: Math.max(nameText.implicitWidth, lineText.implicitWidth)
    }
    focusPolicy: Qt.TabFocus
    containmentMask: plateShape
    leftPadding: root.look.paddingX
    rightPadding: root.look.paddingX
    topPadding: root.look.paddingY
    bottomPadding: root.look.paddingY
    implicitWidth: root.leftPadding + root.rightPadding + contentRow.implicitWidth
    implicitHeight: Math.max(root.look.minimumHeight, root.topPadding + root.bottomPadding + contentRow.implicitHeight)
    onClicked: root.actionRequested()
    Accessible.role: Accessible.Button
    Accessible.name: root.look.accessibleName
    Accessible.description: root.look.accessibleValue
    Accessible.selected: root.isSelected

    Behavior on hoverAmount {
        enabled: !V5Motion.reduce
        NumberAnimation {
            duration: V5Motion.pressDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: V5Motion.standard
        }
    }

    background: Item {
        V5DropShadow {
            id: shadow
            anchors.fill: parent
            anchors.margins: -shadow.extent
            radius: root.look.radius
            blur: root.look.shadowBlur
            offsetY: root.look.shadowOffsetY
            color: root.look.shadowColor
        }
        V5Shape {
            id: plateShape
            anchors.fill: parent
            radius: root.look.radius
            fill: root.look.fill
        }
    }

    contentItem: RowLayout {
        id: contentRow
        spacing: root.look.spacing

        Text {
            objectName: "position"
            Layout.preferredWidth: root.look.positionWidth
            text: root.look.positionText
            font: root.look.positionFont
            color: root.look.ink2
            Accessible.ignored: true
        }
        V5Shape {
            Layout.preferredWidth: root.look.iconSize + 2 * root.look.iconPadding
            Layout.preferredHeight: root.look.iconSize + 2 * root.look.iconPadding
            radius: root.look.iconRadius
            fill: root.look.iconGround

            V5AppIcon {
                anchors.centerIn: parent
                source: AppIconLooks.named(root.look.name)
                size: root.look.iconSize
            }
        }
        // The name keeps its whole width (up to a bit more than half the plate) before the mass cells do: they
        // shrink first, so a long name is cut only when the plate has no room left for it. The width is the widest
        // the name and line have been on this plate, so a cost line that loses a digit moves no cell.
        ColumnLayout {
            Layout.minimumWidth: Math.max(root.look.nameColumnMinimumWidth,
                                          Math.min(widest.kept, root.availableWidth * 0.55))
            Layout.preferredWidth: Math.max(root.look.nameColumnMinimumWidth, widest.kept)
            Layout.fillWidth: true
            spacing: root.look.columnSpacing

            Text {
                id: nameText
                objectName: "name"
                Layout.fillWidth: true
                text: root.look.name
                font: root.look.nameFont
                color: root.look.ink
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
            Text {
                id: lineText
                objectName: "line"
                Layout.fillWidth: true
                text: root.look.line
                font: root.look.lineFont
                color: root.look.ink2
                elide: Text.ElideRight
                maximumLineCount: 1
                Accessible.ignored: true
            }
        }
        Item {
            Layout.minimumWidth: root.look.spacerMinimum
            Layout.fillWidth: true
        }
        V5MassCells {
            objectName: "cells"
            Layout.preferredWidth: root.look.cellsMaximumWidth
            Layout.maximumWidth: root.look.cellsMaximumWidth
            Layout.fillWidth: true
            share: root.look.share
            held: root.look.cells
            tint: root.look.accent
            resource: root.look.resource
            count: root.look.cellCount
            cellHeight: root.look.cellHeight
        }
        // The figure and its word end at the column's trailing edge by anchors, not by a layout: a figure that
        // changes width is placed as it is set, not while the next frame is laid out. Each is as wide as its text
        // rounded up to a whole pixel, as the layout made it.
        Item {
            Layout.preferredWidth: root.look.figureWidth
            Layout.minimumWidth: root.look.figureWidth
            Layout.maximumWidth: root.look.figureWidth
            implicitHeight: figureText.implicitHeight + root.look.columnSpacing + wordText.implicitHeight

            Text {
                id: figureText
                objectName: "figure"
                width: Math.ceil(figureText.implicitWidth)
                anchors.right: parent.right
                text: root.look.figure
                font: root.look.figureFont
                color: root.look.ink
                Accessible.ignored: true
            }
            Text {
                id: wordText
                objectName: "resourceWord"
                width: Math.ceil(wordText.implicitWidth)
                anchors.right: parent.right
                y: figureText.implicitHeight + root.look.columnSpacing
                text: root.look.resourceWord
                font: root.look.wordFont
                color: root.look.ink2
                Accessible.ignored: true
            }
        }
    }

    Text {
        objectName: "activityWord"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: root.look.activityRight
        anchors.bottomMargin: root.look.activityBottom
        text: root.look.activityWord
        font: root.look.activityFont
        color: root.look.activityColor
        Accessible.ignored: true
    }

    // Borders over everything: the resting and the hovered one cross-fade, the selected one covers both.
    V5Shape {
        objectName: "restingBorder"
        anchors.fill: parent
        radius: root.look.radius
        stroke: root.look.restingBorder
        strokeWidth: root.look.borderWidth
        opacity: 1 - root.hoverAmount
    }
    V5Shape {
        objectName: "hoverBorder"
        anchors.fill: parent
        radius: root.look.radius
        stroke: root.look.hoverBorder
        strokeWidth: root.look.borderWidth
        opacity: root.hoverAmount
    }
    V5Shape {
        objectName: "selectedBorder"
        anchors.fill: parent
        visible: root.isSelected
        radius: root.look.radius
        stroke: root.look.selectedBorder
        strokeWidth: root.look.selectedBorderWidth
    }
}
