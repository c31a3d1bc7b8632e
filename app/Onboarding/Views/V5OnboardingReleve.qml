// One measured value of the onboarding with its caption; a value not measured shows the dash and its reason.
import QtQuick
import Orvanel

V5Panel {
    id: root
    required property var releve
    required property v5OnboardingLook look

    radius: 12
    implicitHeight: column.height + 24

    Column {
        id: column
        x: 12
        y: 12
        width: root.width - 24
        spacing: 2

        Text {
            text: root.releve.caption
            font: root.look.trackedLabelFont
            color: root.look.matterInk
        }
        V5MetricReadout {
            objectName: "releve-" + root.releve.caption
            width: column.width
            value: root.releve.measured ? V5MeasureLooks.measured(root.releve.value)
                                        : V5MeasureLooks.unknown(root.releve.absente)
            unit: root.releve.measured ? root.releve.unit : ""
            size: V5MeasureLooks.Card
            tint: root.look.ink
        }
    }
}
