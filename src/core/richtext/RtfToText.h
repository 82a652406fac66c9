#pragma once
// The plain text of a title or text of an idea, as the analysis, the lists,
// the clipboard and the word search read it.
#include <QByteArray>
#include <QString>

namespace velarin {

// Plain text of a rich text: paragraphs separated by CR LF.  A text that is
// not RTF is returned as it is.
QString RtfToText(const QString& rtf);
// The same for the bytes of a file (UTF-8, or Windows-1252 when they are not
// valid UTF-8).
QString RtfToText(const QByteArray& bytes);

} // namespace velarin
