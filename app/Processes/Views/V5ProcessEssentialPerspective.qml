// The essential perspective: the signature card, the lighten card and the watch card (two columns from 924 points
// of width, else one under the other), then the shortlist at full width, in one scrolling column.
import QtQuick
import QtQuick.Controls.Basic
import Orvanel

Flickable {
    id: root
    required property V5ProcessPage page
    readonly property var essential: root.page.essential
    readonly property var layout: root.page.essentialLayout(root.width)

    objectName: "essentialPerspective"
    contentWidth: width
    contentHeight: stack.implicitHeight + 2 * V5ProcessLooks.inset + 86
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

    // Placed by bindings, not by a Column: a card that grows (the watch card gaining a line) moves the cards below
    // it as it is set, not while a frame is laid out, which would draw one more frame for nothing.
    Item {
        id: stack
        readonly property real cardsBottom: root.layout.isWide ? wideRow.height
                                                               : narrowWatch.y + narrowWatch.height
        x: V5ProcessLooks.inset
        y: V5ProcessLooks.inset
        width: Math.max(0, root.layout.contentWidth)
        implicitHeight: shortlist.visible ? shortlist.y + shortlist.height : stack.cardsBottom

        Item {
            id: wideRow
            visible: root.layout.isWide
            width: stack.width
            height: visible ? wideSignature.height : 0

            Loader {
                id: wideSignature
                width: root.layout.signatureWidth
                height: Math.max(item ? item.implicitHeight : 0, wideWatch.y + wideWatch.height)
                active: root.layout.isWide
                sourceComponent: signature
            }
            Loader {
                id: wideLighten
                x: root.layout.signatureWidth + V5ProcessLooks.gap
                width: root.layout.sideWidth
                active: root.layout.isWide
                sourceComponent: lightenCard
            }
            // The watch card reaches down to the signature card's foot, so its disclosure sits at the bottom.
            Loader {
                id: wideWatch
                x: wideLighten.x
                y: wideLighten.height + V5ProcessLooks.gap
                width: root.layout.sideWidth
                height: Math.max(item ? item.implicitHeight : 0,
                                 (wideSignature.item ? wideSignature.item.implicitHeight : 0) - y)
                active: root.layout.isWide
                sourceComponent: watch
            }
        }
        Loader {
            id: narrowSignature
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: signature
        }
        Loader {
            id: narrowLighten
            y: narrowSignature.y + narrowSignature.height + V5ProcessLooks.gap
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: lightenCard
        }
        Loader {
            id: narrowWatch
            y: narrowLighten.y + narrowLighten.height + V5ProcessLooks.gap
            width: stack.width
            active: !root.layout.isWide
            visible: active
            sourceComponent: watch
        }
        V5ProcessShortlistCard {
            id: shortlist
            // Nothing to list once a reading showed no program: the signature card says so.
            visible: root.essential.isEmpty !== true
            y: stack.cardsBottom + V5ProcessLooks.gap
            width: stack.width
            page: root.page
            essential: root.essential
        }
    }

    Component {
        id: signature
        V5ProcessSignatureCard {
            page: root.page
            essential: root.essential
        }
    }
    Component {
        id: lightenCard
        V5ProcessLightenCard {
            page: root.page
        }
    }
    Component {
        id: watch
        V5ProcessWatchCard {
            essential: root.essential
        }
    }
}
