import QtQuick
import Qt5Compat.GraphicalEffects

// A framed panel: a one-pixel gradient frame around a dark gradient fill, with a shadow when
// effects are on. Content goes inside the fill with the given inset.
Item {
    id: panel

    property real inset: 0
    property real radius: 14
    default property alias content: contentHolder.data

    // The shadow is computed per pixel from the panel's shape: no layer of the panel is kept in
    // memory for it.
    RectangularGlow {
        visible: Theme.effects
        anchors { fill: parent; topMargin: 8; bottomMargin: -8 }
        glowRadius: 18
        spread: 0
        color: Qt.rgba(0, 0, 0, 0.6)
        cornerRadius: panel.radius + glowRadius
    }
    Rectangle {
        anchors.fill: parent
        radius: panel.radius
        gradient: Gradient {
            GradientStop { position: 0; color: "#465366" }
            GradientStop { position: 0.35; color: "#242D39" }
            GradientStop { position: 1; color: "#06080B" }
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
