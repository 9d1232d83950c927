/*
 * Registers the bundled fonts and then gives the application its palette and default font. The
 * fonts come first, because the default font is named "Plex", which is known only through the
 * substitutions set up here. It needs a running QGuiApplication, as the font database, the palette
 * and the font all belong to it.
 */
#include "features/app/app_theme.h"

#include "core/log.h"

#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPalette>

namespace {

void registerFonts()
{
    QDirIterator fonts(QStringLiteral(":/corvina/assets/fonts"), {QStringLiteral("*.ttf")});
    while (fonts.hasNext()) {
        const QString path = fonts.next();
        // A negative id means the font was refused. It is logged and skipped, so the start goes on
        // and text falls to the next family in the substitution list.
        if (QFontDatabase::addApplicationFont(path) < 0) {
            logLine(QStringLiteral("cannot load the font ") + path);
        }
    }
    // Each name falls back to the other proportional face, so mixed Latin and Hebrew text keeps one look.
    QFont::insertSubstitutions(QStringLiteral("Plex"),
                               {QStringLiteral("IBM Plex Sans"), QStringLiteral("IBM Plex Sans Hebrew"),
                                QStringLiteral("Segoe UI")});
    QFont::insertSubstitutions(QStringLiteral("PlexHebrew"),
                               {QStringLiteral("IBM Plex Sans Hebrew"), QStringLiteral("IBM Plex Sans"),
                                QStringLiteral("Segoe UI")});
    QFont::insertSubstitutions(QStringLiteral("PlexMono"), {QStringLiteral("IBM Plex Mono")});
}

// No colour group is named in these calls, so each colour holds for active, inactive and disabled
// controls alike.
QPalette darkPalette()
{
    // Shared by windows, text fields, buttons and tooltips, so a change here reaches all four.
    const QColor text(0xE8, 0xED, 0xF3);
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(0x07, 0x09, 0x0C));
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, QColor(0x0A, 0x0E, 0x13));
    palette.setColor(QPalette::AlternateBase, QColor(0x10, 0x15, 0x1C));
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, QColor(0x19, 0x20, 0x2A));
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::BrightText, Qt::white);
    palette.setColor(QPalette::Highlight, QColor(0x2E, 0xD3, 0xF7));
    palette.setColor(QPalette::HighlightedText, QColor(0x02, 0x13, 0x1A));
    palette.setColor(QPalette::ToolTipBase, QColor(0x1B, 0x22, 0x2C));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x85, 0x92, 0xA3));
    palette.setColor(QPalette::Mid, QColor(0x24, 0x2D, 0x39));
    palette.setColor(QPalette::Dark, QColor(0x06, 0x08, 0x0B));
    palette.setColor(QPalette::Light, QColor(0x46, 0x53, 0x66));
    return palette;
}

} // namespace

void applyAppTheme()
{
    registerFonts();
    QGuiApplication::setPalette(darkPalette());
    QGuiApplication::setFont(QFont(QStringLiteral("Plex")));
}
