#pragma once

#include "formats/booksource.h"
#include "formats/sectionrows.h"

#include <QString>
#include <vector>

namespace tessaly::jet {

// What one read of a Jet book may take. The reading library crashes, loops or allocates without
// end on some damaged files, so the read runs in a process of its own (tessaly-jet-reader) held
// to these.
struct ReadLimits {
    int seconds = 0; // wall clock; 0: from what the file holds (limitsFor)
    qint64 memoryBytes = 0; // address space added to the caller's; 0: from what the file holds
};

// The bytes the file at path holds: its size less its holes, which cost nothing to make (a
// damaged file made sparse claims any size). 0 when it cannot be looked at.
qint64 heldBytes(const QString& path);

// given, with what it leaves 0 filled in for a file that holds held bytes.
ReadLimits limitsFor(qint64 held, const ReadLimits& given = {});

struct BookRows {
    BookFormat format = BookFormat::Unknown;
    SectionRows rows; // storage order, rows without an ID left out
};

// tblMain of the Jet book at path, read by the reader program, which hands the rows back in
// shared memory. Safe from any thread. Throws BookError: the reader's own message, or "... is
// damaged: ..." naming the path when the reader crashed, ran out of its limits or did not answer
// in time, or "... could not be read: ..." when the limit on file size this process is held to
// leaves no room for the answer. Nothing is written.
BookRows readBookRows(const QString& path, const ReadLimits& limits = {});

// The reader program's side: main() of tessaly-jet-reader.
int answerReadRequest(int argc, char** argv);

// The reader program to start instead of the one found beside this program (for tests, whose
// programs live elsewhere).
void setReaderProgram(const QString& program);

// False in a build with AddressSanitizer, whose shadow memory an address-space cap would count.
bool memoryIsCapped();

// The same read in this process, without the guard: for the reader program, and for tests.
BookRows readBookRowsHere(const QString& path);

} // namespace tessaly::jet
