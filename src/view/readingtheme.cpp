#include "view/readingtheme.h"

#include "settings/displaysettings.h"

#include <QApplication>
#include <QPalette>
#include <optional>

namespace tessaly {

namespace {

    constexpr int32_t stored(int red, int green, int blue)
    {
        return red | (green << 8) | (blue << 16);
    }

    QPalette darkPalette()
    {
        const QColor window(0x2b, 0x2b, 0x2b);
        const QColor base(0x1e, 0x1e, 0x1e);
        const QColor text(0xdc, 0xdc, 0xdc);
        const QColor disabled(0x80, 0x80, 0x80);
        QPalette p;
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, window);
        p.setColor(QPalette::ToolTipBase, window);
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::PlaceholderText, disabled);
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::BrightText, Qt::white);
        p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
        p.setColor(QPalette::Midlight, QColor(0x44, 0x44, 0x44));
        p.setColor(QPalette::Mid, QColor(0x33, 0x33, 0x33));
        p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
        p.setColor(QPalette::Shadow, Qt::black);
        p.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xa8));
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, QColor(0x7a, 0xb4, 0xff));
        for (const QPalette::ColorRole role :
            { QPalette::WindowText, QPalette::Text, QPalette::ButtonText }) {
            p.setColor(QPalette::Disabled, role, disabled);
        }
        return p;
    }

    // What the desktop gave the program, kept from before the first dark palette.
    std::optional<QPalette>& desktopPalette()
    {
        static std::optional<QPalette> palette;
        return palette;
    }

} // namespace

const std::array<ReadingTheme, 4>& readingThemes()
{
    static const std::array<ReadingTheme, 4> themes { {
        { QStringLiteral(QT_TRANSLATE_NOOP("tessaly::ReadingTheme", "Classic")),
            stored(255, 255, 255), stored(0, 0, 255), false },
        { QStringLiteral(QT_TRANSLATE_NOOP("tessaly::ReadingTheme", "Paper")), stored(0, 0, 0),
            stored(255, 255, 255), false },
        { QStringLiteral(QT_TRANSLATE_NOOP("tessaly::ReadingTheme", "Sepia")),
            stored(0x5b, 0x46, 0x36), stored(0xf4, 0xec, 0xd8), false },
        { QStringLiteral(QT_TRANSLATE_NOOP("tessaly::ReadingTheme", "Night")),
            stored(0xd0, 0xd0, 0xd0), stored(0x12, 0x12, 0x12), true },
    } };
    return themes;
}

bool wantsDarkWindows(const DisplaySettings& settings)
{
    for (const ReadingTheme& theme : readingThemes()) {
        if (theme.darkWindows && theme.foreColor == settings.foreColor
            && theme.backColor == settings.backColor)
            return true;
    }
    return false;
}

void applyWindowPalette(const DisplaySettings& settings)
{
    std::optional<QPalette>& desktop = desktopPalette();
    if (wantsDarkWindows(settings)) {
        if (desktop)
            return;
        desktop = QApplication::palette();
        QApplication::setPalette(darkPalette());
        return;
    }
    if (!desktop)
        return;
    QApplication::setPalette(*desktop);
    desktop.reset();
}

} // namespace tessaly
