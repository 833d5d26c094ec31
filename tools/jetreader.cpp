// Started by the programs that read a Jet book: reads it in this process, held to the limits it is
// given, and hands the rows back in the memory it is given.
#include "book/jetreader.h"

int main(int argc, char** argv)
{
    return tessaly::jet::answerReadRequest(argc, argv);
}
