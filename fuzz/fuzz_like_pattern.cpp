// The LIKE matcher on any pattern and text, checked against what it claims about itself.
#include "fuzzinput.h"
#include "match/likepattern.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tessaly::fuzz::Input in(data, size);
    const QString pattern = in.text(200);
    const QString text = in.text(2000);
    const tessaly::LikePattern like(pattern);
    const std::string folded = tessaly::foldForMatch(text);
    const bool matched = like.matches(folded);
    if (like.matchesEveryText() && !matched)
        std::abort();
    if (like.isContainsLiteral()
        && matched != (folded.find(like.containedLiteral()) != std::string::npos))
        std::abort();
    // A pattern without wildcards matches exactly its own folded text.
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?'))
        && !pattern.contains(QLatin1Char('#')) && !pattern.contains(QLatin1Char('['))
        && !like.matches(tessaly::foldForMatch(pattern)))
        std::abort();
    return 0;
}
