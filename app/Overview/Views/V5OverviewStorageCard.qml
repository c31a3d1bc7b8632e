// The storage card: the used space with the disk's size beside it, the gauge of the used share with its mark at
// 0.9, then the free space, the file system's reserve when there is one, and the recoverable figure. Drawn from the storage slice it was made for.
import QtQuick
import Orvanel

V5OverviewMetricCard {
    id: root
    property var donnees
    readonly property v5OverviewStorageFigures carte: V5OverviewLooks.storageCard(root.donnees)

    title: root.carte.title
    verdict: root.carte.verdict
    icon: V5OverviewLooks.diskIcon

    Item {
        id: figures
        objectName: "storageFigures"
        width: parent.width
        height: reading.height

        V5OverviewReading {
            id: reading
            objectName: "storageReading"
            reading: root.carte.used
            size: V5MeasureLooks.Card
        }
        Text {
            objectName: "storageTotal"
            visible: root.carte.hasTotal
            anchors.left: reading.right
            anchors.leftMargin: 4
            anchors.baseline: reading.baseline
            text: root.carte.totalText
            font: V5OverviewLooks.calloutFont
            color: root.V5Env.tokens.ink3
        }
    }
    V5LinearGauge {
        objectName: "storageGauge"
        width: parent.width
        height: 8
        fraction: root.carte.fraction
        threshold: root.carte.threshold
        tint: root.V5Env.v5IsDark ? root.carte.tint.dark : root.carte.tint.light
        accessibilityLabel: root.carte.gaugeLabel
        accessibilityValue: root.carte.gaugeValue
    }
    Row {
        objectName: "storageFacts"
        spacing: 24

        V5OverviewLabelled {
            objectName: "storageFree"
            anchors.verticalCenter: parent.verticalCenter
            label: root.carte.freeLabel
            reading: root.carte.free
        }
        V5OverviewLabelled {
            objectName: "storageReserved"
            visible: root.carte.hasReserved
            anchors.verticalCenter: parent.verticalCenter
            label: root.carte.reservedLabel
            reading: root.carte.reserved
        }
        V5OverviewLabelled {
            objectName: "storageReclaimable"
            anchors.verticalCenter: parent.verticalCenter
            label: root.carte.reclaimableLabel
            reading: root.carte.reclaimable
        }
    }
}
