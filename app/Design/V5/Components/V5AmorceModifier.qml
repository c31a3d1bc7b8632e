// Places the shown page's introduction banner above the page's content while the page's banner has not been
// dismissed. A dismissal fades the banner and moves the content up; under Reduce Motion, and when another page is
// chosen, the banner goes at once.
import QtQuick
import Orvanel

Item {
    id: root
    required property V5AmorceModel amorce
    readonly property v5PageMetrics metrics: V5PageLooks.metrics
    default property alias content: page.data

    Item {
        id: bannerSlot
        width: root.width
        height: banner.height + root.metrics.amorceInsetTop
        visible: bannerSlot.opacity > 0
        clip: true
        states: State {
            name: "dismissed"
            when: !root.amorce.showsBanner
            PropertyChanges {
                bannerSlot.height: 0
                bannerSlot.opacity: 0
            }
        }
        transitions: Transition {
            to: "dismissed"
            enabled: root.amorce.justDismissed && !V5Motion.reduce
            NumberAnimation {
                properties: "height,opacity"
                duration: V5Motion.entranceDuration
                easing.type: Easing.BezierSpline
                easing.bezierCurve: V5Motion.entrance
            }
        }

        V5AmorceView {
            id: banner
            x: root.metrics.amorceInsetX
            y: root.metrics.amorceInsetTop
            width: root.width - 2 * root.metrics.amorceInsetX
            height: banner.implicitHeight
            texte: root.amorce.texte
            tone: root.amorce.tone
            onFermer: root.amorce.fermer()
        }
    }
    Item {
        id: page
        anchors.top: bannerSlot.bottom
        anchors.bottom: root.bottom
        width: root.width
    }
}
