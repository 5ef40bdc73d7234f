/*
 * Sorts the entries of a three-way merge into steps to carry out and counts of what is left alone,
 * first those here, then those only there.
 */
#include "mergeplan.h"

MergePlan TakeTheirChanges(const ThreeWay& merge, const std::function<std::u16string(int)>& lineOf)
{
    MergePlan plan;
    for (int e = 0; e < merge.Entries(); ++e) {
        const EntryMatch match = merge.Match(e);
        if (match.change == EntryChange::AddedHere || match.change == EntryChange::Indented)
            continue;
        // KnownSame is asked first, so lineOf runs only where the plain comparison found values
        // other than the base's. Under a looser rule the merge may still hold no change, and the
        // entry goes too.
        if (match.change == EntryChange::RemovedThere) {
            if (match.KnownSame() || merge.Entry(e, lineOf).values.empty())
                plan.remove.push_back(e);
            else
                ++plan.removedThereChangedHere;
            continue;
        }
        // Values here exactly there's: none changed there only, none in conflict.
        if (match.asThere)
            continue;
        for (const ValueMerge& value : merge.Entry(e, lineOf).values) {
            if (value.change == ValueChange::ChangedThere)
                plan.set.push_back({e, value.column, value.there});
            else if (value.change == ValueChange::Conflict)
                ++plan.conflicts;
        }
    }
    for (const int there : merge.Theirs().OnlyThere()) {
        const EntryMerge entry = merge.OnlyThere(there);
        // An entry removed here with no values is theirs unchanged from the base, so it is not
        // counted.
        if (entry.change == EntryChange::AddedThere)
            plan.add.push_back(there);
        else if (!entry.values.empty())
            ++plan.removedHereChangedThere;
    }
    return plan;
}
