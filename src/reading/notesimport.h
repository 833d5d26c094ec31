#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tessaly {

class DataControl;

// A note as a notes file gives it back: its section and its text.
struct ImportedNote {
    qint64 id = 0;
    QString note;
};

// What a notes file held, or why it cannot be read as one (`error`, for the reader; nothing is
// taken from a file with an error). Highlights and topics join the notes here, and in the plan
// below, once the book keeps them.
struct NotesFileRead {
    std::vector<ImportedNote> notes;
    QString error;
};

// The program's own exports of All Notes, read back: CSV (told by its header row) or Markdown
// (by its "# " title line), with or without the sections' text.
NotesFileRead readNotesFile(const QString& path);
NotesFileRead parseNotesCsv(const QString& text);
NotesFileRead parseNotesMarkdown(const QString& text);

// What importing would change in the open book. A note that differs from the stored one is
// merged as two copies of the program writing one note are (see mergeChangedNote): both texts
// kept, the imported one first.
struct ImportPlan {
    struct Change {
        qint64 id = 0;
        QString note; // what the section's note becomes
        bool merged = false; // the section had a note of its own, kept beside the imported one
    };
    std::vector<Change> changes;
    int unchanged = 0; // the book holds them already (or the imported one is blank)
    QList<qint64> missing; // sections this book does not have
    int added() const;
    int merged() const;
};
ImportPlan planImport(const DataControl& book, const std::vector<ImportedNote>& notes);

// The preview, in the reader's words.
QString describeImport(const ImportPlan& plan, const QString& file);

// Writes the plan's notes; the reasons of those that could not be saved (each names its
// section), empty when every one was.
QStringList applyImport(DataControl& book, const ImportPlan& plan);

} // namespace tessaly
