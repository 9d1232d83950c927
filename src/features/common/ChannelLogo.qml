import QtQuick
import QtQuick.Window
import Corvina.Common

// A channel's logo, or the first character of its name while there is none to show. Only web
// addresses are fetched; the image is decoded at the size shown.
Rectangle {
    id: logo

    property string name
    property string logoUrl
    property real size: 42

    readonly property bool webLogo: /^http/.test(logoUrl)

    width: size
    height: size
    radius: size * 0.22
    border.color: Theme.line
    gradient: Gradient {
        GradientStop { position: 0; color: "#1C2430" }
        GradientStop { position: 1; color: "#0D1218" }
    }

    Text {
        anchors.centerIn: parent
        visible: !logo.webLogo || image.status === Image.Error
        text: TextTools.initialOf(logo.name)
        textFormat: Text.PlainText
        color: Theme.muted
        font.family: Theme.fontFamily
        font.pixelSize: logo.size * 0.4
        font.weight: Font.DemiBold
    }

    Image {
        id: image
        anchors { fill: parent; margins: logo.size * 0.1 }
        visible: status === Image.Ready
        source: logo.webLogo ? logo.logoUrl : ""
        sourceSize.width: Math.round(logo.size * Screen.devicePixelRatio)
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        cache: true
    }
}
