#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

class QIODevice;

// What tells one content of a table from another: XXH3's 128 bits. Against
// accidents, not attacks, and fast enough to read a table whole at every
// save, three times.
class Hasher {
public:
    Hasher();
    ~Hasher();
    Hasher(const Hasher&) = delete;
    Hasher& operator=(const Hasher&) = delete;

    void Add(QByteArrayView bytes);
    // False when the device could not be read to its end.
    bool AddAll(QIODevice& device);
    QByteArray Result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

QByteArray HashOf(QByteArrayView bytes);
