import QtQuick

// One caption button of the frameless window.
Rectangle {
    id: button

    property string glyph
    property bool danger: false
    signal clicked()

    width: 46
    height: parent.height
    color: area.containsMouse ? (danger ? "#C42B1C" : "#1A1F27") : "transparent"

    Text {
        anchors.centerIn: parent
        text: button.glyph
        textFormat: Text.PlainText
        color: "#C9D1DC"
        font.pixelSize: 13
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: button.clicked()
    }
}
