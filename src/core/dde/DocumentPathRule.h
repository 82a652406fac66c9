#pragma once
// Which files another program may have the server write a document into: an
// absolute path in an existing folder, with a document's extension, that is
// none of the base's own files.  Links are followed to their end first, and
// what they lead to is judged: a link to nothing is refused, and beside the
// base only documents are written.
#include <QString>

namespace velarin {

// The French reason why `path` is refused; empty when it may be written.
// baseFile is the idea base's file (empty when none is open).
QString documentPathProblem(const QString& path, const QString& baseFile);

} // namespace velarin
