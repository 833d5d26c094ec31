#pragma once

#include "base/settingsstore.h"

#include <QString>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace tessaly {

class Dialogs;
class Speech;

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Text with CR LF line ends, as the text boxes hold it; the desktop's clipboard gets the
    // line ends of its own system.
    virtual void setText(const QString& text) = 0;
    virtual QString text() const = 0;
};

enum class PageOrientation { Portrait, Landscape };

// What the reader set in the print dialog. The printer itself carries the rest of that choice
// (a printer or a PDF file, page size, colour mode); without one, the system's default printer
// is used with the copies and orientation given here.
struct PrintSetup {
    int copies = 1;
    PageOrientation orientation = PageOrientation::Portrait;
    std::shared_ptr<QPrinter> printer;
    // The range of book pages chosen in the dialog; 0 and 0 when none was.
    int fromPage = 0;
    int toPage = 0;
    // What is printed, as the program names it: the print queue lists the job under it, and a
    // PDF carries it as its title.
    QString title {};
};

// Prints the images of widgets, one page each, as one job.
class Printer {
public:
    virtual ~Printer() = default;
    // page(i) hands back the widget whose image is page i, for i from 0 to pageCount - 1.
    // Returns an error text, empty on success.
    virtual QString printPages(
        const PrintSetup& setup, int pageCount, const std::function<QWidget&(int)>& page)
        = 0;
};

// A scoped hourglass over the whole application.
class BusyPointer {
public:
    BusyPointer();
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

// What every window needs from the platform.
struct Services {
    Dialogs& dialogs;
    Clipboard& clipboard;
    Printer& printer;
    SettingsStore& settings;
    // Reads pages aloud; none where the program was started without one (Read Aloud is off).
    Speech* speech = nullptr;
};

} // namespace tessaly
