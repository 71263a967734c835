#include "TPasswordScramble.h"

namespace {
constexpr quint16 StartKey = 41873;
constexpr quint16 Multiplier = 52845; // $CE6D
constexpr quint16 Addend = 22719;     // $58BF

quint16 NextKey(quint16 stored, quint16 key)
{
    // The key advances with the stored character in both directions, so the
    // two functions stay each other's inverse.
    // In unsigned arithmetic: the product overflows an int, and only its low
    // 16 bits count.
    const quint32 sum = quint32{stored} + key;
    return static_cast<quint16>(sum * Multiplier + Addend);
}
} // namespace

QString ScramblePassword(const QString& plain)
{
    QString result(plain.size(), QChar());
    quint16 key = StartKey;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const quint16 stored = plain[i].unicode() ^ (key >> 8);
        result[i] = QChar(stored);
        key = NextKey(stored, key);
    }
    return result;
}

QString UnscramblePassword(const QString& stored)
{
    QString result(stored.size(), QChar());
    quint16 key = StartKey;
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const quint16 s = stored[i].unicode();
        result[i] = QChar(static_cast<quint16>(s ^ (key >> 8)));
        key = NextKey(s, key);
    }
    return result;
}
