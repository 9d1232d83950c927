import QtQuick
import QtQuick.Layouts
import Corvina.Common

// One line of the now/next panel: the label in capitals, the title, the times.
RowLayout {
    id: row

    property string label
    property string title
    property string times
    signal tapped()

    spacing: 10
    // "Now: News at Six, 18:00–19:00"; pressing it shows the details, as a tap does.
    Accessible.role: Accessible.Button
    Accessible.name: qsTr("%1: %2, %3", "a guide line read aloud: Now or Next, the title, the times").arg(label).arg(title).arg(times)
    Accessible.onPressAction: row.tapped()

    TapHandler {
        onTapped: row.tapped()
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }

    Text {
        text: row.label.toUpperCase()
        textFormat: Text.PlainText
        color: Theme.accent
        font.family: Theme.fontFamily
        font.pixelSize: 11
        font.weight: Font.DemiBold
        font.letterSpacing: 1.2
    }
    Text {
        Layout.fillWidth: true
        text: row.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 14
        font.weight: Font.Medium
    }
    Text {
        text: row.times
        textFormat: Text.PlainText
        color: Theme.muted
        font.family: Theme.monoFamily
        font.pixelSize: 12
        LayoutMirroring.enabled: false
    }
}
