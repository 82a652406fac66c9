/*
 * Builds the whole file as one string, the four header records then one record per line, and
 * encodes it as UTF-8 once at the end.
 */
#include "core/plans/PlanWriter.h"

#include "core/plans/PlanReader.h"

namespace velarin {

namespace {
QString quoted(const QString& text) { return u'"' + text + u'"'; }
} // namespace

QByteArray PlanWriter::write(const QList<PlanLine>& lines, int currentLine)
{
    const QString end = QStringLiteral("\r\n");
    QString text = quoted(PlanReader::kSignature) + end + quoted({}) + end;
    text += QString::number(lines.size()) + end + QString::number(currentLine) + end;
    for (const PlanLine& line : lines) {
        QString shown = line.text.trimmed();
        // A quote inside the field would end it early when read back, since a quoted field runs to
        // the next double quote; "~" reads back as a quote.
        shown.replace(u'"', u'~');
        text += quoted(shown) + u',' + quoted(line.cluq) + u',' + QString::number(line.level) + u','
              + (line.expanded ? QStringLiteral("-1") : QStringLiteral("0")) + end;
    }
    return text.toUtf8();
}

} // namespace velarin
