#pragma once

#include "settings/displaysettings.h"

#include <QObject>

class QWidget;

namespace tessaly {

class ReadingMenus;
class TextBox;
struct AppState;

// The longest line of the page at a reading width, in average characters; 0 for the whole pane.
int readingWidthCharacters(ReadingWidth width);

// How the panes read: the reader's type and colours on the page and the note pane, the items
// Sections per page and Font Size, and zoom (its three items and Ctrl+wheel over the page),
// which changes the type alone and keeps the page where it is.
class ReadingLook final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadingLook)
public:
    ReadingLook(AppState& state, TextBox& page, TextBox& note, ReadingMenus& menus);

    // Fonts and colours of CurrentSettings on both panes (and the windows' palette).
    void applyToPanes();
    // The check mark of Sections per page, as CurrentSettings say.
    void checkSectionsPerPage();

Q_SIGNALS:
    // An item changed how many sections a page holds or the type's size: the window applies
    // the settings again, page included.
    void chosen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFontSize(int item);
    void chooseReadingWidth(int item);
    void chooseSectionsPerPage(int n);
    // The reading font a number of steps up or down, or to a size, in both panes.
    void zoomBy(int steps);
    void setFontSize(int points);

    AppState& m_state;
    TextBox& m_page;
    TextBox& m_note;
    ReadingMenus& m_menus;
    QWidget* m_pageViewport = nullptr; // where the wheel turns over the page arrive
    // Wheel turns smaller than a notch (touchpads) add up to one zoom step.
    int m_wheelRemainder = 0;
};

} // namespace tessaly
