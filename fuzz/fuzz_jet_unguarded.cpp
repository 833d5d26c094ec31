// The Jet reader in this process, without the child around it: finds faults in our own reading
// code (and the library's, which the guard contains). Run with -fork so crashes are collected.
#include "formats/jetreader.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = tessaly::fuzz::writeInput("orvane.mdb", data, size);
    try {
        tessaly::jet::readBookRowsHere(path);
    } catch (const tessaly::BookError& e) {
        if (!e.message().contains(path))
            std::abort();
    }
    return 0;
}
