#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

// What every fuzz target shares: a private home for the process (so readers and writers that
// use the user's folders stay inside it), a Qt application object, the seed corpus and the
// checks whose failure must stop the run with the input that caused it.
namespace sivaro::fuzz {

// Small valid inputs made with the project's own writers and fixtures; each target defines it.
QList<QByteArray> seeds();

// The private home created before the first input; removed at exit.
QString home();

// A fresh folder inside home() for one input, emptied first.
QString scratch(const QString& name);

// Writes `bytes` to `path` (replacing it); false on failure.
bool writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes, or an empty array with `exists` false when it is missing.
QByteArray readFile(const QString& path, bool* exists = nullptr);

// Aborts with a message naming the broken property, so the fuzzer keeps the input.
void require(bool condition, const char* property);

// The input, taken apart from the front.
class Input {
public:
    Input(const uint8_t* data, size_t size);
    // One byte (0 once empty).
    uint8_t byte();
    // Everything up to the next `separator` (which is consumed), or the rest.
    QByteArray until(char separator);
    QByteArray rest();

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

}  // namespace sivaro::fuzz
