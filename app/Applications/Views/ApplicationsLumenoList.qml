// The list column of the first-generation Applications page: the filter pills, whose amber highlight glides to the
// chosen one, and the search field; the select-all box and the sort heads on the rows' columns; every row at once in
// a scroll area without indicators, or the filter's empty hint, then the closing line; the footer. Texts and states
// come from the page object; names and subtitles are plain text.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Orvanel

Item {
    id: root
    required property ApplicationsLumenoContent page
    property bool isDark: false
    readonly property lumenoPalette palette: Lumeno.palette(root.isDark)
    readonly property list<real> curve: LumenoControls.curve
    // Read once a change for every row.
    readonly property var rows: root.page.rows
    readonly property var checked: root.page.checkedIDs
    readonly property var deleting: root.page.deletingIDs

    function ink(kind) {
        switch (kind) {
        case 0: return root.palette.ink
        case 1: return root.palette.inkSoft
        case 3: return root.palette.amberDeep
        case 4: return root.palette.alert
        }
        return root.palette.inkFaint
    }

    // A 16-point tick square: amber with its mark when ticked, else the card with a hairline.
    component TickSquare: Item {
        id: square
        property bool ticked: false
        property string mark: ""
        implicitWidth: 16
        implicitHeight: 16
        scale: square.ticked ? 1.08 : 1
        Behavior on scale {
            enabled: !V5Motion.reduce
            SpringAnimation { spring: 7; damping: 0.34; epsilon: 0.001 }
        }
        V5Shape {
            anchors.fill: parent
            radius: 5
            continuous: true
            fill: square.ticked ? root.palette.amber : root.palette.card
            stroke: square.ticked ? root.palette.amber : root.palette.hairline
            strokeWidth: 1.5
        }
        Text {
            objectName: "tickMark"
            anchors.centerIn: parent
            text: square.mark
            font.family: "Material Icons"
            font.pixelSize: 11
            font.weight: Font.Black
            color: root.palette.onAmber
            opacity: square.ticked ? 1 : 0
            scale: square.ticked ? 1 : 0
            Behavior on opacity {
                enabled: !V5Motion.reduce
                NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
            }
            Behavior on scale {
                enabled: !V5Motion.reduce
                NumberAnimation { duration: 160; easing.type: Easing.BezierSpline; easing.bezierCurve: root.curve }
            }
        }
    }

    // A column title; the whole width answers a click.
    component SortHead: LumenoPress {
        id: head
        required property string title
        required property int key
        property bool leading: false
        readonly property string arrow: root.page.sortArrows[head.key]
        objectName: "sortHead:" + head.key
        Accessible.name: head.title
        onClicked: root.page.applySort(head.key)
        contentItem: Item {
            implicitWidth: headRow.implicitWidth
            implicitHeight: headRow.implicitHeight
            Row {
                id: headRow
                anchors.verticalCenter: parent.verticalCenter
                x: head.leading ? 0 : parent.width - headRow.width
                spacing: 3
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: head.title.toUpperCase()
                    font: Lumeno.bricolage(Font.Black, 9.5, 0.8)
                    color: root.palette.inkFaint
                }
                Text {
                    objectName: "sortArrow"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: head.arrow !== ""
                    text: head.arrow
                    font.family: "Material Icons"
                    font.pixelSize: 10
                    color: root.palette.amberDeep
                }
            }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // Pills, then the search field.
        Item {
            id: listTools
            objectName: "listTools"
            Layout.fillWidth: true
            implicitHeight: Math.max(pillRow.implicitHeight, search.implicitHeight) + 18

            Item {
                id: pillHighlight
                objectName: "pillHighlight"
                readonly property Item target: root.page.activePill >= 0 && pills.count > root.page.activePill
                                               ? pills.itemAt(root.page.activePill) : null
                visible: pillHighlight.target !== null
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
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                // One delegate per position for the page's life, so that a count rolls to its new value.
                Repeater {
                    id: pills
                    model: root.page.pills.length
                    delegate: LumenoPress {
                        id: pill
                        required property int index
                        readonly property applicationsLumenoPill modelData: root.page.pills[pill.index]
                        readonly property bool isActive: pill.index === root.page.activePill
                        objectName: "pill:" + pill.modelData.label
                        Accessible.name: pill.modelData.label + " " + pill.modelData.count
                        onClicked: root.page.chooseFilter(pill.modelData.filter)
                        contentItem: Item {
                            implicitWidth: pillLabel.implicitWidth + 4 + pillCount.implicitWidth + 20
                            implicitHeight: Math.max(pillLabel.implicitHeight, pillCount.implicitHeight) + 8
                            // The active pill lets the gliding highlight below show through.
                            V5Shape {
                                anchors.fill: parent
                                visible: !pill.isActive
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
                                    id: pillLabel
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: pill.modelData.label
                                    textFormat: Text.PlainText
                                    font: Lumeno.bricolage(Font.DemiBold, 11.5)
                                    color: pill.isActive ? root.palette.amberDeep : root.palette.inkSoft
                                }
                                LumenoRollingNumber {
                                    id: pillCount
                                    objectName: "pillCount"
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: pill.modelData.count
                                    duration: 200
                                    font: Lumeno.spline(Font.DemiBold, 11)
                                    color: pill.isActive ? root.palette.amberDeep : root.palette.inkSoft
                                }
                            }
                        }
                    }
                }
            }
            // The search field: every edit filters at once; no clear button.
            Item {
                id: search
                objectName: "searchField"
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, Math.min(220, listTools.width - pillRow.x - pillRow.width - 6 - 12))
                implicitHeight: searchInput.implicitHeight + 10
                height: search.implicitHeight
                V5Shape {
                    anchors.fill: parent
                    radius: 9
                    continuous: true
                    fill: root.palette.sunken
                }
                Text {
                    id: searchGlyph
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.page.glyph("magnifyingglass")
                    font.family: "Material Icons"
                    font.pixelSize: 13
                    color: root.palette.inkFaint
                }
                TextInput {
                    activeFocusOnTab: true
                    id: searchInput
                    objectName: "searchInput"
                    anchors.left: searchGlyph.right
                    anchors.leftMargin: 7
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    clip: true
                    text: root.page.search
                    font: Lumeno.bricolage(Font.Normal, 12)
                    color: root.palette.ink
                    selectByMouse: true
                    onTextEdited: root.page.search = searchInput.text
                    Text {
                        anchors.fill: parent
                        visible: searchInput.text === ""
                        text: "Chercher une app…"
                        font: searchInput.font
                        color: root.palette.inkFaint
                        elide: Text.ElideRight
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

        // The select-all box and the sort heads, on the rows' columns.
        Item {
            objectName: "listHeaderRow"
            Layout.fillWidth: true
            implicitHeight: headerRow.implicitHeight + 12
            RowLayout {
                id: headerRow
                x: 13
                width: parent.width - 26
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                LumenoPress {
                    id: selectAll
                    objectName: "selectAll"
                    enabled: root.page.canSelectAll
                    Accessible.role: Accessible.CheckBox
                    Accessible.checked: root.page.allTicked
                    Accessible.name: "Tout cocher"
                    onClicked: root.page.selectAllClicked()
                    contentItem: Item {
                        implicitWidth: 16
                        implicitHeight: 16
                        TickSquare {
                            anchors.fill: parent
                            ticked: root.page.allTicked
                            mark: root.page.glyph("minus")
                        }
                    }
                }
                Item { implicitWidth: 26; implicitHeight: 1 }
                SortHead { title: "Application"; key: 2; leading: true; Layout.fillWidth: true }
                SortHead { title: "Ouverte"; key: 1; Layout.preferredWidth: 96 }
                SortHead { title: "Taille"; key: 0; Layout.preferredWidth: 76 }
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
            objectName: "rowsView"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: rowsColumn.implicitHeight + 10
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: rowsColumn
                x: 5
                y: 5
                width: scroller.width - 10
                spacing: 2
                Repeater {
                    model: root.rows.length
                    delegate: Item {
                        id: rowItem
                        required property int index
                        readonly property applicationsLumenoRow modelData: root.rows[rowItem.index]
                        readonly property bool isSelected: root.page.selectedID === rowItem.modelData.id
                        readonly property bool isTicked: root.checked.indexOf(rowItem.modelData.id) >= 0
                        readonly property bool isDeleting: root.deleting.indexOf(rowItem.modelData.id) >= 0
                        objectName: "row:" + rowItem.modelData.name
                        width: rowsColumn.width
                        implicitHeight: rowLine.implicitHeight + 12
                        opacity: rowItem.isDeleting ? 0.45 : 1

                        V5Shape {
                            objectName: "rowBackground"
                            anchors.fill: parent
                            radius: 9
                            continuous: true
                            fill: rowItem.isSelected ? root.palette.amberWash
                                : rowItem.isTicked ? Qt.rgba(root.palette.amberWash.r, root.palette.amberWash.g,
                                                             root.palette.amberWash.b, 0.4)
                                : "transparent"
                            stroke: rowItem.isSelected ? root.palette.amber : "transparent"
                            strokeWidth: 1.5
                        }
                        RowLayout {
                            id: rowLine
                            x: 8
                            width: parent.width - 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 10

                            // The system's applications cannot be ticked: a greyed square with its reason.
                            Item {
                                objectName: "systemBox"
                                visible: rowItem.modelData.isSystem
                                implicitWidth: 16
                                implicitHeight: 16
                                V5Shape {
                                    anchors.fill: parent
                                    radius: 5
                                    continuous: true
                                    fill: Qt.rgba(root.palette.sunken.r, root.palette.sunken.g,
                                                  root.palette.sunken.b, 0.5)
                                    stroke: root.palette.hairline
                                    strokeWidth: 1.5
                                }
                                MouseArea {
                                    id: systemHover
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    acceptedButtons: Qt.NoButton
                                }
                                ToolTip {
                                    objectName: "systemTip"
                                    visible: systemHover.containsMouse
                                    contentItem: Text {
                                        text: "App système — non désinstallable"
                                        textFormat: Text.PlainText
                                        font: Lumeno.bricolage(Font.Normal, 11)
                                        color: root.palette.ink
                                    }
                                }
                            }
                            LumenoPress {
                                objectName: "tickBox"
                                visible: !rowItem.modelData.isSystem
                                Accessible.role: Accessible.CheckBox
                                Accessible.checked: rowItem.isTicked
                                Accessible.name: rowItem.modelData.name
                                onClicked: root.page.toggleCheck(rowItem.modelData.id)
                                contentItem: Item {
                                    implicitWidth: 16
                                    implicitHeight: 16
                                    TickSquare {
                                        objectName: "tickSquare"
                                        anchors.fill: parent
                                        ticked: rowItem.isTicked
                                        mark: root.page.glyph("checkmark")
                                    }
                                }
                            }
                            LumenoPress {
                                objectName: "rowButton"
                                Layout.fillWidth: true
                                Accessible.name: rowItem.modelData.name
                                onClicked: root.page.rowClicked(rowItem.modelData.id)
                                contentItem: RowLayout {
                                    spacing: 10
                                    // The icon, else the sunken square with the name's first character.
                                    Item {
                                        objectName: "appIcon"
                                        implicitWidth: 26
                                        implicitHeight: 26
                                        AppIconPicture {
                                            id: picture
                                            objectName: "picture"
                                            anchors.fill: parent
                                            file: rowItem.modelData.icon
                                            fits: false
                                            radius: 0.26 * 26
                                            fill: root.palette.sunken
                                            edge: root.palette.hairline
                                        }
                                        Text {
                                            objectName: "letter"
                                            anchors.centerIn: parent
                                            visible: !picture.hasImage
                                            text: rowItem.modelData.letter
                                            textFormat: Text.PlainText
                                            font: Lumeno.bricolage(Font.Bold, 0.42 * 26)
                                            color: root.palette.inkSoft
                                        }
                                    }
                                    ColumnLayout {
                                        Layout.fillWidth: true
                                        spacing: 1
                                        RowLayout {
                                            Layout.fillWidth: true
                                            spacing: 6
                                            Text {
                                                objectName: "rowName"
                                                Layout.fillWidth: true
                                                Layout.maximumWidth: Math.ceil(implicitWidth) + 1
                                                text: rowItem.modelData.name
                                                textFormat: Text.PlainText
                                                elide: Text.ElideRight
                                                maximumLineCount: 1
                                                font: Lumeno.bricolage(Font.DemiBold, 13)
                                                color: root.palette.ink
                                            }
                                            Item {
                                                objectName: "dormTag"
                                                visible: rowItem.modelData.dormant
                                                implicitWidth: tagText.implicitWidth + 10
                                                implicitHeight: tagText.implicitHeight + 2
                                                V5Shape {
                                                    anchors.fill: parent
                                                    radius: 5
                                                    continuous: true
                                                    fill: root.palette.amberWash
                                                }
                                                Text {
                                                    id: tagText
                                                    anchors.centerIn: parent
                                                    text: "INUTILISÉ"
                                                    font: Lumeno.bricolage(Font.Black, 8.5, 0.3)
                                                    color: root.palette.amberDeep
                                                }
                                            }
                                        }
                                        Text {
                                            objectName: "rowSubtitle"
                                            Layout.fillWidth: true
                                            text: rowItem.modelData.subtitle
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            font: Lumeno.spline(Font.Normal, 9.5)
                                            color: root.palette.inkFaint
                                        }
                                    }
                                    Text {
                                        objectName: "rowLastUsed"
                                        Layout.preferredWidth: 96
                                        horizontalAlignment: Text.AlignRight
                                        text: rowItem.modelData.lastUsed
                                        textFormat: Text.PlainText
                                        elide: Text.ElideLeft
                                        maximumLineCount: 1
                                        font: Lumeno.spline(Font.Normal, 11)
                                        color: root.ink(rowItem.modelData.lastUsedInk)
                                    }
                                    Text {
                                        objectName: "rowSize"
                                        Layout.preferredWidth: 76
                                        horizontalAlignment: Text.AlignRight
                                        text: rowItem.modelData.size
                                        textFormat: Text.PlainText
                                        maximumLineCount: 1
                                        font: Lumeno.spline(Font.DemiBold, 11.5)
                                        color: root.ink(rowItem.modelData.sizeInk)
                                    }
                                }
                            }
                        }
                    }
                }
                // The filter's hint when nothing shows.
                Column {
                    objectName: "emptyHint"
                    visible: root.rows.length === 0
                    width: rowsColumn.width
                    topPadding: 36
                    bottomPadding: 36
                    spacing: 6
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.page.emptyHintSymbol
                        font.family: "Material Icons"
                        font.pixelSize: 24
                        color: root.palette.inkFaint
                    }
                    Text {
                        objectName: "emptyHintSentence"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: root.page.emptyHintSentence
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Normal, 12)
                        color: root.palette.inkFaint
                    }
                }
                Item {
                    width: rowsColumn.width
                    implicitHeight: closing.implicitHeight + 18
                    Text {
                        id: closing
                        objectName: "closingLine"
                        anchors.centerIn: parent
                        text: root.page.closingLine
                        textFormat: Text.PlainText
                        font: Lumeno.bricolage(Font.Normal, 10)
                        color: root.palette.inkFaint
                    }
                }
            }
        }

        // The footer: shown count and the whole list's size.
        Item {
            objectName: "listFooter"
            Layout.fillWidth: true
            implicitHeight: footerLeft.implicitHeight + 12
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: 1
                color: root.palette.hairline
            }
            Text {
                id: footerLeft
                objectName: "listFooterText"
                x: 13
                anchors.verticalCenter: parent.verticalCenter
                text: root.page.listFooterText
                textFormat: Text.PlainText
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
            Text {
                objectName: "listFooterLocal"
                anchors.right: parent.right
                // The list reaches the page's foot, where the assistant's button has the corner.
                anchors.rightMargin: LumenoControls.footerTrailingRoom
                anchors.verticalCenter: parent.verticalCenter
                text: "100 % local"
                font: Lumeno.spline(Font.Normal, 10)
                color: root.palette.inkFaint
            }
        }
    }
}
