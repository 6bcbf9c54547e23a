#pragma once
// Writing a whole file so that a failure never costs the previous one: the bytes go to a temporary
// file in the same folder, which is flushed to disk and only then renamed over the target. A path
// that holds anything but a regular file is refused before a byte is written.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <functional>

namespace tavrik {

// Takes the next piece of the file; false stops the writing.
using ChunkSink = std::function<bool(const char* data, std::size_t size)>;
// Writes over bytes already handed to a ChunkSink, at `offset` from the file's start.
using PatchSink = std::function<bool(long long offset, const char* data, std::size_t size)>;

// What stands at an output path that must not be replaced by a new file: "it is a folder", "it is
// not a regular file" (a device, a FIFO, a socket, which a rename would put a regular file in the
// place of), or a link to nothing; empty when the path is free or a regular file. A link to a
// regular file is fine: `target`, when given, receives the file it leads to, which is the one
// replaced, so the link stays.
QString OutputFileProblem(const QString& fileName, QString* target = nullptr);

// `produce` hands the file's bytes, `totalBytes` long (-1: not known before), to the sink piece by piece and returns false
// when the sink stopped it. Returns the reason of a failure (the target stays as it was), or an
// empty text.
QString WriteFileAtomically(const QString& fileName, const std::function<bool(const ChunkSink&)>& produce,
                            long long totalBytes);
// The same for a file some of whose bytes are known only after later ones: `produce` may also
// write over what it handed before. `totalBytes` is read after `produce` returns, so a producer
// that learns the size as it goes may set it.
QString WriteFileAtomically(const QString& fileName,
                            const std::function<bool(const ChunkSink&, const PatchSink&)>& produce,
                            const long long& totalBytes);
QString WriteFileAtomically(const QString& fileName, const QByteArray& bytes);

// A system's reason ("Permission denied") as the end of a message: "permission denied".
QString LowercaseReason(QString reason);

}  // namespace tavrik
