#pragma once

#include <QString>

// What the file system says about a table, before anything is written.
struct SaveFacts {
    bool folderTakesFile = true; // a new file can be made beside the table
    long links = 1;              // names the table has
    bool ownerKept = true;       // a file made anew could get the table's owner and group
};

enum class SaveWay {
    Replace, // written beside the table, then renamed over it
    InPlace, // written over the table itself, with a copy of its old bytes kept meanwhile
};

// Replacing unless it is impossible, or would part the table from its other
// names or change its owner; as careful editors decide it.
SaveWay ChooseWay(const SaveFacts& facts);

// Of the file a path names, its links followed.
SaveFacts FactsOf(const QString& path);
