// The floating panel's root: the widget's view once the controller has handed over its model.
import QtQuick
import Orvanel

Item {
    id: root
    property FloatingWidgetModel model: null

    Loader {
        objectName: "widgetLoader"
        active: root.model !== null
        sourceComponent: FloatingWidgetView {
            model: root.model
        }
    }
}
