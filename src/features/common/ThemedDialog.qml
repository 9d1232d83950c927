import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Basic

// A modal dialog in the theme: surface fill, line outline, a title. Popups do not take mirroring
// from the window: each dialog's content sets LayoutMirroring from Theme.rtl itself.
Dialog {
    id: dialog

    modal: true
    // A dialog keeps the keyboard while a menu that opened it closes (Qt gives it back to popups
    // with focus only).
    focus: true
    anchors.centerIn: Overlay.overlay
    padding: 20
    topPadding: 8

    background: Rectangle {
        radius: 16
        color: Theme.surface
        border.color: Theme.line
    }
    header: Text {
        text: dialog.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        leftPadding: 20
        rightPadding: 20
        topPadding: 20
        bottomPadding: 8
        color: Theme.text
        font.family: Theme.fontFamily
        font.pixelSize: 18
        font.weight: Font.DemiBold
        horizontalAlignment: Theme.rtl ? Text.AlignRight : Text.AlignLeft
    }
    Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.55) }
}
