// A Jet book from bytes, read as the program reads it: by the guarded reader. Whatever the reader
// does, the caller must come back with rows or a message naming the file, within its limits.
#include "formats/jetreader.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = tessaly::fuzz::writeInput("orvane.mdb", data, size);
    try {
        tessaly::jet::ReadLimits limits;
        limits.seconds = 5;
        tessaly::jet::readBookRows(path, limits);
    } catch (const tessaly::BookError& e) {
        if (!e.message().contains(path))
            std::abort();
    }
    return 0;
}
