// A SQLite book file from bytes: opened alone (nothing written), every row and heading read.
#include "formats/booksource.h"
#include "fuzzinput.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = tessaly::fuzz::writeInput("orvane.mdb", data, size);
    try {
        std::unique_ptr<tessaly::BookSource> book = tessaly::openBookFileOnly(path);
        book->loadRows();
        book->headingTitles();
    } catch (const tessaly::BookError& e) {
        if (!e.message().contains(path))
            std::abort(); // a message must name the file
    }
    // Opening alone must never write: the input is still there, byte for byte.
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)
        || f.readAll() != QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))
        std::abort();
    return 0;
}
