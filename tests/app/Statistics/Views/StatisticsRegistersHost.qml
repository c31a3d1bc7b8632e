// The workload and incident cards side by side in a window of their own, over records fed by the test: the two
// cards in a column `cardWidth` wide, the two registers in one `registerWidth` wide.
import QtQuick
import Orvanel

Window {
    id: root
    required property V5StatisticsRecords records
    property bool isDark: false
    property real cardWidth: 422
    property real registerWidth: 500

    width: 24 + root.cardWidth + 16 + root.registerWidth + 24
    height: Math.max(cards.height, registers.height) + 48
    color: cards.V5Env.tokens.canvas

    Column {
        id: cards
        x: 24
        y: 24
        width: root.cardWidth
        spacing: 16
        V5Env.v5IsDark: root.isDark

        V5WorkloadCard { objectName: "workloadCard"; width: root.cardWidth; records: root.records }
        V5CrashCard { objectName: "crashCard"; width: root.cardWidth; records: root.records }
    }
    Column {
        id: registers
        x: 24 + root.cardWidth + 16
        y: 24
        width: root.registerWidth
        spacing: 16
        V5Env.v5IsDark: root.isDark

        V5WorkloadRegister { objectName: "workloadRegister"; width: root.registerWidth; records: root.records }
        V5IncidentRegister { objectName: "incidentRegister"; width: root.registerWidth; records: root.records }
    }
}
