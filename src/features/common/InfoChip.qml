import QtQuick

// A small labelled chip. Mono chips (counts, numbers, addresses) are always left to right.
Rectangle {
    id: chip

    property string text
    property string icon
    property color tint: Theme.muted
    property bool mono: false

    implicitWidth: row.implicitWidth + 16
    implicitHeight: row.implicitHeight + 8
    radius: 6
    color: Theme.field
    border.color: Theme.line
    // Read as its text; a caller whose chip shows a bare number names it in words.
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        LayoutMirroring.enabled: chip.mono ? false : Theme.rtl

        Icon {
            visible: chip.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: chip.icon
            size: 13
            color: chip.tint
        }
        Text {
            text: chip.text
            textFormat: Text.PlainText
            color: chip.tint
            font.family: chip.mono ? Theme.monoFamily : Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.Medium
            font.letterSpacing: 0.4
        }
    }
}
