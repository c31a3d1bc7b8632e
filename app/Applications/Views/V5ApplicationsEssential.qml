// The essential perspective: the signature card at full width, then the runners-up and recent cards side by side
// (7 to 5) from 924 points of width, or one under the other below that, all in one scrolling column.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5ApplicationsPerspectiveValues values
    required property V5ShellState shell
    readonly property v5ApplicationsLayout layout: V5ApplicationsPerspectiveLooks.essentialLayout(root.width)

    objectName: "essentialPerspective"
    contentWidth: root.width
    contentHeight: stack.height + 2 * V5ApplicationsPerspectiveLooks.inset + V5ApplicationsPerspectiveLooks.bottomExtra
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    Column {
        id: stack
        x: V5ApplicationsPerspectiveLooks.inset
        y: V5ApplicationsPerspectiveLooks.inset
        width: root.layout.contentWidth
        spacing: V5ApplicationsPerspectiveLooks.gap

        V5ApplicationsSignatureCard {
            objectName: "signatureCard"
            width: stack.width
            values: root.values
        }
        // Side by side, both cards take the taller one's height; stacked, each its own.
        Item {
            id: pair
            objectName: root.layout.isWide ? "wideArrangement" : "compactArrangement"
            width: stack.width
            height: root.layout.isWide ? Math.max(runnersUp.implicitHeight, recent.implicitHeight)
                                       : runnersUp.implicitHeight + V5ApplicationsPerspectiveLooks.gap
                                         + recent.implicitHeight

            V5ApplicationsRunnersUpCard {
                id: runnersUp
                objectName: "runnersUpCard"
                width: root.layout.firstWidth
                height: root.layout.isWide ? pair.height : implicitHeight
                values: root.values
                shell: root.shell
            }
            V5ApplicationsRecentCard {
                id: recent
                objectName: "recentCard"
                x: root.layout.isWide ? runnersUp.width + V5ApplicationsPerspectiveLooks.gap : 0
                y: root.layout.isWide ? 0 : runnersUp.height + V5ApplicationsPerspectiveLooks.gap
                width: root.layout.secondWidth
                height: root.layout.isWide ? pair.height : implicitHeight
                values: root.values
            }
        }
    }
}
