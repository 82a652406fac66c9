/*
 * Reads a file from the richtext fixtures directory and fails the test when it cannot open, still
 * returning whatever was read. Also builds a CharFormat with only the font name and size set.
 */
#include "support/RichTextFixtures.h"

#include <QFile>

#include <gtest/gtest.h>

namespace velarin::test {

QByteArray richTextFixture(const char* name)
{
    QFile file(QStringLiteral(VELARIN_FIXTURES "/richtext/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

CharFormat charFormat(const QString& fontName, double pointSize)
{
    CharFormat format;
    format.fontName = fontName;
    format.pointSize = pointSize;
    return format;
}

} // namespace velarin::test
