#pragma once
// Property checks of the fuzz programs. A failed check prints what differed
// and aborts, so libFuzzer keeps the input and the replay test fails.
#include <QByteArray>
#include <QDebug>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>

namespace kordavo::fuzz {

[[noreturn]] inline void checkFailed(const char *what, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, what);
    std::fflush(stderr);
    std::abort();
}

template <typename A, typename B>
void checkEqual(const A &a, const B &b, const char *what, const char *file, int line)
{
    if (a == b)
        return;
    qWarning().noquote() << "left: " << a;
    qWarning().noquote() << "right:" << b;
    checkFailed(what, file, line);
}

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

} // namespace kordavo::fuzz

#define FUZZ_CHECK(cond) ((cond) ? void(0) : ::kordavo::fuzz::checkFailed(#cond, __FILE__, __LINE__))
#define FUZZ_CHECK_EQ(a, b) ::kordavo::fuzz::checkEqual((a), (b), #a " == " #b, __FILE__, __LINE__)
