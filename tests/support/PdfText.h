#pragma once
// The text of a PDF file as poppler's pdftotext reads it.
#include <QString>

namespace velarin::test {

// The text of the file's pages in layout order, the pages separated by form
// feeds, ligatures read as their letters; empty when the file cannot be read.
QString pdfText(const QString& path);

} // namespace velarin::test
