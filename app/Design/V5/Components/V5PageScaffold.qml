// The scrolling frame of a page: its blocks in a column centred horizontally, as wide as the scaffold less two
// margins of 32 (never negative), below the profile's top inset and above a bottom inset that leaves room for the
// floating action button when asked. Blocks size themselves from columnWidth, which follows every resize.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Item {
    id: root
    property int profil: V5PageLooks.Monitoring
    property bool reserveFAB: false
    property real espacement: 0
    readonly property real columnWidth: V5PageLooks.contentWidth(root.width)
    readonly property real topInset: V5PageLooks.topInset(root.profil)
    readonly property real bottomInset: V5PageLooks.bottomInset(root.reserveFAB)
    readonly property alias flickable: scroller
    default property alias content: column.data

    // All the space the parent offers.
    width: root.parent ? root.parent.width : 0
    height: root.parent ? root.parent.height : 0

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: scroller.width
        contentHeight: root.topInset + column.height + root.bottomInset
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: column
            x: (root.width - column.width) / 2
            y: root.topInset
            width: root.columnWidth
            spacing: root.espacement
        }
    }
}
