#pragma once
// The text of a PDF file as poppler's pdftotext reads it.
#include <QPointF>
#include <QString>

namespace velarin::test {

// The text of the file's pages in layout order, the pages separated by form
// feeds, ligatures read as their letters; empty when the file cannot be read.
QString pdfText(const QString& path);
// Where the first word of the first page starts, in points from the top left
// corner of the paper; (-1, -1) when the file has no word.
QPointF pdfFirstWordPlace(const QString& path);

} // namespace velarin::test
