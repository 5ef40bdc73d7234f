#pragma once

#include <QString>

#include <memory>

class QFileDevice;

// The new bytes of a table, written to a file of their own beside it and
// put in its place only when all of them are there; until then the table
// is untouched. Links are followed: the target is replaced.
class Replacement {
public:
    explicit Replacement(const QString& table);
    ~Replacement(); // what was not committed is removed

    // False, with the system's reason, when no file can be made.
    bool Open(QString& reason);
    QFileDevice& File();
    void Cancel();
    // Puts the new file in the table's place; false with the reason when
    // that fails, and then the table is as it was.
    bool Commit(QString& reason);

private:
    struct Data;
    std::unique_ptr<Data> d_;
};
