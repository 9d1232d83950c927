import QtQuick
import QtQuick.Controls.Basic

// A menu in the theme: dark fill, a line outline. Its items mirror themselves (popups do not take
// mirroring from the window).
Menu {
    id: menu

    padding: 4

    background: Rectangle {
        implicitWidth: 200
        radius: 8
        color: Theme.menu
        border.color: Theme.line
    }
}
