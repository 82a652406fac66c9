/*
 * Both readers run pdftotext with its output on standard output and wait for it to finish. The
 * text reader asks for layout order and then rewrites ligatures. The place reader asks for the
 * word boxes of page 1 and takes the top left corner of the first word.
 */
#include "support/PdfText.h"

#include <QProcess>
#include <QRegularExpression>

namespace velarin::test {

namespace {

// Fonts that have them print "ffi", "fl"... as one ligature glyph, which
// pdftotext gives back as one character: read as their letters.
QString withoutLigatures(QString text)
{
    // The walk goes from the end so that the indices still to visit keep their place as the string
    // grows. U+FB00 to U+FB06 are the Latin ligatures, and NFKC turns one such as U+FB01 into
    // "fi".
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        const char16_t c = text.at(i).unicode();
        if (c >= 0xFB00 && c <= 0xFB06)
            text.replace(i, 1, QString(text.at(i)).normalized(QString::NormalizationForm_KC));
    }
    return text;
}

} // namespace

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished();
    return withoutLigatures(QString::fromUtf8(process.readAllStandardOutput()));
}

QPointF pdfFirstWordPlace(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                                QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
    process.waitForFinished();
    static const QRegularExpression kWord(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\""));
    const QRegularExpressionMatch word = kWord.match(QString::fromUtf8(process.readAllStandardOutput()));
    return word.hasMatch() ? QPointF(word.captured(1).toDouble(), word.captured(2).toDouble()) : QPointF(-1, -1);
}

} // namespace velarin::test
