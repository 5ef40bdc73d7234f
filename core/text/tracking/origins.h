#pragma once

#include "follow.h"

#include <cstddef>
#include <vector>

// Where each line of a text came from: its line in the text as it was last
// loaded or saved, followed edit by edit as the entry list follows them, or
// none for a line made since. Kept as runs of lines, so that an edit costs
// as much as the runs it moves, not the lines.
class LineOrigins {
public:
    // Each of the lines is its own.
    void Reset(int lines);
    // Nothing is known of where any of them came from.
    void Forget(int lines);
    // Lines an edit changed in place keep their origins; where it changed
    // the number of lines, the first of its lines keep theirs, and the
    // others are new or gone.
    void Follow(const LineEdit& edit);

    int Of(int line) const; // -1: made since
    int Count() const;

private:
    struct Run {
        int start; // its first line now
        int count;
        int origin; // of its first line; -1 for lines made since
    };
    void Fill(int lines, int origin);
    size_t After(int line) const; // the first run that starts past it
    void Cut(int line);           // a run starts there
    std::vector<Run> runs_;
};
