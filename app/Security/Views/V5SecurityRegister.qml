// The register: every finding the filter and the search let through, most serious first, each naming its family;
// the loading placeholder before the first scan and an empty state that says why nothing shows. Up and Down move
// the selection and bring its row to the middle, at once under Reduce Motion.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

V5Card {
    id: root
    required property V5SecurityContent page
    property bool compact: false
    readonly property var complete: root.page.complete
    readonly property var sizes: V5SecurityLooks.sizes

    radius: root.sizes.sceneRadius
    isElevated: true

    Item {
        id: header
        x: root.sizes.cardInset
        y: root.sizes.cardInset
        width: root.width - 2 * root.sizes.cardInset
        height: Math.max(eyebrow.implicitHeight, count.implicitHeight)

        Text {
            id: eyebrow
            anchors.verticalCenter: parent.verticalCenter
            text: "Registre"
            font: V5SecurityLooks.eyebrow
            color: root.V5Env.tokens.ink2
        }
        Text {
            id: count
            objectName: "registerCount"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: root.complete.header
            font: V5SecurityLooks.labelRegular
            color: root.V5Env.tokens.ink3
        }
    }

    Item {
        id: body
        x: root.sizes.cardInset
        y: header.y + header.height + root.sizes.registerSpacing
        width: header.width
        height: root.height - body.y - root.sizes.cardInset

        V5CardLoading {
            objectName: "registerLoading"
            anchors.centerIn: parent
            visible: root.complete.content === "loading"
            what: "Relevé des éléments locaux."
            tint: V5SecurityLooks.greenColor(root.V5Env.v5IsDark)
            minHeight: root.sizes.loadingMinHeight
            centred: true
        }
        V5EmptyState {
            objectName: "registerEmpty"
            anchors.centerIn: parent
            width: parent.width
            visible: ["noMatch", "blindEmpty", "clean"].indexOf(root.complete.content) >= 0
            icon: V5SecurityLooks.icons[root.complete.empty.icon]
            title: root.complete.empty.title
            message: root.complete.empty.message
        }
        ListView {
            id: list
            objectName: "registerList"
            // A row's height with the spacing after it, from the rows laid out (they are alike).
            readonly property real pitch: list.count > 0 ? (list.contentHeight + list.spacing) / list.count : 0
            width: parent.width
            height: V5RegisterLooks.listHeight(parent.height, list.pitch, list.spacing, list.count)
            visible: root.complete.content === "list"
            clip: true
            spacing: 1
            focus: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            reuseItems: true
            // A count, not the rows: a new selection or a new scan refreshes the rows without resetting the view.
            model: root.complete.rows.length
            Accessible.role: Accessible.List
            Accessible.name: "Registre des résultats de sécurité"
            // Shown at rest while rows wait below the last whole one.
            ScrollBar.vertical: ScrollBar {
                policy: list.contentHeight > list.height + 0.5 ? ScrollBar.AlwaysOn : ScrollBar.AsNeeded
            }

            Keys.onUpPressed: if (root.page.moveSelection("up")) list.centreSelection()
            Keys.onDownPressed: if (root.page.moveSelection("down")) list.centreSelection()

            // Brings the selected row to the middle of the list.
            function centreSelection() {
                const index = root.page.complete.selectedIndex
                if (index < 0) return
                const from = list.contentY
                list.positionViewAtIndex(index, ListView.Center)
                const to = list.contentY
                if (V5Motion.reduce || from === to) return
                list.contentY = from
                centring.to = to
                centring.restart()
            }
            NumberAnimation {
                id: centring
                target: list
                property: "contentY"
                duration: root.sizes.centreDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5SecurityLooks.centreCurve
            }

            delegate: V5RegisterRow {
                id: rowView
                required property int index
                readonly property var row: root.complete.rows[rowView.index] ?? {}
                objectName: "row-" + (rowView.row.id ?? "")
                width: list.width - (root.compact ? root.sizes.compactTrailingMargin : 0)
                title: rowView.row.title ?? ""
                subtitle: rowView.row.subtitle
                status: rowView.row.status
                isSelected: rowView.row.isSelected ?? false
                Accessible.role: Accessible.Button
                Accessible.selected: rowView.isSelected
                leading: Component {
                    V5IconView {
                        icon: V5SecurityLooks.icons[rowView.row.icon ?? "statusInfo"]
                        box: root.sizes.rowIconBox
                        glyph: root.sizes.headerIconGlyph
                        tint: V5SecurityLooks.standingTone(rowView.row.standing ?? "", root.V5Env.v5IsDark)
                    }
                }
                trailing: Component {
                    Text {
                        text: rowView.row.word ?? ""
                        font: V5SecurityLooks.callout
                        color: root.V5Env.tokens.ink2
                    }
                }

                TapHandler {
                    onTapped: {
                        root.page.select(rowView.row.id)
                        list.forceActiveFocus()
                    }
                }
            }
        }
    }
}
