#pragma once
// Helpers of the rich-text tests: the RTF files of tests/fixtures/richtext and
// character formats in one call.
#include "core/richtext/RichDocument.h"

#include <QByteArray>

namespace velarin::test {

// The bytes of tests/fixtures/richtext/<name>; the test fails when it is missing.
QByteArray richTextFixture(const char* name);

CharFormat charFormat(const QString& fontName, double pointSize);

} // namespace velarin::test
