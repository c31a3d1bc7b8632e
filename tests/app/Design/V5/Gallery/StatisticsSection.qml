// The statistics page in the window's shell, essential and complete, at widths that give two columns and one,
// drawn at its real size and shown reduced to fit the half that holds it; the status bar shows the page's context
// line. Below, the workload and incident cards at their real size over a month of programs and reports, then with
// nothing read, and the ask-the-assistant row with a long question, in the page's accent and in a pale one.
import QtQuick
import Orvanel

Column {
    id: root
    required property Item half
    required property var content

    spacing: 16

    Repeater {
        model: [{"expert": false, "width": 1300}, {"expert": true, "width": 1300}, {"expert": true, "width": 900}]

        delegate: Item {
            id: frame
            required property var modelData
            readonly property real reduction: root.width / frame.modelData.width
            readonly property V5ShellState shell: frame.modelData.expert ? root.content.complete
                                                                         : root.content.essential
            width: root.width
            height: 720 * frame.reduction

            V5AppShell {
                width: frame.modelData.width
                height: 720
                scale: frame.reduction
                transformOrigin: Item.TopLeft
                shell: frame.shell
                machineShortName: "Atelier de Claire"
                content: V5StatisticsView {
                    statistics: root.content.statistics
                    connection: root.content.connection
                    shell: frame.shell
                    defaults: root.content.defaults
                }
            }
        }
    }

    Repeater {
        model: [root.content.cards, root.content.unread]

        delegate: Column {
            id: cardSet
            required property V5StatisticsRecords modelData
            readonly property real half: (root.width - 16) / 2
            width: root.width
            spacing: 16

            Row {
                spacing: 16
                V5WorkloadCard { width: cardSet.half; records: cardSet.modelData }
                V5CrashCard { width: cardSet.half; records: cardSet.modelData }
            }
            V5WorkloadRegister { width: root.width; records: cardSet.modelData }
            V5IncidentRegister { width: cardSet.half; records: cardSet.modelData }
        }
    }

    Row {
        spacing: 16
        Repeater {
            model: [V5StatisticsDayLooks.pageTone, V5StatisticsDayLooks.tone(0xFFFF00, 0xFFFF00)]
            delegate: V5AskRow {
                required property var modelData
                width: (root.width - 16) / 2
                question: "Que s’est-il passé sur cet ordinateur le 12 juin, entre la fin de l’après-midi et le milieu de la nuit, quand le ventilateur s’est emballé ?"
                accent: modelData
            }
        }
    }
}
