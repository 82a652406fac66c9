#pragma once
// OpenDocument text documents (.odt): the composed paragraphs go at the end of
// the body text, headings as outline headings of the built-in "Heading N"
// styles numbered by the outline style (1., 1.1., 1.1.1.) or, when the
// document's own outline style has no numbers, by a list style of ours that
// leaves the person's headings as they are; run formats as
// automatic text styles of their own names.
#include "core/textprod/DocumentFormat.h"

#include <QHash>
#include <QSet>

namespace velarin {

struct CharFormat;
struct ComposedParagraph;
struct ParagraphFormat;

class OdtFormat : public DocumentFormat {
public:
    bool load(const QString& path, QString& error) override;
    bool save(const QString& path, const ComposedText& text, QString& error) override;

private:
    bool addStyles(QString& error);
    // The styles of a send missing from those named, and the numbering of its headings.
    QString missingStyles(const QSet<QString>& names, bool outline, bool numbered);
    bool listStyles(QString& error, bool& changed);
    QString paragraphXml(const ComposedParagraph& p);
    QString textStyle(const CharFormat& format);
    QString paragraphStyle(const QString& parent, const ParagraphFormat& format);

    QByteArray m_content;
    QByteArray m_styles;
    QByteArray m_manifest;
    bool m_new = false;
    bool m_headingList = false; // the headings of a send are numbered by a list style of ours
    int m_nextStyle = 1;
    QHash<QString, QString> m_autoStyles; // properties -> automatic style name
    QString m_autoStyleXml;
};

} // namespace velarin
