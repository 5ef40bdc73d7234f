#pragma once

#include "threeway.h"

#include <functional>
#include <string>
#include <vector>

// "Take their changes" as a plan, for the editor to carry out in one undo
// step: every value changed there only is set to theirs, every entry only
// there that the base lacks is added, and every entry the base has and
// they removed is removed, where its line here is still the base's.
// Nothing changed on both sides is touched: values in conflict are left
// and counted, and so are entries one side removed and the other changed.
// Entries removed here stay removed.
//
// "Still the base's" is value by value under the three-way's rule of
// sameness, the fields past the last column as one value more: what the
// three-way shows as no change here. An entry shown with no change would
// otherwise be kept with nothing on screen to tell why; what the user
// did change here (a value, a field past the columns) keeps it. Spaces
// between fields and a number's spelling under a number rule are no
// change, so do not keep it.

// A value here to set to theirs. Where the line here ends before the
// column, a cell edit may refuse it as it refuses any gap: the editor
// checks, as Take theirs does.
struct ValueToSet {
    int entry;         // here
    int column;        // from 0; `columns` stands for the fields past the last column
    std::string value; // theirs, bytes; for `columns`, their line from its first field past the columns
    bool operator==(const ValueToSet&) const = default;
};

struct MergePlan {
    std::vector<ValueToSet> set; // by entry, then column
    std::vector<int> add;        // entries there, in their file order, to go after the last entry
    std::vector<int> remove;     // entries here, in file order
    int conflicts = 0;           // values changed on both sides to different values
    int removedThereChangedHere = 0;
    int removedHereChangedThere = 0;
    bool operator==(const MergePlan&) const = default;
};

// lineOf(k) is entry k's line here; it is read only for entries whose
// values the plain comparisons found other than both there's and the
// base's.
MergePlan TakeTheirChanges(const ThreeWay& merge, const std::function<std::u16string(int)>& lineOf);
