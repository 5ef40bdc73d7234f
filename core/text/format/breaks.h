#pragma once

#include <string>
#include <string_view>
#include <vector>

// A text cut at its line breaks: CR LF, lone CR and lone LF each end a line,
// and a final break adds no line.
struct SplitText {
    std::vector<std::string_view> lines;
    bool finalBreak = false;
};

SplitText SplitLines(std::string_view text);

// The same text with every line break made CR LF; no other byte changes.
std::string NormaliseBreaks(std::string_view text);
