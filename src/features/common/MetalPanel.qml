import QtQuick
import Qt5Compat.GraphicalEffects

// A framed panel: a one-pixel gradient frame around a dark gradient fill, with a shadow when
// effects are on. Content goes inside the fill with the given inset.
Item {
    id: panel

    property real inset: 0
    property real radius: 14
    default property alias content: contentHolder.data

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: panel.radius
        gradient: Gradient {
            GradientStop { position: 0; color: "#465366" }
            GradientStop { position: 0.35; color: "#242D39" }
            GradientStop { position: 1; color: "#06080B" }
        }
        layer.enabled: Theme.effects
        layer.effect: DropShadow {
            color: Qt.rgba(0, 0, 0, 0.6)
            verticalOffset: 8
            radius: 18
            samples: 37
            transparentBorder: true
            cached: true
        }
    }
    Rectangle {
        anchors { fill: parent; margins: 1 }
        radius: panel.radius - 1
        gradient: Gradient {
            GradientStop { position: 0; color: "#19202A" }
            GradientStop { position: 1; color: "#10151C" }
        }
    }
    Item {
        id: contentHolder
        anchors { fill: parent; margins: 1 + panel.inset }
        clip: true
    }
}
