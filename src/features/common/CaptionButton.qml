import QtQuick

// One window button: 46 by 34, a 10-pixel glyph, red under the pointer when it closes. Left out of
// the Tab order, as the desktop's own window keys do the same; screen readers find it by `label`.
Rectangle {
    id: button

    property string glyph
    property string label
    property bool closeButton: false
    signal clicked()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: clicked()

    width: 46
    height: 34
    radius: 6
    color: area.containsMouse ? (closeButton ? "#E81123" : Qt.rgba(1, 1, 1, 0.07)) : "transparent"
    Behavior on color { ColorAnimation { duration: 120 } }

    GlyphPainter {
        anchors.centerIn: parent
        glyph: button.glyph
        color: area.containsMouse && button.closeButton ? "white" : Theme.muted
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
