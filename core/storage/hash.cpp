/*
 * Hashes bytes piece by piece into one running XXH3 state, so a table gives the same result
 * whether it is added whole or in parts.
 */
#include "hash.h"

#include <QIODevice>

#define XXH_INLINE_ALL
#include <xxhash.h>

struct Hasher::State {
    XXH3_state_t xxh;
};

Hasher::Hasher() : state_(std::make_unique<State>())
{
    XXH3_128bits_reset(&state_->xxh);
}

// Defined here because the unique_ptr can only delete State where the type is complete.
Hasher::~Hasher() = default;

void Hasher::Add(QByteArrayView bytes)
{
    XXH3_128bits_update(&state_->xxh, bytes.data(), static_cast<size_t>(bytes.size()));
}

bool Hasher::AddAll(QIODevice& device)
{
    // Read in large pieces into one buffer: no copy of the whole table.
    constexpr qint64 Piece = 1 << 20;
    QByteArray buffer(Piece, Qt::Uninitialized);
    for (;;) {
        const qint64 got = device.read(buffer.data(), Piece);
        if (got < 0)
            return false;
        // A read of zero bytes counts as the end, so the device should be one that does not return
        // zero while more is to come.
        if (got == 0)
            return true;
        Add(QByteArrayView(buffer.constData(), got));
    }
}

QByteArray Hasher::Result() const
{
    // The canonical form has a fixed byte order, so hashes compare equal across machines.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(&state_->xxh));
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof(canonical.digest));
}

QByteArray HashOf(QByteArrayView bytes)
{
    Hasher hasher;
    hasher.Add(bytes);
    return hasher.Result();
}
