// One battery indicator in a panel: its title, its value (or the reason it is missing) on one line that shrinks to
// fit, and what the value means when there is something to say. Read as one element.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property v5OverviewIndicator indicator

    radius: 12
    implicitHeight: lines.implicitHeight + 16
    Accessible.role: Accessible.StaticText
    Accessible.name: root.indicator.accessibleName

    Column {
        id: lines
        x: 8
        y: 8
        width: Math.max(0, root.width - 16)
        spacing: 2

        Text {
            objectName: "indicatorTitle"
            width: parent.width
            text: root.indicator.title
            font: V5OverviewLooks.captionFont
            color: root.V5Env.tokens.ink2
            elide: Text.ElideRight
            Accessible.ignored: true
        }
        Text {
            objectName: "indicatorValue"
            visible: root.indicator.reading.isMeasured
            width: parent.width
            height: visible ? implicitHeight : 0
            text: root.indicator.reading.text
            font: V5OverviewLooks.indicatorValueFont
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: V5OverviewLooks.indicatorValueMinimumPixelSize
            maximumLineCount: 1
            color: root.V5Env.tokens.ink
            Accessible.ignored: true
        }
        Text {
            objectName: "indicatorReason"
            visible: !root.indicator.reading.isMeasured
            width: parent.width
            height: visible ? implicitHeight : 0
            text: root.indicator.reading.reason
            font: V5OverviewLooks.calloutFont
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: V5OverviewLooks.calloutMinimumPixelSize
            maximumLineCount: 1
            color: root.V5Env.tokens.ink2
            Accessible.ignored: true
        }
        Text {
            objectName: "indicatorMeaning"
            visible: root.indicator.hasMeaning
            width: parent.width
            text: root.indicator.meaning
            font: V5OverviewLooks.meaningFont
            color: root.V5Env.tokens.ink2
            wrapMode: Text.Wrap
            Accessible.ignored: true
        }
    }
}
