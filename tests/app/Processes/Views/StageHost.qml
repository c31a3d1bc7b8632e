// A rank stage whose ranks and selection live here, as the process page's would, for the rank stage view tests.
import QtQuick
import Orvanel

Window {
    id: root
    property bool isDark: true
    property var ranks: []
    property var selectedID
    property var clickedRank
    property var selectionWhenClicked
    property int actions: 0

    width: 820
    height: 400
    color: root.V5Env.tokens.canvas
    V5Env.v5IsDark: root.isDark

    V5RankStage {
        objectName: "stage"
        x: 10
        y: 20
        width: 800
        ranks: root.ranks
        selectedID: root.selectedID
        onSelectedIDRequested: (id) => root.selectedID = id
        onAction: (rank) => { root.actions += 1; root.clickedRank = rank; root.selectionWhenClicked = root.selectedID }
    }
}
