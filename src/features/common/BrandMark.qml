import QtQuick
import Qt5Compat.GraphicalEffects

// The brand mark: a play tile and the product name, its last letter in accent. Always left to right.
Row {
    id: mark

    property real size: 34

    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true
    spacing: size * 0.35
    // Read as the product's name, not as its two pieces.
    Accessible.role: Accessible.StaticText
    Accessible.name: "Corvina"

    Rectangle {
        width: mark.size
        height: mark.size
        radius: mark.size * 0.26
        gradient: Gradient {
            orientation: Gradient.Vertical
            GradientStop { position: 0; color: "#5BE4FF" }
            GradientStop { position: 1; color: "#0A8FB4" }
        }
        rotation: 0
        layer.enabled: Theme.effects
        layer.effect: Glow { color: Theme.alpha(Theme.accent, 0.35); radius: 14; samples: 29; spread: 0.1; cached: true }

        Canvas {
            id: triangle
            anchors.centerIn: parent
            width: mark.size * 0.7
            height: mark.size * 0.7
            onPaint: {
                const context = getContext("2d")
                context.reset()
                context.fillStyle = Theme.textOnAccent
                context.beginPath()
                context.moveTo(width * 0.3, height * 0.2)
                context.lineTo(width * 0.82, height * 0.5)
                context.lineTo(width * 0.3, height * 0.8)
                context.closePath()
                context.fill()
            }
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: mark.size * 0.06

        Text {
            anchors.baseline: lastLetter.baseline
            text: "CORVIN"
            textFormat: Text.PlainText
            color: Theme.text
            font.family: "Plex"
            font.pixelSize: mark.size * 0.5
            font.weight: Font.DemiBold
            font.letterSpacing: 2.5
        }
        Text {
            id: lastLetter
            text: "A"
            textFormat: Text.PlainText
            color: Theme.accent
            font.family: "Plex"
            font.pixelSize: mark.size * 0.56
            font.weight: Font.DemiBold
            layer.enabled: Theme.effects
            layer.effect: Glow { color: Theme.alpha(Theme.accent, 0.6); radius: 10; samples: 21; cached: true }
        }
    }
}
