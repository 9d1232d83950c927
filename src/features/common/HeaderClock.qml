import QtQuick

// The time of day, "HH:mm", redrawn every 10 seconds.
Text {
    id: clock

    property int fontSize: 15

    function now() {
        return Qt.formatTime(new Date(), "HH:mm")
    }

    text: now()
    textFormat: Text.PlainText
    color: Theme.text
    font.family: Theme.monoFamily
    font.pixelSize: fontSize
    font.letterSpacing: 1
    LayoutMirroring.enabled: false
    Accessible.name: text

    Timer {
        interval: 10000
        running: true
        repeat: true
        onTriggered: clock.text = clock.now()
    }
}
