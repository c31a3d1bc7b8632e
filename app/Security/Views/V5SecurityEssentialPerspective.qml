// The essential perspective: the signature card, the six domain tabs and the stage of one domain, in a column that
// scrolls; the columns of the tabs and of the stage follow the width.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5SecurityContent page
    readonly property var columns: root.page.essentialColumns(root.width)
    readonly property var tabs: root.page.essential.tabs

    contentHeight: column.implicitHeight + 32 + 32 + 86
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: column
        x: 32
        y: 32
        width: root.width - 64
        spacing: 16

        V5SecuritySignature {
            objectName: "signature"
            width: column.width
            page: root.page
        }
        Flow {
            objectName: "tabBar"
            width: column.width
            spacing: 8

            Repeater {
                model: root.tabs

                V5SecurityTab {
                    required property var modelData
                    objectName: "tab-" + modelData.domain
                    width: (column.width - (root.columns.tabs - 1) * 8) / root.columns.tabs
                    page: root.page
                    tab: modelData
                }
            }
        }
        V5SecurityStage {
            objectName: "stageCard"
            width: column.width
            page: root.page
            columns: root.columns.stage
        }
    }
}
