// Started by the programs that read a Jet book: reads it in this process, held to the limits it is
// given, and hands the rows back in the memory it is given.
#include "formats/jetreader.h"

// Read only by AddressSanitizer. The reading library crashing on a damaged file is what this
// program exists to take, and its caller tells a crash by the signal: a sanitizer build must end
// by that signal too, not report it and exit.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0";
}

int main(int argc, char** argv)
{
    return tessaly::jet::answerReadRequest(argc, argv);
}
